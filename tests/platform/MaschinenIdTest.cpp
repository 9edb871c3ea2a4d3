// The computer's id that tells the computers apart in a reservation: the system's machine id where one of its files
// holds a valid one, else a random id kept in a folder of the user's alone on this computer.
#include "platform/dienste/SysInfo.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/TestUmgebung.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

const QByteArray kEtcId = "0123456789abcdef0123456789abcdef";
const QByteArray kDbusId = "fedcba9876543210fedcba9876543210";

bool istId(const QByteArray& id) {
  static const QRegularExpression form(QStringLiteral("^[0-9a-f]{32}$"));
  return form.match(QString::fromLatin1(id)).hasMatch() && id != QByteArray(32, '0');
}

// The computer's digest in a reservation as other copies of the program compare it: the first 32 hexadecimal digits
// of the HMAC-SHA256 of "Kartulon ZurIrada" keyed with the id.
QString kennungVon(const QByteArray& id) {
  return QString::fromLatin1(
      QMessageAuthenticationCode::hash("Kartulon ZurIrada", id, QCryptographicHash::Sha256).toHex().left(32));
}

// Why a mount namespace of this process's own cannot be had here; empty where it can.
QString ohneNamensraum() {
  if (::geteuid() != 0) return QStringLiteral("a mount namespace of its own needs root");
  if (!QFileInfo(QStringLiteral("/etc/machine-id")).isFile())
    return QStringLiteral("no /etc/machine-id to put another file over");
  const pid_t kind = ::fork();
  if (kind == 0) ::_exit(::unshare(CLONE_NEWNS) == 0 ? 0 : 1);
  int status = 0;
  if (kind < 0 || ::waitpid(kind, &status, 0) != kind || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return QStringLiteral("no mount namespace of its own here (unshare refused)");
  return {};
}

void schreiben(const char* pfad, const QByteArray& inhalt) {
  FILE* f = std::fopen(pfad, "wb");
  if (!f ||
      std::fwrite(inhalt.constData(), 1, static_cast<size_t>(inhalt.size()), f) != static_cast<size_t>(inhalt.size()) ||
      std::fclose(f) != 0) {
    std::fprintf(stderr, "cannot write %s\n", pfad);
    std::_Exit(2);
  }
}

// In a mount namespace of its own (this thread's), the system's machine id files hold the texts given, /var/lib and
// /var/tmp are empty but for them (fremd: a folder for the kept id that another user made first), and the real
// system service says what it makes of that computer, on the error output; then the process ends. Run in a process
// of its own that the test starts anew (a death test): nothing of the test's own run was read before.
[[noreturn]] void rechnerAusgeben(const QByteArray& etc, const QByteArray& dbus, bool fremd) {
  if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("tmpfs", "/var/tmp", "tmpfs", 0, "mode=1777") != 0 ||
      ::mount("tmpfs", "/var/lib", "tmpfs", 0, "mode=755") != 0 || ::mkdir("/var/lib/dbus", 0755) != 0) {
    std::perror("namespace");
    std::_Exit(2);
  }
  schreiben("/var/lib/dbus/machine-id", dbus);
  schreiben("/var/tmp/etc-machine-id", etc);
  if (::mount("/var/tmp/etc-machine-id", "/etc/machine-id", nullptr, MS_BIND, nullptr) != 0) {
    std::perror("bind");
    std::_Exit(2);
  }
  const QByteArray ordner = "/var/tmp/kartulon-" + QByteArray::number(::geteuid());
  if (fremd && (::mkdir(ordner.constData(), 0700) != 0 ||
                ::chown(ordner.constData(), Testbenutzer::kZweiter, Testbenutzer::kZweiter) != 0)) {
    std::perror("mkdir");
    std::_Exit(2);
  }
  SysInfo::install(nullptr);
  std::fprintf(stderr, "kennung=%s", qPrintable(SysInfo::service().rechner().kennung));
  if (const std::optional<OhneBleibendeKennung> w = SysInfo::service().ohneBleibendeKennung())
    std::fprintf(stderr, " nurDieserLauf ordner=%s besitzer=%lld fehler=%d", qPrintable(w->ordner), w->besitzer,
                 w->fehler);
  std::fprintf(stderr, ".\n");
  std::fflush(stderr);
  std::_Exit(0);
}

}  // namespace

