// The list-print dialog handed a small record table, with the file dialog answered from a script; and the
// main window's commands that open it.
#include "common/Global.h"
#include "common/Ini.h"
#include "common/Ton.h"
#include "common/formen/File.h"
#include "mainwindow/Main.h"
#include "platform/datei/Dateirechte.h"
#include "platform/vb/Lesegrenze.h"
#include "printing/formen/Listendruck.h"
#include "store/Adressdatei.h"
#include "support/DateiDialog.h"
#include "support/Dialogtest.h"
#include "support/kern/Riesendatei.h"
#include "support/kern/TestUmgebung.h"

#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fixture for the list-print dialog. SetUp builds a five-row table with row 2 as the current line
// and answers every File dialog with `wahl`. Each call to d() goes through `geladen` with the
// table that tabelle() last stored, so a test that needs another table or current line calls
// tabelle() first.
class ListendruckTest : public Dialogtest {
 protected:
  // Dialogtest::SetUp runs first, so the folders, the table and the modal interceptor set here sit
  // on top of the base fixture's environment.
  void SetUp() override {
    Dialogtest::SetUp();
    DatenOrdner = tempPfad(u"daten"_s);
    QDir().mkpath(DatenOrdner);
    // Masks and extracts share one folder. The mask test's cleanup therefore also removes any
    // extract, and the cancel test's "no files" check counts mask files too.
    MaskenOrdner = DatenOrdner;
    DateiBeschreibung = u"Privat"_s;
    // The rows are built so the name and filter rules can be told apart. Rows 0 and 1 differ only
    // in the case of fields 5 and 9. Row 2 holds the name as the start of a longer field-9 value.
    // Row 3 holds the name in field 10 instead of 9. Row 4 holds the filter word only in field 3,
    // lowercase and inside a longer text.
    zeilen = {
        zeileAus({{1, u"Albers"_s}, {5, u"Hamburg"_s}, {9, u"Müller"_s}}),
        zeileAus({{1, u"Berg"_s}, {5, u"HAMBURG"_s}, {9, u"müller"_s}}),
        zeileAus({{1, u"Conrad"_s}, {5, u"Bremen"_s}, {9, u"Müllermann"_s}}),
        zeileAus({{1, u"Dorn"_s}, {5, u"Hamburg"_s}, {10, u"Müller"_s}}),
        zeileAus({{1, u"Ernst"_s}, {3, u"hamburger Str. 1"_s}, {9, u"Schmidt"_s}}),
    };
    tabelle(zeilen, 2);
    // The file dialog: the test names the file the user chooses ("" cancels).
    vb::Forms::setModalInterceptor([this](vb::FormBase& form) {
      // Other modal forms pass through untouched; only the File dialog is answered here.
      auto* d = dynamic_cast<File*>(&form);
      if (!d) return;
      // The dialog is answered with `wahl`, and the name and folder it offered are recorded so
      // tests can check what the user was shown.
      const DateiDialogAngebot angebot = DateiDialogBeantworten(*d, wahl);
      vorschlaege << angebot.vorschlag;
      ordner << angebot.ordner;
    });
  }
  void TearDown() override {
    // A test makes the data folder read-only together with ohneVorrecht(true), so it is switched
    // back before the base fixture tears down.
    Dateirechte::ohneVorrecht(false);
    Dialogtest::TearDown();
  }

