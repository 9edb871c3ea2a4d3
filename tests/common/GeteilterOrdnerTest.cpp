// A program folder that a group shares: a colleague's link there leads none of the program's reads or appends
// out of the folder to the user's own files, and what the program makes there later is the group's.
#include "common/Global.h"
#include "common/Ini.h"
#include "common/IniZeilen.h"
#include "common/Logbuch.h"
#include "common/Pfade.h"
#include "common/Reservierung.h"
#include "common/Tipps.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/TestUmgebung.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

class GeteilterOrdnerTest : public KartulonTest {
 protected:
  QString home() const { return tempPfad(QStringLiteral("home")); }
};

TEST_F(GeteilterOrdnerTest, AColleaguesLinkIsNoFileToReadOrAppendTo) {
  const KollegenOrdner geteilt(programmOrdner());
  if (!geteilt.ok()) GTEST_SKIP() << "links cannot be given to another user here";
  const QByteArray privat = "[Tips]\r\nAnzahl=1\r\nTip0001=GEHEIM\r\n";
  const QString geheim = dateiSchreiben(home() + "/geheim.txt", privat);
  const QString o = programmOrdner();
  for (const char* name : {"Liste.txt", "Tipps.ini", "Konto.log", "READONLY.TXT"})
    ASSERT_TRUE(KollegenOrdner::verknuepfen(geheim, o + "/" + name));
  ASSERT_TRUE(KollegenOrdner::verknuepfen(home() + "/.bash_login", o + "/Neu.log"));  // leads nowhere

  EXPECT_FALSE(DateiVorhanden(o + "/Liste.txt"));
  EXPECT_EQ(IniAbschnitte(o + "/Liste.txt"), std::nullopt);
  EXPECT_TRUE(IniSchluesselListe(o + "/Liste.txt", QStringLiteral("Tips")).isEmpty());
  EXPECT_FALSE(NaechsterTipp(o + "/Tipps.ini", 1).gefunden);
  EXPECT_FALSE(LogAnhaengen(o + "/Konto.log", QStringLiteral("Eintrag\r\n")));
  EXPECT_FALSE(LogAnhaengen(o + "/Neu.log", QStringLiteral("Eintrag\r\n")));
  const QString vorher = QDir::currentPath();
  QDir::setCurrent(o);
  NurLesenPruefen();
  QDir::setCurrent(vorher);
  EXPECT_EQ(NurLesen, 0);
  EXPECT_TRUE(dialoge().requests().isEmpty());
  EXPECT_EQ(dateiLesen(geheim), privat);
  EXPECT_EQ(QDir(home()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"geheim.txt"});

  // A link of the folder's owner (root's, as the test's own files are) leads where it points, as ever.
  ASSERT_TRUE(QFile::link(geheim, o + "/Verwalter.txt"));
  EXPECT_TRUE(DateiVorhanden(o + "/Verwalter.txt"));
  EXPECT_EQ(IniAbschnitte(o + "/Verwalter.txt"), QStringList{"Tips"});
}

// The settings files, the reservation file and the tips that the program makes later in a group's folder are
// the group's to write too, as the first start's copies are, whatever the user's umask.
TEST_F(GeteilterOrdnerTest, FilesTheProgramMakesThereLaterAreTheGroupsToWrite) {
  const KollegenOrdner geteilt(programmOrdner());
  if (!geteilt.ok()) GTEST_SKIP() << "files cannot be given to another group here";
  const mode_t vorher = ::umask(022);
  // Zurirada.ini is ZurIrada.ini where both names are looked for without regard to case: the reservation makes it.
  const QStringList namen = {"Kartulon.Ini", "vorlagen.ini", "Tips.Bot"};
  for (const QString& name : namen)
    IniSchreiben(programmOrdner() + u'/' + name, QStringLiteral("Allgemein"), QStringLiteral("Neu"), 1);
  NetzReservierung(1, QStringLiteral("kartulon.dat"));
  IniSichern();
  ::umask(vorher);
  for (const QString& name : namen + QStringList{"ZurIrada.ini"}) {
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(programmOrdner() + u'/' + name).constData(), &st), 0) << name.toStdString();
    EXPECT_EQ(st.st_gid, Testbenutzer::kGruppe) << name.toStdString();
    EXPECT_EQ(st.st_mode & 07777, 0664u) << name.toStdString();
  }
}
