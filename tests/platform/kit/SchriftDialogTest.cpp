// The kit's font dialog: preset, limits, the refused sizes, access keys and Alt keys, the Tab order; the tab
// control.
#include "platform/kit/Register.h"
#include "platform/kit/SchriftDialog.h"
#include "support/Tasten.h"
#include "support/kern/TestUmgebung.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTest>

// Tests that need a shown, active dialog call zeigen, which keeps it in d_. TearDown destroys the
// dialog before the base class tears down.
class SchriftDialogTest : public KartulonTest {
 protected:
  // The dialog with Arial 10, shown and active.
  void zeigen() {
    // Only the name and size are set; every other choice keeps its default.
    SchriftWahl v;
    v.name = QStringLiteral("Arial");
    v.groesse = 10;
    d_ = std::make_unique<kit::SchriftDialog>(v);
    // An ASSERT in a void helper only leaves the helper, so callers wrap zeigen in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(aktivZeigen(d_.get()));
  }
  void TearDown() override {
    d_.reset();
    KartulonTest::TearDown();
  }
  std::unique_ptr<kit::SchriftDialog> d_;
};

TEST_F(SchriftDialogTest, OnlySizesWithinTheLimitsAreTaken) {
  SchriftWahl v;
  v.name = QStringLiteral("Arial");
  v.groesse = 10;
  v.unterstrichen = true;
  v.farbe = QColor(0x80, 0, 0);
  // With limits of 4 and 16, the size list offers 16 but not 18.
  v.kleinste = 4;
  v.groesste = 16;
  kit::SchriftDialog d(v);
  EXPECT_TRUE(d.Unterstrichen->isChecked());
  EXPECT_FALSE(d.Durchgestrichen->isChecked());
  EXPECT_EQ(d.Farbe->currentData().value<QColor>(), QColor(0x80, 0, 0));
  EXPECT_EQ(d.Groesse->findText(QStringLiteral("18")), -1);
  EXPECT_NE(d.Groesse->findText(QStringLiteral("16")), -1);

  struct Fall {
    QString groesse;
    bool angenommen;
  };
  // Sizes take a decimal comma. "3,9" lies below the limit, "16,5" above it, and "gross" is no
  // number. Each refused case must raise exactly the one message.
  const Fall faelle[] = {{"20", false},   {"3", false}, {"3,9", false}, {"gross", false},
                         {"16,5", false}, {"4", true},  {"16", true},   {"9,5", true}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.groesse.toStdString());
    // The recorded requests are cleared and the result set to Rejected, so each case starts fresh.
    // A refused accept then leaves Rejected rather than an earlier case's Accepted.
    dialoge().clear();
    d.setResult(QDialog::Rejected);
    d.Groesse->setEditText(f.groesse);
    d.accept();
    EXPECT_EQ(d.result() == QDialog::Accepted, f.angenommen);
    EXPECT_EQ(dialoge().requests().size(), f.angenommen ? 0 : 1);
    if (!f.angenommen) {
      EXPECT_EQ(dialoge().requests()[0].text, QString::fromUtf16(u"Die Größe muss zwischen 4 und 16 Punkt liegen."));
    }
  }
  d.Durchgestrichen->setChecked(true);
  d.Fett->setChecked(true);
  // The last case typed "9,5", so the size read back is 9.5.
  const SchriftWahl w = d.Wahl();
  EXPECT_DOUBLE_EQ(w.groesse, 9.5);
  EXPECT_TRUE(w.fett);
  EXPECT_TRUE(w.durchgestrichen);
  EXPECT_TRUE(w.unterstrichen);
  EXPECT_FALSE(w.kursiv);
  EXPECT_EQ(w.farbe, QColor(0x80, 0, 0));
  // The sample text follows the strike-out box.
  EXPECT_TRUE(d.Muster->font().strikeOut());
}

