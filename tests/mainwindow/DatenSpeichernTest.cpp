// Saving the record table: what is written, the backup copy, and saves that fail or are killed half-way.
#include "common/Global.h"
#include "common/Ini.h"
#include "mainwindow/AdressdateiFixture.h"
#include "mainwindow/Main.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Programm.h"
#include "platform/vb/Vb.h"
#include "store/Adressdatei.h"
#include "store/Datensatz.h"
#include "support/kern/Abgebrochen.h"
#include "support/kern/Unveraenderlich.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <iostream>

namespace {

const QString kSpeicherFehler = QStringLiteral("Es ist ein Fehler beim Speichern aufgetreten.");

// The running numbers (field 23) of every record in a file: a complete file has them all.
QSet<QString> indexe(const QByteArray& bytes) {
  QSet<QString> s;
  for (const QString& z : AdressdateiZerlegen(bytes, QStringLiteral("X")).datensaetze) s.insert(FelderAusZeile(z)[23]);
  return s;
}

// Another program puts its own version in place of the file (written beside it and renamed over it).
void fremdErsetzen(const QString& pfad, const QByteArray& bytes) {
  const QString neben = pfad + QStringLiteral(".fremd");
  QFile f(neben);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();
  ASSERT_EQ(::rename(QFile::encodeName(neben).constData(), QFile::encodeName(pfad).constData()), 0);
}

struct stat dateiStat(const QString& pfad) {
  struct stat st {};
  ::stat(QFile::encodeName(pfad).constData(), &st);
  return st;
}

QSet<QString> alleIndexe(int anzahl) {
  QSet<QString> s;
  for (int i = 1; i <= anzahl; ++i) s.insert(QString::number(i));
  return s;
}

}  // namespace

class DatenSpeichernTest : public AdressdateiTest {
 protected:
  void laden(const QByteArray& datei) {
    adressdatei(datei);
    m().DatenLaden();
    ASSERT_EQ(NurLesen, 0);
  }
  // A key release in the surname box after typing text there.
  void bearbeiten(const QString& text) {
    m().Feld(1).setText(text);
    m().AdresseAktualisieren(0);
  }
  // Another program's version is kept beside the file under its base name with the date and time.
  QString behalten() const {
    return DatenOrdner + QStringLiteral("/kunden_") + Clock::now().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) +
           QStringLiteral(".BAK");
  }
  QString geaendertFrage() const {
    return QStringLiteral("Die Adressdatei »") + AktuelleDatei +
           QStringLiteral(
               "« wurde seit dem Laden von einem anderen Programm geändert. Trotzdem mit Ihren Adressen "
               "überschreiben? Der geänderte Stand bleibt als Sicherungskopie »") +
           behalten() + QStringLiteral("« erhalten.");
  }
  int anfragenMit(const QString& text) {
    int n = 0;
    for (const auto& r : dialoge().requests())
      if (r.text.contains(text)) ++n;
    return n;
  }
  int speicherFehler() {
    int n = 0;
    for (const auto& r : dialoge().requests())
      if (r.text.contains(kSpeicherFehler)) ++n;
    return n;
  }
  const QByteArray drei = "..Privat\r\n" + zeileAus({{1, "Meier"}, {23, "1"}}).toLatin1() + "\r\n" +
                          QByteArray(23, '\t') + "1\t\r\n" + zeileAus({{1, "Weber"}, {23, "2"}}).toLatin1() + "\r\n";
};

TEST_F(DatenSpeichernTest, WritesHeaderAndTableAndRemovesTheBackup) {
  laden(drei);
  bearbeiten(QStringLiteral("Meyer"));
  ASSERT_EQ(panel("Unsaved"), QStringLiteral(" * "));
  EXPECT_TRUE(m().DatenSpeichern());
  // The record the load dropped (fields 0 to 14 empty) is gone from the file.
  EXPECT_EQ(dateiLesen(AktuelleDatei),
            "..Privat\r\n" + zeileAus({{0, " "}, {1, "Meyer"}, {16, "10.12.2026"}, {23, "1"}}).toLatin1() + "\r\n" +
                zeileAus({{0, " "}, {1, "Weber"}, {23, "2"}}).toLatin1() + "\r\n");
  EXPECT_FALSE(QFile::exists(sicherung()));
  EXPECT_EQ(Geaendert, 0);
  EXPECT_EQ(panel("Unsaved"), QString());
  EXPECT_EQ(panel("Status"), QStringLiteral("Bereit"));
  EXPECT_EQ(speicherFehler(), 0);
}

