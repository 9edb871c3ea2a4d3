// The file commands on the real main window and file dialog, with scripted answers.
#include "common/formen/File.h"
#include "mainwindow/AdressdateiFixture.h"
#include "platform/vb/Programm.h"
#include "store/Datensatz.h"
#include "support/DateiDialog.h"
#include "support/kern/Abgebrochen.h"
#include "support/kern/Benutzerwechsel.h"

#include <sys/resource.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <csignal>

namespace {

// The error box's text after a failed save; the tests count the requests that contain it.
const QString kSpeicherFehler = QStringLiteral("Es ist ein Fehler beim Speichern aufgetreten.");

// One record as the address file stores it: the line from zeileAus as Latin-1 bytes, ended by CR
// LF, so that several of them can be joined after a header line.
QByteArray zeile(std::initializer_list<std::pair<int, QString>> felder) { return zeileAus(felder).toLatin1() + "\r\n"; }

// While it lives, files cannot grow beyond the limit: a save of more bytes fails half-way.
class DateiGrenze {
 public:
  // Only the soft limit is lowered; the hard limit stays. SIGXFSZ is ignored first: by POSIX a
  // write past the limit would otherwise end the whole test process with that signal, and with it
  // ignored the write fails with an error, which the save under test has to handle.
  explicit DateiGrenze(qint64 bytes) {
    getrlimit(RLIMIT_FSIZE, &alt_);
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit neu = alt_;
    neu.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &neu);
  }
  // Puts back the old limit first and then the old handler. The tests end it in a block of their
  // own, before they read the files, so that no later write is cut short.
  ~DateiGrenze() {
    setrlimit(RLIMIT_FSIZE, &alt_);
    std::signal(SIGXFSZ, signal_);
  }

 private:
  rlimit alt_{};
  void (*signal_)(int) = SIG_DFL;
};

}  // namespace

// Runs the file commands on the loaded address file. The file dialog is answered from `wahl`, and
// every other box is answered by the scripted dialogs.
class DateiBefehleTest : public AdressdateiTest {
 protected:
  // Every modal form is intercepted, but only the file dialog is answered here; any other form
  // returns at once. Each answer counts a showing and keeps the folder and the name the dialog
  // offered, so the tests can check them.
  void SetUp() override {
    AdressdateiTest::SetUp();
    // The file dialog: the test says what the user chooses ("" cancels).
    vb::Forms::setModalInterceptor([this](vb::FormBase& form) {
      auto* d = dynamic_cast<File*>(&form);
      if (!d) return;
      ++dialogGezeigt;
      const DateiDialogAngebot angebot = DateiDialogBeantworten(*d, wahl, QStringLiteral(".dat"));
      dialogOrdner = angebot.ordner;
      dialogVorschlag = angebot.vorschlag;
    });
  }

  // Writes the bytes as the current address file and loads it. Each test then starts from a file
  // that may be written: the assertion stops the helper if the load made it read-only.
  void laden(const QByteArray& bytes) {
    adressdatei(bytes);
    m().DatenLaden();
    ASSERT_EQ(NurLesen, 0);
  }
  // Changes field 1 of the shown record and writes it back to its row of the list through
  // AdresseAktualisieren(0). The tests then expect Geaendert to be 1.
  void bearbeiten(const QString& text) {
    m().Feld(1).setText(text);
    m().AdresseAktualisieren(0);
  }
  // A substring count, so a long message can be matched by a part of it. For example, 1 for a
  // single save error box.
  int anfragenMit(const QString& text) {
    int n = 0;
    for (const auto& r : dialoge().requests())
      if (r.text.contains(text)) ++n;
    return n;
  }
  // The question asked before changes are dropped. It names the current path in lower case.
  QString frage() const {
    return QStringLiteral("Wollen Sie die Änderungen in »") + AktuelleDatei.toLower() + QStringLiteral("« speichern?");
  }
  QString daten(const QString& name) const { return DatenOrdner + u'/' + name; }
  // Runs a command that ends the program; true when it did.
  bool beendet(const std::function<void()>& befehl) {
    const qsizetype vorher = programmEnden().size();
    try {
      befehl();
    } catch (const vb::Programm::Beendet&) {
      return true;
    }
    // A close request stops the end where Qt called it: the recorded ends tell.
    return programmEnden().size() > vorher;
  }

