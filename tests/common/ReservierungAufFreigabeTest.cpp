// The reservation of an address file in a program folder on a real network share (sshfs, tools/freigabe.sh),
// where ZurIrada.ini is one account's and the other writes into it.
#include "common/Benutzer.h"
#include "common/Ini.h"
#include "common/Reservierung.h"
#include "support/kern/Freigabe.h"

#include <QFile>

namespace {

const QString kIni = QStringLiteral("ZurIrada.ini");

class ReservierungAufFreigabeTest : public FreigabeTest {
 protected:
  // Whether ZurIrada.ini on the server's disk names the user.
  bool nennt(const QString& benutzer) {
    return QString::fromLatin1(freigabe().serverLesen(kIni)).contains(benutzer, Qt::CaseInsensitive);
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

}  // namespace
