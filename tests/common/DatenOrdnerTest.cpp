// Moving the data folder in temporary folders, with the questions answered from a script.
#include "common/DatenOrdner.h"
#include "common/Global.h"
#include "common/Ini.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/Oeffnungswache.h"
#include "support/kern/TestUmgebung.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

class DatenOrdnerTest : public KartulonTest {
 protected:
  void SetUp() override {
    KartulonTest::SetUp();
    alt = tempPfad(QStringLiteral("alt"));
    neu = tempPfad(QStringLiteral("neu"));
    QDir().mkpath(alt);
    DatenOrdner = alt;
    MaskenOrdner = alt;
    vorher = QDir::currentPath();
  }
  void TearDown() override {
    QDir::setCurrent(vorher);
    KartulonTest::TearDown();
  }
  // The seven files that move and two that stay.
  void fuellen() {
    for (const char* name : {"kunden.dat", "Privat.DAT", "Konto_1.log", "konto_2.LOG", "brief.Msk", "liste.msk",
                             "Etikett.MSK", "Masken.Ini", "notiz.txt"})
      dateiSchreiben(alt + u'/' + QString::fromLatin1(name), QByteArray("Inhalt von ") + name);
  }
  // Ok to the question, the folder typed into the input box.
  void antworten(const QString& ordner) {
    dialoge().answer(vb::vbOK);
    dialoge().answerText(ordner);
  }
  QStringList dateien(const QString& ordner) const {
    return QDir(ordner).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
  }
  QStringList meldungen() const {
    QStringList m;
    for (const auto& r : dialoge_().requests())
      if (r.kind == QStringLiteral("msgbox")) m << r.title;
    return m;
  }
  const ScriptedDialogs& dialoge_() const { return const_cast<DatenOrdnerTest*>(this)->dialoge(); }
  QString zedured() const { return windowsOrdner() + QStringLiteral("/Zedured.ini"); }
  QString zurirada() const { return programmOrdner() + QStringLiteral("/Zurirada.ini"); }
  static bool sichern() { return true; }
  // The program and Windows folders with the settings in them are the first test user's to write.
  void einstellungenDesErsten() const {
    using namespace Testbenutzer;
    for (const QString& ordner : {programmOrdner(), windowsOrdner()}) {
      ASSERT_TRUE(Zuteilen(ordner, kErster, kGruppe, 0755));
      for (const QString& datei : QDir(ordner).entryList(QDir::Files))
        ASSERT_TRUE(Zuteilen(ordner + u'/' + datei, kErster, kGruppe, 0644));
    }
  }

  QString alt, neu, vorher;
};

TEST_F(DatenOrdnerTest, MovesAddressFilesLogsAndMasksAndRecordsTheFolder) {
  fuellen();
  antworten(neu);
  dialoge().answer(vb::vbOK);
  EXPECT_TRUE(DatenOrdnerVerlegen(sichern));

  EXPECT_EQ(dateien(neu), QStringList({"brief.Msk", "Etikett.MSK", "Konto_1.log", "konto_2.LOG", "kunden.dat",
                                       "liste.msk", "Privat.DAT"}));
  EXPECT_EQ(dateien(alt), QStringList({"Masken.Ini", "notiz.txt"}));
  EXPECT_EQ(dateiLesen(neu + QStringLiteral("/Privat.DAT")), QByteArray("Inhalt von Privat.DAT"));
  EXPECT_EQ(DatenOrdner, neu);
  EXPECT_EQ(MaskenOrdner, neu);
  ASSERT_TRUE(IniSichern());
  EXPECT_EQ(dateiLesen(zedured()), "[Kartulon]\r\nDirData=" + neu.toLocal8Bit() + "\r\n");
  EXPECT_EQ(dateiLesen(zurirada()), "[Ordner]\r\nDirData=" + neu.toLocal8Bit() + "\r\n");

  const auto& r = dialoge().requests();
  ASSERT_EQ(r.size(), 3);
  EXPECT_EQ(r[0].style, 289);
  EXPECT_EQ(r[0].title, QStringLiteral("Daten-Ordner verlegen"));
  EXPECT_EQ(r[0].text,
            QStringLiteral("Derzeit werden die Kartulon-Daten im Ordner »") + alt +
                QStringLiteral("« abgelegt.\r\n\r\nWenn Sie einen neuen Ordner festlegen, dann wählen Sie bitte "
                               "einen, der nur für die Kartulon-Daten reserviert ist.\r\n\r\nMöchten Sie jetzt "
                               "einen neuen Ordner festlegen?"));
  EXPECT_EQ(r[1].kind, QStringLiteral("inputbox"));
  EXPECT_EQ(r[1].text, QStringLiteral("Geben Sie bitte einen neuen Ordner für die Kartulon-Daten ein."));
  EXPECT_EQ(r[1].standard, alt);
  EXPECT_EQ(r[2].text, QStringLiteral("Daten wurden in den Ordner »") + neu + QStringLiteral("« verlegt."));
  EXPECT_EQ(r[2].style, 64);
  EXPECT_EQ(r[2].title, QStringLiteral("Daten-Ordner verlegt."));
  // None of the boxes comes with a sound.
  EXPECT_TRUE(toene().aufrufe().isEmpty());
}

