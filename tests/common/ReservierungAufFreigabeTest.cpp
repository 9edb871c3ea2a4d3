// The reservation of an address file in a program folder on a real network share (sshfs, tools/freigabe.sh),
// where ZurIrada.ini is one account's and the other writes into it.
#include "common/Benutzer.h"
#include "common/Ini.h"
#include "common/Reservierung.h"
#include "support/kern/Freigabe.h"
#include "support/kern/ZweiteKopie.h"

#include <QFile>

namespace {

const QString kIni = QStringLiteral("ZurIrada.ini");

class ReservierungAufFreigabeTest : public FreigabeTest {
 protected:
  // Whether ZurIrada.ini on the server's disk names the user.
  bool nennt(const QString& benutzer) {
    return QString::fromLatin1(freigabe().serverLesen(kIni)).contains(benutzer, Qt::CaseInsensitive);
  }
  // Who holds the address file by ZurIrada.ini on the server's disk ("" nobody).
  QString halter(const QString& sektion) {
    return IniInhalt(freigabe().serverLesen(kIni)).lesen(sektion, QStringLiteral("User"), QStringLiteral("<fehlt>"));
  }
};

// A made ZurIrada.ini (holding another file of hers); B reserves an address file there. B's reservation stands
// in the file, and A's next look at it sees it: nothing puts the file's old bytes back.
TEST_F(ReservierungAufFreigabeTest, AReservationInAColleaguesFileStands) {
  const Freigabe::Konto& a = freigabe().a();
  const Freigabe::Konto& b = freigabe().b();
  QString anna, bernd;  // the users' names as the program spells them
  {
    AlsKonto als(freigabe(), a);
    programmOrdnerUeber(a);
    anna = BenutzerName();
    NetzReservierung(1, QStringLiteral("adressen.dat"));
    ASSERT_TRUE(nennt(anna)) << "A's reservation was not written: " << qPrintable(dialoge().requests().value(0).text);
  }
  {
    AlsKonto als(freigabe(), b);
    programmOrdnerUeber(b);
    bernd = BenutzerName();
    NetzReservierung(1, QStringLiteral("kunden.dat"));
    EXPECT_TRUE(dialoge().requests().isEmpty()) << "B was told: " << qPrintable(dialoge().requests().value(0).text);
  }
  EXPECT_EQ(freigabe().reste({kIni}).join(u' ').toStdString(), "")
      << "B's reservation left this beside " << qPrintable(kIni);
  {
    AlsKonto als(freigabe(), a);
    programmOrdnerUeber(a);
    EXPECT_FALSE(ReservierungEigenOderFrei(QStringLiteral("kunden.dat"))) << "A does not see B's reservation";
    EXPECT_EQ(
        IniLesen(freigabe().ueber(a, kIni), QStringLiteral("UserJetzt_Kunden.dat"), QStringLiteral("User"), QString())
            .toStdString(),
        bernd.toStdString())
        << "A reads another holder of the reservation";
  }
  EXPECT_TRUE(nennt(bernd)) << "after A's look ZurIrada.ini holds no reservation of B's:\n"
                            << freigabe().serverLesen(kIni).toStdString();
}

// A and B close their address files at the same moment, each through her or his own mount (B's program a process
// of its own, running as B), again and again: every release stands, however their writes of ZurIrada.ini meet,
// and nothing is left beside the file.
TEST_F(ReservierungAufFreigabeTest, TwoReleasesAtTheSameMomentBothStand) {
  const Freigabe::Konto& a = freigabe().a();
  const Freigabe::Konto& b = freigabe().b();
  AlsKonto als(freigabe(), a);
  programmOrdnerUeber(a);
  ZweiteKopie bernd(freigabe().ueber(b), b.name, b.uid, freigabe().gruppe());
  ASSERT_TRUE(bernd.ok()) << qPrintable(bernd.fehler());
  const QString adressen = QStringLiteral("UserJetzt_Adressen.Dat");
  const QString kunden = QStringLiteral("UserJetzt_Kunden.Dat");
  for (int runde = 1; runde <= 20; ++runde) {
    SCOPED_TRACE(runde);
    NetzReservierung(1, QStringLiteral("adressen.dat"));
    ASSERT_TRUE(bernd.geben(1, QStringLiteral("kunden.dat")) && bernd.fertig(60000)) << qPrintable(bernd.meldungen());
    ASSERT_FALSE(halter(adressen).isEmpty()) << freigabe().serverLesen(kIni).toStdString();
    ASSERT_FALSE(halter(kunden).isEmpty()) << freigabe().serverLesen(kIni).toStdString();
    ASSERT_TRUE(bernd.geben(0, QStringLiteral("kunden.dat")));
    NetzReservierung(0, QStringLiteral("adressen.dat"));
    ASSERT_TRUE(bernd.fertig(60000)) << qPrintable(bernd.meldungen());
    ASSERT_EQ(halter(adressen).toStdString(), "") << "A's release is lost:\n"
                                                  << freigabe().serverLesen(kIni).toStdString();
    ASSERT_EQ(halter(kunden).toStdString(), "") << "B's release is lost:\n"
                                                << freigabe().serverLesen(kIni).toStdString();
  }
  EXPECT_TRUE(dialoge().requests().isEmpty()) << qPrintable(dialoge().requests().value(0).text);
  EXPECT_TRUE(bernd.meldungen().isEmpty()) << qPrintable(bernd.meldungen());
  EXPECT_EQ(freigabe().reste({kIni}).join(u' ').toStdString(), "");
}

}  // namespace
