// Read-only decision and the reservation of address files in ZurIrada.ini, with two users and a fixed clock.
#include "common/Global.h"
#include "common/GrossKlein.h"
#include "common/Ini.h"
#include "common/Reservierung.h"
#include "platform/datei/Dateirechte.h"
#include "platform/datei/Ordnertor.h"
#include "platform/datei/Sperrdatei.h"
#include "platform/vb/Clock.h"
#include "platform/vb/IniDatei.h"
#include "platform/vb/Programm.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/Oeffnungswache.h"
#include "support/kern/TestUmgebung.h"
#include "support/kern/ZweiteKopie.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <atomic>
#include <cerrno>
#include <functional>
#include <optional>

namespace {

// The section is the file name proper-cased by the word-start rule (sections compare without case).
const QString kDatei = QStringLiteral("kartulon.dat");
// The computer the fixture's system facts give, and another one the same user works at.
const Rechner kHier{QStringLiteral("buero-1"), QStringLiteral("0123456789abcdef0123456789abcdef")};
const Rechner kDort{QStringLiteral("buero-2"), QStringLiteral("fedcba9876543210fedcba9876543210")};

// The section of another address file, another user's.
const QString kKunden = QStringLiteral("UserJetzt_Kunden.Dat");

// RechnerKennung as the program writes it: the computer's digest, "-" and the first eight hexadecimal digits of the
// SHA-256 of digest, User and Seit, each followed by a line feed. Other copies of the program on other computers
// read it: the form stays as it is.
QString versiegelt(const QString& kennung, const QString& user, const QString& seit) {
  const QByteArray daten = (kennung + u'\n' + user + u'\n' + seit + u'\n').toUtf8();
  return kennung + u'-' +
         QString::fromLatin1(QCryptographicHash::hash(daten, QCryptographicHash::Sha256).toHex().left(8));
}
// Prozess as the program writes it: the process's lauf, id and start, each followed by "-", and the seal of these
// three as above.
QString prozessWert(const Prozessstand& p, const QString& user, const QString& seit) {
  const QString kern = p.lauf + u'-' + QString::number(p.pid) + u'-' + QString::number(p.start);
  return versiegelt(kern, user, seit);
}

}  // namespace

class ReservierungTest : public KartulonTest {
 protected:
  void SetUp() override {
    KartulonTest::SetUp();
    ich(QStringLiteral("Maier"));
  }
  void ich(const QString& name) { IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), name); }
  QString ini() const { return programmOrdner() + QStringLiteral("/ZurIrada.ini"); }
  QString sektion() const { return QStringLiteral("UserJetzt_") + WortAnfaengeGross(kDatei); }
  QString lesen(const QString& key) { return lesen(key, sektion()); }
  QString lesen(const QString& key, const QString& sektion) {
    return IniLesen(ini(), sektion, key, QStringLiteral("<fehlt>"));
  }
  // The file as another program left it (the switch NoZurIrada already written back once).
  void belegt(const QString& user, const QDateTime& seit) {
    IniSchreiben(ini(), QStringLiteral("Allgemein"), QStringLiteral("NoZurIrada"), QStringLiteral("0"));
    IniSchreiben(ini(), sektion(), QStringLiteral("User"), user);
    IniSchreiben(ini(), sektion(), QStringLiteral("Seit"), seit.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
  }
  // The computer the entry names, as a computer that writes it leaves it.
  void amRechner(const Rechner& r) {
    IniSchreiben(ini(), sektion(), QStringLiteral("Rechner"), r.name);
    IniSchreiben(ini(), sektion(), QStringLiteral("RechnerKennung"), r.kennung);
  }
  QDateTime vorMinuten(int m) { return standardZeit().addSecs(-60 * m); }
  // ZurIrada.ini as the first user left it, free, in a program folder that he and the group share.
  void geteilt(mode_t ordnerModus, mode_t dateiModus) {
    using namespace Testbenutzer;
    ASSERT_EQ(::chmod(QFile::encodeName(tempPfad("")).constData(), 0755), 0);
    ASSERT_TRUE(Zuteilen(programmOrdner(), kErster, kGruppe, ordnerModus));
    belegt(QString(), vorMinuten(10));
    ASSERT_TRUE(Zuteilen(ini(), kErster, kGruppe, dateiModus));
  }
  int meldungen() {
    int n = 0;
    for (const auto& r : dialoge().requests())
      if (r.title == QStringLiteral("Kartulon Datei-Reservierung")) ++n;
    return n;
  }
  // The start's one question about another's reservation (read-only or not at all), naming the file, how long it
  // has been held, by whom and where (seitUndWer: what stands between " wird seit " and " genutzt."); read-only.
  void gefragt(const QString& seitUndWer) {
    ASSERT_EQ(meldungen(), 1);
    const auto& m = dialoge().requests().first();
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("Kartulon (") + WortAnfaengeGross(kDatei) +
                                  QStringLiteral(") wird seit ") + seitUndWer +
                                  QStringLiteral(" genutzt.\r\n\r\nWählen Sie bitte ...")))
        << m.text.toStdString();
    EXPECT_EQ(m.style, vb::vbOKCancel | vb::vbCritical | vb::vbMsgBoxHelpButton);
    EXPECT_EQ(NurLesen, -1);
  }
  // The file held here while the entry became another's (it was open before): renewing and releasing here leave
  // the entry as it is.
  void erneuertUndFreigegebenBleibt(const QByteArray& eintrag) {
    ReservierteDatei = WortAnfaengeGross(kDatei);
    Clock::advance(60 * 1000);
    ReservierungErneuern(kDatei);
    ReservierungErneuern(kDatei, 60);
    NetzReservierung(0, kDatei);
    ASSERT_TRUE(Profil::sichern());
    EXPECT_EQ(dateiLesen(ini()), eintrag);
  }
  // Reserved here without a word: the entry names this user, this computer and this process, at the fixture's time.
  void hierReserviert() {
    const QString seit = QStringLiteral("10.12.2026 12:00:00");
    EXPECT_EQ(meldungen(), 0);
    EXPECT_EQ(NurLesen, 0);
    EXPECT_EQ(lesen("User"), QStringLiteral("Maier"));
    EXPECT_EQ(lesen("Seit"), seit);
    EXPECT_EQ(lesen("Rechner"), kHier.name);
    EXPECT_EQ(lesen("RechnerKennung"), versiegelt(kHier.kennung, QStringLiteral("Maier"), seit));
    EXPECT_EQ(lesen("Prozess"), prozessWert(sysInfo().prozessWerte, QStringLiteral("Maier"), seit));
  }
  // Each case of a table starts without the file, with nothing said and nothing held here.
  void neuerFall() {
    QFile::remove(ini());
    dialoge().clear();
    NurLesen = 0;
    ReservierteDatei.clear();
  }
  // A start that finds the entry as it stands: where gemeldet is empty, the entry holds for nobody, and the start takes
  // the file here without a word; else the file is another's: the start asks, naming the holder as gemeldet says
  // (between the time and " genutzt."), and leaves the entry as it was. The file as the start found it.
  QByteArray startMitEintrag(const QString& gemeldet) {
    EXPECT_TRUE(Profil::sichern());
    const QByteArray vorher = dateiLesen(ini());
    EXPECT_EQ(ReservierungEigenOderFrei(kDatei), gemeldet.isEmpty());
    dialoge().answer(vb::vbOK);
    NetzReservierung(1, kDatei);
    if (gemeldet.isEmpty()) {
      hierReserviert();
      return vorher;
    }
    gefragt(QStringLiteral("10,0 Minuten ") + gemeldet);
    EXPECT_TRUE(Profil::sichern());
    EXPECT_EQ(dateiLesen(ini()), vorher);  // the entry stays the other's
    return vorher;
  }
  // The start of a whole ZurIrada.ini of another program's, up to its entry of this program's file.
  QString kopf() const {
    return QStringLiteral("[Allgemein]\r\nNoZurIrada=0\r\n[") + sektion() + QStringLiteral("]\r\n");
  }
  // Its section of another file, released.
  static QString kundenFrei() { return u'[' + kKunden + QStringLiteral("]\r\nUser=\r\nSeit=10.12.2026 11:30:00\r\n"); }
  struct Tausch {
    bool gehalten = false;   // the program could be held in its open
    bool getauscht = false;  // the other's version took the file's place
  };
  // Runs aendern while another program that takes no lock puts its version of ZurIrada.ini (seine) in the file's
  // place, at this program's first look into its folder after its own write reached the file (a rename is no open:
  // the step holds nothing up).
  Tausch nachDemSchreiben(const QByteArray& seine, const std::function<void()>& aendern) {
    const QString anderer = dateiSchreiben(tempPfad(QStringLiteral("anderer/ZurIrada.ini")), seine);
    struct stat vorher {};
    EXPECT_EQ(::lstat(QFile::encodeName(ini()).constData(), &vorher), 0);
    Tausch t;
    std::optional<Oeffnungswache> wache;
    wache.emplace(programmOrdner(), ::getpid(), [&](const QString&) {
      struct stat st {};
      if (::lstat(QFile::encodeName(ini()).constData(), &st) != 0 ||
          (st.st_ino == vorher.st_ino && st.st_size == vorher.st_size && st.st_mtim.tv_nsec == vorher.st_mtim.tv_nsec &&
           st.st_mtim.tv_sec == vorher.st_mtim.tv_sec))
        return true;
      t.getauscht = ::rename(QFile::encodeName(anderer).constData(), QFile::encodeName(ini()).constData()) == 0;
      return false;
    });
    t.gehalten = wache->ok() && wache->haelt();
    aendern();
    return t;
  }
};

