// Alt with a key that no access key of the window takes: no box types it, the key preview never sees it as
// a character, and the default beep sounds. The window's access keys and AltGr's characters work as
// before. Key events as X11 delivers them: Alt as the Alt modifier with the key's text, AltGr as the group
// switch with the third level's character.
#include "platform/kit/Controls.h"
#include "platform/kit/Form.h"
#include "platform/vb/Keys.h"
#include "support/Tasten.h"
#include "support/kern/TestUmgebung.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

class Fenster : public vb::DialogForm {
 public:
  Fenster() {
    auto* lage = new QVBoxLayout(this);
    name = new vb::Label(this);
    name->setCaption(QStringLiteral("&Name"));
    zeile = new vb::TextBox(this);
    name->setBuddy(zeile->editor());
    mehrzeilig = new vb::TextBox(this, true);
    kombi = new vb::ComboBox(this, 0);
    liste = new vb::ComboBox(this, 2);
    for (const char* e : {"Anna", "Xaver", "Eva"}) liste->AddItem(QString::fromLatin1(e));
    liste->setListIndex(0);
    // An editor that is no control of the kit, as Qt's own dialogs have them.
    fremd = new QLineEdit(this);
    fett = new vb::CheckBox(this);
    fett->setCaption(QStringLiteral("&Fett"));
    drucken = new vb::CommandButton(this);
    drucken->setCaption(QStringLiteral("&Drucken"));
    drucken->Click = [this] { ++gedruckt; };
    for (QWidget* w : std::initializer_list<QWidget*>{name, zeile, mehrzeilig, kombi, liste, fremd, fett, drucken})
      lage->addWidget(w);
  }
  void Form_KeyPress(int& keyAscii) override { vorschau << keyAscii; }

  vb::Label* name;
  vb::TextBox *zeile, *mehrzeilig;
  vb::ComboBox *kombi, *liste;
  QLineEdit* fremd;
  vb::CheckBox* fett;
  vb::CommandButton* drucken;
  QList<int> vorschau;
  int gedruckt = 0;
};

class AltTastenTest : public KartulonTest {
 protected:
  void SetUp() override {
    KartulonTest::SetUp();
    f_ = std::make_unique<Fenster>();
    f_->setKeyPreview(true);
    ASSERT_TRUE(aktivZeigen(f_.get()));
  }
  void TearDown() override {
    f_.reset();
    KartulonTest::TearDown();
  }
  // How often the default beep sounded.
  int beeps() {
    int n = 0;
    for (const auto& a : toene().aufrufe()) n += a.art == u"klang" && a.typ == 0;
    return n;
  }
  std::unique_ptr<Fenster> f_;
};

// A key other than Shift, Ctrl and Alt themselves, held with Alt.
bool altMitTaste(int code, int shift) {
  return code != vb::vbKeyShift && code != vb::vbKeyControl && code != vb::vbKeyMenu && (shift & vb::vbAltMask) != 0;
}

struct Box {
  const char* name;
  QWidget* fokus;
  std::function<QString()> text;
};