  // Header "..Privat" (the file's description) and two records, Meier with 1 and Weber with 2 in
  // field 23.
  const QByteArray zwei =
      "..Privat\r\n" + zeile({{0, "R"}, {1, "Meier"}, {23, "1"}}) + zeile({{0, "R"}, {1, "Weber"}, {23, "2"}});
  // A second file with one record and the description "Andere". The open tests choose it.
  const QByteArray andere = "..Andere\r\n" + zeile({{0, "R"}, {1, "Schulz"}, {23, "7"}});
  // The name the next file dialog answers; empty cancels it.
  QString wahl;
  int dialogGezeigt = 0;
  QString dialogOrdner, dialogVorschlag;
};

TEST_F(DateiBefehleTest, OpenWithChangesAsksAndSavesOnJa) {
  struct Fall {
    const char* was;
    int antwort;
    QString wahl;
    bool gespeichert;
    QString offen;  // the file open afterwards
  };
  const Fall faelle[] = {
      {"Ja, then cancel", vb::vbYes, QString(), true, QStringLiteral("kunden.dat")},
      {"Nein, then another file", vb::vbNo, QStringLiteral("andere"), false, QStringLiteral("andere.dat")},
      {"Ja, then another file", vb::vbYes, QStringLiteral("andere"), true, QStringLiteral("andere.dat")},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    // A case before may have opened andere.dat, so each case starts again from kunden.dat and
    // rewrites both files.
    AktuelleDatei = daten(QStringLiteral("kunden.dat"));
    dateiSchreiben(daten(QStringLiteral("andere.dat")), andere);
    laden(zwei);
    bearbeiten(QStringLiteral("Meyer"));
    dialoge().clear();
    // The answer to the save question: Ja saves before the dialog, Nein does not.
    dialoge().answer(f.antwort);
    wahl = f.wahl;
    const QString frageText = frage();
    m().PulÖffnen_Click();
    ASSERT_GE(dialoge().requests().size(), 1);
    // The save question comes before the file dialog, so it is the first request.
    EXPECT_EQ(dialoge().requests().at(0).text, frageText);
    EXPECT_EQ(dialoge().requests().at(0).style, vb::vbQuestion | vb::vbYesNo);
    EXPECT_EQ(dialogOrdner, DatenOrdner);
    // The dialog offers the data folder and the current file's name without ".dat".
    EXPECT_EQ(dialogVorschlag, QStringLiteral("kunden"));
    EXPECT_EQ(dateiLesen(daten(QStringLiteral("kunden.dat"))).contains("Meyer"), f.gespeichert);
    EXPECT_EQ(AktuelleDatei.toStdString(), daten(f.offen).toStdString());
    // Only where another file was opened do its record, its description as the caption and a clean
    // state show.
    if (f.offen == QStringLiteral("andere.dat")) {
      EXPECT_EQ(m().Liste->items(), QStringList{zeileAus({{0, "R"}, {1, "Schulz"}, {23, "7"}})});
      EXPECT_EQ(Geaendert, 0);
      EXPECT_EQ(m().Caption(), QStringLiteral("Andere"));
    } else {
      EXPECT_EQ(Geaendert, 0);
    }
  }
}

TEST_F(DateiBefehleTest, OpenStopsWhenTheSaveTheUserAskedForFailed) {
  laden(zwei);
  // Over 200 more bytes than the file has. Against a limit of its size plus 50, the save fails
  // half-way.
  bearbeiten(QStringLiteral("Meyer") + QString(200, u'x'));
  dialoge().answer(vb::vbYes);
  wahl = QStringLiteral("andere");
  {
    DateiGrenze grenze(zwei.size() + 50);
    m().PulÖffnen_Click();
  }
  // The failed save stops the command before the file dialog. The file on disk keeps its old
  // bytes, and the edit stays in the list as unsaved.
  EXPECT_EQ(dialogGezeigt, 0);
  EXPECT_EQ(anfragenMit(kSpeicherFehler), 1);
  EXPECT_EQ(Geaendert, 1);
  EXPECT_EQ(AktuelleDatei.toStdString(), daten(QStringLiteral("kunden.dat")).toStdString());
  EXPECT_EQ(dateiLesen(AktuelleDatei), zwei);
  EXPECT_TRUE(m().Liste->List(0).contains(QStringLiteral("Meyerxxx")));
}