// The new folder is recorded, and read back, before anything leaves the old one. Where a settings file cannot take
// it (a folder under its name stops root as well), every file stays in the old folder, this run keeps working there
// and so does the next start, and one message names the file and the reason. Zedured.ini, written first, says
// again what it said where Zurirada.ini, which the start reads before it, could not be written.
TEST_F(DatenOrdnerTest, ANewFolderThatCannotBeRecordedRemovesNothing) {
  struct Fall {
    const char* was;
    QString gesperrt;
  };
  const Fall faelle[] = {{"Zedured.ini", zedured()}, {"Zurirada.ini", zurirada()}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    for (const QString& ordner : {alt, neu, zedured(), zurirada()}) QDir(ordner).removeRecursively();
    QDir().mkpath(alt);
    fuellen();
    DatenOrdner = MaskenOrdner = alt;
    AktuelleDatei = alt + QStringLiteral("/kunden.dat");
    dateiSchreiben(zedured(), "[Kartulon]\r\nDirData=" + alt.toLocal8Bit() + "\r\n");
    dateiSchreiben(zurirada(), "[Ordner]\r\nDirData=" + alt.toLocal8Bit() + "\r\n");
    ASSERT_TRUE(QFile::remove(f.gesperrt));
    ASSERT_TRUE(QDir().mkpath(f.gesperrt));
    dialoge().clear();
    toene().clear();
    antworten(neu);
    dialoge().answer(vb::vbOK);
    EXPECT_FALSE(DatenOrdnerVerlegen(sichern));

    EXPECT_EQ(dateien(alt), QStringList({"brief.Msk", "Etikett.MSK", "Konto_1.log", "konto_2.LOG", "kunden.dat",
                                         "liste.msk", "Masken.Ini", "notiz.txt", "Privat.DAT"}));
    for (const QString& datei : dateien(alt))
      EXPECT_EQ(dateiLesen(alt + u'/' + datei), "Inhalt von " + datei.toLatin1());
    EXPECT_EQ(dateien(neu), QStringList());  // the copies went again, as the message says
    EXPECT_EQ(DatenOrdner, alt);
    EXPECT_EQ(MaskenOrdner, alt);
    EXPECT_EQ(AktuelleDatei, alt + QStringLiteral("/kunden.dat"));
    EXPECT_EQ(GespeicherterDatenOrdner(), alt);
    const auto& r = dialoge().requests();
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[2].text, QStringLiteral("Der neue Daten-Ordner »") + neu +
                             QStringLiteral("« konnte nicht in die Einstellungsdatei »") + f.gesperrt +
                             QStringLiteral("« eingetragen werden. Der Name gehört zu einem Ordner.\r\n\r\n"
                                            "Kartulon arbeitet weiter im bisherigen Ordner »") +
                             alt +
                             QStringLiteral("«, aus dem nichts entfernt wurde. Die Kopien im neuen Ordner "
                                            "wurden wieder entfernt."));
    EXPECT_EQ(r[2].style, vb::vbOKOnly | vb::vbExclamation);
    EXPECT_EQ(r[2].title, QStringLiteral("Daten-Ordner nicht verlegt"));
    ASSERT_FALSE(toene().aufrufe().isEmpty());
    EXPECT_EQ(toene().aufrufe().first().typ, vb::vbExclamation);  // "#SystemExclamation" before the box

    // Once the settings file can be written again, the move can be tried once more, and goes.
    ASSERT_TRUE(QDir(f.gesperrt).removeRecursively());
    dialoge().clear();
    antworten(neu);
    dialoge().answer(vb::vbOK);
    EXPECT_TRUE(DatenOrdnerVerlegen(sichern));
    EXPECT_EQ(DatenOrdner, neu);
    EXPECT_EQ(dateien(neu).size(), 7);
  }
}

TEST_F(DatenOrdnerTest, TheSameFolderInAnotherSpellingStopsTheMove) {
  fuellen();
  // A relative name lies in the program folder, whatever the current folder is.
  QDir().mkpath(tempPfad(QStringLiteral("anderswo")));
  QDir::setCurrent(tempPfad(QStringLiteral("anderswo")));
  ASSERT_TRUE(QFile::link(alt, tempPfad(QStringLiteral("verweis"))));
  const QString faelle[] = {alt + u'/',
                            alt + QStringLiteral("\\"),
                            alt.toUpper(),
                            alt + QStringLiteral("/./"),
                            alt + QStringLiteral("/../alt"),
                            QString(alt).replace(QStringLiteral("/alt"), QStringLiteral("//alt")),
                            QStringLiteral("../alt"),
                            QStringLiteral("./../alt/"),
                            tempPfad(QStringLiteral("verweis")),
                            QStringLiteral("../verweis")};
  for (const QString& ordner : faelle) {
    SCOPED_TRACE(ordner.toStdString());
    dialoge().clear();
    antworten(ordner);
    EXPECT_FALSE(DatenOrdnerVerlegen(sichern));
    EXPECT_EQ(dialoge().requests().size(), 2);  // question and input, nothing after
    EXPECT_EQ(dateien(alt).size(), 9);
    EXPECT_EQ(DatenOrdner, alt);
  }
  EXPECT_FALSE(QFileInfo::exists(zurirada()));
}

