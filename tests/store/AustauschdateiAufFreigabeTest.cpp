// The exchange file in a program folder on a real network share (sshfs, tools/freigabe.sh) that two accounts use at
// the same moment: the lock of one mount does not reach the other.
#include "common/Global.h"
#include "common/Ini.h"
#include "platform/datei/SicheresSchreiben.h"
#include "platform/vb/IniDatei.h"
#include "store/DatensatzExport.h"
#include "support/kern/Freigabe.h"

#include <QFile>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kTausch = u"X-Letzte.txt"_s;
const QByteArray kMarke = "[ZuletztNr]\r\n99=ja\r\n";

class AustauschdateiAufFreigabeTest : public FreigabeTest {};

// A's exchange file holds only the marker of her start. B's close rewrites it in place (he may not give a new file to
// A) and is half-way when A's close writes it: his save's journal stands beside the file, young and renewed. A's
// close writes nothing over it, and her message names the other save and its journal, not a bare "konnte nicht
// geschrieben werden". Once B's save is gone, A's next export writes the file.
TEST_F(AustauschdateiAufFreigabeTest, ACloseBesideAColleaguesCloseNamesTheOtherSave) {
  const Freigabe::Konto& a = freigabe().a();
  const Freigabe::Konto& b = freigabe().b();
  const QString tausch = freigabe().ueber(a, kTausch);
  {
    AlsKonto als(freigabe(), a);
    ASSERT_EQ(DateiSicherSchreiben(tausch, kMarke, nullptr, Ordnertor::Art::einstellung), 0);
  }
  std::optional<SichererSchreiber> kollege;
  {
    AlsKonto als(freigabe(), b);
    kollege.emplace(freigabe().ueber(b, kTausch), QString(), Dateistand(), Ordnertor::Art::einstellung);
  }
  ASSERT_TRUE(kollege->imOrt()) << "B may not give a new file to A: the file must be rewritten where it stands";
  ASSERT_EQ(static_cast<int>(kollege->stufe()), static_cast<int>(SichererSchreiber::Stufe::journal));

  AlsKonto als(freigabe(), a);
  programmOrdnerUeber(a);
  IniSchreiben(QString(), QString(), u"Adr_IniSpeichern_In"_s, tausch);
  IniSichern();
  DatensatzAusgabe ausgabe;
  for (int i = 0; i < 24; ++i) ausgabe.bezeichnungen[i] = u"Feld %1"_s.arg(i);
  ausgabe.felder[1] = u"Muster"_s;
  {
    const Profil::Stapel stapel;  // as the close writes
    DatensatzExportieren(ausgabe);
  }
  QStringList meldungen;
  for (const auto& r : dialoge().requests())
    if (r.title == u"Kartulon Austauschdatei"_s) meldungen << r.text;
  ASSERT_EQ(meldungen.size(), 1) << dialoge().requests().size();
  EXPECT_EQ(meldungen[0].toStdString(),
            (u"Die Austauschdatei »"_s + tausch +
             u"« konnte nicht geschrieben werden. Ein anderes Speichern der Datei ist noch nicht abgeschlossen, "
             u"etwa von Kartulon eines Kollegen zur selben Zeit; ihr vorheriger Stand steht im Journal »"_s +
             tausch +
             u"-journal«.\r\n\r\nBriefvorlagen und andere Programme, die die zuletzt gezeigte Adresse daraus lesen, "
             u"erhalten sie deshalb nicht."_s)
                .toStdString());
  EXPECT_EQ(freigabe().serverLesen(kTausch), kMarke) << "A's close wrote over B's save at work";

  // B's save is left: his old bytes stay, his journal goes. A's next export writes the file.
  kollege.reset();
  {
    const Profil::Stapel stapel;
    DatensatzExportieren(ausgabe);
  }
  EXPECT_TRUE(freigabe().serverLesen(kTausch).contains("01=Muster")) << freigabe().serverLesen(kTausch).constData();
  EXPECT_EQ(freigabe().reste({kTausch}).join(u' ').toStdString(), "");
}

}  // namespace
