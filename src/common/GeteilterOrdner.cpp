#include "common/GeteilterOrdner.h"

#include "platform/vb/Ordnertor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

uid_t EigenerBenutzer() { return Ordnertor::benutzer(); }

bool Einmalgelesen::gleicheDatei(const QString& pfad) const {
  struct stat st {};
  return offen && ::lstat(QFile::encodeName(pfad).constData(), &st) == 0 && st.st_dev == geraet && st.st_ino == inode;
}

Einmalgelesen DateiEinmalLesen(const QString& pfad, const std::function<bool(const Einmalgelesen&)>& lesen,
                               Verknuepfung verknuepfung) {
  Einmalgelesen d;
  struct stat ordner {};
  int fd = -1;
  if (verknuepfung == Verknuepfung::Meiden) {
    // Not blocking: a pipe put under the name must not hold the program up.
    fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0 && ::stat(QFile::encodeName(QFileInfo(pfad).absolutePath()).constData(), &ordner) != 0) ordner = {};
    d.wirklich = QFileInfo(pfad).absoluteFilePath();
  } else {
    fd = Ordnertor::lesenOeffnen(pfad, O_NONBLOCK, &ordner);
    d.wirklich = Ordnertor::aufloesen(pfad).pfad;
  }
  if (fd < 0) return d;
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