TEST_F(DatenOrdnerTest, CancelOrNothingTypedChangesNothing) {
  fuellen();
  dialoge().answer(vb::vbCancel);
  EXPECT_FALSE(DatenOrdnerVerlegen(sichern));
  dialoge().answer(vb::vbOK);
  dialoge().answerCancel();
  EXPECT_FALSE(DatenOrdnerVerlegen(sichern));
  EXPECT_EQ(dialoge().requests().size(), 3);
  EXPECT_EQ(dateien(alt).size(), 9);
  EXPECT_FALSE(QFileInfo::exists(neu));
}

TEST_F(DatenOrdnerTest, AnOldFolderWithoutMatchingFilesRecordsNothing) {
  dateiSchreiben(alt + QStringLiteral("/Masken.Ini"), "x");
  antworten(neu);
  dialoge().answer(vb::vbOK);
  EXPECT_FALSE(DatenOrdnerVerlegen(sichern));
  ASSERT_EQ(dialoge().requests().size(), 3);
  EXPECT_EQ(dialoge().requests()[2].text,
            QStringLiteral("Irgend etwas ist beim Verlegen des Daten-Ordners schief gelaufen."));
  EXPECT_EQ(dialoge().requests()[2].style, 16);
  EXPECT_EQ(dialoge().requests()[2].title, QStringLiteral("Daten-Ordner nicht verlegt"));
  EXPECT_EQ(DatenOrdner, alt);
  ASSERT_TRUE(IniSichern());
  EXPECT_FALSE(QFileInfo::exists(zurirada()));
  EXPECT_EQ(IniLesen(QString(), QString(), QStringLiteral("DirData"), QStringLiteral("fehlt")),
            QStringLiteral("fehlt"));
}

// A name that is taken in the new folder is never written over, also where it is taken only while the move
// opens the file to copy it: the file stays in the old folder, is named with whose the name is, and the open file
// keeps its path there. A file of the new folder that the move does not handle leaves its namesake in the old one.
TEST_F(DatenOrdnerTest, FilesAlreadyInTheNewFolderKeepTheirNamesakesInTheOldOne) {
  const bool waehrendDesKopierens[] = {false, true};
  for (const bool waehrend : waehrendDesKopierens) {
    SCOPED_TRACE(waehrend ? "taken while the original is opened for its copy" : "taken before the move");
    QDir(alt).removeRecursively();
    QDir(neu).removeRecursively();
    QDir().mkpath(alt);
    QDir().mkpath(neu);
    fuellen();
    AktuelleDatei = alt + QStringLiteral("/kunden.dat");
    dateiSchreiben(neu + QStringLiteral("/notiz.txt"), "andere Notiz");
    const auto belegen = [&] { dateiSchreiben(neu + QStringLiteral("/kunden.dat"), "alter Stand im neuen Ordner"); };
    std::optional<Oeffnungswache> wache;
    if (waehrend)
      wache.emplace(alt + QStringLiteral("/kunden.dat"), ::getpid(), [&](const QString&) {
        belegen();
        return false;
      });
    else
      belegen();
    dialoge().clear();
    antworten(neu);
    dialoge().answer(vb::vbOK);
    dialoge().answer(vb::vbOK);
    EXPECT_TRUE(DatenOrdnerVerlegen(sichern));
    if (wache) {
      const bool gehalten = wache->ok() && wache->haelt();
      ASSERT_TRUE(!gehalten || wache->schritte() == 1) << "the file was never opened";
      wache.reset();
      if (!gehalten) GTEST_SKIP() << "the program cannot be held in its open here (no fanotify)";
    }

    EXPECT_EQ(dateien(alt), QStringList({"kunden.dat", "Masken.Ini", "notiz.txt"}));
    EXPECT_EQ(dateien(neu), QStringList({"brief.Msk", "Etikett.MSK", "Konto_1.log", "konto_2.LOG", "kunden.dat",
                                         "liste.msk", "notiz.txt", "Privat.DAT"}));
    EXPECT_EQ(dateiLesen(alt + QStringLiteral("/kunden.dat")), QByteArray("Inhalt von kunden.dat"));
    EXPECT_EQ(dateiLesen(neu + QStringLiteral("/kunden.dat")), QByteArray("alter Stand im neuen Ordner"));
    EXPECT_EQ(dateiLesen(alt + QStringLiteral("/notiz.txt")), QByteArray("Inhalt von notiz.txt"));
    EXPECT_EQ(dateiLesen(neu + QStringLiteral("/notiz.txt")), QByteArray("andere Notiz"));
    EXPECT_EQ(AktuelleDatei, alt + QStringLiteral("/kunden.dat"));
    EXPECT_EQ(DatenOrdner, neu);
    const auto& r = dialoge().requests();
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[2].text, QStringLiteral("Diese Dateien bleiben im bisherigen Ordner »") + alt +
                             QStringLiteral("«, denn ihr Name ist im neuen Ordner »") + neu +
                             QStringLiteral("« schon vergeben. Was dort steht, wurde nicht überschrieben:\r\n\r\n"
                                            "»kunden.dat« gehört dort Ihnen"));
    EXPECT_EQ(r[2].style, vb::vbOKOnly | vb::vbExclamation);
    EXPECT_EQ(r[2].title, QStringLiteral("Daten-Ordner verlegen"));
    EXPECT_EQ(r[3].title, QStringLiteral("Daten-Ordner verlegt."));
    DatenOrdner = alt;
    MaskenOrdner = alt;
  }
}

