// The direct-debit dialog: what the main window's command hands it and what it starts with, its keys
// and settings, the collection file filed and printed in one batch.
#include "bankforms/formen/LastschriftFixture.h"
#include "platform/dienste/Dialogs.h"
#include "platform/dienste/Screen.h"
#include "platform/vb/Lesegrenze.h"
#include "support/kern/Riesendatei.h"

#include <QApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The system sounds played (each TonAusgeben of a system sound also plays the player's default).
qsizetype klaenge(const RecordingSound& t) {
  // Counts only the recorded calls of kind "klang", so any other call the sound double records
  // does not add to the result.
  qsizetype n = 0;
  for (const auto& a : t.aufrufe()) n += a.art == u"klang"_s;
  return n;
}

// The main window's command, which hands the dialog the record the window shows.
class LastschriftBefehlTest : public LastschriftTest {
 protected:
  // Turns on the fixture's main window, so the tests of this class can reach it through m().
  bool mitHauptfenster() const override { return true; }
};

// The callback given to druckoptionen checks the boxes while the dialog is open, because the check
// at the end shows that the command has unloaded the dialog by the time it returns.
TEST_F(LastschriftBefehlTest, TheMenuCommandFillsTheDebitFromTheRecordAndUnloadsTheDialog) {
  struct Fall {
    const char* name;
    int satz, feld;  // feld: the main field whose whole text is selected (-1: none)
    QString schuldner, konto, blz, bank, verwendung1, verwendung2;
  };
  // In the third case the shown name and the selection come back shortened to what the boxes hold,
  // so the expected strings are the cut values, not the record's full text.
  const Fall faelle[] = {
      {"first name and surname; a selection over two lines", 0, 11, u"Anna Meier"_s, u"1234567890"_s, u"37050198"_s,
       u"Sparkasse KölnBonn"_s, u"Rechnung 12 vom 1.12."_s, u"Lastschrift Kunde 7"_s},
      {"a surname with Zusatz, nothing selected",
       1,
       -1,
       u"Schulz (Praxis)"_s,
       {},
       {},
       {},
       {},
       u"Lastschrift Kunde 8"_s},
      {"values cut to the boxes", 2, 1, u"Maximilian-Alexander Muster"_s, u"1234567890"_s, u"10020030"_s,
       u"Volksbank Rhein-Ruhr-Wupper"_s, u"Mustermann-Schulzes"_s, u"Lastschrift Kunde 9"_s},
  };
  // The recipient's name and account come from these settings, not from the record, so every case
  // expects the same two values whatever record is shown.
  einstellen("Lastschrift_Name", u"Hans Maier"_s);
  einstellen("Lastschrift_KontoNr", u"4711"_s);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    satzZeigen(f.satz);
    feldWaehlen(f.feld);
    // mal counts the callback's runs; exactly one run shows that the command opened the dialog
    // once and reached the print options once.
    int mal = 0;
    druckoptionen({}, [&](FormPrnLastschrift& l) {
      ++mal;
      EXPECT_EQ(l.Caption(), u"Lastschrift drucken"_s);
      EXPECT_EQ(l.TxtAbsName->Text(), f.schuldner);
      EXPECT_EQ(l.TxtAbsKontoNr->Text(), f.konto);
      EXPECT_EQ(l.TxtAbsBLZ->Text(), f.blz);
      EXPECT_EQ(l.TxtAbsBank->Text(), f.bank);
      EXPECT_EQ(l.TxtVerwendung1->Text(), f.verwendung1);
      EXPECT_EQ(l.TxtVerwendung2->Text(), f.verwendung2);
      // The amount starts empty and the currency box shows DM in every case.
      EXPECT_EQ(l.TxtBetrag->Text(), QString());
      EXPECT_EQ(l.TxtWährung->Text(), u"DM"_s);
      EXPECT_EQ(l.TxtEmpName->Text(), u"Hans Maier"_s);
      EXPECT_EQ(l.TxtEmpKontoNr->Text(), u"4711"_s);
      // The flag stays false for a debit the command opens; the batch test shows the batch setting
      // it.
      EXPECT_FALSE(l.SammelDruck);
    });
    m().mnuPrnLastschrift_Click();
    EXPECT_EQ(mal, 1);
    // Because the dialog is unloaded, the next case's command loads a fresh one instead of reusing
    // this case's boxes.
    EXPECT_FALSE(FormPrnLastschrift::IsLoaded());
  }
}

