// The real program saving on the way out to a file system that fails it as network shares do (a library
// put in front of its C library): a full share that reports a failed write at the sync only, and a share
// without a write cache that takes bytes only in order.
#include "EndeZuEnde.h"
#include "support/kern/Adressgenerator.h"

#include <QFileInfo>

namespace {

class FreigabeEndeZuEndeTest : public EndeZuEndeTest {
 protected:
  // Starts the program with the fault for the address file and waits for its main window of that caption.
  QString mitStoerungStarten(const char* art, const QString& datei, const QString& titel) {
    QProcessEnvironment env = umgebung();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KARTULON_SCHREIBSTOERUNG));
    env.insert(QStringLiteral("KARTULON_STOERUNG"), QString::fromLatin1(art));
    env.insert(QStringLiteral("KARTULON_STOERUNG_DATEI"), QFileInfo(datei).absoluteFilePath());
    // In the sanitizer build the sanitizers' runtime would insist on coming first.
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("verify_asan_link_order=0"));
    kartulon.setProcessEnvironment(env);
    kartulon.start(QStringLiteral(KARTULON_BINARY), {});
    if (!kartulon.waitForStarted()) return {};
    return warten(titel);
  }
};

// The close saves, the sync fails: the program says that the file could not be saved and asks whether to
// end without saving; Nein keeps it open with the change, and the file is as it was.
TEST_F(FreigabeEndeZuEndeTest, AFullShareKeepsTheOldFileAndTheProgramOpen) {
  // The exchange file, which would say the same at the start, lies outside the share.
  einstellungenSchreiben("Adr_IniSpeichern_In=" + QFile::encodeName(tempPfad(QStringLiteral("X-Letzte.txt"))) + "\r\n");
  const QByteArray vorher = "..Kunden und Freunde\r\n" +
                            zeileAus({{0, "Privat"}, {1, "Meier"}, {2, "Anna"}, {23, "1"}}).toLatin1() + "\r\n" +
                            zeileAus({{0, "Privat"}, {1, "Weber"}, {2, "Jens"}, {23, "2"}}).toLatin1() + "\r\n";
  const QString datei = dateiSchreiben(programmOrdner() + QStringLiteral("/kartulon.dat"), vorher);
  // The fault takes every new file in the folder for the address file's (one without a name yet cannot be told
  // apart), as a full share fails them all: the reservation, which would say at the start that it could not be
  // written, is off here.
  dateiSchreiben(programmOrdner() + QStringLiteral("/ZurIrada.ini"), "[Allgemein]\r\nNoZurIrada=1\r\n");
  const QString fenster = mitStoerungStarten("sync", datei, QStringLiteral("Kunden und Freunde"));
  ASSERT_FALSE(fenster.isEmpty()) << "the main window did not appear: "
                                  << kartulon.readAllStandardError().toStdString();
  vornameTippen(fenster);
  // The close request directly: the window stays, so fensterSchliessen's wait for it to be alone is moot.
  const QString skript = tempPfad(QStringLiteral("schliessen.py"));
  dateiSchreiben(skript, kSchliessen);
  ASSERT_TRUE(ausfuehren(python, {skript, fenster}));

  // The question of a failed save on the way out (its text, with the reason, is the save's message).
  const QString frage = warten(QStringLiteral("^Kartulon$"));
  ASSERT_FALSE(frage.isEmpty()) << "no question after the failed save; windows: "
                                << fensterListe(kartulon).toStdString() << ", program state " << kartulon.state();
  // Nein (the default): the program stays, with its window and the change.
  tastenAn(frage, {QStringLiteral("Return")});
  EXPECT_TRUE(fensterZu(QStringLiteral("^Kartulon$")));
  EXPECT_FALSE(kartulon.waitForFinished(1000));
  EXPECT_EQ(kartulon.state(), QProcess::Running);
  EXPECT_TRUE(dateiLesen(datei) == vorher);
  // The next close saves again, and fails again: Ja ends without saving, and the file is still the old one.
  ASSERT_TRUE(ausfuehren(python, {skript, fenster}));
  const QString nochmal = warten(QStringLiteral("^Kartulon$"));
  ASSERT_FALSE(nochmal.isEmpty()) << "the change was lost after the failed save; windows: "
                                  << fensterListe(kartulon).toStdString();
  tastenAn(nochmal, {QStringLiteral("alt+j")});
  ASSERT_TRUE(kartulon.waitForFinished(30000)) << "Ja did not end the program";
  EXPECT_EQ(kartulon.exitCode(), 0);
  EXPECT_TRUE(dateiLesen(datei) == vorher);
  // No new file left beside it (the backup copy stays after a failed save).
  EXPECT_EQ(QDir(programmOrdner()).entryList({QStringLiteral("kartulon.dat*")}, QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("kartulon.dat")});
}

// A share without a write cache: the close saves 32000 addresses with the change and ends.
TEST_F(FreigabeEndeZuEndeTest, AShareThatTakesBytesOnlyInOrderSavesTheChange) {
  einstellungenSchreiben();
  const QString datei = programmOrdner() + QStringLiteral("/kartulon.dat");
  const QString fehler = AdressenErzeugen(32000, datei);
  ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
  const QByteArray vorher = dateiLesen(datei);
  ASSERT_FALSE(vorher.contains("Xaver"));
  const QString fenster = mitStoerungStarten("folge", datei, QStringLiteral("Testadressen"));
  ASSERT_FALSE(fenster.isEmpty()) << "the main window did not appear: "
                                  << kartulon.readAllStandardError().toStdString();
  vornameTippen(fenster);
  ASSERT_TRUE(fensterSchliessen(kartulon, fenster));
  ASSERT_TRUE(kartulon.waitForFinished(30000))
      << "the program did not end when its window was closed; its windows: " << fensterListe(kartulon).toStdString();
  EXPECT_EQ(kartulon.exitCode(), 0);
  const QByteArray nachher = dateiLesen(datei);
  EXPECT_TRUE(nachher.contains("Xaver"));
  EXPECT_EQ(nachher.count("\r\n"), vorher.count("\r\n"));
  EXPECT_TRUE(nachher.startsWith("..Testadressen\r\n"));
}

}  // namespace