// Two folders that the group shares (set-group-id and sticky, mode 3775), the user's address file in both: the
// name in the new folder is not the move's to write over, whoever's it is. The file stays in the old folder and
// the message says whose the name in the new folder is; the user's other files move.
TEST_F(DatenOrdnerTest, ANameTakenInASharedNewFolderIsNeverWrittenOver) {
  const QString grund = Testbenutzer::nichtMoeglich();
  if (!grund.isEmpty()) GTEST_SKIP() << grund.toStdString();
  using namespace Testbenutzer;
  const FuerAlleLesbar durch(tempPfad(QString()));
  einstellungenDesErsten();
  const QString geheim = dateiSchreiben(tempPfad(QStringLiteral("home/geheim.dat")), "GEHEIM\t\r\n");
  struct Fall {
    const char* was;
    uid_t besitzer;
    bool verweis;  // a link to another file, not a file
    QString wessen;
  };
  const Fall faelle[] = {
      {"the user's own older file", kErster, false, QStringLiteral("Ihnen")},
      {"a colleague's file", kZweiter, false, QStringLiteral("dem Benutzer Nr. ") + QString::number(kZweiter)},
      {"a colleague's link", kZweiter, true, QStringLiteral("dem Benutzer Nr. ") + QString::number(kZweiter)},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    for (const QString& ordner : {alt, neu}) {
      QDir(ordner).removeRecursively();
      QDir().mkpath(ordner);
      ASSERT_TRUE(Zuteilen(ordner, 0, kGruppe, 03775));
    }
    for (const char* name : {"privat.dat", "kunden.dat"})
      ASSERT_TRUE(Zuteilen(dateiSchreiben(alt + u'/' + QString::fromLatin1(name), QByteArray("Inhalt von ") + name),
                           kErster, kGruppe, 0660));
    const QString dort = neu + QStringLiteral("/privat.dat");
    if (f.verweis)
      ASSERT_TRUE(KollegenOrdner::verknuepfen(geheim, dort, f.besitzer));
    else
      ASSERT_TRUE(Zuteilen(dateiSchreiben(dort, "Stand im neuen Ordner"), f.besitzer, kGruppe, 0660));
    DatenOrdner = alt;
    MaskenOrdner = alt;
    dialoge().clear();
    antworten(neu);
    dialoge().answer(vb::vbOK);
    dialoge().answer(vb::vbOK);
    {
      AlsBenutzer erster(kErster, true);
      ASSERT_TRUE(erster.ok());
      EXPECT_TRUE(DatenOrdnerVerlegen(sichern));
    }
    EXPECT_EQ(dateien(alt), QStringList{"privat.dat"});
    EXPECT_EQ(dateiLesen(alt + QStringLiteral("/privat.dat")), QByteArray("Inhalt von privat.dat"));
    EXPECT_EQ(dateiLesen(neu + QStringLiteral("/kunden.dat")), QByteArray("Inhalt von kunden.dat"));
    EXPECT_EQ(QFileInfo(dort).isSymLink(), f.verweis);
    EXPECT_EQ(dateiLesen(dort), f.verweis ? QByteArray("GEHEIM\t\r\n") : QByteArray("Stand im neuen Ordner"));
    EXPECT_EQ(meldungen(), QStringList({"Daten-Ordner verlegen", "Daten-Ordner verlegen", "Daten-Ordner verlegt."}));
    const auto& r = dialoge().requests();
    ASSERT_EQ(r.size(), 4);
    EXPECT_TRUE(r[2].text.endsWith(QStringLiteral("Was dort steht, wurde nicht überschrieben:\r\n\r\n»privat.dat« "
                                                  "gehört dort ") +
                                   f.wessen))
        << r[2].text.toStdString();
  }
}