TEST_F(LastschriftTest, TheCurrencyListHasEveryEntryOfTheSettingAndItIsWrittenBack) {
  FormPrnLastschrift& l = d();
  EXPECT_EQ(l.TxtWährung->ListCount(), 17);  // "ATS" twice
  // The setting is written back exactly as read, duplicate and trailing semicolon included; its 17
  // codes between semicolons give the 17 entries, and the trailing semicolon adds no empty one.
  EXPECT_EQ(IniLesen(QString(), QString(), u"Währungskürzel"_s, u"-"_s),
            u"DM;DEM;EUR;BEF;FIM;FRF;IEP;ITL;LXF;NLG;ATS;PTE;ESP;DKK;ATS;CHF;HUF;"_s);
}

// Option 1 is enabled only when the picture file exists, and a stored 1 selects it only then; a
// stored 0 or no setting selects option 0.
TEST_F(LastschriftTest, TheFormTypeNeedsThePicture) {
  struct Fall {
    bool bild;
    const char* bankForm;  // nullptr: no setting
    int gewaehlt;
  };
  const Fall faelle[] = {{false, "1", 0}, {true, "1", 1}, {true, "0", 0}, {true, nullptr, 0}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.bild << (f.bankForm ? f.bankForm : "-"));
    // Unloading first makes the next d() load anew, so the picture file and the setting are read
    // again for each case.
    FormPrnLastschrift::Unload();
    QFile::remove(bildDatei());
    if (f.bild) bildAnlegen();
    einstellen("Lastschrift_BankForm", f.bankForm ? QString::fromLatin1(f.bankForm) : QString());
    FormPrnLastschrift& l = d();
    EXPECT_EQ(l.optFormular(1).isEnabled(), f.bild);
    // The enabled option keeps the picture's path in its "Tag" property; without the picture the
    // tag is empty.
    EXPECT_EQ(l.optFormular(1).property("Tag").toString(), f.bild ? bildDatei() : QString());
    EXPECT_TRUE(l.optFormular(f.gewaehlt).Value());
  }
}

// A stored part of a name such as "times" selects the list's first font containing it; an unknown
// value or no setting falls back to the same default.
TEST_F(LastschriftTest, TheFontIsTheFirstThatContainsTheSetting) {
  struct Fall {
    const char* gespeichert;
    const char* gewaehlt;
  };
  const Fall faelle[] = {{nullptr, "Courier New"}, {"times", "Times New Roman"}, {"Unbekannt", "Courier New"}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.gespeichert ? f.gespeichert : "none");
    // The case without a setting must run first, because einstellen is not undone within the test
    // and each later case stores its own value.
    FormPrnLastschrift::Unload();
    if (f.gespeichert) einstellen("Lastschrift_Font", QString::fromLatin1(f.gespeichert));
    EXPECT_EQ(d().ComboSchrift->Text(), QString::fromLatin1(f.gewaehlt));
  }
}

TEST_F(LastschriftTest, TheSettingsSaveWritesTheFiveKeys) {
  bildAnlegen();
  FormPrnLastschrift& l = d();
  // Option 1 can be chosen only because bildAnlegen created the picture file before the load.
  l.optFormular(1).setValue(true);
  // The blanks around these values check that the save trims them.
  l.TxtEmpName->setText(u"  Hans Maier "_s);
  l.TxtEmpKontoNr->setText(u" 4711"_s);
  l.TxtWährung->setText(u"EUR "_s);
  l.ComboSchrift->setListIndex(l.ComboSchrift->findText(u"Times New Roman"_s));
  l.mnuSetupSave->action()->trigger();
  // The ini file is read raw and decoded here, so the check covers the key order and the CRLF line
  // ends as stored, not just the values IniLesen returns.
  QFile ini(IniDateiAufloesen(QString()));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  const QString text = Codec::dekodieren(ini.readAll());
  // The five keys in the order they are written, trimmed but for the font.
  const QString block =
      u"Lastschrift_BankForm=1\r\nLastschrift_Name=Hans Maier\r\nLastschrift_KontoNr=4711\r\n"
      "Lastschrift_Währung=EUR\r\nLastschrift_Font=Times New Roman\r\n"_s;
  EXPECT_TRUE(text.contains(block)) << text.toStdString();
  // With the sheet chosen the form type goes back to 0.
  l.optFormular(0).setValue(true);
  l.mnuSetupSave_Click();
  // Choosing option 0 and saving again overwrites the stored 1 with 0.
  EXPECT_EQ(IniLesen(QString(), QString(), u"Lastschrift_BankForm"_s, u"-"_s), u"0"_s);
}

