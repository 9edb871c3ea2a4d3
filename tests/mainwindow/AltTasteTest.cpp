// Alt with a letter that is no access key, in every window that has boxes: the box keeps its text, the
// address is not changed, the default beep sounds; AltGr's characters are typed. Key events as X11
// delivers them (Alt as the Alt modifier with the key's text, AltGr as the group switch).
#include "HauptfensterFixture.h"
#include "bankforms/formen/FormPrnLastschrift.h"
#include "bankforms/formen/FormPrnNachnahme.h"
#include "bankforms/formen/FormPrnUeberweisung.h"
#include "common/Global.h"
#include "common/formen/ZoomText.h"
#include "printing/formen/MaskenEdit.h"
#include "store/Datensatz.h"
#include "support/Tasten.h"

#include <functional>

namespace {

class AltTasteTest : public HauptfensterTest {
 protected:
  // Alt+X, Alt+Ö and Alt+1: no window has them as access keys.
  static void altTasten() {
    taste(Qt::Key_X, Qt::AltModifier, QStringLiteral("x"));
    taste(Qt::Key_Odiaeresis, Qt::AltModifier, QStringLiteral("\u00f6"));
    taste(Qt::Key_1, Qt::AltModifier, QStringLiteral("1"));
  }
  static void altGr(QChar c) { taste(static_cast<Qt::Key>(c.unicode()), Qt::GroupSwitchModifier, QString(c)); }
  int beeps() {
    int n = 0;
    for (const auto& a : toene().aufrufe()) n += a.art == u"klang" && a.typ == 0;
    return n;
  }
  QString zeile() { return m().Liste->List(0); }
};

TEST_F(AltTasteTest, TheMainWindowsBoxesKeepTheAddressAsItWas) {
  const QString vorher =
      zeileAus({{0, "Privat"}, {1, "Meier"}, {2, "Elias"}, {11, "Notiz"}, {16, "01.01.2020"}, {23, "7"}});
  m().Liste->setItems({vorher, zeileAus({{1, "Xaver"}, {23, "8"}})});
  m().Liste->setListIndex(0);
  struct Fall {
    const char* name;
    vb::TextBox* box;
  };
  const Fall faelle[] = {{"Vorname", &m().Feld(2)}, {"Zusatzbemerkung", &m().Feld(11)}, {"search", m().TxtSuche}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    toene().clear();
    f.box->SetFocus();
    const QString text = f.box->Text();
    altTasten();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.box->Text(), text);
    EXPECT_EQ(beeps(), 3);
    // No search started, the same address shown and stored as it was: no change date.
    EXPECT_FALSE(m().zeitSuche->Enabled());
    EXPECT_EQ(m().Liste->ListIndex(), 0);
    EXPECT_EQ(zeile(), vorher);
    EXPECT_EQ(m().Feld(16).Text(), kAlt);
  }
  EXPECT_EQ(dialoge().requests().size(), 0);
}

TEST_F(AltTasteTest, AltGrTypesTheAtSignIntoTheEmailFieldAndItIsStored) {
  m().Liste->setItems({zeileAus({{1, "Meier"}, {16, "01.01.2020"}, {23, "7"}})});
  m().Liste->setListIndex(0);
  m().Feld(14).SetFocus();
  for (QChar c : QStringLiteral("elias")) taste(static_cast<Qt::Key>(c.toUpper().unicode()), Qt::NoModifier, c);
  altGr(u'@');
  for (QChar c : QStringLiteral("web.de")) taste(static_cast<Qt::Key>(c.toUpper().unicode()), Qt::NoModifier, c);
  EXPECT_EQ(m().Feld(14).Text(), QStringLiteral("elias@web.de"));
  EXPECT_EQ(FelderAusZeile(zeile())[14], QStringLiteral("elias@web.de"));
  EXPECT_EQ(FelderAusZeile(zeile())[16], kHeute);
  // The other characters of AltGr, in another box.
  m().Feld(10).SetFocus();
  const QString zeichen = QStringLiteral("\u20ac{[]}\\~|\u00b5\u00b2\u00b3");
  for (QChar c : zeichen) altGr(c);
  EXPECT_EQ(m().Feld(10).Text(), zeichen);
  EXPECT_EQ(beeps(), 0);
  // "@" is no unusual character of an address: nothing asked.
  EXPECT_EQ(dialoge().requests().size(), 0);
}

// The text of a text or combo box.
QString text(QWidget* box) {
  if (auto* t = qobject_cast<vb::TextBox*>(box)) return t->Text();
  return qobject_cast<vb::ComboBox*>(box)->Text();
}

struct Fenster {
  const char* name;
  std::function<QWidget*()> oeffnen;  // shows the window and gives the box the focus
  std::function<void()> schliessen;
};

template <class F>
Fenster fenster(const char* name, QWidget* (*box)(F&)) {
  return {name,
          [box]() -> QWidget* {
            F& f = F::get();
            f.show();
            QApplication::setActiveWindow(&f);
            if (!QTest::qWaitForWindowActive(&f)) return nullptr;
            QWidget* b = box(f);
            b->setFocus(Qt::OtherFocusReason);
            return b;
          },
          [] { F::Unload(); }};
}

// The other windows with boxes: each keeps its text at Alt with a letter; the bank forms' key preview turns
// the key into no character either. AltGr+Q types "@".
TEST_F(AltTasteTest, EveryOtherWindowsBoxesTakeNoAltKeyAndTypeAltGr) {
  m().Liste->setItems({zeileAus({{1, "Meier"}, {2, "Anna"}, {23, "7"}})});
  m().Liste->setListIndex(0);
  vb::Forms::setModalInterceptor([](vb::FormBase&) {});
  const Fenster alle[] = {
      fenster<ZoomText>("ZoomText", [](ZoomText& f) -> QWidget* { return f.Text; }),
      fenster<MaskenEdit>("MaskenEdit", [](MaskenEdit& f) -> QWidget* { return f.Text1; }),
      fenster<FormPrnLastschrift>("FormPrnLastschrift box",
                                  [](FormPrnLastschrift& f) -> QWidget* { return f.TxtVerwendung1; }),
      fenster<FormPrnLastschrift>("FormPrnLastschrift combo box",
                                  [](FormPrnLastschrift& f) -> QWidget* { return f.TxtEmpName; }),
      fenster<FormPrnNachnahme>("FormPrnNachnahme box", [](FormPrnNachnahme& f) -> QWidget* { return f.AbsName; }),
      fenster<FormPrnNachnahme>("FormPrnNachnahme combo box",
                                [](FormPrnNachnahme& f) -> QWidget* { return f.txtArtikel2; }),
      fenster<FormPrnUeberweisung>("FormPrnUeberweisung",
                                   [](FormPrnUeberweisung& f) -> QWidget* { return f.TxtVerwendung1; }),
  };
  for (const Fenster& f : alle) {
    SCOPED_TRACE(f.name);
    QWidget* box = f.oeffnen();
    ASSERT_NE(box, nullptr);
    const QString vorher = text(box);
    toene().clear();
    altTasten();
    EXPECT_EQ(text(box), vorher);
    EXPECT_EQ(beeps(), 3);
    altGr(u'@');
    EXPECT_EQ(text(box).count(u'@'), vorher.count(u'@') + 1) << text(box).toStdString();
    f.schliessen();
  }
  EXPECT_EQ(dialoge().requests().size(), 0);
}

}  // namespace
