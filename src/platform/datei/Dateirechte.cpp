/*
 * Turns what the folder gate's walk (Ordnertor::finden) found and C library error codes into
 * German messages, and judges whether this user may replace a file. ersetzenVerwehrt checks three
 * things in order: the walk reached the folder, the folder may be written and entered, and an
 * existing file may be written. The first failure comes back as a Hindernis, which grund puts into
 * words. lesenGrund and schreibGrund explain failed reads and writes by walking the path again,
 * and fall back to systemGrund. The file-wide flag ohneVorrecht_, set by ohneVorrecht, makes every
 * rights check look at the permission bits instead of asking the kernel.
 */
#include "platform/datei/Dateirechte.h"

#include "platform/datei/Dateisystem.h"
#include "platform/datei/Ordnertor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>

namespace Dateirechte {

namespace {

QString inZeichen(const QString& pfad) {
  return QString::fromUtf16(u"»") + QDir::toNativeSeparators(pfad) + QString::fromUtf16(u"«");
}

// Which is too long: a name of the path longer than a folder's names may be, else the path as a whole.
QString zuLang(const QString& pfad) {
  // Counts the bytes the file system sees, not characters: with NAME_MAX 255, a name of 200
  // two-byte UTF-8 letters is 400 bytes and is named here.
  for (const QByteArray& name : QFile::encodeName(pfad).split('/'))
    if (name.size() > NAME_MAX)
      return QStringLiteral("Der Name ") + inZeichen(QFile::decodeName(name)) +
             QStringLiteral(" im Pfad ist länger, als das System erlaubt.");
  // No single name is too long, so the path as a whole passed PATH_MAX, which finden tests before
  // it walks.
  return QStringLiteral("Der Pfad ist länger, als das System erlaubt.");
}

// What stopped the walk of the path, said in German; empty where it reached the folder and no link of
// another's stands under the name.
QString wegGrund(const Ordnertor::Ort& ort, const QString& pfad) {
  // Tested before erreicht(): a foreign link as the last name leaves the walk at its folder
  // without an error, yet it still blocks the file.
  if (!ort.sperre.isEmpty()) return fremdeVerknuepfung(ort.sperre, ort.sperreBesitzer);
  if (ort.erreicht()) return {};
  switch (ort.fehler) {
    case ENAMETOOLONG:
      // Uses the path the walk had come to where it set one, else the path asked for.
      return zuLang(ort.pfad.isEmpty() ? pfad : ort.pfad);
    case ENOENT:
    case ENOTDIR:
    case EACCES:
      // Without an open folder, ordnerPfad cuts the place's path at its last '/', so the folder
      // named is the one the walk stopped at.
      return QStringLiteral("Der Ordner ") + inZeichen(ort.ordnerPfad()) +
             QStringLiteral(" ist nicht vorhanden oder nicht erreichbar (ist die Netzwerkfreigabe verbunden?).");
    default:
      return inZeichen(pfad) + QStringLiteral(": ") + systemGrund(ort.fehler);
  }
}

// Read only by schreibZugriff; while true, it compares owner, group and mode bits itself instead
// of calling faccessat.
bool ohneVorrecht_ = false;

// 0 when this user may write (and, for a folder, enter) the name in the folder ("." for the folder itself),
// else the error code.
int schreibZugriff(const Ordnertor::Ordner& ordner, const QByteArray& name, bool istOrdner) {
  struct statvfs fs {};
  // The bit comparison below cannot see a read-only mount, so the mount is checked first. A failed
  // fstatvfs skips this test.
  if (::fstatvfs(ordner.fd, &fs) == 0 && (fs.f_flag & ST_RDONLY)) return EROFS;
  // Creating or renaming inside a folder needs both write and search rights on it.
  const int modus = istOrdner ? (W_OK | X_OK) : W_OK;
  if (!ohneVorrecht_)
    return ::faccessat(ordner.fd, name.constData(), modus, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
  struct stat st {};
  if (::fstatat(ordner.fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  // Only one class of bits counts, chosen as the kernel chooses it. Example: a file of this user
  // with mode 0570 takes S_IWUSR, finds it clear and gives EACCES, though the group may write.
  mode_t w = S_IWOTH, x = S_IXOTH;
  if (st.st_uid == geteuid())
    w = S_IWUSR, x = S_IXUSR;
  else if (Ordnertor::inGruppe(st.st_gid))
    w = S_IWGRP, x = S_IXGRP;
  if (!(st.st_mode & w) || (istOrdner && !(st.st_mode & x))) return EACCES;
  return 0;
}

}  // namespace

void ohneVorrecht(bool ja) { ohneVorrecht_ = ja; }

Hindernis ersetzenVerwehrt(const Ordnertor::Ort& ort) {
  const QString ordner = QDir::toNativeSeparators(ort.ordnerPfad());
  // A path too long is named whole: the name that is too long may be its last.
  if (!ort.erreicht())
    return {ort.fehler, true, ort.fehler == ENAMETOOLONG ? QDir::toNativeSeparators(ort.pfad) : ordner, ort.sperre,
            ort.sperreBesitzer};
  // "." stands for the folder itself, which needs write and search rights whether the file exists
  // or not.
  if (const int e = schreibZugriff(ort.ordner, ".", true)) return {e, true, ordner, {}, 0};
  struct stat st {};
  if (ort.linkImWeg || ort.stand(st) != 0) return {};  // a new file, or a link of another's that is replaced
  // The file exists and is no foreign link: it must also be writable by this user. imOrdner false
  // names the file.
  if (const int e = schreibZugriff(ort.ordner, ort.name, false))
    return {e, false, QDir::toNativeSeparators(ort.pfad), {}, 0};
  return {};
}

Hindernis ersetzenVerwehrt(const QString& pfad) { return ersetzenVerwehrt(Ordnertor::finden(pfad)); }

QString grund(const Hindernis& h) {
  if (!h) return {};
  // h.wo already has native separators.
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
    case ELOOP:
      // ELOOP with a recorded link means a colleague's link stopped the walk; without one, it was
      // a loop or too many links.
      if (!h.sperre.isEmpty()) return fremdeVerknuepfung(h.sperre, h.sperreBesitzer);
      return name + QStringLiteral(": ") + systemGrund(h.fehler);
    case ENAMETOOLONG:
      // wo holds the full path here, so zuLang can still find the single name that is too long.
      return zuLang(h.wo);
    default:
      return name + QStringLiteral(": ") + systemGrund(h.fehler);
  }
}

QString lesenGrund(const QString& pfad, int e) {
  // The gate's walk tells what is in the way; it opens no file.
  const Ordnertor::Ort ort = Ordnertor::finden(pfad);
  if (const QString weg = wegGrund(ort, pfad); !weg.isEmpty()) return weg;
  const QFileInfo datei(pfad);
  const QString d = inZeichen(datei.absoluteFilePath()), o = inZeichen(datei.absolutePath());
  // Only these codes, or 0 for unknown, can be explained by rights and absence; any other code
  // goes straight to the system's reason.
  if (e == 0 || e == ENOENT || e == ENOTDIR || e == EACCES || e == EPERM) {
    if (::faccessat(ort.ordner.fd, ".", X_OK, AT_EACCESS) != 0)
      return QStringLiteral("Sie haben keine Rechte für den Ordner ") + o + u'.';
    struct stat st {};
    // The file is there: a missing read right is the reason. If it is readable, the message falls
    // through to the system reason.
    if (ort.stand(st) == 0) {
      if (::faccessat(ort.ordner.fd, ort.name.constData(), R_OK, AT_EACCESS) != 0)
        return QStringLiteral("Sie haben keine Leserechte für die Datei ") + d + u'.';
    } else if (e == 0 || e == ENOENT) {
      return QStringLiteral("Die Datei ") + d + QStringLiteral(" ist nicht vorhanden.");
    } else if (e == EACCES || e == EPERM) {
      return QStringLiteral("Sie haben keine Schreibrechte für den Ordner ") + o +
             QStringLiteral(", um die Datei anzulegen.");
    }
  }
  // Uses EIO when the code is 0, so the reason after the colon is never empty.
  QString grund = d + QStringLiteral(": ") + systemGrund(e != 0 ? e : EIO);
  // A share that keeps folders and files in a cache of its own (rclone's, for minutes) may show the file of a
  // colleague's save as one it cannot read any more.
  if (AttributeAusZwischenspeicher(ort.ordner))
    grund += QString::fromUtf16(
        u" Die Datei liegt auf einer Netzwerkfreigabe: Auch deren Zwischenspeicher kann die Ursache sein, wenn "
        u"die Datei eben auf einem anderen Rechner gespeichert wurde. Dann ist sie nach einer Weile wieder "
        u"lesbar.");
  return grund;
}

QString schreibGrund(const QString& pfad, int e) {
  // Only these two codes depend on the path. ELOOP without a foreign link on the walk ends up in
  // systemGrund as a loop of links.
  if (e == ELOOP || e == ENAMETOOLONG) {
    const Ordnertor::Weg weg = Ordnertor::aufloesen(pfad);
    if (!weg.frei()) return fremdeVerknuepfung(weg.sperre, weg.sperreBesitzer);
    if (e == ENAMETOOLONG) return zuLang(weg.pfad.isEmpty() ? pfad : weg.pfad);
  }
  return systemGrund(e);
}

QString besitzerText(uid_t besitzer) {
  const QString konto = Ordnertor::kontoName(besitzer);
  // kontoName gives the number as text when no account has the uid. Example: uid 1234 without an
  // entry gives "dem Benutzer Nr. 1234".
  return konto == QString::number(besitzer) ? QStringLiteral("dem Benutzer Nr. ") + konto
                                            : QStringLiteral("dem Benutzer ") + inZeichen(konto);
}

QString freigabeHinweis(const QString& pfad) {
  // The folder the name lies in: the walk reached it, as it reached the name.
  const Ordnertor::Ordner ordner = Ordnertor::ordnerOeffnen(QFileInfo(pfad).path());
  if (!AttributeAusZwischenspeicher(ordner)) return {};
  return QStringLiteral(" Eine Netzwerkfreigabe zeigt womöglich andere Besitzer als der Server.");
}

QString fremdeVerknuepfung(const QString& link, uid_t besitzer) {
  return QString::fromUtf16(u"Die Verknüpfung ") + inZeichen(link) + QStringLiteral(" gehört ") +
         besitzerText(besitzer) +
         QString::fromUtf16(
             u"; im gemeinsamen Ordner folgt Kartulon nur Ihren eigenen Verknüpfungen. Bitte "
             u"entfernen Sie sie oder lassen Sie sie entfernen.") +
         freigabeHinweis(link);
}

QString systemGrund(int e) {
  switch (e) {
    // 0 means no error and gives an empty reason; callers append it after ": ".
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
          u"Der Pfad führt über Verknüpfungen, die im Kreis aufeinander zeigen, oder über zu viele Verknüpfungen.");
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
      return QStringLiteral("Der Pfad oder ein Name darin ist länger, als das System erlaubt.");
    // The gate's own code, not a C library one, for a name that opened but is no plain file.
    case Ordnertor::kKeineDatei:
      return QStringLiteral("Unter dem Namen steht keine Datei, sondern eine Pipe, ein Socket oder ein Gerät.");
    case EXDEV:
      return QStringLiteral("Die Datei kann nicht über Datenträger hinweg umbenannt werden.");
    case ENOMEM:
      return QStringLiteral("Nicht genügend Arbeitsspeicher.");
    default:
      // Unlisted codes keep their number in the text, so they can still be looked up.
      return QStringLiteral(
                 "Das System meldet einen unerwarteten Fehler beim Zugriff auf die Datei "
                 "(Systemfehler %1).")
          .arg(e);
  }
}

}  // namespace Dateirechte
