/*
 * Tests the main window's look-up commands, which start an external address program and type the
 * selected address into it, and also the postcode search. SetUp writes an executable script into a
 * temporary "D Info" folder, registers it as DInfoPrg, loads one address line into the list and
 * selects it. Each test calls a menu handler, then checks the recording shell (programs started or
 * opened), the recording keyboard (tastatur().verlauf() and the timed aufrufe) and the texts of
 * the dialogs raised. TearDown checks that no command changed the working folder, the list line or
 * Geaendert.
 */
#include "common/Global.h"
#include "common/Ini.h"
#include "mainwindow/Main.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Laufzeitfehler.h"
#include "support/kern/TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QUrl>

class NachschlagenTest : public KartulonTest {
 protected:
  void SetUp() override {
    KartulonTest::SetUp();
    shell().echtStarten = false;
    programm = dateiSchreiben(tempPfad("D Info/dinfo.sh"), "#!/bin/sh\n");
    // The owner gets the execute bit so the script is run as a program.
    // AWindowsProgramIsHandedToTheDesktop shows that a file without it is opened through the
    // desktop instead.
    QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    IniSchreiben("", "", "DInfoPrg", programm);
    m().Liste->setItems({zeile});
    m().Liste->setListIndex(0);
    Geaendert = 0;
    // A last-focused field of 5 gives the name search, which types the town and then the name. The
    // first test switches to 7 to get the phone search.
    FeldIndex = 5;
    ordnerVorher = QDir::currentPath();
  }
  void TearDown() override {
    // The current folder is the program's own before and after every command.
    EXPECT_EQ(QDir::currentPath(), ordnerVorher);
    EXPECT_EQ(m().Liste->List(0), zeile);
    EXPECT_EQ(Geaendert, 0);
    KartulonTest::TearDown();
  }
  Main& m() { return Main::get(); }
  // The texts of the error messages shown.
  QStringList meldungen() const {
    QStringList t;
    // The const_cast is needed because dialoge() can only be called on a non-const fixture.
    for (const auto& r : const_cast<NachschlagenTest*>(this)->dialoge().requests()) t.append(r.text);
    return t;
  }
  QString programm;
  QString ordnerVorher;
  // zeileAus builds the line from field-number and text pairs. Fields that are left out, such as 6
  // and 8 to 22, are not set.
  const QString zeile = zeileAus({{0, "Privat"},
                                  {1, "Meier+Co"},
                                  {2, "Anna"},
                                  {3, "Straße 5"},
                                  {4, "50667"},
                                  {5, "Köln"},
                                  {7, "0221 / 123-45"},
                                  {23, "1"}});
};

namespace {
// Gives n copies of the two-tab step. dinfo99 ends with four of them after the first name.
QStringList tabs(int n) {
  QStringList t;
  for (int i = 0; i < n; ++i) t.append(QStringLiteral("senden:{Tab 2}"));
  return t;
}
}  // namespace

