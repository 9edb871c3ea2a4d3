#pragma once
// The one way into a folder that others may write: a program or data folder that an office shares, where
// every colleague may make, remove and rename any name. Two rules keep a colleague's name from reaching the
// user's own files or steering the user's program:
//
// - Only the user and root are trusted. A folder is open when its group or others may write it, or when it
//   belongs to neither the user nor root (a colleague's own folder, or one a colleague's first start made).
//   A symbolic link in an open folder is followed only when the user or root made it. Any other link is in
//   the way: a read takes it for no file at all, a write replaces the link itself, never its target.
// - A file that steers the program (its configuration jobs, an export's settings) counts only where neither
//   it nor its folder may be written by anyone but the user or root; in a folder that others may write,
//   only a file of root's counts.
//
// A path is walked once, name by name from open folder descriptors (a link that may be followed is read and
// walked in turn), and every later step makes, opens, links, renames or removes relative to the descriptor
// of the folder reached: a colleague who swaps a folder for a link between a look and a use changes nothing.
// Every read, write and trust check of the program's files goes through here, so that no caller can forget a
// rule. Elsewhere (the user's own folders) nothing changes: the user's links are followed.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <QByteArray>
#include <QIODevice>
#include <QString>

class QFile;

namespace Ordnertor {

// The user the program acts for: the effective user id (tests may set another, see benutzerSetzen).
uid_t benutzer();
// Whether the user is in the group: the effective group or a supplementary one.
bool inGruppe(gid_t gruppe);

// Whether that user may be in the group: the user's own groups, another's as the system's accounts list
// them. An id of no account is taken to be in the group where the file it made has that group (only a member
// may give a file to a group) and the folder it lies in is not open to everyone.
bool mitglied(uid_t wer, gid_t gruppe, gid_t seineDateiGruppe, const struct stat& ordner);
// The process's umask.
mode_t umaske();

// A folder in which a name may be another's: its group or others may write it, or it is neither the user's
// nor root's.
bool offen(const struct stat& ordner);
// Whether the link may be followed out of its folder: the folder is not open, or the user or root made it.
bool folgen(const struct stat& link, const struct stat& ordner);
// Whether a file of this owner and mode, in a folder of that owner and mode, may steer the program.
bool steuern(const struct stat& datei, const struct stat& ordner);

// A descriptor its holder closes; it reads as the descriptor's number (-1: none).
class Deskriptor {
 public:
  Deskriptor() = default;
  explicit Deskriptor(int fd) : fd_(fd) {}
  ~Deskriptor();
  Deskriptor(Deskriptor&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  Deskriptor& operator=(Deskriptor&& o) noexcept;
  Deskriptor(const Deskriptor&) = delete;
  Deskriptor& operator=(const Deskriptor&) = delete;
  operator int() const { return fd_; }

 private:
  int fd_ = -1;
};

// A path walked once: the folder its last name lies in, held open, and that name.
class Ort {
 public:
  // 0 when the folder was reached; else why not: ENOENT or ENOTDIR (a folder on the way is missing), EACCES,
  // ELOOP (a link on the way that may not be followed: see sperre; or too many links).
  int fehler = ENOENT;
  // The name itself is a link that may not be followed (the folder was reached).
  bool linkImWeg = false;
  // A link was followed on the way.
  bool verwiesen = false;
  // The folder, open for lookups (O_PATH), and its state when it was opened.
  Deskriptor ordner;
  struct stat ordnerStand {};
  QByteArray name;
  // The file's path with the links that were followed resolved (the name may be missing); with a link in the
  // way, the path up to and with it and the rest as it stood.
  QString pfad;
  // The first link that may not be followed, empty when none.
  QString sperre;

