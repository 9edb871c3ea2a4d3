#pragma once
// Writing a whole file that holds user data, so that a failure half-way (disk full, size limit, a killed
// process, a power cut) never leaves it cut, and so that it stays the file it was: its owner, group, mode,
// access list and every name it has.
//
// Usually the bytes go into a new file beside the old one, which gets the old one's owner, group, mode and
// access list and takes its place by a rename only when every byte was written and synced; the folder is
// synced after the rename (a new file's entry is left to the system). Where the new file cannot be made to match (a
// user may not give a file away, nor to a group he is not in) or the old file has more than one name (a hard link), the
// file is rewritten in place behind a rollback journal: its old bytes, the file's name, their length and checksum
// are written and synced beside it (and the folder synced) before the first byte of the file changes; the file is
// written, cut to its new length and synced, and only then the journal is marked done (and synced) and goes. Each
// journal's end holds random bytes of its save, by which the writer knows its own where names are numbered anew. Killed
// on the way, the file is the old or the new one, or the journal holds the old one whole and the next open puts it back
// (JournalEinspielen); a write that fails puts the old bytes back at once.
//
// One file is rewritten in place by one writer of this program at a time (it holds the file's lock), and a
// reader that takes LeseSperre waits until it is done. Where a lock holds off this computer's programs only (a
// network or FUSE share, SperrenNurHier), the journal names its writer (the computer, its boot, the process) and is
// a lease: the writer renews its time every few seconds while it works, and a start puts a journal back at once only
// where its writer was a process of this computer's that is gone; any other only once it stood unrenewed for the whole
// lease by the share's own clock (journalzeiten().verwaistS): until then it reads the old bytes from the journal. The
// writer in turn checks, before each step that touches the file, that its last renewal lies well inside the lease, by
// a clock that counts the computer's sleep; where not, it renews there and then and goes on only where that proves
// that no start can have taken the journal meanwhile. As the lock says nothing there, the writer also looks at its
// journal before each piece (on a share, whose every look is a round trip to its server, when the last one is a fifth
// of a second ago or more), before the cut and after the done mark: where it is no longer its own, the writer
// writes no further byte into the file (whoever took the journal put the old bytes back), and where the look fails,
// it stops and leaves the journal whole. What no writer can fence on a plain share is a write already on its way when
// its computer froze, delivered after the lease. The temporary files a rename leaves when its process is killed (the
// file's marked names, see Ordnertor::temporaerPraefix) are removed at the file's next save, unless a save still holds
// them (each writer holds the lock of its own) or, where locks do not reach other computers, they are young. No other
// name is removed but the backup copy the caller asked for (SichererSchreiber's sicherung).
//
// The writer takes a place walked once (Ordnertor::Ort) and every step works from its folder's descriptor: the new
// file, the rename, the journal and the backup copy stay in that folder whatever its name leads to meanwhile.
#include "platform/datei/Ordnertor.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>

// A state of a file on disk, for a later look whether another program changed it.
struct Dateistand {
  quint64 inode = 0;
  quint64 geraet = 0;
  qint64 groesse = -1;  // -1: no file
  qint64 sekunden = 0;  // the modification time
  qint64 nanosekunden = 0;
  // The change time: no program can set it back, as `cp -p` or `rsync -t` set the modification time.
  qint64 geaendertSekunden = 0;
  qint64 geaendertNanosekunden = 0;
  quint32 gruppe = 0;  // the group and the permission bits, for a file that has to be made again
  quint32 modus = 0;
  bool vorhanden() const { return groesse >= 0; }
  // The size or a time differs. A new inode alone is no change: some network shares give a file a new
  // number at every look.
  bool anders(const Dateistand& o) const {
    return groesse != o.groesse || sekunden != o.sekunden || nanosekunden != o.nanosekunden ||
           geaendertSekunden != o.geaendertSekunden || geaendertNanosekunden != o.geaendertNanosekunden;
  }
  static Dateistand von(const struct stat& st);
  // Of the file at the place now; not vorhanden when there is none (or a link of another's stands there).
  static Dateistand lesen(const Ordnertor::Ort& ort);
  // The same for a path (following the symbolic links that may be followed).
  static Dateistand lesen(const QString& pfad);
};

