// Who counts as the running copy: only a copy of the same user, in a folder of hers alone, that answers as
// the program does. Another user's listener, or a socket in the shared temporary folder, never ends a start.
#include "platform/kit/Instanz.h"
#include "platform/vb/Paths.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/TestUmgebung.h"
#include "support/kern/Warten.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>

namespace {

// An environment variable with the value (none, for a null value) while the object lives.
class Variable {
 public:
  Variable(const char* name, const QByteArray& wert)
      : name_(name), hatte_(qEnvironmentVariableIsSet(name)), alt_(qgetenv(name)) {
    if (wert.isNull())
      qunsetenv(name);
    else
      qputenv(name, wert);
  }
  ~Variable() {
    if (hatte_)
      qputenv(name_, alt_);
    else
      qunsetenv(name_);
  }

 private:
  const char* name_;
  bool hatte_;
  QByteArray alt_;
};

sockaddr_un adresse(const QString& pfad) {
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  const QByteArray p = QFile::encodeName(pfad);
  std::memcpy(a.sun_path, p.constData(), std::min<size_t>(p.size(), sizeof a.sun_path - 1));
  return a;
}

// One line from the connection, or what came before its end or a pause of three seconds.
QByteArray zeileLesen(int fd) {
  QByteArray zeile;
  pollfd p{fd, POLLIN, 0};
  char c = 0;
  while (!zeile.endsWith('\n') && ::poll(&p, 1, 3000) > 0 && ::read(fd, &c, 1) == 1) zeile += c;
  return zeile;
}

// A listener that is not the program, at the path: it listens as the user (root takes his id for the listen,
// which is what the other end sees) and answers every request with the text, or closes at once without one.
// Its socket goes with it.
class Hoerer {
 public:
  Hoerer(const QString& pfad, uid_t benutzer, QByteArray antwort)
      : pfad_(QFile::encodeName(pfad)), antwort_(std::move(antwort)) {
    const sockaddr_un a = adresse(pfad);
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) return;
    std::optional<AlsBenutzer> als;
    if (benutzer != ::getuid()) als.emplace(benutzer, false, true);
    ok_ = (!als || als->ok()) && ::listen(fd_, 4) == 0;
    if (ok_) faden_ = std::thread([this] { bedienen(); });
  }
  ~Hoerer() {
    ende_ = true;
    if (faden_.joinable()) faden_.join();
    if (fd_ >= 0) ::close(fd_);
    if (ok_) ::unlink(pfad_.constData());
  }
  Hoerer(const Hoerer&) = delete;
  Hoerer& operator=(const Hoerer&) = delete;
  bool ok() const { return ok_; }

 private:
  void bedienen() {
    while (!ende_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int verbindung = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (verbindung < 0) continue;
      if (!antwort_.isEmpty() && zeileLesen(verbindung) == "aktivieren\n")
        (void)!::write(verbindung, antwort_.constData(), antwort_.size());
      ::close(verbindung);
    }
  }

  QByteArray pfad_;
  QByteArray antwort_;
  int fd_ = -1;
  bool ok_ = false;
  std::atomic<bool> ende_{false};
  std::thread faden_;
};

bool ordnerMachen(const QString& pfad, mode_t modus) {
  const QByteArray p = QFile::encodeName(pfad);
  return ::mkdir(p.constData(), 0700) == 0 && ::chmod(p.constData(), modus) == 0;
}

}  // namespace

class InstanzTest : public KartulonTest {};