  bool erreicht() const { return fehler == 0; }
  // The folder reached and no link of another's under the name.
  bool frei() const { return fehler == 0 && !linkImWeg; }
  // The folder's path.
  QString ordnerPfad() const;
  // What stands under the name now, no link followed: 0, or -1 with errno.
  int stand(struct stat& st) const;
  // The folder opened again for reading (its list, a sync); -1 with errno.
  int ordnerLesen() const;
};
// Walks the path. letztenFolgen: whether a link that may be followed under the last name is followed (for a
// file to read or write) or taken as the name itself (for a name to be replaced, removed or renamed).
Ort finden(const QString& pfad, bool letztenFolgen = true);

// A path with every link that may be followed resolved (finden, for a message or a comparison).
struct Weg {
  QString pfad;            // the file itself (it may be missing); with a link in the way: the path up to and with it
  QString sperre;          // the first link that may not be followed, empty when none
  bool verwiesen = false;  // a link was followed on the way
  bool frei() const { return sperre.isEmpty(); }
  // The link in the way is the last name of the path (the file's own name), not a folder on the way.
  bool amEnde() const { return !frei() && sperre == pfad; }
};
Weg aufloesen(const QString& pfad);

// Opens the file for reading (flags: further open flags such as O_NONBLOCK), never through a link that is in
// the way (that is no file: ENOENT), never a folder; blocking is off again once it is open. -1 with errno.
// ordner, when given, gets the state of the folder the file lies in (for steuern).
int lesenOeffnen(const QString& pfad, int flags = 0, struct stat* ordner = nullptr);
// The same into a QFile (its name stays the path given; zusatz: further modes such as Unbuffered); false with
// the file's error set as Qt sets it.
bool lesenOeffnen(QFile& datei, const QString& pfad, QIODevice::OpenMode zusatz = {});
// A settings file, as lesenOeffnen: in an open folder a file with more than one name is none either (a
// colleague may give any file he may write a second name there, an address file of the group's too).
int einstellungOeffnen(const QString& pfad);
// Whether a file is there to be read through the gate (a link in the way is none).
bool lesbar(const QString& pfad);
// Whether a plain file stands under the name through the gate (a link in the way is none), readable or not:
// one that a program of the desktop may be handed by its path.
bool istDatei(const QString& pfad);
// stat of the file through the gate (a link in the way: ENOENT); 0 or -1 with errno.
int status(const QString& pfad, struct stat& st);
// The same for a settings file (einstellungOeffnen: one with more than one name in an open folder is none).
int einstellungStatus(const QString& pfad, struct stat& st);

// Makes a new file under the path, never at a link's target and never over a name that is there (a link
// in the way counts as one too): O_CREAT | O_EXCL | O_NOFOLLOW. In a folder that its group may write, the
// file takes the folder's group and the group's right to read and write it, as everything the program shares
// there does (privat: the user's alone, mode 0600). -1 with errno.
int neuAnlegen(const QString& pfad, int flags = O_RDWR, bool privat = false);
// The same in a folder already walked.
int neuAnlegen(const Ort& ort, int flags = O_RDWR, bool privat = false);
// Opens a file for writing where it stands (flags: O_WRONLY or O_RDWR, with O_APPEND, O_TRUNC as needed),
// making it where it is missing as neuAnlegen does; never through a link in the way (ELOOP) and never at a
// link's target that is missing. -1 with errno.
int schreibenOeffnen(const QString& pfad, int flags);
// The same into a QFile (its name stays the path given), open for what the flags say; false with errno set.
bool schreibenOeffnen(QFile& datei, const QString& pfad, int flags);
// Whether anything stands under the name: a file, a folder, or a link of any kind, a dangling one too (a
// name a write would have to replace).
bool belegt(const QString& pfad);
// Makes the folder where it is missing (its parents too), each new one taking what its parent gives in a
// group's folder; never through a link in the way. 0, or the error code.
int ordnerAnlegen(const QString& pfad);
// Removes the name (a file, or a link itself); 0 or the error code.
int entfernen(const QString& pfad);
// The same only where the name still stands for that file (device and inode); else EEXIST.
int entfernenWennGleich(const QString& pfad, dev_t geraet, ino_t inode);
// Renames the file (the name itself, a link too) to the new name; ersetzen: a name that is there is replaced,
// else EEXIST. 0 or the error code.
int umbenennen(const QString& von, const QString& nach, bool ersetzen);
// The same for names in folders already open.
int umbenennen(int vonOrdner, const QByteArray& von, int nachOrdner, const QByteArray& nach, bool ersetzen);
// A second name for the file (its links that may be followed resolved), never over a name that is there.
// 0 or the error code.
int verknuepfen(const QString& von, const QString& nach);
// Gives a new file, open at fd, what its folder gives in a group's folder (see neuAnlegen).
void wieOrdner(int fd, const struct stat& ordner);
// Gives a new file that was made the user's alone (0600) the rights a new file has: read and write for all
// that the umask leaves, and what the folder it lies in gives (wieOrdner).
void neueDateiRechte(int fd, const struct stat& ordner);

// The names of the temporary files the writer makes beside a file: the file's name, a marker that no
// user's file has, and six letters or digits.
QByteArray temporaerPraefix(const QByteArray& dateiname);
bool temporaerName(const char* eintrag, const QByteArray& dateiname);
// A new such name, with six random letters or digits.
QByteArray temporaerNeu(const QByteArray& dateiname);

// Tests: the program acts for this user (the test's own files are then another's); -1 restores.
void benutzerSetzen(uid_t benutzer);

}  // namespace Ordnertor