// Waits (a few seconds at most) while a writer of this program rewrites the open file in place, and holds
// it back until the descriptor is closed, so that a reader sees the old or the new bytes, not a mixture.
void LeseSperre(int fd);
// The same for a writer that changes the open file where it stands (an append): it waits (a few seconds at most)
// for the writers and readers of this program and holds them off until the descriptor is closed; false where
// another still holds the file then. A file system without locks has nothing to wait for.
bool SchreibSperre(int fd);
// Writes all the bytes at the place; 0 or the C library's error code (a write that takes nothing: EIO).
int GanzSchreiben(int fd, QByteArrayView bytes, qint64 stelle);
// Reads n bytes at the place, all of them, where a read may be cut short or interrupted; 0 or the C library's
// error code (the file ends sooner: EIO).
int GanzLesen(int fd, char* ziel, qint64 n, qint64 stelle);

// The rollback journal of the file rewritten in place: beside it, its name with "-journal".
QString JournalName(const QString& datei);
QByteArray JournalName(const QByteArray& dateiname);

// What the look for a rollback journal found before the file is read.
struct Journalfund {
  enum class Art {
    keiner,       // none, or a writer still holds it (it is done when its lock goes)
    eingespielt,  // the last rewrite did not finish: the journal's bytes are back in the file
    nurLesen,     // the same, but this user may not write the file: its old bytes are in the journal, which stays
    anderswo,     // the same, but a save of another user (on another machine) may still run: the journal stays
    beiseite,     // a journal that is cut or does not belong to the file: not used, kept under another name
    imWeg,        // the same, but it could not be put aside (another user's name in a folder with the sticky bit)
  };
  Art art = Art::keiner;
  // What stood under the journal's name cannot be a save's journal at all: no plain file (a link, a pipe),
  // not readable, or of a user who may not write the file itself.
  bool fremd = false;
  QString journal;    // the journal (beiseite: the name it is kept under now)
  qint64 laenge = 0;  // nurLesen, anderswo: the old bytes are the journal's first laenge bytes
  // anderswo: its save keeps the journal fresh (it runs where the file's lock does not reach), rather than being
  // kept off by a reservation of another's. What is known of it then:
  bool erneuert = false;
  bool hier = false;  // its writer is a process of this computer's that still runs (prozess)
  quint32 prozess = 0;
  QString rechner;     // the host name of the computer it was written on, as the journal names it ("": it does not)
  qint64 alterS = -1;  // seconds since it was made or last renewed, by the share's clock (-1: not known)
  qint64 restS = -1;   // seconds until a start puts it back, if it stays unrenewed so long (-1: not by time)
  // nurLesen, anderswo: the journal as it was judged, open; its old bytes are read through it (Lesen), never by its
  // name again.
  std::shared_ptr<Ordnertor::Deskriptor> journalFd;
  // eingespielt: the journal could not be marked done, and its folder not be synced after its removal (the error): a
  // power cut may bring the journal back, which then puts the same old bytes back again.
  int ungesichert = 0;
  // The old bytes are read from the journal.
  bool ausJournal() const { return art == Art::nurLesen || art == Art::anderswo; }
  // A descriptor of its own (closed on exec) for the journal judged, at its start; -1 where there is none.
  int lesen() const;
};
// How often a save in place renews its journal's time where locks do not reach other computers, and how long a
// journal must stand unrenewed there, by the share's clock, before a start takes its save for gone. Tests change
// them.
struct Journalzeiten {
  int erneuernMs = 2000;
  // Far longer than any freeze of a running save that is likely (a paused virtual machine, a share that answers late,
  // a laptop's lid closed for a moment), and short enough that a colleague whose computer crashed mid-save waits
  // minutes, not hours: a save that runs checks its own renewal before each step and stops once a third of this is
  // gone without one (or renews it there and then, where it can prove that no start can have taken the journal yet).
  qint64 verwaistS = 600;
  // There each look of a writer at its journal is a round trip to the share's server (as long as writing a piece):
  // before a piece it looks only when its last look is this long ago. A start there takes a journal only once it
  // stood unrenewed for the whole lease, and a start of an older copy, which does not wait, meets at most this much of
  // the writer's work. Before the cut and after the done mark it always looks.
  int blickAbstandMs = 200;
};
Journalzeiten& journalzeiten();
// The clock this program's writers measure what they hold by (a journal's lease, a lock file): milliseconds since the
// boot, the time the computer slept included (CLOCK_BOOTTIME), so that one that wakes up knows how long it stood
// still; plus how far tests have moved it on, as a sleep of the computer would.
qint64 SchreiberUhrMs();
std::atomic<qint64>& schreiberUhrVorlauf();

