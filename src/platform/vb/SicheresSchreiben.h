#pragma once
// Writing a whole file that holds user data, so that a failure half-way (disk full, size limit, a killed
// process, a power cut) never leaves it cut, and so that it stays the file it was: its owner, group, mode,
// access list and every name it has.
//
// Usually the bytes go into a new file beside the old one, which gets the old one's owner, group, mode and
// access list and takes its place by a rename only when every byte was written and synced; the folder is
// synced after the rename (a new file's entry is left to the system). Where the new file cannot be made to match (a
// user may not give a file away, nor to a group he is not in) or the old file has more than one name (a hard link), the
// file is rewritten in place: a copy of its old bytes is made and synced beside it first, then the file is written, cut
// to its new length and synced, and only then the copy goes. Killed on the way, the file is the old or the new one, or
// the copy holds the old one whole; a write that fails puts the old bytes back from the copy.
//
// One file is rewritten in place by one writer of this program at a time, and a reader that takes
// LeseSperre waits until it is done.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <atomic>
#include <memory>

struct stat;
class QSaveFile;

// A state of a file on disk, for a later look whether another program changed it.
struct Dateistand {
  quint64 inode = 0;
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
  // Of the file at the path now (following symbolic links); not vorhanden when there is none.
  static Dateistand lesen(const QString& pfad);
};

// Waits (a few seconds at most) while a writer of this program rewrites the open file in place, and holds
// it back until the descriptor is closed, so that a reader sees the old or the new bytes, not a mixture.
void LeseSperre(int fd);

// 0 when the file is written, else the runtime's error number (the old file is then as it was);
// systemFehler, when given, receives the C library's error code of the step that failed (0 if unknown).
int DateiSicherSchreiben(const QString& pfad, const QByteArray& bytes, int* systemFehler = nullptr);

// A copy of the file under a new name beside it (never over another file), with its mode, and its owner and
// group where this user may give them; on disk with its folder entry when this returns. 0, else the C
// library's error code, and nothing is left under the name.
int DateiKopieren(const QString& von, const QString& nach);

// The same for a file written piece by piece, so that its bytes need not be in memory at once. Left
// without abschliessen, the old file stays (a file rewritten in place gets its old bytes back).
class SichererSchreiber {
 public:
  // sicherung: the backup copy of the old file that the caller wants while it is written, a name beside the
  // file (an old copy under that name, in any case, goes first); it is removed after a good write unless
  // sicherungBehalten() says otherwise, and stays after a failed one. Without it, the file rewritten in
  // place gets a copy of the writer's own (its name with ".BAK"), removed again after the write.
  // geladen: the file as it was when it was read, for a file that is gone now (another program deleted
  // it): the new one takes its group and group permissions where this user may set them.
  explicit SichererSchreiber(const QString& pfad, const QString& sicherung = {}, const Dateistand& geladen = {});
  ~SichererSchreiber();
  SichererSchreiber(const SichererSchreiber&) = delete;
  SichererSchreiber& operator=(const SichererSchreiber&) = delete;

  // The backup copy asked for could not be made (a file that would be its own copy, an old copy that
  // cannot be removed, a full disk): the file may still be replaced by a rename, if the caller wants to
  // go on without it. Where the file must be rewritten in place, the write fails instead.
  bool ohneSicherung() const { return ohneSicherung_; }
  // The backup copy stays after a good write too.
  void sicherungBehalten() { behalten_ = true; }
  // The file is rewritten in place (decided when the writer is made).
  bool imOrt() const { return imOrt_; }
  // The backup copy's path (the caller's name as found on disk, or the writer's own).
  const QString& sicherung() const { return sicherung_; }
  // After a failed write in place: the file was changed on the way and its old bytes are in the copy
  // (whether or not they could be put back into the file).
  bool alterStandInKopie() const { return alterInKopie_; }

  // The next piece, where the last one ended; false once a step failed: later pieces are not written.
  bool schreiben(QByteArrayView teil);
  // The piece at its place in the file, for a caller that hands its pieces over from several threads at
  // once (pieces that do not overlap and together fill the file from its start). Not mixed with schreiben.
  bool schreibenAn(qint64 stelle, QByteArrayView teil);
  // As DateiSicherSchreiben: 0 when the file is in place, else the runtime's error number.
  int abschliessen(int* systemFehler = nullptr);
  // The file as written (after abschliessen returned 0).
  const Dateistand& stand() const { return stand_; }

 private:
  void fehler(int e);
  void schreibFehler(int e);
  bool umbenennenVorbereiten(const struct stat* alt);  // none: a new file
  void gruppeUebernehmen(const Dateistand& geladen);
  bool sicherungEntfernen(const QString& name);
  bool sicherungVerknuepfen();
  bool imOrtVorbereiten();
  bool wiederherstellen();
  void kopieEntfernen();

  QString ziel_;       // the file itself (after symbolic links)
  QString sicherung_;  // the backup copy, "" when none
  bool eigeneKopie_ = false;
  std::unique_ptr<QSaveFile> neu_;  // the rename path
  int fd_ = -1;                     // the in-place path: the old file, open for reading and writing
  int kopie_ = -1;                  // its copy, open while the file is rewritten
  qint64 alteLaenge_ = 0;
  qint64 laenge_ = 0;
  bool ok_ = false;
  bool imOrt_ = false;
  bool ersetzt_ = false;                 // the new file is renamed over an old one
  std::atomic<bool> angefasst_ = false;  // a byte of the old file was written over
  std::atomic<int> fehlerAn_ = 0;        // the first error of schreibenAn
  std::atomic<qint64> endeAn_ = 0;       // the end of the last byte schreibenAn wrote
  bool fertig_ = false;
  bool ohneSicherung_ = false;
  bool sicherungDa_ = false;
  bool behalten_ = false;
  bool alterInKopie_ = false;
  int systemFehler_ = 0;
  int nummer_ = 0;
  Dateistand stand_;
};
