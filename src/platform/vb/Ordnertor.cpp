#include "platform/vb/Ordnertor.h"

#include <grp.h>
#include <linux/openat2.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

namespace Ordnertor {

namespace {

std::atomic<long long> gesetzterBenutzer{-1};

QByteArray nativ(const QString& pfad) { return QFile::encodeName(pfad); }

// The folder part of an absolute path without links ("/" for a name in the root).
QString ordnerVon(const QString& pfad) {
  const qsizetype schnitt = pfad.lastIndexOf(u'/');
  return schnitt <= 0 ? QStringLiteral("/") : pfad.left(schnitt);
}

// As many links as the kernel follows on one path.
constexpr int kHoechstensVerweise = 40;

}  // namespace

uid_t benutzer() {
  const long long gesetzt = gesetzterBenutzer.load();
  return gesetzt >= 0 ? static_cast<uid_t>(gesetzt) : ::geteuid();
}

void benutzerSetzen(uid_t b) { gesetzterBenutzer.store(b == static_cast<uid_t>(-1) ? -1 : static_cast<long long>(b)); }

bool inGruppe(gid_t gruppe) {
  if (gruppe == ::getegid()) return true;
  const int n = ::getgroups(0, nullptr);
  if (n <= 0) return false;
  std::vector<gid_t> gruppen(static_cast<size_t>(n));
  const int m = ::getgroups(n, gruppen.data());
  for (int i = 0; i < m; ++i)
    if (gruppen[static_cast<size_t>(i)] == gruppe) return true;
  return false;
}

bool mitglied(uid_t wer, gid_t gruppe, gid_t seineDateiGruppe, const struct stat& ordner) {
  if (wer == benutzer()) return inGruppe(gruppe);
  struct passwd eintrag {};
  struct passwd* gefunden = nullptr;
  std::vector<char> puffer(16384);
  if (::getpwuid_r(wer, &eintrag, puffer.data(), puffer.size(), &gefunden) == 0 && gefunden) {
    if (gefunden->pw_gid == gruppe) return true;
    int n = 64;
    std::vector<gid_t> gruppen(static_cast<size_t>(n));
    if (::getgrouplist(gefunden->pw_name, gefunden->pw_gid, gruppen.data(), &n) < 0) {
      gruppen.resize(static_cast<size_t>(n));
      if (::getgrouplist(gefunden->pw_name, gefunden->pw_gid, gruppen.data(), &n) < 0) return false;
    }
    for (int i = 0; i < n; ++i)
      if (gruppen[static_cast<size_t>(i)] == gruppe) return true;
    return false;
  }
  return seineDateiGruppe == gruppe && !(ordner.st_mode & S_IWOTH);
}

mode_t umaske() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (status.open(QIODevice::ReadOnly)) {
    for (const QByteArray& zeile : status.readAll().split('\n'))
      if (zeile.startsWith("Umask:")) return static_cast<mode_t>(zeile.mid(6).trimmed().toUInt(nullptr, 8));
  }
  // An old kernel: read by setting it (for a moment, on this thread).
  const mode_t m = ::umask(022);
  ::umask(m);
  return m;
}

bool offen(const struct stat& ordner) {
  return (ordner.st_mode & (S_IWGRP | S_IWOTH)) != 0 || (ordner.st_uid != 0 && ordner.st_uid != benutzer());
}

bool folgen(const struct stat& link, const struct stat& ordner) {
  if (!offen(ordner)) return true;
  return link.st_uid == benutzer() || link.st_uid == 0;
}

bool steuern(const struct stat& datei, const struct stat& ordner) {
  const uid_t ich = benutzer();
  if (!S_ISREG(datei.st_mode) || (datei.st_uid != 0 && datei.st_uid != ich)) return false;
  if ((datei.st_mode & (S_IWGRP | S_IWOTH)) != 0) return false;
  // A folder where others may put a file of the user's under the name (by a rename): only root's counts.
  const bool ordnerSicher = !offen(ordner);
  return ordnerSicher || datei.st_uid == 0;
}

