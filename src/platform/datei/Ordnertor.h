#pragma once
// The one place where a name becomes a file: a program or data folder that an office shares, where every
// colleague may make, remove and rename any name, is entered only through here.
//
// The rules, each written once in Ordnertor.cpp:
// - Trust (offen, folgen, steuern): only the user and root are trusted. A folder is open when its group or
//   others may write it, or when it belongs to neither the user nor root (a colleague's own folder, or one a
//   colleague's first start made). A symbolic link in an open folder is followed only when the user or root
//   made it; any other link is in the way: a read takes it for no file at all, a write replaces the link
//   itself, never its target. A file that steers the program (its configuration jobs, an export's settings)
//   counts only where neither it nor its folder may be written by anyone but the user or root; in an open
//   folder, only a file of root's counts.
// - The walk (finden): a path is walked once, name by name from open folder descriptors; a link that may be
//   followed is read and walked in turn, up to 40 links; ".." goes to the parent of the folder held, as the
//   system goes. Where no link stands on the way, one openat2 gives the
//   folder at once. The result, Ort, holds the folder reached (Ordner: its descriptor, its state) and the last
//   name, a single name. An empty path is no path.
// - Reading (oeffnen): plain files only. A link in the way, a folder, a pipe, a socket or a device under the
//   name is no file to read, and nothing ever waits on it. A settings file (Art::einstellung) with more than
//   one name in an open folder is none either: a colleague may give any file he may write a second name there.
// - Making (anlegen): a new file never takes a name that is there and never lands at a link's target
//   (O_CREAT | O_EXCL | O_NOFOLLOW); it is the user's alone until it has its rights. The writer's temporary
//   names (markiert) all come from one maker: the file's name, a mark that no user's file has, six letters or
//   digits, shortened where the name is so long that the system would refuse them.
// - Every step after a walk (make, open, link, rename, remove) works relative to the folder's descriptor, with
//   a single name: a colleague who swaps a folder for a link between a look and a use changes nothing.
// The path functions at the end are a walk and one of these steps; an operation of several steps walks once
// and hands its Ort on.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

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
// The account's name of a user id, or its number where the system knows no account of that id (a network
// share that shows the server's ids).
QString kontoName(uid_t wer);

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
  // Hands the descriptor over; this one holds none afterwards.
  int abgeben() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_ = -1;
};

// A folder held open for lookups (O_PATH), its state when it was opened and its path (for messages).
struct Ordner {
  Deskriptor fd;
  struct stat stand {};
  QString pfad;

  bool da() const { return fd >= 0; }
  // A name in it may be another's (see offen above).
  bool offen() const { return Ordnertor::offen(stand); }
  // The same folder on a descriptor of its own.
  Ordner kopie() const;
  // The very folder the state describes (device and inode).
  bool selbe(const struct stat& st) const { return da() && st.st_dev == stand.st_dev && st.st_ino == stand.st_ino; }
  // Opened again for reading (its list, a sync); -1 with errno.
  int lesenOeffnen() const;
  // Its entries reach the disk (after a rename or a new name): 0, or the error code of a sync that failed. A file
  // system that syncs no folders gives 0: there is nothing to wait for. A folder that cannot be opened to be synced
  // (one the user may write but not read, no descriptor left) has its whole file system synced through datei, a file
  // open in it; without one, the open's error is the sync's.
  int syncen(int datei = -1) const;
};

// A path walked once: the folder its last name lies in, held open, and that name.
struct Ort {
  // 0 when the folder was reached; else why not: ENOENT or ENOTDIR (a folder on the way is missing), EACCES,
  // ENAMETOOLONG, ELOOP (a link on the way that may not be followed: see sperre; else a loop or too many links).
  int fehler = ENOENT;
  // The name itself is a link that may not be followed (the folder was reached).
  bool linkImWeg = false;
  // A link was followed on the way.
  bool verwiesen = false;
  Ordner ordner;
  QByteArray name;
  // The file's path with the links that were followed resolved (the name may be missing); with a link in the
  // way, the path up to and with it and the rest as it stood.
  QString pfad;
  // The first link that may not be followed and who made it; empty when none.
  QString sperre;
  uid_t sperreBesitzer = 0;

  bool erreicht() const { return fehler == 0; }
  // The folder reached and no link of another's under the name.
  bool frei() const { return fehler == 0 && !linkImWeg; }
  // The walk stopped at a loop of links or at too many of them (not at another's link).
  bool schleife() const { return fehler == ELOOP && sperre.isEmpty(); }
  // The folder's path (where the walk did not reach it, the path's part before the last name).
  QString ordnerPfad() const;
  // What stands under the name now, no link followed: 0, or -1 with errno.
  int stand(struct stat& st) const;
  // The same place for another name in the folder (a single name, on a descriptor of its own).
  Ort nebenan(const QByteArray& anderer) const;
};

