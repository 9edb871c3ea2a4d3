// A list box shows whole lines only, as the runtime's: the height its owner sets is rounded down to whole
// lines, at every height, growing and shrinking, with and without a horizontal scroll bar, with check boxes,
// in columns, and when its lines change (ctest runs these at 96, 120 and 144 dots per inch).
#include "platform/kit/Controls.h"
#include "support/GanzeZeilen.h"
#include "support/kern/TestUmgebung.h"

#include <QApplication>
#include <QScrollBar>
#include <functional>

class ListBoxHoeheTest : public KartulonTest {};

namespace {

QStringList zeilen(int anzahl, const QString& text) {
  QStringList z;
  for (int i = 0; i < anzahl; ++i) z << text + QString::number(i);
  return z;
}

// From one line to the next (in columns, the grid's), in a list that has room for both.
int zeilenAbstand(const vb::ListBox& liste) {
  return liste.visualRect(liste.model()->index(1, 0)).top() - liste.visualRect(liste.model()->index(0, 0)).top();
}

// The list at the height its owner gives it: no line cut at its foot, no taller than asked, and no whole
// line less than the height holds. A list lower than one line keeps its height.
void pruefen(vb::ListBox& liste, int verlangt, int zeile) {
  QApplication::processEvents();
  const int rand = liste.height() - liste.viewport()->height();
  if (verlangt - rand < zeile) {
    EXPECT_EQ(liste.height(), verlangt);
    return;
  }
  EXPECT_EQ(halbeZeile(liste), -1) << "line " << halbeZeile(liste) << " cut at a height of " << verlangt;
  EXPECT_LE(liste.height(), verlangt);
  EXPECT_GT(liste.height(), verlangt - zeile) << "at a height of " << verlangt;
}

}  // namespace

TEST_F(ListBoxHoeheTest, EveryHeightShowsWholeLines) {
  const struct {
    const char* name;
    std::function<void(vb::ListBox&)> einrichten;
  } faelle[] = {
      {"lines", [](vb::ListBox& l) { l.setItems(zeilen(40, QStringLiteral("Zeile "))); }},
      {"lines wider than the list",
       [](vb::ListBox& l) {
         l.setHorizontalScrollen(true);
         l.setItems(zeilen(40, QStringLiteral("Eine Zeile, die breiter ist als die Liste, die sie zeigt, Nummer ")));
       }},
      {"check boxes",
       [](vb::ListBox& l) {
         l.setMitMarken(true);
         l.setItems(zeilen(40, QStringLiteral("Adresse ")));
       }},
      {"columns",
       [](vb::ListBox& l) {
         l.setColumns(4);
         l.setItems(zeilen(200, QStringLiteral("Z")));
       }},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    QWidget fenster;
    fenster.resize(500, 700);
    auto* liste = new vb::ListBox(&fenster);
    fall.einrichten(*liste);
    liste->setGeometry(10, 10, 300, 200);
    fenster.show();
    QApplication::processEvents();
    const int zeile = zeilenAbstand(*liste);
    ASSERT_GT(zeile, 0);
    for (int h = zeile / 2; h < 10 * zeile; ++h) {
      liste->setGeometry(10, 10, 300, h);
      pruefen(*liste, h, zeile);
    }
    for (int h = 10 * zeile; h > zeile / 2; h -= 3) {
      liste->setGeometry(10, 10, 300, h);
      pruefen(*liste, h, zeile);
    }
  }
}

// A list that gets or loses its horizontal scroll bar, or is filled only after it is shown, shows whole lines
// of the height it was given.
TEST_F(ListBoxHoeheTest, NewLinesKeepWholeLines) {
  QWidget fenster;
  fenster.resize(500, 700);
  auto* liste = new vb::ListBox(&fenster);
  liste->setHorizontalScrollen(true);
  fenster.show();
  const QStringList kurz = zeilen(30, QStringLiteral("kurz ")),
                    lang =
                        zeilen(30, QStringLiteral("Eine Zeile, die breiter ist als die Liste, die sie zeigt, Nummer "));
  for (int h = 40; h < 200; h += 7) {
    liste->setItems({});
    liste->setGeometry(10, 10, 300, h);
    QApplication::processEvents();
    for (const QStringList* z : {&kurz, &lang, &kurz}) {
      liste->setItems(*z);
      pruefen(*liste, h, zeilenAbstand(*liste));
      EXPECT_EQ(liste->horizontalScrollBar()->isVisible(), z == &lang);
    }
  }
}