TEST_F(AltTastenTest, AltWithAKeyThatNoAccessKeyTakesTypesNothingAndBeeps) {
  Fenster& f = *f_;
  const Box boxen[] = {
      {"one line", f.zeile->editor(), [&] { return f.zeile->Text(); }},
      {"several lines", f.mehrzeilig->editor(), [&] { return f.mehrzeilig->Text(); }},
      {"combo box", f.kombi, [&] { return f.kombi->Text(); }},
      {"drop-down list", f.liste, [&] { return f.liste->Text(); }},
      {"Qt's own editor", f.fremd, [&] { return f.fremd->text(); }},
  };
  struct Taste {
    Qt::Key key;
    Qt::KeyboardModifiers mod;
    const char* text;
  };
  const Taste tasten[] = {
      {Qt::Key_X, Qt::AltModifier, "x"},
      {Qt::Key_E, Qt::AltModifier, "e"},
      {Qt::Key_X, Qt::AltModifier | Qt::ShiftModifier, "X"},
      {Qt::Key_Adiaeresis, Qt::AltModifier, "\u00e4"},
      {Qt::Key_1, Qt::AltModifier, "1"},
      {Qt::Key_Space, Qt::AltModifier, " "},
  };
  for (const Box& b : boxen) {
    SCOPED_TRACE(b.name);
    b.fokus->setFocus(Qt::OtherFocusReason);
    const QString vorher = b.text();
    int kd = 0, kp = 0, wechsel = 0;
    if (b.fokus == f.zeile->editor()) {
      f.zeile->KeyDown = [&](int& code, int shift) { kd += altMitTaste(code, shift); };
      f.zeile->KeyPress = [&](int&) { ++kp; };
      f.zeile->Change = [&] { ++wechsel; };
    }
    if (b.fokus == f.kombi) {
      f.kombi->KeyDown = [&](int& code, int shift) { kd += altMitTaste(code, shift); };
      f.kombi->KeyPress = [&](int&) { ++kp; };
    }
    toene().clear();
    f.vorschau.clear();
    for (const Taste& t : tasten) taste(t.key, t.mod, QString::fromUtf8(t.text));
    EXPECT_EQ(b.text(), vorher);
    EXPECT_EQ(beeps(), static_cast<int>(std::size(tasten)));
    EXPECT_EQ(f.vorschau, QList<int>());
    EXPECT_EQ(kp, 0);
    EXPECT_EQ(wechsel, 0);
    // The box's owner still learns of the key.
    if (b.fokus == f.zeile->editor() || b.fokus == f.kombi) {
      EXPECT_EQ(kd, static_cast<int>(std::size(tasten)));
    }
    EXPECT_EQ(QApplication::focusWidget(), b.fokus);
  }
  EXPECT_EQ(f.gedruckt, 0);
  EXPECT_FALSE(f.fett->isChecked());
}

TEST_F(AltTastenTest, AltGrTypesTheThirdLevelEverywhere) {
  Fenster& f = *f_;
  // The German keyboard's AltGr characters, and their keys as Qt names them.
  const QString zeichen = QStringLiteral("@\u20ac{[]}\\~|\u00b5\u00b2\u00b3");
  const Box boxen[] = {
      {"one line", f.zeile->editor(), [&] { return f.zeile->Text(); }},
      {"several lines", f.mehrzeilig->editor(), [&] { return f.mehrzeilig->Text(); }},
      {"combo box", f.kombi, [&] { return f.kombi->Text(); }},
      {"Qt's own editor", f.fremd, [&] { return f.fremd->text(); }},
  };
  for (const Box& b : boxen) {
    SCOPED_TRACE(b.name);
    b.fokus->setFocus(Qt::OtherFocusReason);
    f.vorschau.clear();
    for (QChar c : zeichen) taste(static_cast<Qt::Key>(c.unicode()), Qt::GroupSwitchModifier, QString(c));
    EXPECT_EQ(b.text(), zeichen);
    // The key preview sees each as the character it is.
    EXPECT_EQ(f.vorschau.size(), zeichen.size());
  }
  EXPECT_EQ(beeps(), 0);
}

TEST_F(AltTastenTest, TheWindowsAccessKeysAndAltEnterStillWork) {
  Fenster& f = *f_;
  f.mehrzeilig->SetFocus();
  // A label leads to its box.
  taste(Qt::Key_N, Qt::AltModifier, QStringLiteral("n"));
  EXPECT_EQ(QApplication::focusWidget(), f.zeile->editor());
  // A check box and a button are pressed, as a click does, a moment later.
  taste(Qt::Key_F, Qt::AltModifier, QStringLiteral("f"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return f.fett->isChecked(); }, 2000));
  taste(Qt::Key_D, Qt::AltModifier, QStringLiteral("d"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return f.gedruckt == 1; }, 2000));
  // Alt+Enter is a command of the box's owner: its KeyDown sees it, nothing is typed, nothing beeps.
  int altEnter = 0;
  f.zeile->KeyDown = [&](int& code, int shift) { altEnter += code == vb::vbKeyReturn && shift == vb::vbAltMask; };
  f.zeile->SetFocus();
  taste(Qt::Key_Return, Qt::AltModifier, QStringLiteral("\r"));
  EXPECT_EQ(altEnter, 1);
  EXPECT_EQ(f.zeile->Text(), QString());
  EXPECT_EQ(f.mehrzeilig->Text(), QString());
  EXPECT_EQ(beeps(), 0);
}

}  // namespace
