#include "platform/vb/Paths.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/TestUmgebung.h"

#include <sys/stat.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

class PathsTest : public KartulonTest {};

TEST_F(PathsTest, FoldersComeFromTheEnvironment) {
  EXPECT_EQ(Paths::programmOrdner(), programmOrdner());
  EXPECT_EQ(Paths::windowsOrdner(), windowsOrdner());
  qputenv("KARTULON_HOME", (programmOrdner() + "/").toLocal8Bit());
  EXPECT_EQ(Paths::programmOrdner(), programmOrdner());  // no trailing "/"
}

TEST_F(PathsTest, ResolvesNamesCaseInsensitivelyPerComponent) {
  dateiSchreiben(programmOrdner() + "/Kataloge/D-Plz.txt", "x");
  const QString p = programmOrdner();
  EXPECT_EQ(Paths::aufloesen(p + "/kataloge/d-plz.TXT"), p + "/Kataloge/D-Plz.txt");
  EXPECT_EQ(Paths::aufloesen(p + "\\KATALOGE\\D-PLZ.txt"), p + "/Kataloge/D-Plz.txt");
  // A missing name keeps the spelling asked for, below the folder found.
  EXPECT_EQ(Paths::aufloesen(p + "/KATALOGE/Neu/Datei.txt"), p + "/Kataloge/Neu/Datei.txt");
  EXPECT_EQ(Paths::aufloesen(p + "/Kartulon.Ini"), p + "/Kartulon.Ini");
  EXPECT_EQ(Paths::verbinden(p + "/", "/x"), p + "/x");
}

TEST_F(PathsTest, SeedingCopiesTheShippedFilesButNeverOverwritesAUsersFile) {
  const QString eigene = programmOrdner() + "/Kataloge/D-BLZ_1.Txt";
  dateiSchreiben(eigene, "eigene");
  Paths::ordnerEinrichten();
  EXPECT_EQ(dateiLesen(eigene), QByteArray("eigene"));
  EXPECT_TRUE(QFileInfo::exists(programmOrdner() + "/Kataloge/D-PLZ_Ort_1.txt"));
  EXPECT_TRUE(QFileInfo(windowsOrdner()).isDir());
}

// A program folder that a group shares: what the first start copies in (and the folders it makes) belongs
// to the folder's group, which may write it as well, whoever of the group started first.
TEST_F(PathsTest, SeedingAGroupsFolderGivesTheFilesToTheGroup) {
  const QString grund = Testbenutzer::nichtMoeglich();
  if (!grund.isEmpty()) GTEST_SKIP() << grund.toStdString();
  using namespace Testbenutzer;
  const FuerAlleLesbar mitgeliefert(Paths::datenVorlagenOrdner());
  const QString geteilt = tempPfad("geteilt");
  ASSERT_TRUE(GeteilterOrdner(geteilt));
  ASSERT_TRUE(Zuteilen(windowsOrdner(), kZweiter, kGruppe, 0700));
  qputenv("KARTULON_HOME", QFile::encodeName(geteilt));
  {
    AlsBenutzer kollege(kZweiter, true);
    ASSERT_TRUE(kollege.ok());
    Paths::ordnerEinrichten();
  }
  int dateien = 0;
  QStringList anders;  // what is not the group's to write
  for (QDirIterator it(geteilt, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
       it.hasNext();) {
    const QString pfad = it.next();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(pfad).constData(), &st), 0);
    if (st.st_uid != kZweiter || st.st_gid != kGruppe || (st.st_mode & 0070) != (S_ISDIR(st.st_mode) ? 0070u : 0060u))
      anders << QStringLiteral("%1 %2:%3 %4").arg(pfad).arg(st.st_uid).arg(st.st_gid).arg(st.st_mode & 07777, 0, 8);
    if (S_ISREG(st.st_mode)) ++dateien;
  }
  EXPECT_TRUE(anders.isEmpty()) << anders.join(u'\n').toStdString();
  EXPECT_TRUE(QFileInfo::exists(geteilt + "/vorlagen.ini"));
  EXPECT_GT(dateien, 1);
  // A folder that is the user's own keeps the files his.
  const QString eigen = tempPfad("eigen");
  ASSERT_TRUE(QDir().mkpath(eigen));
  ASSERT_TRUE(Zuteilen(eigen, kZweiter, kGruppe, 0755));
  qputenv("KARTULON_HOME", QFile::encodeName(eigen));
  {
    AlsBenutzer kollege(kZweiter, true);
    ASSERT_TRUE(kollege.ok());
    Paths::ordnerEinrichten();
  }
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(eigen + "/vorlagen.ini").constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

// A program folder that a group shares before the user's first start: a colleague's link under the name of a
// shipped file (leading nowhere, or to a file of the user's) is never followed; that copy is left out.
TEST_F(PathsTest, SeedingNeverFollowsAColleaguesLink) {
  const KollegenOrdner geteilt(programmOrdner());
  if (!geteilt.ok()) GTEST_SKIP() << "links cannot be given to another user here";
  const QString home = tempPfad("home");
  const QString profil = dateiSchreiben(home + "/.profile", "PATH=/usr/bin\n");
  ASSERT_TRUE(KollegenOrdner::verknuepfen(home + "/.bash_login", programmOrdner() + "/vorlagen.ini"));
  ASSERT_TRUE(KollegenOrdner::verknuepfen(profil, programmOrdner() + "/Liste22.txt"));
  Paths::ordnerEinrichten();
  EXPECT_EQ(QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{".profile"});
  EXPECT_EQ(dateiLesen(profil), "PATH=/usr/bin\n");
  EXPECT_TRUE(QFileInfo(programmOrdner() + "/vorlagen.ini").isSymLink());
  EXPECT_TRUE(QFileInfo(programmOrdner() + "/Liste22.txt").isSymLink());
  EXPECT_TRUE(QFileInfo(programmOrdner() + "/Liste04.txt").isFile());
}