class MaschinenIdTest : public KartulonTest {
 protected:
  QString etc() const { return tempPfad(QStringLiteral("etc/machine-id")); }
  QString dbus() const { return tempPfad(QStringLiteral("dbus/machine-id")); }
  // The folder of the user's own for a kept id (its parent shared by all, as /var/tmp is).
  QString eigener() const { return tempPfad(QStringLiteral("vartmp/kartulon-eigen")); }
  QString behalten() const { return eigener() + QStringLiteral("/rechner-id"); }
  QByteArray id() const { return SysInfo::maschinenId({etc(), dbus()}, eigener()); }

  void SetUp() override {
    KartulonTest::SetUp();
    ASSERT_TRUE(QDir().mkpath(tempPfad(QStringLiteral("vartmp"))));
    ASSERT_EQ(::chmod(QFile::encodeName(tempPfad(QStringLiteral("vartmp"))).constData(), 01777), 0);
  }
  // Where the id kept in the folder stands: the user's file alone, in her folder alone.
  void behaltenGeprueft(const QByteArray& erwartet) {
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(eigener()).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::lstat(QFile::encodeName(behalten()).constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_mode & 0077, 0u);
    EXPECT_EQ(dateiLesen(behalten()), erwartet + '\n');
    EXPECT_EQ(QDir(eigener()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("rechner-id")});
  }
};