TEST_F(SchriftDialogTest, EveryControlHasItsOwnAccessKey) {
  SchriftWahl v;
  v.name = QStringLiteral("Arial");
  v.groesse = 10;
  kit::SchriftDialog d(v);
  // The key of every text that carries one: buttons and check boxes, frames, and the labels that lead to
  // a control.
  QMap<QChar, QString> schluessel;
  QList<QWidget*> erreichbar;
  // Takes the character after the first '&', upper-cased so that 'f' and 'F' collide. A text with
  // no '&', or with '&' as its last character, carries no key.
  auto taste = [&](const QString& text, QWidget* ziel) {
    const qsizetype i = text.indexOf(u'&');
    if (i < 0 || i + 1 >= text.size()) return;
    const QChar k = text[i + 1].toUpper();
    EXPECT_FALSE(schluessel.contains(k)) << "Alt+" << QString(k).toStdString() << ": " << text.toStdString() << " and "
                                         << schluessel.value(k).toStdString();
    schluessel.insert(k, text);
    erreichbar << ziel;
  };
  for (QAbstractButton* b : d.findChildren<QAbstractButton*>()) taste(b->text(), b);
  for (QGroupBox* g : d.findChildren<QGroupBox*>()) taste(g->title(), g);
  // A label counts only when it has a buddy, and the buddy is the control its key reaches.
  for (QLabel* l : d.findChildren<QLabel*>())
    if (l->buddy()) taste(l->text(), l->buddy());
  // All nine controls must be reachable. The name, size and colour lists are reached through their
  // labels.
  for (QWidget* c : std::initializer_list<QWidget*>{d.Name, d.Groesse, d.Fett, d.Kursiv, d.Unterstrichen,
                                                    d.Durchgestrichen, d.Farbe, d.Ok, d.Abbrechen})
    EXPECT_TRUE(erreichbar.contains(c)) << c->objectName().toStdString() << " has no access key";
}

TEST_F(SchriftDialogTest, AltAndTheAccessKeyTicksABoxOrEntersAList) {
  ASSERT_NO_FATAL_FAILURE(zeigen());
  kit::SchriftDialog& d = *d_;
  const QList<QCheckBox*> kaestchen = {d.Fett, d.Kursiv, d.Unterstrichen, d.Durchgestrichen};
  for (QCheckBox* b : kaestchen) {
    SCOPED_TRACE(b->text().toStdString());
    const qsizetype i = b->text().indexOf(u'&');
    ASSERT_GE(i, 0);
    // For A to Z, Qt::Key values equal the upper-case character codes, so the character can serve
    // directly as the key.
    const int taste = b->text()[i + 1].toUpper().unicode();
    ASSERT_FALSE(b->isChecked());
    // Sent to whatever holds the focus, as a user's Alt press would be.
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(taste), Qt::AltModifier);
    // The key presses the box as a click does, released a moment later.
    EXPECT_TRUE(QTest::qWaitFor([b] { return b->isChecked(); }, 2000));
    for (QCheckBox* andere : kaestchen) {
      if (andere != b) {
        EXPECT_FALSE(andere->isChecked()) << andere->text().toStdString();
      }
    }
    // The box is unticked again, so the next pass starts with none ticked and the check for other
    // boxes holds.
    b->setChecked(false);
  }
  // The colour list is entered by its label's key.
  d.Name->setFocus();
  // The colour list's key comes from the label whose buddy it is.
  QLabel* farbe = nullptr;
  for (QLabel* l : d.findChildren<QLabel*>())
    if (l->buddy() == d.Farbe) farbe = l;
  ASSERT_NE(farbe, nullptr);
  const int taste = farbe->text()[farbe->text().indexOf(u'&') + 1].toUpper().unicode();
  QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(taste), Qt::AltModifier);
  EXPECT_TRUE(d.Farbe->hasFocus());
  // The key only moves the focus; it must not also tick a box.
  EXPECT_FALSE(d.Fett->isChecked());
}

