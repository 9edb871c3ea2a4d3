/*
 * Starts the reservation helper as a child process in a fresh temporary folder that holds its own
 * settings file, home and error log, optionally as another account. Commands go to its standard
 * input as lines and answers come back on its standard output. The constructor stops at the first
 * failing step with fehler_ set and pid_ left at -1. geben writes one command and fertig waits for
 * the line that ends its answer. The destructor closes the input, waits up to a minute for the
 * child and then removes the folder.
 */
#include "support/kern/ZweiteKopie.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Reads errno itself, so it must be called before any other call can change errno.
QString systemFehler(const char* schritt) {
  return QString::fromLatin1(schritt) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

}  // namespace

ZweiteKopie::ZweiteKopie(const QString& programmOrdner, const QString& benutzer, uid_t konto, gid_t gruppe) {
  // The default -1 means that the helper runs as the test's own account.
  const bool anderesKonto = konto != static_cast<uid_t>(-1);
  // mkdtemp replaces the XXXXXX in place, so vorlage holds the folder's path afterwards.
  QByteArray vorlage = QFile::encodeName(QDir::tempPath() + QStringLiteral("/kartulon-kopie-XXXXXX"));
  if (!::mkdtemp(vorlage.data())) {
    fehler_ = systemFehler("mkdtemp");
    return;
  }
  ordner_ = QFile::decodeName(vorlage);
  const QString einstellungen = ordner_ + QStringLiteral("/Zedured.ini");
  QFile ini(einstellungen);
  // The name is written as Latin-1, the lines end in CR LF.
  if (!ini.open(QIODevice::WriteOnly) || ini.write("[Allgemein]\r\nUser=" + benutzer.toLatin1() + "\r\n") < 0) {
    fehler_ = QStringLiteral("Zedured.ini: ") + ini.errorString();
    return;
  }
  ini.close();
  // The folder and its settings file both pass to the account, so the helper can still use them
  // after it has dropped to that account.
  if (anderesKonto && (::chown(vorlage.constData(), konto, gruppe) != 0 ||
                       ::chown(QFile::encodeName(einstellungen).constData(), konto, gruppe) != 0)) {
    fehler_ = systemFehler("chown");
    return;
  }

  QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
  // Every home and XDG folder points into the temporary folder, so whatever the helper keeps there
  // stays in it and goes with it.
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
    umgebung.insert(QString::fromLatin1(name), ordner_);
  umgebung.insert(QStringLiteral("KARTULON_WINDIR"), ordner_);
  umgebung.insert(QStringLiteral("KARTULON_HOME"), programmOrdner);
  umgebung.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  std::vector<QByteArray> paare;
  // paare owns the bytes envp points into and must live until execve; nothing is added to it once
  // the pointers are taken.
  for (const QString& paar : umgebung.toStringList()) paare.push_back(QFile::encodeName(paar));
  std::vector<char*> envp;
  for (QByteArray& p : paare) envp.push_back(p.data());
  envp.push_back(nullptr);
  QByteArray programm = KARTULON_RESERVIERUNG_HELFER;
  // Another account may not reach the build folder (a checkout below a folder of its owner's alone): it runs a copy
  // in its own folder.
  if (anderesKonto) {
    const QString kopie = ordner_ + QStringLiteral("/reservierung-helfer");
    if (!QFile::copy(QFile::decodeName(programm), kopie) ||
        !QFile::setPermissions(kopie, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther)) {
      fehler_ = QStringLiteral("the helper could not be copied for the other account: ") + kopie;
      return;
    }
    programm = QFile::encodeName(kopie);
  }
  char* argv[] = {programm.data(), nullptr};
  const QByteArray fehlerDatei = QFile::encodeName(ordner_ + QStringLiteral("/meldungen.txt"));

  int ein[2], aus[2];
  // Every end is close-on-exec; dup2 clears that flag on its copies at 0, 1 and 2, so only those
  // reach the helper.
  if (::pipe2(ein, O_CLOEXEC) != 0 || ::pipe2(aus, O_CLOEXEC) != 0) {
    fehler_ = systemFehler("pipe");
    return;
  }
  // The helper's error output goes to this file, which meldungen reads.
  const int meldungen = ::open(fehlerDatei.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (meldungen < 0) {
    fehler_ = systemFehler("open");
    return;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only what may run between fork and exec: the account for good, then the program.
    if (::dup2(ein[0], 0) < 0 || ::dup2(aus[1], 1) < 0 || ::dup2(meldungen, 2) < 0) ::_exit(127);
    // setgroups and setgid come before setuid: once setuid has dropped root, they would no longer
    // be allowed.
    if (anderesKonto && (::setgroups(1, &gruppe) != 0 || ::setgid(gruppe) != 0 || ::setuid(konto) != 0)) ::_exit(127);
    ::execve(programm.constData(), argv, envp.data());
    ::_exit(127);
  }
  ::close(ein[0]);
  ::close(aus[1]);
  ::close(meldungen);
  // The ends meant for the child were already closed above, so only this side's ends remain to
  // close.
  if (pid < 0) {
    fehler_ = systemFehler("fork");
    ::close(ein[1]);
    ::close(aus[0]);
    return;
  }
  pid_ = pid;
  ein_ = ein[1];
  aus_ = aus[0];
}

ZweiteKopie::~ZweiteKopie() {
  // Closing its input gives the helper end of file.
  if (ein_ >= 0) ::close(ein_);
  if (pid_ > 0) {
    // Its input ended: it ends once its command is done (a wait for a lock at most).
    int status = 0;
    const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Looks every 5 ms for up to 60 seconds, then kills the helper and reaps it.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > bis) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  if (aus_ >= 0) ::close(aus_);
  // Removes the settings, the copied helper and the error log with the folder.
  if (!ordner_.isEmpty()) QDir(ordner_).removeRecursively();
}

bool ZweiteKopie::geben(int mode, const QString& datei) {
  // One command per line, for example "1 " followed by the file's path and a newline for a
  // reservation.
  const QByteArray zeile = QByteArray::number(mode) + ' ' + QFile::encodeName(datei) + '\n';
  if (ein_ < 0) return false;
  // A copy that ended (or never started) fails the command, not the test program by SIGPIPE.
  sigset_t pipe, vorher;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  // SIGPIPE is blocked on this thread only, so a write to a closed pipe fails with EPIPE. The
  // pending signal is then taken with a zero timeout, so it is not delivered when the old mask
  // comes back.
  pthread_sigmask(SIG_BLOCK, &pipe, &vorher);
  const bool gegeben = ::write(ein_, zeile.constData(), static_cast<size_t>(zeile.size())) == zeile.size();
  if (!gegeben && errno == EPIPE) {
    const timespec sofort{};
    sigtimedwait(&pipe, nullptr, &sofort);
  }
  pthread_sigmask(SIG_SETMASK, &vorher, nullptr);
  return gegeben;
}

bool ZweiteKopie::fertig(int ms) {
  static const QByteArray kFertig = "fertig\n";
  const auto bis = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  QByteArray gelesen;
  for (;;) {
    const auto rest =
        std::chrono::duration_cast<std::chrono::milliseconds>(bis - std::chrono::steady_clock::now()).count();
    pollfd f{aus_, POLLIN, 0};
    // The remaining time is worked out again on each pass; once the deadline has passed, poll only
    // looks (timeout 0).
    const int n = ::poll(&f, 1, static_cast<int>(std::max<long long>(rest, 0)));
    if (n < 0 && errno == EINTR) continue;
    // A timeout or an error gives false; whatever was read so far is dropped.
    if (n <= 0) return false;
    // One byte at a time: nothing of a later answer is read with this one.
    char c = 0;
    // Ends with false once the helper has closed its output.
    if (::read(aus_, &c, 1) != 1) return false;
    gelesen += c;
    // Anything before the line is skipped: reading "x\nfertig\n" ends with true.
    if (gelesen.endsWith(kFertig)) return true;
  }
}

QString ZweiteKopie::meldungen() const {
  QFile f(ordner_ + QStringLiteral("/meldungen.txt"));
  // Empty when the file cannot be read.
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