TEST_F(DatenOrdnerTest, AFailedCopyIsReportedOnceAndAbbrechenStops) {
  fuellen();
  // A folder of the address file's name in the new folder: that copy cannot be made.
  QDir().mkpath(neu + QStringLiteral("/Privat.DAT"));
  struct Fall {
    const char* was;
    int antwort;
    bool verlegt;
    QStringList imNeuen;
  };
  const Fall faelle[] = {
      {"Abbrechen: what was copied goes again, nothing is deleted or recorded", vb::vbCancel, false, {}},
      {"Nein: the move goes on without that file",
       vb::vbNo,
       true,
       {"brief.Msk", "Etikett.MSK", "Konto_1.log", "konto_2.LOG", "kunden.dat", "liste.msk"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    dialoge().clear();
    antworten(neu);
    dialoge().answer(f.antwort);
    dialoge().answer(vb::vbOK);
    EXPECT_EQ(DatenOrdnerVerlegen(sichern), f.verlegt);
    int fehler = 0;
    for (const auto& r : dialoge().requests())
      if (r.text.contains(QStringLiteral("Es ist ein Fehler beim Daten verlegen aufgetreten."))) {
        ++fehler;
        // It names the file, where it was to go and why it did not.
        EXPECT_TRUE(r.text.contains(QString::fromUtf8("Die Datei »") + alt +
                                    QString::fromUtf8("/Privat.DAT« konnte nicht nach »") + neu +
                                    QString::fromUtf8("« kopiert werden. Der Name gehört zu einem Ordner.")))
            << r.text.toStdString();
      }
    EXPECT_EQ(fehler, 1);
    // Where the move went on, its end names the file once more among those that stay in the old folder.
    const QString amEnde = QStringLiteral("Diese Dateien konnten nicht in den neuen Ordner »") + neu +
                           QStringLiteral("« kopiert werden und bleiben im bisherigen Ordner »") + alt +
                           QStringLiteral("«:\r\n\r\n»Privat.DAT«\r\n\r\n");
    const auto& r = dialoge().requests();
    EXPECT_EQ(std::count_if(r.begin(), r.end(),
                            [&](const auto& m) { return (m.text + QStringLiteral("\r\n\r\n")).startsWith(amEnde); }),
              f.verlegt ? 1 : 0);
    EXPECT_EQ(dateien(neu), f.imNeuen);
    // The address file that did not arrive is still in the old folder.
    EXPECT_TRUE(QFileInfo::exists(alt + QStringLiteral("/Privat.DAT")));
    EXPECT_EQ(DatenOrdner, f.verlegt ? neu : alt);
    if (!f.verlegt) {
      EXPECT_EQ(dateien(alt).size(), 9);
    }
  }
}

// A file in the old folder that the user may not read (root's, 0600) stops at its copy; Abbrechen there moves
// nothing, and the copies this run made go again, so that a second try, once the cause is gone, moves the files as
// they are then, not the stale copies. A copy that changed while the box waited is not this run's to remove: it
// stays, and is named.
TEST_F(DatenOrdnerTest, AbbrechenAtAFailedCopyRemovesTheCopiesThisRunMade) {
  const QString grund = Testbenutzer::nichtMoeglich();
  if (!grund.isEmpty()) GTEST_SKIP() << grund.toStdString();
  using namespace Testbenutzer;
  const FuerAlleLesbar durch(tempPfad(QString()));
  einstellungenDesErsten();
  const struct {
    const char* was;
    bool kopieGeaendert;  // kunden.dat's copy is written to while the error box waits
  } faelle[] = {{"every copy as made", false}, {"a copy changed since it was made", true}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.was);
    for (const QString& ordner : {alt, neu}) {
      QDir(ordner).removeRecursively();
      QDir().mkpath(ordner);
      ASSERT_TRUE(Zuteilen(ordner, kErster, kGruppe, 0755));
    }
    fuellen();
    for (const QString& datei : dateien(alt)) ASSERT_TRUE(Zuteilen(alt + u'/' + datei, kErster, kGruppe, 0644));
    // The last file the move copies: six copies are made before it.
    const QString gesperrt = alt + QStringLiteral("/liste.msk");
    ASSERT_TRUE(Zuteilen(gesperrt, 0, 0, 0600));
    DatenOrdner = MaskenOrdner = alt;
    const QString eingetragen = GespeicherterDatenOrdner();
    dialoge().clear();
    antworten(neu);
    dialoge().onRequest = [&](const ScriptedDialogs::Request& r) {
      if (f.kopieGeaendert && r.text.contains(QStringLiteral("/liste.msk« konnte nicht nach")))
        dateiSchreiben(neu + QStringLiteral("/kunden.dat"), "Inhalt von kunden.dat, im neuen Ordner ergänzt");
    };
    dialoge().answer(vb::vbCancel);  // Abbrechen in the error box
    dialoge().answer(vb::vbOK);
    {
      AlsBenutzer erster(kErster, false);
      ASSERT_TRUE(erster.ok());
      EXPECT_FALSE(DatenOrdnerVerlegen(sichern));
    }
    dialoge().onRequest = {};

    EXPECT_EQ(dateien(neu), f.kopieGeaendert ? QStringList{"kunden.dat"} : QStringList());
    EXPECT_EQ(dateien(alt).size(), 9);
    for (const QString& datei : dateien(alt))
      EXPECT_EQ(dateiLesen(alt + u'/' + datei), "Inhalt von " + datei.toLatin1());
    EXPECT_EQ(DatenOrdner, alt);
    EXPECT_EQ(GespeicherterDatenOrdner(), eingetragen);
    const auto& r = dialoge().requests();
    ASSERT_EQ(r.size(), f.kopieGeaendert ? 4 : 3);  // the question, the input, the error box (, the copy that stays)
    EXPECT_TRUE(r[2].text.contains(QStringLiteral("/liste.msk« konnte nicht nach »") + neu +
                                   QStringLiteral("« kopiert werden. Zugriff verweigert.")))
        << r[2].text.toStdString();
    if (f.kopieGeaendert) {
      EXPECT_EQ(r[3].text, QStringLiteral("Kartulon arbeitet weiter im bisherigen Ordner »") + alt +
                               QStringLiteral("«, aus dem nichts entfernt wurde. Nicht alle Kopien im neuen Ordner »") +
                               neu +
                               QStringLiteral("« ließen sich wieder entfernen; die übrigen bleiben dort:\r\n\r\n"
                                              "»kunden.dat«"));
      EXPECT_EQ(r[3].style, vb::vbOKOnly | vb::vbExclamation);
      EXPECT_EQ(r[3].title, QStringLiteral("Daten-Ordner nicht verlegt"));
      // The user looks at it and removes it.
      ASSERT_TRUE(QFile::remove(neu + QStringLiteral("/kunden.dat")));
    }

    // The cause goes; meanwhile the address file changed. The second try moves the current files.
    ASSERT_TRUE(Zuteilen(gesperrt, kErster, kGruppe, 0644));
    dateiSchreiben(alt + QStringLiteral("/kunden.dat"), "Neuer Stand von kunden.dat");
    dialoge().clear();
    antworten(neu);
    dialoge().answer(vb::vbOK);
    {
      AlsBenutzer erster(kErster, false);
      ASSERT_TRUE(erster.ok());
      EXPECT_TRUE(DatenOrdnerVerlegen(sichern));
    }
    EXPECT_EQ(meldungen(), QStringList({"Daten-Ordner verlegen", "Daten-Ordner verlegt."}));
    EXPECT_EQ(dateien(neu), QStringList({"brief.Msk", "Etikett.MSK", "Konto_1.log", "konto_2.LOG", "kunden.dat",
                                         "liste.msk", "Privat.DAT"}));
    EXPECT_EQ(dateiLesen(neu + QStringLiteral("/kunden.dat")), "Neuer Stand von kunden.dat");
    EXPECT_EQ(dateien(alt), QStringList({"Masken.Ini", "notiz.txt"}));
    EXPECT_EQ(DatenOrdner, neu);
  }
}

TEST_F(DatenOrdnerTest, TheOpenFileIsSavedFirstAndFollowsItsCopy) {
  fuellen();
  AktuelleDatei = alt + QStringLiteral("/kunden.dat");
  // A save that fails stops the move before anything is copied.
  antworten(neu);
  EXPECT_FALSE(DatenOrdnerVerlegen([] { return false; }));
  EXPECT_EQ(dateien(alt).size(), 9);
  EXPECT_EQ(AktuelleDatei, alt + QStringLiteral("/kunden.dat"));

  bool gesichert = false;
  antworten(neu);
  dialoge().answer(vb::vbOK);
  EXPECT_TRUE(DatenOrdnerVerlegen([&] {
    gesichert = true;
    return true;
  }));
  EXPECT_TRUE(gesichert);
  EXPECT_EQ(AktuelleDatei, neu + QStringLiteral("/kunden.dat"));
}

// A relative folder lies in the program folder, as the proposal does, not in the current folder.
TEST_F(DatenOrdnerTest, ARelativeFolderLiesInTheProgramFolderAndIsRecordedWithItsFullPath) {
  fuellen();
  QDir().mkpath(tempPfad(QStringLiteral("anderswo")));
  QDir::setCurrent(tempPfad(QStringLiteral("anderswo")));
  antworten(QStringLiteral("woanders/daten\\"));
  dialoge().answer(vb::vbOK);
  EXPECT_TRUE(DatenOrdnerVerlegen(sichern));
  const QString voll = programmOrdner() + QStringLiteral("/woanders/daten");
  EXPECT_EQ(DatenOrdner, voll);
  EXPECT_EQ(dateien(voll).size(), 7);
  EXPECT_EQ(IniLesen(QString(), QString(), QStringLiteral("DirData"), QString()), voll);
}

// A folder name with a character that names may not hold is refused with a message naming it; nothing moves.
TEST_F(DatenOrdnerTest, AFolderNameWithAForbiddenCharacterIsRefused) {
  fuellen();
  antworten(QStringLiteral("Daten|2026"));
  EXPECT_FALSE(DatenOrdnerVerlegen(sichern));
  const auto& r = dialoge().requests();
  ASSERT_EQ(r.size(), 3);
  EXPECT_TRUE(r[2].text.startsWith(QStringLiteral("»Daten|2026« ist kein gültiger Name"))) << r[2].text.toStdString();
  EXPECT_EQ(r[2].style, vb::vbOKOnly | vb::vbExclamation);
  EXPECT_EQ(r[2].title, QStringLiteral("Daten-Ordner verlegen"));
  EXPECT_EQ(dateien(alt).size(), 9);
  EXPECT_EQ(DatenOrdner, alt);
  EXPECT_FALSE(QFileInfo::exists(programmOrdner() + QStringLiteral("/Daten|2026")));
}

// An old data folder that a group shares: a colleague's link there is none of the user's files. It is neither
// copied (the private file behind it stays where it is) nor reported nor removed; the user's files move.
TEST_F(DatenOrdnerTest, AColleaguesLinkInASharedOldFolderIsLeftWhereItIs) {
  const KollegenOrdner geteilt(alt);
  if (!geteilt.ok()) GTEST_SKIP() << "links cannot be given to another user here";
  const QString geheim = dateiSchreiben(tempPfad(QStringLiteral("home/geheim.dat")), "GEHEIM\t\r\n");
  ASSERT_TRUE(KollegenOrdner::verknuepfen(geheim, alt + QStringLiteral("/fremd.dat")));
  dateiSchreiben(alt + QStringLiteral("/kunden.dat"), "Meier\t\r\n");
  antworten(neu);
  dialoge().answer(vb::vbOK);
  EXPECT_TRUE(DatenOrdnerVerlegen(sichern));
  EXPECT_EQ(QDir(neu).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"kunden.dat"});
  EXPECT_EQ(meldungen(), QStringList({"Daten-Ordner verlegen", "Daten-Ordner verlegt."}));
  EXPECT_TRUE(QFileInfo(alt + QStringLiteral("/fremd.dat")).isSymLink());
  EXPECT_EQ(dateiLesen(geheim), "GEHEIM\t\r\n");
}