TEST_F(NachschlagenTest, EachLookUpStartsTheProgramInItsFolderAndTypesItsSearch) {
  struct Fall {
    const char* was;
    void (Main::*befehl)();
    QStringList verlauf;
    // This is an index into aufrufe. Only values above 0 are checked, and only when that many
    // calls were recorded.
    int pauseVor;  // the step that follows a pause of one second (-1 none checked)
  };
  // D-Info 99 types each field in its own box. The phone "0221 / 123-45" becomes just "0221" here,
  // while the phone search at the end of this test types "022112345".
  const QStringList dinfo99 =
      QStringList{"senden:{Esc 2}", "senden:{F2}",    "tippen:Köln",    "senden:{Tab 2}",  "tippen:Meier+Co",
                  "senden:{Tab 2}", "tippen:50667",   "senden:{Tab 2}", "tippen:Straße 5", "senden:{Tab 2}",
                  "tippen:0221",    "senden:{Tab 2}", "senden:{Tab 2}", "tippen:Anna"} +
      tabs(4);
  const Fall faelle[] = {
      {"D-Info 3.0",
       &Main::mnuAdrImpDINFO3_Click,
       {"senden: ", "senden:{Esc 1}", "senden:%1{Home}", "tippen:Köln", "senden:~", "tippen:Meier+Co Anna"},
       -1},
      {"D-Info 97", &Main::mnuAdrImpDINFO97_Click, {"senden:^o", "tippen:Köln", "senden:~", "tippen:Meier+Co Anna"}, 3},
      {"KlickTel 98",
       &Main::mnuAdrImpKlickTel98_Click,
       {"senden:^o", "tippen:Köln", "senden:~", "tippen:Meier+Co Anna"},
       3},
      {"D-Info 99", &Main::mnuAdrImpDINFO99_Click, dinfo99, 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    tastatur().aufrufe.clear();
    shell().gestartet.clear();
    (m().*f.befehl)();
    ASSERT_EQ(shell().gestartet.size(), 1);
    EXPECT_EQ(shell().gestartet[0].programm, programm);
    EXPECT_EQ(shell().gestartet[0].argumente, QStringList());
    EXPECT_EQ(shell().gestartet[0].ordner, tempPfad("D Info"));
    EXPECT_EQ(tastatur().verlauf(), f.verlauf);
    // For D-Info 97, pauseVor is 3, so aufrufe[3].ms minus aufrufe[2].ms must be at least 950.
    // That is one second less a 50 ms margin, before the name is typed.
    if (f.pauseVor > 0 && tastatur().aufrufe.size() > f.pauseVor) {
      const auto& a = tastatur().aufrufe;
      EXPECT_GE(a[f.pauseVor].ms - a[f.pauseVor - 1].ms, 950);
    }
    EXPECT_EQ(meldungen(), QStringList());
  }
  // The field boxes are read as they stand, and the field that last had the focus chooses the search.
  m().Feld(1).setText(QStringLiteral("Schulz"));
  FeldIndex = 7;
  tastatur().aufrufe.clear();
  m().mnuAdrImpDINFO3_Click();
  // mid(2) skips the two steps that start every D-Info 3.0 search. "Schulz" never appears because
  // field 7 picks the phone search, which uses only the digits of the phone box.
  EXPECT_EQ(tastatur().verlauf().mid(2), QStringList({"senden:{F4}", "tippen:022112345", "senden:~"}));
  // This runs after Feld(1) was edited by hand, before TearDown checks that the list line and
  // Geaendert are unchanged.
  m().AdresseAnzeigen();
}

TEST_F(NachschlagenTest, TheMenuItemsRunTheLookUpRegistered) {
  IniSchreiben("", "", "DInfoVer", "98");
  // With DInfoVer set to 98, opening the edit menu must leave the KlickTel 98 item enabled.
  // Triggering its action must run the same key sequence as the handler, starting with ^o.
  m().PulBearbeiten_Click();
  ASSERT_TRUE(m().mnuAdrImpKlickTel98->action()->isEnabled());
  EXPECT_EQ(m().mnuAdrImpKlickTel98->action()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F7));
  m().mnuAdrImpKlickTel98->action()->trigger();
  EXPECT_EQ(tastatur().verlauf().first(), QStringLiteral("senden:^o"));
  EXPECT_EQ(m().mnuAdrImpDINFO99->action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F7));
  EXPECT_EQ(m().mnuPlzSuche->action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F9));
  // None of the other look-up items may be left in the waiting state.
  for (auto* i : {m().mnuAdrImpDINFO3, m().mnuAdrImpDINFO97, m().mnuAdrImpDINFO99}) EXPECT_FALSE(i->Wartend());
}

