#include "common/Pfade.h"
#include "support/kern/TestUmgebung.h"

#include <QDir>

class PfadeTest : public KartulonTest {};

TEST(Pfade, DateiTeilTakesAPathApart) {
  struct Fall {
    const char* pfad;
    int teil;
    const char* aus;
  };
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
  for (const Fall& f : faelle)
    EXPECT_EQ(DateiTeil(QString::fromUtf8(f.pfad), f.teil), QString::fromUtf8(f.aus)) << f.pfad << " " << f.teil;
  EXPECT_EQ(DateiTeil(QStringLiteral("/a/b.c"), QStringLiteral("1")), QStringLiteral("b"));
  EXPECT_EQ(DateiTeil(QStringLiteral("/a/b.c"), QStringLiteral("1.5")), QString());
  EXPECT_EQ(SicherungsName(QStringLiteral("/home/anna/Daten/Kunden.dat")),
            QStringLiteral("/home/anna/Daten/Kunden.BAK"));
}

TEST_F(PfadeTest, FoldersKeepTheirCase) {
  EXPECT_EQ(WindowsOrdner(), windowsOrdner());
  EXPECT_EQ(SystemOrdner(), windowsOrdner());
  EXPECT_EQ(ProgrammOrdner(), programmOrdner());
  const QString gemischt = tempPfad("Win Ordner/Zweiter");
  qputenv("KARTULON_WINDIR", (gemischt + "/").toLocal8Bit());
  EXPECT_EQ(WindowsOrdner(), gemischt);
}

TEST_F(PfadeTest, DateiVorhanden) {
  const QString kunden = dateiSchreiben(programmOrdner() + "/Kunden.dat", "..\r\n");
  EXPECT_TRUE(DateiVorhanden(kunden));
  EXPECT_TRUE(DateiVorhanden(programmOrdner() + "/KUNDEN.dat"));  // found without regard to case
  EXPECT_TRUE(DateiVorhanden(programmOrdner() + "\\Kunden.dat"));
  EXPECT_FALSE(DateiVorhanden(programmOrdner() + "/*.dat"));
  EXPECT_FALSE(DateiVorhanden(programmOrdner() + "/Kunden.da?"));
  EXPECT_FALSE(DateiVorhanden(programmOrdner()));
  EXPECT_FALSE(DateiVorhanden(programmOrdner() + "/Fehlt.dat"));
  EXPECT_FALSE(DateiVorhanden(QString()));
}

TEST_F(PfadeTest, DateiSuchenLooksInTheUsualFolders) {
  const QString vorher = QDir::currentPath();
  const QString aktuell = tempPfad("aktuell");
  QDir().mkpath(aktuell);
  QDir::setCurrent(aktuell);
  dateiSchreiben(aktuell + "/Sgn_Jo.Wav", "a");
  dateiSchreiben(programmOrdner() + "/Sgn_Jo.Wav", "b");
  dateiSchreiben(programmOrdner() + "/Tips.Bot", "c");
  dateiSchreiben(windowsOrdner() + "/Telefon.Wav", "d");
  EXPECT_EQ(DateiSuchen(QStringLiteral("Sgn_Jo.Wav")), aktuell + "/Sgn_Jo.Wav");
  EXPECT_EQ(DateiSuchen(QStringLiteral("tips.bot")), programmOrdner() + "/Tips.Bot");  // its real name
  EXPECT_EQ(DateiSuchen(QStringLiteral("Telefon.wav")), windowsOrdner() + "/Telefon.Wav");
  EXPECT_EQ(DateiSuchen(QStringLiteral("Fehlt.wav")), QString());
  QDir::setCurrent(vorher);
}