TEST_F(SchriftDialogTest, TabRunsAsTheDialogReadsTopToBottomAndLeftToRight) {
  ASSERT_NO_FATAL_FAILURE(zeigen());
  kit::SchriftDialog& d = *d_;
  const QList<QWidget*> steuerelemente = {d.Name,          d.Groesse, d.Fett, d.Kursiv,   d.Durchgestrichen,
                                          d.Unterstrichen, d.Farbe,   d.Ok,   d.Abbrechen};
  // The control that holds the focus (a list's text part stands for its list).
  auto fokus = [&]() -> QWidget* {
    // The list's text part holds the focus, so it is mapped back to the list that contains it.
    QWidget* w = QApplication::focusWidget();
    for (QWidget* s : steuerelemente)
      if (s == w || s->isAncestorOf(w)) return s;
    return w;
  };
  d.Name->setFocus(Qt::TabFocusReason);
  QList<QWidget*> reihe = {fokus()};
  // One Tab per control, nine in all, so the last one must wrap round to Name. The sequence then
  // holds ten entries, matching the expected list.
  for (qsizetype i = 0; i < steuerelemente.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    reihe << fokus();
  }
  QStringList namen;
  for (QWidget* w : reihe) namen << (w ? w->objectName() : QStringLiteral("(none)"));
  // The buttons as their row shows them, which depends on the desktop's convention.
  const bool okLinks = d.Ok->mapTo(&d, QPoint(0, 0)).x() < d.Abbrechen->mapTo(&d, QPoint(0, 0)).x();
  QStringList erwartet = {"Name", "Groesse", "Fett", "Kursiv", "Durchgestrichen", "Unterstrichen", "Farbe"};
  erwartet << (okLinks ? QStringList{"Ok", "Abbrechen"} : QStringList{"Abbrechen", "Ok"}) << "Name";
  EXPECT_EQ(namen.join(u' ').toStdString(), erwartet.join(u' ').toStdString());
  ASSERT_FALSE(reihe.contains(nullptr));
  // Each step goes down the dialog, or right within the same line.
  for (qsizetype i = 1; i < steuerelemente.size(); ++i) {
    const QRect vorher(reihe[i - 1]->mapTo(&d, QPoint(0, 0)), reihe[i - 1]->size());
    const QRect jetzt(reihe[i]->mapTo(&d, QPoint(0, 0)), reihe[i]->size());
    // The two controls share a line when their vertical spans overlap. For example, a previous
    // control at top 10 with height 20 has bottom 29. A next control at top 15 then shares its
    // line and must lie further right; otherwise it must start at or below 29.
    const bool gleicheZeile = jetzt.top() < vorher.bottom() && vorher.top() < jetzt.bottom();
    EXPECT_TRUE(gleicheZeile ? jetzt.left() > vorher.left() : jetzt.top() >= vorher.bottom())
        << namen[i - 1].toStdString() << " -> " << namen[i].toStdString();
  }
}

// Its lists are Qt's own: Alt with a key that no access key takes types nothing into them either.
TEST_F(SchriftDialogTest, TheListsTakeNoAltKey) {
  ASSERT_NO_FATAL_FAILURE(zeigen());
  kit::SchriftDialog& d = *d_;
  // The cast gives the font list and the size list a common type for the initializer list.
  for (QComboBox* c : {static_cast<QComboBox*>(d.Name), d.Groesse}) {
    SCOPED_TRACE(c->objectName().toStdString());
    c->setFocus(Qt::OtherFocusReason);
    const QString vorher = c->currentText();
    // Alt+X must leave the text as it was. The plain '2' that follows must change it, which shows
    // the list does take typed keys.
    QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), Qt::Key_X, QStringLiteral("x"), Qt::AltModifier);
    EXPECT_EQ(c->currentText(), vorher);
    QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), Qt::Key_2, QStringLiteral("2"), Qt::NoModifier);
    EXPECT_NE(c->currentText(), vorher);
  }
  // Counts the recorded sound calls of kind "klang" with type 0; two are expected across both
  // lists.
  int beeps = 0;
  for (const auto& a : toene().aufrufe()) beeps += a.art == u"klang" && a.typ == 0;
  EXPECT_EQ(beeps, 2);
}

TEST_F(SchriftDialogTest, TabControlHoldsContainers) {
  vb::TabControl t;
  // addTab returns the page widget, which Seite returns again by index.
  QWidget* a = t.addTab(QStringLiteral("Eins"));
  QWidget* b = t.addTab(QStringLiteral("Zwei"));
  EXPECT_EQ(t.Tabs(), 2);
  EXPECT_EQ(t.Seite(1), b);
  EXPECT_NE(a, b);
  t.setTab(1);
  EXPECT_EQ(t.Tab(), 1);
  EXPECT_EQ(t.TabCaption(0), QStringLiteral("Eins"));
}