// A program that cannot be started: the command's text through the error handler, no key sent.
TEST_F(NachschlagenTest, AProgramThatDoesNotStartSendsNoKey) {
  const QString text = QStringLiteral("Es ist ein Fehler beim Suchen in D-Info 97 aufgetreten.");
  struct Fall {
    const char* was;
    QString dinfoPrg;
    int nummer;
    bool gestartet;
  };
  // An empty or blank path fails before any lookup on disk. A missing file and a missing folder
  // give different numbers. Only the last case reaches the shell.
  const Fall faelle[] = {
      {"empty", QString(), vb::ErrDateinameOderNummer, false},
      {"blanks", QStringLiteral("  "), vb::ErrDateinameOderNummer, false},
      {"file gone", tempPfad("D Info/weg.exe"), vb::ErrDateiNichtGefunden, false},
      {"folder gone", tempPfad("Weg/dinfo.exe"), vb::ErrPfadNichtGefunden, false},
      {"start fails", programm, vb::ErrPfadDateiZugriff, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    dialoge().clear();
    shell().gestartet.clear();
    IniSchreiben("", "", "DInfoPrg", f.dinfoPrg);
    // naechsteId is zeroed in every case. In "start fails" the start is recorded, yet the command
    // reports ErrPfadDateiZugriff and sends no key.
    shell().naechsteId = 0;
    m().mnuAdrImpDINFO97_Click();
    EXPECT_EQ(shell().gestartet.size(), f.gestartet ? 1 : 0);
    EXPECT_TRUE(tastatur().aufrufe.isEmpty());
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(meldungen()[0].contains(text)) << meldungen()[0].toStdString();
    // The message must carry both the command's own text and the description for the error number.
    EXPECT_TRUE(meldungen()[0].contains(vb::FehlerBeschreibung(f.nummer))) << meldungen()[0].toStdString();
  }
}

// A Windows program without the execute bit goes to the desktop's handler for its type.
TEST_F(NachschlagenTest, AWindowsProgramIsHandedToTheDesktop) {
  const QString exe = dateiSchreiben(tempPfad("D Info/DINFOWIN.EXE"), "MZ");
  IniSchreiben("", "", "DInfoPrg", exe);
  m().mnuAdrImpDINFO99_Click();
  EXPECT_TRUE(shell().gestartet.isEmpty());
  // The file is opened once as a local-file URL, and typing still goes ahead.
  EXPECT_EQ(shell().geoeffnet, QList<QUrl>{QUrl::fromLocalFile(exe)});
  EXPECT_EQ(tastatur().verlauf().first(), QStringLiteral("senden:{Esc 2}"));
  dialoge().clear();
  tastatur().aufrufe.clear();
  // If the desktop cannot open the file, one message is shown and no key is sent.
  shell().oeffnenGelingt = false;
  m().mnuAdrImpDINFO99_Click();
  EXPECT_TRUE(tastatur().aufrufe.isEmpty());
  EXPECT_EQ(meldungen().size(), 1);
}

TEST_F(NachschlagenTest, KeysWaitForAnotherProgramsWindowAndNeverReachOurs) {
  const QString keinFokus = vb::FehlerBeschreibung(vb::ErrTastenOhneFokus);
  // A slow start: the first string waits until the window has the focus.
  tastatur().fokusAbgelehnt = 5;  // 2.5 s on the program's clock
  m().mnuAdrImpDINFO3_Click();
  EXPECT_EQ(tastatur().verlauf().size(), 6);
  EXPECT_EQ(meldungen(), QStringList());

  // The focus stays ours: after 10 s nothing is sent, and the message says why.
  tastatur().aufrufe.clear();
  // -1 keeps the focus refused for good. The command gives up after at least 10 s but before 11 s.
  tastatur().fokusAbgelehnt = -1;
  const qint64 vorher = Clock::tickMs();
  m().mnuAdrImpDINFO3_Click();
  EXPECT_TRUE(tastatur().aufrufe.isEmpty());
  EXPECT_GE(Clock::tickMs() - vorher, 10000);
  EXPECT_LT(Clock::tickMs() - vorher, 11000);
  ASSERT_EQ(meldungen().size(), 1);
  EXPECT_TRUE(meldungen()[0].contains(QStringLiteral("Es ist ein Fehler beim Suchen in D-Info 3.0 aufgetreten.")));
  EXPECT_TRUE(meldungen()[0].contains(keinFokus));

  // Every later string looks again: the focus came back to us after the first, and the look-up ends.
  dialoge().clear();
  // Only focus question number 1 sees another program's window. Every later answer is 0, so the
  // look-up stops after the first string. fokusFragen is reset so the count starts fresh.
  tastatur().fokusAntwort = [](int frage) { return frage == 1 ? RecordingTastatur::kFremdesFenster : 0; };
  tastatur().fokusFragen = 0;
  m().mnuAdrImpDINFO3_Click();
  EXPECT_EQ(tastatur().verlauf(), QStringList{QStringLiteral("senden: ")});
  ASSERT_EQ(meldungen().size(), 1);
  EXPECT_TRUE(meldungen()[0].contains(keinFokus));

  // A failed send ends the look-up too.
  dialoge().clear();
  tastatur().aufrufe.clear();
  tastatur().fokusAntwort = {};
  tastatur().fokusAbgelehnt = 0;
  // Focus is granted at once, but every send fails, so no call is recorded and one message
  // follows.
  tastatur().fehler = vb::ErrTastenGescheitert;
  m().mnuAdrImpDINFO97_Click();
  EXPECT_TRUE(tastatur().aufrufe.isEmpty());
  EXPECT_EQ(meldungen().size(), 1);
}

// Without an X11 session or without xdotool nothing is started or typed.
TEST_F(NachschlagenTest, WithoutX11OrXdotoolNothingStarts) {
  for (const int grund : {int(vb::ErrTastenNurX11), int(vb::ErrTastenOhneXtest)}) {
    SCOPED_TRACE(grund);
    dialoge().clear();
    // Setting bereit to a reason makes the keyboard not ready. The command must then stop before
    // starting or opening anything.
    tastatur().bereit = grund;
    m().mnuAdrImpDINFO99_Click();
    EXPECT_TRUE(shell().gestartet.isEmpty());
    EXPECT_TRUE(shell().geoeffnet.isEmpty());
    EXPECT_TRUE(tastatur().aufrufe.isEmpty());
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(meldungen()[0].contains(QStringLiteral("Es ist ein Fehler beim Suchen in D-Info 99 aufgetreten.")));
    EXPECT_TRUE(meldungen()[0].contains(vb::FehlerBeschreibung(grund)));
  }
}

// The postcode search only starts its program; it sends no keys and needs no X11 session.
TEST_F(NachschlagenTest, ThePostcodeSearchStartsItsProgram) {
  // The keyboard stays not ready for the whole test. The first attempt fails only because
  // ExtPlzSuche is not registered yet.
  tastatur().bereit = vb::ErrTastenNurX11;
  m().mnuPlzSuche_Click();
  EXPECT_TRUE(shell().gestartet.isEmpty());
  ASSERT_EQ(meldungen().size(), 1);
  EXPECT_TRUE(
      meldungen()[0].contains(QStringLiteral("Es ist ein Fehler beim Starten der externen PLZ-Suche aufgetreten.")));

  dialoge().clear();
  const QString plz = dateiSchreiben(tempPfad("PLZ/suche.sh"), "#!/bin/sh\n");
  QFile::setPermissions(plz, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  IniSchreiben("", "", "ExtPlzSuche", plz);
  m().mnuPlzSuche_Click();
  ASSERT_EQ(shell().gestartet.size(), 1);
  EXPECT_EQ(shell().gestartet[0].programm, plz);
  // Like the D-Info programs, the postcode program starts in its own folder.
  EXPECT_EQ(shell().gestartet[0].ordner, tempPfad("PLZ"));
  EXPECT_TRUE(tastatur().aufrufe.isEmpty());
  EXPECT_EQ(meldungen(), QStringList());
}