// Without changes, the dialog is shown at once and nothing is asked. Cancelling it keeps the
// current file.
TEST_F(DateiBefehleTest, OpenWithoutChangesOrReadOnlyNeverAsks) {
  laden(zwei);
  wahl.clear();
  m().PulÖffnen_Click();
  EXPECT_EQ(dialogGezeigt, 1);
  EXPECT_TRUE(dialoge().requests().isEmpty());
  EXPECT_EQ(AktuelleDatei.toStdString(), daten(QStringLiteral("kunden.dat")).toStdString());

  // Read-only with Geaendert set: the open must neither ask nor save. kunden.dat keeps the bytes
  // of `zwei`.
  NurLesen = -1;
  Geaendert = 1;
  dateiSchreiben(daten(QStringLiteral("andere.dat")), andere);
  wahl = QStringLiteral("andere");
  m().PulÖffnen_Click();
  EXPECT_TRUE(dialoge().requests().isEmpty());
  EXPECT_EQ(AktuelleDatei.toStdString(), daten(QStringLiteral("andere.dat")).toStdString());
  EXPECT_EQ(dateiLesen(daten(QStringLiteral("kunden.dat"))), zwei);
}

TEST_F(DateiBefehleTest, OpenANameThatDoesNotExistCreatesAnEmptyFile) {
  laden(zwei);
  wahl = QStringLiteral("ganzneu");
  m().PulÖffnen_Click();
  // The new file is made with the extension ".Dat", and its list is empty.
  EXPECT_EQ(AktuelleDatei.toStdString(), daten(QStringLiteral("ganzneu.Dat")).toStdString());
  EXPECT_EQ(m().Liste->ListCount(), 0);
}

TEST_F(DateiBefehleTest, CreateSavesTheOldFileAndOpensAnEmptyOne) {
  laden(zwei);
  bearbeiten(QStringLiteral("Meyer"));
  wahl = QStringLiteral("Verein");
  m().PulAnlegen_Click();
  EXPECT_TRUE(dateiLesen(daten(QStringLiteral("kunden.dat"))).contains("Meyer"));
  EXPECT_EQ(AktuelleDatei, daten(QStringLiteral("Verein.Dat")));
  // A new file holds one empty record: 23 tabs, that is 24 empty fields, and CR LF.
  EXPECT_EQ(dateiLesen(AktuelleDatei), QByteArray(23, '\t') + "\r\n");
  EXPECT_EQ(m().Liste->ListCount(), 0);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(m().Feld(i).Text(), QString()) << i;
  EXPECT_EQ(m().Caption(), QStringLiteral("Verein"));
  // Either reservations are not in use here, or the reservation names the new file.
  EXPECT_TRUE(reservierung("User").isEmpty() || AktuelleDatei.endsWith(QStringLiteral("Verein.Dat")));
  // The old file's reservation was given back.
  EXPECT_EQ(IniLesen(programmOrdner() + QStringLiteral("/ZurIrada.ini"), QStringLiteral("UserJetzt_Kunden.dat"),
                     QStringLiteral("User"), QString()),
            QString());
}

TEST_F(DateiBefehleTest, CreateOverAnExistingFileKeepsItsRecords) {
  // The last line has no line end: the empty record must not join it.
  dateiSchreiben(daten(QStringLiteral("verein.dat")), "..Verein\r\n" + zeileAus({{0, "R"}, {1, "Vogel"}}).toLatin1());
  laden(zwei);
  // Ja to the dialog's question whether to overwrite the file that exists.
  dialoge().answer(vb::vbYes);  // overwrite question of the dialog
  wahl = QStringLiteral("verein");
  m().PulAnlegen_Click();
  // A CR LF is put after Vogel before the empty record is appended. Without it, the two lines
  // would join into one.
  EXPECT_EQ(dateiLesen(daten(QStringLiteral("verein.dat"))),
            "..Verein\r\n" + zeileAus({{0, "R"}, {1, "Vogel"}}).toLatin1() + "\r\n" + QByteArray(23, '\t') + "\r\n");
  EXPECT_EQ(m().Liste->ListCount(), 1);
}