// Looks for the file's rollback journal and puts its bytes back into the file in place (owner, group and
// links stay) and syncs them, marks the journal done and removes it, where its save is gone: no writer here holds
// the file's lock, and where locks do not reach other computers (SperrenNurHier), a writer of this process left it,
// or the process of this computer's that wrote it is gone, or it has not been renewed for the whole lease by the
// share's clock. There a file the user owns with one name gets the old bytes as a new file by a rename instead, so
// that a late write of a writer taken for gone lands in the file it had open. A journal whose save may still run
// elsewhere is left whole and its old bytes are read (anderswo). Only a plain file whose owner may write the file
// itself is a journal; anything else under its name is put aside at once, and never waited on. A journal beside a
// name that has no file has nothing to put back: it is passed by.
// art: a settings file counts as none in an open folder where it has more than one name (Ordnertor::Art).
// zurueckschreiben: false where a save of another user may still run on another machine (its lock does not reach
// this one): a save's journal is left as it is, whole (anderswo: its old bytes are what a reader reads) or not (it
// may be half-way there: the file itself is read).
Journalfund JournalEinspielen(const Ordnertor::Ort& ort, Ordnertor::Art art = Ordnertor::Art::datei,
                              bool zurueckschreiben = true);
Journalfund JournalEinspielen(const QString& datei, Ordnertor::Art art = Ordnertor::Art::datei);

// 0 when the file is written, else the runtime's error number (the old file is then as it was);
// systemFehler, when given, receives the C library's error code of the step that failed (0 if unknown).
int DateiSicherSchreiben(const QString& pfad, const QByteArray& bytes, int* systemFehler = nullptr,
                         Ordnertor::Art art = Ordnertor::Art::datei);
// The same at a place already walked: an operation that read the file there writes it there too, whatever its
// path leads to meanwhile.
int DateiSicherSchreiben(Ordnertor::Ort ort, const QByteArray& bytes, int* systemFehler = nullptr,
                         Ordnertor::Art art = Ordnertor::Art::datei);

// A new file under the name in the folder (Ordnertor::anlegen: never over a name that is there) with the bytes,
// written whole and synced; stand, when given, gets its state as made (its device and inode). 0, else the C
// library's error code (EEXIST: the name is taken), and nothing is left under the name.
int DateiNeuSchreiben(const Ordnertor::Ordner& ordner, const QByteArray& name, QByteArrayView bytes,
                      Ordnertor::Rechte rechte, struct stat* stand = nullptr);

// A copy of the open file under a new name in the folder (never over another name), with its mode, and its
// owner and group where this user may give them; on disk with its folder entry when this returns. 0, else the C
// library's error code (a folder that could not be synced too), and nothing is left under the name.
int DateiKopieren(int von, const Ordnertor::Ort& nach);
int DateiKopieren(const QString& von, const QString& nach);

