// The exchange file that each record export writes for letter templates and other programs, in a program folder
// that a group shares.
#include "common/Global.h"
#include "common/Ini.h"
#include "store/DatensatzExport.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/TestUmgebung.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

class AustauschdateiTest : public KartulonTest {};

// A folder of root's with the sticky bit, which the group may write: a colleague's link at X-Letzte.txt (here to a
// file of the user's) may be neither followed nor replaced. Nothing goes through it, and that the exchange file
// could not be written is said once per run, naming the file and the link, as the reservation says its own.
TEST_F(AustauschdateiTest, AColleaguesLinkThatCannotBeReplacedIsSaidOnce) {
  const QString grund = Testbenutzer::nichtMoeglich();
  if (!grund.isEmpty()) GTEST_SKIP() << grund.toStdString();
  using namespace Testbenutzer;
  const FuerAlleLesbar durchgang(tempPfad(QString()));
  const QString tausch = programmOrdner() + u"/X-Letzte.txt"_s;
  IniSchreiben(QString(), QString(), u"Adr_IniSpeichern_In"_s, tausch);
  IniSichern();
  const QString zedured = windowsOrdner() + u"/Zedured.ini"_s;
  ASSERT_TRUE(Zuteilen(windowsOrdner(), kErster, kGruppe, 0700));
  ASSERT_TRUE(Zuteilen(zedured, kErster, kGruppe, 0600));
  const QString privat = dateiSchreiben(tempPfad(u"home/notizen.txt"_s), "geheim");
  ASSERT_TRUE(Zuteilen(tempPfad(u"home"_s), kErster, kErster, 0700));
  ASSERT_TRUE(Zuteilen(privat, kErster, kErster, 0600));
  ASSERT_TRUE(Zuteilen(programmOrdner(), 0, kGruppe, 01775));
  ASSERT_TRUE(KollegenOrdner::verknuepfen(privat, tausch, kZweiter));

  DatensatzAusgabe ausgabe;
  ausgabe.felder[1] = u"Muster"_s;
  {
    AlsBenutzer ich(kErster, true);
    ASSERT_TRUE(ich.ok());
    DatensatzExportieren(ausgabe);
    DatensatzExportieren(ausgabe);
  }
  EXPECT_EQ(dateiLesen(privat), "geheim");
  EXPECT_EQ(QFileInfo(tausch).symLinkTarget(), privat);
  QList<ScriptedDialogs::Request> meldungen;
  for (const auto& r : dialoge().requests())
    if (r.title == u"Kartulon Austauschdatei"_s) meldungen << r;
  ASSERT_EQ(meldungen.size(), 1) << dialoge().requests().size();
  const QString text = meldungen[0].text;
  const QString kopf = u"Die Austauschdatei »"_s + tausch + u"« konnte nicht geschrieben werden. "_s;
  ASSERT_TRUE(text.startsWith(kopf)) << text.toStdString();
  // The cause names the link.
  EXPECT_TRUE(text.mid(kopf.size()).contains(u"»"_s + tausch + u"«"_s)) << text.toStdString();
  EXPECT_EQ(meldungen[0].style, vb::vbOKOnly | vb::vbExclamation);
}
