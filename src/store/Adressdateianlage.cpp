#include "store/Adressdateianlage.h"

#include "platform/datei/SicheresSchreiben.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QByteArray>
#include <cerrno>
#include <chrono>
#include <thread>

namespace {

// As long as a writer of the file waits for the others.
constexpr int kWartenMs = 5000;

// The file's own lock, waiting for whoever holds it; a file system without locks has nothing to wait for.
bool sperren(int fd) {
  for (int gewartet = 0;; gewartet += 10) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return true;
    if (gewartet >= kWartenMs) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

int ganzSchreiben(int fd, const QByteArray& bytes, off_t ab) {
  for (qsizetype geschrieben = 0; geschrieben < bytes.size();) {
    const ssize_t n = ::pwrite(fd, bytes.constData() + geschrieben, static_cast<size_t>(bytes.size() - geschrieben),
                               ab + geschrieben);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    geschrieben += n;
  }
  return 0;
}

}  // namespace

int LeereZeileAnhaengen(const Ordnertor::Ort& ort, bool journalZurueckschreiben) {
  // A rewrite in place killed half-way: the file's old state first. Where its old bytes are to stay in the
  // journal (this user may not write the file, or another's save may still run), nothing is appended to it.
  if (JournalEinspielen(ort, Ordnertor::Art::datei, journalZurueckschreiben).ausJournal()) return EBUSY;
  if (!journalZurueckschreiben && Ordnertor::belegt(ort.nebenan(JournalName(ort.name)))) return EBUSY;
  for (int versuch = 0; versuch < 5; ++versuch) {
    Ordnertor::Offen offen = Ordnertor::oeffnen(ort, Ordnertor::Art::datei, O_RDWR);
    Ordnertor::Deskriptor fd = std::move(offen.fd);
    if (fd < 0) {
      if (offen.fehler != ENOENT || !ort.frei()) return offen.fehler;
      fd = Ordnertor::Deskriptor(Ordnertor::neuAnlegen(ort, O_RDWR));
      if (fd < 0 && errno == EEXIST) continue;  // made meanwhile: appended to as it is
      if (fd < 0) return errno;
    }
    if (!sperren(fd)) return EWOULDBLOCK;
    struct stat st {
    }, jetzt{};
    if (::fstat(fd, &st) != 0) return errno;
    // Another file under the name since it was opened (a save renamed its new file over it): that one.
    if (ort.stand(jetzt) != 0 || jetzt.st_dev != st.st_dev || jetzt.st_ino != st.st_ino) continue;
    QByteArray zeile = QByteArray(23, '\t') + "\r\n";
    if (st.st_size > 0) {
      char letztes = 0;
      errno = 0;
      if (::pread(fd, &letztes, 1, st.st_size - 1) != 1) return errno != 0 ? errno : EIO;
      if (letztes != '\n' && letztes != '\r') zeile.prepend("\r\n");
    }
    if (const int e = ganzSchreiben(fd, zeile, st.st_size)) return e;
    if (::fsync(fd) != 0) return errno;
    if (::close(fd.abgeben()) != 0) return errno;
    return 0;
  }
  return EAGAIN;
}