  // The main window's table and its current line (-1: none), and a fresh dialog over them.
  void tabelle(const QStringList& z, int aktuell) {
    // Unloading first makes the next d() load a new dialog over the table stored below.
    Listendruck::Unload();
    tabelle_ = z;
    aktuell_ = aktuell;
    // Only the main-window subclass also mirrors the table into the main window's store and list.
    if (!mitHauptfenster()) return;
    Main::get().Bestand->setItems(z);
    Main::get().Liste->setListIndex(aktuell);
  }
  // The dialog is loaded through `geladen`, whose callback hands it the stored table, the current
  // line and the standard field labels.
  Listendruck& d() {
    return geladen<Listendruck>(
        [this](Listendruck& l) { l.TabelleUebernehmen(tabelle_, aktuell_, standardBezeichnungen()); });
  }
  // The frame caption carries the "n von m" counter of selected rows.
  QString rahmen() { return d().RahmenListe->Caption(); }
  // Masks are written as files in the mask folder, with "x" as content unless a test needs real
  // placeholders; the path is returned.
  QString maske(const QString& name, const QByteArray& text = "x") {
    return dateiSchreiben(MaskenOrdner + u'/' + name, text);
  }
  // Extract files are compared byte for byte, so each expected row is the Latin-1 form of the
  // fixture line.
  QByteArray zeile(int i) const { return zeilen[i].toLatin1(); }
  // The expected extract path is the chosen name "Auszug" with ".Dat" added, inside the data
  // folder.
  QString auszug() const { return DatenOrdner + u"/Auszug.Dat"_s; }
  // The selection is set directly on the list, so AuswahlAnzeigen is called afterwards to let the
  // dialog take it in.
  void waehlen(std::initializer_list<int> z) {
    d().Liste->alleWaehlen(false);
    for (int i : z) d().Liste->setSelected(i, true);
    d().AuswahlAnzeigen();
  }

  // The five fixture rows, kept so the expected extract lines can be built from them.
  QStringList zeilen;
  // What d() hands to the dialog, as set by the last tabelle() call; -1 stands for no current
  // line.
  QStringList tabelle_;
  int aktuell_ = -1;
  // The File dialog's answer; an empty text cancels it.
  QString wahl;
  // Suggested file names and folders that the File dialog was opened with, in order.
  QStringList vorschlaege, ordner;
};

// Defaults of a fresh dialog over the five rows: only the current row 2 is selected, both timers
// start stopped, and the progress bar and the font text stay hidden.
TEST_F(ListendruckTest, LoadsACopyOfTheTableWithOnlyTheCurrentLineSelected) {
  Listendruck& l = d();
  EXPECT_EQ(l.Caption(), u"Kartulonliste drucken"_s);
  EXPECT_EQ(l.Liste->items(), zeilen);
  EXPECT_EQ(l.Liste->ausgewaehlteZeilen(), QList<int>{2});
  EXPECT_EQ(l.Liste->ListIndex(), 2);
  EXPECT_EQ(rahmen(), u"1 von 5 Kartulon sind zum Drucken ausgewählt"_s);
  EXPECT_EQ(l.Liste->tabStops(), (QList<int>{80, 240, 340, 500, 600, 700, 800, 900, 1000, 1100}));
  EXPECT_EQ(l.SSTab1->Tab(), 0);
  EXPECT_EQ(l.SSTab1->TabCaption(0), u"Auswahl der Kartulon"_s);
  EXPECT_EQ(l.SSTab1->TabCaption(1), u"Druck-Optionen"_s);
  EXPECT_TRUE(l.Bef2Datei->isEnabled());
  EXPECT_TRUE(l.BefOk->isEnabled());
  EXPECT_EQ(l.BefOk->Caption(), u"&Drucken..."_s);
  EXPECT_TRUE(l.BefAuswahl(2).isDefault());
  EXPECT_TRUE(l.BefAbbruch->Cancel());
  EXPECT_EQ(l.TxtÜberschrift->Text(), u"Privat"_s);
  EXPECT_EQ(l.TxtÜberschrift->MaxLength(), 100);
  EXPECT_EQ(l.ODruckenSeiteProAdr->Value() + l.ODruckenWaitForPage->Value(), 0);
  EXPECT_FALSE(l.ZeitNeuauswahl->Enabled());
  EXPECT_EQ(l.ZeitNeuauswahl->Interval(), 333);
  EXPECT_FALSE(l.ZeitAutoPersBogen->Enabled());
  EXPECT_EQ(l.ZeitAutoPersBogen->Interval(), 33);
  EXPECT_FALSE(l.ProgressBar->isVisibleTo(&l));
  EXPECT_FALSE(l.TextPrnFont->isVisibleTo(&l));
  EXPECT_EQ(l.SeitenNummer, 0);
  EXPECT_EQ(l.DruckAbbrechen, 0);
  EXPECT_EQ(vb::Forms::helpContext(l.Liste), 260);
  EXPECT_EQ(vb::Forms::helpContext(l.KombiFilter), 260);
  EXPECT_EQ(vb::Forms::helpContext(l.ComboMasken), 265);
  EXPECT_EQ(l.mnuSetupSave->Caption(), u"Jetzt &sichern"_s);
  EXPECT_EQ(l.mnuSetupSave->Shortcut(), QKeySequence(u"Ctrl+S"_s));
}

