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
  QString sperre;         // the link of another's that stopped the walk (ELOOP), empty when none
  uid_t sperreBesitzer = 0;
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
// A link in a shared folder that the program does not follow, as it is another user's: names the link and
// whose it is as the system shows it, and on a network share that the share may show other owners than the
// server (a share without a mapping of the accounts shows the server's numbers).
QString fremdeVerknuepfung(const QString& link, uid_t besitzer);
// Whose a file is as the system shows it: "dem Benutzer »name«", or its number where no account has it.
QString besitzerText(uid_t besitzer);
// " Eine Netzwerkfreigabe ..." where the path lies on a network share, which may show other owners than the
// server; else empty.
QString freigabeHinweis(const QString& pfad);
// The reason in German for a failed write of the file at the path: where the walk stopped at a colleague's
// link (ELOOP), it names that link and whose it is; a path or a name too long (ENAMETOOLONG) says which;
// otherwise systemGrund.
QString schreibGrund(const QString& pfad, int errnoWert);
// Why the file at the path cannot be read (or, where it is missing, made), in German, naming the file, the
// folder or the link that is in the way. Judged from the gate's walk of the path (a look that opens
// nothing): a colleague's link, a loop of links, a path or a name too long, a missing folder, a missing
// right; the C library's error code (0 where not known) where the walk shows nothing in the way.
QString lesenGrund(const QString& pfad, int errnoWert);

// Tests: judge by the permission bits and the owner alone, as for a user without root's privilege, so that
// a folder or file without write bits is refused also where the tests run as root. false restores the
// real check.
void ohneVorrecht(bool ja);

}  // namespace Dateirechte