// How the last name of a path is taken where it is a link that may be followed: followed (a file to read or
// write), or as the name itself (a name to be replaced, removed or renamed).
enum class Letzter { folgen, alsName };
Ort finden(const QString& pfad, Letzter letzter = Letzter::folgen);
// The folder at the path, walked once and held open; none (da() false, errno set) where it is no folder or a link
// of another's stands on the way.
Ordner ordnerOeffnen(const QString& pfad);
// The name as it stands in the folder where it stands there in another case only (older files and settings give
// names in any case); else the name as given.
QByteArray nameImOrdner(const Ordner& ordner, const QByteArray& name);
// The place of a single name in a folder already open; a name with "/", "." or ".." is none (EINVAL).
Ort in(const Ordner& ordner, const QByteArray& name);

// A path with every link that may be followed resolved (finden, for a message or a comparison).
struct Weg {
  QString pfad;    // the file itself (it may be missing); with a link in the way: the path up to and with it
  QString sperre;  // the first link that may not be followed, empty when none
  uid_t sperreBesitzer = 0;
  bool verwiesen = false;  // a link was followed on the way
  int fehler = 0;          // why the walk stopped short of the folder (see Ort::fehler)
  bool frei() const { return sperre.isEmpty(); }
  // The link in the way is the last name of the path (the file's own name), not a folder on the way.
  bool amEnde() const { return !frei() && sperre == pfad; }
};
Weg aufloesen(const QString& pfad);

// What is read: a plain file, or (einstellung) a settings file, which in an open folder counts as none where it
// has more than one name.
enum class Art { datei, einstellung };
// Why a read found no file, where the system has no code of its own for it: something other than a plain file
// (a pipe, a socket, a device) stands under the name.
constexpr int kKeineDatei = ENOSTR;

// A file opened for reading through the gate.
struct Offen {
  Deskriptor fd;
  struct stat stand {};  // the file's, as opened
  int fehler = 0;        // why there is none: the C library's code, ENOENT for a link in the way, kKeineDatei
  bool da() const { return fd >= 0; }
};
// The one way a name becomes a file to read (zugriff: O_RDONLY, or O_RDWR for a file rewritten where it stands),
// at a place already walked. Never waits: opened without blocking, and a file that is no plain file is closed
// before a byte is read.
Offen oeffnen(const Ort& ort, Art art = Art::datei, int zugriff = O_RDONLY);
// The same for a path; a name that turned into a link since the walk is walked again (a few times). ordner, when
// given, gets the state of the folder the file lies in (for steuern).
Offen oeffnen(const QString& pfad, Art art = Art::datei, struct stat* ordner = nullptr);
// The same as a descriptor the caller closes: -1 with errno.
int lesenOeffnen(const QString& pfad, Art art = Art::datei, struct stat* ordner = nullptr);
// The same into a QFile (its name stays the path given; zusatz: further modes such as Unbuffered); false with
// errno set and the QFile's error an open error, and nothing opened by the name again.
bool lesenOeffnen(QFile& datei, const QString& pfad, QIODevice::OpenMode zusatz = {}, Art art = Art::datei);
// The same at a place already walked (the QFile takes its path).
bool lesenOeffnen(QFile& datei, const Ort& ort, QIODevice::OpenMode zusatz = {}, Art art = Art::datei);
// Whether a file is there to be read through the gate.
bool lesbar(const QString& pfad);
// Whether a plain file stands under the name through the gate, readable or not: one that a program of the
// desktop may be handed by its path.
bool istDatei(const QString& pfad);
// stat of what stands under the name through the gate (a link in the way: ENOENT; a settings file with a second
// name in an open folder: ENOENT); 0 or -1 with errno.
int status(const QString& pfad, struct stat& st, Art art = Art::datei);
int status(const Ort& ort, struct stat& st, Art art = Art::datei);

// The rights a new file gets: what the folder gives (in a folder its group may write, the folder's group and
// the group's right to read and write it, as everything the program shares there), or the user's alone (0600).
enum class Rechte { geteilt, privat };
// The one way a new file is made: never at a link's target and never over a name that is there (a link in the
// way counts as one too): O_CREAT | O_EXCL | O_NOFOLLOW, the user's alone until it has its rights. -1 with errno.
int anlegen(const Ordner& ordner, const QByteArray& name, int flags = O_RDWR, Rechte rechte = Rechte::geteilt);
int neuAnlegen(const Ort& ort, int flags = O_RDWR, Rechte rechte = Rechte::geteilt);
int neuAnlegen(const QString& pfad, int flags = O_RDWR, Rechte rechte = Rechte::geteilt);