// Each case reloads the dialog over the first `zeilen` rows. It checks the counter, the selection
// and which buttons are enabled, both after loading and after "select all".
TEST_F(ListendruckTest, EmptyTableNoCurrentLineAndReadOnly) {
  struct Fall {
    const char* name;
    int zeilen, aktuell, nurLesen;
    QList<int> gewaehlt;
    const char* zaehler;
    bool inDatei, cls;
  };
  const Fall faelle[] = {
      {"empty", 0, -1, 0, {}, "0 von 0", false, true},
      {"no current", 5, -1, 0, {}, "0 von 5", false, true},
      {"last line", 5, 4, 0, {4}, "1 von 5", true, true},
      {"read-only", 5, 1, -1, {1}, "1 von 5", false, false},
      {"read-only, empty", 0, -1, -1, {}, "0 von 0", false, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // NurLesen is set before tabelle(), so the new dialog is built under that mode; -1 means
    // read-only in these cases.
    NurLesen = f.nurLesen;
    // mid(0, n) keeps the first n rows; n = 0 gives the empty table.
    tabelle(zeilen.mid(0, f.zeilen), f.aktuell);
    EXPECT_EQ(d().Liste->ListCount(), f.zeilen);
    EXPECT_EQ(d().Liste->ausgewaehlteZeilen(), f.gewaehlt);
    EXPECT_EQ(rahmen(), QString::fromLatin1(f.zaehler) + u" Kartulon sind zum Drucken ausgewählt"_s);
    // "In Datei" needs at least one selected row and write mode. With no current line nothing is
    // selected, so it stays off even over five rows.
    EXPECT_EQ(d().Bef2Datei->isEnabled(), f.inDatei);
    // Read-only mode leaves "Drucken" on whatever is selected.
    EXPECT_EQ(d().BefOk->isEnabled(), f.inDatei || f.nurLesen == -1);
    // Per `cls`, the two history-clear buttons are on only outside read-only mode, even when the
    // table is empty.
    EXPECT_EQ(d().BefLöscheNamen->isEnabled(), f.cls);
    EXPECT_EQ(d().BefLöscheFilter->isEnabled(), f.cls);
    // Read-only keeps "In Datei" off whatever is selected.
    d().BefAuswahl_Click(1);
    EXPECT_EQ(d().Bef2Datei->isEnabled(), f.zeilen > 0 && f.nurLesen == 0);
  }
}

TEST_F(ListendruckTest, MasksFromMskFilesInAnyCaseTheStoredOneOrTheFirst) {
  // Three of the four files end in ".msk" in some letter case, so the mask list holds three
  // entries; the ".txt" file is ignored.
  for (const char* n : {"Brief.MSK", "liste_standard.msk", "Adressen.Msk", "notiz.txt"}) maske(QString::fromLatin1(n));
  struct Fall {
    const char* gespeichert;  // nullptr: no "DruckMaske"
    const char* gewaehlt;
  };
  // The cases run in order, and each write replaces the stored key. With no stored key
  // "liste_standard" is chosen. "BRIEF" finds "Brief" regardless of case. The unknown "weg" falls
  // back to the first entry, "Adressen".
  for (const Fall& f : {Fall{nullptr, "liste_standard"}, Fall{"BRIEF", "Brief"}, Fall{"weg", "Adressen"}}) {
    SCOPED_TRACE(f.gespeichert ? f.gespeichert : "none");
    if (f.gespeichert) IniSchreiben(QString(), QString(), u"DruckMaske"_s, QString::fromLatin1(f.gespeichert));
    tabelle(zeilen, 0);
    EXPECT_EQ(d().ComboMasken->ListCount(), 3);
    // Entries are shown without their extension, and "Adressen" comes first.
    EXPECT_EQ(d().ComboMasken->List(0), u"Adressen"_s);
    EXPECT_EQ(d().ComboMasken->Text(), QString::fromLatin1(f.gewaehlt));
  }
  // Once every mask file is removed, a new dialog has an empty mask list and no chosen index.
  for (const QString& datei : QDir(MaskenOrdner).entryList(QDir::Files)) QFile::remove(MaskenOrdner + u'/' + datei);
  tabelle(zeilen, 0);
  EXPECT_EQ(d().ComboMasken->ListCount(), 0);
  EXPECT_EQ(d().ComboMasken->ListIndex(), -1);
}

TEST_F(ListendruckTest, HistoriesLoadWithoutEmptyPiecesAndEmptyEditTexts) {
  // The stored history ";;M…;;M…;" has empty pieces between and after its names. Only the two
  // names become entries, in stored order.
  IniSchreiben(QString(), QString(), u"PrnFürWen"_s, u";;Müller;;Meier;"_s);
  IniSchreiben(QString(), QString(), u"PrnFilter"_s, u"hamburg"_s);
  tabelle(zeilen, 0);
  EXPECT_EQ(d().KombiName->ListCount(), 2);
  EXPECT_EQ(d().KombiName->List(0), u"Müller"_s);
  EXPECT_EQ(d().KombiName->List(1), u"Meier"_s);
  // Both edit texts start empty; the history is offered only as the drop-down list.
  EXPECT_EQ(d().KombiName->Text(), QString());
  EXPECT_EQ(d().KombiFilter->ListCount(), 1);
  EXPECT_EQ(d().KombiFilter->Text(), QString());
  d().KombiName->setText(u"Meier"_s);
  // Clearing the names empties that list and its edit text and leaves the filter history alone.
  d().BefLöscheNamen_Click();
  EXPECT_EQ(d().KombiName->ListCount(), 0);
  EXPECT_EQ(d().KombiName->Text(), QString());
  EXPECT_EQ(d().KombiFilter->ListCount(), 1);
  d().BefLöscheFilter_Click();
  EXPECT_EQ(d().KombiFilter->ListCount(), 0);
}

TEST_F(ListendruckTest, NeuwahlByNameAndFilterReplacesTheSelectionAndKeepsTheHistories) {
  struct Fall {
    QString name, filter;
    QList<int> gewaehlt;
  };
  // The cases run on one dialog in turn, so each Neuwahl adds to the histories. The name must
  // match field 9 with its case, either whole or as its start (row 2). The filter matches any
  // field in any case, inside longer text as well (row 4).
  const Fall faelle[] = {
      {u"Müller"_s, u""_s, {0, 2}},                                           // the name with its case, only in field 9
      {u" müller "_s, u""_s, {1}},      {u""_s, u"HAMBURG"_s, {0, 1, 3, 4}},  // the filter in any case and any field
      {u"Müller"_s, u"hamburg"_s, {0}},                                       // both rules
      {u"Meier"_s, u""_s, {}},          {u""_s, u""_s, {0, 1, 2, 3, 4}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE((f.name + u" / "_s + f.filter).toStdString());
    d().KombiName->setText(f.name);
    d().KombiFilter->setText(f.filter);
    // Button 2 runs the Neuwahl from the current name and filter texts.
    d().BefAuswahl(2).click();
    EXPECT_EQ(d().Liste->ausgewaehlteZeilen(), f.gewaehlt);
    EXPECT_EQ(rahmen(), u"%1 von 5 Kartulon sind zum Drucken ausgewählt"_s.arg(f.gewaehlt.size()));
    EXPECT_EQ(d().Bef2Datei->isEnabled(), !f.gewaehlt.isEmpty());
    // The current line moves to the first selected row, or to row 0 when nothing matched.
    EXPECT_EQ(d().Liste->ListIndex(), f.gewaehlt.isEmpty() ? 0 : f.gewaehlt.first());
    EXPECT_FALSE(d().ProgressBar->isVisibleTo(&d()));
    // Whatever text ran the Neuwahl, the empty text included, becomes the top history entry.
    EXPECT_EQ(d().KombiName->List(0), f.name);
    EXPECT_EQ(d().KombiFilter->List(0), f.filter);
  }
  // Entries equal but for case are one; the newest first; an empty text is an entry as well.
  QStringList namen, filter;
  for (int i = 0; i < d().KombiName->ListCount(); ++i) namen << d().KombiName->List(i);
  for (int i = 0; i < d().KombiFilter->ListCount(); ++i) filter << d().KombiFilter->List(i);
  // The names were, in turn, "Müller", " müller ", "", "Müller", "Meier", "". The second "Müller"
  // merges with the first. " müller " stays separate because its spaces differ. The result, newest
  // first, is "", "Meier", "Müller", " müller ".
  EXPECT_EQ(namen, (QStringList{u""_s, u"Meier"_s, u"Müller"_s, u" müller "_s}));
  // The filters were "", "", "HAMBURG", "hamburg", "", "". The lowercase spelling, being newer,
  // replaces the uppercase entry, and the repeated empty text collapses to one entry at the top.
  EXPECT_EQ(filter, (QStringList{u""_s, u"hamburg"_s}));
}

TEST_F(ListendruckTest, NoneAllAndTheDelayedNeuwahlAfterAListChoice) {
  // Button 1 selects every row and button 0 clears the selection. "All" also moves the current
  // line to row 0.
  d().BefAuswahl(1).click();
  EXPECT_EQ(d().Liste->SelCount(), 5);
  EXPECT_EQ(rahmen(), u"5 von 5 Kartulon sind zum Drucken ausgewählt"_s);
  EXPECT_EQ(d().Liste->ListIndex(), 0);
  d().BefAuswahl(0).click();
  EXPECT_EQ(d().Liste->SelCount(), 0);
  EXPECT_EQ(rahmen(), u"0 von 5 Kartulon sind zum Drucken ausgewählt"_s);
  EXPECT_FALSE(d().Bef2Datei->isEnabled());

  // A choice from the drop-down list waits for the timer; typing alone starts nothing.
  d().KombiName->setText(u"Schmidt"_s);
  EXPECT_FALSE(d().ZeitNeuauswahl->Enabled());
  // Click, as from choosing in the drop-down, only arms ZeitNeuauswahl; the selection changes when
  // the timer ticks, and the tick stops the timer again.
  d().KombiName->Click();
  EXPECT_TRUE(d().ZeitNeuauswahl->Enabled());
  EXPECT_EQ(d().Liste->SelCount(), 0);
  d().ZeitNeuauswahl->Tick();
  EXPECT_FALSE(d().ZeitNeuauswahl->Enabled());
  // "Schmidt" is in field 9 of row 4 only.
  EXPECT_EQ(d().Liste->ausgewaehlteZeilen(), QList<int>{4});
  d().KombiFilter->setText(u"nirgends"_s);
  // The name "Schmidt" is still in its box, so the Neuwahl needs both rules; row 4 fails the
  // filter, which leaves nothing selected.
  d().KombiFilter->Click();
  EXPECT_TRUE(d().ZeitNeuauswahl->Enabled());
  d().ZeitNeuauswahl->Tick();
  EXPECT_EQ(d().Liste->SelCount(), 0);
}

TEST_F(ListendruckTest, SavingWritesTheHistoriesAndTheMaskAndSounds) {
  // A double extension loses only its last part in the list, so this file shows as "Brief.msk".
  maske(u"Brief.msk.Msk"_s);
  maske(u"Adressen.msk"_s);
  tabelle(zeilen, 0);
  for (const QString& name : {u"Meier"_s, u"Müller"_s}) {
    d().KombiName->setText(name);
    // Two Neuwahl runs put both names into the history and the empty filter text into the filter
    // history.
    d().BefAuswahl_Click(2);
  }
  // A typed text that has not gone through Neuwahl is not saved.
  d().KombiFilter->setText(u"ungesucht"_s);
  QStringList masken;
  for (int i = 0; i < d().ComboMasken->ListCount(); ++i) masken << d().ComboMasken->List(i);
  // ASSERT stops the test here if the mask list differs, since setListIndex(1) below relies on
  // this order.
  ASSERT_EQ(masken, (QStringList{u"Adressen"_s, u"Brief.msk"_s}));
  d().ComboMasken->setListIndex(1);
  ASSERT_EQ(d().ComboMasken->Text(), u"Brief.msk"_s);
  // Saving writes Zedured.ini in Latin-1 with CRLF lines. Names are stored newest first, each
  // followed by ';'. The single empty filter entry is stored as ";". The mask "Brief.msk" is
  // stored as "Brief".
  d().mnuSetupSave_Click();
  const QByteArray ini = dateiLesen(windowsOrdner() + u"/Zedured.ini"_s);
  EXPECT_TRUE(ini.contains("\r\nPrnF\xfcrWen=M\xfcller;Meier;\r\n")) << ini.toStdString();
  EXPECT_TRUE(ini.contains("\r\nPrnFilter=;\r\n")) << ini.toStdString();
  EXPECT_TRUE(ini.contains("\r\nDruckMaske=Brief\r\n")) << ini.toStdString();
  // The tone played on saving is compared with the calls that TonAusgeben("#SystemExclamation")
  // records on its own.
  const auto gespielt = toene().aufrufe();
  toene().clear();
  TonAusgeben(u"#SystemExclamation");
  EXPECT_EQ(gespielt, toene().aufrufe());
  EXPECT_FALSE(gespielt.isEmpty());

  // Read back by the next opening.
  tabelle(zeilen, 0);
  EXPECT_EQ(d().KombiName->ListCount(), 2);
  EXPECT_EQ(d().KombiFilter->ListCount(), 0);
  // "Brief" names no mask here: the first one is chosen.
  EXPECT_EQ(d().ComboMasken->Text(), u"Adressen"_s);
}

TEST_F(ListendruckTest, OneAddressPerPageDisablesTheTitle) {
  // Per the test, turning on "one address per page" disables the title box and turning it off
  // enables it again.
  d().ODruckenSeiteProAdr->setValue(1);
  EXPECT_FALSE(d().TxtÜberschrift->isEnabled());
  d().ODruckenSeiteProAdr->setValue(0);
  EXPECT_TRUE(d().TxtÜberschrift->isEnabled());
}

TEST_F(ListendruckTest, ExtractsInTableOrderWithAHeaderOnlyWhenNewAndThenCloses) {
  d().show();
  // The selection is made out of table order, yet the extract lists rows 0, 2 and 4 in table
  // order.
  waehlen({4, 0, 2});
  wahl = u"Auszug"_s;
  d().Bef2Datei->click();
  EXPECT_EQ(vorschlaege.last(), u"Auszug"_s);  // the dialog shows the name without its extension
  EXPECT_EQ(ordner.last(), DatenOrdner);
  // A new file starts with the header line "..Auszug aus " plus the file description set in SetUp,
  // and every line ends in CRLF.
  const QByteArray erst = "..Auszug aus Privat\r\n" + zeile(0) + "\r\n" + zeile(2) + "\r\n" + zeile(4) + "\r\n";
  EXPECT_EQ(dateiLesen(auszug()), erst);
  EXPECT_FALSE(d().isVisible());

  // A second extract into the same file, after the overwrite question, appends without a header.
  tabelle(zeilen, 3);
  d().show();
  // The overwrite question is answered Yes, and the existing file then gets row 3 appended with no
  // second header.
  dialoge().answer(vb::vbYes);
  d().Bef2Datei_Click();
  EXPECT_EQ(dateiLesen(auszug()), erst + zeile(3) + "\r\n");
  EXPECT_FALSE(d().isVisible());
}

TEST_F(ListendruckTest, AnExtractNeverJoinsTheLastLineOfAFileWithoutItsLineEnd) {
  // The existing last line ends in a tab with no line end, so CRLF is added before the new row. No
  // header is added, because the file already exists.
  dateiSchreiben(auszug(), "..Alt\r\nalt\t");
  d().show();
  wahl = u"Auszug"_s;
  dialoge().answer(vb::vbYes);
  d().Bef2Datei_Click();
  // Row 2 is the extract's only row, as the current line from SetUp.
  EXPECT_EQ(dateiLesen(auszug()), "..Alt\r\nalt\t\r\n" + zeile(2) + "\r\n");
}

TEST_F(ListendruckTest, CancelWritesNothingAndAFailureIsReportedOnceWithTheDialogOpen) {
  d().show();
  waehlen({1, 3});
  // An empty answer cancels the File dialog: nothing is written, and the dialog stays open with
  // its selection.
  wahl.clear();
  d().Bef2Datei_Click();
  EXPECT_TRUE(QDir(DatenOrdner).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(d().isVisible());
  EXPECT_EQ(d().Liste->ausgewaehlteZeilen(), (QList<int>{1, 3}));

  // A folder that refuses the file: the old file stays, one message, the dialog keeps its selection.
  const QByteArray alt = "..Alt\r\n";
  dateiSchreiben(auszug(), alt);
  // The folder is set to read and execute only, together with ohneVorrecht(true), so replacing the
  // file fails.
  Dateirechte::ohneVorrecht(true);
  QFile::setPermissions(DatenOrdner, QFile::ReadOwner | QFile::ExeOwner);
  wahl = u"Auszug"_s;
  dialoge().clear();
  // Answers are queued in the order the dialogs ask: the overwrite question first, then the error
  // message, where No goes on.
  dialoge().answer(vb::vbYes);  // the overwrite question
  dialoge().answer(vb::vbNo);   // the error: go on
  d().Bef2Datei_Click();
  // Write permission is restored before the file is read back and before teardown removes the
  // folder.
  QFile::setPermissions(DatenOrdner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(dateiLesen(auszug()), alt);
  int meldungen = 0;
  // Only messages with the save-error text are counted, so the overwrite question does not count.
  for (const auto& r : dialoge().requests())
    if (r.text.contains(u"Es ist ein Fehler beim Speichern der Adressliste aufgetreten."_s)) ++meldungen;
  EXPECT_EQ(meldungen, 1);
  EXPECT_TRUE(d().isVisible());
  EXPECT_EQ(d().Liste->ausgewaehlteZeilen(), (QList<int>{1, 3}));
}

// A file under the extract's name bigger than an address file can be (a colleague's huge file) is neither read nor
// added to: one message names it, and the dialog keeps its selection.
TEST_F(ListendruckTest, AnExtractTooBigForAnAddressFileIsNamedAndLeftAsItWas) {
  // Riesendatei creates a file one byte over kAdressdateiHoechstens under the extract's name, and
  // unveraendert() later checks that it was left as it was.
  const Riesendatei riese(auszug(), qint64{kAdressdateiHoechstens} + 1);
  d().show();
  waehlen({1, 3});
  wahl = u"Auszug"_s;
  dialoge().answer(vb::vbYes);  // the overwrite question
  dialoge().answer(vb::vbNo);   // the error: go on
  d().Bef2Datei_Click();
  EXPECT_TRUE(riese.unveraendert());
  // The folder still holds only the big file, so no other file was left behind by the failed
  // write.
  EXPECT_EQ(QDir(DatenOrdner).entryList(QDir::Files), QStringList{u"Auszug.Dat"_s});
  QStringList meldungen;
  for (const auto& r : dialoge().requests())
    if (r.text.contains(u"Es ist ein Fehler beim Speichern der Adressliste aufgetreten."_s)) meldungen << r.text;
  ASSERT_EQ(meldungen.size(), 1);
  // The message holds the path, a CRLF and the text Lesegrenze::zuGrossText gives for that path
  // and limit.
  EXPECT_TRUE(meldungen[0].contains(auszug() + u"\r\n"_s + Lesegrenze::zuGrossText(auszug(), kAdressdateiHoechstens)))
      << meldungen[0].toStdString();
  EXPECT_TRUE(d().isVisible());
  EXPECT_EQ(d().Liste->ausgewaehlteZeilen(), (QList<int>{1, 3}));
}

TEST_F(ListendruckTest, ADoubleClickPreviewsTheLineThroughTheChosenMask) {
  // The mask uses two plain fields and two tilde fields. For row 3 the tilde fields add nothing,
  // so the preview is "Dorn, Hamburg" and the second line.
  maske(u"Liste_Standard.msk"_s, "{Nachname}, {Ort}{~Vorname}{~Straße}\r\nEnde");
  // The dialog is reloaded so its mask list includes the new file.
  tabelle(zeilen, 0);
  d().Liste->setListIndex(3);
  d().Liste_DblClick();
  ASSERT_EQ(dialoge().requests().size(), 1);
  const auto& r = dialoge().requests().last();
  EXPECT_EQ(r.kind, u"msgbox"_s);
  EXPECT_EQ(r.text, u"Dorn, Hamburg\r\nEnde"_s);
  EXPECT_EQ(r.style, 64);
  EXPECT_EQ(r.title, u"Kartulon-Vorschau"_s);
  EXPECT_TRUE(d().Liste->Selected(0));
  EXPECT_EQ(d().Liste->SelCount(), 1);

  // Without any mask the preview is empty.
  QFile::remove(MaskenOrdner + u"/Liste_Standard.msk"_s);
  tabelle(zeilen, 0);
  d().Liste->setListIndex(1);
  d().Liste_DblClick();
  EXPECT_EQ(dialoge().requests().last().text, QString());
}

// The main window's commands, which hand the dialog a copy of the window's table.
class ListendruckBefehlTest : public ListendruckTest {
 protected:
  bool mitHauptfenster() const override { return true; }
};

TEST_F(ListendruckBefehlTest, TheMenuItemAndTheToolbarKeyShowTheDialogModallyAndUnloadIt) {
  // The dialog is unloaded first, so each command has to load it itself.
  Listendruck::Unload();
  int gezeigt = 0;
  // This replaces SetUp's file-dialog interceptor. An ASSERT failing inside the lambda ends only
  // the lambda.
  vb::Forms::setModalInterceptor([&](vb::FormBase& form) {
    auto* l = dynamic_cast<Listendruck*>(&form);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Liste->ListCount(), 5);
    EXPECT_EQ(l->Liste->ausgewaehlteZeilen(), QList<int>{2});
    ++gezeigt;
    // Choosing here leaves the main window's selection alone.
    l->BefAuswahl_Click(1);
    l->BefAbbruch->click();
  });
  Main& m = Main::get();
  vb::MenuItem* liste = m.Menue->item(u"PulListe"_s);
  ASSERT_TRUE(liste->Bereit());
  liste->action()->trigger();
  EXPECT_EQ(gezeigt, 1);
  // After the modal dialog is closed, the command unloads it.
  EXPECT_FALSE(Listendruck::IsLoaded());
  EXPECT_EQ(m.Liste->ListIndex(), 2);
  EXPECT_EQ(m.Liste->SelCount(), 1);
  ASSERT_TRUE(m.Toolbar->Button(u"Drucken"_s)->isEnabled());
  m.Toolbar_ButtonClick(u"Drucken"_s);
  EXPECT_EQ(gezeigt, 2);
  EXPECT_FALSE(Listendruck::IsLoaded());
  // The interceptor is cleared so it cannot reach forms shown after this test.
  vb::Forms::setModalInterceptor({});
}

}  // namespace