// Two folders with the sticky bit that everyone may write: a colleague's files in the old one are not the user's
// to move. They are neither copied into the new folder as hers nor reported one by one as failures; they stay where
// they are, named with their owners in one message, and the user's own files move.
TEST_F(DatenOrdnerTest, AColleaguesFilesInAStickyOldFolderStayAndAreNamedOnce) {
  const QString grund = Testbenutzer::nichtMoeglich();
  if (!grund.isEmpty()) GTEST_SKIP() << grund.toStdString();
  using namespace Testbenutzer;
  const FuerAlleLesbar durch(tempPfad(QString()));
  einstellungenDesErsten();
  QDir().mkpath(neu);
  for (const QString& ordner : {alt, neu}) ASSERT_TRUE(Zuteilen(ordner, 0, 0, 01777));
  const struct {
    const char* name;
    uid_t besitzer;
    mode_t modus;
  } dateienAlt[] = {{"kunden.dat", kErster, 0644},
                    {"Fremd.dat", kZweiter, 0644},
                    {"Konto_7.log", kZweiter, 0600},
                    {"brief.Msk", kErster, 0600},
                    {"liste.msk", kFremder, 0666}};
  for (const auto& d : dateienAlt) {
    const QString pfad = dateiSchreiben(alt + u'/' + QString::fromLatin1(d.name), QByteArray("Inhalt von ") + d.name);
    ASSERT_TRUE(Zuteilen(pfad, d.besitzer, kGruppe, d.modus));
  }
  antworten(neu);
  dialoge().answer(vb::vbOK);
  {
    AlsBenutzer erster(kErster, false);
    ASSERT_TRUE(erster.ok());
    EXPECT_TRUE(DatenOrdnerVerlegen(sichern));
  }
  EXPECT_EQ(dateien(neu), QStringList({"brief.Msk", "kunden.dat"}));
  EXPECT_EQ(dateien(alt), QStringList({"Fremd.dat", "Konto_7.log", "liste.msk"}));
  for (const char* name : {"Fremd.dat", "Konto_7.log", "liste.msk"})
    EXPECT_EQ(dateiLesen(alt + u'/' + QString::fromLatin1(name)), QByteArray("Inhalt von ") + name);
  EXPECT_EQ(DatenOrdner, neu);
  EXPECT_EQ(meldungen(), QStringList({"Daten-Ordner verlegen", "Daten-Ordner verlegen", "Daten-Ordner verlegt."}));
  const auto& r = dialoge().requests();
  ASSERT_EQ(r.size(), 4);
  EXPECT_EQ(r[2].text, QStringLiteral("Diese Dateien im bisherigen Ordner »") + alt +
                           QStringLiteral("« gehören anderen Benutzern, und nur ihr Besitzer darf sie dort entfernen. "
                                          "Sie bleiben, wo sie sind, und werden nicht in den neuen Ordner "
                                          "übernommen:\r\n\r\n»Fremd.dat« gehört dem Benutzer Nr. ") +
                           QString::number(kZweiter) + QStringLiteral("\r\n»Konto_7.log« gehört dem Benutzer Nr. ") +
                           QString::number(kZweiter) + QStringLiteral("\r\n»liste.msk« gehört dem Benutzer Nr. ") +
                           QString::number(kFremder));
  EXPECT_EQ(r[2].style, vb::vbOKOnly | vb::vbExclamation);
}