namespace {

int schliessen(int fd) {
  if (fd >= 0) {
    const int e = errno;
    ::close(fd);
    errno = e;
  }
  return -1;
}

// One folder of a walk: its descriptor (O_PATH), its name and its state.
struct Stufe {
  Deskriptor fd;
  QByteArray name;
  struct stat st {};
};

// The folders walked so far, the root first; ".." goes back one (at the root it stays).
class Kette {
 public:
  bool anDieWurzel() {
    stufen_.resize(std::min<size_t>(stufen_.size(), 1));
    if (!stufen_.empty()) return true;
    Stufe w;
    w.fd = Deskriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (w.fd < 0 || ::fstat(w.fd, &w.st) != 0) return false;
    stufen_.push_back(std::move(w));
    return true;
  }
  void zurueck() {
    if (stufen_.size() > 1) stufen_.pop_back();
  }
  void weiter(Stufe s) { stufen_.push_back(std::move(s)); }
  const Stufe& letzte() const { return stufen_.back(); }
  // The last folder's descriptor, handed over.
  Deskriptor nehmen() { return std::move(stufen_.back().fd); }
  QByteArray pfad() const {
    QByteArray p;
    for (size_t i = 1; i < stufen_.size(); ++i) p += '/' + stufen_[i].name;
    return p.isEmpty() ? QByteArray("/") : p;
  }

 private:
  std::vector<Stufe> stufen_;
};

QByteArray verbunden(const QByteArray& ordner, const QByteArray& name) {
  return ordner.endsWith('/') ? ordner + name : ordner + '/' + name;
}

// The names of a path, the first one last (taken from the back). A "." stays, as the system takes "x/." and "x/"
// to say that x is a folder.
void namenAuflegen(std::vector<QByteArray>& rest, const QByteArray& pfad) {
  const QList<QByteArray> teile = pfad.split('/');
  if (teile.size() > 1 && teile.last().isEmpty()) rest.push_back(".");
  for (auto it = teile.crbegin(); it != teile.crend(); ++it)
    if (!it->isEmpty()) rest.push_back(*it);
}

QByteArray restPfad(QByteArray pfad, std::vector<QByteArray> rest) {
  while (!rest.empty()) {
    pfad = verbunden(pfad, rest.back());
    rest.pop_back();
  }
  return pfad;
}

// A path without any link: one look where the kernel allows it (no link can be in the way where there is
// none), so that the program's everyday paths cost no walk name by name.
int ohneLinksOeffnen(const QByteArray& ordner) {
#ifdef SYS_openat2
  struct open_how wie {};
  wie.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
  wie.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
  return static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, ordner.constData(), &wie, sizeof wie));
#else
  (void)ordner;
  errno = ENOSYS;
  return -1;
#endif
}

}  // namespace

Deskriptor::~Deskriptor() { schliessen(fd_); }

Deskriptor& Deskriptor::operator=(Deskriptor&& o) noexcept {
  if (this != &o) {
    schliessen(fd_);
    fd_ = o.fd_;
    o.fd_ = -1;
  }
  return *this;
}

QString Ort::ordnerPfad() const { return ordnerVon(pfad); }

int Ort::stand(struct stat& st) const {
  if (ordner < 0) {
    errno = fehler ? fehler : ENOENT;
    return -1;
  }
  return ::fstatat(ordner, name.constData(), &st, AT_SYMLINK_NOFOLLOW);
}

