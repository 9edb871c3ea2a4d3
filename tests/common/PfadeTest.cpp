/*
 * Checks the path helpers against tables of inputs and expected results, all on strings and on
 * files under the test's program, Windows and temp folders. DateiTeil splits a path by a numeric
 * part code, and DateiVorhanden, DateiSuchen and EingegebenerPfad look names up on disk without
 * regard to case. Tests that change the current folder set it back at their end so later tests
 * resolve relative names as before.
 */
#include "common/Pfade.h"
#include "support/kern/TestUmgebung.h"

#include <QDir>

// Adds nothing to KartulonTest; the DateiTeil test below uses a plain TEST because it touches no
// folder.
class PfadeTest : public KartulonTest {};

TEST(Pfade, DateiTeilTakesAPathApart) {
  struct Fall {
    const char* pfad;
    int teil;
    const char* aus;
  };
  // Part codes as the rows show them: -2 drive or server, -1 folder without its final separator, 0
  // folder with it, 1 name before the first dot, 2 everything after it, 3 full name; others give
  // "". E.g. "archiv.tar.gz" gives 1 "archiv" and 2 "tar.gz", and ".profil" gives 1 "" and 2
  // "profil".
  const Fall faelle[] = {
      {"/home/anna/Daten/Kunden.dat", -2, ""},
      {"/home/anna/Daten/Kunden.dat", -1, "/home/anna/Daten"},
      {"/home/anna/Daten/Kunden.dat", 0, "/home/anna/Daten/"},
      {"/home/anna/Daten/Kunden.dat", 1, "Kunden"},
      {"/home/anna/Daten/Kunden.dat", 2, "dat"},
      {"/home/anna/Daten/Kunden.dat", 3, "Kunden.dat"},
      // A switch after the path goes; the blank before it stays (the trim runs first).
      {"/home/anna/Daten/Kunden.dat /readonly", 3, "Kunden.dat "},
      {"/home/anna/Daten/Kunden.dat /readonly", 0, "/home/anna/Daten/"},
      {"  /home/anna/Kunden.dat  ", 3, "Kunden.dat"},
      {"/home/anna/Mein Ordner/Kunden.dat", -1, "/home/anna/Mein Ordner"},
      {"Kunden.dat", -2, ""},
      {"Kunden.dat", -1, ""},
      {"Kunden.dat", 0, ""},
      {"Kunden.dat", 1, "Kunden"},
      {"Kunden.dat", 2, "dat"},
      {"/Kunden.dat", 0, "/"},
      {"/Kunden.dat", -1, ""},  // the root, like a drive's root
      {"archiv.tar.gz", 1, "archiv"},
      {"archiv.tar.gz", 2, "tar.gz"},
      {"/home/anna/.config/kartulon/", 3, ""},
      {"/home/anna/.config/kartulon/", 0, "/home/anna/.config/kartulon/"},
      {"/home/anna/.profil", 1, ""},
      {"/home/anna/.profil", 2, "profil"},
      // Old Windows paths from settings: "\" is a separator, drive and server stay recognised.
      {"C:\\Daten\\Kunden.dat", -2, "C:"},
      {"C:\\Daten\\Kunden.dat", -1, "C:/Daten"},
      {"C:\\Daten\\Kunden.dat", 0, "C:/Daten/"},
      {"C:\\Daten\\Kunden.dat", 3, "Kunden.dat"},
      {"C:\\Kunden.dat", 0, "C:/"},
      {"C:\\Kunden.dat", -1, "C:"},
      {"\\\\srv\\ablage\\liste.txt", -2, "//srv"},
      {"\\\\srv\\ablage\\liste.txt", -1, "//srv/ablage"},
      {"\\\\srv\\ablage\\liste.txt", 0, "//srv/ablage/"},
      {"\\\\srv\\ablage\\liste.txt", 1, "liste"},
      {"\\\\srv", -2, "//srv"},
      {"\\\\srv", 0, "//srv"},
      {"\\\\srv", 1, ""},
      {"\\\\srv", 3, ""},
      {"/home/anna/Kunden.dat", 4, ""},
      {"/home/anna/Kunden.dat", -3, ""},
  };
  // The path and code are printed so a failing row can be found in the table.
  for (const Fall& f : faelle)
    EXPECT_EQ(DateiTeil(QString::fromUtf8(f.pfad), f.teil), QString::fromUtf8(f.aus)) << f.pfad << " " << f.teil;
  // The part may also come as text: "1" reads as 1, while "1.5" is no whole number and gives an
  // empty string.
  EXPECT_EQ(DateiTeil(QStringLiteral("/a/b.c"), QStringLiteral("1")), QStringLiteral("b"));
  EXPECT_EQ(DateiTeil(QStringLiteral("/a/b.c"), QStringLiteral("1.5")), QString());
  // The extension is swapped for BAK in the same folder.
  EXPECT_EQ(SicherungsName(QStringLiteral("/home/anna/Daten/Kunden.dat")),
            QStringLiteral("/home/anna/Daten/Kunden.BAK"));
}

