#include "common/GeteilterOrdner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <cerrno>

uid_t EigenerBenutzer() { return geteuid(); }

bool Vertrauenswuerdig(uid_t besitzer, mode_t modus, uid_t benutzer) {
  if (besitzer != 0 && besitzer != benutzer) return false;
  return (modus & (S_IWGRP | S_IWOTH)) == 0;
}

bool Einmalgelesen::gleicheDatei(const QString& pfad) const {
  struct stat st {};
  return offen && ::lstat(QFile::encodeName(pfad).constData(), &st) == 0 && st.st_dev == geraet && st.st_ino == inode;
}

Einmalgelesen DateiEinmalLesen(const QString& pfad, const std::function<bool(const Einmalgelesen&)>& lesen,
                               Verknuepfung verknuepfung) {
  Einmalgelesen d;
  // Not blocking: a pipe put under the name must not hold the program up.
  const int fd = ::open(QFile::encodeName(pfad).constData(),
                        O_RDONLY | O_NONBLOCK | O_CLOEXEC | (verknuepfung == Verknuepfung::Meiden ? O_NOFOLLOW : 0));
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