// Gives the file the new name (ersetzen: over a file there, else EEXIST where the name is taken). Where the file
// system or the folder refuses the rename, a copy takes the new name and the old name goes, only while it is
// still the file copied; a file under the new name is kept aside until then. Where the old name cannot go
// (another user's file in a folder with the sticky bit), the copy goes again and both names are as they were.
// 0, else the C library's error code: the rename's, or that of the step that kept the old name. ungesichert, when
// given, gets the error of a folder's sync that failed once the file had its new name (a power cut may bring the old
// name back), else 0.
int DateiVerschieben(const Ordnertor::Ort& von, const Ordnertor::Ort& nach, bool ersetzen, int* ungesichert = nullptr);

// The same for a file written piece by piece, so that its bytes need not be in memory at once. Left
// without abschliessen, the old file stays (a file rewritten in place gets its old bytes back).
class SichererSchreiber {
 public:
  // sicherung: the name of the backup copy of the old file that the caller wants while it is written, in the
  // file's folder (found there in any case); an old copy under that name is replaced only while the file is
  // whole (a second name of the file itself, left by a killed save, goes first). It is removed after a good write
  // unless sicherungBehalten() says otherwise, and stays after a failed one. The file rewritten in place has its
  // journal instead, and the copy kept is made from it once the file is whole again.
  // geladen: the file as it was when it was read, for a file that is gone now (another program deleted
  // it): the new one takes its group and group permissions where this user may set them.
  // art: a settings file. In a folder where a name may be another's (Ordnertor::offen), one with more than one
  // name is none: a new file takes the name and nothing of the old one is kept, as a colleague may have given
  // it any file he may write (an address file of the group's).
  explicit SichererSchreiber(Ordnertor::Ort ort, const QByteArray& sicherung = {}, const Dateistand& geladen = {},
                             Ordnertor::Art art = Ordnertor::Art::datei);
  // The same for a path, walked here; sicherung a path beside the file (its name is taken).
  explicit SichererSchreiber(const QString& pfad, const QString& sicherung = {}, const Dateistand& geladen = {},
                             Ordnertor::Art art = Ordnertor::Art::datei);
  ~SichererSchreiber();
  SichererSchreiber(const SichererSchreiber&) = delete;
  SichererSchreiber& operator=(const SichererSchreiber&) = delete;

  // How the file is written (decided when the writer is made): not at all, a new file renamed over it, or in place.
  enum class Weg { keiner, neu, imOrt };
  // How far the writer is. Under way, in this order (in place every step; by a rename bereit, schreibend, aufPlatte):
  //   bereit      the new file made, or the file to rewrite in place open and locked
  //   journal     in place: its journal whole, synced and under its name; the file not yet touched
  //   schreibend  pieces written (in place: over the file)
  //   gekuerzt    in place: the file cut to its new length
  //   aufPlatte   the new bytes synced (by a rename: and in the old file's place)
  //   markiert    in place: the journal marked done and synced
  // Then one of:
  //   fertig       written, and on disk with its folder
  //   ungesichert  written, but a power cut may bring the old state back (the folder, or the journal's done mark,
  //                could not be synced): abschliessen reports the error, and stand() is the file's as written
  //   gescheitert  not written: the old file as it was (in place: its old bytes back, the journal gone)
  //   imJournal    in place, not written: the old bytes could not be put back, they stay in the journal
  //   verloren     in place, not written: the journal is no longer this writer's (another start put it back, another
  //                save is at the file): nothing more was written into the file, which is left to whoever took it
  //   unbekannt    in place, not written: a look at the journal failed; nothing more was written into the file, and
  //                the journal stays whole for the next open to put back
  enum class Stufe {
    bereit,
    journal,
    schreibend,
    gekuerzt,
    aufPlatte,
    markiert,
    fertig,
    ungesichert,
    gescheitert,
    imJournal,
    verloren,
    unbekannt,
  };
  // Why nothing was written at all, where it is not the system's error alone.
  enum class Ablehnung {
    keine,
    journalVorhanden,  // a rollback journal of an earlier rewrite stands beside the file (JournalEinspielen has
                       // not put it back): nothing is written, so that it keeps the file's last whole state
    ohneJournal,       // rewritten in place, the journal could not be made
    journalImWeg,      // under the journal's name stands a file that is no whole journal and could not be put
                       // aside (journal() names it): a rewrite in place has no name for its journal
    erledigtImWeg,     // the same, but it is the journal of a save that finished, which could not be removed
    anderesSpeichern,  // while it was written, the journal or the file was taken from this writer (another start
                       // put the journal back, another save took the file's name): the file is not this write's
    journalWeg,        // the same, where the journal went before a byte of the file was written over: another start
                       // put it back at once (a start of the same user on another computer, whose lock does not
                       // reach this one); the file is as it was
    angehalten,        // the save stood still for so long (its computer slept, its process was held, the share
                       // answered late) that a start elsewhere may have taken its journal for a killed save's: it
                       // touched the file no more, and the journal stays whole
  };