TEST_F(DatenSpeichernTest, WithoutChangesOnlyThePositionIsStored) {
  laden(drei);
  const QDateTime zeit = QFileInfo(AktuelleDatei).lastModified();
  m().Liste->setListIndex(1);
  EXPECT_TRUE(m().DatenSpeichern());
  EXPECT_EQ(dateiLesen(AktuelleDatei), drei);
  EXPECT_EQ(QFileInfo(AktuelleDatei).lastModified(), zeit);
  EXPECT_EQ(vb::Val(IniLesen(QString(), QString(), QStringLiteral("User_Maier_kunden_Pos"), QString())), 1);
}

TEST_F(DatenSpeichernTest, ReadOnlyModeDoesNothingAtAll) {
  laden(drei);
  bearbeiten(QStringLiteral("Meyer"));
  NurLesen = -1;
  const QByteArray zedured = dateiLesen(windowsOrdner() + QStringLiteral("/Zedured.ini"));
  EXPECT_TRUE(m().DatenSpeichern());
  EXPECT_EQ(dateiLesen(AktuelleDatei), drei);
  EXPECT_EQ(dateiLesen(windowsOrdner() + QStringLiteral("/Zedured.ini")), zedured);
  EXPECT_EQ(Geaendert, 1);
}

TEST_F(DatenSpeichernTest, HeaderLine) {
  struct Fall {
    const char* firstDataLine;
    const char* beschreibung;
    QByteArray kopf;
  };
  const Fall faelle[] = {
      {"", "Privat", "..Privat"},
      {"Nachname^tVorname", "Privat", "..Nachname\tVorname"},
      {"Nachname^TVorname", "Privat", "..Nachname\tVorname"},
      {"..Eigen", "Privat", "..Eigen"},
      {"", "..Punkte", "..Punkte"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.firstDataLine);
    laden("..x\r\n");  // an empty table: the file holds only the header line
    IniSchreiben(QString(), QString(), QStringLiteral("FirstDataLine"), QString::fromLatin1(f.firstDataLine));
    DateiBeschreibung = QString::fromLatin1(f.beschreibung);
    Geaendert = 1;
    EXPECT_TRUE(m().DatenSpeichern());
    EXPECT_EQ(dateiLesen(AktuelleDatei), f.kopf + "\r\n");
  }
}

TEST_F(DatenSpeichernTest, A32000RecordFileSavesBackByteIdenticalAfterAnEditIsUndone) {
  const QString datei = AktuelleDatei;
  const QString fehler = AdressenErzeugen(kMaxDatensaetze, datei);
  ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
  const QByteArray vorher = dateiLesen(datei);
  m().DatenLaden();
  ASSERT_EQ(m().Liste->ListCount(), kMaxDatensaetze);
  ASSERT_TRUE(dialoge().requests().isEmpty());  // exactly 32000: no message
  ASSERT_EQ(NurLesen, 0);
  m().Liste->setListIndex(12345);
  bearbeiten(QStringLiteral("Geändert"));
  ASSERT_NE(m().Liste->List(12345), AktuellerDatensatz);
  // Undo puts the record back as it was when it was selected.
  m().Liste->setList(12345, AktuellerDatensatz);
  ASSERT_EQ(Geaendert, 1);
  EXPECT_TRUE(m().DatenSpeichern());
  EXPECT_TRUE(dateiLesen(datei) == vorher);
  EXPECT_FALSE(QFile::exists(sicherung()));
}