// The writer's marked names beside a file: the file's name, a mark that no user's file has, six letters or
// digits. A name so long that these would pass the system's limit is shortened to its start and a sum of it.
QByteArray temporaerPraefix(const QByteArray& dateiname);
bool temporaerName(const char* eintrag, const QByteArray& dateiname);
// The one loop for a name that may be taken: tries name(1), name(2), ... (a hundred at most), each with versuch,
// while versuch says the name is taken (EEXIST); 0 and the name taken, or the last error.
int freierName(const std::function<QByteArray(int)>& name, QByteArray& genommen,
               const std::function<int(const QByteArray&)>& versuch);
// The same with new marked names of the file's.
int markiert(const QByteArray& dateiname, QByteArray& genommen, const std::function<int(const QByteArray&)>& versuch);
// A new file under a marked name beside the file (anlegen); the descriptor and the name, or -1 with errno.
int markiertAnlegen(const Ordner& ordner, const QByteArray& dateiname, QByteArray& genommen, int flags = O_RDWR,
                    Rechte rechte = Rechte::privat);
// A name for a file beside another that the system takes: the name with its ending, shortened before the ending
// (to its start and a sum of the whole) where it would be longer than the folder's names may be.
QByteArray passenderName(const QByteArray& stamm, const QByteArray& endung);

// Opens a file for writing where it stands (flags: O_WRONLY or O_RDWR, with O_APPEND, O_TRUNC as needed),
// making it where it is missing as anlegen does; only a plain file, never through a link in the way (ELOOP).
// A missing file at the end of the user's own link is made where the link leads, as the system would. -1 with
// errno.
int schreibenOeffnen(const QString& pfad, int flags);
// The same into a QFile (its name stays the path given), open for what the flags say; false with errno set.
bool schreibenOeffnen(QFile& datei, const QString& pfad, int flags);
// Whether anything stands under the name: a file, a folder, or a link of any kind, a dangling one too (a
// name a write would have to replace).
bool belegt(const Ort& ort);
bool belegt(const QString& pfad);
// Makes the folder where it is missing (its parents too), each new one taking what its parent gives in a
// group's folder; never through a link in the way. 0, or the error code.
int ordnerAnlegen(const QString& pfad);
// A folder of the user's alone: hers, no one else may write it, and its own name no link. For what the program keeps
// on this computer in a folder that every user shares (/tmp, /var/tmp), where another user may have taken the name
// first. anlegen: made (0700) where it is missing. None (da() false) otherwise, errno set: EPERM where the folder is
// not hers alone, ELOOP or ENOTDIR where a link or no folder stands under the name.
Ordner eigenerOrdner(const QString& pfad, bool anlegen);

// Removes the name (a file, or a link itself); 0 or the error code. The storage of a large file goes beside the
// program's work, not before this returns.
int entfernen(const Ordner& ordner, const QByteArray& name);
int entfernen(const QString& pfad);
// The same only where the name still stands for that file (device and inode); else EEXIST.
int entfernenWennGleich(const Ordner& ordner, const QByteArray& name, dev_t geraet, ino_t inode);
int entfernenWennGleich(const QString& pfad, dev_t geraet, ino_t inode);
// Renames the name (a link too) to the new name; ersetzen: a name that is there is replaced, else EEXIST, also
// where the file system cannot refuse to replace (a second name, then the old one removed). 0 or the error code.
// On a FUSE share (sshfs) a second name has an inode number of its own: a caller that later needs to know the file
// by its new name reads its state from that name (Ort::stand), never from a descriptor of the old one.
int umbenennen(const Ordner& vonOrdner, const QByteArray& von, const Ordner& nachOrdner, const QByteArray& nach,
               bool ersetzen);
int umbenennen(const QString& von, const QString& nach, bool ersetzen);
// A second name for the file, never over a name that is there. 0 or the error code.
int verknuepfen(const Ordner& vonOrdner, const QByteArray& von, const Ordner& nachOrdner, const QByteArray& nach);
int verknuepfen(const QString& von, const QString& nach);

// Gives a new file or folder, open at fd, what its folder gives in a group's folder (see Rechte::geteilt).
void wieOrdner(int fd, const struct stat& ordner);
// Gives a new file that was made the user's alone the rights a new shared file has: read and write for all
// that the umask leaves, and what the folder it lies in gives (wieOrdner).
void neueDateiRechte(int fd, const struct stat& ordner);

// Tests: the program acts for this user (the test's own files are then another's); -1 restores.
void benutzerSetzen(uid_t benutzer);

}  // namespace Ordnertor