  Weg weg() const { return weg_; }
  Stufe stufe() const { return stufe_; }
  Ablehnung ablehnung() const { return ablehnung_; }
  // The backup copy asked for could not be made (a file that would be its own copy, an old copy that
  // cannot be removed, a full disk): the file may still be replaced by a rename, if the caller wants to
  // go on without it. Rewritten in place, the file has its journal.
  bool ohneSicherung() const { return sicherung_ == Sicherung::fehlt; }
  bool imOrt() const { return weg_ == Weg::imOrt; }
  const QString& journal() const { return journalPfad_; }
  // The backup copy stays after a good write too.
  void sicherungBehalten() { behalten_ = true; }
  // The file only takes a name that nothing stands under (a file made meanwhile by someone else, or a link, is
  // never replaced): EEXIST, where there is one when the writer is made or when the file takes its name. Called
  // before the first piece.
  void nurNeu();
  // The place written (its folder and name).
  const Ordnertor::Ort& ort() const { return ort_; }

  // The next piece, where the last one ended; false once a step failed: later pieces are not written.
  bool schreiben(QByteArrayView teil);
  // As DateiSicherSchreiben: 0 when the file is in place, else the runtime's error number. Every write, the
  // sync and the close of the new bytes are checked before they take the old ones' place.
  int abschliessen(int* systemFehler = nullptr);
  // The file as written (after abschliessen returned 0).
  const Dateistand& stand() const { return stand_; }

 private:
  // The backup copy: none asked; asked but not to be had; asked, none there yet; there, to go after a good write.
  enum class Sicherung { keine, fehlt, frei, da };
  enum class Neu { bereit, unpassend, fehler };

  // Pieces may still be written.
  bool laeuft() const { return stufe_ == Stufe::bereit || stufe_ == Stufe::journal || stufe_ == Stufe::schreibend; }
  // In place, the file's bytes have been written over (a failure must put the old ones back).
  bool angefasst() const;
  // The error reported: the C library's code, and the program's number (from the code where 0, else the general one).
  void nennen(int e, int nummer = 0);
  void fehler(int e, int nummer = 0);
  void schreibFehler(int e);
  void syncenUndSchliessen(int fd);
  Neu neuVorbereiten(const struct stat* alt, bool privat);  // alt none: a new file
  void neuVerwerfen();
  int neuBenennen();
  bool journalHaelt(const struct stat* datei) const;
  // What a look at the journal (and the file's name) finds: the writer's own; provably not its own any more (gone,
  // another file under the name, or another file under the file's name); or nothing sure (a look that failed).
  // fehler gets the C library's code of a look that failed; gefunden the journal's state where it is its own.
  enum class Blick { eigen, fremd, unbekannt };
  Blick journalBlick(int& fehler, struct stat* gefunden = nullptr) const;
  Blick blicken(int& fehler, struct stat* gefunden = nullptr) const;  // the journal, and the file's name
  // What a look lets the writer do next, by what it found (the table is in the source).
  struct NachBlick {
    bool anfassen;  // the file may be touched (a piece, the cut, the old bytes back) and the journal marked
    Stufe sonst;    // else the writer stops at this stage, and touches neither
  };
  static const NachBlick kNachBlick[3];
  // Looks before a step that touches the file: true where the journal is still the writer's own; else the writer
  // stops where kNachBlick says, having touched nothing.
  bool nochEigen(struct stat* journal = nullptr);
  // Where the journal's renewal keeps other computers' starts off (a share whose locks reach one computer only): before
  // each step that touches the file, whether the last renewal lies well inside the lease (a third of it); where not,
  // it is renewed there and then and looked at, and the writer goes on only where the journal is provably its own and
  // no start elsewhere can have taken it. pachtHalten stops the writer where not, as nochEigen does.
  Blick pachtPruefen(int& fehler);
  bool pachtHalten();
  // Every change of step goes through here, checked against the table of the moves the writer makes (in the source).
  void gehe(Stufe nach);
  static bool zugErlaubt(Stufe von, Stufe nach);
  void nichtMehrEigen(Blick blick, int fehler);
  void stoppen(Stufe stufe);
  void journalVerlassen();
  int entfernenWennSo(const QByteArray& name, const struct stat& st);
  void gruppeUebernehmen(const Dateistand& geladen);
  void sicherungPruefen(const QByteArray& name);
  bool sicherungVerknuepfen();
  bool imOrtVorbereiten();
  bool wiederherstellen();
  void journalEntfernen();
  void sicherungNachImOrt();
  void abschliessenNeu();
  void abschliessenImOrt();