// Each filed debit is one line: the marker text, then ten tab-separated fields each starting with
// "-", then a closing tab and CRLF.
TEST_F(LastschriftTest, FilingAppendsOneLineAndHidesTheDialog) {
  satzZeigen(0);
  feldWaehlen(-1);
  FormPrnLastschrift& l = d();
  // Every box is emptied, the currency and the recipient filled from the settings included, so the
  // first line shows the bare format: ten "-" fields.
  for (auto* b : {l.TxtAbsName, l.TxtAbsKontoNr, l.TxtAbsBLZ, l.TxtAbsBank, l.TxtBetrag, l.TxtVerwendung1,
                  l.TxtVerwendung2, l.TxtEmpKontoNr})
    b->setText(QString());
  l.TxtWährung->setText(QString());
  l.TxtEmpName->setText(QString());
  l.show();
  l.mnuLastFileSave->action()->trigger();
  EXPECT_FALSE(l.isVisible());
  // Filing plays exactly one system sound.
  EXPECT_EQ(klaenge(toene()), 1);
  const QByteArray leer = "Kartulon Lastschrift\t-\t-\t-\t-\t-\t-\t-\t-\t-\t-\t\r\n";
  EXPECT_EQ(sammelInhalt(), leer);
  // The reloaded dialog starts with the shown record's values again, which the second line's payer
  // fields show.
  FormPrnLastschrift::Unload();

  // A second debit is appended, a TAB in a value written as a blank, and an umlaut in the Windows code page.
  FormPrnLastschrift& z = d();
  // The amount is filed as typed; "19,99*3" is not worked out.
  z.TxtBetrag->setText(u"19,99*3"_s);
  z.TxtEmpName->setText(u"Hans\tMaier"_s);
  z.TxtEmpKontoNr->setText(u"4711"_s);
  z.TxtWährung->setText(u"EUR"_s);
  z.mnuLastFileSave_Click();
  // Worked fields: the tab in the recipient's name is filed as a blank, so the field count stays
  // ten, and "ö" is the single byte 0xF6.
  EXPECT_EQ(sammelInhalt(), leer +
                                "Kartulon Lastschrift\t-Anna Meier\t-1234567890\t-37050198\t-Sparkasse K\xf6lnBonn\t"
                                "-EUR\t-19,99*3\t-\t-Lastschrift Kunde 7\t-Hans Maier\t-4711\t\r\n");
}

// Reading a collection file that does not exist gives one read-error message; no print options
// show and the mouse pointer is back to its default.
TEST_F(LastschriftTest, AMissingCollectionFileIsReportedOnce) {
  FormPrnLastschrift& l = d();
  druckoptionen({});
  // Two answers are queued so that a second message would find one; the size check then shows that
  // only one came.
  dialoge().answer(5);
  dialoge().answer(5);
  l.mnuLastFileLoad_Click();
  ASSERT_EQ(dialoge().requests().size(), 1);
  EXPECT_TRUE(dialoge().requests()[0].text.contains(u"Es ist ein Fehler beim Lesen der Lastschriften aufgetreten."_s));
  EXPECT_EQ(optionenGezeigt, 0);
  EXPECT_EQ(vb::Screen::MousePointer(), vb::Screen::vbDefault);
}

