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
// written, cut to its new length and synced, and only then the journal goes. Killed on the way, the file is the old
// or the new one, or the journal holds the old one whole and the next open puts it back (JournalEinspielen); a write
// that fails puts the old bytes back at once.
//
// One file is rewritten in place by one writer of this program at a time (it holds the file's lock), and a
// reader that takes LeseSperre waits until it is done. The temporary files a rename leaves when its process is
// killed (the file's name, the writer's mark and six letters or digits) are removed at the file's next save,
// unless a save still holds them (each writer holds the lock of its own); no other name is ever removed.
//
// The file's folder is walked once (Ordnertor::finden) and every step after works from its descriptor: the
// new file, the rename, the journal and the backup copy stay in that folder whatever its name leads to meanwhile.
#include "platform/vb/Ordnertor.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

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
  // Of the file at the path now (following the symbolic links that may be followed); not vorhanden when there
  // is none.
  static Dateistand lesen(const QString& pfad);
};

// Waits (a few seconds at most) while a writer of this program rewrites the open file in place, and holds
// it back until the descriptor is closed, so that a reader sees the old or the new bytes, not a mixture.
void LeseSperre(int fd);

// The rollback journal of the file rewritten in place: beside it, its name with "-journal".
QString JournalName(const QString& datei);

// What the look for a rollback journal found before the file is read.
struct Journalfund {
  enum class Art {
    keiner,       // none, or a writer still holds it (it is done when its lock goes)
    eingespielt,  // the last rewrite did not finish: the journal's bytes are back in the file
    nurLesen,     // the same, but this user may not write the file: its old bytes are in the journal, which stays
    beiseite,     // a journal that is cut or does not belong to the file: not used, kept under another name
    imWeg,        // the same, but it could not be put aside (another user's name in a folder with the sticky bit)
  };
  Art art = Art::keiner;
  // What stood under the journal's name cannot be a save's journal at all: no plain file (a link, a pipe),
  // not readable, or of a user who may not write the file itself.
  bool fremd = false;
  QString journal;    // the journal (beiseite: the name it is kept under now)
  qint64 laenge = 0;  // nurLesen: the old bytes are the journal's first laenge bytes
};
// Looks for the file's rollback journal and puts its bytes back into the file in place (owner, group and
// links stay) and syncs them, where no writer holds it: the file's lock is free, or, where the file system has
// no locks, the journal is older than any save takes. Only a plain file whose owner may write the file itself
// is a journal; anything else under its name is put aside at once, and never waited on.
// einstellung: a settings file (see SichererSchreiber), which in an open folder counts as none where it has
// more than one name.
Journalfund JournalEinspielen(const QString& datei, bool einstellung = false);

// 0 when the file is written, else the runtime's error number (the old file is then as it was);
// systemFehler, when given, receives the C library's error code of the step that failed (0 if unknown).
// einstellung: a settings file, which in an open folder counts as none where it has more than one name (see
// SichererSchreiber).
int DateiSicherSchreiben(const QString& pfad, const QByteArray& bytes, int* systemFehler = nullptr,
                         bool einstellung = false);

// A copy of the file under a new name beside it (never over another file), with its mode, and its owner and
// group where this user may give them; on disk with its folder entry when this returns. 0, else the C
// library's error code, and nothing is left under the name.
int DateiKopieren(const QString& von, const QString& nach);

// A copy of the file that takes the new name whole, replacing a file there only once the copy is complete: made
// beside it under a name of the writer's own and renamed (what a killed copy leaves goes with the file's next
// save). 0, else the C library's error code of the step that failed, and the name is as it was.
int DateiKopierenErsetzend(const QString& von, const QString& nach);

// A name beside the file for a new version of it that is renamed over it once whole: the file's name, the
// writer's mark and six letters or digits (a new one at each call), so that what a killed step leaves goes
// with the file's next save.
QString TemporaererName(const QString& datei);