  Ordnertor::Ort ort_;
  Weg weg_ = Weg::keiner;
  Stufe stufe_ = Stufe::bereit;
  Ablehnung ablehnung_ = Ablehnung::keine;
  bool altDa_ = false;  // a new file takes the place of one that is there (or of a settings file with two names)
  Sicherung sicherung_ = Sicherung::keine;
  QByteArray sicherungName_;        // as found in the folder (in any case)
  QByteArray sicherungGewuenscht_;  // as the caller asked
  bool behalten_ = false;
  bool nurNeu_ = false;
  QByteArray journalName_;  // the rollback journal of a rewrite in place, its name in the folder and its path
  QString journalPfad_;
  Ordnertor::Deskriptor neu_;        // the new file beside the old one, open while it is written
  QByteArray neuName_;               // its name (empty while it has none: O_TMPFILE, named just before the rename)
  Ordnertor::Deskriptor alt_;        // the in-place path: the old file, open for reading and writing
  Ordnertor::Deskriptor journalFd_;  // its journal, open while the file is rewritten
  // Names are known by the state read back from the name once it was given, never by a descriptor's: on a FUSE
  // share a second name has an inode number of its own.
  struct stat journalStand_ {};  // the journal's name
  QByteArray journalSchluss_;    // and the end written into it, known by its random bytes
  QByteArray journalZufall_;
  std::uint32_t alteSumme_ = 0;  // of the old bytes in the journal
  // The file system numbers each name anew (a FUSE share), and may give another file under the name the number
  // this one had: the journal is known by its end there, not by its number.
  bool umnummeriert_ = false;
  // Renews the journal's time while the file is rewritten, where locks do not reach other computers.
  class Erneuerung;
  std::unique_ptr<Erneuerung> erneuerung_;
  // When the last look at the journal began (by the writer's clock, which counts the computer's sleep), and how long
  // after it the next piece needs another (none on a disk of this computer, where a look costs next to nothing).
  qint64 letzterBlick_ = 0;
  qint64 blickAbstandMs_ = 0;
  // The renewal could not prove the lease held (Ablehnung::angehalten); ueberfaellig: the journal stood unrenewed for
  // the whole lease, so that not even this process's next open may put it back before the lease says.
  bool angehalten_ = false;
  bool ueberfaellig_ = false;
  struct stat altStand_ {};        // the file rewritten in place, as opened by its name
  struct stat neuStand_ {};        // the new file's marked name
  struct stat sicherungStand_ {};  // the backup copy this writer made
  qint64 alteLaenge_ = 0;
  qint64 laenge_ = 0;
  int systemFehler_ = 0;
  int nummer_ = 0;
  Dateistand stand_;
};
