// The filling of the main window's record list with 32000 addresses, as the load at the start fills it: the
// lines replaced in one step and the shown list laid out, its sideways scroll bar sized to the widest line.
// The run checks that the scroll bar reaches the end of every line as the list draws it, each line shaped.
#include "BenchUmgebung.h"
#include "mainwindow/Main.h"
#include "mainwindow/MainFelder.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QScrollBar>
#include <algorithm>

namespace {

void Fenster_ListeFuellen32000(benchmark::State& state) {
  BenchUmgebung();
  const QStringList& adressen = Adressen32000();
  Main& m = Main::get();
  ListeTabsSetzen();
  m.Show();
  QApplication::processEvents();
  vb::ListBox& liste = *m.Liste;
  for (auto _ : state) {
    liste.setItems(adressen);
    liste.doItemsLayout();
  }
  // What the list must reach: every line measured alone, shaped as it is drawn.
  int breiteste = 0;
  for (int i = 0; i < liste.ListCount(); ++i) breiteste = std::max(breiteste, liste.zeilenBreite(i));
  const int erreichbar = liste.viewport()->width() + liste.horizontalScrollBar()->maximum();
  if (liste.ListCount() != adressen.size())
    state.SkipWithError("the list does not hold the addresses");
  else if (liste.breitesteZeile() != breiteste)
    state.SkipWithError("the list sizes its scroll bar for another width than its widest line");
  else if (erreichbar < breiteste)
    state.SkipWithError("the scroll bar does not reach the end of the widest line");
  liste.setItems({});
  m.Hide();
  state.SetItemsProcessed(state.iterations() * adressen.size());
}
BENCHMARK(Fenster_ListeFuellen32000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
