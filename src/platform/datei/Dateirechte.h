#pragma once
// Whether this user may replace a file the way every save of user data does (SichererSchreiber): write a
// new file, a backup copy or a journal beside it, then rename the new file over it or rewrite it in place.
// That needs the right to write the file and to create files in its folder, which the file's write bits
// alone do not tell (a writable file in a folder the user may not change, a file system mounted read-only, a
// file marked immutable). Another user's file in a folder with the sticky bit is rewritten in place.
#include "platform/datei/Ordnertor.h"

#include <QString>

namespace Dateirechte {

struct Hindernis {
  int fehler = 0;         // the C library's error code (EACCES, EPERM, EROFS, ...); 0: nothing is in the way
  bool imOrdner = false;  // the folder, not the file, is what may not be changed
  QString wo;             // the file or folder that is in the way
  explicit operator bool() const { return fehler != 0; }
};

// What keeps this user from replacing the file at the place (an existing file, or one to be created), judged
// from the folder walked: a folder on the way that is missing or not a folder stops it as well.
Hindernis ersetzenVerwehrt(const Ordnertor::Ort& ort);
Hindernis ersetzenVerwehrt(const QString& pfad);

// The reason in German, naming the file or folder: "Sie haben keine Schreibrechte für den Ordner »...«".
QString grund(const Hindernis& h);
// The system's reason for a C library error code, in German ("Kein Speicherplatz mehr auf dem Datenträger").
QString systemGrund(int errnoWert);
// The reason in German for a failed write of the file at the path: where a colleague's link in a shared folder
// stands in the way (ELOOP), it names that link; otherwise systemGrund.
QString schreibGrund(const QString& pfad, int errnoWert);
// Why the file at the path cannot be read (or, where it is missing, made), in German, naming the file or
// the folder that is in the way: the C library's error code where known (0 where not), and a look at the
// path to tell a missing folder or a missing right apart.
QString lesenGrund(const QString& pfad, int errnoWert);

// Tests: judge by the permission bits and the owner alone, as for a user without root's privilege, so that
// a folder or file without write bits is refused also where the tests run as root. false restores the
// real check.
void ohneVorrecht(bool ja);

}  // namespace Dateirechte