TEST_F(PfadeTest, FoldersKeepTheirCase) {
  EXPECT_EQ(WindowsOrdner(), windowsOrdner());
  EXPECT_EQ(SystemOrdner(), windowsOrdner());
  EXPECT_EQ(ProgrammOrdner(), programmOrdner());
  const QString gemischt = tempPfad("Win Ordner/Zweiter");
  // The variable is read on each call: the trailing "/" is dropped and the mixed case kept.
  qputenv("KARTULON_WINDIR", (gemischt + "/").toLocal8Bit());
  EXPECT_EQ(WindowsOrdner(), gemischt);
}

TEST_F(PfadeTest, DateiVorhanden) {
  const QString kunden = dateiSchreiben(programmOrdner() + "/Kunden.dat", "..\r\n");
  EXPECT_TRUE(DateiVorhanden(kunden));
  // Only the letter case differs from the file on disk, and the file is still found.
  EXPECT_TRUE(DateiVorhanden(programmOrdner() + "/KUNDEN.dat"));  // found without regard to case
  EXPECT_TRUE(DateiVorhanden(programmOrdner() + "\\Kunden.dat"));
  // Wildcards are not expanded: patterns that would match Kunden.dat still count as absent.
  EXPECT_FALSE(DateiVorhanden(programmOrdner() + "/*.dat"));
  EXPECT_FALSE(DateiVorhanden(programmOrdner() + "/Kunden.da?"));
  // A folder is no file; an empty name is absent too.
  EXPECT_FALSE(DateiVorhanden(programmOrdner()));
  EXPECT_FALSE(DateiVorhanden(programmOrdner() + "/Fehlt.dat"));
  EXPECT_FALSE(DateiVorhanden(QString()));
}

TEST_F(PfadeTest, DateiSuchenLooksInTheUsualFolders) {
  const QString vorher = QDir::currentPath();
  const QString aktuell = tempPfad("aktuell");
  QDir().mkpath(aktuell);
  // The current folder is searched first, so the copy holding "a" must win over the program
  // folder's "b"; the Windows folder comes last.
  QDir::setCurrent(aktuell);
  dateiSchreiben(aktuell + "/Sgn_Jo.Wav", "a");
  dateiSchreiben(programmOrdner() + "/Sgn_Jo.Wav", "b");
  dateiSchreiben(programmOrdner() + "/Tips.Bot", "c");
  dateiSchreiben(windowsOrdner() + "/Telefon.Wav", "d");
  EXPECT_EQ(DateiSuchen(QStringLiteral("Sgn_Jo.Wav")), aktuell + "/Sgn_Jo.Wav");
  // A match found without regard to case returns the name as it is on disk.
  EXPECT_EQ(DateiSuchen(QStringLiteral("tips.bot")), programmOrdner() + "/Tips.Bot");  // its real name
  EXPECT_EQ(DateiSuchen(QStringLiteral("Telefon.wav")), windowsOrdner() + "/Telefon.Wav");
  EXPECT_EQ(DateiSuchen(QStringLiteral("Fehlt.wav")), QString());
  QDir::setCurrent(vorher);
}