TEST_F(DatenSpeichernTest, UTF8FilesStayUTF8) {
  const QByteArray utf8 =
      "..M\xC3\xBC"
      "ller\r\n" +
      zeileAus({{0, "x"}, {1, QString::fromUtf8("Köhler")}}).toUtf8() + "\r\n";
  laden(utf8);
  EXPECT_EQ(m().Feld(1).Text(), QString::fromUtf8("Köhler"));
  bearbeiten(QString::fromUtf8("Kühn"));
  EXPECT_TRUE(m().DatenSpeichern());
  EXPECT_EQ(dateiLesen(AktuelleDatei),
            "..M\xC3\xBC"
            "ller\r\n" +
                zeileAus({{0, "x"}, {1, QString::fromUtf8("Kühn")}, {16, "10.12.2026"}}).toUtf8() + "\r\n");
}

// A save that the file system refuses: the old file stays, the changes stay unsaved, the caller is told,
// and the error is shown once.
TEST_F(DatenSpeichernTest, ASaveThatCannotBeWrittenKeepsTheOldFileAndTheChanges) {
  enum class Art { Unveraenderlich, ElternIstDatei, DateiZuGross };
  const std::pair<Art, const char*> faelle[] = {{Art::Unveraenderlich, "immutable folder"},
                                                {Art::ElternIstDatei, "folder replaced by a file"},
                                                {Art::DateiZuGross, "write fails half-way (file size limit)"}};
  for (const auto& [art, name] : faelle) {
    SCOPED_TRACE(name);
    dialoge().clear();
    laden(drei);
    bearbeiten(QStringLiteral("Meyer") + QString(200, u'x'));
    QString alteDatei = AktuelleDatei;
    rlimit altesLimit{};
    auto altesSignal = SIG_DFL;
    switch (art) {
      case Art::Unveraenderlich:
        if (!UnveraenderlichSetzen(DatenOrdner, true)) {
          std::cout << "immutable folders are not available here; case skipped\n";
          continue;
        }
        break;
      case Art::ElternIstDatei:
        alteDatei = DatenOrdner + QStringLiteral("_weg/kunden.dat");
        ASSERT_TRUE(QDir().rename(DatenOrdner, DatenOrdner + QStringLiteral("_weg")));
        dateiSchreiben(DatenOrdner, "kein Ordner");
        break;
      case Art::DateiZuGross: {
        getrlimit(RLIMIT_FSIZE, &altesLimit);
        altesSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit neu = altesLimit;
        neu.rlim_cur = static_cast<rlim_t>(drei.size() + 50);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &neu), 0);
        break;
      }
    }
    const bool ok = m().DatenSpeichern();
    switch (art) {
      case Art::Unveraenderlich:
        UnveraenderlichSetzen(DatenOrdner, false);
        break;
      case Art::ElternIstDatei:
        QFile::remove(DatenOrdner);
        QDir().rename(DatenOrdner + QStringLiteral("_weg"), DatenOrdner);
        break;
      case Art::DateiZuGross:
        setrlimit(RLIMIT_FSIZE, &altesLimit);
        std::signal(SIGXFSZ, altesSignal);
        break;
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(Geaendert, 1);
    EXPECT_EQ(panel("Unsaved"), QStringLiteral(" * "));
    EXPECT_EQ(speicherFehler(), 1);
    EXPECT_EQ(dateiLesen(AktuelleDatei), drei);
    // Nothing of the attempt is left beside the file but, at most, the backup of the old file.
    QStringList reste = QDir(DatenOrdner).entryList(QDir::Files);
    reste.removeAll(QStringLiteral("kunden.dat"));
    reste.removeAll(QStringLiteral("kunden.BAK"));
    EXPECT_TRUE(reste.isEmpty()) << reste.join(u' ').toStdString();
    if (QFile::exists(sicherung())) {
      EXPECT_EQ(dateiLesen(sicherung()), drei);
    }

    // Once the folder takes writes again, the same changes are saved.
    EXPECT_TRUE(m().DatenSpeichern());
    EXPECT_EQ(Geaendert, 0);
    EXPECT_TRUE(dateiLesen(AktuelleDatei).contains("Meyerxxx"));
    EXPECT_FALSE(QFile::exists(sicherung()));
    QFile::remove(AktuelleDatei);
  }
}

