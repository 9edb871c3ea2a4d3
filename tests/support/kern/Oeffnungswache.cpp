/*
 * Watches opens of one path on a thread of its own and runs the test's step at each open. The
 * constructor tries fanotify permission events first and falls back to inotify when fanotify_init
 * or fanotify_mark fails, then starts laufen. With fanotify the watched process's open is held
 * until the step, run on a further thread, is done; with inotify opens are only reported. laufen
 * polls the watch descriptor, a stop eventfd the destructor writes and an eventfd the step thread
 * writes when it is done, and holds at most one open at a time.
 */
#include "support/kern/Oeffnungswache.h"

#include "platform/datei/Ordnertor.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/fanotify.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

// Reads errno itself, so it must be called before any other call can change errno.
QString fehlerText(const char* schritt) {
  return QString::fromLatin1(schritt) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// The path of what the descriptor has open.
QString geoeffnet(int fd) {
  char ziel[4096];
  // readlink does not terminate its result, hence the byte left free and the length passed on; a
  // failed read gives an empty string.
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), ziel, sizeof ziel - 1);
  return n > 0 ? QFile::decodeName(QByteArray(ziel, n)) : QString();
}

}  // namespace

Oeffnungswache::Oeffnungswache(const QString& pfad, pid_t prozess, Schritt schritt)
    : pfad_(pfad), prozess_(prozess), schritt_(std::move(schritt)) {
  const QByteArray p = QFile::encodeName(pfad);
  struct stat st {};
  if (::stat(p.constData(), &st) != 0) {
    fehler_ = fehlerText("stat");
    return;
  }
  // For a folder the mark also covers opens of the folder itself and of the files directly in it.
  ordner_ = S_ISDIR(st.st_mode);
  // FAN_CLASS_CONTENT is what allows permission events; non-blocking, so a read after poll never
  // stalls.
  fd_ = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC | FAN_NONBLOCK, O_RDONLY | O_CLOEXEC | O_LARGEFILE);
  if (fd_ >= 0) {
    const uint64_t maske = FAN_OPEN_PERM | (ordner_ ? FAN_ONDIR | FAN_EVENT_ON_CHILD : 0);
    fanotify_ = ::fanotify_mark(fd_, FAN_MARK_ADD, maske, AT_FDCWD, p.constData()) == 0;
    if (!fanotify_) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  // Reached when fanotify_init or fanotify_mark failed; the fanotify errno is turned into text
  // before the inotify calls overwrite it.
  if (fd_ < 0) {
    const QString ohneFanotify = fehlerText("fanotify");
    fd_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (fd_ >= 0 && ::inotify_add_watch(fd_, p.constData(), IN_OPEN) < 0) {
      fehler_ = ohneFanotify + QStringLiteral("; ") + fehlerText("inotify");
      ::close(fd_);
      fd_ = -1;
      return;
    }
  }
  // The thread starts only after every field it reads has been set.
  stopp_ = ::eventfd(0, EFD_CLOEXEC);
  faden_ = std::thread([this] { laufen(); });
}

Oeffnungswache::~Oeffnungswache() {
  // Writing to the stop eventfd wakes the poll in laufen, which leaves its loop and lets a held
  // open go on before it returns.
  if (faden_.joinable()) {
    const uint64_t eins = 1;
    [[maybe_unused]] const ssize_t n = ::write(stopp_, &eins, sizeof eins);
    faden_.join();
  }
  // With the descriptor every open that still waits goes on.
  if (fd_ >= 0) ::close(fd_);
  if (stopp_ >= 0) ::close(stopp_);
}

void Oeffnungswache::laufen() {
  alignas(fanotify_event_metadata) alignas(inotify_event) char puffer[16384];
  // Shared with the step thread: once a step returns false, no later open starts a step.
  std::atomic<bool> weiter{true};
  const auto schritt = [&](const QString& was) {
    weiter = schritt_(was);
    // Counted only after the step has returned.
    ++schritte_;
  };
  // fanotify: the step runs beside this thread, which lets every other process's open go on meanwhile (a second
  // program the step waits for); the program's open waits until the step is done.
  const Ordnertor::Deskriptor fertig(::eventfd(0, EFD_CLOEXEC));
  // The event descriptor of the held open, or -1; while one is held, a second open of the process
  // goes on at once without a step.
  int gehalten = -1;
  std::thread nebenher;
  const auto weitergehen = [&](int fd) {
    // FAN_ALLOW lets the kernel finish the waiting open; the event's descriptor is closed after
    // the answer.
    const fanotify_response antwort{fd, FAN_ALLOW};
    [[maybe_unused]] const ssize_t w = ::write(fd_, &antwort, sizeof antwort);
    ::close(fd);
  };
  const auto schrittVorbei = [&] {
    if (gehalten < 0) return;
    // Joined before the answer, so the open goes on only once the step is fully done.
    nebenher.join();
    weitergehen(gehalten);
    gehalten = -1;
  };
  for (;;) {
    pollfd f[3] = {{fd_, POLLIN, 0}, {stopp_, POLLIN, 0}, {fertig, POLLIN, 0}};
    if (::poll(f, 3, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // Stopping takes precedence over events read in the same wake-up.
    if (f[1].revents) break;
    if (f[2].revents) {
      uint64_t wert = 0;
      // Reading resets the eventfd's counter, so poll does not report it again.
      [[maybe_unused]] const ssize_t r = ::read(fertig, &wert, sizeof wert);
      schrittVorbei();
    }
    if (!f[0].revents) continue;
    ssize_t n = ::read(fd_, puffer, sizeof puffer);
    // With a non-blocking descriptor a read can find nothing after all (EAGAIN).
    if (n <= 0) continue;
    if (fanotify_) {
      for (auto* m = reinterpret_cast<fanotify_event_metadata*>(puffer); FAN_EVENT_OK(m, n); m = FAN_EVENT_NEXT(m, n)) {
        // An event without a descriptor has nothing to answer.
        if (m->fd < 0) continue;
        if (weiter && m->pid == prozess_ && gehalten < 0) {
          gehalten = m->fd;
          // The path is read here while the event descriptor is still open. The thread captures
          // locals of laufen by reference; they outlive it because schrittVorbei joins it before
          // laufen returns.
          nebenher = std::thread([&, was = geoeffnet(m->fd)] {
            schritt(was);
            const uint64_t eins = 1;
            [[maybe_unused]] const ssize_t w = ::write(fertig, &eins, sizeof eins);
          });
          continue;
        }
        // Every other open goes on at once.
        weitergehen(m->fd);
      }
    } else {
      // inotify events vary in length, a header followed by len bytes of name; one is read only
      // while its header fits in what was read.
      for (ssize_t i = 0; i + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(puffer + i);
        // No process filter here, and the step runs on this thread. A child's name comes appended
        // to the folder's path; an open of the watched path itself has len 0.
        if (weiter && (e->mask & IN_OPEN)) schritt(e->len > 0 ? pfad_ + u'/' + QFile::decodeName(e->name) : pfad_);
        i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
  }
  // Stopped while a step runs: the program's open goes on once it is done.
  schrittVorbei();
}