// A name typed into an input box: a relative one lies in the folder given (not the current folder), "\" is a
// separator, an existing name is found in any case; a name with a character that file names could not hold,
// or in a folder that is missing, is refused with a message that names it.
TEST_F(PfadeTest, ATypedNameLiesInTheGivenFolderOrIsRefusedNamingIt) {
  const QString vorher = QDir::currentPath();
  const QString aktuell = tempPfad("aktuell");
  QDir().mkpath(aktuell);
  // A current folder of its own shows that relative input is resolved against the program folder,
  // not against the current folder.
  QDir::setCurrent(aktuell);
  const QString p = programmOrdner();
  QDir().mkpath(p + "/Export");
  dateiSchreiben(p + "/Export/Liste.TXT", "alt");
  struct Fall {
    QString eingabe;
    QString pfad;    // "" when refused
    QString fehler;  // the start of the message
  };
  const QString ungueltig = QStringLiteral("« ist kein gültiger Name: Die Zeichen * ? \" < > | und Steuerzeichen");
  // "export\\liste.txt" finds Export/Liste.TXT through the separator and case rules, and
  // "./Export/../neu.txt" collapses to p/neu.txt. In the last row a file named where a folder
  // should be counts as a missing folder, and the message uses its real case.
  const Fall faelle[] = {
      {"liste.txt", p + "/liste.txt", {}},
      {"export\\liste.txt", p + "/Export/Liste.TXT", {}},
      {"./Export/../neu.txt", p + "/neu.txt", {}},
      {p + "/Export/neu.txt", p + "/Export/neu.txt", {}},
      {tempPfad("aktuell/neu.txt"), tempPfad("aktuell/neu.txt"), {}},
      {"*", {}, "»*" + ungueltig},
      {"liste?.txt", {}, "»liste?.txt" + ungueltig},
      {"\"liste\".txt", {}, "»\"liste\".txt" + ungueltig},
      {"a<b>.txt", {}, "»a<b>.txt" + ungueltig},
      {"a|b.txt", {}, "»a|b.txt" + ungueltig},
      {"liste\t.txt", {}, "»liste\t.txt" + ungueltig},
      {"ordner/x.txt", {}, "Der Ordner »" + p + "/ordner« ist nicht vorhanden: »ordner/x.txt« kann dort nicht"},
      {"Export/liste.txt/x.txt", {}, "Der Ordner »" + p + "/Export/Liste.TXT« ist nicht vorhanden"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.eingabe.toStdString());
    const Eingabepfad e = EingegebenerPfad(f.eingabe);
    EXPECT_EQ(e.pfad, f.pfad);
    // Messages are compared by their start only; a row with no expected message demands none.
    EXPECT_TRUE(f.fehler.isEmpty() ? e.fehler.isEmpty() : e.fehler.startsWith(f.fehler)) << e.fehler.toStdString();
  }
  // Another folder; a missing one is no refusal where the caller makes it.
  EXPECT_EQ(EingegebenerPfad("neu.txt", p + "/Export").pfad, p + "/Export/neu.txt");
  // With false as third argument, the missing folder daten is no refusal.
  EXPECT_EQ(EingegebenerPfad("daten/neu", p, false).pfad, p + "/daten/neu");
  // Empty input gives neither a path nor a message.
  EXPECT_EQ(EingegebenerPfad(QString()).pfad, QString());
  EXPECT_EQ(EingegebenerPfad(QString()).fehler, QString());
  QDir::setCurrent(vorher);
}