// A data folder that a group shares: a colleague's link at the new file's name, leading nowhere, is refused by the
// dialog, naming the link, before it asks whether to overwrite: no file is made at its target, the open file stays.
TEST_F(DateiBefehleTest, CreateNeverMakesAFileAtAColleaguesLinksTarget) {
  laden(zwei);
  // The data folder is shared with another user's links. Where such a link cannot be made, the
  // test is skipped.
  const KollegenOrdner geteilt(DatenOrdner);
  if (!geteilt.ok()) GTEST_SKIP() << "links cannot be given to another user here";
  const QString home = tempPfad(QStringLiteral("home"));
  ASSERT_TRUE(QDir().mkpath(home));
  // The link at Verein.Dat leads to a file that does not exist in that home folder.
  ASSERT_TRUE(KollegenOrdner::verknuepfen(home + QStringLiteral("/.bash_login"), daten(QStringLiteral("Verein.Dat"))));
  dialoge().answer(vb::vbOK);  // the dialog's refusal
  wahl = QStringLiteral("Verein");
  m().PulAnlegen_Click();
  EXPECT_EQ(anfragenMit(QStringLiteral("besteht bereits")), 0);
  // Only the refusal that names the link is shown; the question about an existing file never
  // comes.
  EXPECT_EQ(dialoge().requests().size(), 1);
  EXPECT_EQ(anfragenMit(QString::fromUtf16(u"Die Verknüpfung »") + daten(QStringLiteral("Verein.Dat")) + u'«'), 1);
  // The home folder stays empty, so no file was made through the link.
  EXPECT_TRUE(QDir(home).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
  EXPECT_EQ(AktuelleDatei, daten(QStringLiteral("kunden.dat")));
}

TEST_F(DateiBefehleTest, CreateStopsWhenTheSaveFailed) {
  laden(zwei);
  bearbeiten(QStringLiteral("Meyer") + QString(200, u'x'));
  wahl = QStringLiteral("Verein");
  {
    // The same limit as above, so the save of the old file fails and nothing is created.
    DateiGrenze grenze(zwei.size() + 50);
    m().PulAnlegen_Click();
  }
  EXPECT_EQ(AktuelleDatei.toStdString(), daten(QStringLiteral("kunden.dat")).toStdString());
  EXPECT_FALSE(QFile::exists(daten(QStringLiteral("Verein.Dat"))));
  EXPECT_EQ(Geaendert, 1);
}

TEST_F(DateiBefehleTest, SaveAndQuit) {
  struct Fall {
    const char* was;
    QString sortAtClose;  // "" not set
    bool bearbeiten;
    QByteArray danach;
  };
  // Weber before Meier, so a sort at close shows in the bytes written.
  const QByteArray umgekehrt =
      "..Privat\r\n" + zeile({{0, "R"}, {1, "Weber"}, {23, "2"}}) + zeile({{0, "R"}, {1, "Meier"}, {23, "1"}});
  const Fall faelle[] = {
      {"no edits, no sort set: nothing written", QString(), false, umgekehrt},
      {"-1: no sort", QStringLiteral("-1"), false, umgekehrt},
      {"sort by surname at close", QStringLiteral("1"), false,
       "..Privat\r\n" + zeile({{0, "R"}, {1, "Meier"}, {23, "1"}}) + zeile({{0, "R"}, {1, "Weber"}, {23, "2"}})},
      {"123 sorts by field 23", QStringLiteral("123"), false,
       "..Privat\r\n" + zeile({{0, "R"}, {1, "Meier"}, {23, "1"}}) + zeile({{0, "R"}, {1, "Weber"}, {23, "2"}})},
      {"an edit is saved", QStringLiteral("-1"), true,
       "..Privat\r\n" + zeile({{0, "R"}, {1, "Wagner"}, {16, "10.12.2026"}, {23, "2"}}) +
           zeile({{0, "R"}, {1, "Meier"}, {23, "1"}})},
  };
  // The exchange file that receives the shown record at the end.
  IniSchreiben(QString(), QString(), QStringLiteral("Adr_IniSpeichern_In"),
               programmOrdner() + QStringLiteral("/X-Letzte.txt"));
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    // The first case runs before the setting exists.
    if (!f.sortAtClose.isEmpty()) IniSchreiben(QString(), QString(), QStringLiteral("SortAtClose"), f.sortAtClose);
    laden(umgekehrt);
    // Row 0 is Weber, so the edit makes Weber into Wagner and stamps field 16 with the change
    // date.
    m().Liste->setListIndex(0);
    if (f.bearbeiten) bearbeiten(QStringLiteral("Wagner"));
    const int enden = static_cast<int>(programmEnden().size());
    EXPECT_TRUE(beendet([&] { m().pulEnde_Click(); }));
    EXPECT_EQ(programmEnden().size(), enden + 1);
    EXPECT_EQ(dateiLesen(AktuelleDatei).toStdString(), f.danach.toStdString());
    // A successful save leaves no backup copy behind.
    EXPECT_FALSE(QFile::exists(sicherung()));
    // The shown record went to the exchange file; the run time to the statistics; the file is released.
    EXPECT_FALSE(IniLesen(programmOrdner() + QStringLiteral("/X-Letzte.txt"), QStringLiteral("ZuletztNr"),
                          QStringLiteral("01"), QString())
                     .isEmpty());
    // The run time is counted in whole minutes, so a short test records 0.
    EXPECT_EQ(IniLesen(QString(), QString(), QStringLiteral("Stat_RunMinutes"), QString()), QStringLiteral("0"));
    EXPECT_EQ(reservierung("User"), QString());
  }
}

