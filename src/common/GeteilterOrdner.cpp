#include "common/GeteilterOrdner.h"

#include "platform/vb/Ordnertor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

uid_t EigenerBenutzer() { return Ordnertor::benutzer(); }

bool Einmalgelesen::gleicheDatei(const QString& pfad) const {
  struct stat st {};
  return offen && Ordnertor::finden(pfad, false).stand(st) == 0 && st.st_dev == geraet && st.st_ino == inode;
}

bool Einmalgelesen::entfernen(const QString& pfad) const {
  return offen && Ordnertor::entfernenWennGleich(pfad, geraet, inode) == 0;
}

Einmalgelesen DateiEinmalLesen(const QString& pfad, const std::function<bool(const Einmalgelesen&)>& lesen,
                               Verknuepfung verknuepfung) {
  Einmalgelesen d;
  // Walked once: what is judged (the file and the folder it lies in) is what is read. A link under the name
  // is no file where it is to be avoided, and one of another's in an open folder never is.
  const Ordnertor::Ort ort = Ordnertor::finden(pfad, verknuepfung == Verknuepfung::Folgen);
  d.wirklich = ort.pfad;
  if (!ort.frei()) return d;
  // Not blocking: a pipe put under the name must not hold the program up.
  const int fd = ::openat(ort.ordner, ort.name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return d;
  const struct stat& ordner = ort.ordnerStand;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return d;
  }
  d.offen = true;
  d.besitzer = st.st_uid;
  d.modus = st.st_mode;
  d.geraet = st.st_dev;
  d.inode = st.st_ino;
  d.groesse = static_cast<qint64>(st.st_size);
  d.geaendertMs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
  d.verweise = st.st_nlink;
  d.vertrauenswuerdig = Ordnertor::steuern(st, ordner);
  if (!lesen || lesen(d)) {
    QByteArray bytes;
    char puffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd, puffer, sizeof puffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      if (n == 0) {
        d.gelesen = true;
        d.inhalt = bytes;
        break;
      }
      bytes.append(puffer, static_cast<qsizetype>(n));
    }
  }
  ::close(fd);
  return d;
}
