/*
 * Runs a writer in a forked child and stops it at a chosen moment in its save, so a test can
 * resume it as if time had passed. The child arms a flag. Its next look at a journal on the
 * writer's thread makes the flag due. Its next CLOCK_BOOTTIME reading on that thread then raises
 * SIGSTOP. The parent waits until the child has stopped. weiter() writes the jump into a shared
 * page, continues the child and reads its end through a pipe.
 */
#include "Anhalten.h"

#include <pthread.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

namespace {

// In the writer's process: armed before the step, due once the writer's thread looked at its journal, and then the
// next reading of the writer's clock on that thread stops the process.
bool scharf = false;
bool faellig = false;
pthread_t faden{};
qint64* sprung = nullptr;

}  // namespace

void Anhalten::nachBlick(const char* name) {
  const size_t n = std::strlen(name);
  // Only names ending in "-journal" count, and only on the thread recorded after fork, so other
  // threads' looks never make the stop due.
  if (scharf && pthread_equal(pthread_self(), faden) && n >= 8 && std::strcmp(name + n - 8, "-journal") == 0)
    faellig = true;
}

// Calls the system call directly rather than the library's clock_gettime, so this override never
// calls itself.
extern "C" int clock_gettime(clockid_t uhr, struct timespec* t) noexcept {
  if (faellig && uhr == CLOCK_BOOTTIME && pthread_equal(pthread_self(), faden)) {
    scharf = faellig = false;
    ::raise(SIGSTOP);
    // Gone on: the time it stood still has passed for its clock.
    schreiberUhrVorlauf() += *sprung * 1000;
  }
  return static_cast<int>(::syscall(SYS_clock_gettime, uhr, t));
}

AngehaltenerSchreiber::AngehaltenerSchreiber(const QString& pfad, const QByteArray& neu, Wann wann) {
  // MAP_SHARED keeps the page shared across fork, so the child reads the jump the parent writes
  // later in weiter().
  void* geteilt = ::mmap(nullptr, sizeof(qint64), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (geteilt == MAP_FAILED) {
    fehler_ = QStringLiteral("mmap");
    return;
  }
  sprung_ = static_cast<qint64*>(geteilt);
  *sprung_ = 0;
  int rohr[2];
  if (::pipe(rohr) != 0) {
    fehler_ = QStringLiteral("pipe");
    return;
  }
  prozess_ = ::fork();
  if (prozess_ < 0) {
    fehler_ = QStringLiteral("fork");
    return;
  }
  if (prozess_ == 0) {
    ::close(rohr[0]);
    sprung = sprung_;
    faden = pthread_self();
    journalzeiten().blickAbstandMs = 0;  // a look before every piece
    // Never ended: the process's end is the writer's.
    auto* datei = new SichererSchreiber(pfad);
    // Exit codes 3 and 4 show the parent that the writer was not in place or failed on the first
    // half, before any stop.
    if (!datei->imOrt()) ::_exit(3);
    const qsizetype haelfte = neu.size() / 2;
    if (!datei->schreiben(QByteArrayView(neu).first(haelfte))) ::_exit(4);
    // With vorStueck the look before the second half's piece stops it; with vorSchnitt the flag is
    // armed after that write, so the look before the cut stops it.
    scharf = wann == Wann::vorStueck;
    datei->schreiben(QByteArrayView(neu).sliced(haelfte));
    if (wann == Wann::vorSchnitt) scharf = true;
    Ende ende;
    ende.gespeichert = datei->abschliessen() == 0;
    ende.stufe = datei->stufe();
    ende.ablehnung = datei->ablehnung();
    const bool geschrieben = ::write(rohr[1], &ende, sizeof ende) == sizeof ende;
    ::_exit(geschrieben ? 0 : 5);
  }
  ::close(rohr[1]);
  ergebnis_ = rohr[0];
  int status = 0;
  // WUNTRACED makes waitpid return when the child stops, not only when it ends; EINTR is retried.
  while (::waitpid(prozess_, &status, WUNTRACED) < 0)
    if (errno != EINTR) {
      fehler_ = QStringLiteral("waitpid");
      return;
    }
  if (!WIFSTOPPED(status)) {
    fehler_ = WIFEXITED(status) ? QStringLiteral("the writer ended (%1) before it stopped").arg(WEXITSTATUS(status))
                                : QStringLiteral("the writer was killed before it stopped");
    // The child has already been reaped, so angehalten() is false and the destructor sends no
    // signal.
    prozess_ = -1;
  }
}

std::optional<AngehaltenerSchreiber::Ende> AngehaltenerSchreiber::weiter(qint64 sekunden) {
  if (!angehalten()) return std::nullopt;
  *sprung_ = sekunden;
  ::kill(prozess_, SIGCONT);
  int status = 0;
  while (::waitpid(prozess_, &status, 0) < 0)
    if (errno != EINTR) return std::nullopt;
  prozess_ = -1;
  Ende ende;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || ::read(ergebnis_, &ende, sizeof ende) != sizeof ende)
    return std::nullopt;
  return ende;
}

AngehaltenerSchreiber::~AngehaltenerSchreiber() {
  // SIGKILL also ends a stopped child; the wait then reaps it.
  if (prozess_ > 0) {
    ::kill(prozess_, SIGKILL);
    int status = 0;
    while (::waitpid(prozess_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (ergebnis_ >= 0) ::close(ergebnis_);
  if (sprung_) ::munmap(sprung_, sizeof(qint64));
}