// The old name goes only while it stands for the very file copied. While the move stops at a box (a copy that
// failed), a colleague puts another file of the same size under a copied file's name, or exchanges the old
// folder for another that holds files of the same names and sizes: what he put there stays, and the copied
// file that was replaced is named.
TEST_F(DatenOrdnerTest, OnlyTheVeryFileCopiedIsRemovedFromTheOldFolder) {
  struct Fall {
    const char* was;
    std::function<void()> kollege;
    QByteArray bleibtA, bleibtC;  // what the old folder's name holds afterwards, "" for nothing
    bool gemeldet;                // a.dat is named as not removed
  };
  const QString anderer = tempPfad(QStringLiteral("anderer"));
  const Fall faelle[] = {
      {"a file put in place of a.dat",
       [&] {
         dateiSchreiben(alt + QStringLiteral("/a.neu"), "Inhalt von x.dat");
         ASSERT_EQ(std::rename(QFile::encodeName(alt + QStringLiteral("/a.neu")).constData(),
                               QFile::encodeName(alt + QStringLiteral("/a.dat")).constData()),
                   0);
       },
       "Inhalt von x.dat",
       {},
       true},
      {"the old folder exchanged for another",
       [&] {
         QDir().mkpath(anderer);
         dateiSchreiben(anderer + QStringLiteral("/a.dat"), "Anderes von a");
         dateiSchreiben(anderer + QStringLiteral("/c.dat"), "Anderes von c");
         ASSERT_TRUE(QDir().rename(alt, alt + QStringLiteral(".weg")));
         ASSERT_TRUE(QDir().rename(anderer, alt));
       },
       "Anderes von a", "Anderes von c", false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    QDir(alt).removeRecursively();
    QDir(alt + QStringLiteral(".weg")).removeRecursively();
    QDir(neu).removeRecursively();
    QDir().mkpath(alt);
    DatenOrdner = alt;
    MaskenOrdner = alt;
    for (const char* name : {"a.dat", "b.dat", "c.dat"})
      dateiSchreiben(alt + u'/' + QString::fromLatin1(name), QByteArray("Inhalt von ") + name);
    // b.dat cannot be copied: a folder of its name in the new folder.
    QDir().mkpath(neu + QStringLiteral("/b.dat"));
    dialoge().clear();
    antworten(neu);
    dialoge().onRequest = [&](const ScriptedDialogs::Request& r) {
      if (r.text.contains(QStringLiteral("/b.dat« konnte nicht nach"))) f.kollege();
    };
    dialoge().answer(vb::vbNo);  // the failed copy of b.dat: go on
    dialoge().answer(vb::vbNo);  // the file not removed: go on
    dialoge().answer(vb::vbOK);
    EXPECT_TRUE(DatenOrdnerVerlegen(sichern));
    dialoge().onRequest = {};
    EXPECT_EQ(dateiLesen(neu + QStringLiteral("/a.dat")), QByteArray("Inhalt von a.dat"));
    EXPECT_EQ(dateiLesen(neu + QStringLiteral("/c.dat")), QByteArray("Inhalt von c.dat"));
    EXPECT_EQ(
        QFileInfo::exists(alt + QStringLiteral("/a.dat")) ? dateiLesen(alt + QStringLiteral("/a.dat")) : QByteArray(),
        f.bleibtA);
    EXPECT_EQ(
        QFileInfo::exists(alt + QStringLiteral("/c.dat")) ? dateiLesen(alt + QStringLiteral("/c.dat")) : QByteArray(),
        f.bleibtC);
    bool gemeldet = false;
    for (const auto& r : dialoge().requests())
      gemeldet |= r.text.contains(QStringLiteral("Die Datei »") + alt +
                                  QStringLiteral("/a.dat« konnte nicht aus dem bisherigen Ordner entfernt werden. "
                                                 "Sie hat sich seit dem Kopieren geändert."));
    EXPECT_EQ(gemeldet, f.gemeldet);
  }
  // The folder that was exchanged away lost what was copied from it.
  EXPECT_EQ(dateien(alt + QStringLiteral(".weg")), QStringList{"b.dat"});
}

// A new folder whose way leads through a colleague's link is not made there: the message names his link and whose
// it is, not a loop of links, and nothing moves.
TEST_F(DatenOrdnerTest, ANewFolderBehindAColleaguesLinkNamesTheLink) {
  const QString geteilt = tempPfad(QStringLiteral("geteilt"));
  QDir().mkpath(geteilt);
  const KollegenOrdner kollegen(geteilt);
  if (!kollegen.ok()) GTEST_SKIP() << "links cannot be given to another user here";
  const QString home = tempPfad(QStringLiteral("home"));
  QDir().mkpath(home);
  ASSERT_TRUE(KollegenOrdner::verknuepfen(home, geteilt + QStringLiteral("/verweis")));
  fuellen();
  antworten(geteilt + QStringLiteral("/verweis/daten"));
  dialoge().answer(vb::vbOK);  // the error report
  EXPECT_FALSE(DatenOrdnerVerlegen(sichern));
  bool genannt = false;
  for (const auto& r : dialoge().requests())
    genannt |= r.text.contains(QStringLiteral("konnte nicht angelegt werden. Die Verknüpfung »") + geteilt +
                               QStringLiteral("/verweis« gehört dem Benutzer Nr. ") +
                               QString::number(Testbenutzer::kZweiter) + u';');
  EXPECT_TRUE(genannt);
  EXPECT_TRUE(QDir(home).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
  EXPECT_EQ(dateien(alt).size(), 9);
  EXPECT_EQ(DatenOrdner, alt);
}
