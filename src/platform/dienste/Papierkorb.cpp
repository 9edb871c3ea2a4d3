#include "platform/dienste/Papierkorb.h"

#include "platform/datei/SicheresSchreiben.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>

using namespace Qt::Literals::StringLiterals;

namespace Papierkorb {

namespace {

// 0 where the name in the folder holds the file, ENOENT where it is gone, EEXIST where it holds another. stand, when
// given, gets what stands there.
int gleich(const Ordnertor::Ordner& ordner, const QByteArray& name, dev_t geraet, ino_t inode,
           struct stat* stand = nullptr) {
  struct stat st {};
  if (::fstatat(ordner.fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (stand) *stand = st;
  return st.st_dev == geraet && st.st_ino == inode ? 0 : EEXIST;
}

// Whether the name in the trash holds the file moved there: its number, or, where a share (sshfs) gave the new name a
// number of its own, the same owner, mode, size and time of its last change of content.
bool angekommen(const Ordnertor::Ordner& ordner, const QByteArray& name, const struct stat& vorher) {
  struct stat st {};
  const int e = gleich(ordner, name, vorher.st_dev, vorher.st_ino, &st);
  return e == 0 || (e == EEXIST && st.st_dev == vorher.st_dev && st.st_uid == vorher.st_uid &&
                    st.st_mode == vorher.st_mode && st.st_size == vorher.st_size &&
                    st.st_mtim.tv_sec == vorher.st_mtim.tv_sec && st.st_mtim.tv_nsec == vorher.st_mtim.tv_nsec);
}

// A folder of the trash, made where it is missing.
Ordnertor::Ordner korbOrdner(const QString& pfad) {
  if (const int e = Ordnertor::ordnerAnlegen(pfad)) {
    errno = e;
    return {};
  }
  return Ordnertor::ordnerOeffnen(pfad);
}

// The name in the trash: the file's own, or beside an earlier one of that name "-2", "-3", ... before its ending.
QByteArray imPapierkorb(const QByteArray& name, int nummer) {
  if (nummer == 1) return name;
  const qsizetype punkt = name.lastIndexOf('.');
  const qsizetype schnitt = punkt > 0 ? punkt : name.size();
  return name.left(schnitt) + '-' + QByteArray::number(nummer) + name.mid(schnitt);
}

}  // namespace

int verschieben(const Ordnertor::Ordner& ordner, const QByteArray& name, dev_t geraet, ino_t inode) {
  const QString wurzel = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Trash"_s;
  const Ordnertor::Ordner dateien = korbOrdner(wurzel + u"/files"_s);
  const Ordnertor::Ordner info = korbOrdner(wurzel + u"/info"_s);
  // No trash to move into: said as a step of the trash's, never as the name's (ENOENT, EEXIST), so that the
  // caller removes the file where it stands.
  if (!dateien.da() || !info.da()) return EROFS;
  if (dateien.stand.st_dev != geraet) return EXDEV;

  const QByteArray herkunft =
      QFile::encodeName(QDir::cleanPath(QDir(ordner.pfad).absoluteFilePath(QFile::decodeName(name))));
  const QByteArray eintrag = "[Trash Info]\nPath=" + herkunft.toPercentEncoding("/") + "\nDeletionDate=" +
                             QDateTime::currentDateTime().toString(u"yyyy-MM-dd'T'hh:mm:ss"_s).toLatin1() + '\n';
  // The trash holding a file of that name gives the next name; any other outcome ends the tries (abgebrochen).
  int ergebnis = 0;
  constexpr int kAbgebrochen = ECANCELED;
  QByteArray ziel;
  const int e = Ordnertor::freierName(
      [&](int nummer) { return imPapierkorb(name, nummer); }, ziel,
      [&](const QByteArray& kandidat) {
        const QByteArray infoName = kandidat + ".trashinfo";
        // The entry first, as the desktop's trash asks: a look at the name and its rename are all that follow.
        if (const int f = DateiNeuSchreiben(info, infoName, eintrag, Ordnertor::Rechte::privat))
          return f == EEXIST ? EEXIST : (ergebnis = f == ENOENT ? EROFS : f, kAbgebrochen);
        struct stat datei {};
        const int vorher = gleich(ordner, name, geraet, inode, &datei);
        const int f = vorher != 0 ? vorher : Ordnertor::umbenennen(ordner, name, dateien, kandidat, false);
        if (f == 0) {
          if (angekommen(dateien, kandidat, datei)) return 0;
          // Another file took the name between the look and the rename: it goes back. Where it cannot, it stays in the
          // trash with its entry, from where the desktop puts it back.
          if (Ordnertor::umbenennen(dateien, kandidat, ordner, name, false) != 0)
            return ergebnis = EEXIST, kAbgebrochen;
        }
        Ordnertor::entfernen(info, infoName);
        if (vorher == 0 && f == EEXIST) return EEXIST;  // the trash holds a file of that name
        return ergebnis = f == 0 ? EEXIST : f, kAbgebrochen;
      });
  return e == kAbgebrochen ? ergebnis : e;
}

}  // namespace Papierkorb