TEST_F(DateiBefehleTest, AFailingSaveOnQuitKeepsTheProgramOpen) {
  laden(zwei);
  bearbeiten(QStringLiteral("Meyer") + QString(200, u'x'));
  const std::pair<const char*, std::function<void()>> wege[] = {
      {"Speichern und Beenden", [&] { m().pulEnde_Click(); }},
      {"closing the window", [&] { m().close(); }},
  };
  // Both ways must fail alike. `dialoge` is cleared for each, so the counts below cover one way
  // only.
  for (const auto& [was, weg] : wege) {
    SCOPED_TRACE(was);
    dialoge().clear();
    bool ende;
    {
      DateiGrenze grenze(zwei.size() + 50);
      ende = beendet(weg);
    }
    EXPECT_FALSE(ende);
    EXPECT_TRUE(programmEnden().isEmpty());
    // One question (unanswered: Nein), no error box besides it.
    EXPECT_EQ(anfragenMit(QStringLiteral("Ohne Speichern beenden?")), 1);
    EXPECT_EQ(dialoge().requests().size(), 1);
    EXPECT_EQ(Geaendert, 1);
    // The status panel still marks unsaved changes.
    EXPECT_EQ(panel("Unsaved"), QStringLiteral(" * "));
    EXPECT_EQ(dateiLesen(AktuelleDatei), zwei);
    // A backup copy may be left or not, but if it exists it holds the old bytes.
    if (QFile::exists(sicherung())) {
      EXPECT_EQ(dateiLesen(sicherung()), zwei);
    }
  }
  // Beenden still quits without saving when the user chooses it.
  EXPECT_TRUE(beendet([&] { m().PulAbbruch_Click(); }));
  EXPECT_EQ(programmEnden(), QList<int>{0});
  EXPECT_EQ(dateiLesen(AktuelleDatei), zwei);
}

TEST_F(DateiBefehleTest, QuitWithoutSavingWritesNothing) {
  laden(zwei);
  bearbeiten(QStringLiteral("Meyer"));
  EXPECT_TRUE(beendet([&] { m().PulAbbruch_Click(); }));
  EXPECT_EQ(dateiLesen(AktuelleDatei), zwei);
  EXPECT_EQ(programmEnden(), QList<int>{0});
  EXPECT_EQ(reservierung("User"), QString());
}

TEST_F(DateiBefehleTest, TheUsersCloseQuitsAndAReadOnlyCloseNeverSaves) {
  laden(zwei);
  bearbeiten(QStringLiteral("Meyer"));
  // A close by the user (mode 0) ends the program. While read-only, it does so without writing the
  // edit.
  NurLesen = -1;
  int cancel = 0;
  EXPECT_TRUE(beendet([&] { m().Form_QueryUnload(cancel, 0); }));
  EXPECT_EQ(dateiLesen(AktuelleDatei), zwei);
  NurLesen = 0;
  EXPECT_TRUE(beendet([&] { m().Form_QueryUnload(cancel, 0); }));
  EXPECT_TRUE(dateiLesen(AktuelleDatei).contains("Meyer"));
  // An unload by code (the program's own end) neither saves nor ends.
  bearbeiten(QStringLiteral("Mayr"));
  // Mode 1 returns without ending and without saving "Mayr".
  EXPECT_FALSE(beendet([&] { m().Form_QueryUnload(cancel, 1); }));
  EXPECT_FALSE(dateiLesen(AktuelleDatei).contains("Mayr"));
}

