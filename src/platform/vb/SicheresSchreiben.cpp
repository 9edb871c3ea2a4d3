#include "platform/vb/SicheresSchreiben.h"

#include "platform/vb/Laufzeitfehler.h"
#include "platform/vb/Ordnertor.h"
#include "platform/vb/Paths.h"
#include "platform/vb/Pruefsumme.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>

namespace {

// Where a file system keeps a file's POSIX access list.
constexpr const char* kZugriffsliste = "system.posix_acl_access";
// The pieces schreiben writes at a time, each started on its way to the disk at once.
constexpr qsizetype kStueck = 256 * 1024;
// How long a writer waits for the other writers and readers of a file, and a reader for a writer.
constexpr int kWartenMs = 5000;
// Where a file system has no locks, a journal or a temporary file this much older than now is no running
// save's: no save of a file takes that long.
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

// Whether the file behind the descriptor was last changed at least sekunden ago.
bool aelterAls(int fd, qint64 sekunden) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && st.st_mtim.tv_sec + sekunden <= static_cast<qint64>(std::time(nullptr));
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
      if (summe && n > 0) summe->weiter(puffer.constData(), n);
      for (ssize_t geschrieben = 0; n > 0 && geschrieben < n;) {
        const ssize_t m =
            ::pwrite(nach, puffer.constData() + geschrieben, static_cast<size_t>(n - geschrieben), b + geschrieben);
        if (m < 0 && errno == EINTR) continue;
        if (m < 0) return errno;
        geschrieben += m;
      }
      if (n > 0) a += n, b += n;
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
int kopieAnlegen(int von, int ordner, const QByteArray& name, const struct stat& st, qint64 laenge, bool syncen,
                 int& kopie, Pruefsumme* summe = nullptr) {
  kopie = ::openat(ordner, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (kopie < 0) return errno;
  if (::fchown(kopie, st.st_uid, st.st_gid) != 0) ::fchown(kopie, static_cast<uid_t>(-1), st.st_gid);
  ::fchmod(kopie, st.st_mode & 0777);
  int e = kopieren(von, kopie, laenge, summe);
  if (e == 0 && syncen && ::fsync(kopie) != 0) e = errno;
  if (e != 0) {
    ::close(kopie);
    kopie = -1;
    ::unlinkat(ordner, name.constData(), 0);
  }
  return e;
}

// Removes the name. The storage of the file behind it is freed when its last descriptor closes, and that
// takes about as long as writing a good part of it: the old version of a saved file goes beside the
// program's work, not before the save returns. A process killed before frees it as it ends.
void entfernen(int ordner, const QByteArray& name, int offen = -1) {
  const int fd =
      offen >= 0 ? offen : ::openat(ordner, name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  ::unlinkat(ordner, name.constData(), 0);
  if (fd < 0) return;
  try {
    std::thread([fd] { ::close(fd); }).detach();
  } catch (...) {  // no thread, nor the memory to start one
    ::close(fd);
  }
}

// Writes the bytes at the place, all of them; 0 or the error code.
int ganzSchreiben(int fd, QByteArrayView teil, qint64 stelle) {
  for (qsizetype geschrieben = 0; geschrieben < teil.size();) {
    const ssize_t n =
        ::pwrite(fd, teil.data() + geschrieben, static_cast<size_t>(teil.size() - geschrieben), stelle + geschrieben);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    geschrieben += n;
  }
  return 0;
}

// The folder's entry of a file just renamed or made reaches the disk; whether it does or not, the file's
// bytes are there (a failure here is no failure of the write).
void ordnerSyncen(int ordner) {
  const int fd = ::openat(ordner, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A journal ends with the name of its file and a fixed part: a mark, the length of the old bytes, their
// checksum, the length of the name and a checksum over the name and the fixed part before it. A journal cut
// short, or one of another file, has no such end.
constexpr char kJournalMarke[8] = {'K', 'R', 'T', 'L', 'J', 'R', 'N', '1'};
constexpr qsizetype kJournalSchluss = 8 + 8 + 4 + 4 + 4;

template <class T>
void anhaengen(QByteArray& b, T wert) {
  b.append(reinterpret_cast<const char*>(&wert), sizeof wert);
}

template <class T>
T auslesen(const char* p) {
  T wert;
  std::memcpy(&wert, p, sizeof wert);
  return wert;
}

QByteArray journalSchluss(const QByteArray& name, qint64 laenge, std::uint32_t summe) {
  QByteArray b = name;
  b.append(kJournalMarke, sizeof kJournalMarke);
  anhaengen(b, laenge);
  anhaengen(b, summe);
  anhaengen(b, static_cast<std::uint32_t>(name.size()));
  anhaengen(b, PruefsummeVon(b));
  return b;
}

// Whether the journal is whole and belongs to the file of that name; laenge gets the length of its old bytes.
bool journalGanz(int fd, const QByteArray& name, qint64& laenge) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  const qint64 schluss = name.size() + kJournalSchluss;
  if (st.st_size < schluss) return false;
  QByteArray ende(schluss, Qt::Uninitialized);
  if (::pread(fd, ende.data(), static_cast<size_t>(schluss), st.st_size - schluss) != schluss) return false;
  const char* fest = ende.constData() + name.size();
  laenge = auslesen<qint64>(fest + 8);
  if (std::memcmp(fest, kJournalMarke, sizeof kJournalMarke) != 0 || !ende.startsWith(name) ||
      auslesen<std::uint32_t>(fest + 20) != static_cast<std::uint32_t>(name.size()) ||
      auslesen<std::uint32_t>(fest + 24) != PruefsummeVon(QByteArrayView(ende).first(schluss - 4)) ||
      laenge != st.st_size - schluss)
    return false;
  Pruefsumme summe;
  QByteArray puffer(static_cast<qsizetype>(std::min<qint64>(laenge, 1 << 20)), Qt::Uninitialized);
  for (qint64 gelesen = 0; gelesen < laenge;) {
    const ssize_t n =
        ::pread(fd, puffer.data(), static_cast<size_t>(std::min<qint64>(laenge - gelesen, puffer.size())), gelesen);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    summe.weiter(puffer.constData(), n);
    gelesen += n;
  }
  return summe.wert() == auslesen<std::uint32_t>(fest + 16);
}

// Renames the file where no file has the new name, in one folder; 0 or the error code (EEXIST where one has).
int umbenennenOhneErsetzen(int ordner, const QByteArray& von, const QByteArray& nach) {
  return Ordnertor::umbenennen(ordner, von, ordner, nach, false);
}

// The journal's name beside the file of that name (JournalName).
QByteArray journalName(const QByteArray& datei) { return datei + "-journal"; }

// Keeps the journal under a name of its own beside it; the name it has afterwards.
QByteArray beiseiteLegen(int ordner, const QByteArray& journal) {
  for (int n = 1; n < 100; ++n) {
    const QByteArray neu = journal + ".unbrauchbar" + (n > 1 ? '-' + QByteArray::number(n) : QByteArray());
    const int e = umbenennenOhneErsetzen(ordner, journal, neu);
    if (e == 0) return neu;
    if (e != EEXIST) break;
  }
  return journal;
}

// The name of the journal while it is made: a temporary name of the journal's, which the next save removes
// where a killed one left it.
QByteArray neuesJournal(const QByteArray& journal) { return Ordnertor::temporaerNeu(journal); }

// Removes the temporary files that killed saves of the file left beside it (and a journal they were making):
// those that no writer holds (each holds the lock of its own), and that are not new (a writer locks its file
// just after making it).
void resteEntfernen(const Ordnertor::Ort& ort) {
  const int fd = ort.ordnerLesen();
  DIR* ordner = fd >= 0 ? ::fdopendir(fd) : nullptr;
  if (!ordner) {
    if (fd >= 0) ::close(fd);
    return;
  }
  const QByteArray& name = ort.name;
  const QByteArray journal = journalName(name);
  while (const dirent* e = ::readdir(ordner)) {
    // Only what carries the writer's mark: any other name may be the user's own.
    if (!Ordnertor::temporaerName(e->d_name, name) && !Ordnertor::temporaerName(e->d_name, journal)) continue;
    const int fd = ::openat(::dirfd(ordner), e->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && aelterAls(fd, kResteMindestalterS)) {
      const Sperre s = sperrenOderNicht(fd, LOCK_EX, 0);
      if (s == Sperre::genommen || (s == Sperre::keine && aelterAls(fd, kAlterOhneSperreS)))
        ::unlinkat(::dirfd(ordner), e->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(ordner);
}

}  // namespace

QString JournalName(const QString& datei) { return datei + QStringLiteral("-journal"); }

namespace {

// Whether the journal may be the work of a save of the file: a plain file whose owner may write the file
// itself, so that its bytes are no more than that user could have put into the file anyway. A colleague's
// journal beside a file he may not write, a pipe, a device or a link is none.
bool journalZulaessig(const struct stat& j, const struct stat& datei, const struct stat& ordner) {
  if (!S_ISREG(j.st_mode)) return false;
  if (j.st_uid == 0 || j.st_uid == datei.st_uid || (datei.st_mode & S_IWOTH)) return true;
  return (datei.st_mode & S_IWGRP) && Ordnertor::mitglied(j.st_uid, datei.st_gid, j.st_gid, ordner);
}

// What stands under the journal's name: nothing, a journal a save may have made (open at fd), or something
// else (nothing to read from: fd -1).
enum class Journalart { keins, zulaessig, fremd };

Journalart journalOeffnen(const Ordnertor::Ort& ort, const QByteArray& journal, const struct stat* datei, int& fd) {
  fd = -1;
  struct stat st {};
  if (::fstatat(ort.ordner, journal.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Journalart::keins;
  // Neither through a link nor waiting on a pipe; what is opened is what is judged.
  fd = ::openat(ort.ordner, journal.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? Journalart::keins : Journalart::fremd;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (datei && !journalZulaessig(st, *datei, ort.ordnerStand))) {
    ::close(fd);
    fd = -1;
    return Journalart::fremd;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return Journalart::zulaessig;
}

}  // namespace

Journalfund JournalEinspielen(const QString& datei, bool einstellung) {
  Journalfund fund;
  const Ordnertor::Ort ort = Ordnertor::finden(datei);
  // A link of another's under the file's name is no file of the user's: neither it nor a journal beside it
  // is looked at.
  if (!ort.frei()) return fund;
  const QByteArray journal = journalName(ort.name);
  const auto pfadVon = [&](const QByteArray& name) { return ort.ordnerPfad() + u'/' + QFile::decodeName(name); };
  struct stat st {};
  if (::fstatat(ort.ordner, journal.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return fund;
  bool schreibbar = true;
  int fd = ::openat(ort.ordner, ort.name.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    schreibbar = false;
    fd = ::openat(ort.ordner, ort.name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  }
  if (fd < 0 && errno != ENOENT) return fund;  // what keeps the file from being read, the load says
  struct stat dateiSt {};
  if (fd >= 0 && (::fstat(fd, &dateiSt) != 0 || !S_ISREG(dateiSt.st_mode))) {
    ::close(fd);
    return fund;
  }
  // A settings file with a second name in an open folder is none (see SichererSchreiber): nothing goes into it.
  if (fd >= 0 && einstellung && dateiSt.st_nlink > 1 && Ordnertor::offen(ort.ordnerStand)) {
    ::close(fd);
    return fund;
  }
  if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  const struct stat* dateiStand = fd >= 0 ? &dateiSt : nullptr;
  const auto beiseite = [&] {
    fund.journal = pfadVon(beiseiteLegen(ort.ordner, journal));
    fund.art = fund.journal == pfadVon(journal) ? Journalfund::Art::imWeg : Journalfund::Art::beiseite;
  };
  auto fremdBeiseite = [&] {
    // Not a save's journal: kept aside at once (no writer of the file waits on it), so that it neither
    // changes the file nor keeps any save off it.
    fund.fremd = true;
    beiseite();
    if (fd >= 0) ::close(fd);
    return fund;
  };
  int j = -1;
  Journalart art = journalOeffnen(ort, journal, dateiStand, j);
  if (j >= 0) ::close(j);
  if (art == Journalart::fremd) return fremdBeiseite();
  // A writer still at work holds the file's lock; one that was killed holds it no more. The journal is
  // opened once the lock is taken: a writer that finished meanwhile has removed it.
  const Sperre sperre = fd < 0 ? Sperre::genommen : sperrenOderNicht(fd, schreibbar ? LOCK_EX : LOCK_SH);
  art = journalOeffnen(ort, journal, dateiStand, j);
  if (art == Journalart::fremd) return fremdBeiseite();
  qint64 laenge = 0;
  if (j < 0 || sperre == Sperre::gehalten || (sperre == Sperre::keine && !aelterAls(j, kAlterOhneSperreS))) {
    // Done meanwhile, or still at work.
  } else if (fd < 0 || !journalGanz(j, ort.name, laenge)) {
    beiseite();
  } else if (schreibbar && kopieren(j, fd, laenge) == 0 && ::ftruncate(fd, laenge) == 0 && ::fsync(fd) == 0) {
    fund.art = Journalfund::Art::eingespielt;
    fund.journal = pfadVon(journal);
    ::unlinkat(ort.ordner, journal.constData(), 0);
    ordnerSyncen(ort.ordner);
  } else {
    fund.art = Journalfund::Art::nurLesen;
    fund.journal = pfadVon(journal);
    fund.laenge = laenge;
  }
  if (j >= 0) ::close(j);
  if (fd >= 0) ::close(fd);
  return fund;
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

Dateistand Dateistand::lesen(const QString& pfad) {
  struct stat st {};
  if (Ordnertor::status(pfad, st) != 0) return {};
  return von(st);
}

void LeseSperre(int fd) { sperren(fd, LOCK_SH); }

int DateiSicherSchreiben(const QString& pfad, const QByteArray& bytes, int* systemFehler, bool einstellung) {
  // A rewrite of the file killed half-way: its old state first, which the new bytes then replace.
  JournalEinspielen(pfad, einstellung);
  SichererSchreiber datei(pfad, QString(), Dateistand(), einstellung);
  datei.schreiben(bytes);
  return datei.abschliessen(systemFehler);
}

int DateiKopieren(const QString& von, const QString& nach) {
  const int quelle = Ordnertor::lesenOeffnen(von);
  if (quelle < 0) return errno;
  // The copy lies where its name says, never behind a colleague's link on the way.
  const Ordnertor::Ort ort = Ordnertor::finden(nach);
  if (!ort.frei()) {
    ::close(quelle);
    return ort.linkImWeg ? EEXIST : ort.fehler;
  }
  struct stat st {};
  int kopie = -1;
  const int e =
      ::fstat(quelle, &st) != 0 ? errno : kopieAnlegen(quelle, ort.ordner, ort.name, st, st.st_size, true, kopie);
  if (kopie >= 0) ::close(kopie);
  ::close(quelle);
  if (e == 0) ordnerSyncen(ort.ordner);
  return e;
}

int DateiKopierenErsetzend(const QString& von, const QString& nach) {
  QString zwischen;
  int e = EEXIST;
  for (int versuch = 0; e == EEXIST && versuch < 100; ++versuch) {
    zwischen = TemporaererName(nach);
    e = DateiKopieren(von, zwischen);
  }
  // A copy that failed left nothing under the name.
  if (e != 0) return e;
  struct stat z {
  }, q{};
  if (Ordnertor::status(zwischen, z) != 0 || Ordnertor::status(von, q) != 0 || z.st_size != q.st_size) e = EIO;
  if (e == 0) e = Ordnertor::umbenennen(zwischen, nach, true);
  if (e != 0) Ordnertor::entfernen(zwischen);
  return e;
}

SichererSchreiber::SichererSchreiber(const QString& pfad, const QString& sicherung, const Dateistand& geladen,
                                     bool einstellung)
    : ort_(Ordnertor::finden(pfad)) {
  ziel_ = ort_.pfad;
  linkImWeg_ = ort_.linkImWeg;
  journalName_ = journalName(ort_.name);
  journal_ = JournalName(ziel_);
  if (!ort_.erreicht()) {
    // A colleague's link stands for a folder on the way (ELOOP), or the folder is missing: nothing is written.
    fehler(ort_.fehler);
    if (ort_.fehler != ELOOP) nummer_ = vb::FehlerBeimAnlegen(ort_.fehler);
    return;
  }
  if (!sicherung.isEmpty()) ohneSicherung_ = !sicherungPruefen(sicherung);
  struct stat alt {};
  bool vorhanden = !linkImWeg_ && ort_.stand(alt) == 0 && S_ISREG(alt.st_mode);
  // A settings file with a second name in an open folder is none: a colleague may give any file he may write
  // (an address file of the group's) a second name there. A new file takes its name, nothing of it is kept.
  const bool zweiterName = einstellung && vorhanden && alt.st_nlink > 1 && Ordnertor::offen(ort_.ordnerStand);
  if (zweiterName) vorhanden = false;

  // The journal of a rewrite that did not finish holds the file's last whole state until it is put back:
  // nothing is written over the file meanwhile. A writer still at work is waited for. Anything else under
  // the journal's name (a colleague's file, a link, a pipe) keeps no save off the file.
  if (!zweiterName && journalHaelt(vorhanden ? &alt : nullptr)) {
    if (const int fd =
            vorhanden ? ::openat(ort_.ordner, ort_.name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)
                      : -1;
        fd >= 0) {
      sperren(fd, LOCK_SH);
      ::close(fd);
    }
    if (journalHaelt(vorhanden ? &alt : nullptr)) {
      journalVorhanden_ = true;
      fehler(EEXIST);
      return;
    }
  }

  if (!vorhanden) {
    // A new file: nothing to keep, nothing to copy. An old copy goes once the file stands.
    // One that is to be the user's alone (a mail) is so from its first byte.
    umbenennenVorbereiten(nullptr, geladen.vorhanden() && (geladen.modus & 077) == 0);
    if (ok_ && geladen.vorhanden()) gruppeUebernehmen(geladen);
    struct stat kopie {};
    sicherungDa_ = !sicherung_.isEmpty() && !ohneSicherung_ && sicherungOrt_.stand(kopie) == 0;
    ersetzt_ = zweiterName;
  } else if (alt.st_nlink == 1 && umbenennenVorbereiten(&alt)) {
    ersetzt_ = true;
    if (ok_ && !sicherung_.isEmpty() && !ohneSicherung_) ohneSicherung_ = !sicherungVerknuepfen(sicherung);
  } else {
    imOrt_ = true;
    ok_ = imOrtVorbereiten();
  }
  // This writer holds its own file now: what killed saves left goes.
  if (ok_) resteEntfernen(ort_);
}

SichererSchreiber::~SichererSchreiber() {
  if (!fertig_) {
    neuVerwerfen();
    // Left half-way: the file gets its old bytes back, and only then its journal goes.
    const bool zurueck = imOrt_ && angefasst_ && wiederherstellen();
    if (zurueck || !angefasst_) kopieEntfernen();
  }
  if (fd_ >= 0) ::close(fd_);
  if (kopie_ >= 0) ::close(kopie_);
  if (neuFd_ >= 0) ::close(neuFd_);
}

bool SichererSchreiber::journalHaelt(const struct stat* datei) const {
  int j = -1;
  const Journalart art = journalOeffnen(ort_, journalName_, datei, j);
  if (j >= 0) ::close(j);
  return art == Journalart::zulaessig;
}

void SichererSchreiber::fehler(int e) {
  ok_ = false;
  systemFehler_ = e;
  nummer_ = vb::FehlerAusSystem(e);
  if (nummer_ == 0) nummer_ = vb::ErrPfadDateiZugriff;
}

void SichererSchreiber::schreibFehler(int e) {
  // The number a failed write of the file has always had, whichever way it is written.
  fehler(e);
  nummer_ = vb::FehlerAusDatei(e == ENOSPC ? QFileDevice::ResourceError : QFileDevice::WriteError);
}

namespace {

bool gleicheDatei(const struct stat& a, const struct stat& b) { return a.st_ino == b.st_ino && a.st_dev == b.st_dev; }

}  // namespace

bool SichererSchreiber::sicherungPruefen(const QString& name) {
  sicherung_ = Paths::aufloesen(name);
  // A file named like its own backup copy: removing the "copy" would remove the file itself.
  if (sicherung_ == Paths::aufloesen(ziel_) || sicherung_ == ziel_) return false;
  sicherungOrt_ = Ordnertor::finden(sicherung_, false);
  if (!sicherungOrt_.erreicht()) return false;
  struct stat st {};
  if (sicherungOrt_.stand(st) != 0) return true;
  struct stat z {};
  const bool dateiDa = ort_.frei() && ort_.stand(z) == 0;
  // A link (of the user's) that leads to the file itself.
  if (S_ISLNK(st.st_mode)) {
    struct stat ziel {};
    if (dateiDa && Ordnertor::status(sicherung_, ziel) == 0 && gleicheDatei(ziel, z)) return false;
    return true;
  }
  // A second name of the file itself, left by a killed save, holds nothing the file does not: it goes, and
  // does not count as a second name of the user's. Any other old copy stays while the file is not whole.
  if (S_ISREG(st.st_mode) && dateiDa && gleicheDatei(st, z)) {
    if (::unlinkat(sicherungOrt_.ordner, sicherungOrt_.name.constData(), 0) != 0) return false;
    sicherung_ = Paths::aufloesen(name);
    sicherungOrt_ = Ordnertor::finden(sicherung_, false);
  }
  return sicherungOrt_.erreicht();
}

bool SichererSchreiber::sicherungVerknuepfen(const QString& name) {
  // The file stays whole while it is replaced by a rename: an old copy may go now.
  struct stat alt {};
  if (sicherungOrt_.stand(alt) == 0) {
    if (::unlinkat(sicherungOrt_.ordner, sicherungOrt_.name.constData(), 0) != 0) return false;
    // Named as the caller asked, now that no copy in another case is left.
    sicherung_ = Paths::aufloesen(name);
    sicherungOrt_ = Ordnertor::finden(sicherung_, false);
    if (!sicherungOrt_.erreicht()) return false;
  }
  // A second name for the old file costs no copy and no sync: the new file takes its place by a rename,
  // so the old bytes stay under this name.
  sicherungDa_ =
      ::linkat(ort_.ordner, ort_.name.constData(), sicherungOrt_.ordner, sicherungOrt_.name.constData(), 0) == 0;
  if (sicherungDa_) return true;
  // A file system without links: a copy, and one that came out short is none.
  const int von = ::openat(ort_.ordner, ort_.name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (von < 0) return false;
  struct stat st {};
  int nach = -1;
  const bool ok = ::fstat(von, &st) == 0 && S_ISREG(st.st_mode) &&
                  kopieAnlegen(von, sicherungOrt_.ordner, sicherungOrt_.name, st, st.st_size, false, nach) == 0;
  if (nach >= 0) ::close(nach);
  ::close(von);
  sicherungDa_ = ok;
  return ok;
}

void SichererSchreiber::syncenUndSchliessen(int fd) {
  if (::fsync(fd) != 0) return fehler(errno);
  // A network share reports a write it failed in the background at a close too (each close, a second
  // descriptor's as well): checked on one of its own, as the file stays open (and locked) until it is done.
  const int zweiter = ::dup(fd);
  if (zweiter >= 0 && ::close(zweiter) != 0 && errno != EINTR) fehler(errno);
}

QString TemporaererName(const QString& ziel) {
  const QFileInfo info(ziel);
  return info.absolutePath() + u'/' + QFile::decodeName(Ordnertor::temporaerNeu(nativ(info.fileName())));
}

bool SichererSchreiber::neuAnlegen(bool privat) {
  // Beside the file, never at a link's target, and the user's alone until it has the rights it is to have.
  // Without a name while it is written where the file system allows (a killed save leaves nothing behind),
  // else under a name of the writer's own.
  if (::access("/proc/self/fd", X_OK) == 0) {
    neuFd_ = ::openat(ort_.ordner, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    unbenannt_ = neuFd_ >= 0;
  }
  for (int versuch = 0; neuFd_ < 0 && versuch < 100; ++versuch) {
    neuName_ = Ordnertor::temporaerNeu(ort_.name);
    neuFd_ = ::openat(ort_.ordner, neuName_.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (neuFd_ < 0 && errno != EEXIST) break;
  }
  if (neuFd_ < 0) {
    const int e = errno;
    neuName_.clear();
    fehler(e);
    nummer_ = vb::FehlerBeimAnlegen(e);
    return false;
  }
  neuDa_ = true;
  if (unbenannt_) neuName_.clear();  // named only at the end
  // Held while it is written, so that another save of the file does not take it for a killed one's.
  ::flock(neuFd_, LOCK_EX | LOCK_NB);
  // In a folder a group shares, a new file is the group's to read and write, as all the program puts there.
  if (!privat) Ordnertor::neueDateiRechte(neuFd_, ort_.ordnerStand);
  return true;
}

int SichererSchreiber::neuBenennen() {
  if (!unbenannt_) return 0;
  const QByteArray offen = "/proc/self/fd/" + QByteArray::number(neuFd_);
  for (int versuch = 0; versuch < 100; ++versuch) {
    const QByteArray name = Ordnertor::temporaerNeu(ort_.name);
    if (::linkat(AT_FDCWD, offen.constData(), ort_.ordner, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
      neuName_ = name;
      unbenannt_ = false;
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

void SichererSchreiber::neuVerwerfen() {
  if (!neuDa_) return;
  if (!unbenannt_ && !neuName_.isEmpty()) ::unlinkat(ort_.ordner, neuName_.constData(), 0);
  if (neuFd_ >= 0) ::close(neuFd_);
  neuFd_ = -1;
  neuName_.clear();
  neuDa_ = false;
  unbenannt_ = false;
}

bool SichererSchreiber::umbenennenVorbereiten(const struct stat* alt, bool privat) {
  ok_ = neuAnlegen(privat || alt);
  if (!ok_ || !alt) return true;
  const int h = neuFd_;
  struct stat st {};
  if (::fstat(h, &st) != 0) return true;
  // Owner and group: root may give the new file to anyone, a user only to a group he is in. Where a file
  // system sets them itself (a network share), a file that already matches needs nothing.
  if (st.st_uid != alt->st_uid || st.st_gid != alt->st_gid) {
    if (::fchown(h, alt->st_uid, alt->st_gid) != 0) ::fchown(h, static_cast<uid_t>(-1), alt->st_gid);
  }
  // The access list where the old file has one, and none where it has none (a folder's default list
  // gives every new file one). Read through a descriptor of the old file, never its name again.
  const int altFd = ::openat(ort_.ordner, ort_.name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  const QByteArray altPfad = "/proc/self/fd/" + QByteArray::number(altFd);
  struct stat altJetzt {};
  const bool altGleich = altFd >= 0 && ::fstat(altFd, &altJetzt) == 0 && gleicheDatei(altJetzt, *alt);
  const QByteArray liste =
      altGleich
          ? zugriffsliste([&](char* p, size_t n) { return ::getxattr(altPfad.constData(), kZugriffsliste, p, n); })
          : QByteArray();
  if (altFd >= 0) ::close(altFd);
  const QByteArray neueListe = zugriffsliste([&](char* p, size_t n) { return ::fgetxattr(h, kZugriffsliste, p, n); });
  bool listeGleich = altGleich && liste == neueListe;
  if (altGleich && !listeGleich)
    listeGleich = liste.isEmpty() ? ::fremovexattr(h, kZugriffsliste) == 0
                                  : ::fsetxattr(h, kZugriffsliste, liste.constData(), liste.size(), 0) == 0;
  ::fchmod(h, alt->st_mode & 07777);
  if (listeGleich && ::fstat(h, &st) == 0 && st.st_uid == alt->st_uid && st.st_gid == alt->st_gid &&
      (st.st_mode & 07777) == (alt->st_mode & 07777))
    return true;
  // It would be another user's or group's file than it was: rewritten in place instead.
  neuVerwerfen();
  ok_ = false;
  return false;
}

void SichererSchreiber::gruppeUebernehmen(const Dateistand& geladen) {
  const int h = neuFd_;
  struct stat st {};
  if (::fstat(h, &st) != 0) return;
  // Only into the group it had (a user may give a file only to a group he is in), and with that group's
  // bits; others get no more than they had.
  if (st.st_gid != geladen.gruppe && ::fchown(h, static_cast<uid_t>(-1), geladen.gruppe) != 0) return;
  ::fchmod(h, (st.st_mode & 07700) | (geladen.modus & 070) | (st.st_mode & geladen.modus & 07));
}

bool SichererSchreiber::imOrtVorbereiten() {
  fd_ = ::openat(ort_.ordner, ort_.name.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd_ < 0) return fehler(errno), false;
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  // Another writer of this program that rewrites the file now finishes first, and no reader that waits
  // for writers is in the middle of it.
  if (!sperren(fd_, LOCK_EX)) return fehler(EWOULDBLOCK), false;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return fehler(errno), false;
  if (!S_ISREG(st.st_mode)) return fehler(EISDIR), false;
  alteLaenge_ = st.st_size;
  // The journal holds the old bytes whole, and says whose they are, on disk before the first byte of the
  // file is written over. It belongs to the old file's group, where this user may give it, and has its mode.
  // It is made under a marked name and takes its own only when whole: a writer killed while it made it has
  // not changed the file, and the next one removes what it left (it holds the lock now).
  int e = EEXIST;
  QByteArray neu;
  Pruefsumme summe;
  for (int versuch = 0; e == EEXIST && versuch < 100; ++versuch) {
    neu = neuesJournal(journalName_);
    summe = Pruefsumme();
    e = kopieAnlegen(fd_, ort_.ordner, neu, st, alteLaenge_, false, kopie_, &summe);
  }
  if (e == 0) {
    ::flock(kopie_, LOCK_EX | LOCK_NB);  // held, as a temporary file of a rename is
    e = ganzSchreiben(kopie_, journalSchluss(ort_.name, alteLaenge_, summe.wert()), alteLaenge_);
    if (e == 0 && ::fsync(kopie_) != 0) e = errno;
    if (e == 0) e = umbenennenOhneErsetzen(ort_.ordner, neu, journalName_);
    if (e == EEXIST) journalVorhanden_ = journalHaelt(&st);
    if (e != 0) {
      ::close(kopie_);
      kopie_ = -1;
      ::unlinkat(ort_.ordner, neu.constData(), 0);
    }
  }
  if (e != 0) {
    ohneJournal_ = true;
    return fehler(e), false;
  }
  ordnerSyncen(ort_.ordner);
  return true;
}

bool SichererSchreiber::schreiben(QByteArrayView teil) {
  if (!ok_) return false;
  if (imOrt_) angefasst_ = true;
  const int fd = imOrt_ ? fd_ : neuFd_;
  // In order, each piece where the one before it ended (a share without a write cache takes nothing else),
  // and the disk starts on each as soon as it is written, so that the sync at the end waits for less. Only a
  // start: whether it works or not, that sync makes the file durable.
  for (qsizetype von = 0; von < teil.size(); von += kStueck) {
    const QByteArrayView stueck = teil.sliced(von, std::min(kStueck, teil.size() - von));
    if (const int e = ganzSchreiben(fd, stueck, laenge_)) return schreibFehler(e), false;
    const int fehlerVorher = errno;
    ::sync_file_range(fd, laenge_, stueck.size(), SYNC_FILE_RANGE_WRITE);
    errno = fehlerVorher;
    laenge_ += stueck.size();
  }
  return true;
}

int SichererSchreiber::abschliessen(int* systemFehler) {
  if (!fertig_) {
    fertig_ = true;
    struct stat st {};
    if (imOrt_) {
      angefasst_ = angefasst_ || ok_;
      if (ok_ && ::ftruncate(fd_, laenge_) != 0) fehler(errno);
      if (ok_) syncenUndSchliessen(fd_);
      if (ok_ && ::fstat(fd_, &st) == 0) stand_ = Dateistand::von(st);
      if (ok_) {
        sicherungNachImOrt();
        kopieEntfernen();
      } else if (angefasst_) {
        // The old bytes back into the file; where that fails too, they stay in the journal.
        alterInKopie_ = !wiederherstellen();
        if (!alterInKopie_) kopieEntfernen();
      } else {
        kopieEntfernen();
      }
      if (fd_ >= 0) ::close(fd_);  // and with it the lock
      fd_ = -1;
    } else if (neuDa_) {
      if (ok_ && (::fstat(neuFd_, &st) != 0 || st.st_size != laenge_)) ok_ = false;
      // Synced and its close checked before it takes the old file's place: a share that failed a write in
      // the background (full, say) reports it here only, and the renamed file would be the cut one.
      if (ok_) syncenUndSchliessen(neuFd_);
      if (ok_ && ::fstat(neuFd_, &st) == 0) stand_ = Dateistand::von(st);
      // Over the old file, or over a colleague's link under its name (the link itself, not its target), in
      // the folder the walk reached.
      if (ok_) {
        if (const int e = neuBenennen()) {
          fehler(e);
          nummer_ = vb::ErrPfadDateiZugriff;
        }
      }
      if (ok_ && ::renameat(ort_.ordner, neuName_.constData(), ort_.ordner, ort_.name.constData()) != 0) {
        fehler(errno);
        nummer_ = vb::ErrPfadDateiZugriff;
      }
      if (ok_) {
        ::close(neuFd_);
        neuFd_ = -1;
        neuName_.clear();
        neuDa_ = false;
        // Only a rename over an old file: a power cut must not bring the old one back. A new file's entry
        // is left to the system, as ever.
        if (ersetzt_) ordnerSyncen(ort_.ordner);
        // The backup goes only now that the new file is in place.
        if (sicherungDa_ && !behalten_) entfernen(sicherungOrt_.ordner, sicherungOrt_.name);
      } else {
        if (nummer_ == 0) nummer_ = vb::ErrPfadDateiZugriff;
        neuVerwerfen();
      }
    }
  }
  if (systemFehler) *systemFehler = ok_ ? 0 : systemFehler_;
  return ok_ ? 0 : nummer_;
}

bool SichererSchreiber::wiederherstellen() {
  if (kopie_ < 0 || fd_ < 0) return false;
  const int fehlerVorher = errno;
  const bool ok = kopieren(kopie_, fd_, alteLaenge_) == 0 && ::ftruncate(fd_, alteLaenge_) == 0 && ::fsync(fd_) == 0;
  errno = fehlerVorher;
  return ok;
}

void SichererSchreiber::kopieEntfernen() {
  if (kopie_ < 0) return;  // none of this writer's
  entfernen(ort_.ordner, journalName_, kopie_);
  kopie_ = -1;
  // Gone for good: a journal that came back after a power cut would undo the write.
  ordnerSyncen(ort_.ordner);
}

void SichererSchreiber::sicherungNachImOrt() {
  // The file is whole again: an old backup copy is replaced by the old bytes the caller keeps, or goes.
  if (sicherung_.isEmpty() || ohneSicherung_) return;
  struct stat st {};
  if (sicherungOrt_.stand(st) == 0) {
    if (::unlinkat(sicherungOrt_.ordner, sicherungOrt_.name.constData(), 0) != 0) return;
    if (!behalten_) return;
  }
  if (!behalten_ || ::fstat(fd_, &st) != 0) return;
  int kopie = -1;
  if (kopieAnlegen(kopie_, sicherungOrt_.ordner, sicherungOrt_.name, st, alteLaenge_, true, kopie) == 0) {
    ::close(kopie);
    ordnerSyncen(sicherungOrt_.ordner);
  }
}
