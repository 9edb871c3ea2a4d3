#include "platform/datei/SicheresSchreiben.h"

#include "platform/datei/Dateisystem.h"
#include "platform/datei/Journalformat.h"
#include "platform/datei/Ordnertor.h"
#include "platform/datei/Pruefsumme.h"
#include "platform/dienste/SysInfo.h"
#include "platform/vb/Laufzeitfehler.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <mutex>
#include <optional>
#include <thread>

using Ordnertor::Deskriptor;

namespace {

// Where a file system keeps a file's POSIX access list.
constexpr const char* kZugriffsliste = "system.posix_acl_access";
// The pieces schreiben writes at a time, each started on its way to the disk at once.
constexpr qsizetype kStueck = 256 * 1024;
// How long a writer waits for the other writers and readers of a file, and a reader for a writer.
constexpr int kWartenMs = 5000;
// Where a lock says nothing of the other computers (or the file system has none), a temporary file this much older
// than now is no running save's: no save of a file takes that long.
constexpr qint64 kAlterOhneSperreS = 600;
// A temporary file younger than this may be one a save has just made and not locked yet.
constexpr qint64 kResteMindestalterS = 10;

QByteArray nativ(const QString& pfad) { return QFile::encodeName(pfad); }

enum class Sperre { genommen, gehalten, keine };

// Takes the lock, waiting up to wartenMs for whoever holds it: gehalten when it stays taken (errno
// EWOULDBLOCK), keine where the file system has no locks.
Sperre sperrenOderNicht(int fd, int art, int wartenMs = kWartenMs) {
  for (int gewartet = 0;; gewartet += 10) {
    if (::flock(fd, art | LOCK_NB) == 0) return Sperre::genommen;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return Sperre::keine;
    if (gewartet >= wartenMs) return Sperre::gehalten;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// The same, where a file system without locks has nothing to wait for: false when it stays taken.
bool sperren(int fd, int art) { return sperrenOderNicht(fd, art) != Sperre::gehalten; }

// The share's time now, as its server keeps it: the time of a file made there for it just now (removed at once). None
// where no file can be made there.
std::optional<qint64> freigabeJetzt(const Ordnertor::Ort& ort) {
  QByteArray name;
  Deskriptor fd(Ordnertor::markiertAnlegen(ort.ordner, ort.name, name, O_RDWR));
  if (fd < 0) return std::nullopt;
  struct stat st {};
  const bool da = ::fstatat(ort.ordner.fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  // Closed before its name goes: a FUSE share keeps a removed file that is still open under a hidden name. (One that
  // cannot be looked at stays under its marked name, which the file's next save removes.)
  fd = Deskriptor();
  if (!da) return std::nullopt;
  Ordnertor::entfernenWennGleich(ort.ordner, name, st.st_dev, st.st_ino);
  return static_cast<qint64>(st.st_mtim.tv_sec);
}

// "Now" by the clock that sets the times of the files in the folder: this computer's for a folder on its own disk, a
// share's server's for a share (neither computer's clock need agree with it). The folder's kind and its time are
// each asked once, when first needed: on a share each question is a round trip to its server.
class Ordnerzeit {
 public:
  explicit Ordnerzeit(const Ordnertor::Ort& ort) : ort_(ort) {}
  // Whether the folder lies where a lock holds off this computer's programs only (SperrenNurHier).
  bool nurHier() {
    if (nurHier_ < 0) nurHier_ = SperrenNurHier(ort_.ordner) ? 1 : 0;
    return nurHier_ == 1;
  }
  // How many seconds ago the file behind the descriptor was last changed; none where that cannot be told.
  std::optional<qint64> alter(int fd) {
    if (!gefragt_) {
      gefragt_ = true;
      const std::optional<qint64> jetzt = nurHier() ? freigabeJetzt(ort_) : std::optional<qint64>(std::time(nullptr));
      bekannt_ = jetzt.has_value();
      jetzt_ = jetzt.value_or(0);
    }
    struct stat st {};
    if (!bekannt_ || ::fstat(fd, &st) != 0) return std::nullopt;
    return std::max<qint64>(0, jetzt_ - st.st_mtim.tv_sec);
  }
  // Whether it was last changed at least sekunden ago; false where that cannot be told.
  bool aelterAls(int fd, qint64 sekunden) {
    const std::optional<qint64> a = alter(fd);
    return a && *a >= sekunden;
  }

 private:
  const Ordnertor::Ort& ort_;
  int nurHier_ = -1;  // not asked yet
  bool gefragt_ = false;
  bool bekannt_ = false;
  qint64 jetzt_ = 0;
};

// The ends of the journals that writers of this process left whole when they stopped (a look that failed, old bytes
// that could not go back): their save is known to be gone, whatever the share's clock says.
std::mutex verlasseneSperre;
QSet<QByteArray>& verlassene() {
  static QSet<QByteArray> enden;
  return enden;
}

void verlassenMerken(const QByteArray& schluss) {
  const std::lock_guard<std::mutex> halten(verlasseneSperre);
  verlassene().insert(schluss);
}

bool selbstVerlassen(const QByteArray& schluss) {
  const std::lock_guard<std::mutex> halten(verlasseneSperre);
  return !schluss.isEmpty() && verlassene().contains(schluss);
}

void vergessen(const QByteArray& schluss) {
  const std::lock_guard<std::mutex> halten(verlasseneSperre);
  verlassene().remove(schluss);
}

// The access list of the file (holen reads the attribute as getxattr does); empty when it has none.
template <class Holen>
QByteArray zugriffsliste(Holen holen) {
  QByteArray liste(256, Qt::Uninitialized);
  for (;;) {
    const ssize_t n = holen(liste.data(), static_cast<size_t>(liste.size()));
    if (n >= 0) return liste.left(n);
    if (errno != ERANGE) return {};
    const ssize_t groesse = holen(nullptr, 0);
    if (groesse < 0) return {};
    liste.resize(groesse + 64);
  }
}

// Writes the bytes at the place, all of them; 0 or the error code. A write that takes nothing ends it: the
// system would take nothing the next time either.
int ganzSchreiben(int fd, QByteArrayView teil, qint64 stelle) {
  for (qsizetype geschrieben = 0; geschrieben < teil.size();) {
    const ssize_t n =
        ::pwrite(fd, teil.data() + geschrieben, static_cast<size_t>(teil.size() - geschrieben), stelle + geschrieben);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    geschrieben += n;
  }
  return 0;
}

// Copies laenge bytes of von into nach, both from their start; 0 or the error code. A source that ends
// sooner gives no whole copy (EIO). With summe, the bytes go through memory and are summed on the way.
int kopieren(int von, int nach, qint64 laenge, Pruefsumme* summe = nullptr) {
  loff_t a = 0, b = 0;
  bool imKern = summe == nullptr;
  QByteArray puffer;
  while (a < laenge) {
    const size_t stueck = static_cast<size_t>(std::min<qint64>(laenge - a, 1 << 20));
    ssize_t n;
    if (imKern) {
      n = ::copy_file_range(von, &a, nach, &b, stueck, 0);
      // Not between these two files (another file system, an old kernel): through memory.
      if (n < 0 && a == 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
        imKern = false;
        continue;
      }
    } else {
      if (puffer.isEmpty()) puffer.resize(256 * 1024);
      n = ::pread(von, puffer.data(), std::min<size_t>(stueck, static_cast<size_t>(puffer.size())), a);
      if (n > 0) {
        if (summe) summe->weiter(puffer.constData(), n);
        if (const int e = ganzSchreiben(nach, QByteArrayView(puffer.constData(), n), b)) return e;
        a += n, b += n;
      }
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
  }
  return 0;
}

// A new file under the name that holds the first `laenge` bytes of von, with the mode of the old file (st)
// and its owner and group where this user may give them; synced where asked. 0 and its descriptor, open for
// reading and writing, in kopie; else the error code, and nothing is left under the name.
int kopieAnlegen(int von, const Ordnertor::Ordner& ordner, const QByteArray& name, const struct stat& st, qint64 laenge,
                 bool syncen, Deskriptor& kopie, Pruefsumme* summe = nullptr) {
  kopie = Deskriptor(Ordnertor::anlegen(ordner, name, O_RDWR, Ordnertor::Rechte::privat));
  if (kopie < 0) return errno;
  if (::fchown(kopie, st.st_uid, st.st_gid) != 0) ::fchown(kopie, static_cast<uid_t>(-1), st.st_gid);
  ::fchmod(kopie, st.st_mode & 0777);
  int e = kopieren(von, kopie, laenge, summe);
  if (e == 0 && syncen && ::fsync(kopie) != 0) e = errno;
  if (e != 0) {
    // Only the copy made here, never a file put under its name since.
    struct stat k {};
    if (::fstat(kopie, &k) == 0) Ordnertor::entfernenWennGleich(ordner, name, k.st_dev, k.st_ino);
    kopie = Deskriptor();
  }
  return e;
}

using Journalformat::kFest;
using Journalformat::kZufall;

// What the end of a journal says (the old bytes themselves are not looked at).
struct Journalende {
  enum class Art { keins, ganz, erledigt };
  Art art = Art::keins;  // keins: no end of a journal of this file
  qint64 laenge = 0;     // of the old bytes, which the journal begins with
  std::uint32_t summe = 0;
  QByteArray schluss;  // the end itself, its random bytes with it
  bool mitSchreiber = false;
  Journalformat::Schreiber schreiber;  // who wrote it, where the form says
};

Journalende journalEnde(int fd, const QByteArray& name) {
  Journalende ende;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return ende;
  const qint64 n = std::min<qint64>(st.st_size, name.size() + kZufall + Journalformat::Schreiber::kGroesse + kFest);
  if (n < name.size() + kFest) return ende;
  QByteArray b(n, Qt::Uninitialized);
  if (GanzLesen(fd, b.data(), n, st.st_size - n) != 0) return ende;
  const char* fest = b.constData() + n - kFest;
  const qint64 schluss = Journalformat::schlussLaenge(name.size(), fest);
  if (schluss == 0 || schluss > n) return ende;
  const bool erledigt = std::memcmp(fest, Journalformat::kMarkeErledigt, 8) == 0 ||
                        std::memcmp(fest, Journalformat::kMarkeErledigtOhneSchreiber, 8) == 0;
  const QByteArrayView s = QByteArrayView(b).last(schluss);
  using Journalformat::auslesen;
  const qint64 laenge = auslesen<qint64>(fest + 8);
  if (!s.startsWith(name) || auslesen<std::uint32_t>(fest + 20) != static_cast<std::uint32_t>(name.size()) ||
      auslesen<std::uint32_t>(fest + 24) != PruefsummeVon(s.first(schluss - 4)) || laenge != st.st_size - schluss)
    return ende;
  ende.art = erledigt ? Journalende::Art::erledigt : Journalende::Art::ganz;
  ende.laenge = laenge;
  ende.summe = auslesen<std::uint32_t>(fest + 16);
  ende.schluss = s.toByteArray();
  ende.mitSchreiber = schluss == name.size() + kZufall + Journalformat::Schreiber::kGroesse + kFest;
  if (ende.mitSchreiber)
    ende.schreiber = Journalformat::Schreiber::aus(s.sliced(name.size() + kZufall, Journalformat::Schreiber::kGroesse));
  return ende;
}

// Whether the journal is whole, its old bytes too, and belongs to the file of that name; ende gets what its end says.
bool journalGanz(int fd, const QByteArray& name, Journalende& ende) {
  ende = journalEnde(fd, name);
  if (ende.art != Journalende::Art::ganz) return false;
  const qint64 laenge = ende.laenge;
  Pruefsumme summe;
  QByteArray puffer(static_cast<qsizetype>(std::min<qint64>(laenge, 1 << 20)), Qt::Uninitialized);
  for (qint64 gelesen = 0; gelesen < laenge;) {
    const qsizetype n = static_cast<qsizetype>(std::min<qint64>(laenge - gelesen, puffer.size()));
    if (GanzLesen(fd, puffer.data(), n, gelesen) != 0) return false;
    summe.weiter(puffer.constData(), n);
    gelesen += n;
  }
  return summe.wert() == ende.summe;
}

// A journal whose save is done holds nothing of the file: it goes where found (a writer still at it removes it
// itself a moment later, and whoever comes second finds nothing). True where the journal is such a one, whether
// it could be removed or not.
bool erledigtEntfernen(const Ordnertor::Ordner& ordner, const QByteArray& journal, const Ordnertor::Offen& j,
                       const QByteArray& dateiname) {
  if (!j.da() || journalEnde(j.fd, dateiname).art != Journalende::Art::erledigt) return false;
  Ordnertor::entfernenWennGleich(ordner, journal, j.stand.st_dev, j.stand.st_ino);
  return true;
}

// Marks a whole journal done, its end rewritten so (an older form's in the newer one), through a descriptor open for
// writing, and syncs it: 0 or the error code.
int erledigtMarkieren(int fd, const Journalende& ende) {
  QByteArray zufall(kZufall, Qt::Uninitialized);
  QRandomGenerator::system()->generate(zufall.begin(), zufall.end());
  if (const int e = ganzSchreiben(fd, Journalformat::erledigt(ende.schluss, zufall), ende.laenge)) return e;
  return ::fsync(fd) == 0 ? 0 : errno;
}

// Keeps the journal under a name of its own beside it; the name it has afterwards.
QByteArray beiseiteLegen(const Ordnertor::Ordner& ordner, const QByteArray& journal) {
  QByteArray neu;
  const int e = Ordnertor::freierName(
      [&](int n) {
        return Ordnertor::passenderName(journal, ".unbrauchbar" + (n > 1 ? '-' + QByteArray::number(n) : QByteArray()));
      },
      neu, [&](const QByteArray& name) { return Ordnertor::umbenennen(ordner, journal, ordner, name, false); });
  return e == 0 ? neu : journal;
}

// Removes the temporary files that killed saves of the file left beside it (and a journal they were making):
// those that no writer holds (each holds the lock of its own), and that are not new (a writer locks its file
// just after making it). Where a lock says nothing of the other computers, only what is older than any save takes, by
// the share's clock.
void resteEntfernen(const Ordnertor::Ort& ort) {
  const int fd = ort.ordner.lesenOeffnen();
  DIR* ordner = fd >= 0 ? ::fdopendir(fd) : nullptr;
  if (!ordner) {
    if (fd >= 0) ::close(fd);
    return;
  }
  const QByteArray journal = JournalName(ort.name);
  Ordnerzeit zeit(ort);
  while (const dirent* e = ::readdir(ordner)) {
    // Only what carries the writer's mark: any other name may be the user's own.
    if (!Ordnertor::temporaerName(e->d_name, ort.name) && !Ordnertor::temporaerName(e->d_name, journal)) continue;
    const Ordnertor::Offen rest = Ordnertor::oeffnen(ort.nebenan(e->d_name));
    if (!rest.da()) continue;
    const Sperre s = sperrenOderNicht(rest.fd, LOCK_EX, 0);
    if (s == Sperre::gehalten) continue;
    if (zeit.aelterAls(rest.fd, s == Sperre::genommen && !zeit.nurHier() ? kResteMindestalterS : kAlterOhneSperreS))
      Ordnertor::entfernenWennGleich(ort.ordner, e->d_name, rest.stand.st_dev, rest.stand.st_ino);
  }
  ::closedir(ordner);
}

bool gleicheDatei(const struct stat& a, const struct stat& b) { return a.st_ino == b.st_ino && a.st_dev == b.st_dev; }

// Whether the journal may be the work of a save of the file: a plain file whose owner may write the file
// itself, so that its bytes are no more than that user could have put into the file anyway. A colleague's
// journal beside a file he may not write, a pipe, a device or a link is none.
bool journalZulaessig(const struct stat& j, const struct stat& datei, const struct stat& ordner) {
  if (j.st_uid == 0 || j.st_uid == datei.st_uid || (datei.st_mode & S_IWOTH)) return true;
  return (datei.st_mode & S_IWGRP) && Ordnertor::mitglied(j.st_uid, datei.st_gid, j.st_gid, ordner);
}

// What stands under the journal's name beside the file (datei: the file's state): nothing, a journal a save may
// have made (opened), or something else that is none (nothing to read from).
enum class Journalart { keins, zulaessig, fremd };

Journalart journalOeffnen(const Ordnertor::Ort& ort, const QByteArray& journal, const struct stat& datei,
                          Ordnertor::Offen& offen) {
  const Ordnertor::Ort j = ort.nebenan(journal);
  struct stat st {};
  if (j.stand(st) != 0) return Journalart::keins;
  offen = Ordnertor::oeffnen(j);
  if (!offen.da()) return offen.fehler == ENOENT && j.stand(st) != 0 ? Journalart::keins : Journalart::fremd;
  if (!journalZulaessig(offen.stand, datei, ort.ordner.stand)) {
    offen = Ordnertor::Offen();
    return Journalart::fremd;
  }
  return Journalart::zulaessig;
}

QByteArray startDesRechners() {
  static const QByteArray start = [] {
    const Deskriptor fd(::open("/proc/sys/kernel/random/boot_id", O_RDONLY | O_CLOEXEC));
    char puffer[64] = {};
    const ssize_t n = fd >= 0 ? ::read(fd, puffer, sizeof puffer) : -1;
    const QByteArray id = QByteArray::fromHex(QByteArray(puffer, std::max<ssize_t>(0, n)).trimmed().replace('-', ""));
    return id.size() == Journalformat::Schreiber::kKennung ? id : QByteArray();
  }();
  return start;
}

quint64 prozessraum() {
  static const quint64 raum = [] {
    struct stat st {};
    return ::stat("/proc/self/ns/pid", &st) == 0 ? static_cast<quint64>(st.st_ino) : quint64(0);
  }();
  return raum;
}

// This process, as the journals it writes name it.
Journalformat::Schreiber dieserSchreiber() {
  Journalformat::Schreiber s;
  const Rechner rechner = SysInfo::service().rechner();
  const QByteArray kennung = QByteArray::fromHex(rechner.kennung.toLatin1());
  s.rechner = kennung.size() == Journalformat::Schreiber::kKennung ? kennung : QByteArray();
  s.start = startDesRechners();
  s.prozessraum = prozessraum();
  s.prozess = static_cast<quint32>(::getpid());
  if (const std::optional<ProzessZeile> p = ProzessZeileLesen(::getpid())) s.prozessStart = p->start;
  // Cut where a character begins, so that it reads whole.
  QByteArray name = rechner.name.toUtf8();
  qsizetype n = std::min(name.size(), Journalformat::Schreiber::kName);
  while (n > 0 && n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
  s.name = name.left(n);
  return s;
}

// Where a journal's writer is, as far as this computer can tell.
enum class Schreiberlage {
  hierLebt,  // a process of this computer's that still runs
  hierWeg,   // this computer's, and its process is gone (it ended, or the computer was started anew since)
  anderswo,  // another computer's, or nothing sure (a journal that names no writer, a process that cannot be seen)
};

Schreiberlage schreiberlage(const Journalformat::Schreiber& s) {
  const Journalformat::Schreiber hier = dieserSchreiber();
  const QByteArray keine(Journalformat::Schreiber::kKennung, '\0');
  // This computer: its id (a digest of it), where it has one; a clone may share the id, not the host name too.
  if (hier.rechner.isEmpty() || hier.rechner == keine || s.rechner != hier.rechner || hier.name.isEmpty() ||
      s.name != hier.name)
    return Schreiberlage::anderswo;
  // Started anew since: every process of the run before is gone.
  if (hier.start.isEmpty() || s.start.isEmpty() || s.start == keine) return Schreiberlage::anderswo;
  if (s.start != hier.start) return Schreiberlage::hierWeg;
  // A process id means something only within the same process namespace.
  if (s.prozessraum == 0 || s.prozessraum != hier.prozessraum || s.prozess == 0) return Schreiberlage::anderswo;
  const pid_t prozess = static_cast<pid_t>(s.prozess);
  if (const std::optional<ProzessZeile> p = ProzessZeileLesen(prozess))
    return p->beendet() || p->start != s.prozessStart ? Schreiberlage::hierWeg : Schreiberlage::hierLebt;
  // Not to be read (another user's, where the system hides them): gone only where it is known to be.
  return ::kill(prozess, 0) != 0 && errno == ESRCH ? Schreiberlage::hierWeg : Schreiberlage::anderswo;
}

// Whether the save that made the journal is gone, so that its old bytes may go back, and what is known of it.
struct Urteil {
  bool weg = false;
  bool hier = false;  // its writer runs on this computer (prozess)
  quint32 prozess = 0;
  QString rechner;              // the host name the journal names
  std::optional<qint64> alter;  // since it was made or renewed, by the share's clock
  qint64 rest = -1;             // seconds until a start puts it back, if it stays unrenewed
};

// No writer of this computer holds the file's lock; and where a lock says nothing of the other computers (or the file
// system has none): a writer of this process left it, or its writer on this computer is gone, or it has stood
// unrenewed for longer than any save that runs stops by the share's clock (journalzeiten().verwaistS).
Urteil urteilen(const Ordnertor::Ort& ort, Sperre sperre, int journal, const Journalende& ende) {
  Urteil u;
  if (sperre == Sperre::gehalten) return u;
  Ordnerzeit zeit(ort);
  if ((sperre == Sperre::genommen && !zeit.nurHier()) || selbstVerlassen(ende.schluss)) {
    u.weg = true;
    return u;
  }
  if (ende.mitSchreiber) {
    u.rechner = QString::fromUtf8(ende.schreiber.name);
    const Schreiberlage lage = schreiberlage(ende.schreiber);
    if (lage == Schreiberlage::hierWeg) {
      u.weg = true;
      return u;
    }
    u.hier = lage == Schreiberlage::hierLebt;
    if (u.hier) u.prozess = ende.schreiber.prozess;
  }
  // A writer that runs stops well before this (it checks its last renewal before each step), however long its
  // computer slept or its process was held.
  u.alter = zeit.alter(journal);
  const qint64 frist = journalzeiten().verwaistS;
  u.weg = u.alter && *u.alter >= frist;
  if (u.alter && !u.weg) u.rest = frist - *u.alter;
  return u;
}

// Puts the journal's old bytes back as a new file that takes the file's name, where locks reach this computer only
// and the user may replace the file as it is (hers, with one name, no access list; the new file as the old one in
// owner, group and mode): a writer elsewhere that was taken for gone and writes on after all then writes into the file
// it has open, which no name leads to any more. False where it is not so, and nothing is changed.
bool alsNeueDatei(const Ordnertor::Ort& ort, const Ordnertor::Offen& datei, int journal, qint64 laenge) {
  const struct stat& alt = datei.stand;
  if (alt.st_uid != Ordnertor::benutzer() || alt.st_nlink != 1 || !SperrenNurHier(ort.ordner)) return false;
  if (::fgetxattr(datei.fd, kZugriffsliste, nullptr, 0) > 0) return false;
  QByteArray name;
  Deskriptor neu;
  if (Ordnertor::markiert(ort.name, name, [&](const QByteArray& n) {
        return kopieAnlegen(journal, ort.ordner, n, alt, laenge, true, neu);
      }) != 0)
    return false;
  struct stat st {};
  const bool gleich = ::fstat(neu, &st) == 0 && st.st_uid == alt.st_uid && st.st_gid == alt.st_gid &&
                      (st.st_mode & 07777) == (alt.st_mode & 07777) && st.st_size == laenge;
  if (!gleich || Ordnertor::umbenennen(ort.ordner, name, ort.ordner, ort.name, true) != 0) {
    if (st.st_ino != 0) Ordnertor::entfernenWennGleich(ort.ordner, name, st.st_dev, st.st_ino);
    return false;
  }
  return true;
}

}  // namespace

Journalzeiten& journalzeiten() {
  static Journalzeiten zeiten;
  return zeiten;
}

qint64 SchreiberUhrMs() {
  timespec t{};
  ::clock_gettime(CLOCK_BOOTTIME, &t);
  return static_cast<qint64>(t.tv_sec) * 1000 + t.tv_nsec / 1000000 + schreiberUhrVorlauf().load();
}

std::atomic<qint64>& schreiberUhrVorlauf() {
  static std::atomic<qint64> vorlauf{0};
  return vorlauf;
}

int Journalfund::lesen() const {
  if (!journalFd || *journalFd < 0) return -1;
  const int fd = ::fcntl(*journalFd, F_DUPFD_CLOEXEC, 0);
  // A second descriptor shares the first one's place in the file: from the start.
  if (fd >= 0 && ::lseek(fd, 0, SEEK_SET) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

QByteArray JournalName(const QByteArray& dateiname) { return Ordnertor::passenderName(dateiname, "-journal"); }

QString JournalName(const QString& datei) {
  const QFileInfo info(datei);
  return info.path() + u'/' + QFile::decodeName(JournalName(nativ(info.fileName())));
}

Journalfund JournalEinspielen(const Ordnertor::Ort& ort, Ordnertor::Art art, bool zurueckschreiben) {
  Journalfund fund;
  // A link of another's under the file's name is no file of the user's: neither it nor a journal beside it
  // is looked at.
  if (!ort.frei()) return fund;
  const QByteArray journal = JournalName(ort.name);
  const auto pfadVon = [&](const QByteArray& name) { return ort.ordnerPfad() + u'/' + QFile::decodeName(name); };
  struct stat st {};
  if (::fstatat(ort.ordner.fd, journal.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return fund;
  Ordnertor::Offen datei = Ordnertor::oeffnen(ort, art, O_RDWR);
  const bool schreibbar = datei.da();
  if (!schreibbar && (datei.fehler == EACCES || datei.fehler == EPERM || datei.fehler == EROFS))
    datei = Ordnertor::oeffnen(ort, art);
  // No file beside it: nothing to put back, and the new file is made as ever. What else keeps the file from
  // being read (a pipe, a settings file with two names), the reader says.
  if (!datei.da()) return fund;
  const auto beiseite = [&] {
    fund.journal = pfadVon(beiseiteLegen(ort.ordner, journal));
    fund.art = fund.journal == pfadVon(journal) ? Journalfund::Art::imWeg : Journalfund::Art::beiseite;
  };
  Ordnertor::Offen j;
  Journalart jart = journalOeffnen(ort, journal, datei.stand, j);
  if (jart == Journalart::keins) return fund;
  // A finished save's journal goes without a word, whoever holds the file.
  if (jart == Journalart::zulaessig && erledigtEntfernen(ort.ordner, journal, j, ort.name)) return fund;
  if (jart == Journalart::fremd) {
    // Not a save's journal: kept aside at once (no writer of the file waits on it), so that it neither
    // changes the file nor keeps any save off it.
    fund.fremd = true;
    beiseite();
    return fund;
  }
  // A writer still at work holds the file's lock; one that was killed holds it no more. The journal is
  // opened again once the lock is taken: a writer that finished meanwhile has removed it.
  j = Ordnertor::Offen();
  const Sperre sperre = sperrenOderNicht(datei.fd, schreibbar && zurueckschreiben ? LOCK_EX : LOCK_SH);
  jart = journalOeffnen(ort, journal, datei.stand, j);
  if (jart == Journalart::fremd) {
    fund.fremd = true;
    beiseite();
    return fund;
  }
  // Done meanwhile, or a writer of this computer still at work, which the reader waits for.
  if (!j.da() || sperre == Sperre::gehalten) return fund;
  // Its save finished, but could not remove it.
  if (erledigtEntfernen(ort.ordner, journal, j, ort.name)) return fund;
  Journalende ende;
  const bool ganz = journalGanz(j.fd, ort.name, ende);
  // The journal judged is the one read: never its name opened again, under which another may stand by then.
  const auto ausJournal = [&](Journalfund::Art art) {
    fund.art = art;
    fund.journal = pfadVon(journal);
    fund.laenge = ende.laenge;
    fund.journalFd = std::make_shared<Deskriptor>(std::move(j.fd));
  };
  Urteil urteil;
  if (zurueckschreiben) urteil = urteilen(ort, sperre, j.fd, ende);
  if (!urteil.weg) {
    // Its save may still run elsewhere: another user's that holds the reservation, or one whose lock does not reach
    // here and that renews the journal. It is that save's only copy of the old bytes, and is left as it is; a whole
    // one's old bytes are what a reader reads (a cut one may be half-way there on a share: the file itself is read).
    if (ganz) {
      ausJournal(Journalfund::Art::anderswo);
      fund.erneuert = zurueckschreiben;
      fund.hier = urteil.hier;
      fund.prozess = urteil.prozess;
      fund.rechner = urteil.rechner;
      fund.alterS = urteil.alter.value_or(-1);
      fund.restS = urteil.rest;
    }
    return fund;
  }
  // Cut short, or not the file's.
  if (!ganz) {
    beiseite();
    return fund;
  }
  if (!schreibbar || (!alsNeueDatei(ort, datei, j.fd, ende.laenge) &&
                      (kopieren(j.fd, datei.fd, ende.laenge) != 0 || ::ftruncate(datei.fd, ende.laenge) != 0 ||
                       ::fsync(datei.fd) != 0))) {
    ausJournal(Journalfund::Art::nurLesen);
    return fund;
  }
  fund.art = Journalfund::Art::eingespielt;
  fund.journal = pfadVon(journal);
  // Marked done before its name goes, as its writer would have: a journal that a power cut brings back, or that
  // cannot be removed, puts nothing back again. One that cannot be marked (another's this user may not write) needs
  // its folder on disk after its removal, or a power cut may bring it back (which puts the same bytes back again).
  const Ordnertor::Offen schreiben = Ordnertor::oeffnen(ort.nebenan(journal), Ordnertor::Art::datei, O_RDWR);
  const bool markiert =
      schreiben.da() && gleicheDatei(schreiben.stand, j.stand) && erledigtMarkieren(schreiben.fd, ende) == 0;
  Ordnertor::entfernenWennGleich(ort.ordner, journal, j.stand.st_dev, j.stand.st_ino);
  const int ordner = ort.ordner.syncen(datei.fd);
  if (!markiert) fund.ungesichert = ordner;
  vergessen(ende.schluss);
  return fund;
}

Journalfund JournalEinspielen(const QString& datei, Ordnertor::Art art) {
  return JournalEinspielen(Ordnertor::finden(datei), art);
}

Dateistand Dateistand::von(const struct stat& st) {
  Dateistand s;
  s.inode = st.st_ino;
  s.geraet = st.st_dev;
  s.groesse = st.st_size;
  s.sekunden = st.st_mtim.tv_sec;
  s.nanosekunden = st.st_mtim.tv_nsec;
  s.geaendertSekunden = st.st_ctim.tv_sec;
  s.geaendertNanosekunden = st.st_ctim.tv_nsec;
  s.gruppe = st.st_gid;
  s.modus = st.st_mode & 07777;
  return s;
}

Dateistand Dateistand::lesen(const Ordnertor::Ort& ort) {
  struct stat st {};
  if (Ordnertor::status(ort, st) != 0) return {};
  return von(st);
}

Dateistand Dateistand::lesen(const QString& pfad) {
  struct stat st {};
  if (Ordnertor::status(pfad, st) != 0) return {};
  return von(st);
}

void LeseSperre(int fd) { sperren(fd, LOCK_SH); }

bool SchreibSperre(int fd) { return sperren(fd, LOCK_EX); }

int GanzSchreiben(int fd, QByteArrayView bytes, qint64 stelle) { return ganzSchreiben(fd, bytes, stelle); }

int GanzLesen(int fd, char* ziel, qint64 n, qint64 stelle) {
  for (qint64 gelesen = 0; gelesen < n;) {
    const ssize_t r = ::pread(fd, ziel + gelesen, static_cast<size_t>(n - gelesen), stelle + gelesen);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return errno;
    if (r == 0) return EIO;  // the file ends sooner
    gelesen += r;
  }
  return 0;
}

int DateiNeuSchreiben(const Ordnertor::Ordner& ordner, const QByteArray& name, QByteArrayView bytes,
                      Ordnertor::Rechte rechte, struct stat* stand) {
  Deskriptor fd(Ordnertor::anlegen(ordner, name, O_WRONLY, rechte));
  if (fd < 0) return errno;
  struct stat st {};
  int e = ::fstat(fd, &st) == 0 ? 0 : errno;
  if (e == 0) e = ganzSchreiben(fd, bytes, 0);
  if (e == 0 && ::fsync(fd) != 0) e = errno;
  if (e == 0 && ::close(fd.abgeben()) != 0) e = errno;
  if (e != 0) {
    // Only the file made here goes, never one a colleague put under the name since.
    if (st.st_ino != 0) Ordnertor::entfernenWennGleich(ordner, name, st.st_dev, st.st_ino);
    return e;
  }
  if (stand) *stand = st;
  return 0;
}

int DateiSicherSchreiben(const QString& pfad, const QByteArray& bytes, int* systemFehler, Ordnertor::Art art) {
  return DateiSicherSchreiben(Ordnertor::finden(pfad), bytes, systemFehler, art);
}

int DateiSicherSchreiben(Ordnertor::Ort ort, const QByteArray& bytes, int* systemFehler, Ordnertor::Art art) {
  // A rewrite of the file killed half-way: its old state first, which the new bytes then replace.
  JournalEinspielen(ort, art);
  SichererSchreiber datei(std::move(ort), QByteArray(), Dateistand(), art);
  datei.schreiben(bytes);
  return datei.abschliessen(systemFehler);
}

int DateiKopieren(int von, const Ordnertor::Ort& nach) {
  // The copy lies where its name says, never behind a colleague's link on the way.
  if (!nach.frei()) return nach.linkImWeg ? EEXIST : nach.fehler;
  struct stat st {};
  if (::fstat(von, &st) != 0) return errno;
  Deskriptor kopie;
  int e = kopieAnlegen(von, nach.ordner, nach.name, st, st.st_size, true, kopie);
  // Only a copy whose name is on disk is one: a caller may remove the original after it.
  if (e == 0 && (e = nach.ordner.syncen(kopie)) != 0) {
    struct stat k {};
    if (::fstat(kopie, &k) == 0) Ordnertor::entfernenWennGleich(nach.ordner, nach.name, k.st_dev, k.st_ino);
  }
  return e;
}

int DateiKopieren(const QString& von, const QString& nach) {
  const Ordnertor::Offen quelle = Ordnertor::oeffnen(von);
  if (!quelle.da()) return quelle.fehler;
  return DateiKopieren(quelle.fd, Ordnertor::finden(nach, Ordnertor::Letzter::alsName));
}

int DateiVerschieben(const Ordnertor::Ort& von, const Ordnertor::Ort& nach, bool ersetzen, int* ungesichert) {
  if (ungesichert) *ungesichert = 0;
  if (!von.erreicht()) return von.fehler;
  if (!nach.erreicht()) return nach.fehler;
  // The new name, and the old one's going, on disk: where a folder cannot be synced, the file has its new name all
  // the same, and the caller hears of it.
  const auto syncen = [&](int datei) {
    int f = nach.ordner.syncen(datei);
    if (!nach.ordner.selbe(von.ordner.stand)) {
      const int g = von.ordner.syncen(datei);
      if (f == 0) f = g;
    }
    if (ungesichert) *ungesichert = f;
  };
  const int e = Ordnertor::umbenennen(von.ordner, von.name, nach.ordner, nach.name, ersetzen);
  if (e == 0) {
    const Ordnertor::Offen datei = Ordnertor::oeffnen(nach);
    syncen(datei.fd);
    return 0;
  }
  // Only where the file system or the folder refused this rename may a copy do what it could not.
  if (e != EPERM && e != EACCES && e != EXDEV && e != ENOSYS && e != EOPNOTSUPP && e != EBUSY) return e;
  const Ordnertor::Offen quelle = Ordnertor::oeffnen(von);
  if (!quelle.da()) return e;
  // A file under the new name goes aside under a marked name until the copy has its name and the old name is gone.
  struct stat alt {};
  QByteArray beiseite;
  const bool altDa = ersetzen && nach.stand(alt) == 0;
  if (altDa && (!S_ISREG(alt.st_mode) || Ordnertor::markiert(nach.name, beiseite, [&](const QByteArray& name) {
                                           return Ordnertor::umbenennen(nach.ordner, nach.name, nach.ordner, name,
                                                                        false);
                                         }) != 0))
    return e;
  // Known by the state of its new name: a share that cannot refuse to replace gave it a second name.
  if (altDa) ::fstatat(nach.ordner.fd, beiseite.constData(), &alt, AT_SYMLINK_NOFOLLOW);
  const auto zurueck = [&] {
    if (altDa) Ordnertor::umbenennen(nach.ordner, beiseite, nach.ordner, nach.name, false);
  };
  Deskriptor kopie;
  if (const int k = kopieAnlegen(quelle.fd, nach.ordner, nach.name, quelle.stand, quelle.stand.st_size, true, kopie)) {
    zurueck();
    return k == EEXIST ? k : e;
  }
  // The copy's name on disk before the old one goes, so that a power cut leaves one of them.
  if (const int f = nach.ordner.syncen(kopie)) {
    struct stat k {};
    if (::fstat(kopie, &k) == 0) Ordnertor::entfernenWennGleich(nach.ordner, nach.name, k.st_dev, k.st_ino);
    zurueck();
    return f;
  }
  // The old name goes only while it is the file copied. Where it cannot go (another user's file in a folder with
  // the sticky bit), the copy goes again: the file has one name, the old one.
  if (const int f = Ordnertor::entfernenWennGleich(von.ordner, von.name, quelle.stand.st_dev, quelle.stand.st_ino)) {
    struct stat k {};
    if (::fstat(kopie, &k) == 0) Ordnertor::entfernenWennGleich(nach.ordner, nach.name, k.st_dev, k.st_ino);
    zurueck();
    return f;
  }
  if (altDa) Ordnertor::entfernenWennGleich(nach.ordner, beiseite, alt.st_dev, alt.st_ino);
  syncen(kopie);
  return 0;
}

// ---- The writer ---------------------------------------------------------------------------------------------

SichererSchreiber::SichererSchreiber(const QString& pfad, const QString& sicherung, const Dateistand& geladen,
                                     Ordnertor::Art art)
    : SichererSchreiber(Ordnertor::finden(pfad), nativ(QFileInfo(sicherung).fileName()), geladen, art) {}

SichererSchreiber::SichererSchreiber(Ordnertor::Ort ort, const QByteArray& sicherung, const Dateistand& geladen,
                                     Ordnertor::Art art)
    : ort_(std::move(ort)) {
  journalName_ = JournalName(ort_.name);
  journalPfad_ = ort_.ordnerPfad() + u'/' + QFile::decodeName(journalName_);
  if (!ort_.erreicht()) {
    // A colleague's link stands for a folder on the way (ELOOP), or the folder is missing: nothing is written.
    fehler(ort_.fehler, ort_.fehler == ELOOP ? 0 : vb::FehlerBeimAnlegen(ort_.fehler));
    return;
  }
  if (!sicherung.isEmpty()) sicherungPruefen(sicherung);
  struct stat alt {};
  bool vorhanden = !ort_.linkImWeg && ort_.stand(alt) == 0 && S_ISREG(alt.st_mode);
  // A settings file with a second name in an open folder is none: a colleague may give any file he may write
  // (an address file of the group's) a second name there. A new file takes its name, nothing of it is kept.
  const bool zweiterName = art == Ordnertor::Art::einstellung && vorhanden && alt.st_nlink > 1 && ort_.ordner.offen();
  if (zweiterName) vorhanden = false;

  // The journal of a rewrite that did not finish holds the file's last whole state until it is put back:
  // nothing is written over the file meanwhile. A writer still at work is waited for. Anything else under
  // the journal's name (a colleague's file, a link, a pipe), or a journal beside no file, keeps no save off it.
  if (vorhanden && journalHaelt(&alt)) {
    Sperre sperre = Sperre::keine;
    if (const Ordnertor::Offen datei = Ordnertor::oeffnen(ort_); datei.da())
      sperre = sperrenOderNicht(datei.fd, LOCK_SH);
    Ordnertor::Offen j;
    if (journalOeffnen(ort_, journalName_, alt, j) == Journalart::zulaessig &&
        !erledigtEntfernen(ort_.ordner, journalName_, j, ort_.name)) {
      // A journal cut short that no save is at any more holds no state of the file: it is only in the way, under a
      // name the open could not put it aside from.
      Journalende ende;
      const bool ganz = journalGanz(j.fd, ort_.name, ende);
      ablehnung_ =
          !ganz && urteilen(ort_, sperre, j.fd, ende).weg ? Ablehnung::journalImWeg : Ablehnung::journalVorhanden;
      fehler(EEXIST);
      return;
    }
  }

  if (!vorhanden) {
    // A new file: nothing to keep, nothing to copy. An old copy goes once the file stands.
    // One that is to be the user's alone (a mail) is so from its first byte.
    if (neuVorbereiten(nullptr, geladen.vorhanden() && (geladen.modus & 077) == 0) == Neu::bereit &&
        geladen.vorhanden())
      gruppeUebernehmen(geladen);
    if (sicherung_ == Sicherung::frei &&
        ::fstatat(ort_.ordner.fd, sicherungName_.constData(), &sicherungStand_, AT_SYMLINK_NOFOLLOW) == 0)
      sicherung_ = Sicherung::da;
    altDa_ = zweiterName;
  } else if (alt.st_nlink == 1 && neuVorbereiten(&alt, false) != Neu::unpassend) {
    altDa_ = true;
    if (laeuft() && sicherung_ == Sicherung::frei && !sicherungVerknuepfen()) sicherung_ = Sicherung::fehlt;
  } else {
    weg_ = Weg::imOrt;
    imOrtVorbereiten();
  }
  // This writer holds its own file now: what killed saves left goes.
  if (laeuft()) resteEntfernen(ort_);
}

SichererSchreiber::~SichererSchreiber() {
  // Left half-way: as a step that failed, the old file stays, or gets its old bytes back.
  if (laeuft()) fehler(ECANCELED);
  erneuerung_.reset();
}

bool SichererSchreiber::journalHaelt(const struct stat* datei) const {
  // A finished save's journal holds nothing: it goes (or stays only in the way of a journal's name).
  Ordnertor::Offen j;
  return journalOeffnen(ort_, journalName_, *datei, j) == Journalart::zulaessig &&
         !erledigtEntfernen(ort_.ordner, journalName_, j, ort_.name);
}

bool SichererSchreiber::angefasst() const {
  return weg_ == Weg::imOrt && (stufe_ == Stufe::schreibend || stufe_ == Stufe::gekuerzt ||
                                stufe_ == Stufe::aufPlatte || stufe_ == Stufe::markiert);
}

void SichererSchreiber::fehler(int e, int nummer) {
  nennen(e, nummer);
  // Nothing more is written: the new file goes, and a file rewritten in place gets its old bytes back, but only while
  // the journal is still this writer's and no start elsewhere can have taken it; and only then its journal goes. Where
  // they cannot go back, they stay in the journal, which the next open puts back. The journal is renewed until then:
  // putting a large file back over a slow share takes its time.
  neuVerwerfen();
  Stufe danach = Stufe::gescheitert;
  if (weg_ == Weg::imOrt && journalFd_ >= 0) {
    int f = 0;
    Blick blick = angefasst() ? blicken(f) : journalBlick(f);
    if (blick == Blick::eigen && angefasst()) blick = pachtPruefen(f);
    if (!kNachBlick[static_cast<int>(blick)].anfassen) {
      // Untouched, the file holds what the journal holds all the same.
      if (angefasst()) danach = kNachBlick[static_cast<int>(blick)].sonst;
      if (danach == Stufe::verloren) ablehnung_ = Ablehnung::anderesSpeichern;
      if (angehalten_) ablehnung_ = Ablehnung::angehalten;
      if (blick == Blick::unbekannt) journalVerlassen();
    } else if (angefasst() && !wiederherstellen()) {
      danach = Stufe::imJournal;
      journalVerlassen();
    } else {
      erneuerung_.reset();
      journalEntfernen();
    }
  }
  erneuerung_.reset();
  gehe(danach);
  journalFd_ = Deskriptor();
  alt_ = Deskriptor();  // and with it the lock
}

void SichererSchreiber::nennen(int e, int nummer) {
  systemFehler_ = e;
  nummer_ = nummer != 0 ? nummer : vb::FehlerAusSystem(e);
  if (nummer_ == 0) nummer_ = vb::ErrPfadDateiZugriff;
}

void SichererSchreiber::schreibFehler(int e) {
  // The number a failed write of the file has always had, whichever way it is written.
  fehler(e, vb::FehlerAusDatei(e == ENOSPC ? QFileDevice::ResourceError : QFileDevice::WriteError));
}

void SichererSchreiber::sicherungPruefen(const QByteArray& name) {
  sicherung_ = Sicherung::fehlt;
  sicherungGewuenscht_ = name;
  sicherungName_ = Ordnertor::nameImOrdner(ort_.ordner, name);
  // A file named like its own backup copy: removing the "copy" would remove the file itself.
  if (sicherungName_ == ort_.name) return;
  const Ordnertor::Ort kopie = ort_.nebenan(sicherungName_);
  if (!kopie.erreicht()) return;
  struct stat st {
  }, datei{};
  if (kopie.stand(st) != 0) {
    sicherung_ = Sicherung::frei;
    return;
  }
  const bool dateiDa = ort_.frei() && ort_.stand(datei) == 0;
  // A link (of the user's) that leads to the file itself; another's is never followed, and replaced as a name.
  if (S_ISLNK(st.st_mode)) {
    struct stat ziel {};
    if (kopie.linkImWeg || !dateiDa || ::fstatat(ort_.ordner.fd, sicherungName_.constData(), &ziel, 0) != 0 ||
        !gleicheDatei(ziel, datei))
      sicherung_ = Sicherung::frei;
    return;
  }
  // A second name of the file itself, left by a killed save, holds nothing the file does not: it goes, and
  // does not count as a second name of the user's. Any other old copy stays while the file is not whole.
  if (S_ISREG(st.st_mode) && dateiDa && gleicheDatei(st, datei)) {
    if (Ordnertor::entfernenWennGleich(ort_.ordner, sicherungName_, st.st_dev, st.st_ino) != 0) return;
    sicherungName_ = Ordnertor::nameImOrdner(ort_.ordner, name);
  }
  sicherung_ = Sicherung::frei;
}

bool SichererSchreiber::sicherungVerknuepfen() {
  // The file stays whole while it is replaced by a rename: an old copy may go now, and the copy is named as
  // the caller asked, now that no copy in another case is left.
  struct stat alt {};
  if (::fstatat(ort_.ordner.fd, sicherungName_.constData(), &alt, AT_SYMLINK_NOFOLLOW) == 0) {
    if (entfernenWennSo(sicherungName_, alt) != 0) return false;
    sicherungName_ = sicherungGewuenscht_;
  }
  // A second name for the old file costs no copy and no sync: the new file takes its place by a rename,
  // so the old bytes stay under this name.
  if (Ordnertor::verknuepfen(ort_.ordner, ort_.name, ort_.ordner, sicherungName_) == 0) {
    sicherung_ = ::fstatat(ort_.ordner.fd, sicherungName_.constData(), &sicherungStand_, AT_SYMLINK_NOFOLLOW) == 0
                     ? Sicherung::da
                     : Sicherung::fehlt;
    return sicherung_ == Sicherung::da;
  }
  // A file system without links: a copy, and one that came out short is none.
  const Ordnertor::Offen von = Ordnertor::oeffnen(ort_);
  Deskriptor nach;
  if (!von.da() || kopieAnlegen(von.fd, ort_.ordner, sicherungName_, von.stand, von.stand.st_size, false, nach) != 0 ||
      ::fstat(nach, &sicherungStand_) != 0)
    return false;
  sicherung_ = Sicherung::da;
  return true;
}

int SichererSchreiber::entfernenWennSo(const QByteArray& name, const struct stat& st) {
  // Only what was looked at, or made here: never a file a colleague put under the name since.
  const int e = Ordnertor::entfernenWennGleich(ort_.ordner, name, st.st_dev, st.st_ino);
  return e == ENOENT ? 0 : e;
}

void SichererSchreiber::syncenUndSchliessen(int fd) {
  if (::fsync(fd) != 0) return fehler(errno);
  // A network share reports a write it failed in the background at a close too (each close, a second
  // descriptor's as well): checked on one of its own, as the file stays open (and locked) until it is done.
  const int zweiter = ::dup(fd);
  if (zweiter >= 0 && ::close(zweiter) != 0 && errno != EINTR) fehler(errno);
}

SichererSchreiber::Neu SichererSchreiber::neuVorbereiten(const struct stat* alt, bool privat) {
  weg_ = Weg::neu;
  // Beside the file, never at a link's target, and the user's alone until it has the rights it is to have.
  // Without a name while it is written where the file system allows (a killed save leaves nothing behind),
  // else under a marked name.
  if (::access("/proc/self/fd", X_OK) == 0)
    neu_ = Deskriptor(::openat(ort_.ordner.fd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  if (neu_ < 0) {
    neu_ = Deskriptor(Ordnertor::markiertAnlegen(ort_.ordner, ort_.name, neuName_));
    if (neu_ >= 0 && ::fstat(neu_, &neuStand_) != 0) neu_ = Deskriptor();
  }
  if (neu_ < 0) {
    fehler(errno, vb::FehlerBeimAnlegen(errno));
    return Neu::fehler;
  }
  // Held while it is written, so that another save of the file does not take it for a killed one's.
  ::flock(neu_, LOCK_EX | LOCK_NB);
  // In a folder a group shares, a new file is the group's to read and write, as all the program puts there.
  if (!alt) {
    if (!privat) Ordnertor::neueDateiRechte(neu_, ort_.ordner.stand);
    return Neu::bereit;
  }
  struct stat st {};
  if (::fstat(neu_, &st) != 0) return fehler(errno), Neu::fehler;
  // Owner and group: root may give the new file to anyone, a user only to a group he is in. Where a file
  // system sets them itself (a network share), a file that already matches needs nothing.
  if (st.st_uid != alt->st_uid || st.st_gid != alt->st_gid) {
    if (::fchown(neu_, alt->st_uid, alt->st_gid) != 0) ::fchown(neu_, static_cast<uid_t>(-1), alt->st_gid);
  }
  // The access list where the old file has one, and none where it has none (a folder's default list
  // gives every new file one). Read through a descriptor of the old file, never its name again.
  const Deskriptor altFd(::openat(ort_.ordner.fd, ort_.name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  const QByteArray altPfad = "/proc/self/fd/" + QByteArray::number(static_cast<int>(altFd));
  struct stat altJetzt {};
  const bool altGleich = altFd >= 0 && ::fstat(altFd, &altJetzt) == 0 && gleicheDatei(altJetzt, *alt);
  const QByteArray liste =
      altGleich
          ? zugriffsliste([&](char* p, size_t n) { return ::getxattr(altPfad.constData(), kZugriffsliste, p, n); })
          : QByteArray();
  const QByteArray neueListe =
      zugriffsliste([&](char* p, size_t n) { return ::fgetxattr(neu_, kZugriffsliste, p, n); });
  bool listeGleich = altGleich && liste == neueListe;
  if (altGleich && !listeGleich)
    listeGleich = liste.isEmpty() ? ::fremovexattr(neu_, kZugriffsliste) == 0
                                  : ::fsetxattr(neu_, kZugriffsliste, liste.constData(), liste.size(), 0) == 0;
  ::fchmod(neu_, alt->st_mode & 07777);
  if (listeGleich && ::fstat(neu_, &st) == 0 && st.st_uid == alt->st_uid && st.st_gid == alt->st_gid &&
      (st.st_mode & 07777) == (alt->st_mode & 07777))
    return Neu::bereit;
  // It would be another user's or group's file than it was: rewritten in place instead.
  neuVerwerfen();
  return Neu::unpassend;
}

int SichererSchreiber::neuBenennen() {
  if (!neuName_.isEmpty()) return 0;
  const QByteArray offen = "/proc/self/fd/" + QByteArray::number(static_cast<int>(neu_));
  return Ordnertor::markiert(ort_.name, neuName_, [&](const QByteArray& name) {
    if (::linkat(AT_FDCWD, offen.constData(), ort_.ordner.fd, name.constData(), AT_SYMLINK_FOLLOW) != 0) return errno;
    if (::fstatat(ort_.ordner.fd, name.constData(), &neuStand_, AT_SYMLINK_NOFOLLOW) != 0) ::fstat(neu_, &neuStand_);
    return 0;
  });
}

void SichererSchreiber::neuVerwerfen() {
  if (!neuName_.isEmpty()) entfernenWennSo(neuName_, neuStand_);
  neu_ = Deskriptor();
  neuName_.clear();
}

void SichererSchreiber::gruppeUebernehmen(const Dateistand& geladen) {
  struct stat st {};
  if (::fstat(neu_, &st) != 0) return;
  // Only into the group it had (a user may give a file only to a group he is in), and with that group's
  // bits; others get no more than they had.
  if (st.st_gid != geladen.gruppe && ::fchown(neu_, static_cast<uid_t>(-1), geladen.gruppe) != 0) return;
  ::fchmod(neu_, (st.st_mode & 07700) | (geladen.modus & 070) | (st.st_mode & geladen.modus & 07));
}

// Renews the journal's time every few seconds, by which the share's server sets it itself: a start elsewhere takes a
// journal whose time stands still for the whole lease (journalzeiten().verwaistS) for one of a save that is gone. Each
// renewal reads the journal's end back through the writer's own descriptor and writes one of its random bytes again
// (the same byte: no end, whole or done, changes by it), then syncs it; once the end is not this save's any more (a
// start took the journal and marked it done), it never renews again. It runs beside the writer, so that a long write
// or a wait of the writer's stops nothing; the writer asks when the last renewal went through.
// A renewal long after the last one (the computer slept, the process was held, the share answered late) first asks how
// long the journal has stood unrenewed by the share's own clock: where that comes near the lease, a start elsewhere
// may have taken the journal meanwhile, and the lease is broken for good (the writer touches the file no more, and
// the journal is not renewed, so that nobody waits longer for it).
class SichererSchreiber::Erneuerung {
 public:
  enum class Stand { gilt, fremd, gebrochen, ueberfaellig };

  Erneuerung(const Ordnertor::Ort& ort, int journal, qint64 stelle, QByteArray ende, qsizetype byte, qint64 seit)
      : ort_(ort), journal_(journal), stelle_(stelle), ende_(std::move(ende)), byte_(byte), letzte_(seit) {
    thread_ = std::thread([this] {
      std::unique_lock<std::mutex> halten(sperre_);
      while (!ende_da_.wait_for(halten, std::chrono::milliseconds(journalzeiten().erneuernMs), [&] { return aus_; }))
        einmal();
    });
  }
  ~Erneuerung() {
    {
      const std::lock_guard<std::mutex> halten(sperre_);
      aus_ = true;
    }
    ende_da_.notify_all();
    thread_.join();
  }
  Erneuerung(const Erneuerung&) = delete;
  Erneuerung& operator=(const Erneuerung&) = delete;

  // One renewal now: 0, or the error of its read, write or sync (the lease is not extended then).
  int jetzt() {
    const std::lock_guard<std::mutex> halten(sperre_);
    return einmal();
  }
  // When the last renewal that went through began, by the writer's clock (SchreiberUhrMs).
  qint64 letzte() const { return letzte_.load(); }
  Stand stand() const { return stand_.load(); }

 private:
  int einmal() {
    if (stand_ != Stand::gilt) return 0;
    const qint64 beginn = SchreiberUhrMs();
    QByteArray gelesen(ende_.size(), Qt::Uninitialized);
    if (const int e = GanzLesen(journal_, gelesen.data(), gelesen.size(), stelle_)) return e;
    if (gelesen != ende_) {
      stand_ = Stand::fremd;
      return 0;
    }
    const qint64 frist = journalzeiten().verwaistS;
    if (beginn - letzte_ >= frist * 1000 / 3) {
      struct stat st {};
      if (::fstat(journal_, &st) != 0) return errno;
      // Nothing can be told where no file can be made there to read the share's time from.
      const std::optional<qint64> jetzt = freigabeJetzt(ort_);
      const qint64 stand = jetzt ? *jetzt - st.st_mtim.tv_sec : frist;
      // Well inside the lease: its times count in whole seconds, and clocks run not quite alike.
      if (stand >= frist) {
        stand_ = Stand::ueberfaellig;
        return 0;
      }
      if (stand >= frist - frist / 6) {
        stand_ = Stand::gebrochen;
        return 0;
      }
    }
    if (const int e = ganzSchreiben(journal_, QByteArrayView(ende_.constData() + byte_, 1), stelle_ + byte_)) return e;
    if (::fdatasync(journal_) != 0) return errno;
    letzte_ = beginn;
    return 0;
  }

  const Ordnertor::Ort& ort_;
  const int journal_;
  const qint64 stelle_;    // where the end begins
  const QByteArray ende_;  // as this save wrote it
  const qsizetype byte_;   // the byte written again, in the end
  std::atomic<qint64> letzte_;
  std::atomic<Stand> stand_{Stand::gilt};
  std::mutex sperre_;
  std::condition_variable ende_da_;
  bool aus_ = false;
  std::thread thread_;
};

// What each look at the journal lets the writer do next, by what it found. Only its own journal lets it touch the
// file: a piece, the cut, the done mark, or the old bytes put back after a failure. A journal taken away means that
// whoever took it put the old bytes back, or that another save is at the file now; a look that failed means the
// writer cannot know. Either way it writes nothing more into the file, neither cuts nor restores, marks nothing, and
// the save is not done: the addresses stay with the caller.
const SichererSchreiber::NachBlick SichererSchreiber::kNachBlick[3] = {
    /* eigen */ {true, Stufe::schreibend},
    /* fremd */ {false, Stufe::verloren},
    /* unbekannt: the journal stays whole, the error is named */ {false, Stufe::unbekannt},
};

namespace {
using Stufe = SichererSchreiber::Stufe;
constexpr unsigned bit(Stufe s) { return 1u << static_cast<unsigned>(s); }
constexpr unsigned kGescheitert =
    bit(Stufe::gescheitert) | bit(Stufe::imJournal) | bit(Stufe::verloren) | bit(Stufe::unbekannt);
// Every move the writer may make, from each step (in the order of Stufe): under way forwards only, and from any step
// under way to one where it stops; a step it has stopped at is the last.
constexpr unsigned kZuege[] = {
    /* bereit */ bit(Stufe::journal) | bit(Stufe::schreibend) | bit(Stufe::aufPlatte) | bit(Stufe::gescheitert),
    /* journal */ bit(Stufe::schreibend) | bit(Stufe::gescheitert),
    /* schreibend */ bit(Stufe::schreibend) | bit(Stufe::gekuerzt) | bit(Stufe::aufPlatte) | kGescheitert,
    /* gekuerzt */ bit(Stufe::aufPlatte) | kGescheitert,
    /* aufPlatte */ bit(Stufe::markiert) | bit(Stufe::fertig) | bit(Stufe::ungesichert) | kGescheitert,
    /* markiert */ bit(Stufe::fertig) | bit(Stufe::verloren),
    /* fertig */ 0,
    /* ungesichert */ 0,
    /* gescheitert */ 0,
    /* imJournal */ 0,
    /* verloren */ 0,
    /* unbekannt */ 0,
};
static_assert(std::size(kZuege) == static_cast<size_t>(Stufe::unbekannt) + 1);
}  // namespace

bool SichererSchreiber::zugErlaubt(Stufe von, Stufe nach) { return (kZuege[static_cast<int>(von)] & bit(nach)) != 0; }

void SichererSchreiber::gehe(Stufe nach) {
  if (zugErlaubt(stufe_, nach)) {
    stufe_ = nach;
    return;
  }
  // A move the writer never makes: nothing more touches the file, and a journal stays whole for the next open.
  qWarning("SichererSchreiber: Schritt %d nach %d nicht vorgesehen", static_cast<int>(stufe_), static_cast<int>(nach));
  Q_ASSERT(false);
  if (!laeuft() && stufe_ != Stufe::aufPlatte && stufe_ != Stufe::gekuerzt && stufe_ != Stufe::markiert) return;
  erneuerung_.reset();
  nennen(EINVAL, vb::ErrPfadDateiZugriff);
  if (weg_ == Weg::imOrt && journalFd_ >= 0) journalVerlassen();
  neuVerwerfen();
  journalFd_ = Deskriptor();
  alt_ = Deskriptor();
  stufe_ = weg_ == Weg::imOrt && angefasst() ? Stufe::unbekannt : Stufe::gescheitert;
}

bool SichererSchreiber::imOrtVorbereiten() {
  Ordnertor::Offen datei = Ordnertor::oeffnen(ort_, Ordnertor::Art::datei, O_RDWR);
  if (!datei.da()) return fehler(datei.fehler), false;
  alt_ = std::move(datei.fd);
  // Another writer of this program that rewrites the file now finishes first, and no reader that waits
  // for writers is in the middle of it.
  const Sperre sperre = sperrenOderNicht(alt_, LOCK_EX);
  if (sperre == Sperre::gehalten) return fehler(EWOULDBLOCK), false;
  struct stat st {};
  if (::fstat(alt_, &st) != 0) return fehler(errno), false;
  altStand_ = st;
  alteLaenge_ = st.st_size;
  // The journal holds the old bytes whole, and says whose they are and who writes it, on disk before the first byte of
  // the file is written over. It belongs to the old file's group, where this user may give it, and has its mode.
  // It is made under a marked name and takes its own only when whole: a writer killed while it made it has
  // not changed the file, and the next one removes what it left (it holds the lock now).
  QByteArray neu;
  Pruefsumme summe;
  int e = Ordnertor::markiert(journalName_, neu, [&](const QByteArray& name) {
    summe = Pruefsumme();
    return kopieAnlegen(alt_, ort_.ordner, name, st, alteLaenge_, false, journalFd_, &summe);
  });
  // Its time is set by its end: the lease a start elsewhere grants it runs from no later than this.
  const qint64 angelegt = SchreiberUhrMs();
  if (e == 0) {
    ::flock(journalFd_, LOCK_EX | LOCK_NB);  // held, as a temporary file of a rename is
    journalZufall_.resize(kZufall);
    QRandomGenerator::system()->generate(journalZufall_.begin(), journalZufall_.end());
    alteSumme_ = summe.wert();
    journalSchluss_ = Journalformat::schluss(ort_.name, journalZufall_, Journalformat::kMarke, alteLaenge_, alteSumme_,
                                             dieserSchreiber().bytes());
    e = ganzSchreiben(journalFd_, journalSchluss_, alteLaenge_);
    if (e == 0 && ::fsync(journalFd_) != 0) e = errno;
    if (e == 0) e = Ordnertor::umbenennen(ort_.ordner, neu, ort_.ordner, journalName_, false);
    if (e == EEXIST) {
      // Under the name since the writer looked: a finished save's journal goes, and the name is tried once more.
      Ordnertor::Offen j;
      const Journalart jart = journalOeffnen(ort_, journalName_, st, j);
      if (jart == Journalart::zulaessig && erledigtEntfernen(ort_.ordner, journalName_, j, ort_.name)) {
        e = Ordnertor::umbenennen(ort_.ordner, neu, ort_.ordner, journalName_, false);
        if (e == EEXIST) ablehnung_ = Ablehnung::erledigtImWeg;
      } else if (jart == Journalart::zulaessig) {
        ablehnung_ = Ablehnung::journalVorhanden;
      } else if (jart == Journalart::fremd) {
        ablehnung_ = Ablehnung::journalImWeg;
      }
    }
    if (e != 0) {
      struct stat gemacht {};
      if (::fstat(journalFd_, &gemacht) == 0) entfernenWennSo(neu, gemacht);
      journalFd_ = Deskriptor();
    }
  }
  // Known from now on by its name's own state (and where the file system numbers each name anew, by its end).
  if (e == 0) {
    struct stat offen {};
    if (::fstatat(ort_.ordner.fd, journalName_.constData(), &journalStand_, AT_SYMLINK_NOFOLLOW) != 0) {
      // Gone as soon as it had its name: another start put it back (its lock does not reach this one).
      e = errno;
      ablehnung_ = e == ENOENT ? Ablehnung::journalWeg : Ablehnung::ohneJournal;
    } else {
      umnummeriert_ =
          NamenNeuNummeriert(ort_.ordner) || (::fstat(journalFd_, &offen) == 0 && !gleicheDatei(offen, journalStand_));
    }
  }
  // Where the lock holds off only this computer's programs, a start elsewhere knows this save is at work by the
  // journal's renewed time: renewed from the moment it has its name, the folder's sync as well.
  if (e == 0 && (sperre == Sperre::keine || SperrenNurHier(ort_.ordner))) {
    erneuerung_ =
        std::make_unique<Erneuerung>(ort_, journalFd_, alteLaenge_, journalSchluss_, ort_.name.size(), angelegt);
    blickAbstandMs_ = journalzeiten().blickAbstandMs;
  }
  // On disk with its name before the first byte of the file changes; and looked at after that, however long the sync
  // took.
  if (e == 0) e = ort_.ordner.syncen(journalFd_);
  if (e == 0) {
    letzterBlick_ = SchreiberUhrMs();
    int f = 0;
    const Blick blick = journalBlick(f);
    if (blick == Blick::fremd) {
      ablehnung_ = Ablehnung::journalWeg;
      e = ESTALE;
    } else if (blick == Blick::unbekannt) {
      ablehnung_ = Ablehnung::ohneJournal;
      e = f;
    }
  }
  if (e != 0) {
    if (ablehnung_ == Ablehnung::keine) ablehnung_ = Ablehnung::ohneJournal;
    return fehler(e, ablehnung_ == Ablehnung::journalWeg ? vb::ErrPfadDateiZugriff : 0), false;
  }
  gehe(Stufe::journal);
  return true;
}

bool SichererSchreiber::schreiben(QByteArrayView teil) {
  if (!laeuft()) return false;
  const bool imOrt = weg_ == Weg::imOrt;
  const int fd = imOrt ? static_cast<int>(alt_) : static_cast<int>(neu_);
  // In order, each piece where the one before it ended (a share without a write cache takes nothing else),
  // and the disk starts on each as soon as it is written, so that the sync at the end waits for less. Only a
  // start: whether it works or not, that sync makes the file durable.
  for (qsizetype von = 0; von < teil.size(); von += kStueck) {
    // In place, each piece only while the journal is still this writer's, and no start elsewhere can have taken it.
    // The lease last: a look on a share is a round trip to its server, which may answer late.
    if (imOrt && ((SchreiberUhrMs() - letzterBlick_ >= blickAbstandMs_ && !nochEigen()) || !pachtHalten()))
      return false;
    const QByteArrayView stueck = teil.sliced(von, std::min(kStueck, teil.size() - von));
    gehe(Stufe::schreibend);
    if (const int e = ganzSchreiben(fd, stueck, laenge_)) return schreibFehler(e), false;
    const int fehlerVorher = errno;
    ::sync_file_range(fd, laenge_, stueck.size(), SYNC_FILE_RANGE_WRITE);
    errno = fehlerVorher;
    laenge_ += stueck.size();
  }
  return true;
}

void SichererSchreiber::abschliessenImOrt() {
  // Even an empty file has its old bytes cut; but only while the journal is still this writer's: the lock holds off
  // this computer's other copies only, and a start elsewhere may have put the journal back meanwhile.
  if (!nochEigen() || !pachtHalten()) return;
  struct stat st {};
  if (::fstat(alt_, &st) != 0) return fehler(errno);
  gehe(Stufe::schreibend);
  // The cut never makes the file longer: shorter than what was written, another program cut it meanwhile.
  if (st.st_size < laenge_) return fehler(ESTALE, vb::ErrPfadDateiZugriff);
  gehe(Stufe::gekuerzt);
  if (::ftruncate(alt_, laenge_) != 0) return fehler(errno);
  syncenUndSchliessen(alt_);
  if (stufe_ != Stufe::gekuerzt) return;
  gehe(Stufe::aufPlatte);
  if (::fstat(alt_, &st) == 0) stand_ = Dateistand::von(st);
  // The done mark, too, only while no start elsewhere can have taken the journal (it would say the old state is gone).
  if (!pachtHalten()) return;
  // Not renewed while the done mark goes in (a renewal would write over one of its bytes); the lease as it stood, for
  // the old bytes to go back under, where the mark cannot be written.
  const qint64 erneuert = erneuerung_ ? erneuerung_->letzte() : -1;
  erneuerung_.reset();
  // Marked done and on disk before its name goes: a journal that comes back after a power cut, or one that cannot be
  // removed (an I/O error, a share that refuses), puts nothing back, and the next one who finds it removes it.
  const QByteArray erledigt = Journalformat::erledigt(journalSchluss_, {});
  if (const int e = ganzSchreiben(journalFd_, erledigt, alteLaenge_)) {
    // Its end as it was, so that it still holds the old bytes for the file, which go back now. Where not even that
    // can be written, nobody can tell what the journal says.
    if (ganzSchreiben(journalFd_, journalSchluss_, alteLaenge_) == 0) {
      if (erneuert >= 0)
        erneuerung_ =
            std::make_unique<Erneuerung>(ort_, journalFd_, alteLaenge_, journalSchluss_, ort_.name.size(), erneuert);
      return fehler(e);
    }
    return nichtMehrEigen(Blick::unbekannt, e);
  }
  journalSchluss_ = erledigt;
  if (::fsync(journalFd_) != 0) {
    // Marked, but not sure to be so on disk: the file holds the new bytes whole (synced above), and the journal goes;
    // unless its folder reaches the disk after that, a power cut may bring it back unmarked, and the old bytes with it.
    const int e = errno;
    int f = 0;
    struct stat j {};
    const Blick blick = blicken(f, &j);
    if (!kNachBlick[static_cast<int>(blick)].anfassen) return nichtMehrEigen(blick, f);
    const bool weg = entfernenWennSo(journalName_, j) == 0 && ort_.ordner.syncen(alt_) == 0;
    journalFd_ = Deskriptor();
    alt_ = Deskriptor();
    if (weg) {
      gehe(Stufe::fertig);
      return;
    }
    gehe(Stufe::ungesichert);
    nennen(e);
    return;
  }
  gehe(Stufe::markiert);
  // Looked at once more: a start that took the journal while it was marked has put the old bytes back. A look that
  // fails tells nothing of that, but the file holds the new bytes on disk and the journal says it is done: the save
  // is done, and the next open or save removes the journal without a word.
  int f = 0;
  struct stat j {};
  const Blick blick = blicken(f, &j);
  if (blick == Blick::fremd) return nichtMehrEigen(blick, f);
  // One that cannot be removed is done all the same: the next open or save removes it without a word. Its descriptor
  // stays until the backup copy the caller keeps is made from it.
  if (blick == Blick::eigen) entfernenWennSo(journalName_, j);
  sicherungNachImOrt();
  journalFd_ = Deskriptor();
  alt_ = Deskriptor();  // and with it the lock
  gehe(Stufe::fertig);
}

bool SichererSchreiber::nochEigen(struct stat* journal) {
  letzterBlick_ = SchreiberUhrMs();
  int f = 0;
  const Blick blick = blicken(f, journal);
  if (kNachBlick[static_cast<int>(blick)].anfassen) return true;
  nichtMehrEigen(blick, f);
  return false;
}

SichererSchreiber::Blick SichererSchreiber::pachtPruefen(int& fehler) {
  fehler = 0;
  if (!erneuerung_) return Blick::eigen;  // the lock keeps every other save off here
  // Long since a renewal went through (the computer slept, the process was held, the share answered late, renewals
  // failed): renewed now, which tells whether a start elsewhere can have taken the journal meanwhile.
  if (erneuerung_->stand() == Erneuerung::Stand::gilt &&
      SchreiberUhrMs() - erneuerung_->letzte() >= journalzeiten().verwaistS * 1000 / 3) {
    if (const int e = erneuerung_->jetzt()) {
      // Not renewed after so long: as unsure as a lease that stood still.
      angehalten_ = true;
      ueberfaellig_ = SchreiberUhrMs() - erneuerung_->letzte() >= journalzeiten().verwaistS * 1000;
      return fehler = e, Blick::unbekannt;
    }
    if (erneuerung_->stand() == Erneuerung::Stand::gilt) {
      const Blick blick = blicken(fehler);
      // The look too must lie well inside the renewed lease.
      if (blick != Blick::eigen || SchreiberUhrMs() - erneuerung_->letzte() < journalzeiten().verwaistS * 1000 / 3)
        return blick;
      angehalten_ = true;
      fehler = ETIMEDOUT;
      return Blick::unbekannt;
    }
  }
  switch (erneuerung_->stand()) {
    case Erneuerung::Stand::gilt:
      return Blick::eigen;
    case Erneuerung::Stand::fremd:
      return Blick::fremd;
    case Erneuerung::Stand::gebrochen:
    case Erneuerung::Stand::ueberfaellig:
      break;
  }
  // Nothing is sure: the journal stays whole, and this process's next open puts it back, unless it stood unrenewed for
  // the whole lease (a start elsewhere may be putting it back this moment).
  angehalten_ = true;
  ueberfaellig_ = erneuerung_->stand() == Erneuerung::Stand::ueberfaellig;
  fehler = ETIMEDOUT;
  return Blick::unbekannt;
}

bool SichererSchreiber::pachtHalten() {
  int f = 0;
  const Blick blick = pachtPruefen(f);
  if (blick == Blick::eigen) return true;
  nichtMehrEigen(blick, f);
  return false;
}

void SichererSchreiber::nichtMehrEigen(Blick blick, int fehler) {
  if (blick == Blick::unbekannt)
    nennen(fehler);
  else
    nennen(ESTALE, vb::ErrPfadDateiZugriff);
  const bool beruehrt = angefasst();
  if (blick == Blick::fremd) ablehnung_ = beruehrt ? Ablehnung::anderesSpeichern : Ablehnung::journalWeg;
  if (angehalten_) ablehnung_ = Ablehnung::angehalten;
  // A journal left whole because nothing is sure: the next open of this process knows its writer is gone.
  if (blick == Blick::unbekannt) journalVerlassen();
  // Untouched, the file holds what it held: the save failed, no more.
  stoppen(beruehrt ? kNachBlick[static_cast<int>(blick)].sonst : Stufe::gescheitert);
}

void SichererSchreiber::stoppen(Stufe stufe) {
  erneuerung_.reset();
  neuVerwerfen();
  journalFd_ = Deskriptor();
  alt_ = Deskriptor();  // and with it the lock
  gehe(stufe);
}

void SichererSchreiber::journalVerlassen() {
  // Not one that may stand unrenewed for the whole lease: a start elsewhere may put it back while this one does.
  if (!ueberfaellig_) verlassenMerken(journalSchluss_);
}

void SichererSchreiber::abschliessenNeu() {
  struct stat st {};
  if (laeuft() && (::fstat(neu_, &st) != 0 || st.st_size != laenge_)) fehler(EIO);
  // Synced and its close checked before it takes the old file's place: a share that failed a write in
  // the background (full, say) reports it here only, and the renamed file would be the cut one.
  if (laeuft()) syncenUndSchliessen(neu_);
  if (laeuft() && ::fstat(neu_, &st) == 0) stand_ = Dateistand::von(st);
  // Over the old file, or over a colleague's link under its name (the link itself, not its target), in
  // the folder the walk reached.
  if (laeuft()) {
    if (const int e = neuBenennen()) fehler(e, vb::ErrPfadDateiZugriff);
  }
  if (laeuft()) {
    if (const int e = Ordnertor::umbenennen(ort_.ordner, neuName_, ort_.ordner, ort_.name, !nurNeu_))
      fehler(e, e == EEXIST ? 0 : vb::ErrPfadDateiZugriff);
  }
  if (!laeuft()) return;
  gehe(Stufe::aufPlatte);
  // A power cut must not bring the old file back, nor take a new one's name: a folder that cannot be synced is
  // reported (the file is in place all the same, and the backup copy stays).
  const int e = ort_.ordner.syncen(neu_);
  neu_ = Deskriptor();
  neuName_.clear();
  if (e != 0) {
    gehe(Stufe::ungesichert);
    nennen(e);
    return;
  }
  gehe(Stufe::fertig);
  // The backup goes only now that the new file is in place.
  if (sicherung_ == Sicherung::da && !behalten_) entfernenWennSo(sicherungName_, sicherungStand_);
}

void SichererSchreiber::nurNeu() {
  nurNeu_ = true;
  if (laeuft() && (altDa_ || weg_ == Weg::imOrt || Ordnertor::belegt(ort_))) fehler(EEXIST);
}

int SichererSchreiber::abschliessen(int* systemFehler) {
  if (laeuft()) {
    if (weg_ == Weg::imOrt)
      abschliessenImOrt();
    else if (weg_ == Weg::neu)
      abschliessenNeu();
  }
  const bool ok = stufe_ == Stufe::fertig;
  if (systemFehler) *systemFehler = ok ? 0 : systemFehler_;
  return ok ? 0 : nummer_;
}

bool SichererSchreiber::wiederherstellen() {
  if (journalFd_ < 0 || alt_ < 0) return false;
  const int fehlerVorher = errno;
  const bool ok =
      kopieren(journalFd_, alt_, alteLaenge_) == 0 && ::ftruncate(alt_, alteLaenge_) == 0 && ::fsync(alt_) == 0;
  errno = fehlerVorher;
  return ok;
}

namespace {
// Errors of a look that show the name holds no journal of this writer's: nothing, or what it cannot have made (a
// link, no plain file, a file it may not read). Any other (an I/O error, a share that reconnects) tells nothing.
bool nichtDa(int e) {
  return e == ENOENT || e == ENOTDIR || e == ELOOP || e == EACCES || e == EPERM || e == Ordnertor::kKeineDatei;
}
}  // namespace

SichererSchreiber::Blick SichererSchreiber::journalBlick(int& fehler, struct stat* gefunden) const {
  fehler = 0;
  const Ordnertor::Ort j = ort_.nebenan(journalName_);
  struct stat st {};
  if (j.stand(st) != 0) {
    fehler = errno;
    return nichtDa(fehler) ? Blick::fremd : Blick::unbekannt;
  }
  // The writer holds its journal open, so that no other file gets its number while it is under the name.
  if (!umnummeriert_) {
    if (gefunden) *gefunden = st;
    return gleicheDatei(st, journalStand_) ? Blick::eigen : Blick::fremd;
  }
  // A share that numbers each name anew may give another file under the name the number this one had, or this
  // one a new number at the next look: the journal is known by its end, whose random bytes no other save's has.
  const Ordnertor::Offen offen = Ordnertor::oeffnen(j);
  if (!offen.da()) {
    fehler = offen.fehler;
    return nichtDa(fehler) ? Blick::fremd : Blick::unbekannt;
  }
  if (offen.stand.st_size != alteLaenge_ + journalSchluss_.size()) return Blick::fremd;
  QByteArray ende(journalSchluss_.size(), Qt::Uninitialized);
  if (const int e = GanzLesen(offen.fd, ende.data(), ende.size(), alteLaenge_)) {
    fehler = e;
    return Blick::unbekannt;
  }
  if (ende != journalSchluss_) return Blick::fremd;
  if (gefunden) *gefunden = offen.stand;
  return Blick::eigen;
}

SichererSchreiber::Blick SichererSchreiber::blicken(int& fehler, struct stat* gefunden) const {
  // The file's name too: another file under it (a save by a rename) makes the file another's.
  struct stat st {};
  if (ort_.stand(st) != 0) {
    fehler = errno;
    return nichtDa(fehler) ? Blick::fremd : Blick::unbekannt;
  }
  if (!gleicheDatei(st, altStand_)) return fehler = 0, Blick::fremd;
  return journalBlick(fehler, gefunden);
}

void SichererSchreiber::journalEntfernen() {
  if (journalFd_ < 0) return;  // none of this writer's
  // The file holds what the journal holds: marked done all the same before its name goes, so that one that cannot be
  // removed, or that comes back after a power cut, puts nothing back.
  const QByteArray erledigt = Journalformat::erledigt(journalSchluss_, {});
  if (ganzSchreiben(journalFd_, erledigt, alteLaenge_) == 0) {
    journalSchluss_ = erledigt;
    ::fsync(journalFd_);
  }
  int f = 0;
  struct stat st {};
  if (journalBlick(f, &st) == Blick::eigen) entfernenWennSo(journalName_, st);
}

void SichererSchreiber::sicherungNachImOrt() {
  // The file is whole again: an old backup copy is replaced by the old bytes the caller keeps, or goes.
  if (sicherung_ != Sicherung::frei) return;
  struct stat st {};
  if (::fstatat(ort_.ordner.fd, sicherungName_.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (entfernenWennSo(sicherungName_, st) != 0 || !behalten_) return;
  }
  if (!behalten_ || ::fstat(alt_, &st) != 0) return;
  Deskriptor kopie;
  if (kopieAnlegen(journalFd_, ort_.ordner, sicherungName_, st, alteLaenge_, true, kopie) == 0)
    ort_.ordner.syncen(kopie);
}