TEST_F(DateiBefehleTest, DescribeChangesDescriptionAndCaption) {
  laden(zwei);
  // The answer is kept as typed: the spaces before and after stay, in the description and in the
  // caption.
  dialoge().answerText(QStringLiteral("  Neue Beschreibung "));
  m().mnuDateiBeschreiben_Click();
  EXPECT_EQ(dialoge().requests().at(0).text,
            QStringLiteral("Geben Sie bitte eine Beschreibung für »") + AktuelleDatei + QStringLiteral("« ein."));
  EXPECT_EQ(dialoge().requests().at(0).title, QStringLiteral("Beschreibung"));
  // The box proposes the current description, the header "Privat" of `zwei`.
  EXPECT_EQ(dialoge().requests().at(0).standard, QStringLiteral("Privat"));
  EXPECT_EQ(DateiBeschreibung, QStringLiteral("  Neue Beschreibung "));
  EXPECT_EQ(Geaendert, 1);
  EXPECT_EQ(m().Caption(), QStringLiteral("  Neue Beschreibung "));
  // Reset, so that the cancel that follows can be seen to change nothing.
  Geaendert = 0;
  dialoge().answerCancel();
  m().mnuDateiBeschreiben_Click();
  EXPECT_EQ(DateiBeschreibung, QStringLiteral("  Neue Beschreibung "));
  EXPECT_EQ(Geaendert, 0);
  NurLesen = -1;
  dialoge().answerText(QStringLiteral("Lesen"));
  m().mnuDateiBeschreiben_Click();
  // Read-only adds " - nur Leserechte" to the caption.
  EXPECT_EQ(m().Caption(), QStringLiteral("Lesen - nur Leserechte"));
}

TEST_F(DateiBefehleTest, MergeAppendsTheOtherFilesLines) {
  const QString remark = zeileAus({{0, "R"}, {1, "Krause"}, {11, "Termin; bitte anrufen"}, {23, "9"}});
  struct Fall {
    const char* was;
    QByteArray datei;
    QStringList dazu;
  };
  // First case: the header line is dropped, semicolons become tabs, an empty first field becomes "
  // ", and the empty line adds nothing. Second case: tab lines keep their ";", and an all-empty
  // record gets a leading space.
  const Fall faelle[] = {
      {"header and semicolon lines",
       "..Liste\r\nA;B;C\r\n;Nur;Name\r\n\r\n",
       {QStringLiteral("A\tB\tC"), QStringLiteral(" \tNur\tName")}},
      {"native lines keep a \";\" of their remark",
       "..Liste\r\n" + remark.toLatin1() + "\r\n" + QByteArray(23, '\t') + "\r\n",
       {remark, QStringLiteral(" ") + QString(23, u'\t')}},
      {"a file without header keeps its first record",
       "X;Y\r\nZ;W\r\n",
       {QStringLiteral("X\tY"), QStringLiteral("Z\tW")}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    laden(zwei);
    const QStringList vorher = m().Liste->items();
    dateiSchreiben(daten(QStringLiteral("liste.dat")), f.datei);
    wahl = QStringLiteral("liste");
    m().mnuDateiHinzufügen_Click();
    EXPECT_EQ(dialogOrdner, DatenOrdner);
    EXPECT_EQ(dialogVorschlag, QStringLiteral("kunden"));
    EXPECT_EQ(m().Liste->items(), vorher + f.dazu);
    // The selection moves to the first record added, here index 2 after the two of `zwei`.
    EXPECT_EQ(m().Liste->ListIndex(), vorher.size());
    EXPECT_EQ(AktuellerDatensatz, f.dazu.first());
    EXPECT_EQ(Geaendert, 1);
  }
}

TEST_F(DateiBefehleTest, MergeStopsAtTheRecordLimit) {
  struct Fall {
    int tabelle, zeilen, hinzu;
  };
  // Ten places left with 20 lines: 10 are added and the message is shown. Exactly ten lines: all
  // 10 fit, yet the message is still shown. A full table with 3 lines: none are added.
  const Fall faelle[] = {{kMaxDatensaetze - 10, 20, 10}, {kMaxDatensaetze - 10, 10, 10}, {kMaxDatensaetze, 3, 0}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.zeilen);
    laden(zwei);
    QStringList tabelle;
    for (int i = 0; i < f.tabelle; ++i) tabelle << QStringLiteral("R\tName%1").arg(i);
    m().Liste->setItems(tabelle);
    m().Liste->setListIndex(0);
    QByteArray datei = "..Neu\r\n";
    for (int i = 0; i < f.zeilen; ++i) datei += "Neu;" + QByteArray::number(i) + "\r\n";
    dateiSchreiben(daten(QStringLiteral("neu.dat")), datei);
    dialoge().clear();
    wahl = QStringLiteral("neu");
    m().mnuDateiHinzufügen_Click();
    EXPECT_EQ(m().Liste->ListCount(), f.tabelle + f.hinzu);
    ASSERT_EQ(dialoge().requests().size(), 1);
    EXPECT_EQ(
        dialoge().requests().at(0).text,
        QStringLiteral(
            "Kein Platz mehr in der aktuellen Kartulonliste.\r\rDie letzten Kartulon sind nicht hinzugefügt worden!"));
    EXPECT_EQ(dialoge().requests().at(0).title, QStringLiteral("Kartulon meldet Speicherproblem"));
    EXPECT_EQ(dialoge().requests().at(0).style, vb::vbExclamation);
    // Where records were added, the first new one is selected; otherwise row 0 stays selected.
    EXPECT_EQ(m().Liste->ListIndex(), f.hinzu > 0 ? f.tabelle : 0);
  }
}