TEST_F(InstanzTest, OnlyACopyOfTheSameUserThatAnswersAsTheProgramCounts) {
  const QString ohneBenutzerwechsel = Testbenutzer::nichtMoeglich();
  const struct Fall {
    const char* was;
    uid_t benutzer;
    QByteArray antwort;
    bool laufendeKopie;
  } faelle[] = {
      {"a copy of the user's", ::getuid(), "ok\n", true},
      {"the user's, closing without an answer", ::getuid(), "", false},
      {"the user's, answering otherwise", ::getuid(), "nein\n", false},
      {"another user's, answering as the program", Testbenutzer::kZweiter, "ok\n", false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    if (f.benutzer != ::getuid() && !ohneBenutzerwechsel.isEmpty()) {
      std::printf("skipped: %s (%s)\n", f.was, qPrintable(ohneBenutzerwechsel));
      continue;
    }
    const QString pfad = Instanz::serverName();
    ASSERT_FALSE(pfad.isEmpty());
    const Hoerer hoerer(pfad, f.benutzer, f.antwort);
    ASSERT_TRUE(hoerer.ok());
    EXPECT_EQ(Instanz::andereKopieAktivieren({}), f.laufendeKopie);
    // Otherwise this copy starts as the only one and listens in the listener's place.
    EXPECT_EQ(Instanz::wacht(), !f.laufendeKopie);
    Instanz::beenden();
  }
}

// The name in the shared temporary folder that anyone could foresee: whoever listens there is not asked.
TEST_F(InstanzTest, AListenerInTheSharedTemporaryFolderIsNotAsked) {
  const QByteArray ordner = QDir(Paths::programmOrdner()).absolutePath().toUtf8();
  const QString digest =
      QString::fromLatin1(QCryptographicHash::hash(ordner, QCryptographicHash::Sha1).toHex().left(12));
  const Hoerer hoerer(QDir::tempPath() + QStringLiteral("/kartulon-%1-%2").arg(::getuid()).arg(digest), ::getuid(),
                      "ok\n");
  ASSERT_TRUE(hoerer.ok());
  EXPECT_FALSE(Instanz::andereKopieAktivieren({}));
  EXPECT_TRUE(Instanz::wacht());
}

TEST_F(InstanzTest, TheSocketLivesInAFolderOfTheUsersAlone) {
  const QString ohneBenutzerwechsel = Testbenutzer::nichtMoeglich();
  const QString tmp = tempPfad("tmp");
  ASSERT_TRUE(ordnerMachen(tmp, 0700));
  const Variable tmpdir("TMPDIR", QFile::encodeName(tmp));
  const QString imTmp = tmp + QStringLiteral("/kartulon-%1").arg(::getuid());
  const QByteArray imTmpPfad = QFile::encodeName(imTmp);
  const QString laufzeit = tempPfad("laufzeit");
  ASSERT_TRUE(ordnerMachen(laufzeit, 0700));
  const QString gruppe = tempPfad("gruppe");
  ASSERT_TRUE(ordnerMachen(gruppe, 0770));
  const QString verweis = tempPfad("verweis");
  ASSERT_TRUE(QFile::link(laufzeit, verweis));
  const QString fremd = tempPfad("fremd");
  ASSERT_TRUE(ordnerMachen(fremd, 0700));

  const QByteArray keine;  // XDG_RUNTIME_DIR not set
  const auto imTmpErsetzen = [&](const std::function<bool()>& machen) {
    return [&, machen] {
      if (::unlink(imTmpPfad.constData()) != 0) ::rmdir(imTmpPfad.constData());
      return machen();
    };
  };
  const struct Fall {
    const char* was;
    QByteArray xdg;
    std::function<bool()> vorher;  // what is in the temporary folder
    QString ordner;                // "": no folder of hers, no check
    bool alsRoot = false;
  } faelle[] = {
      {"the runtime folder", QFile::encodeName(laufzeit), {}, laufzeit},
      {"no runtime folder", keine, {}, imTmp},
      {"a runtime folder that the group may write", QFile::encodeName(gruppe), {}, imTmp},
      {"a link to a runtime folder", QFile::encodeName(verweis), {}, imTmp},
      {"a relative runtime folder", "laufzeit", {}, imTmp},
      {"another user's runtime folder", QFile::encodeName(fremd),
       [&] { return Zuteilen(fremd, Testbenutzer::kZweiter, Testbenutzer::kZweiter, 0700); }, imTmp, true},
      {"a link in the temporary folder", keine, imTmpErsetzen([&] { return QFile::link(laufzeit, imTmp); }), QString()},
      {"a folder of hers that others may write", keine, imTmpErsetzen([&] { return ordnerMachen(imTmp, 0777); }),
       QString()},
      {"another user's folder under her name", keine, imTmpErsetzen([&] {
         return ordnerMachen(imTmp, 0700) && Zuteilen(imTmp, Testbenutzer::kZweiter, Testbenutzer::kZweiter, 0700);
       }),
       QString(), true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    if (f.alsRoot && !ohneBenutzerwechsel.isEmpty()) {
      std::printf("skipped: %s (%s)\n", f.was, qPrintable(ohneBenutzerwechsel));
      continue;
    }
    const Variable xdg("XDG_RUNTIME_DIR", f.xdg);
    if (f.vorher) {
      ASSERT_TRUE(f.vorher());
    }
    const QString pfad = Instanz::serverName();
    if (f.ordner.isEmpty()) {
      EXPECT_EQ(pfad, QString());
      // This copy runs as the only one and puts nothing anywhere.
      EXPECT_FALSE(Instanz::andereKopieAktivieren({}));
      EXPECT_FALSE(Instanz::wacht());
      EXPECT_TRUE(QDir(laufzeit).isEmpty());
    } else {
      EXPECT_EQ(QFileInfo(pfad).path(), f.ordner);
    }
    if (f.ordner == imTmp) {
      struct stat st {};
      ASSERT_EQ(::lstat(imTmpPfad.constData(), &st), 0);
      EXPECT_TRUE(S_ISDIR(st.st_mode));
      EXPECT_EQ(st.st_uid, ::getuid());
      EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
  }
}

// The running copy's answer and its coming to the front are for its own user only, even where the socket
// and its folder would let another user reach it.
TEST_F(InstanzTest, TheRunningCopyAnswersItsOwnUserOnly) {
  const QString grund = Testbenutzer::nichtMoeglich();
  if (!grund.isEmpty()) GTEST_SKIP() << grund.toStdString();
  const QString laufzeit = tempPfad("laufzeit");
  ASSERT_TRUE(ordnerMachen(laufzeit, 0711));
  const FuerAlleLesbar durch(laufzeit);
  const Variable xdg("XDG_RUNTIME_DIR", QFile::encodeName(laufzeit));
  int aktiviert = 0;
  ASSERT_FALSE(Instanz::andereKopieAktivieren([&] { ++aktiviert; }));
  const QString pfad = Instanz::serverName();
  ASSERT_EQ(QFileInfo(pfad).path(), laufzeit);
  ASSERT_EQ(::chmod(QFile::encodeName(pfad).constData(), 0777), 0);

  const struct Fall {
    uid_t benutzer;
    QByteArray antwort;
    int aktiviert;
  } faelle[] = {{Testbenutzer::kZweiter, "", 0}, {::getuid(), "ok\n", 1}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.benutzer);
    std::atomic<bool> fertig{false};
    bool verbunden = false;
    QByteArray antwort;
    std::thread anfrage([&] {
      std::optional<AlsBenutzer> als;
      if (f.benutzer != ::getuid()) als.emplace(f.benutzer, false, true);
      const sockaddr_un a = adresse(pfad);
      const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      verbunden = (!als || als->ok()) && ::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 &&
                  ::write(fd, "aktivieren\n", 11) == 11;
      if (verbunden) antwort = zeileLesen(fd);
      ::close(fd);
      fertig = true;
    });
    EXPECT_TRUE(WartenBis([&] { return fertig.load(); }, 10000));
    anfrage.join();
    EXPECT_TRUE(verbunden);
    EXPECT_EQ(antwort, f.antwort);
    EXPECT_EQ(aktiviert, f.aktiviert);
  }
}
