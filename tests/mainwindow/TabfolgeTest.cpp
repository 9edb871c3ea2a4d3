// Every window's Tab cycle, twice round: from the control that has the focus after one pass through the window, Tab
// reaches every control that takes the focus by Tab once in each round and comes back to where it began;
// the second round is the same as the first. Where a window fixes its order, the round follows it.
#include "bankforms/formen/FormPrnLastschrift.h"
#include "bankforms/formen/FormPrnNachnahme.h"
#include "bankforms/formen/FormPrnUeberweisung.h"
#include "common/formen/Auswahl.h"
#include "common/formen/File.h"
#include "common/formen/MsgDoppelt.h"
#include "common/formen/Sonderzeichen.h"
#include "common/formen/ZoomText.h"
#include "exchange/formen/AdrImport2.h"
#include "exchange/formen/ImpZA.h"
#include "exchange/formen/Telewahl.h"
#include "exchange/formen/ZAexport.h"
#include "exchange/formen/expEMAIL.h"
#include "exchange/formen/expWord.h"
#include "mainwindow/Info.h"
#include "mainwindow/Main.h"
#include "mainwindow/Setup.h"
#include "mainwindow/SetupSpeziell.h"
#include "mainwindow/Tips.h"
#include "printing/formen/Listendruck.h"
#include "printing/formen/MaskenEdit.h"
#include "printing/formen/PrinterSet.h"
#include "printing/formen/Umschlag.h"
#include "support/Tasten.h"
#include "support/kern/TestUmgebung.h"

#include <QAbstractButton>
#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

class TabfolgeTest : public KartulonTest {
 protected:
  void SetUp() override {
    KartulonTest::SetUp();
    Main::get().Bestand->setItems({zeileAus({{1, u"Berg"_s}, {2, u"Eva"_s}, {3, u"Hauptstraße 5"_s}, {5, u"Köln"_s}}),
                                   zeileAus({{1, u"Meier"_s}, {2, u"Hans"_s}})});
    Main::get().Liste->setListIndex(0);
  }
};

// The control a focused widget belongs to: the inner editor of a text or combo box stands for its box.
QString steuerelement(const QWidget* w, const QWidget* fenster) {
  for (const QWidget* s = w; s && s != fenster; s = s->parentWidget())
    if (!s->objectName().isEmpty() && !s->objectName().startsWith(u"qt_"_s)) return s->objectName();
  return w ? QString::fromLatin1(w->metaObject()->className()) : u"(none)"_s;
}

// An option button that is not chosen while another of its group is: Tab goes to the chosen one only.
bool nichtGewaehlteOption(const QWidget* w) {
  const auto* o = qobject_cast<const QRadioButton*>(w);
  if (!o || !o->autoExclusive() || o->isChecked()) return false;
  for (const QRadioButton* n : o->parentWidget()->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
    if (n != o && n->autoExclusive() && n->isChecked() && n->isEnabled()) return true;
  return false;
}

// The controls of the window that Tab should reach, by name, less those the window keeps out of its order.
QStringList tabZiele(const QWidget* fenster, const QStringList& ausserhalb) {
  QStringList ziele;
  for (const QWidget* w : fenster->findChildren<QWidget*>()) {
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(fenster) || !w->isEnabled() || w->focusProxy() ||
        w->window() != fenster || nichtGewaehlteOption(w))
      continue;
    const QString name = steuerelement(w, fenster);
    if (!ziele.contains(name) && !ausserhalb.contains(name)) ziele << name;
  }
  return ziele;
}

struct Fenster {
  const char* name;
  std::function<QWidget*()> laden;
  std::function<void()> entladen;
  // The order the window fixes, from its first control on; empty where only the whole round counts.
  QStringList reihe;
  // Controls that the window keeps out of its Tab order: reached by a click only.
  QStringList ausserhalb;
};

template <class F>
Fenster fenster(const char* name, QStringList reihe = {}, std::function<void(F&)> fuellen = {}) {
  return {name,
          [fuellen] {
            F& f = F::get();
            if (fuellen) fuellen(f);
            return static_cast<QWidget*>(&f);
          },
          [] { F::Unload(); },
          reihe,
          {}};
}