// The system's files in order, each judged strictly; where neither holds an id, a random one is kept (never the
// host name), and the same one is read back the next time.
TEST_F(MaschinenIdTest, TheFirstValidMachineIdElseOneKeptOnThisComputer) {
  const char* fehlt = nullptr;
  struct Fall {
    const char* was;
    const char* etc;      // nullptr: no file
    const char* dbus;     // nullptr: no file
    QByteArray erwartet;  // empty: a kept random id
  };
  const Fall faelle[] = {
      {"a valid id in /etc", "0123456789abcdef0123456789abcdef\n", "fedcba9876543210fedcba9876543210\n", kEtcId},
      {"without a line end", "0123456789abcdef0123456789abcdef", fehlt, kEtcId},
      {"with a line end of CR LF", "0123456789abcdef0123456789abcdef\r\n", fehlt, kEtcId},
      {"in upper case", "0123456789ABCDEF0123456789ABCDEF\n", fehlt, kEtcId},
      {"only in dbus", fehlt, "fedcba9876543210fedcba9876543210\n", kDbusId},
      {"/etc empty, dbus valid", "", "fedcba9876543210fedcba9876543210\n", kDbusId},
      {"/etc uninitialized", "uninitialized\n", "fedcba9876543210fedcba9876543210\n", kDbusId},
      {"/etc all zeros", "00000000000000000000000000000000\n", "fedcba9876543210fedcba9876543210\n", kDbusId},
      {"/etc 31 digits", "0123456789abcdef0123456789abcde\n", "fedcba9876543210fedcba9876543210\n", kDbusId},
      {"/etc 33 digits", "0123456789abcdef0123456789abcdef0\n", "fedcba9876543210fedcba9876543210\n", kDbusId},
      {"/etc not hexadecimal", "0123456789abcdef0123456789abcdeg\n", "fedcba9876543210fedcba9876543210\n", kDbusId},
      {"/etc with blanks", " 0123456789abcdef0123456789abcdef\n", "fedcba9876543210fedcba9876543210\n", kDbusId},
      {"/etc two line ends", "0123456789abcdef0123456789abcdef\n\n", "fedcba9876543210fedcba9876543210\n", kDbusId},
      {"/etc 33 digits, no dbus", "0123456789abcdef0123456789abcdef0\n", fehlt, {}},
      {"/etc all zeros, no dbus", "00000000000000000000000000000000\n", fehlt, {}},
      {"/etc not hexadecimal, no dbus", "0123456789abcdef0123456789abcdeg\n", fehlt, {}},
      {"both missing", fehlt, fehlt, {}},
      {"both without an id", "uninitialized\n", "", {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    QFile::remove(etc());
    QFile::remove(dbus());
    ASSERT_TRUE(QDir(eigener()).removeRecursively());
    if (f.etc) dateiSchreiben(etc(), f.etc);
    if (f.dbus) dateiSchreiben(dbus(), f.dbus);
    const QByteArray erstes = id();
    if (!f.erwartet.isEmpty()) {
      EXPECT_EQ(erstes, f.erwartet);
      EXPECT_FALSE(QFileInfo::exists(eigener()));  // nothing kept where the system has an id
      continue;
    }
    EXPECT_TRUE(istId(erstes)) << erstes.toStdString();
    EXPECT_NO_FATAL_FAILURE(behaltenGeprueft(erstes));
    EXPECT_EQ(id(), erstes);
    EXPECT_NO_FATAL_FAILURE(behaltenGeprueft(erstes));
  }
  // A kept id is random: another computer without a machine id keeps another.
  QFile::remove(etc());
  QFile::remove(dbus());
  const QByteArray hier = id();
  ASSERT_TRUE(QDir(eigener()).removeRecursively());
  EXPECT_NE(id(), hier);
}

// The program's own files in its own order: /etc/machine-id first, then /var/lib/dbus/machine-id, each as strictly
// as above; where neither holds an id and the folder for a kept one is a colleague's, the digest holds for this run
// only, and the service says why (the folder, whose it is).
TEST_F(MaschinenIdTest, TheProgramReadsItsOwnFilesInItsOwnOrder) {
  const QString grund = ohneNamensraum();
  if (!grund.isEmpty()) GTEST_SKIP() << grund.toStdString();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Fall {
    const char* was;
    QByteArray etc, dbus;
    bool fremd;
    QString ausgabe;  // what the service says (a pattern)
  };
  const Fall faelle[] = {
      {"both valid", kEtcId + '\n', kDbusId + '\n', false, QStringLiteral("kennung=") + kennungVon(kEtcId) + u'.'},
      {"/etc uninitialized", "uninitialized\n", kDbusId + '\n', false,
       QStringLiteral("kennung=") + kennungVon(kDbusId) + u'.'},
      {"neither, a colleague's folder", "", "uninitialized\n", true,
       QStringLiteral("kennung=[0-9a-f]{32} nurDieserLauf ordner=/var/tmp/kartulon-%1 besitzer=%2 fehler=%3\\.")
           .arg(::geteuid())
           .arg(Testbenutzer::kZweiter)
           .arg(EPERM)},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    EXPECT_EXIT(rechnerAusgeben(f.etc, f.dbus, f.fremd), ::testing::ExitedWithCode(0), f.ausgabe.toStdString());
  }
}

// Where no id can be kept, the caller learns why: the folder, the owner of what stands under its name, and the
// system's code.
TEST_F(MaschinenIdTest, WhyNoIdCanBeKept) {
  const QByteArray eigenerPfad = QFile::encodeName(eigener());
  struct Fall {
    const char* was;
    std::function<bool()> vorher;
    int fehler;
    bool alsRoot = false;
  };
  const Fall faelle[] = {
      {"a folder the group may write",
       [&] { return ::mkdir(eigenerPfad.constData(), 0700) == 0 && ::chmod(eigenerPfad.constData(), 0770) == 0; },
       EPERM},
      {"another user's folder",
       [&] {
         return ::mkdir(eigenerPfad.constData(), 0700) == 0 &&
                Zuteilen(eigener(), Testbenutzer::kZweiter, Testbenutzer::kZweiter, 0700);
       },
       EPERM, true},
      {"a link", [&] { return QFile::link(tempPfad(QStringLiteral("wohin")), eigener()); }, ELOOP},
      {"a file", [&] { return QFile::exists(dateiSchreiben(eigener(), "x")); }, ENOTDIR},
  };
  const QString ohneBenutzerwechsel = Testbenutzer::nichtMoeglich();
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    if (f.alsRoot && !ohneBenutzerwechsel.isEmpty()) continue;
    if (::unlink(eigenerPfad.constData()) != 0) QDir(eigener()).removeRecursively();
    ASSERT_TRUE(f.vorher());
    struct stat st {};
    ASSERT_EQ(::lstat(eigenerPfad.constData(), &st), 0);
    OhneBleibendeKennung warum;
    EXPECT_EQ(SysInfo::maschinenId({etc(), dbus()}, eigener(), &warum), QByteArray());
    EXPECT_EQ(warum.ordner, eigener());
    EXPECT_EQ(warum.besitzer, static_cast<qint64>(st.st_uid));
    EXPECT_EQ(warum.fehler, f.fehler);
  }
  // Kept: nothing to say.
  if (::unlink(eigenerPfad.constData()) != 0) QDir(eigener()).removeRecursively();
  OhneBleibendeKennung warum;
  EXPECT_TRUE(istId(SysInfo::maschinenId({etc(), dbus()}, eigener(), &warum)));
  EXPECT_TRUE(warum.ordner.isEmpty());
}

// What stands under the kept id's name counts only where it is a plain file of the user's alone that holds an id:
// anything else is not used, and a new id is kept in its place. A folder that is not hers alone keeps nothing.
TEST_F(MaschinenIdTest, AKeptIdCountsOnlyInTheUsersOwnFileAndFolder) {
  const QString ohneBenutzerwechsel = Testbenutzer::nichtMoeglich();
  const QString fremdeId = tempPfad(QStringLiteral("fremd/id"));
  dateiSchreiben(fremdeId, kDbusId + '\n');
  const QByteArray eigenerPfad = QFile::encodeName(eigener());
  const auto machen = [&](mode_t modus) {
    return ::mkdir(eigenerPfad.constData(), 0700) == 0 && ::chmod(eigenerPfad.constData(), modus) == 0;
  };
  const auto datei = [&](const QByteArray& inhalt, mode_t modus) {
    return machen(0700) && QFile::exists(dateiSchreiben(behalten(), inhalt)) &&
           ::chmod(QFile::encodeName(behalten()).constData(), modus) == 0;
  };
  struct Fall {
    const char* was;
    std::function<bool()> vorher;
    std::optional<QByteArray> erwartet;  // the id; none: a new one kept; "": none at all
    bool alsRoot = false;
  };
  const Fall faelle[] = {
      {"her id", [&] { return datei(kEtcId + '\n', 0600); }, kEtcId},
      {"her id, others may read it", [&] { return datei(kEtcId + '\n', 0644); }, kEtcId},
      {"a link to an id", [&] { return machen(0700) && QFile::link(fremdeId, behalten()); }, std::nullopt},
      {"another user's file",
       [&] {
         return datei(kEtcId + '\n', 0600) &&
                Zuteilen(behalten(), Testbenutzer::kZweiter, Testbenutzer::kZweiter, 0600);
       },
       std::nullopt, true},
      {"a file the group may write", [&] { return datei(kEtcId + '\n', 0620); }, std::nullopt},
      {"a file with a second name",
       [&] {
         return datei(kEtcId + '\n', 0600) &&
                ::link(QFile::encodeName(behalten()).constData(),
                       QFile::encodeName(tempPfad(QStringLiteral("zweiter"))).constData()) == 0;
       },
       std::nullopt},
      {"no id in it", [&] { return datei("uninitialized\n", 0600); }, std::nullopt},
      {"a folder under its name", [&] { return machen(0700) && QDir().mkdir(behalten()); }, QByteArray()},
      {"a folder the group may write", [&] { return machen(0770); }, QByteArray()},
      {"another user's folder",
       [&] { return machen(0700) && Zuteilen(eigener(), Testbenutzer::kZweiter, Testbenutzer::kZweiter, 0700); },
       QByteArray(), true},
      {"a link to a folder of hers",
       [&] {
         return QDir().mkpath(tempPfad(QStringLiteral("ihrer"))) &&
                QFile::link(tempPfad(QStringLiteral("ihrer")), eigener());
       },
       QByteArray()},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    if (f.alsRoot && !ohneBenutzerwechsel.isEmpty()) {
      std::printf("skipped: %s (%s)\n", f.was, qPrintable(ohneBenutzerwechsel));
      continue;
    }
    if (::unlink(eigenerPfad.constData()) != 0) {
      ASSERT_TRUE(QDir(eigener()).removeRecursively());
    }
    QFile::remove(tempPfad(QStringLiteral("zweiter")));
    ASSERT_TRUE(f.vorher());
    const QByteArray erstes = id();
    if (f.erwartet) {
      EXPECT_EQ(erstes, *f.erwartet);
      if (f.erwartet->isEmpty()) {
        EXPECT_FALSE(QFileInfo(behalten()).isFile());  // nothing kept there
      } else {
        EXPECT_EQ(id(), erstes);
      }
      continue;
    }
    EXPECT_TRUE(istId(erstes)) << erstes.toStdString();
    EXPECT_NE(erstes, kEtcId);
    EXPECT_NE(erstes, kDbusId);
    EXPECT_NO_FATAL_FAILURE(behaltenGeprueft(erstes));
    EXPECT_EQ(id(), erstes);
    EXPECT_EQ(dateiLesen(fremdeId), kDbusId + '\n');  // the link's target stays as it was
  }
}