// Another program replaced the file since the load: the save asks, naming the file and where the other
// version stays. Ja writes the table and keeps the other version under that name, which the next save and
// the one on closing leave; Nein writes nothing and leaves the changes unsaved, as a failed save does. A
// save after a good one asks nothing.
TEST_F(DatenSpeichernTest, AFileAnotherProgramChangedIsWrittenOverOnlyAfterAQuestion) {
  const QByteArray fremd = "..Fremd\r\n" + zeileAus({{1, "Zehn"}, {23, "1"}}).toLatin1() + "\r\n";
  for (const int antwort : {vb::vbYes, vb::vbNo}) {
    SCOPED_TRACE(antwort);
    dialoge().clear();
    QFile::remove(behalten());
    laden(drei);
    bearbeiten(QStringLiteral("Meyer"));
    fremdErsetzen(AktuelleDatei, fremd);
    dialoge().answer(antwort);
    const bool ok = m().DatenSpeichern();
    ASSERT_EQ(dialoge().requests().size(), 1);
    const auto& frage = dialoge().requests().first();
    EXPECT_EQ(frage.text, geaendertFrage());
    EXPECT_EQ(frage.style, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2);
    EXPECT_EQ(frage.title, QStringLiteral("Kartulon"));
    if (antwort == vb::vbYes) {
      EXPECT_TRUE(ok);
      EXPECT_TRUE(dateiLesen(AktuelleDatei).contains("Meyer"));
      EXPECT_EQ(dateiLesen(behalten()), fremd);
      EXPECT_FALSE(QFile::exists(sicherung()));
      EXPECT_EQ(Geaendert, 0);
      bearbeiten(QStringLiteral("Meyers"));
      EXPECT_TRUE(m().DatenSpeichern());
      EXPECT_EQ(dialoge().requests().size(), 1);
      EXPECT_TRUE(dateiLesen(AktuelleDatei).contains("Meyers"));
      bearbeiten(QStringLiteral("Meyerst"));
      EXPECT_TRUE(m().DatenSpeichern(true));
      EXPECT_EQ(dateiLesen(behalten()), fremd);
    } else {
      EXPECT_FALSE(ok);
      EXPECT_EQ(dateiLesen(AktuelleDatei), fremd);
      EXPECT_FALSE(QFile::exists(sicherung()));
      EXPECT_FALSE(QFile::exists(behalten()));
      EXPECT_EQ(Geaendert, 1);
      EXPECT_EQ(panel("Unsaved"), QStringLiteral(" * "));
      EXPECT_EQ(speicherFehler(), 0);
    }
  }
}

// The names of the date and time can be foreseen: where a colleague took the next hundred first, the question
// names a file whose name nobody could foresee, and Ja keeps the other version there.
TEST_F(DatenSpeichernTest, TheQuestionNamesTheFileThatKeepsTheOtherVersion) {
  const QByteArray fremd = "..Fremd\r\n" + zeileAus({{1, "Zehn"}, {23, "1"}}).toLatin1() + "\r\n";
  laden(drei);
  bearbeiten(QStringLiteral("Meyer"));
  fremdErsetzen(AktuelleDatei, fremd);
  const QString stamm = behalten().chopped(4);
  QStringList seine;
  for (int n = 1; n <= 100; ++n)
    seine << dateiSchreiben(stamm + (n > 1 ? QStringLiteral("_%1").arg(n) : QString()) + QStringLiteral(".BAK"),
                            "vom Kollegen");
  dialoge().clear();
  dialoge().answer(vb::vbYes);
  EXPECT_TRUE(m().DatenSpeichern());
  ASSERT_EQ(dialoge().requests().size(), 1);
  const QString frage = dialoge().requests().first().text;
  const QString vorn = geaendertFrage().left(geaendertFrage().indexOf(stamm));
  ASSERT_TRUE(frage.startsWith(vorn)) << frage.toStdString();
  const QString genannt = frage.mid(vorn.size()).chopped(QString::fromUtf8("« erhalten.").size());
  EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(stamm) +
                                                                     QStringLiteral("_[A-Za-z0-9]{6}\\.BAK")))
                  .match(genannt)
                  .hasMatch())
      << genannt.toStdString();
  EXPECT_EQ(dateiLesen(genannt), fremd);
  EXPECT_TRUE(dateiLesen(AktuelleDatei).contains("Meyer"));
  for (const QString& s : seine) EXPECT_EQ(dateiLesen(s), "vom Kollegen");
}

