/*
 * Tells, before a save, whether this user may replace a file. ersetzenVerwehrt checks the folder
 * first: it must exist and be writable and enterable. Only then does it check an existing file. It
 * returns a Hindernis holding the error code, whether the folder is to blame, and the native path.
 * grund and systemGrund turn such codes into German messages. ohneVorrecht switches the check from
 * the kernel's access test to reading the mode bits.
 */
#include "platform/vb/Dateirechte.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace Dateirechte {

namespace {

// When set, access is judged by the mode bits alone, so a caller whose privileges would pass
// faccessat still gets the answer the bits give.
bool ohneVorrecht_ = false;

bool inGruppe(gid_t gruppe) {
  if (gruppe == getegid()) return true;
  gid_t gruppen[256];
  // At most 256 supplementary groups are read; if there are more, getgroups fails with -1 and only
  // the effective group counts.
  const int n = getgroups(256, gruppen);
  for (int i = 0; i < n; ++i)
    if (gruppen[i] == gruppe) return true;
  return false;
}

// 0 when this user may write (and, for a folder, enter) the path, else the error code.
int schreibZugriff(const QByteArray& pfad, bool ordner) {
  struct statvfs fs {};
  // A read-only mount answers EROFS before any permission test; if statvfs itself fails, the check
  // goes on.
  if (::statvfs(pfad.constData(), &fs) == 0 && (fs.f_flag & ST_RDONLY)) return EROFS;
  const int modus = ordner ? (W_OK | X_OK) : W_OK;
  if (!ohneVorrecht_) return ::faccessat(AT_FDCWD, pfad.constData(), modus, AT_EACCESS) == 0 ? 0 : errno;
  struct stat st {};
  if (::stat(pfad.constData(), &st) != 0) return errno;
  // Only one class of bits applies: owner if this user owns the file, else group, else others.
  // With mode 0577 owned by this user, writing is denied although others may write.
  mode_t w = S_IWOTH, x = S_IXOTH;
  if (st.st_uid == geteuid())
    w = S_IWUSR, x = S_IXUSR;
  else if (inGruppe(st.st_gid))
    w = S_IWGRP, x = S_IXGRP;
  if (!(st.st_mode & w) || (ordner && !(st.st_mode & x))) return EACCES;
  return 0;
}

}  // namespace

void ohneVorrecht(bool ja) { ohneVorrecht_ = ja; }

Hindernis ersetzenVerwehrt(const QString& pfad) {
  const QFileInfo datei(pfad);
  const QString ordner = datei.absolutePath();
  const QByteArray o = QFile::encodeName(ordner);
  // A missing folder gives ENOENT, and a path that exists but is no folder gives ENOTDIR; both
  // blame the folder.
  if (!QFileInfo(ordner).isDir())
    return {QFileInfo::exists(ordner) ? ENOTDIR : ENOENT, true, QDir::toNativeSeparators(ordner)};
  if (const int e = schreibZugriff(o, true)) return {e, true, QDir::toNativeSeparators(ordner)};
  // A file that does not exist yet may be created once the folder passes.
  if (!datei.exists()) return {};
  const QByteArray d = QFile::encodeName(datei.absoluteFilePath());
  if (const int e = schreibZugriff(d, false)) return {e, false, QDir::toNativeSeparators(datei.absoluteFilePath())};
  return {};
}

QString grund(const Hindernis& h) {
  if (!h) return {};
  const QString name = QString::fromUtf16(u"»") + h.wo + QString::fromUtf16(u"«");
  switch (h.fehler) {
    case EACCES:
      return h.imOrdner ? QStringLiteral("Sie haben keine Schreibrechte für den Ordner ") + name + u'.'
                        : QStringLiteral("Sie haben keine Schreibrechte für die Datei ") + name + u'.';
    case EPERM:
      return h.imOrdner
                 ? QStringLiteral("Der Ordner ") + name + QStringLiteral(" erlaubt Ihnen nicht, die Datei zu ersetzen.")
                 : QStringLiteral("Die Datei ") + name + QStringLiteral(" ist gegen Änderungen gesperrt.");
    case EROFS:
      return name + QStringLiteral(" liegt auf einem schreibgeschützten Datenträger.");
    default:
      return name + QStringLiteral(": ") + systemGrund(h.fehler);
  }
}

QString systemGrund(int e) {
  switch (e) {
    case 0:
      return {};
    case EACCES:
      return QStringLiteral("Zugriff verweigert.");
    case EPERM:
      return QStringLiteral("Der Vorgang ist nicht erlaubt (Datei oder Ordner gesperrt).");
    case EROFS:
      return QStringLiteral("Der Datenträger ist schreibgeschützt.");
    case ENOSPC:
      return QStringLiteral("Kein Speicherplatz mehr auf dem Datenträger.");
    case EDQUOT:
      return QStringLiteral("Ihr Speicherkontingent auf dem Datenträger ist erschöpft.");
    case EFBIG:
      return QStringLiteral("Die Datei wäre größer, als erlaubt ist.");
    case ENOENT:
      return QStringLiteral("Die Datei oder der Ordner ist nicht vorhanden.");
    case ENOTDIR:
      return QStringLiteral("Ein Teil des Pfades ist kein Ordner.");
    case EISDIR:
      return QStringLiteral("Der Name gehört zu einem Ordner.");
    case EIO:
      return QStringLiteral("Ein-/Ausgabefehler des Datenträgers.");
    case EBUSY:
    case ETXTBSY:
      return QStringLiteral("Die Datei ist in Benutzung.");
    case EMFILE:
    case ENFILE:
      return QStringLiteral("Zu viele Dateien geöffnet.");
    case ENAMETOOLONG:
      return QStringLiteral("Der Dateiname ist zu lang.");
    case EXDEV:
      return QStringLiteral("Die Datei kann nicht über Datenträger hinweg umbenannt werden.");
    case ENOMEM:
      return QStringLiteral("Nicht genügend Arbeitsspeicher.");
    default:
      return QStringLiteral("Systemfehler %1.").arg(e);
  }
}

}  // namespace Dateirechte
