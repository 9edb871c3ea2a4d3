// The catalogue folder that the first entry makes in a program folder a group shares: it is the group's to write,
// as the folder it lies in, so that a colleague's entries reach the same catalogue.
#include "common/Ini.h"
#include "store/Kataloge.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/TestUmgebung.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>

namespace {

class KatalogordnerTest : public KartulonTest {};

TEST_F(KatalogordnerTest, TheFolderTheFirstEntryMakesIsTheGroupsAsTheProgramFolder) {
  using namespace Testbenutzer;
  const QString grund = nichtMoeglich();
  if (!grund.isEmpty()) GTEST_SKIP() << grund.toStdString();
  const QString o = programmOrdner();
  QDir(o + QStringLiteral("/Kataloge")).removeRecursively();
  const FuerAlleLesbar durchgang(o);
  ASSERT_TRUE(Zuteilen(o, 0, kGruppe, 03775));
  const mode_t umaske = ::umask(022);
  struct Eintrag {
    uid_t wer;
    const char* plz;
    const char* ort;
  };
  for (const Eintrag& e : {Eintrag{kErster, "12345", "Erstdorf"}, Eintrag{kZweiter, "12346", "Zweitdorf"}}) {
    const AlsBenutzer als(e.wer, true);
    ASSERT_TRUE(als.ok());
    QString ort = QString::fromLatin1(e.ort);
    KatalogOrtSpeichern(QString::fromLatin1(e.plz), ort);
    IniSichern();
  }
  ::umask(umaske);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(o + QStringLiteral("/Kataloge")).constData(), &st), 0);
  EXPECT_EQ(st.st_gid, kGruppe);
  EXPECT_EQ(st.st_mode & 02070, 02070u);
  EXPECT_EQ(dateiLesen(o + QStringLiteral("/Kataloge/D-PLZ_Ort_1.txt")),
            QByteArray("[PLZ]\r\n12345=Erstdorf\r\n12346=Zweitdorf\r\n"));
}

}  // namespace