int Ort::ordnerLesen() const {
  if (ordner < 0) {
    errno = fehler ? fehler : ENOENT;
    return -1;
  }
  return ::openat(ordner, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

Ort finden(const QString& pfadText, bool letztenFolgen) {
  Ort ort;
  QByteArray absolut = nativ(pfadText);
  if (!absolut.startsWith('/')) absolut = verbunden(nativ(QDir::currentPath()), absolut);
  std::vector<QByteArray> rest;
  namenAuflegen(rest, absolut);
  if (rest.empty()) rest.push_back(".");

  // Where no link stands on the way to the folder, its descriptor comes in one look.
  if (std::none_of(rest.begin(), rest.end(), [](const QByteArray& n) { return n == ".." || n == "."; })) {
    QByteArray ordnerText = "/";
    for (size_t i = rest.size() - 1; i > 0; --i) ordnerText = verbunden(ordnerText, rest[i]);
    Deskriptor fd(ohneLinksOeffnen(ordnerText));
    if (fd >= 0) {
      const QByteArray& name = rest.front();
      struct stat ordner {
      }, st{};
      const bool da = ::fstatat(fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
      const bool fehlt = !da && errno == ENOENT;
      // A link under the last name is walked below, where it is judged (and, where it may be, followed).
      if ((fehlt || (da && (!S_ISLNK(st.st_mode) || !letztenFolgen))) && ::fstat(fd, &ordner) == 0) {
        ort.fehler = 0;
        ort.linkImWeg = da && S_ISLNK(st.st_mode) && !folgen(st, ordner);
        ort.ordner = std::move(fd);
        ort.ordnerStand = ordner;
        ort.name = name;
        ort.pfad = QFile::decodeName(verbunden(ordnerText, name));
        return ort;
      }
    }
  }

  Kette kette;
  if (!kette.anDieWurzel()) {
    ort.fehler = errno;
    ort.pfad = pfadText;
    return ort;
  }
  int verweise = 0;
  while (!rest.empty()) {
    const QByteArray name = rest.back();
    rest.pop_back();
    if (name == ".") continue;
    if (name == "..") {
      kette.zurueck();
      continue;
    }
    const bool letzter = rest.empty();
    const Stufe& hier = kette.letzte();
    Stufe s;
    s.name = name;
    s.fd = Deskriptor(::openat(hier.fd, name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (s.fd < 0 || ::fstat(s.fd, &s.st) != 0) {
      const int e = errno;
      if (letzter && e == ENOENT) {
        rest.push_back(name);  // a new file's name
        break;
      }
      ort.fehler = e;
      ort.pfad = QFile::decodeName(restPfad(verbunden(kette.pfad(), name), rest));
      return ort;
    }
    if (S_ISLNK(s.st.st_mode) && (letzter && !letztenFolgen)) {
      ort.linkImWeg = !folgen(s.st, hier.st);
      rest.push_back(name);
      break;
    }
    if (S_ISLNK(s.st.st_mode)) {
      const QByteArray linkPfad = verbunden(kette.pfad(), name);
      if (!folgen(s.st, hier.st)) {
        ort.sperre = QFile::decodeName(linkPfad);
        if (letzter) {
          ort.linkImWeg = true;
          rest.push_back(name);
          break;
        }
        ort.fehler = ELOOP;
        ort.pfad = QFile::decodeName(restPfad(linkPfad, rest));
        return ort;
      }
      std::array<char, 4096> ziel{};
      const ssize_t n = ++verweise <= kHoechstensVerweise ? ::readlinkat(s.fd, "", ziel.data(), ziel.size() - 1) : -1;
      if (n <= 0) {
        ort.fehler = n == 0 ? ENOENT : (verweise > kHoechstensVerweise ? ELOOP : errno);
        ort.pfad = QFile::decodeName(restPfad(linkPfad, rest));
        return ort;
      }
      ort.verwiesen = true;
      const QByteArray zielText(ziel.data(), n);
      namenAuflegen(rest, zielText);
      if (zielText.startsWith('/')) kette.anDieWurzel();
      if (rest.empty()) rest.push_back(".");
      continue;
    }
    if (letzter) {
      rest.push_back(name);
      break;
    }
    if (!S_ISDIR(s.st.st_mode)) {
      ort.fehler = ENOTDIR;
      ort.pfad = QFile::decodeName(restPfad(verbunden(kette.pfad(), name), rest));
      return ort;
    }
    kette.weiter(std::move(s));
  }
  // The last name is on the rest; none when the path ended in a folder (".." or ".").
  ort.name = rest.empty() ? QByteArray(".") : rest.back();
  ort.fehler = 0;
  ort.ordnerStand = kette.letzte().st;
  ort.pfad = QFile::decodeName(ort.name == "." ? kette.pfad() : verbunden(kette.pfad(), ort.name));
  ort.ordner = kette.nehmen();
  return ort;
}

Weg aufloesen(const QString& pfad) {
  const Ort ort = finden(pfad);
  Weg weg;
  weg.pfad = ort.pfad;
  weg.sperre = ort.sperre;
  weg.verwiesen = ort.verwiesen;
  return weg;
}

namespace {

// errno for a read of a path that did not reach a file: a link of another's is no file at all.
int lesenFehler(const Ort& ort) { return ort.linkImWeg || ort.fehler == ELOOP ? ENOENT : ort.fehler; }

// As many walks as a name may turn into a link between the walk and its use before the use gives up (a
// colleague who swaps names in a loop gets nothing but a failed read).
constexpr int kVersuche = 3;

int oeffnen(const QString& pfad, int flags, struct stat* ordner, bool einName) {
  for (int versuch = 0; versuch < kVersuche; ++versuch) {
    const Ort ort = finden(pfad);
    if (!ort.frei()) {
      errno = lesenFehler(ort);
      return -1;
    }
    // Not blocking while it opens: a pipe put under the name must not hold the program up.
    const int fd = ::openat(ort.ordner, ort.name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | flags);
    if (fd < 0 && errno == ELOOP) continue;  // a link under the name since the walk: walked again
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
      const int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
      schliessen(fd);
      errno = e;
      return -1;
    }
    if (einName && st.st_nlink > 1 && offen(ort.ordnerStand)) {
      schliessen(fd);
      errno = ENOENT;
      return -1;
    }
    if (!(flags & O_NONBLOCK)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (ordner) *ordner = ort.ordnerStand;
    return fd;
  }
  errno = ENOENT;
  return -1;
}

int statusVon(const QString& pfad, struct stat& st, bool einName) {
  for (int versuch = 0; versuch < kVersuche; ++versuch) {
    const Ort ort = finden(pfad);
    if (!ort.frei()) {
      errno = lesenFehler(ort);
      return -1;
    }
    if (ort.stand(st) != 0) return -1;
    if (S_ISLNK(st.st_mode)) continue;
    if (einName && S_ISREG(st.st_mode) && st.st_nlink > 1 && offen(ort.ordnerStand)) {
      errno = ENOENT;
      return -1;
    }
    return 0;
  }
  errno = ENOENT;
  return -1;
}

}  // namespace

int lesenOeffnen(const QString& pfad, int flags, struct stat* ordner) { return oeffnen(pfad, flags, ordner, false); }

int einstellungOeffnen(const QString& pfad) { return oeffnen(pfad, 0, nullptr, true); }

bool lesenOeffnen(QFile& datei, const QString& pfad, QIODevice::OpenMode zusatz) {
  const int fd = oeffnen(pfad, 0, nullptr, false);
  datei.setFileName(pfad);
  if (fd >= 0 && datei.open(fd, QIODevice::ReadOnly | zusatz, QFileDevice::AutoCloseHandle)) return true;
  const int e = fd < 0 ? errno : EIO;
  schliessen(fd);
  // The file's error as Qt's own open reports it; a link in the way reports as a file that is not there (a
  // name that no file has: descriptors have no negative numbers).
  const Weg weg = aufloesen(pfad);
  datei.setFileName(weg.frei() && e != ENOENT ? weg.pfad : QStringLiteral("/proc/self/fd/-1"));
  if (datei.open(QIODevice::ReadOnly)) datei.close();
  datei.setFileName(pfad);
  errno = e;
  return false;
}

bool lesbar(const QString& pfad) {
  const int fd = lesenOeffnen(pfad);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

int status(const QString& pfad, struct stat& st) { return statusVon(pfad, st, false); }

bool istDatei(const QString& pfad) {
  struct stat st {};
  return status(pfad, st) == 0 && S_ISREG(st.st_mode);
}

int einstellungStatus(const QString& pfad, struct stat& st) { return statusVon(pfad, st, true); }

void wieOrdner(int fd, const struct stat& ordner) {
  if (!(ordner.st_mode & S_IWGRP)) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  if (st.st_gid != ordner.st_gid && ::fchown(fd, static_cast<uid_t>(-1), ordner.st_gid) != 0) return;
  ::fchmod(fd, (st.st_mode & 07777) | S_IRGRP | S_IWGRP | (S_ISDIR(st.st_mode) ? S_IXGRP : 0));
}

void neueDateiRechte(int fd, const struct stat& ordner) {
  ::fchmod(fd, 0666 & ~umaske());
  wieOrdner(fd, ordner);
}

namespace {

// errno for a write of a path that did not reach its folder, or found another's link under the name.
int schreibFehler(const Ort& ort, bool neu) {
  if (ort.linkImWeg) return neu ? EEXIST : ELOOP;
  return ort.fehler;
}

}  // namespace

int neuAnlegen(const Ort& ort, int flags, bool privat) {
  if (!ort.frei()) {
    // A link of another's in the way: a name that is there (its own name), or a folder not to be entered.
    errno = schreibFehler(ort, true);
    return -1;
  }
  // The user's alone until it has its rights: nobody opens it in between.
  const int fd = ::openat(ort.ordner, ort.name.constData(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0 && !privat) neueDateiRechte(fd, ort.ordnerStand);
  return fd;
}

int neuAnlegen(const QString& pfad, int flags, bool privat) { return neuAnlegen(finden(pfad), flags, privat); }

int schreibenOeffnen(const QString& pfad, int flags) {
  for (int versuch = 0; versuch < 10; ++versuch) {
    const Ort ort = finden(pfad);
    if (!ort.frei()) {
      errno = schreibFehler(ort, false);
      return -1;
    }
    const int fd = ::openat(ort.ordner, ort.name.constData(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
      struct stat st {};
      if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        schliessen(fd);
        errno = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
        return -1;
      }
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      return fd;
    }
    if (errno == ELOOP) continue;  // a link under the name since the walk: walked again
    if (errno != ENOENT) return -1;
    // Missing: made new, or opened after all where another made it meanwhile.
    const int neu = neuAnlegen(ort, flags & ~(O_TRUNC | O_APPEND));
    if (neu >= 0) {
      if (flags & O_APPEND) ::fcntl(neu, F_SETFL, ::fcntl(neu, F_GETFL) | O_APPEND);
      return neu;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

bool schreibenOeffnen(QFile& datei, const QString& pfad, int flags) {
  datei.setFileName(pfad);
  const int fd = schreibenOeffnen(pfad, flags);
  if (fd < 0) return false;
  QIODevice::OpenMode modus = (flags & O_ACCMODE) == O_RDWR ? QIODevice::ReadWrite : QIODevice::WriteOnly;
  if (flags & O_APPEND) modus |= QIODevice::Append;
  if (datei.open(fd, modus, QFileDevice::AutoCloseHandle)) return true;
  ::close(fd);
  errno = EIO;
  return false;
}

bool belegt(const QString& pfad) {
  const Ort ort = finden(pfad, false);
  struct stat st {};
  return ort.erreicht() && ort.stand(st) == 0;
}

int ordnerAnlegen(const QString& pfad) {
  for (int versuch = 0; versuch < kVersuche; ++versuch) {
    const Ort ort = finden(pfad);
    if (ort.erreicht() && !ort.linkImWeg) {
      struct stat st {};
      if (ort.stand(st) == 0) return S_ISDIR(st.st_mode) ? 0 : (S_ISLNK(st.st_mode) ? ELOOP : ENOTDIR);
      if (::mkdirat(ort.ordner, ort.name.constData(), 0777) != 0) {
        if (errno == EEXIST) continue;
        return errno;
      }
      // A folder made here takes what its parent gives in a group's folder.
      const int fd = ::openat(ort.ordner, ort.name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (fd >= 0) {
        wieOrdner(fd, ort.ordnerStand);
        ::close(fd);
      }
      return 0;
    }
    if (ort.linkImWeg) return ELOOP;
    if (ort.fehler != ENOENT) return ort.fehler;
    // A parent is missing: made first.
    const QString oben = ordnerVon(ort.pfad);
    if (oben == ort.pfad || oben.isEmpty()) return ENOENT;
    if (const int e = ordnerAnlegen(oben)) return e;
  }
  return ELOOP;
}

int entfernen(const QString& pfad) {
  const Ort ort = finden(pfad, false);
  if (!ort.erreicht()) return ort.fehler;
  return ::unlinkat(ort.ordner, ort.name.constData(), 0) == 0 ? 0 : errno;
}

int entfernenWennGleich(const QString& pfad, dev_t geraet, ino_t inode) {
  const Ort ort = finden(pfad, false);
  if (!ort.erreicht()) return ort.fehler;
  struct stat st {};
  if (ort.stand(st) != 0) return errno;
  if (st.st_dev != geraet || st.st_ino != inode) return EEXIST;
  return ::unlinkat(ort.ordner, ort.name.constData(), 0) == 0 ? 0 : errno;
}

int umbenennen(int vonOrdner, const QByteArray& von, int nachOrdner, const QByteArray& nach, bool ersetzen) {
  if (::renameat2(vonOrdner, von.constData(), nachOrdner, nach.constData(), ersetzen ? 0 : RENAME_NOREPLACE) == 0)
    return 0;
  if (ersetzen || errno != EINVAL) return errno;
  // A file system that cannot refuse to replace: only a name that is free.
  struct stat st {};
  if (::fstatat(nachOrdner, nach.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  return ::renameat(vonOrdner, von.constData(), nachOrdner, nach.constData()) == 0 ? 0 : errno;
}

int umbenennen(const QString& von, const QString& nach, bool ersetzen) {
  const Ort a = finden(von, false);
  if (!a.erreicht()) return a.fehler;
  const Ort b = finden(nach, false);
  if (!b.erreicht()) return b.fehler;
  return umbenennen(a.ordner, a.name, b.ordner, b.name, ersetzen);
}

int verknuepfen(const QString& von, const QString& nach) {
  const Ort a = finden(von);
  if (!a.frei()) return schreibFehler(a, false);
  const Ort b = finden(nach, false);
  if (!b.erreicht()) return b.fehler;
  return ::linkat(a.ordner, a.name.constData(), b.ordner, b.name.constData(), 0) == 0 ? 0 : errno;
}

namespace {
constexpr char kMarke[] = ".~kartulon~";
constexpr size_t kMarkeLaenge = sizeof kMarke - 1;
constexpr size_t kZufall = 6;
}  // namespace

QByteArray temporaerPraefix(const QByteArray& dateiname) { return dateiname + kMarke; }

QByteArray temporaerNeu(const QByteArray& dateiname) {
  static constexpr char kZeichen[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QByteArray name = temporaerPraefix(dateiname);
  for (size_t i = 0; i < kZufall; ++i)
    name += kZeichen[QRandomGenerator::global()->bounded(static_cast<int>(sizeof kZeichen - 1))];
  return name;
}

bool temporaerName(const char* eintrag, const QByteArray& dateiname) {
  const size_t n = std::strlen(eintrag), d = static_cast<size_t>(dateiname.size());
  if (n != d + kMarkeLaenge + kZufall || std::strncmp(eintrag, dateiname.constData(), d) != 0 ||
      std::strncmp(eintrag + d, kMarke, kMarkeLaenge) != 0)
    return false;
  for (size_t i = d + kMarkeLaenge; i < n; ++i) {
    const char c = eintrag[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

}  // namespace Ordnertor
