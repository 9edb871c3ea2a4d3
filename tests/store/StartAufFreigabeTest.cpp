// A start during a colleague's save on a real network share (sshfs, tools/freigabe.sh): the program folder and
// the address file on the share, the file reserved by the account that saves it, whose lock does not reach the
// other account's mount.
#include "common/Reservierung.h"
#include "platform/datei/SicheresSchreiben.h"
#include "store/OffeneAdressdatei.h"
#include "support/kern/Freigabe.h"

#include <QFile>

namespace {

const QString kDatei = QStringLiteral("kunden.dat");

class StartAufFreigabeTest : public FreigabeTest {
 protected:
  StartAufFreigabeTest() {
    for (int i = 0; i < 3000; ++i) alteSaetze << QStringLiteral("Nachname %1\tVorname\tStrasse %1\t").arg(i);
    neueSaetze = alteSaetze;
    neueSaetze[0].prepend(QStringLiteral("Neu "));
    neueSaetze << QStringLiteral("Neuer Satz\tvon Anna\t");
  }
  // What B's start reads of the file: as the program loads it, with the journal put back only where the file's
  // reservation is B's own or nobody's.
  AdressdateiInhalt startVonB(Journalfund& fund) {
    const Freigabe::Konto& b = freigabe().b();
    AlsKonto als(freigabe(), b);
    programmOrdnerUeber(b);
    AdressdateiLesung lesung = OffeneAdressdatei::lesen(freigabe().ueber(b, kDatei), ReservierungEigenOderFrei(kDatei));
    fund = lesung.journal;
    OffeneAdressdatei datei;
    return datei.zerlegen(lesung, QStringLiteral("Kunden"), std::nullopt);
  }
  // The records the program reads from these bytes.
  QStringList saetze(const QByteArray& bytes) {
    return OffeneAdressdatei().zerlegen(bytes, QStringLiteral("Kunden"), std::nullopt).datensaetze;
  }
  // Which of the two the records are, for a failure message.
  std::string welche(const QStringList& gelesen, const QByteArray& alt, const QByteArray& neu) {
    if (gelesen == saetze(alt)) return "the old records";
    if (gelesen == saetze(neu)) return "A's new records";
    return std::to_string(gelesen.size()) + " records beginning \"" + gelesen.value(0).toStdString() + "\"";
  }
  QStringList alteSaetze, neueSaetze;
};

// B's file, whose save by A rewrites it in place (A may not give a new file to B). B starts while A's save is
// half-way: B reads the old records from A's journal and leaves it be, whether A reserved the file or reservations are
// switched off (A's lock does not reach B's mount; A's save renews its journal). A's save ends as saved, the file
// holds A's records, no journal is left, and B's next start reads A's records.
class StartAufFreigabeReserviertTest : public StartAufFreigabeTest, public testing::WithParamInterface<bool> {};

TEST_P(StartAufFreigabeReserviertTest, AStartDuringAColleaguesSaveLeavesItsJournalBe) {
  const bool reserviert = GetParam();
  const Freigabe::Konto& a = freigabe().a();
  const Freigabe::Konto& b = freigabe().b();
  const QByteArray alt = AdressdateiBauen(QStringLiteral("Kunden"), alteSaetze);
  const QByteArray neu = AdressdateiBauen(QStringLiteral("Kunden"), neueSaetze);
  {
    AlsKonto als(freigabe(), b);
    ASSERT_EQ(DateiSicherSchreiben(freigabe().ueber(b, kDatei), alt), 0);
  }
  if (!reserviert)
    dateiSchreiben(freigabe().aufServer(QStringLiteral("ZurIrada.ini")), "[Allgemein]\r\nNoZurIrada=1\r\n");
  AlsKonto als(freigabe(), a);
  programmOrdnerUeber(a);
  NetzReservierung(1, kDatei);
  SichererSchreiber schreiber(freigabe().ueber(a, kDatei));
  ASSERT_TRUE(schreiber.imOrt()) << "A may not give a new file to B: the file must be rewritten where it stands";
  const qsizetype haelfte = neu.size() / 2;
  ASSERT_TRUE(schreiber.schreiben(QByteArrayView(neu).first(haelfte)));

  Journalfund fund;
  const AdressdateiInhalt waehrend = startVonB(fund);
  EXPECT_EQ(static_cast<int>(fund.art), static_cast<int>(Journalfund::Art::anderswo))
      << "B's start did not leave A's journal be";
  EXPECT_TRUE(waehrend.datensaetze == saetze(alt))
      << "B's start during A's save read " << welche(waehrend.datensaetze, alt, neu) << ", not the old records";

  ASSERT_TRUE(schreiber.schreiben(QByteArrayView(neu).sliced(haelfte)));
  EXPECT_EQ(schreiber.abschliessen(), 0) << "A's save failed";
  EXPECT_TRUE(freigabe().serverLesen(kDatei) == neu) << "the file does not hold A's save";
  EXPECT_EQ(freigabe().reste({kDatei, QStringLiteral("ZurIrada.ini")}).join(u' ').toStdString(), "")
      << "A's finished save left this beside the file";

  const AdressdateiInhalt danach = startVonB(fund);
  EXPECT_EQ(static_cast<int>(fund.art), static_cast<int>(Journalfund::Art::keiner))
      << "B's next start found a journal: " << qPrintable(fund.journal);
  EXPECT_TRUE(danach.datensaetze == saetze(neu))
      << "B's next start after A's save read " << welche(danach.datensaetze, alt, neu);
  EXPECT_TRUE(freigabe().serverLesen(kDatei) == neu) << "B's next start changed the file";
}

INSTANTIATE_TEST_SUITE_P(, StartAufFreigabeReserviertTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "reserviert" : "ohneReservierungen";
                         });

}  // namespace