// The same for a file written piece by piece, so that its bytes need not be in memory at once. Left
// without abschliessen, the old file stays (a file rewritten in place gets its old bytes back).
class SichererSchreiber {
 public:
  // sicherung: the backup copy of the old file that the caller wants while it is written, a name beside the
  // file; an old copy under that name is replaced only while the file is whole (a second name of the file
  // itself, left by a killed save, goes first). It is removed after a good write unless sicherungBehalten()
  // says otherwise, and stays after a failed one. The file rewritten in place has its journal instead, and
  // the copy kept is made from it once the file is whole again.
  // geladen: the file as it was when it was read, for a file that is gone now (another program deleted
  // it): the new one takes its group and group permissions where this user may set them.
  // einstellung: a settings file. In a folder where a name may be another's (Ordnertor::offen), one with more
  // than one name is none: a new file takes the name and nothing of the old one is kept, as a colleague may
  // have given it any file he may write (an address file of the group's).
  explicit SichererSchreiber(const QString& pfad, const QString& sicherung = {}, const Dateistand& geladen = {},
                             bool einstellung = false);
  ~SichererSchreiber();
  SichererSchreiber(const SichererSchreiber&) = delete;
  SichererSchreiber& operator=(const SichererSchreiber&) = delete;

  // The backup copy asked for could not be made (a file that would be its own copy, an old copy that
  // cannot be removed, a full disk): the file may still be replaced by a rename, if the caller wants to
  // go on without it. Rewritten in place, the file has its journal.
  bool ohneSicherung() const { return ohneSicherung_; }
  // A rollback journal of an earlier rewrite stands beside the file (JournalEinspielen has not put it back):
  // nothing is written, so that it keeps the file's last whole state.
  bool journalVorhanden() const { return journalVorhanden_; }
  // Rewritten in place, the journal could not be made: nothing was written.
  bool ohneJournal() const { return ohneJournal_; }
  const QString& journal() const { return journal_; }
  // The backup copy stays after a good write too.
  void sicherungBehalten() { behalten_ = true; }
  // The file is rewritten in place (decided when the writer is made).
  bool imOrt() const { return imOrt_; }
  // The backup copy's path (the caller's name as found on disk).
  const QString& sicherung() const { return sicherung_; }
  // After a failed write in place: the file was changed on the way and its old bytes could not be put back:
  // they are in the journal, which the next open puts back.
  bool alterStandInKopie() const { return alterInKopie_; }

  // The next piece, where the last one ended; false once a step failed: later pieces are not written.
  bool schreiben(QByteArrayView teil);
  // As DateiSicherSchreiben: 0 when the file is in place, else the runtime's error number. Every write, the
  // sync and the close of the new bytes are checked before they take the old ones' place.
  int abschliessen(int* systemFehler = nullptr);
  // The file as written (after abschliessen returned 0).
  const Dateistand& stand() const { return stand_; }

 private:
  void fehler(int e);
  void schreibFehler(int e);
  void syncenUndSchliessen(int fd);
  bool umbenennenVorbereiten(const struct stat* alt, bool privat = false);  // none: a new file
  bool neuAnlegen(bool privat);
  void neuVerwerfen();
  int neuBenennen();
  bool journalHaelt(const struct stat* datei) const;
  void gruppeUebernehmen(const Dateistand& geladen);
  bool sicherungPruefen(const QString& name);
  bool sicherungVerknuepfen(const QString& name);
  bool imOrtVorbereiten();
  bool wiederherstellen();
  void kopieEntfernen();
  void sicherungNachImOrt();

  Ordnertor::Ort ort_;           // the folder the file lies in (walked once) and its name there
  QString ziel_;                 // the file itself (after the symbolic links that may be followed)
  bool linkImWeg_ = false;       // under the name stands a link not to be followed: it is replaced
  QString sicherung_;            // the backup copy, "" when none
  Ordnertor::Ort sicherungOrt_;  // its folder and name
  QString journal_;              // the rollback journal of a rewrite in place
  QByteArray journalName_;       // its name in the folder
  bool neuDa_ = false;           // the rename path: a new file beside the old one is made
  QByteArray neuName_;           // its name (empty while unnamed)
  int neuFd_ = -1;               // open while it is written
  bool unbenannt_ = false;       // it has no name yet (O_TMPFILE): it gets one just before the rename
  int fd_ = -1;                  // the in-place path: the old file, open for reading and writing
  int kopie_ = -1;               // its journal, open while the file is rewritten
  qint64 alteLaenge_ = 0;
  qint64 laenge_ = 0;
  bool ok_ = false;
  bool imOrt_ = false;
  bool ersetzt_ = false;    // the new file is renamed over an old one
  bool angefasst_ = false;  // a byte of the old file was written over
  bool fertig_ = false;
  bool ohneSicherung_ = false;
  bool sicherungDa_ = false;
  bool behalten_ = false;
  bool alterInKopie_ = false;
  bool journalVorhanden_ = false;
  bool ohneJournal_ = false;
  int systemFehler_ = 0;
  int nummer_ = 0;
  Dateistand stand_;
};