// On closing, Nein brings the question that a failed save brings; the window stays open with its changes
// or ends without saving, as the user says. The session's end asks nothing: the table is written and the
// other version is kept as well.
TEST_F(DatenSpeichernTest, ClosingOverAChangedFileAsksAndTheSessionsEndDoesNot) {
  const QByteArray fremd = "..Fremd\r\n" + zeileAus({{1, "Zehn"}, {23, "1"}}).toLatin1() + "\r\n";
  laden(drei);
  bearbeiten(QStringLiteral("Meyer"));
  fremdErsetzen(AktuelleDatei, fremd);
  dialoge().answer(vb::vbNo);
  dialoge().answer(vb::vbNo);
  try {
    m().pulEnde_Click();
  } catch (const vb::Programm::Beendet&) {
  }
  EXPECT_TRUE(programmEnden().isEmpty());
  ASSERT_EQ(dialoge().requests().size(), 2);
  EXPECT_EQ(dialoge().requests()[0].text, geaendertFrage());
  EXPECT_EQ(dialoge().requests()[1].text, QStringLiteral("Die Adressdatei »") + AktuelleDatei +
                                              QStringLiteral("« konnte nicht gespeichert werden.\r\n\r\n"
                                                             "Ohne Speichern beenden?"));
  EXPECT_EQ(dateiLesen(AktuelleDatei), fremd);
  EXPECT_EQ(Geaendert, 1);

  dialoge().clear();
  m().SitzungEndet();
  EXPECT_TRUE(dialoge().requests().isEmpty());
  EXPECT_TRUE(dateiLesen(AktuelleDatei).contains("Meyer"));
  EXPECT_EQ(dateiLesen(behalten()), fremd);
  EXPECT_EQ(Geaendert, 0);
  EXPECT_EQ(panel("Unsaved"), QString());
}

