// A program or data folder that a group shares: a colleague's link there is no file to the address file's
// load, the pick lists, the masks and the record export, and nothing is made at its target.
#include "common/Global.h"
#include "common/Ini.h"
#include "store/Auswahllisten.h"
#include "store/DatensatzExport.h"
#include "store/Maske.h"
#include "store/OffeneAdressdatei.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/TestUmgebung.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class GeteilterDatenordnerTest : public KartulonTest {
 protected:
  QString home() const { return tempPfad(QStringLiteral("home")); }
  QStringList imHome() const {
    return QDir(home()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  }
};

TEST_F(GeteilterDatenordnerTest, AColleaguesLinkIsNoFileAndNothingIsMadeAtItsTarget) {
  const QString o = programmOrdner();
  const KollegenOrdner geteilt(o);
  if (!geteilt.ok()) GTEST_SKIP() << "links cannot be given to another user here";
  const QByteArray privat = "GEHEIM\t\r\n";
  const QString geheim = dateiSchreiben(home() + "/geheim.txt", privat);
  for (const char* name : {"Liste03.txt", "Brief.msk", "privat.dat"})
    ASSERT_TRUE(KollegenOrdner::verknuepfen(geheim, o + "/" + name));
  for (const char* name : {"neu.dat", "X-Satz.txt"})
    ASSERT_TRUE(KollegenOrdner::verknuepfen(home() + "/.bash_login", o + "/" + name));  // lead nowhere

  // A pick list or a mask under a colleague's link is not read, and says so, naming the link and whose it is.
  const auto seine = [&](const QString& was, const char* name) {
    const QString pfad = o + "/" + name;
    return was + QString::fromUtf8(" »") + pfad + QString::fromUtf8("« wurde nicht gelesen. Die Verknüpfung »") + pfad +
           QString::fromUtf8("« gehört dem Benutzer Nr. ") + QString::number(Testbenutzer::kZweiter) + u';';
  };
  QStringList eintraege;
  QString grund;
  EXPECT_NE(AuswahlDateiLesen(o, 3, eintraege, &grund), 0);
  EXPECT_TRUE(eintraege.isEmpty());
  EXPECT_TRUE(grund.startsWith(seine(QStringLiteral("Die Auswahlliste"), "Liste03.txt"))) << grund.toStdString();
  grund.clear();
  EXPECT_EQ(AuswahlDateiLesen(o, 5, eintraege, &grund), 0);  // no list: nothing to say
  EXPECT_TRUE(grund.isEmpty());
  MaskenOrdner = o;
  EXPECT_TRUE(MaskeLaden(QStringLiteral("Brief"), &grund).isEmpty());
  EXPECT_TRUE(grund.startsWith(seine(QStringLiteral("Die Maske"), "Brief.msk"))) << grund.toStdString();
  grund.clear();
  EXPECT_TRUE(MaskeLaden(QStringLiteral("Fehlt"), &grund).isEmpty());
  EXPECT_TRUE(grund.isEmpty());
  const Adressdateibytes bytes = AdressdateiBytesLesen(o + "/privat.dat");
  EXPECT_NE(bytes.fehler, 0);
  EXPECT_TRUE(bytes.bytes.isEmpty());
  // The load: read nothing, and make no file at the target of a link that leads nowhere.
  for (const char* name : {"privat.dat", "neu.dat"}) {
    const AdressdateiLesung lesung = OffeneAdressdatei::lesen(o + "/" + name);
    EXPECT_EQ(lesung.datei, nullptr) << name;
    EXPECT_EQ(lesung.systemFehler, ELOOP) << name;
  }

  // The record export replaces the link itself with a file of the user's.
  IniSchreiben(QString(), QString(), QStringLiteral("Adr_Speichern_In"), o + "/X-Satz.txt");
  DatensatzAusgabe satz;
  satz.felder[1] = QStringLiteral("$(id>/tmp/x)");
  DatensatzExportieren(satz);
  EXPECT_FALSE(QFileInfo(o + "/X-Satz.txt").isSymLink());
  EXPECT_TRUE(dateiLesen(o + "/X-Satz.txt").startsWith("\r\n$(id>/tmp/x)\r\n"));

  EXPECT_EQ(dateiLesen(geheim), privat);
  EXPECT_EQ(imHome(), QStringList{"geheim.txt"});
}

}  // namespace