TEST_F(TabfolgeTest, TabGoesRoundEveryWindowAndComesBackTwice) {
  Main& m = Main::get();
  const Fenster faelle[] = {
      // The dates of creation and change are read, not typed.
      {"Main", [&m] { return static_cast<QWidget*>(&m); }, [] {}, {}, {u"Feld_15"_s, u"Feld_16"_s}},
      fenster<Auswahl>("Auswahl", {},
                       [](Auswahl& f) {
                         f.Liste->AddItem(u"eva@example.org"_s);
                         f.Liste->AddItem(u"hans@example.org"_s);
                       }),
      fenster<File>("File"),
      fenster<MsgDoppelt>("MsgDoppelt"),
      fenster<Sonderzeichen>("Sonderzeichen"),
      fenster<ZoomText>("ZoomText"),
      fenster<FormPrnLastschrift>("FormPrnLastschrift"),
      fenster<FormPrnNachnahme>("FormPrnNachnahme", {u"txtArtikel1"_s, u"txtArtikel2"_s, u"txtPreis"_s,
                                                     u"ComboWährung"_s, u"txtPreisZustell"_s, u"txtAuftragsnummer"_s}),
      fenster<FormPrnUeberweisung>("FormPrnUeberweisung"),
      fenster<AdrImport2>("AdrImport2", {},
                          [&m](AdrImport2& f) { f.TabelleUebernehmen(*m.Bestand, *m.Liste, m.FeldBezeichnungen()); }),
      fenster<ImpZA>("ImpZA", {}, [&m](ImpZA& f) { f.FelderBenennen(m.FeldBezeichnungen()); }),
      fenster<Telewahl>("Telewahl"),
      fenster<ZAexport>("ZAexport", {},
                        [&m](ZAexport& f) { f.DatensatzUebernehmen(m.GezeigteZeile(), m.FeldBezeichnungen()); }),
      fenster<expEMAIL>("expEMAIL", {},
                        [&m](expEMAIL& f) { f.DatenUebernehmen(m.Liste->items(), m.FeldBezeichnungen()); }),
      fenster<expWord>("expWord"),
      fenster<Listendruck>("Listendruck", {},
                           [&m](Listendruck& f) {
                             f.TabelleUebernehmen(m.Liste->items(), m.Liste->ListIndex(), m.FeldBezeichnungen());
                           }),
      fenster<MaskenEdit>("MaskenEdit", {}, [&m](MaskenEdit& f) { f.FelderBenennen(m.FeldBezeichnungen()); }),
      fenster<PrinterSet>("PrinterSet"),
      fenster<Umschlag>("Umschlag", {},
                        [&m](Umschlag& f) { f.DatensatzUebernehmen(m.GezeigteZeile(), m.FeldBezeichnungen()); }),
      fenster<Info>("Info"),
      fenster<::Setup>("Setup"),
      fenster<SetupSpeziell>("SetupSpeziell"),
      fenster<Tips>("Tips"),
  };
  for (const Fenster& f : faelle) {
    SCOPED_TRACE(f.name);
    QWidget* w = f.laden();
    ASSERT_TRUE(aktivZeigen(w));
    QCoreApplication::processEvents();
    // Once through the window first: a control may take part only once another had the focus.
    for (qsizetype i = 0; i < tabZiele(w, f.ausserhalb).size(); ++i) taste(Qt::Key_Tab);
    const QStringList ziele = tabZiele(w, f.ausserhalb);
    ASSERT_FALSE(ziele.isEmpty());
    const QString anfang = steuerelement(QApplication::focusWidget(), w);
    QStringList weg = {anfang};
    for (qsizetype i = 0; i < 2 * ziele.size(); ++i) {
      taste(Qt::Key_Tab);
      weg << steuerelement(QApplication::focusWidget(), w);
    }
    const QString gelaufen = weg.join(u' ');
    const QStringList runde = weg.mid(0, ziele.size());
    EXPECT_EQ(weg.value(ziele.size()).toStdString(), anfang.toStdString())
        << "the round does not come back: " << gelaufen.toStdString()
        << "; to reach: " << ziele.join(u' ').toStdString();
    EXPECT_EQ(weg.mid(ziele.size(), ziele.size()).join(u' ').toStdString(), runde.join(u' ').toStdString());
    QStringList fehlend;
    for (const QString& z : ziele)
      if (!runde.contains(z)) fehlend << z;
    EXPECT_TRUE(fehlend.isEmpty()) << "never reached: " << fehlend.join(u' ').toStdString() << "; "
                                   << gelaufen.toStdString();
    if (!f.reihe.isEmpty()) {
      // Twice round, each time in the window's order.
      for (int runde2 = 0; runde2 < 2; ++runde2) {
        const qsizetype ab = weg.indexOf(f.reihe.first(), runde2 == 0 ? 0 : weg.indexOf(f.reihe.first()) + 1);
        EXPECT_GE(ab, 0) << "round " << runde2 + 1 << " misses " << f.reihe.first().toStdString() << ": "
                         << gelaufen.toStdString();
        if (ab >= 0) {
          EXPECT_EQ(weg.mid(ab, f.reihe.size()).join(u' ').toStdString(), f.reihe.join(u' ').toStdString())
              << gelaufen.toStdString();
        }
      }
    }
    f.entladen();
    QCoreApplication::processEvents();
  }
}

}  // namespace