// A second name of the file (a hard link in another folder) sees the saved addresses too.
TEST_F(DatenSpeichernTest, ASecondNameOfTheFileSeesTheSavedAddresses) {
  laden(drei);
  const QString zweitname = programmOrdner() + QStringLiteral("/zweitname.dat");
  ASSERT_EQ(::link(QFile::encodeName(AktuelleDatei).constData(), QFile::encodeName(zweitname).constData()), 0);
  bearbeiten(QStringLiteral("Meyer"));
  EXPECT_TRUE(m().DatenSpeichern());
  EXPECT_TRUE(dateiLesen(AktuelleDatei).contains("Meyer"));
  EXPECT_EQ(dateiLesen(zweitname), dateiLesen(AktuelleDatei));
  EXPECT_EQ(dateiStat(zweitname).st_ino, dateiStat(AktuelleDatei).st_ino);
  EXPECT_EQ(QDir(DatenOrdner).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kunden.dat")});
}

// Another user took the file over once the user's reservation grew stale, and his save rewrites it in place on
// another machine, where the lock of this one does not reach: its journal is not put back from here, and the save
// writes nothing and says why, keeping the changes. Once his reservation is gone, the next save puts the journal
// back and writes.
TEST_F(DatenSpeichernTest, ASaveLeavesTheJournalOfASaveOfAnotherUserWhoHoldsTheFile) {
  laden(drei);
  ASSERT_EQ(reservierung("User"), QStringLiteral("Maier"));
  const QString zweitname = DatenOrdner + QStringLiteral("/zweitname.dat");
  ASSERT_EQ(::link(QFile::encodeName(AktuelleDatei).constData(), QFile::encodeName(zweitname).constData()), 0);
  const QString ini = programmOrdner() + QStringLiteral("/ZurIrada.ini");
  const QString sektion = QStringLiteral("UserJetzt_Kunden.Dat");
  IniSchreiben(ini, sektion, QStringLiteral("User"), QStringLiteral("Weber"));
  const QString journal = AktuelleDatei + QStringLiteral("-journal");
  ASSERT_TRUE(ImOrtAbgebrochen(AktuelleDatei, "..Privat\r\nXXXXXXXXXXXXXXXXXXXXXXXXXXXX"));
  const QByteArray gemischt = dateiLesen(AktuelleDatei);
  const QByteArray alterStand = dateiLesen(journal);
  bearbeiten(QStringLiteral("Meyer"));
  EXPECT_FALSE(m().DatenSpeichern());
  EXPECT_EQ(anfragenMit(QStringLiteral("Ein anderes Speichern der Adressdatei ist noch nicht abgeschlossen; ihr "
                                       "vorheriger Stand steht im Journal »") +
                        journal + QStringLiteral("«.")),
            1);
  EXPECT_EQ(dateiLesen(AktuelleDatei), gemischt);
  EXPECT_EQ(dateiLesen(journal), alterStand);
  EXPECT_EQ(Geaendert, 1);
  EXPECT_EQ(reservierung("User"), QStringLiteral("Weber"));
  // His reservation released (his save was killed): the journal is put back, and the changes are saved over the
  // state loaded, without a question.
  IniSchreiben(ini, sektion, QStringLiteral("User"), QString());
  dialoge().clear();
  EXPECT_TRUE(m().DatenSpeichern());
  EXPECT_TRUE(dialoge().requests().isEmpty());
  EXPECT_FALSE(QFile::exists(journal));
  EXPECT_TRUE(dateiLesen(AktuelleDatei).contains("Meyer"));
  EXPECT_EQ(dateiLesen(zweitname), dateiLesen(AktuelleDatei));
}

// A save after a few keystrokes writes no settings file that would stay as it is: the list position is
// the stored one, and the reservation, renewed less than a minute ago, is not renewed again. A minute
// later the save renews it.
TEST_F(DatenSpeichernTest, ASaveWritesNoSettingsFileThatWouldStayAsItIs) {
  laden(drei);
  bearbeiten(QStringLiteral("Meyer"));
  ASSERT_TRUE(m().DatenSpeichern());
  const QString zedured = windowsOrdner() + QStringLiteral("/Zedured.ini");
  const QString zurirada = programmOrdner() + QStringLiteral("/ZurIrada.ini");
  ASSERT_EQ(reservierung("User"), QStringLiteral("Maier"));
  const QString seit = reservierung("Seit");
  const struct stat zedVorher = dateiStat(zedured), zurVorher = dateiStat(zurirada);
  Clock::advance(59 * 1000);
  bearbeiten(QStringLiteral("Meyers"));
  ASSERT_TRUE(m().DatenSpeichern());
  const struct stat zedNachher = dateiStat(zedured), zurNachher = dateiStat(zurirada);
  EXPECT_EQ(zedNachher.st_ino, zedVorher.st_ino);
  EXPECT_EQ(zedNachher.st_mtim.tv_nsec, zedVorher.st_mtim.tv_nsec);
  EXPECT_EQ(zurNachher.st_ino, zurVorher.st_ino);
  EXPECT_EQ(zurNachher.st_mtim.tv_nsec, zurVorher.st_mtim.tv_nsec);
  EXPECT_EQ(reservierung("Seit"), seit);

  Clock::advance(1000);
  bearbeiten(QStringLiteral("Meyer"));
  ASSERT_TRUE(m().DatenSpeichern());
  EXPECT_EQ(reservierung("Seit"), Clock::now().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
}

// The child of the next test and of tools/kill-during-save.py: loads the file it is given and saves it
// again and again until it is killed. Before each save it says which record it changed and how the record
// now reads, after it that the save is done.
TEST_F(DatenSpeichernTest, KindSpeichertBisEsGetoetetWird) {
  const QString datei = qEnvironmentVariable("KARTULON_KIND_DATEI");
  if (datei.isEmpty()) GTEST_SKIP() << "runs only as the child of ASaveKilledHalfWayLosesNoAddress";
  AktuelleDatei = datei;
  m().DatenLaden();
  ASSERT_EQ(m().Liste->ListCount(), kMaxDatensaetze);
  QElapsedTimer uhr;
  uhr.start();
  for (int n = 1; uhr.elapsed() < 60000; ++n) {
    const int index = n % kMaxDatensaetze;
    m().Liste->setListIndex(index);
    // The process's number in the text, and a length of its own: every run writes other bytes than the runs
    // before it, and everything behind the changed record moves.
    const qint64 prozess = QCoreApplication::applicationPid();
    bearbeiten(QStringLiteral("Lauf %1.%2").arg(prozess).arg(n) + QString(prozess % 13, u'-'));
    std::printf("aendere %d %d %s\n", n, index, m().Liste->List(index).toUtf8().constData());
    std::fflush(stdout);
    ASSERT_TRUE(m().DatenSpeichern());
    std::printf("gespeichert %d\n", n);
    std::fflush(stdout);
  }
}

// The load of tools/kill-during-save.py after each kill: loads the file it is given, as the program's start
// does, and says how many records it read, a checksum of them, and what it told the user.
TEST_F(DatenSpeichernTest, KindLaedt) {
  const QString datei = qEnvironmentVariable("KARTULON_KIND_LADEN");
  if (datei.isEmpty()) GTEST_SKIP() << "runs only as the load of tools/kill-during-save.py";
  AktuelleDatei = datei;
  m().DatenLaden();
  const QByteArray zeilen = m().Liste->items().join(u'\n').toUtf8();
  std::printf("geladen %d %s %d\n", m().Liste->ListCount(),
              QCryptographicHash::hash(zeilen, QCryptographicHash::Sha1).toHex().constData(), NurLesen == -1 ? 1 : 0);
  for (const auto& r : dialoge().requests())
    std::printf("meldung %s\n", QString(r.text).replace(u'\n', u' ').replace(u'\r', u' ').toUtf8().constData());
  std::fflush(stdout);
}

// Killed while it saves, by a rename or in place (the file has a second name): the file the next load reads
// is always whole.
TEST_F(DatenSpeichernTest, ASaveKilledHalfWayLosesNoAddress) {
  const QString datei = AktuelleDatei;
  const QString fehler = AdressenErzeugen(kMaxDatensaetze, datei);
  ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
  const QSet<QString> alle = alleIndexe(kMaxDatensaetze);
  ASSERT_EQ(indexe(dateiLesen(datei)), alle);
  const QString zweitname = programmOrdner() + QStringLiteral("/zweitname.dat");
  for (const bool imOrt : {false, true}) {
    SCOPED_TRACE(imOrt ? "in place" : "by a rename");
    if (imOrt) {
      ASSERT_EQ(::link(QFile::encodeName(datei).constData(), QFile::encodeName(zweitname).constData()), 0);
    }
    int mitSicherung = 0;
    for (int lauf = 0; lauf < 4; ++lauf) {
      SCOPED_TRACE(lauf);
      QProcess kind;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert(QStringLiteral("KARTULON_KIND_DATEI"), datei);
      kind.setProcessEnvironment(env);
      kind.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=DatenSpeichernTest.KindSpeichertBisEsGetoetetWird")});
      ASSERT_TRUE(kind.waitForStarted());
      // Let it save a few times, then kill it while a save is writing (its backup exists only then).
      QByteArray ausgabe;
      while (!ausgabe.contains("gespeichert 2\n") && kind.state() == QProcess::Running) {
        kind.waitForReadyRead(1000);
        ausgabe += kind.readAllStandardOutput();
      }
      ASSERT_EQ(kind.state(), QProcess::Running) << ausgabe.toStdString() << kind.readAllStandardError().toStdString();
      // The save's first step: the backup copy by a rename, the journal in place.
      const QString erstes = imOrt ? datei + QStringLiteral("-journal") : sicherung();
      QElapsedTimer warten;
      warten.start();
      while (!QFile::exists(erstes) && warten.elapsed() < 5000) {
      }
      // Not a wait: every other kill falls a little later into the save, at another place of its writing.
      if (lauf % 2) QThread::usleep(300 * lauf);
      ::kill(static_cast<pid_t>(kind.processId()), SIGKILL);
      kind.waitForFinished();
      if (QFile::exists(erstes)) ++mitSicherung;

      // By a rename the file itself is always complete; in place the next load puts a killed rewrite's old
      // bytes back first. What the load reads, and the file, are whole.
      m().DatenLaden();
      EXPECT_EQ(m().Liste->ListCount(), kMaxDatensaetze);
      EXPECT_EQ(indexe(dateiLesen(datei)), alle);
      QFile::remove(sicherung());
      for (const QString& rest : QDir(DatenOrdner).entryList(QDir::Files | QDir::Hidden))
        if (rest != QStringLiteral("kunden.dat")) QFile::remove(DatenOrdner + u'/' + rest);
      if (imOrt) {
        EXPECT_EQ(dateiStat(zweitname).st_ino, dateiStat(datei).st_ino);
      }
    }
    // At least one kill fell into the middle of a save.
    EXPECT_GT(mitSicherung, 0);
  }
}

// An empty file plus one record whose Rubrik begins with "..": the record is saved and loads again.
TEST_F(DatenSpeichernTest, AFirstRecordBeginningWithDotsIsNeverTakenForTheHeader) {
  const QString wichtig = zeileAus({{0, "..Wichtig"}, {1, "Meier"}, {23, "1"}});
  for (const QByteArray& vorher : {QByteArray(), QByteArray("..\r\n")}) {
    SCOPED_TRACE(vorher.constData());
    laden(vorher);
    m().Liste->AddItem(wichtig);
    Geaendert = 1;
    ASSERT_TRUE(m().DatenSpeichern());
    m().DatenLaden();
    EXPECT_EQ(m().Liste->items(), QStringList{wichtig});
  }
}

// A Windows-1252 file stays Windows-1252 when the save takes away its last byte that is invalid in
// UTF-8 ("GrÃ¼n" would read as "Grün" after "Müller" went), and a UTF-8 file stays UTF-8 when its last
// multi-byte character goes.
TEST_F(DatenSpeichernTest, AFileKeepsItsEncodingWhenItsTellingBytesGo) {
  const QString gruen = zeileAus({{0, "x"}, {1, QString::fromUtf8("GrÃ¼n")}, {23, "1"}});
  const QString mueller = zeileAus({{0, "x"}, {1, QString::fromUtf8("Müller")}, {23, "2"}});
  laden("..A\r\n" + Codec::nach1252(gruen) + "\r\n" + Codec::nach1252(mueller) + "\r\n");
  m().Liste->RemoveItem(1);
  Geaendert = 1;
  ASSERT_TRUE(m().DatenSpeichern());
  ASSERT_EQ(dateiLesen(AktuelleDatei), "..A\r\n" + Codec::nach1252(gruen) + "\r\n");
  m().DatenLaden();
  EXPECT_EQ(m().Liste->items(), QStringList{gruen});
  EXPECT_EQ(m().OffeneDatei.kodierung, Codec::Kodierung::Windows1252);
  // A new "ü" is written as one byte, as the file always had it.
  m().Liste->AddItem(mueller);
  Geaendert = 1;
  ASSERT_TRUE(m().DatenSpeichern());
  EXPECT_EQ(dateiLesen(AktuelleDatei), "..A\r\n" + Codec::nach1252(gruen) + "\r\n" + Codec::nach1252(mueller) + "\r\n");

  // The other way round: UTF-8 loses its only "ö".
  AktuelleDatei = DatenOrdner + QStringLiteral("/utf8.dat");
  const QString koeln = zeileAus({{0, "x"}, {1, QString::fromUtf8("Köln")}, {23, "1"}});
  const QString bonn = zeileAus({{0, "x"}, {1, QStringLiteral("Bonn")}, {23, "2"}});
  laden("..B\r\n" + koeln.toUtf8() + "\r\n" + bonn.toUtf8() + "\r\n");
  m().Liste->RemoveItem(0);
  Geaendert = 1;
  ASSERT_TRUE(m().DatenSpeichern());
  m().DatenLaden();
  EXPECT_EQ(m().OffeneDatei.kodierung, Codec::Kodierung::Utf8);
  m().Liste->AddItem(koeln);
  Geaendert = 1;
  ASSERT_TRUE(m().DatenSpeichern());
  EXPECT_EQ(dateiLesen(AktuelleDatei), "..B\r\n" + bonn.toUtf8() + "\r\n" + koeln.toUtf8() + "\r\n");
}