// Only lines starting exactly with the marker, case included, and holding all ten fields are
// printed; the short line and the lowercase one are skipped, and the second line's name without a
// leading "-" is printed with its blanks trimmed.
TEST_F(LastschriftTest, TheBatchPrintsEveryGoodLineAndAsksToDelete) {
  const QByteArray datei =
      "Kartulon Lastschrift\t-Anna Meier\t-1\t-2\t-Bank\t-EUR\t-12,50\t-a\t-b\t-Hans Maier\t-4711\t\r\n"
      "Kartulon Lastschrift\t  Eva Wolf  \t-3\t-4\t-Bank\t-DM\t-\t-c\t-d\t-Hans Maier\t-4711\t\r\n"
      "Kartulon Lastschrift\t-kurz\t-1\t\r\n"
      "kartulon Lastschrift\t-Falsch\t-1\t-2\t-Bank\t-EUR\t-1,00\t-a\t-b\t-Hans Maier\t-4711\t\r\n"
      "Kartulon Lastschrift\t-Otto Berg\t-5\t-6\t-Bank\t-EUR\t-2,00\t-e\t-f\t-Hans Maier\t-4711\t\r\n";
  struct Fall {
    const char* name;
    int loeschen;  // the answer to the delete question
  };
  // Runs once with No and once with Yes to the delete question; the file survives only the No.
  for (const Fall& f : {Fall{"kept", vb::vbNo}, Fall{"deleted", vb::vbYes}}) {
    SCOPED_TRACE(f.name);
    FormPrnLastschrift::Unload();
    // The doubles are cleared so each pass counts only its own prints, questions and files.
    drucker().clear();
    dialoge().clear();
    sammelSchreiben(datei);
    FormPrnLastschrift& l = d();
    l.show();
    // The third good line is cancelled in the print options; the second asks about its missing amount.
    druckoptionen({{}, {}, {0, 0, true}});
    // OK to the missing-amount question prints that line anyway.
    dialoge().answer(vb::vbOK);
    dialoge().answer(f.loeschen);
    l.mnuLastFileLoad_Click();
    ASSERT_EQ(dialoge().requests().size(), 2);
    EXPECT_EQ(dialoge().requests()[0].text, u"Sie haben keinen Betrag eingegeben."_s);
    EXPECT_EQ(dialoge().requests()[1].text, u"Soll die Lastschrift-Sammeldatei jetzt gelöscht werden?"_s);
    EXPECT_EQ(dialoge().requests()[1].title, u"Lastschrift-Sammeldatei löschen?"_s);
    EXPECT_EQ(dialoge().requests()[1].style, vb::vbYesNo | vb::vbQuestion);
    EXPECT_EQ(optionenGezeigt, 3);
    QStringList texte;
    for (const auto& o : drucker().texts()) texte << o.text;
    EXPECT_TRUE(texte.contains(u"Anna Meier"_s));
    EXPECT_TRUE(texte.contains(u"Eva Wolf"_s));
    // The cancelled line is not printed, yet its values are the ones left in the dialog.
    EXPECT_FALSE(texte.contains(u"Otto Berg"_s));
    EXPECT_FALSE(texte.contains(u"Falsch"_s));
    EXPECT_FALSE(texte.contains(u"kurz"_s));
    // The dialog stays open with the last debit.
    EXPECT_TRUE(l.isVisible());
    // The batch sets the flag, unlike the menu command, which leaves it false.
    EXPECT_TRUE(l.SammelDruck);
    EXPECT_EQ(l.TxtAbsName->Text(), u"Otto Berg"_s);
    EXPECT_EQ(QFile::exists(sammeldatei()), f.loeschen != vb::vbYes);
    // One sound per pass; clearing the recorder keeps the next pass's count separate.
    EXPECT_EQ(klaenge(toene()), 1);
    toene().clear();
  }
}

// With no lines nothing is printed and no print options show, but the delete question still comes.
TEST_F(LastschriftTest, AnEmptyCollectionFilePrintsNothingAndStillAsks) {
  sammelSchreiben(QByteArray());
  FormPrnLastschrift& l = d();
  druckoptionen({});
  dialoge().answer(vb::vbNo);
  l.mnuLastFileLoad_Click();
  ASSERT_EQ(dialoge().requests().size(), 1);
  EXPECT_EQ(dialoge().requests()[0].title, u"Lastschrift-Sammeldatei löschen?"_s);
  EXPECT_EQ(optionenGezeigt, 0);
  EXPECT_TRUE(drucker().ops().isEmpty());
}

// A collection file bigger than the batch reads (a colleague's huge file under its name) is named and left as it
// was: nothing of it is printed, its deletion is not offered, and no debit is filed into it; the dialog keeps the
// debit when the user stops at the message.
TEST_F(LastschriftTest, ACollectionFileTooBigIsNamedAndLeftAsItWas) {
  // The file is made just over the read limit, and unveraendert later checks that nothing touched
  // it.
  const Riesendatei sammlung(sammeldatei(), Lesegrenze::kHoechstens + 1);
  // The expected wording is taken from Lesegrenze itself, so the test follows its text.
  const QString zuGross = Lesegrenze::zuGrossText(sammeldatei());
  FormPrnLastschrift& l = d();
  l.show();
  druckoptionen({});
  // A No is queued for a delete question that never comes; the single request shows that the
  // question is not asked.
  dialoge().answer(vb::vbNo);
  l.mnuLastFileLoad_Click();
  ASSERT_EQ(dialoge().requests().size(), 1);
  EXPECT_TRUE(dialoge().requests()[0].text.contains(
      u"Es ist ein Fehler beim Lesen der Lastschriften aufgetreten.\r\n"_s + zuGross))
      << dialoge().requests()[0].text.toStdString();
  EXPECT_EQ(optionenGezeigt, 0);
  EXPECT_TRUE(drucker().ops().isEmpty());
  EXPECT_TRUE(sammlung.unveraendert());

  dialoge().clear();
  dialoge().answer(vb::vbCancel);  // the message: stop there
  l.TxtBetrag->setText(u"5,00"_s);
  // Filing into the oversized file fails the same way; unlike a successful filing, the dialog
  // stays visible and keeps the amount.
  l.mnuLastFileSave_Click();
  ASSERT_EQ(dialoge().requests().size(), 1);
  EXPECT_TRUE(dialoge().requests()[0].text.contains(
      u"Es ist ein Fehler beim Ablegen der Lastschrift aufgetreten.\r\n"_s + zuGross))
      << dialoge().requests()[0].text.toStdString();
  EXPECT_TRUE(l.isVisible());
  EXPECT_EQ(l.TxtBetrag->Text(), u"5,00"_s);
  EXPECT_TRUE(sammlung.unveraendert());
  // The error path restores the default mouse pointer.
  EXPECT_EQ(vb::Screen::MousePointer(), vb::Screen::vbDefault);
}

