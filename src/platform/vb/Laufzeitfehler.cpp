/*
 * Turns error numbers into German messages, and Qt file errors and C library error codes into the
 * runtime's error numbers. FehlerBeschreibung looks the number up in a fixed table. The
 * FehlerAusDatei overloads map a Qt file error, and the one taking the device looks at the disk to
 * sharpen an open error. FehlerAusSystem maps an errno value, and FehlerBeimAnlegen adjusts that
 * mapping for creating a file. Every mapping has a fallback, so any input gets a number.
 */
#include "platform/vb/Laufzeitfehler.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cerrno>

namespace vb {

// The table is built once, on the first call, as a function-local static. Numbers from 1001 up are
// this program's own messages about sending keystrokes to other programs' windows.
QString FehlerBeschreibung(int nummer) {
  static const QHash<int, QString> texte = {
      {3, QStringLiteral("Return ohne GoSub")},
      {5, QStringLiteral("Unzulässiger Prozeduraufruf oder ungültiges Argument")},
      {6, QStringLiteral("Überlauf")},
      {7, QStringLiteral("Nicht genügend Speicher")},
      {9, QStringLiteral("Index außerhalb des gültigen Bereichs")},
      {10, QStringLiteral("Datenfeld ist unveränderlich oder momentan gesperrt")},
      {11, QStringLiteral("Division durch Null")},
      {13, QStringLiteral("Typen unverträglich")},
      {14, QStringLiteral("Nicht genügend Zeichenfolgenspeicher")},
      {16, QStringLiteral("Ausdruck zu komplex")},
      {17, QStringLiteral("Angeforderte Operation nicht durchführbar")},
      {18, QStringLiteral("Unterbrechung durch Benutzer")},
      {20, QStringLiteral("Resume ohne Fehler")},
      {28, QStringLiteral("Nicht genügend Stapelspeicher")},
      {35, QStringLiteral("Sub, Function oder Property nicht definiert")},
      {47, QStringLiteral("Zu viele Clients für DLL-Anwendung")},
      {48, QStringLiteral("Fehler beim Laden einer DLL")},
      {49, QStringLiteral("Falsche DLL-Aufrufkonvention")},
      {51, QStringLiteral("Interner Fehler")},
      {52, QStringLiteral("Dateiname oder -nummer falsch")},
      {53, QStringLiteral("Datei nicht gefunden")},
      {54, QStringLiteral("Dateimodus falsch")},
      {55, QStringLiteral("Datei bereits geöffnet")},
      {57, QStringLiteral("Geräte-E/A-Fehler")},
      {58, QStringLiteral("Datei existiert bereits")},
      {59, QStringLiteral("Falsche Datensatzlänge")},
      {61, QStringLiteral("Datenträger voll")},
      {62, QStringLiteral("Einlesen hinter Dateiende")},
      {63, QStringLiteral("Falsche Datensatznummer")},
      {64, QStringLiteral("Dateiname falsch")},
      {67, QStringLiteral("Zu viele Dateien")},
      {68, QStringLiteral("Gerät nicht verfügbar")},
      {70, QStringLiteral("Zugriff verweigert")},
      {71, QStringLiteral("Datenträger nicht bereit")},
      {74, QStringLiteral("Umbenennen bei Angabe unterschiedlicher Laufwerke nicht möglich")},
      {75, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei")},
      {76, QStringLiteral("Pfad nicht gefunden")},
      {91, QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt")},
      {92, QStringLiteral("For-Schleife nicht initialisiert")},
      {93, QStringLiteral("Ungültiges Zeichenfolgenmuster")},
      {94, QStringLiteral("Unzulässige Verwendung von Null")},
      {321, QStringLiteral("Ungültiges Dateiformat")},
      {380, QStringLiteral("Unzulässiger Eigenschaftswert")},
      {381, QStringLiteral("Unzulässiger Index für Eigenschaftsfeld")},
      {424, QStringLiteral("Objekt erforderlich")},
      {438, QStringLiteral("Objekt unterstützt diese Eigenschaft oder Methode nicht")},
      {457, QStringLiteral("Dieser Schlüssel ist bereits einem Element dieser Auflistung zugeordnet")},
      {481, QStringLiteral("Ungültiges Bild")},
      {482, QStringLiteral("Druckerfehler")},
      {483, QStringLiteral("Druckertreiber unterstützt die angegebene Eigenschaft nicht")},
      {484, QStringLiteral("Problem beim Abrufen von Druckerinformationen vom System")},
      {1001, QStringLiteral("Tastatureingaben an andere Programme sind nur in einer X11-Sitzung möglich, nicht unter "
                            "Wayland.")},
      {1002, QStringLiteral("Der X-Server nimmt keine Tastatureingaben für andere Programme an (ihm fehlt die "
                            "Erweiterung XTEST).")},
      {1003, QStringLiteral("Kein Fenster eines anderen Programms hat den Fokus erhalten; es wurden keine Tasten "
                            "gesendet.")},
      {1004, QStringLiteral("Die Tastatureingaben an das andere Programm sind gescheitert.")},
      {1005, QStringLiteral("Das Fenster des anderen Programms hat den Fokus verloren; die übrigen Tasten wurden nicht "
                            "gesendet.")},
      {1006, QStringLiteral("Kein neues Fenster des eMail-Programms hat innerhalb von 30 Sekunden nach dem Öffnen der "
                            "eMail den Fokus erhalten; es wurden keine Tasten gesendet.")},
  };
  // A number missing from the table, 0 and negatives included, gets the generic message for
  // application-defined errors rather than an empty text.
  return texte.value(nummer, QStringLiteral("Anwendungs- oder objektdefinierter Fehler"));
}

// Read, write and fatal errors all become the device I/O error. An open error says only "not
// found" here; the overload taking the device refines it.
int FehlerAusDatei(QFileDevice::FileError fehler) {
  switch (fehler) {
    case QFileDevice::NoError:
      return 0;
    case QFileDevice::ReadError:
      return ErrGeraeteEA;
    case QFileDevice::WriteError:
      return ErrGeraeteEA;
    case QFileDevice::FatalError:
      return ErrGeraeteEA;
    case QFileDevice::ResourceError:
      return ErrDatentraegerVoll;
    case QFileDevice::OpenError:
      return ErrDateiNichtGefunden;
    case QFileDevice::AbortError:
      return ErrAbbruchDurchBenutzer;
    case QFileDevice::TimeOutError:
      return ErrDatentraegerNichtBereit;
    case QFileDevice::PermissionsError:
      return ErrZugriffVerweigert;
    case QFileDevice::CopyError:
      return ErrPfadDateiZugriff;
    case QFileDevice::RemoveError:
    case QFileDevice::RenameError:
    case QFileDevice::PositionError:
    case QFileDevice::ResizeError:
    case QFileDevice::UnspecifiedError:
    // Other causes, and enumerators not listed, fall back to the path/file access error.
    default:
      return ErrPfadDateiZugriff;
  }
}

int FehlerAusDatei(const QFileDevice& datei) {
  const QFileDevice::FileError fehler = datei.error();
  if (fehler != QFileDevice::OpenError) return FehlerAusDatei(fehler);
  // The open error covers every cause; the file and its folder tell which one it was.
  const QString name = datei.fileName();
  // Without a name nothing on disk can be checked, so the error concerns the file name or number.
  if (name.isEmpty()) return ErrDateinameOderNummer;
  const QFileInfo info(name);
  // An existing path that still failed to open is either a folder (path/file access error) or a
  // file that may not be opened (access denied). The disk is looked at now, so a file created or
  // removed since the open failed changes the answer.
  if (info.exists()) return info.isDir() ? ErrPfadDateiZugriff : ErrZugriffVerweigert;
  // A missing file: "not found" in an existing folder, else the folder is what is missing.
  return QFileInfo(info.absolutePath()).isDir() ? ErrDateiNichtGefunden : ErrPfadNichtGefunden;
}

// When a file is being created, its own absence is expected, so ENOENT means a folder on the way
// is missing: path not found rather than file not found. Other codes map as FehlerAusSystem maps
// them, and 0 becomes the path/file access error, so the result is never 0.
int FehlerBeimAnlegen(int e) {
  if (e == ENOENT) return ErrPfadNichtGefunden;
  const int n = FehlerAusSystem(e);
  return n != 0 ? n : ErrPfadDateiZugriff;
}

// 0 stays 0, meaning no error, and any code not listed becomes the path/file access error. Related
// codes share one number: EEXIST and ENOTEMPTY both say the file exists, and ENOSPC, EDQUOT and
// EFBIG all say the disk is full.
int FehlerAusSystem(int e) {
  switch (e) {
    case 0:
      return 0;
    case ENOENT:
      return ErrDateiNichtGefunden;
    case ENOTDIR:
      return ErrPfadNichtGefunden;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
      return ErrZugriffVerweigert;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ErrDatentraegerVoll;
    case EEXIST:
    case ENOTEMPTY:
      return ErrDateiExistiert;
    case EMFILE:
    case ENFILE:
      return ErrZuVieleDateien;
    case ENOMEM:
      return ErrSpeicher;
    case EIO:
      return ErrGeraeteEA;
    case EXDEV:
      return ErrUmbenennenLaufwerke;
    case ENAMETOOLONG:
    case EILSEQ:
      return ErrDateinameFalsch;
    case EBADF:
      return ErrDateinameOderNummer;
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
      return ErrGeraetNichtVerfuegbar;
    case EAGAIN:
    case ETIMEDOUT:
      return ErrDatentraegerNichtBereit;
    case EISDIR:
    case ELOOP:
      return ErrPfadDateiZugriff;
    case EINVAL:
    case ERANGE:
    case EDOM:
      return ErrUngueltigerAufruf;
    // An interrupted call is reported as a break by the user.
    case EINTR:
      return ErrAbbruchDurchBenutzer;
    default:
      return ErrPfadDateiZugriff;
  }
}

}  // namespace vb