TEST_F(DateiBefehleTest, AnUnreadableSourceIsReportedAndChangesNothing) {
  laden(zwei);
  // A folder of that name is listed by nobody, so the name is typed.
  QDir().mkpath(daten(QStringLiteral("kaputt.dat")));
  wahl = QStringLiteral("kaputt");
  m().mnuDateiHinzufügen_Click();
  EXPECT_EQ(m().Liste->ListCount(), 2);
  EXPECT_EQ(Geaendert, 0);
  EXPECT_EQ(anfragenMit(QStringLiteral("konnte nicht gelesen werden")), 1);
  // Cancelling the dialog changes nothing either.
  wahl.clear();
  dialoge().clear();
  m().mnuDateiHinzufügen_Click();
  EXPECT_EQ(Geaendert, 0);
  EXPECT_TRUE(dialoge().requests().isEmpty());
}

// A save killed while it rewrote a file in place left a mixture of old and new bytes. Opening the file, or
// adding its records to another, puts its old bytes back first, says so naming the file, and takes the old
// records whole. Not while another user holds the file's reservation: the journal may be his save still running
// on another machine, where the lock of this one does not reach. Then the old records are read from the journal,
// file and journal stay as they are, the message says that a save is under way elsewhere, and the file opens
// read-only. So also where the user herself holds it on another computer of hers. A stale reservation of his, the
// user's own on this computer (or one that names no computer), none, or reservations switched off: put back as
// ever.
TEST_F(DateiBefehleTest, AFileWhoseSaveWasKilledInPlaceIsPutBackWhenOpenedOrAddedUnlessAnotherHoldsIt) {
  const QStringList alteSaetze = {zeileAus({{0, "R"}, {1, "Schulz"}, {23, "7"}}),
                                  zeileAus({{0, "R"}, {1, "Becker"}, {23, "8"}})};
  // The old content: header "..Andere" and two whole records, each with CR LF.
  const QByteArray alt = "..Andere\r\n" + alteSaetze.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
  const QString ini = programmOrdner() + QStringLiteral("/ZurIrada.ini");
  // The section of the reservation file for this file, in the case the reservation file uses.
  const QString sektion = QStringLiteral("UserJetzt_Andere.Dat");
  // A computer other than this one, by name and id.
  const Rechner dort{QStringLiteral("laptop"), QStringLiteral("fedcba9876543210fedcba9876543210")};
  struct Reservierung {
    const char* name;
    const char* user;
    int vorMinuten;
    bool aus;
    bool einspielen;
    // Empty by default, so the entry names no computer.
    Rechner rechner{};  // the computer the entry names; none: an older copy's entry
  };
  // A reservation counts as stale from 301 minutes on; at 300 minutes another user's reservation
  // still holds the journal back.
  const Reservierung faelle[] = {
      {"released", "", 10, false, true},
      {"another user's", "Weber", 10, false, false},
      {"another user's, five hours old", "Weber", 300, false, false},
      {"another user's, stale", "Weber", 301, false, true},
      {"the user's own", "Maier", 10, false, true},
      {"the user's own, on this computer", "Maier", 10, false, true, sysInfo().rechner()},
      {"the user's own, on another computer", "Maier", 10, false, false, dort},
      {"the user's own, on another computer, stale", "Maier", 301, false, true, dort},
      {"reservations switched off", "Weber", 10, true, true},
  };
  for (const Reservierung& f : faelle) {
    for (const bool hinzufuegen : {false, true}) {
      SCOPED_TRACE(std::string(f.name) + (hinzufuegen ? ", added" : ", opened"));
      AktuelleDatei = daten(QStringLiteral("kunden.dat"));
      const QString pfad = dateiSchreiben(daten(QStringLiteral("andere.dat")), alt);
      // The journal sits beside the file, named as the file's path with "-journal" added.
      const QString journal = pfad + QStringLiteral("-journal");
      // Gives the file a second hard link, which is removed at the end of each run.
      ASSERT_EQ(::link(QFile::encodeName(pfad).constData(),
                       QFile::encodeName(daten(QStringLiteral("zweit.dat"))).constData()),
                0);
      // "1" switches reservations off, "0" leaves them on.
      IniSchreiben(ini, QStringLiteral("Allgemein"), QStringLiteral("NoZurIrada"),
                   f.aus ? QStringLiteral("1") : QStringLiteral("0"));
      IniSchreiben(ini, sektion, QStringLiteral("User"), QString::fromLatin1(f.user));
      // The reservation's start, vorMinuten before the standard time, in the format the
      // reservation file stores.
      const QString seit = standardZeit().addSecs(-60 * f.vorMinuten).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
      IniSchreiben(ini, sektion, QStringLiteral("Seit"), seit);
      IniSchreiben(ini, sektion, QStringLiteral("Rechner"), f.rechner.name);
      IniSchreiben(ini, sektion, QStringLiteral("RechnerKennung"), f.rechner.kennung);
      // Rewrites the file in place and stops part-way, leaving a mixture of old and new bytes and
      // a journal of the old ones.
      ASSERT_TRUE(ImOrtAbgebrochen(pfad, "..Andere\r\nR\tXXXXXXXXXXXXXXXXXXXXXXXXXXXX"));
      // Both are kept, so that the case that must not restore can show that file and journal stay
      // byte for byte.
      const QByteArray gemischt = dateiLesen(pfad);
      const QByteArray alterStand = dateiLesen(journal);
      ASSERT_NE(gemischt, alt);
      QStringList erwartet = alteSaetze;
      // To add, kunden.dat is loaded first, and the old records are expected after its own.
      if (hinzufuegen) {
        laden(zwei);
        erwartet = m().Liste->items() + alteSaetze;
        dialoge().clear();
        wahl = QStringLiteral("andere");
        m().mnuDateiHinzufügen_Click();
      } else {
        dialoge().clear();
        AktuelleDatei = pfad;
        m().DatenLaden();
        // Restored means writable; held elsewhere means read-only.
        EXPECT_EQ(NurLesen, f.einspielen ? 0 : -1);
      }
      EXPECT_EQ(m().Liste->items(), erwartet);
      if (f.einspielen) {
        EXPECT_EQ(anfragenMit(QString::fromUtf8("Das letzte Speichern der Adressdatei »") + pfad +
                              QString::fromUtf8("« wurde unterbrochen. Der vorherige Stand wurde wiederhergestellt.")),
                  1);
        EXPECT_EQ(dateiLesen(pfad), alt);
        // A restore writes the old bytes back and removes the journal.
        EXPECT_FALSE(QFile::exists(journal));
      } else {
        // His save or hers on the other computer: the message says the same of both.
        EXPECT_EQ(anfragenMit(QString::fromUtf8("Die Adressdatei »") + pfad +
                              QString::fromUtf8("« wird gerade auf einem anderen Rechner gespeichert: sie ist dort "
                                                "reserviert, und das Speichern dort ist noch nicht abgeschlossen. "
                                                "Bis dahin gilt ihr vorheriger Stand aus dem Journal »") +
                              journal +
                              QString::fromUtf8("«. Er wird nur gelesen; die Datei und ihr Journal bleiben "
                                                "unverändert.")),
                  1);
        EXPECT_EQ(dateiLesen(pfad), gemischt);
        EXPECT_EQ(dateiLesen(journal), alterStand);
        // Opened read-only at once: no question about his reservation, which stays his.
        EXPECT_EQ(anfragenMit(QStringLiteral(" genutzt.")), 0);
        EXPECT_EQ(IniLesen(ini, sektion, QStringLiteral("User"), QString()), QString::fromLatin1(f.user));
        EXPECT_EQ(IniLesen(ini, sektion, QStringLiteral("Seit"), QString()), seit);
        EXPECT_EQ(IniLesen(ini, sektion, QStringLiteral("RechnerKennung"), QString()), f.rechner.kennung);
        if (!hinzufuegen) {
          EXPECT_TRUE(m().Caption().endsWith(QStringLiteral(" - nur Leserechte")));
        }
        // His save is done.
        QFile::remove(journal);
      }
      // The second link goes too, before the next run writes andere.dat anew.
      QFile::remove(daten(QStringLiteral("zweit.dat")));
    }
  }
}