TEST_F(ReservierungTest, AFreeFileIsReservedForThisUser) {
  NetzReservierung(1, kDatei);
  EXPECT_EQ(lesen("User"), QStringLiteral("Maier"));
  EXPECT_EQ(lesen("Seit"), QStringLiteral("10.12.2026 12:00:00"));
  EXPECT_EQ(lesen("NoZurIrada", QStringLiteral("Allgemein")),
            QStringLiteral("0"));  // written back after the first call
  EXPECT_EQ(NurLesen, 0);
  EXPECT_EQ(meldungen(), 0);
  EXPECT_EQ(ReservierteDatei, WortAnfaengeGross(kDatei));
}

TEST_F(ReservierungTest, AnotherUsersReservationHoldsForFiveHours) {
  struct Fall {
    const char* name;
    QString user;
    QDateTime seit;
    bool gemeldet;
  };
  const Fall faelle[] = {
      {"299 minutes ago", "Weber", vorMinuten(299), true},  {"300 minutes ago", "Weber", vorMinuten(300), true},
      {"301 minutes ago", "Weber", vorMinuten(301), false}, {"six hours ahead", "Weber", vorMinuten(-360), false},
      {"own name", "Maier", vorMinuten(10), false},         {"own name in other case", "maier", vorMinuten(10), true},
      {"Seit not a date", "Weber", QDateTime(), false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // Each entry as an older copy makes it afresh: over the keys a row before left, a changed User or Seit would
    // be an older copy's rewrite of this computer's entry, an unknown computer's.
    QFile::remove(ini());
    dialoge().clear();
    NurLesen = 0;
    belegt(f.user, f.seit);
    if (!f.seit.isValid()) IniSchreiben(ini(), sektion(), QStringLiteral("Seit"), QStringLiteral("gestern"));
    const QByteArray vorher = dateiLesen(ini());
    dialoge().answer(vb::vbOK);
    NetzReservierung(1, kDatei);
    EXPECT_EQ(meldungen(), f.gemeldet ? 1 : 0);
    if (f.gemeldet) {
      EXPECT_EQ(NurLesen, -1);
      EXPECT_EQ(dateiLesen(ini()), vorher);  // the other user's entry stays as it was
    } else {
      EXPECT_EQ(NurLesen, 0);
      EXPECT_EQ(lesen("User"), QStringLiteral("Maier"));
      EXPECT_EQ(lesen("Seit"), QStringLiteral("10.12.2026 12:00:00"));
    }
  }
}

// Whether the reservation is the user's own or nobody's, by the rules of the reservation itself; asked before
// a load, it reserves nothing, writes nothing (not even the switch) and asks nothing.
TEST_F(ReservierungTest, WhetherAReservationIsTheUsersOwnOrNobodys) {
  struct Fall {
    const char* name;
    QString user;
    QDateTime seit;
    const char* schalter;
    bool eigenOderFrei;
  };
  const Fall faelle[] = {
      {"no reservation file", {}, {}, nullptr, true},
      {"released", "", vorMinuten(10), "0", true},
      {"another user's", "Weber", vorMinuten(10), "0", false},
      {"another user's, 300 minutes ago", "Weber", vorMinuten(300), "0", false},
      {"another user's, 301 minutes ago", "Weber", vorMinuten(301), "0", true},
      {"another user's, six hours ahead", "Weber", vorMinuten(-360), "0", true},
      {"another user's, Seit not a date", "Weber", {}, "0", true},
      {"own name", "Maier", vorMinuten(10), "0", true},
      {"own name in other case", "maier", vorMinuten(10), "0", false},
      {"reservations switched off", "Weber", vorMinuten(10), "1", true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    QFile::remove(ini());
    if (f.schalter) {
      belegt(f.user, f.seit);
      IniSchreiben(ini(), QStringLiteral("Allgemein"), QStringLiteral("NoZurIrada"), QString::fromLatin1(f.schalter));
      if (!f.seit.isValid()) IniSchreiben(ini(), sektion(), QStringLiteral("Seit"), QStringLiteral("gestern"));
      // On disk now: writes in quick succession are gathered.
      ASSERT_TRUE(Profil::sichern());
    }
    const QByteArray vorher = dateiLesen(ini());
    EXPECT_EQ(ReservierungEigenOderFrei(kDatei), f.eigenOderFrei);
    EXPECT_EQ(ReservierungEigenOderFrei(kDatei.toUpper()), f.eigenOderFrei);
    EXPECT_EQ(dateiLesen(ini()), vorher);
    EXPECT_EQ(QFile::exists(ini()), f.schalter != nullptr);
    EXPECT_EQ(NurLesen, 0);
    EXPECT_TRUE(dialoge().requests().isEmpty());
  }
}

// The same user at two computers: a save on one is not held off by the other's file lock, so her reservation on
// the other computer holds as another user's would, and the message says where the file is open. Her own on this
// computer, an entry that names no computer (an older copy's) and a stale one are hers as ever.
TEST_F(ReservierungTest, TheSameUserOnAnotherComputerHoldsTheFileAsAnotherUserWould) {
  ASSERT_EQ(sysInfo().rechner().kennung, kHier.kennung);
  struct Fall {
    const char* name;
    QString user;
    std::optional<Rechner> rechner;  // none: an entry without the computer
    int vorMinuten;
    QString gemeldet;  // what the message says between the time and " genutzt."; "" for no message
  };
  const Fall faelle[] = {
      {"own name, another computer", "Maier", kDort, 10, QStringLiteral("von Maier auf dem Rechner buero-2")},
      {"own name, another computer of this one's name", "Maier", Rechner{kHier.name, kDort.kennung}, 10,
       QStringLiteral("von Maier auf einem anderen Rechner")},
      {"own name, another computer without a name", "Maier", Rechner{QString(), kDort.kennung}, 10,
       QStringLiteral("von Maier auf einem anderen Rechner")},
      {"another user, another computer", "Weber", kDort, 10, QStringLiteral("von Weber auf dem Rechner buero-2")},
      {"another user, this computer", "Weber", kHier, 10, QStringLiteral("von Weber")},
      {"own name, this computer", "Maier", kHier, 10, {}},
      {"own name, no computer", "Maier", std::nullopt, 10, {}},
      {"own name, another computer, stale", "Maier", kDort, 301, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    neuerFall();
    belegt(f.user, vorMinuten(f.vorMinuten));
    if (f.rechner) amRechner(*f.rechner);
    startMitEintrag(f.gemeldet);
  }
}

// While this computer holds the file, the same user's second computer took it over (the reservation had grown
// stale): renewing and releasing here leave the other computer's entry as it is. Her release here of her own
// clears the computer with the name, so that an older copy's next reservation is not taken for this computer's.
TEST_F(ReservierungTest, RenewingAndReleasingLeaveTheOtherComputersReservation) {
  NetzReservierung(1, kDatei);
  ASSERT_EQ(lesen("RechnerKennung"), versiegelt(kHier.kennung, QStringLiteral("Maier"), lesen("Seit")));
  Clock::advance(301LL * 60 * 1000);
  sysInfo().rechnerWerte = kDort;
  NetzReservierung(1, kDatei);
  ASSERT_EQ(meldungen(), 0);
  ASSERT_EQ(lesen("RechnerKennung"), versiegelt(kDort.kennung, QStringLiteral("Maier"), lesen("Seit")));
  ASSERT_TRUE(Profil::sichern());
  const QByteArray dort = dateiLesen(ini());

  sysInfo().rechnerWerte = kHier;
  ASSERT_NO_FATAL_FAILURE(erneuertUndFreigegebenBleibt(dort));

  sysInfo().rechnerWerte = kDort;
  NetzReservierung(1, kDatei);
  NetzReservierung(0, kDatei);
  EXPECT_EQ(lesen("User"), QString());
  EXPECT_EQ(lesen("Rechner"), QString());
  EXPECT_EQ(lesen("RechnerKennung"), QString());
  EXPECT_EQ(lesen("Seit"), QStringLiteral("10.12.2026 17:02:00"));  // Seit is not touched
}

// The computer's keys as they stand decide whose entry it is: the same digest with another host name is another
// computer (a cloned one), and an entry whose User or Seit no longer fits the seal of its keys was rewritten by an
// older copy of the program somewhere: an unknown computer's. Either holds as another's, and renewing and releasing
// here leave it as it is.
TEST_F(ReservierungTest, TheComputerKeysTellWhoseEntryItIs) {
  const auto zeit = [](const QDateTime& t) { return t.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")); };
  const QString seit = zeit(vorMinuten(10));
  const QString frueher = zeit(vorMinuten(20));
  const QString maier = QStringLiteral("Maier");
  const QString weber = QStringLiteral("Weber");
  struct Fall {
    const char* was;
    QString user, seit, rechner, kennung;  // the entry
    QString gemeldet;  // what the message says between the time and " genutzt."; "" for none: taken here
  };
  const Fall faelle[] = {
      {"own name, this computer", maier, seit, kHier.name, versiegelt(kHier.kennung, maier, seit), {}},
      {"own name, this computer, its name in other case",
       maier,
       seit,
       QStringLiteral("BUERO-1"),
       versiegelt(kHier.kennung, maier, seit),
       {}},
      {"own name, this computer's digest, another name", maier, seit, QStringLiteral("buero-9"),
       versiegelt(kHier.kennung, maier, seit), QStringLiteral("von Maier auf dem Rechner buero-9")},
      {"the same, as the program wrote it before", maier, seit, QStringLiteral("buero-9"), kHier.kennung,
       QStringLiteral("von Maier auf dem Rechner buero-9")},
      {"another user, this computer's digest, another name", weber, seit, QStringLiteral("buero-9"),
       versiegelt(kHier.kennung, weber, seit), QStringLiteral("von Weber auf dem Rechner buero-9")},
      {"another user, this computer", weber, seit, kHier.name, versiegelt(kHier.kennung, weber, seit),
       QStringLiteral("von Weber")},
      {"own name, another computer", maier, seit, kDort.name, versiegelt(kDort.kennung, maier, seit),
       QStringLiteral("von Maier auf dem Rechner buero-2")},
      {"own name, this computer's entry with Seit rewritten", maier, seit, kHier.name,
       versiegelt(kHier.kennung, maier, frueher), QStringLiteral("von Maier auf einem unbekannten Rechner")},
      {"another user over this computer's entry, User and Seit rewritten", weber, seit, kHier.name,
       versiegelt(kHier.kennung, maier, frueher), QStringLiteral("von Weber auf einem unbekannten Rechner")},
      {"another user over this computer's entry, User rewritten", weber, seit, kHier.name,
       versiegelt(kHier.kennung, maier, seit), QStringLiteral("von Weber auf einem unbekannten Rechner")},
      {"own name, another computer's entry with Seit rewritten", maier, seit, kDort.name,
       versiegelt(kDort.kennung, maier, frueher), QStringLiteral("von Maier auf einem unbekannten Rechner")},
      {"a seal that is none", maier, seit, kHier.name, kHier.kennung + QStringLiteral("-"),
       QStringLiteral("von Maier auf einem unbekannten Rechner")},
      {"own name, rewritten, stale",
       maier,
       zeit(vorMinuten(301)),
       kHier.name,
       versiegelt(kHier.kennung, maier, zeit(vorMinuten(320))),
       {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    neuerFall();
    Clock::setFixed(standardZeit());
    belegt(f.user, vorMinuten(10));
    IniSchreiben(ini(), sektion(), QStringLiteral("Seit"), f.seit);
    amRechner({f.rechner, f.kennung});
    const QByteArray vorher = startMitEintrag(f.gemeldet);
    if (f.gemeldet.isEmpty()) {
      NetzReservierung(0, kDatei);
      EXPECT_EQ(lesen("User"), QString());
      continue;
    }
    NurLesen = 0;
    ASSERT_NO_FATAL_FAILURE(erneuertUndFreigegebenBleibt(vorher));
  }
}

// Another program that takes no lock (an older copy) wrote its version of ZurIrada.ini between this one's look and
// its write, and it took the place of this one's write: the read-back finds it, and the reservation is decided again
// on what it left. Another's reservation (another user's, or this user's on another computer) holds: the file opens
// read-only with the question the start asks when it finds one, and the entry stays theirs. Where the entry is free
// (released meanwhile, or stale), the file is reserved on top of what the other wrote, whose release of another file
// stays.
TEST_F(ReservierungTest, AnotherWhoWonTheRaceToWriteHoldsTheFile) {
  const QString jetzt = QStringLiteral("10.12.2026 12:00:00");
  struct Fall {
    const char* was;
    QString eintrag;  // the section's lines the other program leaves
    int antwort;
    QString gemeldet;  // what the question says between the time and " genutzt."; "": reserved here
  };
  const Fall faelle[] = {
      {"another user", QStringLiteral("User=Weber\r\nSeit=") + jetzt + QStringLiteral("\r\n"), vb::vbOK,
       QStringLiteral("von Weber")},
      {"the user on another computer",
       QStringLiteral("User=Maier\r\nSeit=") + jetzt + QStringLiteral("\r\nRechner=buero-2\r\nRechnerKennung=") +
           versiegelt(kDort.kennung, QStringLiteral("Maier"), jetzt) + QStringLiteral("\r\n"),
       vb::vbOK, QStringLiteral("von Maier auf dem Rechner buero-2")},
      {"another user, Abbrechen", QStringLiteral("User=Weber\r\nSeit=") + jetzt + QStringLiteral("\r\n"), vb::vbCancel,
       QStringLiteral("von Weber")},
      {"released meanwhile", QStringLiteral("User=\r\nSeit=") + jetzt + QStringLiteral("\r\n"), vb::vbOK, {}},
      {"a stale entry", QStringLiteral("User=Weber\r\nSeit=10.12.2026 06:00:00\r\n"), vb::vbOK, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    neuerFall();
    ReservierungFehlerGemeldet = false;
    belegt(QString(), vorMinuten(10));
    ASSERT_TRUE(Profil::sichern());
    const QByteArray seine = (kopf() + f.eintrag + kundenFrei()).toLatin1();
    dialoge().answer(f.antwort);
    const Tausch tausch = nachDemSchreiben(seine, [&] {
      if (f.antwort == vb::vbCancel) {
        EXPECT_THROW(NetzReservierung(1, kDatei), vb::Programm::Beendet);
        EXPECT_EQ(programmEnden(), QList<int>({0}));
      } else {
        NetzReservierung(1, kDatei);
      }
    });
    if (!tausch.gehalten) GTEST_SKIP() << "the program cannot be held in its open here (no fanotify)";
    ASSERT_TRUE(tausch.getauscht) << "the program opened nothing in its folder after its write";
    ASSERT_TRUE(Profil::sichern());
    EXPECT_EQ(lesen("User", kKunden), QString());  // the other's release stays
    if (f.gemeldet.isEmpty()) {
      EXPECT_EQ(meldungen(), 0) << qPrintable(dialoge().requests().value(0).text);
      EXPECT_EQ(NurLesen, 0);
      EXPECT_EQ(lesen("User"), QStringLiteral("Maier"));
      EXPECT_EQ(lesen("Seit"), jetzt);
      EXPECT_EQ(ReservierteDatei, WortAnfaengeGross(kDatei));
      continue;
    }
    EXPECT_EQ(dateiLesen(ini()), seine);  // the other's entry stays
    gefragt(QStringLiteral("0 Sekunden ") + f.gemeldet);
    EXPECT_TRUE(ReservierteDatei.isEmpty());
  }
}

// The same for a release and a renewal: another program's version of the file, made from the file as it stood before
// this program's write, took its place; this program's change is gone from it. The read-back finds that out, and
// the change is made again on top of what the other wrote, whose own change (a release of another file) stays.
TEST_F(ReservierungTest, AReleaseOrRenewalThatAnotherWroteOverIsMadeAgain) {
  struct Fall {
    const char* was;
    std::function<void()> aendern;
    QString user, seit;  // this program's entry afterwards
  };
  const Fall faelle[] = {
      {"a release", [] { NetzReservierung(0, kDatei); }, QString(), QStringLiteral("10.12.2026 12:00:00")},
      {"a renewal", [] { ReservierungErneuern(kDatei); }, QStringLiteral("Maier"),
       QStringLiteral("10.12.2026 12:01:00")},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    neuerFall();
    Clock::setFixed(standardZeit());
    belegt(QString(), vorMinuten(10));
    NetzReservierung(1, kDatei);
    ASSERT_EQ(lesen("User"), QStringLiteral("Maier"));
    IniSchreiben(ini(), kKunden, QStringLiteral("User"), QStringLiteral("Weber"));
    IniSchreiben(ini(), kKunden, QStringLiteral("Seit"), QStringLiteral("10.12.2026 11:30:00"));
    ASSERT_TRUE(Profil::sichern());
    Clock::advance(60 * 1000);
    // The other program read the file as it stands now, and released its file.
    QByteArray seine = dateiLesen(ini());
    seine.replace("User=Weber", "User=");
    ASSERT_NE(seine, dateiLesen(ini()));
    const Tausch tausch = nachDemSchreiben(seine, f.aendern);
    if (!tausch.gehalten) GTEST_SKIP() << "the program cannot be held in its open here (no fanotify)";
    ASSERT_TRUE(tausch.getauscht) << "the program opened nothing in its folder after its write";
    ASSERT_TRUE(Profil::sichern());
    EXPECT_EQ(lesen("User"), f.user);
    EXPECT_EQ(lesen("Seit"), f.seit);
    EXPECT_EQ(lesen("User", kKunden), QString());
    EXPECT_EQ(meldungen(), 0) << qPrintable(dialoge().requests().value(0).text);
  }
}

// Two copies of the program change ZurIrada.ini at the same moment, each its own entry: this one releases its file
// while another copy (a process of its own, as a colleague's close) releases another. This one is held in its write,
// after its last read of the file, until the other copy is done or waits for this one's lock: the other makes its
// change on what this one wrote, and both releases stand.
TEST_F(ReservierungTest, TwoCopiesChangingTheFileAtTheSameMomentBothLand) {
  ZweiteKopie weber(programmOrdner(), QStringLiteral("Weber"));
  ASSERT_TRUE(weber.ok()) << qPrintable(weber.fehler());
  ASSERT_TRUE(weber.geben(1, QStringLiteral("kunden.dat")) && weber.fertig(60000)) << qPrintable(weber.meldungen());
  NetzReservierung(1, kDatei);
  ASSERT_EQ(lesen("User", kKunden), QStringLiteral("Weber"));
  ASSERT_EQ(lesen("User"), QStringLiteral("Maier"));
  const QByteArray sperre = "ZurIrada.ini.sperre";

  // The other copy's look at a lock that stands.
  std::atomic<bool> sahSperre{false};
  Oeffnungswache seine(programmOrdner(), weber.pid(), [&](const QString& pfad) {
    if (!pfad.endsWith(QString::fromLatin1(sperre))) return true;
    sahSperre = true;
    return false;
  });
  std::atomic<bool> gegeben{false}, weberFertig{false};
  std::optional<Oeffnungswache> wache;
  wache.emplace(programmOrdner(), ::getpid(), [&](const QString& pfad) {
    // Within the write: what it opens in the folder beside the file and its lock (the new file, the folder).
    if (pfad == ini() || pfad.endsWith(QString::fromLatin1(sperre))) return true;
    gegeben = weber.geben(0, QStringLiteral("kunden.dat"));
    for (int i = 0; gegeben && i < 6000 && !sahSperre && !weberFertig; ++i) weberFertig = weber.fertig(10);
    return false;
  });
  if (!wache->haelt() || !seine.haelt()) GTEST_SKIP() << "the program cannot be held in its open here (no fanotify)";
  NetzReservierung(0, kDatei);
  wache.reset();
  ASSERT_TRUE(gegeben) << "the program opened nothing in its folder while it wrote";
  ASSERT_TRUE(weberFertig || weber.fertig(60000)) << qPrintable(weber.meldungen());
  EXPECT_EQ(lesen("User"), QString());
  EXPECT_EQ(lesen("User", kKunden), QString()) << "the other copy's release is lost:\n"
                                               << dateiLesen(ini()).toStdString();
  EXPECT_EQ(meldungen(), 0);
  EXPECT_TRUE(weber.meldungen().isEmpty()) << qPrintable(weber.meldungen());
  EXPECT_FALSE(QFile::exists(programmOrdner() + u'/' + QString::fromLatin1(sperre)));
}

// An entry names the process that holds it. Where that process ran in this boot and process space of this computer
// and is gone now (a program killed, whose close released nothing), the entry holds for nobody, whoever's it is and
// whatever computer its other keys name; a process that runs, one of another boot or process space, or an entry
// whose process no longer fits its seal (rewritten by an older copy) holds as ever.
TEST_F(ReservierungTest, AnEntryOfAProcessKnownGoneHereIsNotHonoured) {
  const Prozessstand hier = sysInfo().prozessWerte;
  const Prozessstand weg{hier.lauf, 5150, 777};
  const Prozessstand laeuft{hier.lauf, 5151, 778};
  const Prozessstand andererLauf{QStringLiteral("ffeeddccbbaa99887766554433221100"), 5150, 777};
  sysInfo().wegeProzesse = {{QString(), weg.pid, weg.start}, {QString(), andererLauf.pid, andererLauf.start}};
  const QString seit = QStringLiteral("10.12.2026 11:50:00");
  struct Fall {
    const char* was;
    QString user;
    Rechner rechner;
    QString prozess;
    QString gemeldet;  // what the question says between the time and " genutzt."; "": taken here
  };
  const QString weber = QStringLiteral("Weber");
  const Fall faelle[] = {
      {"another user's, gone", weber, kHier, prozessWert(weg, weber, seit), {}},
      {"the user's own on another computer, gone",
       QStringLiteral("Maier"),
       kDort,
       prozessWert(weg, QStringLiteral("Maier"), seit),
       {}},
      {"another user's, running", weber, kHier, prozessWert(laeuft, weber, seit), QStringLiteral("von Weber")},
      {"another user's, of another boot", weber, kHier, prozessWert(andererLauf, weber, seit),
       QStringLiteral("von Weber")},
      {"another user's, gone, rewritten by an older copy", weber, kHier,
       prozessWert(weg, weber, QStringLiteral("10.12.2026 11:40:00")), QStringLiteral("von Weber")},
      {"another user's, no process", weber, kHier, {}, QStringLiteral("von Weber")},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    neuerFall();
    belegt(f.user, vorMinuten(10));
    IniSchreiben(ini(), sektion(), QStringLiteral("Rechner"), f.rechner.name);
    IniSchreiben(ini(), sektion(), QStringLiteral("RechnerKennung"), versiegelt(f.rechner.kennung, f.user, seit));
    IniSchreiben(ini(), sektion(), QStringLiteral("Prozess"), f.prozess);
    startMitEintrag(f.gemeldet);
  }
}

// A release or a renewal touches only the entry of this very process: another copy of the program of the same user
// on this computer, which took the file over meanwhile, keeps its entry. An entry that names no process (an older
// copy's) is this user's on this computer as ever.
TEST_F(ReservierungTest, ReleasingAndRenewingLeaveAnotherProcesssEntry) {
  const Prozessstand andere{sysInfo().prozessWerte.lauf, 5151, 778};
  NetzReservierung(1, kDatei);
  ASSERT_EQ(lesen("Prozess"), prozessWert(sysInfo().prozessWerte, QStringLiteral("Maier"), lesen("Seit")));
  // The other copy's entry as it takes the file over.
  const QString seit = QStringLiteral("10.12.2026 12:00:30");
  IniSchreiben(ini(), sektion(), QStringLiteral("Seit"), seit);
  IniSchreiben(ini(), sektion(), QStringLiteral("RechnerKennung"),
               versiegelt(kHier.kennung, QStringLiteral("Maier"), seit));
  IniSchreiben(ini(), sektion(), QStringLiteral("Prozess"), prozessWert(andere, QStringLiteral("Maier"), seit));
  ASSERT_TRUE(Profil::sichern());
  ASSERT_NO_FATAL_FAILURE(erneuertUndFreigegebenBleibt(dateiLesen(ini())));

  IniSchreiben(ini(), sektion(), QStringLiteral("Prozess"), QString());
  ReservierteDatei = WortAnfaengeGross(kDatei);
  NetzReservierung(0, kDatei);
  EXPECT_EQ(lesen("User"), QString());
}

// Where the system has no machine id and the id the program would keep on this computer cannot be kept, each run
// has a digest of its own: the start says so once a run, naming the folder and whose it is, and a reservation of
// this computer's name with another digest is not said to be another computer's, as it may be this one's own.
TEST_F(ReservierungTest, AComputerIdThatCannotBeKeptIsSaidOnce) {
  const QString ordner = QStringLiteral("/var/tmp/kartulon-4711");
  const QString folgen = QString::fromUtf16(
      u"\r\n\r\nJeder Start von Kartulon bekommt deshalb eine neue Kennung. Eine Reservierung, die Kartulon auf diesem "
      u"Rechner vor einem Neustart des Rechners nicht mehr freigeben konnte, kann es nicht als die dieses Rechners "
      u"erkennen: Sie hält dann bis zu fünf Stunden lang.");
  const QString anfang = QString::fromUtf16(
      u"Dieser Rechner hat keine Maschinen-ID (/etc/machine-id), und Kartulon kann seine eigene Kennung für ihn "
      u"nicht behalten. ");
  struct Fall {
    const char* was;
    OhneBleibendeKennung warum;
    QString gesagt;
  };
  const Fall faelle[] = {
      {"a colleague's folder",
       {ordner, 4712, EPERM},
       QString::fromUtf16(u"Der Ordner »") + ordner + QStringLiteral("«, in dem Kartulon sie behält, gehört ") +
           Dateirechte::besitzerText(4712) + QStringLiteral(", nicht Ihnen.")},
      {"her folder, others may change it",
       {ordner, Ordnertor::benutzer(), EPERM},
       QString::fromUtf16(u"Den Ordner »") + ordner +
           QString::fromUtf16(u"«, in dem Kartulon sie behält, dürfen auch andere Benutzer ändern.")},
      {"a colleague's link",
       {ordner, 4712, ELOOP},
       QString::fromUtf16(u"Unter dem Namen »") + ordner +
           QString::fromUtf16(u"« steht eine Verknüpfung statt eines Ordners, die ") + Dateirechte::besitzerText(4712) +
           QStringLiteral(" gehört.")},
      {"a full disk",
       {ordner, Ordnertor::benutzer(), ENOSPC},
       QString::fromUtf16(u"In den Ordner »") + ordner +
           QStringLiteral("«, der Ihnen gehört, kann sie nicht geschrieben werden: ") +
           Dateirechte::systemGrund(ENOSPC)},
      {"no folder",
       {ordner, -1, EROFS},
       QString::fromUtf16(u"Der Ordner »") + ordner + QStringLiteral("« kann nicht angelegt werden: ") +
           Dateirechte::systemGrund(EROFS)},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    neuerFall();
    RechnerKennungGemeldet = false;
    sysInfo().kennungFluechtig = f.warum;
    NetzReservierung(1, kDatei);
    NetzReservierung(0, kDatei);
    NetzReservierung(1, kDatei);
    ASSERT_EQ(meldungen(), 1);
    const auto& m = dialoge().requests().first();
    EXPECT_EQ(m.text, anfang + f.gesagt + folgen);
    EXPECT_EQ(m.style, vb::vbOKOnly | vb::vbExclamation);
    EXPECT_EQ(lesen("User"), QStringLiteral("Maier"));  // reserved all the same
  }

  // An earlier run's entry of this host name: maybe this computer's, which cannot be told.
  struct Eintrag {
    const char* was;
    QString rechner;
    QString gemeldet;
  };
  const Eintrag eintraege[] = {
      {"this host name", kHier.name,
       QString::fromUtf16(u"von Maier auf dem Rechner buero-1 (vielleicht diesem: Kartulon kann die Kennung dieses "
                          u"Rechners nicht behalten und deshalb nicht prüfen)")},
      {"this host name in other case", QStringLiteral("BUERO-1"),
       QString::fromUtf16(u"von Maier auf dem Rechner BUERO-1 (vielleicht diesem: Kartulon kann die Kennung dieses "
                          u"Rechners nicht behalten und deshalb nicht prüfen)")},
      {"another host name", kDort.name, QStringLiteral("von Maier auf dem Rechner buero-2")},
  };
  for (const Eintrag& e : eintraege) {
    SCOPED_TRACE(e.was);
    neuerFall();
    belegt(QStringLiteral("Maier"), vorMinuten(10));
    amRechner({e.rechner, versiegelt(kDort.kennung, QStringLiteral("Maier"), lesen("Seit"))});
    dialoge().answer(vb::vbOK);
    NetzReservierung(1, kDatei);
    gefragt(QStringLiteral("10,0 Minuten ") + e.gemeldet);
  }
}

TEST_F(ReservierungTest, TheMessageNamesTheFileTheUserAndTheTime) {
  belegt(QStringLiteral("Weber"), vorMinuten(120));
  dialoge().answer(vb::vbOK);
  NetzReservierung(1, kDatei);
  ASSERT_EQ(dialoge().requests().size(), 1);
  const auto& r = dialoge().requests().first();
  EXPECT_EQ(r.text, QStringLiteral("Kartulon (") + WortAnfaengeGross(kDatei) +
                        QStringLiteral(") wird seit 2,0 Stunden von Weber genutzt.\r\n\r\n"
                                       "Wählen Sie bitte ...\r\n\r\nOK, um das Programm schreibgeschützt zu öffnen."
                                       "\r\n\r\nAbbrechen, um das Programm nicht zu starten.\r\n"));
  EXPECT_TRUE(r.text.startsWith(QStringLiteral("Kartulon (Kartulon.")));
  EXPECT_EQ(r.style, vb::vbOKCancel | vb::vbCritical | vb::vbMsgBoxHelpButton);
  ASSERT_FALSE(toene().aufrufe().isEmpty());
  EXPECT_EQ(toene().aufrufe().first().typ, vb::vbCritical);  // "#SystemHand" before the box
}

TEST_F(ReservierungTest, CancelEndsTheProgramReadOnly) {
  belegt(QStringLiteral("Weber"), vorMinuten(10));
  const QByteArray vorher = dateiLesen(ini());
  dialoge().answer(vb::vbCancel);
  EXPECT_THROW(NetzReservierung(1, kDatei), vb::Programm::Beendet);
  EXPECT_EQ(programmEnden(), QList<int>({0}));
  EXPECT_EQ(NurLesen, -1);
  EXPECT_EQ(dateiLesen(ini()), vorher);
}

TEST_F(ReservierungTest, ReleaseClearsOnlyThisUsersOwnEntry) {
  NetzReservierung(1, kDatei);
  NetzReservierung(0, kDatei);
  EXPECT_EQ(lesen("User"), QString());
  EXPECT_EQ(lesen("Seit"), QStringLiteral("10.12.2026 12:00:00"));  // Seit is not touched
  EXPECT_TRUE(ReservierteDatei.isEmpty());

  // A second user took the file over while this one still worked: this user's release leaves it.
  belegt(QStringLiteral("Weber"), vorMinuten(5));
  NetzReservierung(0, kDatei);
  EXPECT_EQ(lesen("User"), QStringLiteral("Weber"));
}

TEST_F(ReservierungTest, ReadOnlyModeLeavesTheFileUntouched) {
  belegt(QStringLiteral("Weber"), vorMinuten(10));
  const QByteArray vorher = dateiLesen(ini());
  NurLesen = -1;
  NetzReservierung(1, kDatei);
  NetzReservierung(0, kDatei);
  EXPECT_EQ(dateiLesen(ini()), vorher);
  EXPECT_EQ(meldungen(), 0);
}

TEST_F(ReservierungTest, NoZurIradaSwitchesReservationsOff) {
  struct Fall {
    const char* wert;
    bool aus;
    const char* danach;
  };
  const Fall faelle[] = {{"1", true, "1"}, {"2", true, "2"}, {"abc", false, "abc"}, {nullptr, false, "0"}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.danach);
    QFile::remove(ini());
    if (f.wert)
      IniSchreiben(ini(), QStringLiteral("Allgemein"), QStringLiteral("NoZurIrada"), QString::fromLatin1(f.wert));
    NetzReservierung(1, kDatei);
    EXPECT_EQ(lesen("NoZurIrada", QStringLiteral("Allgemein")), QString::fromLatin1(f.danach));
    EXPECT_EQ(lesen("User"), f.aus ? QStringLiteral("<fehlt>") : QStringLiteral("Maier"));
  }
}

TEST_F(ReservierungTest, TheHolderRenewsItsReservationSoNobodyTakesItOver) {
  NetzReservierung(1, kDatei);
  // Six hours of work later, renewed in between: the second user still finds the file held.
  for (int i = 0; i < 15; ++i) {
    Clock::advance(kReservierungErneuernMs);
    ReservierungErneuern(kDatei);
  }
  EXPECT_EQ(lesen("Seit"), Clock::now().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
  EXPECT_LE(kReservierungErneuernMs, 30 * 60 * 1000);

  ReservierteDatei.clear();
  ich(QStringLiteral("Weber"));
  dialoge().answer(vb::vbOK);
  NetzReservierung(1, kDatei);
  EXPECT_EQ(meldungen(), 1);
  EXPECT_EQ(NurLesen, -1);
  EXPECT_EQ(lesen("User"), QStringLiteral("Maier"));
}

// A save with nothing due (its reservation renewed a moment ago) decides so by one read: it neither waits for the lock
// that another copy holds meanwhile nor takes it for a killed program's.
TEST_F(ReservierungTest, ASaveWithNothingDueLeavesAnotherCopysLockBe) {
  NetzReservierung(1, kDatei);
  const QByteArray zeichen = "0123456789abcdef0123456789abcdef\n";
  const QString sperre = dateiSchreiben(ini() + QStringLiteral(".sperre"), zeichen);
  const Sperrzeiten vorher = sperrzeiten();
  sperrzeiten().verwaistMs = 50;
  Clock::advance(10 * 1000);
  ReservierungErneuern(kDatei, 60);
  sperrzeiten() = vorher;
  EXPECT_EQ(dateiLesen(sperre), zeichen);
  EXPECT_EQ(lesen("Seit"), QStringLiteral("10.12.2026 12:00:00"));
}

TEST_F(ReservierungTest, RenewingNeverOverwritesAnotherUser) {
  NetzReservierung(1, kDatei);
  belegt(QStringLiteral("Weber"), vorMinuten(1));
  Clock::advance(60 * 1000);
  ReservierungErneuern(kDatei);
  EXPECT_EQ(lesen("User"), QStringLiteral("Weber"));
  EXPECT_EQ(lesen("Seit"), QStringLiteral("10.12.2026 11:59:00"));
  // A file that is not held here (another file, or read-only mode) is not renewed either.
  ReservierungErneuern(QStringLiteral("andere.dat"));
  EXPECT_EQ(lesen("User", QStringLiteral("UserJetzt_andere.dat")), QStringLiteral("<fehlt>"));
}

TEST(Reservierungszeit, MinuteBoundariesAndStaleness) {
  const QDateTime jetzt(QDate(2026, 12, 10), QTime(12, 0, 30));
  EXPECT_EQ(MinutenGrenzen(QDateTime(QDate(2026, 12, 10), QTime(11, 59, 59)), jetzt), 1);
  EXPECT_EQ(MinutenGrenzen(QDateTime(QDate(2026, 12, 10), QTime(12, 0, 0)), jetzt), 0);
  EXPECT_FALSE(ReservierungVeraltet(jetzt.addSecs(-300 * 60), jetzt));
  EXPECT_TRUE(ReservierungVeraltet(jetzt.addSecs(-301 * 60), jetzt));
  EXPECT_TRUE(ReservierungVeraltet(jetzt.addSecs(301 * 60), jetzt));
  EXPECT_EQ(ReservierungsZeit(QStringLiteral("10.12.2026 09:05:07")), QDateTime(QDate(2026, 12, 10), QTime(9, 5, 7)));
  EXPECT_EQ(ReservierungsZeit(QStringLiteral("kein Datum")), QDateTime(QDate(1970, 1, 1), QTime(0, 0)));
  EXPECT_EQ(ReservierungsZeit(QString()), QDateTime(QDate(1970, 1, 1), QTime(0, 0)));
}

class NurLesenPruefenTest : public KartulonTest {
 protected:
  void SetUp() override {
    KartulonTest::SetUp();
    alterOrdner_ = QDir::currentPath();
    QDir().mkpath(tempPfad(QStringLiteral("eltern/arbeit")));
    QDir::setCurrent(tempPfad(QStringLiteral("eltern/arbeit")));
  }
  void TearDown() override {
    QDir::setCurrent(alterOrdner_);
    KartulonTest::TearDown();
  }
  QString alterOrdner_;
};

TEST_F(NurLesenPruefenTest, CommandLine) {
  const std::pair<const char*, int> faelle[] = {
      {"Datei=Liste readonly", -1}, {"Datei=Readonlyliste", -1}, {"Datei=Liste", 0}, {"", 0}};
  for (const auto& [zeile, erwartet] : faelle) {
    Befehlszeile = QString::fromLatin1(zeile);
    NurLesen = -1;
    NurLesenPruefen();
    EXPECT_EQ(NurLesen, erwartet) << zeile;
  }
}

TEST_F(NurLesenPruefenTest, AWriteProtectedDatFileInTheProgramFolder) {
  NurLesenPruefen();
  EXPECT_EQ(NurLesen, 0);  // no *.dat file at all
  const QString dat = dateiSchreiben(programmOrdner() + QStringLiteral("/Muster.DAT"), "..x\r\n");
  NurLesenPruefen();
  EXPECT_EQ(NurLesen, 0);
  QFile::setPermissions(dat, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  NurLesenPruefen();
  EXPECT_EQ(NurLesen, -1);  // even for root, who could still write it
}

// The write-protected file that makes the program read-only is named once a run, with its owner where it is not
// the user's: in a shared program folder it may be any colleague's. The check itself stays as it is; where the
// command line made the program read-only already, the file is not what did, and nothing is said.
TEST_F(NurLesenPruefenTest, TheWriteProtectedDatFileIsNamedOnceWithItsOwner) {
  const QString grund = Testbenutzer::nichtMoeglich();
  if (!grund.isEmpty()) GTEST_SKIP() << grund.toStdString();
  const QString dat = dateiSchreiben(programmOrdner() + QStringLiteral("/Muster.DAT"), "..x\r\n");
  const QString danach =
      QString::fromUtf16(u".\r\n\r\nSolange sie schreibgeschützt ist, öffnet Kartulon jede Adressdatei nur zum Lesen.");
  struct Fall {
    const char* was;
    uid_t besitzer;
    const char* befehlszeile;
    QString gesagt;  // "" for nothing
  };
  const Fall faelle[] = {
      {"a colleague's", Testbenutzer::kZweiter, "",
       QString::fromUtf16(u"Die Datei »") + dat +
           QString::fromUtf16(u"« im Programmordner ist schreibgeschützt und gehört dem Benutzer Nr. ") +
           QString::number(Testbenutzer::kZweiter) + danach},
      {"the user's own", ::geteuid(), "",
       QString::fromUtf16(u"Die Datei »") + dat + QString::fromUtf16(u"« im Programmordner ist schreibgeschützt") +
           danach},
      {"read-only by the command line already", Testbenutzer::kZweiter, "readonly", {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    ASSERT_TRUE(Zuteilen(dat, f.besitzer, f.besitzer, 0444));
    Befehlszeile = QString::fromLatin1(f.befehlszeile);
    SchreibschutzGemeldet = false;
    dialoge().clear();
    for (int mal = 0; mal < 3; ++mal) {
      NurLesenPruefen();
      EXPECT_EQ(NurLesen, -1);
    }
    if (f.gesagt.isEmpty()) {
      EXPECT_TRUE(dialoge().requests().isEmpty());
      continue;
    }
    ASSERT_EQ(dialoge().requests().size(), 1);
    const auto& m = dialoge().requests().first();
    EXPECT_EQ(m.text, f.gesagt);
    EXPECT_EQ(m.style, vb::vbOKOnly | vb::vbInformation);
    EXPECT_EQ(m.title, QStringLiteral("Kartulon, nur Leserechte"));
  }
}

TEST_F(NurLesenPruefenTest, MarkerFile) {
  struct Fall {
    const char* name;
    QByteArray eltern, hier;  // READONLY.TXT in the parent and in the current folder ("-": none)
    QString gezeigt;          // "-": no message
  };
  const QByteArray lang(700, 'x');
  const Fall faelle[] = {
      {"two lines", "-", "Nur Lesen~bitte\r\n", QStringLiteral("Nur Lesen\r\nbitte")},
      {"empty", "-", "", QStringLiteral("-")},
      {"700 characters", "-", lang, QString(600, u'x') + QStringLiteral("...")},
      {"lines and trailing CRs", "eins\r\nzwei\r\n\r\n", "-", QStringLiteral("eins\rzwei")},
      {"current folder wins", "Eltern", "Hier", QStringLiteral("Hier")},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    dialoge().clear();
    QFile::remove(tempPfad(QStringLiteral("eltern/READONLY.TXT")));
    QFile::remove(tempPfad(QStringLiteral("eltern/arbeit/READONLY.TXT")));
    if (f.eltern != "-") dateiSchreiben(tempPfad(QStringLiteral("eltern/READONLY.TXT")), f.eltern);
    if (f.hier != "-") dateiSchreiben(tempPfad(QStringLiteral("eltern/arbeit/READONLY.TXT")), f.hier);
    NurLesenPruefen();
    EXPECT_EQ(NurLesen, -1);
    if (f.gezeigt == QStringLiteral("-")) {
      EXPECT_TRUE(dialoge().requests().isEmpty());
      continue;
    }
    ASSERT_EQ(dialoge().requests().size(), 1);
    EXPECT_EQ(dialoge().requests().first().text, f.gezeigt);
    EXPECT_EQ(dialoge().requests().first().title, QStringLiteral("Kartulon, nur Leserechte"));
    EXPECT_EQ(dialoge().requests().first().style, vb::vbOKOnly | vb::vbInformation);
    ASSERT_FALSE(toene().aufrufe().isEmpty());
    EXPECT_EQ(toene().aufrufe().first().typ, vb::vbExclamation);  // "#SystemExclamation" before the box
  }
  QFile::remove(tempPfad(QStringLiteral("eltern/READONLY.TXT")));
  QFile::remove(tempPfad(QStringLiteral("eltern/arbeit/READONLY.TXT")));
  NurLesenPruefen();
  EXPECT_EQ(NurLesen, 0);
}

// ZurIrada.ini in a program folder that several users share: the second user's reservation leaves the file
// to its owner and group, so that the first user's next reservation is written too.
TEST_F(ReservierungTest, ASharedReservationFileStaysWritableForEveryUser) {
  const QString grund = Testbenutzer::nichtMoeglich();
  if (!grund.isEmpty()) GTEST_SKIP() << grund.toStdString();
  using namespace Testbenutzer;
  ASSERT_NO_FATAL_FAILURE(geteilt(0775, 0660));
  ich(QStringLiteral("Weber"));  // the users' own settings are their own business
  {
    AlsBenutzer zweiter(kZweiter, true);
    ASSERT_TRUE(zweiter.ok());
    NetzReservierung(1, kDatei);
    EXPECT_EQ(lesen("User"), QStringLiteral("Weber"));
    NetzReservierung(0, kDatei);
  }
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(ini()).constData(), &st), 0);
  EXPECT_EQ(st.st_uid, kErster);
  EXPECT_EQ(st.st_gid, kGruppe);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
  ich(QStringLiteral("Maier"));
  {
    AlsBenutzer erster(kErster, false);
    ASSERT_TRUE(erster.ok());
    NetzReservierung(1, kDatei);
    EXPECT_EQ(lesen("User"), QStringLiteral("Maier"));
  }
}

// ZurIrada.ini as the first user made it with umask 022 (-rw-r--r--): the second user of the group may not
// write it. His reservation is said once, naming the file and the cause, and the program goes on; he is still
// warned while the first user holds the address file.
TEST_F(ReservierungTest, AReservationThatCannotBeWrittenIsSaidOnceAndTheProgramGoesOn) {
  const QString grund = Testbenutzer::nichtMoeglich();
  if (!grund.isEmpty()) GTEST_SKIP() << grund.toStdString();
  using namespace Testbenutzer;
  ASSERT_NO_FATAL_FAILURE(geteilt(02775, 0644));
  const QByteArray vorher = dateiLesen(ini());
  ich(QStringLiteral("Weber"));
  {
    AlsBenutzer zweiter(kZweiter, true);
    ASSERT_TRUE(zweiter.ok());
    NetzReservierung(1, kDatei);
    ReservierungErneuern(kDatei);
    NetzReservierung(0, kDatei);
    NetzReservierung(1, kDatei);
  }
  EXPECT_EQ(dateiLesen(ini()), vorher);
  ASSERT_EQ(meldungen(), 1);
  const auto& m = dialoge().requests().first();
  EXPECT_EQ(m.text, QString::fromUtf16(u"Die Reservierung für »") + WortAnfaengeGross(kDatei) +
                        QString::fromUtf16(u"« konnte nicht in die Datei »") + ini() +
                        QString::fromUtf16(u"« geschrieben werden. Sie haben keine Schreibrechte für die Datei »") +
                        ini() +
                        QString::fromUtf16(u"«.\r\n\r\nAndere Benutzer werden deshalb nicht gewarnt, wenn sie die "
                                           u"Adressdatei gleichzeitig öffnen."));
  EXPECT_EQ(m.style, vb::vbOKOnly | vb::vbExclamation);
  EXPECT_EQ(NurLesen, 0);
  EXPECT_TRUE(programmEnden().isEmpty());

  ich(QStringLiteral("Maier"));
  {
    AlsBenutzer erster(kErster, false);
    ASSERT_TRUE(erster.ok());
    NetzReservierung(1, kDatei);
  }
  EXPECT_EQ(lesen("User"), QStringLiteral("Maier"));
  ich(QStringLiteral("Weber"));
  dialoge().clear();
  dialoge().answer(vb::vbOK);
  {
    AlsBenutzer zweiter(kZweiter, true);
    ASSERT_TRUE(zweiter.ok());
    NetzReservierung(1, kDatei);
  }
  ASSERT_EQ(meldungen(), 1);
  EXPECT_TRUE(dialoge().requests().first().text.contains(QStringLiteral("von Maier genutzt")));
  EXPECT_EQ(NurLesen, -1);
}
