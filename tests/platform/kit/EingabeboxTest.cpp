// The input box of the dialog service: prompt, proposal, OK, Abbrechen and a Help button that keeps the
// box open with what was typed.
#include "platform/kit/Dienste.h"
#include "support/kern/TestUmgebung.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class EingabeboxTest : public KartulonTest {};

TEST_F(EingabeboxTest, HelpKeepsTheBoxOpenAndOkGivesTheText) {
  const auto dialoge = kit::qtDialoge();
  struct Fall {
    bool ok;
    const char* ergebnis;
  };
  // Both cases type "Köln Meier". OK returns it; Abbrechen returns an empty string.
  for (const Fall f : {Fall{true, "Köln Meier"}, Fall{false, ""}}) {
    SCOPED_TRACE(f.ok);
    int hilfen = 0;
    QString vorschlag, prompt, titel;
    bool hilfeDa = false, nochOffen = false;
    // The timer fires inside the blocking inputBoxMitHilfe call, so the box is the active modal
    // widget. A failed ASSERT leaves only this lambda.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      titel = box->windowTitle();
      // Prompt, Eingabe, Hilfe, OK and Abbrechen are looked up by object name, so renaming them
      // breaks these tests.
      prompt = box->findChild<QLabel*>(QStringLiteral("Prompt"))->text();
      auto* eingabe = box->findChild<QLineEdit*>(QStringLiteral("Eingabe"));
      vorschlag = eingabe->text();
      auto* hilfe = box->findChild<QPushButton*>(QStringLiteral("Hilfe"));
      hilfeDa = hilfe != nullptr;
      ASSERT_TRUE(hilfeDa);
      eingabe->setText(QStringLiteral("Köln Meier"));
      hilfe->click();
      // Checked right after the click: the help callback must not close the box or change what was
      // typed.
      nochOffen = box->isVisible() && eingabe->text() == QStringLiteral("Köln Meier");
      box->findChild<QPushButton*>(f.ok ? QStringLiteral("OK") : QStringLiteral("Abbrechen"))->click();
    });
    // The arguments are prompt, title, proposal and help callback, which the checks read back in
    // that order.
    const QString antwort = dialoge->inputBoxMitHilfe(QStringLiteral("Suchtext?"), QStringLiteral("Statistik"),
                                                      QStringLiteral("alt"), [&] { ++hilfen; });
    EXPECT_EQ(antwort, QString::fromUtf8(f.ergebnis));
    EXPECT_EQ(hilfen, 1);
    EXPECT_TRUE(nochOffen);
    EXPECT_EQ(vorschlag, QStringLiteral("alt"));
    EXPECT_EQ(prompt, QStringLiteral("Suchtext?"));
    EXPECT_EQ(titel, QStringLiteral("Statistik"));
  }
  // Without help there is no Help button.
  bool hilfeDa = true;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    hilfeDa = box->findChild<QPushButton*>(QStringLiteral("Hilfe")) != nullptr;
    box->findChild<QPushButton*>(QStringLiteral("OK"))->click();
  });
  // With no help callback there is no Hilfe button, and OK on the untouched proposal returns "x".
  EXPECT_EQ(dialoge->inputBox(QStringLiteral("?"), QString(), QStringLiteral("x")), QStringLiteral("x"));
  EXPECT_FALSE(hilfeDa);
}

// A prompt breaks its lines as a message box does: CR LF, a lone CR (the file dialog's rename question puts two
// between its paragraphs) and LF each end a line, so that no two paragraphs run together.
TEST_F(EingabeboxTest, APromptBreaksItsLinesAsAMessageBoxDoes) {
  const auto dialoge = kit::qtDialoge();
  const std::pair<const char*, const char*> faelle[] = {
      {"Erster Absatz.\r\rZweiter Absatz.", "Erster Absatz.\n\nZweiter Absatz."},
      {"eins\r\nzwei", "eins\nzwei"},
      {"eins\nzwei", "eins\nzwei"},
      {"eins\r\n\r\nzwei\rdrei", "eins\n\nzwei\ndrei"},
  };
  // Each text goes first to an input box and then to a message box, and both must show the same
  // line breaks.
  for (const auto& [text, gezeigt] : faelle) {
    SCOPED_TRACE(text);
    QString prompt, nachricht;
    // A timer is armed before each dialog because each call blocks until its box is closed.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      prompt = box->findChild<QLabel*>(QStringLiteral("Prompt"))->text();
      box->findChild<QPushButton*>(QStringLiteral("Abbrechen"))->click();
    });
    dialoge->inputBox(QString::fromUtf8(text), QStringLiteral("Datei umbennen"), QStringLiteral("x"));
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      nachricht = box->text();
      box->accept();
    });
    dialoge->msgBox(QString::fromUtf8(text), vb::vbOKOnly, QStringLiteral("Datei umbennen"));
    // For example, "eins\r\n\r\nzwei\rdrei" becomes "eins\n\nzwei\ndrei" in both boxes.
    EXPECT_EQ(prompt, QString::fromUtf8(gezeigt));
    EXPECT_EQ(nachricht, QString::fromUtf8(gezeigt));
  }
}