class LastschriftTastenTest : public LastschriftTest {
 protected:
  // Every key test starts with the dialog shown and active, because keys go to the focused widget;
  // a fatal failure here stops the test before any key is sent.
  void SetUp() override {
    LastschriftTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(aktivZeigen(d()));
  }
};

// Each Return moves focus to the next widget in this order; a control that passes its focus to an
// inner widget is expected through its focus proxy.
TEST_F(LastschriftTastenTest, EnterMovesOnFromEveryControlButAButtonWithoutPrinting) {
  FormPrnLastschrift& l = d();
  l.TxtAbsName->SetFocus();
  // From the font list Enter reaches the print button; there it would press it.
  const QList<QWidget*> reihe = {l.TxtAbsKontoNr->editor(),  l.TxtAbsBLZ->editor(),
                                 l.TxtAbsBank->editor(),     l.TxtWährung,
                                 l.TxtBetrag->editor(),      l.TxtVerwendung1->editor(),
                                 l.TxtVerwendung2->editor(), l.TxtEmpName,
                                 l.TxtEmpKontoNr->editor(),  l.ComboSchrift,
                                 l.befPrnLastschrift};
  for (QWidget* naechstes : reihe) {
    taste(Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    QWidget* erwartet = naechstes->focusProxy() ? naechstes->focusProxy() : naechstes;
    ASSERT_EQ(fokus(), erwartet) << naechstes->objectName().toStdString();
  }
  // From an option button too.
  l.optFormular(0).setFocus(Qt::OtherFocusReason);
  taste(Qt::Key_Return, Qt::NoModifier, u"\r"_s);
  EXPECT_NE(fokus(), &l.optFormular(0));
  // Focus reached the print button above, yet no print options showed and nothing was printed, so
  // Return only moved focus.
  EXPECT_EQ(optionenGezeigt, 0);
  EXPECT_TRUE(drucker().ops().isEmpty());
  EXPECT_TRUE(l.isVisible());
}

TEST_F(LastschriftTastenTest, TheAmountTakesADecimalCommaAndTenCharacters) {
  FormPrnLastschrift& l = d();
  l.TxtBetrag->SetFocus();
  // Typing "12.5" gives "12,5", the point turned into a comma as typed; leaving the box pads the
  // amount to "12,50".
  QTest::keyClicks(fokus(), u"12.5"_s);
  EXPECT_EQ(l.TxtBetrag->Text(), u"12,5"_s);
  l.TxtVerwendung1->SetFocus();
  EXPECT_EQ(l.TxtBetrag->Text(), u"12,50"_s);
  EXPECT_EQ(l.TxtBetrag->MaxLength(), 10);
}

TEST_F(LastschriftTastenTest, F8FilesAndTheCloseBoxHides) {
  FormPrnLastschrift& l = d();
  l.TxtBetrag->SetFocus();
  taste(Qt::Key_F8);
  EXPECT_FALSE(l.isVisible());
  // F8 filed the debit before hiding, and the line starts with the shown record's name.
  EXPECT_TRUE(sammelInhalt().startsWith("Kartulon Lastschrift\t-Anna Meier\t"));
  l.show();
  QApplication::setActiveWindow(&l);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&l));
  // Closing hides the dialog but keeps it loaded.
  l.close();
  EXPECT_FALSE(l.isVisible());
  EXPECT_TRUE(FormPrnLastschrift::IsLoaded());
}

}  // namespace
