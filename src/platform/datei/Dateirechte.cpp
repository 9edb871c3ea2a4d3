#include "platform/datei/Dateirechte.h"

#include "platform/datei/Ordnertor.h"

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

// What a write does at a colleague's link in a shared folder, and what the user may do about it.
const QString kFremdeVerknuepfung =
    QString::fromUtf16(u"ihr folgt Kartulon nicht. Bitte entfernen Sie die Verknüpfung oder lassen Sie sie entfernen.");

bool ohneVorrecht_ = false;

bool inGruppe(gid_t gruppe) {
  if (gruppe == getegid()) return true;
  gid_t gruppen[256];
  const int n = getgroups(256, gruppen);
  for (int i = 0; i < n; ++i)
    if (gruppen[i] == gruppe) return true;
  return false;
}

// 0 when this user may write (and, for a folder, enter) the name in the folder ("." for the folder itself),
// else the error code.
int schreibZugriff(const Ordnertor::Ordner& ordner, const QByteArray& name, bool istOrdner) {
  struct statvfs fs {};
  if (::fstatvfs(ordner.fd, &fs) == 0 && (fs.f_flag & ST_RDONLY)) return EROFS;
  const int modus = istOrdner ? (W_OK | X_OK) : W_OK;
  if (!ohneVorrecht_)
    return ::faccessat(ordner.fd, name.constData(), modus, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
  struct stat st {};
  if (::fstatat(ordner.fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  mode_t w = S_IWOTH, x = S_IXOTH;
  if (st.st_uid == geteuid())
    w = S_IWUSR, x = S_IXUSR;
  else if (inGruppe(st.st_gid))
    w = S_IWGRP, x = S_IXGRP;
  if (!(st.st_mode & w) || (istOrdner && !(st.st_mode & x))) return EACCES;
  return 0;
}

}  // namespace

void ohneVorrecht(bool ja) { ohneVorrecht_ = ja; }

Hindernis ersetzenVerwehrt(const Ordnertor::Ort& ort) {
  const QString ordner = QDir::toNativeSeparators(ort.ordnerPfad());
  if (!ort.erreicht()) return {ort.fehler == ELOOP ? ELOOP : ort.fehler, true, ordner};
  if (const int e = schreibZugriff(ort.ordner, ".", true)) return {e, true, ordner};
  struct stat st {};
  if (ort.linkImWeg || ort.stand(st) != 0) return {};  // a new file, or a link of another's that is replaced
  if (const int e = schreibZugriff(ort.ordner, ort.name, false)) return {e, false, QDir::toNativeSeparators(ort.pfad)};
  return {};
}

Hindernis ersetzenVerwehrt(const QString& pfad) { return ersetzenVerwehrt(Ordnertor::finden(pfad)); }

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

QString lesenGrund(const QString& pfad, int e) {
  const QFileInfo datei(pfad);
  const QString ordner = datei.absolutePath();
  const QString o = QString::fromUtf16(u"»") + QDir::toNativeSeparators(ordner) + QString::fromUtf16(u"«");
  const QString d =
      QString::fromUtf16(u"»") + QDir::toNativeSeparators(datei.absoluteFilePath()) + QString::fromUtf16(u"«");
  if (e == 0 || e == ENOENT || e == ENOTDIR || e == EACCES || e == EPERM) {
    // The path tells which part is in the way.
    if (!QFileInfo(ordner).isDir())
      return QStringLiteral("Der Ordner ") + o +
             QStringLiteral(" ist nicht vorhanden oder nicht erreichbar (ist die Netzwerkfreigabe verbunden?).");
    const QByteArray op = QFile::encodeName(ordner), dp = QFile::encodeName(datei.absoluteFilePath());
    if (::faccessat(AT_FDCWD, op.constData(), X_OK, AT_EACCESS) != 0)
      return QStringLiteral("Sie haben keine Rechte für den Ordner ") + o + u'.';
    struct stat st {};
    if (::stat(dp.constData(), &st) == 0) {
      if (::faccessat(AT_FDCWD, dp.constData(), R_OK, AT_EACCESS) != 0)
        return QStringLiteral("Sie haben keine Leserechte für die Datei ") + d + u'.';
    } else if (e == 0 || e == ENOENT) {
      return QStringLiteral("Die Datei ") + d + QStringLiteral(" ist nicht vorhanden.");
    } else if (e == EACCES || e == EPERM) {
      return QStringLiteral("Sie haben keine Schreibrechte für den Ordner ") + o +
             QStringLiteral(", um die Datei anzulegen.");
    }
  }
  if (e == ELOOP) return schreibGrund(pfad, e);
  return d + QStringLiteral(": ") + systemGrund(e != 0 ? e : EIO);
}

QString schreibGrund(const QString& pfad, int e) {
  if (e == ELOOP) {
    const QString link = Ordnertor::aufloesen(pfad).sperre;
    if (!link.isEmpty())
      return QString::fromUtf16(u"Die Verknüpfung »") + QDir::toNativeSeparators(link) +
             QString::fromUtf16(u"« hat ein anderer Benutzer im gemeinsamen Ordner angelegt; ") + kFremdeVerknuepfung;
  }
  return systemGrund(e);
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
    case ELOOP:
      return QString::fromUtf16(
                 u"Der Pfad führt über eine Verknüpfung, die ein anderer Benutzer im gemeinsamen Ordner angelegt "
                 u"hat; ") +
             kFremdeVerknuepfung;
    case EIO:
      return QStringLiteral(
          "Ein-/Ausgabefehler des Datenträgers oder der Netzwerkfreigabe (ist die Verbindung "
          "unterbrochen?).");
    case ENOTCONN:
    case ESTALE:
    case ECONNRESET:
    case ECONNABORTED:
    case ECONNREFUSED:
    case ENETDOWN:
    case ENETUNREACH:
    case ENETRESET:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ETIMEDOUT:
    case ENOLINK:
    case ECOMM:
    case EREMOTEIO:
    case ESHUTDOWN:
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
      return QStringLiteral("Die Verbindung zum Datenträger oder zur Netzwerkfreigabe ist unterbrochen.");
    case ESPIPE:
    case EOPNOTSUPP:
    case ENOSYS:
    case EINVAL:
      return QStringLiteral("Der Datenträger oder die Netzwerkfreigabe erlaubt diese Art des Schreibens nicht.");
    case EAGAIN:
    case ENOLCK:
      return QStringLiteral("Die Datei ist von einem anderen Programm gesperrt.");
    case EINTR:
      return QStringLiteral("Der Vorgang wurde unterbrochen.");
    case EBADF:
      return QStringLiteral("Die Datei ist nicht mehr geöffnet.");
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
      return QStringLiteral(
                 "Das System meldet einen unerwarteten Fehler beim Zugriff auf die Datei "
                 "(Systemfehler %1).")
          .arg(e);
  }
}

}  // namespace Dateirechte
