#include "platform/datei/Ordnertor.h"

#include "platform/datei/Pruefsumme.h"

#include <dirent.h>
#include <grp.h>
#include <linux/openat2.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <thread>
#include <vector>

namespace Ordnertor {

namespace {

std::atomic<long long> gesetzterBenutzer{-1};

QByteArray nativ(const QString& pfad) { return QFile::encodeName(pfad); }

// As many links as the kernel follows on one path.
constexpr int kHoechstensVerweise = 40;
// As many walks as a name may turn into a link between the walk and its use before the use gives up (a
// colleague who swaps names in a loop gets nothing but a failed step).
constexpr int kVersuche = 3;
// A removed file this large has its storage freed beside the program's work (that takes about as long as
// writing a good part of it).
constexpr off_t kGrosseDatei = 1 << 20;

int schliessen(int fd) {
  if (fd >= 0) {
    const int e = errno;
    ::close(fd);
    errno = e;
  }
  return -1;
}

}  // namespace

// ---- Trust -------------------------------------------------------------------------------------------------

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

QString kontoName(uid_t wer) {
  struct passwd eintrag {};
  struct passwd* gefunden = nullptr;
  std::vector<char> puffer(16384);
  if (::getpwuid_r(wer, &eintrag, puffer.data(), puffer.size(), &gefunden) == 0 && gefunden)
    return QString::fromLocal8Bit(gefunden->pw_name);
  return QString::number(wer);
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
  return !offen(ordner) || datei.st_uid == 0;
}

// ---- Descriptors and folders --------------------------------------------------------------------------------

Deskriptor::~Deskriptor() { schliessen(fd_); }

Deskriptor& Deskriptor::operator=(Deskriptor&& o) noexcept {
  if (this != &o) {
    schliessen(fd_);
    fd_ = o.fd_;
    o.fd_ = -1;
  }
  return *this;
}

Ordner Ordner::kopie() const {
  Ordner o;
  o.fd = Deskriptor(da() ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1);
  o.stand = stand;
  o.pfad = pfad;
  return o;
}

int Ordner::lesenOeffnen() const {
  if (!da()) {
    errno = EBADF;
    return -1;
  }
  return ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int Ordner::syncen(int datei) const {
  const int fd = lesenOeffnen();
  if (fd < 0) {
    const int e = errno != 0 ? errno : EBADF;
    if (datei < 0) return e;
    return ::syncfs(datei) == 0 ? 0 : errno;
  }
  int e = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  // A file system that cannot sync a folder says so with these: its entries are as durable as it makes them. Not
  // EROFS: a file system that turned read-only after an error (ext4 aborted) may never write the rename.
  if (e == EINVAL || e == ENOTSUP || e == ENOSYS) e = 0;
  return e;
}

int Ort::stand(struct stat& st) const {
  if (!ordner.da()) {
    errno = fehler ? fehler : ENOENT;
    return -1;
  }
  return ::fstatat(ordner.fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW);
}

namespace {

QByteArray verbunden(const QByteArray& ordner, const QByteArray& name) {
  return ordner.endsWith('/') ? ordner + name : ordner + '/' + name;
}

// errno for a read of a place that is no file: a link of another's is no file at all.
int lesenFehlerVon(const Ort& ort) {
  return ort.linkImWeg || (ort.fehler == ELOOP && !ort.schleife()) ? ENOENT : ort.fehler;
}

bool einName(const QByteArray& name) {
  return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\0');
}

}  // namespace

Ort in(const Ordner& ordner, const QByteArray& name) {
  Ort ort;
  ort.ordner = ordner.kopie();
  const int kopieFehler = errno;
  ort.name = name;
  ort.pfad = QFile::decodeName(verbunden(nativ(ordner.pfad), name));
  if (!einName(name)) {
    ort.fehler = EINVAL;
  } else if (!ort.ordner.da()) {
    ort.fehler = ordner.da() ? kopieFehler : EBADF;
  } else {
    ort.fehler = 0;
    struct stat st {};
    ort.linkImWeg = ort.stand(st) == 0 && S_ISLNK(st.st_mode) && !folgen(st, ort.ordner.stand);
  }
  return ort;
}

QString Ort::ordnerPfad() const {
  if (ordner.da()) return ordner.pfad;
  const qsizetype schnitt = pfad.lastIndexOf(u'/');
  return schnitt <= 0 ? QStringLiteral("/") : pfad.left(schnitt);
}

Ordner ordnerOeffnen(const QString& pfad) {
  Ordner o;
  const Ort ort = finden(pfad);
  if (!ort.frei()) {
    errno = lesenFehlerVon(ort);
    return o;
  }
  o.fd = Deskriptor(::openat(ort.ordner.fd, ort.name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (o.fd < 0 || ::fstat(o.fd, &o.stand) != 0) {
    o.fd = Deskriptor();
    return o;
  }
  o.pfad = ort.pfad;
  return o;
}

QByteArray nameImOrdner(const Ordner& ordner, const QByteArray& name) {
  struct stat st {};
  if (!ordner.da() || !einName(name) || ::fstatat(ordner.fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
    return name;
  const int fd = ordner.lesenOeffnen();
  DIR* d = fd >= 0 ? ::fdopendir(fd) : nullptr;
  if (!d) {
    schliessen(fd);
    return name;
  }
  const QString gesucht = QFile::decodeName(name);
  QByteArray gefunden = name;
  while (const dirent* e = ::readdir(d)) {
    if (QFile::decodeName(e->d_name).compare(gesucht, Qt::CaseInsensitive) == 0) {
      gefunden = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return gefunden;
}

Ort Ort::nebenan(const QByteArray& anderer) const { return in(ordner, anderer); }

// ---- The walk -----------------------------------------------------------------------------------------------

namespace {

// One step of a walk: a folder's descriptor (O_PATH), the names that led to it from the one before (one, or
// several where they were opened in one look) and its state.
struct Stufe {
  Deskriptor fd;
  std::vector<QByteArray> namen;
  struct stat st {};
};

// A path without any link: one look where the kernel allows it (no link can be in the way where there is
// none), so that the program's everyday paths cost no walk name by name.
int ohneLinksOeffnen(int von, const QByteArray& pfad) {
#ifdef SYS_openat2
  struct open_how wie {};
  wie.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
  wie.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
  return static_cast<int>(::syscall(SYS_openat2, von, pfad.constData(), &wie, sizeof wie));
#else
  (void)von, (void)pfad;
  errno = ENOSYS;
  return -1;
#endif
}

// The folders walked so far, the root first; ".." goes back one folder (at the root it stays).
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
  // Back one folder, as the system goes back: to the parent of the folder held, never by its name again. A step
  // of several names opened in one look gives its parent as a step of one name fewer.
  bool zurueck() {
    if (stufen_.size() <= 1) return true;
    Stufe s = std::move(stufen_.back());
    stufen_.pop_back();
    if (s.namen.size() <= 1) return true;
    s.namen.pop_back();
    s.fd = Deskriptor(::openat(s.fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (s.fd < 0 || ::fstat(s.fd, &s.st) != 0) return false;
    stufen_.push_back(std::move(s));
    return true;
  }
  void weiter(Stufe s) { stufen_.push_back(std::move(s)); }
  // The folders of the names on the rest but the last, in one look, where none of them is a link, "." or
  // "..": the walk goes on from there with the last name alone.
  void abkuerzen(std::vector<QByteArray>& rest) {
    if (rest.size() < 2 ||
        std::any_of(rest.begin(), rest.end(), [](const QByteArray& n) { return n == "." || n == ".."; }))
      return;
    Stufe s;
    QByteArray teil;
    for (size_t i = rest.size() - 1; i > 0; --i) {
      s.namen.push_back(rest[i]);
      teil = teil.isEmpty() ? rest[i] : teil + '/' + rest[i];
    }
    s.fd = Deskriptor(ohneLinksOeffnen(letzte().fd, teil));
    if (s.fd < 0 || ::fstat(s.fd, &s.st) != 0) return;  // a link, or a name missing: walked name by name
    rest.erase(rest.begin() + 1, rest.end());
    weiter(std::move(s));
  }
  const Stufe& letzte() const { return stufen_.back(); }
  Deskriptor nehmen() { return std::move(stufen_.back().fd); }
  QByteArray pfad() const {
    QByteArray p;
    for (size_t i = 1; i < stufen_.size(); ++i)
      for (const QByteArray& n : stufen_[i].namen) p += '/' + n;
    return p.isEmpty() ? QByteArray("/") : p;
  }

 private:
  std::vector<Stufe> stufen_;
};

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

}  // namespace

Ort finden(const QString& pfadText, Letzter letzter) {
  Ort ort;
  ort.pfad = pfadText;
  QByteArray absolut = nativ(pfadText);
  if (absolut.isEmpty()) return ort;  // no path: no file, and never the working folder
  if (!absolut.startsWith('/')) absolut = verbunden(nativ(QDir::currentPath()), absolut);
  if (absolut.size() >= PATH_MAX) {
    ort.fehler = ENAMETOOLONG;
    return ort;
  }
  std::vector<QByteArray> rest;
  namenAuflegen(rest, absolut);
  if (rest.empty()) rest.push_back(".");

  Kette kette;
  if (!kette.anDieWurzel()) {
    ort.fehler = errno;
    return ort;
  }
  kette.abkuerzen(rest);
  const auto halt = [&](int fehler, const QByteArray& bis) {
    ort.fehler = fehler;
    ort.pfad = QFile::decodeName(restPfad(bis, rest));
    return std::move(ort);
  };
  int verweise = 0;
  while (!rest.empty()) {
    const QByteArray name = rest.back();
    rest.pop_back();
    if (name == ".") continue;
    if (name == "..") {
      if (!kette.zurueck()) return halt(errno, kette.pfad());
      continue;
    }
    const bool amEnde = rest.empty();
    const Stufe& hier = kette.letzte();
    const QByteArray hierPfad = verbunden(kette.pfad(), name);
    Stufe s;
    s.namen = {name};
    // A folder on the way is opened as one: only so does an automounted share behind it mount (an open for its
    // name alone shows the idle mount point). A link or a file there is opened as a name.
    if (!amEnde) s.fd = Deskriptor(::openat(hier.fd, name.constData(), O_PATH | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC));
    if (amEnde || (s.fd < 0 && (errno == ENOTDIR || errno == ELOOP)))
      s.fd = Deskriptor(::openat(hier.fd, name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (s.fd < 0 || ::fstat(s.fd, &s.st) != 0) {
      if (amEnde && errno == ENOENT) {
        rest.push_back(name);  // a new file's name
        break;
      }
      return halt(errno, hierPfad);
    }
    if (S_ISLNK(s.st.st_mode)) {
      const bool darf = folgen(s.st, hier.st);
      if (amEnde && (letzter == Letzter::alsName || !darf)) {
        // The name itself: replaced, removed or renamed as a name, or a link of another's that is no file.
        ort.linkImWeg = !darf;
        if (!darf) ort.sperre = QFile::decodeName(hierPfad), ort.sperreBesitzer = s.st.st_uid;
        rest.push_back(name);
        break;
      }
      if (!darf) {
        ort.sperre = QFile::decodeName(hierPfad);
        ort.sperreBesitzer = s.st.st_uid;
        return halt(ELOOP, hierPfad);
      }
      std::array<char, PATH_MAX> ziel{};
      if (++verweise > kHoechstensVerweise) return halt(ELOOP, hierPfad);
      const ssize_t n = ::readlinkat(s.fd, "", ziel.data(), ziel.size() - 1);
      if (n <= 0) return halt(n == 0 ? ENOENT : errno, hierPfad);
      ort.verwiesen = true;
      const QByteArray zielText(ziel.data(), n);
      namenAuflegen(rest, zielText);
      if (zielText.startsWith('/')) kette.anDieWurzel();
      if (rest.empty()) rest.push_back(".");
      continue;
    }
    if (amEnde) {
      rest.push_back(name);
      break;
    }
    if (!S_ISDIR(s.st.st_mode)) return halt(ENOTDIR, hierPfad);
    kette.weiter(std::move(s));
  }
  // The last name is on the rest; none when the path ended in a folder (".." or ".").
  ort.name = rest.empty() ? QByteArray(".") : rest.back();
  ort.fehler = 0;
  ort.ordner.stand = kette.letzte().st;
  ort.ordner.pfad = QFile::decodeName(kette.pfad());
  ort.pfad = ort.name == "." ? ort.ordner.pfad : QFile::decodeName(verbunden(kette.pfad(), ort.name));
  ort.ordner.fd = kette.nehmen();
  return ort;
}

Weg aufloesen(const QString& pfad) {
  const Ort ort = finden(pfad);
  Weg weg;
  weg.pfad = ort.pfad;
  weg.sperre = ort.sperre;
  weg.sperreBesitzer = ort.sperreBesitzer;
  weg.verwiesen = ort.verwiesen;
  weg.fehler = ort.fehler;
  return weg;
}

// ---- Reading ------------------------------------------------------------------------------------------------

namespace {

// A settings file that a colleague may have given a second name (see Art::einstellung).
bool zweiterName(const struct stat& st, const Ort& ort, Art art) {
  return art == Art::einstellung && S_ISREG(st.st_mode) && st.st_nlink > 1 && ort.ordner.offen();
}

// Walks the path and runs the step at the place reached (it gives 0 or an error code); where the step met a link
// under the name that was not there at the walk (ELOOP from O_NOFOLLOW), the path is walked again, a few times.
template <class Schritt>
int nachWeg(const QString& pfad, Schritt schritt) {
  for (int versuch = 1; versuch <= kVersuche; ++versuch) {
    const Ort ort = finden(pfad);
    const int e = schritt(ort);
    if (!(e == ELOOP && ort.frei())) return e;
  }
  return ENOENT;
}

}  // namespace

Offen oeffnen(const Ort& ort, Art art, int zugriff) {
  Offen o;
  if (!ort.frei()) {
    o.fehler = lesenFehlerVon(ort);
    return o;
  }
  // Not blocking while it opens, and no byte read before it is known to be a plain file: a pipe put under the
  // name must not hold the program up.
  Deskriptor fd(::openat(ort.ordner.fd, ort.name.constData(),
                         (zugriff & O_ACCMODE) | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
  if (fd < 0) {
    // A socket (or a device without its driver) cannot be opened at all: no plain file either.
    o.fehler = errno == ENXIO ? kKeineDatei : errno;
    return o;
  }
  if (::fstat(fd, &o.stand) != 0) {
    o.fehler = errno;
    return o;
  }
  if (!S_ISREG(o.stand.st_mode)) {
    o.fehler = S_ISDIR(o.stand.st_mode) ? EISDIR : kKeineDatei;
    return o;
  }
  if (zweiterName(o.stand, ort, art)) {
    o.fehler = ENOENT;
    return o;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  o.fd = std::move(fd);
  return o;
}

Offen oeffnen(const QString& pfad, Art art, struct stat* ordner) {
  Offen o;
  const int e = nachWeg(pfad, [&](const Ort& ort) {
    o = oeffnen(ort, art);
    if (ordner) *ordner = ort.ordner.stand;
    return o.fehler;
  });
  if (!o.da()) o.fehler = e;
  return o;
}

int lesenOeffnen(const QString& pfad, Art art, struct stat* ordner) {
  Offen o = oeffnen(pfad, art, ordner);
  errno = o.fehler;
  return o.da() ? o.fd.abgeben() : -1;
}

namespace {

// The opened file into the QFile, which keeps its name. Where there is none, the QFile reports an open error as
// its own open would, without a look at the name again: a descriptor's name that no descriptor has (they have no
// negative numbers).
bool inQFile(QFile& datei, Offen offen, const QString& name, QIODevice::OpenMode zusatz) {
  if (offen.da() && datei.open(offen.fd, QIODevice::ReadOnly | zusatz, QFileDevice::AutoCloseHandle)) {
    offen.fd.abgeben();
    return true;
  }
  const int e = offen.da() ? EIO : offen.fehler;
  datei.setFileName(QStringLiteral("/proc/self/fd/-1"));
  if (datei.open(QIODevice::ReadOnly)) datei.close();
  datei.setFileName(name);
  errno = e;
  return false;
}

}  // namespace

bool lesenOeffnen(QFile& datei, const Ort& ort, QIODevice::OpenMode zusatz, Art art) {
  datei.setFileName(ort.pfad);
  return inQFile(datei, oeffnen(ort, art), ort.pfad, zusatz);
}

bool lesenOeffnen(QFile& datei, const QString& pfad, QIODevice::OpenMode zusatz, Art art) {
  datei.setFileName(pfad);
  return inQFile(datei, oeffnen(pfad, art), pfad, zusatz);
}

bool lesbar(const QString& pfad) {
  const int fd = lesenOeffnen(pfad);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

int status(const Ort& ort, struct stat& st, Art art) {
  if (!ort.frei()) {
    errno = lesenFehlerVon(ort);
    return -1;
  }
  if (ort.stand(st) != 0) return -1;
  if (S_ISLNK(st.st_mode)) {
    errno = ELOOP;  // a link under the name since the walk
    return -1;
  }
  if (zweiterName(st, ort, art)) {
    errno = ENOENT;
    return -1;
  }
  return 0;
}

int status(const QString& pfad, struct stat& st, Art art) {
  const int e = nachWeg(pfad, [&](const Ort& ort) { return status(ort, st, art) == 0 ? 0 : errno; });
  errno = e;
  return e == 0 ? 0 : -1;
}

bool istDatei(const QString& pfad) {
  struct stat st {};
  return status(pfad, st) == 0 && S_ISREG(st.st_mode);
}

// ---- Making -------------------------------------------------------------------------------------------------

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

int anlegen(const Ordner& ordner, const QByteArray& name, int flags, Rechte rechte) {
  if (!einName(name)) {
    errno = EINVAL;
    return -1;
  }
  // The user's alone until it has its rights: nobody opens it in between.
  const int fd = ::openat(ordner.fd, name.constData(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0 && rechte == Rechte::geteilt) neueDateiRechte(fd, ordner.stand);
  return fd;
}

namespace {

// errno for a write of a place that did not reach its folder, or found another's link under the name.
int schreibFehler(const Ort& ort, bool neu) {
  if (ort.linkImWeg) return neu ? EEXIST : ELOOP;
  return ort.fehler;
}

}  // namespace

int neuAnlegen(const Ort& ort, int flags, Rechte rechte) {
  if (!ort.frei()) {
    // A link of another's in the way: a name that is there (its own name), or a folder not to be entered.
    errno = schreibFehler(ort, true);
    return -1;
  }
  return anlegen(ort.ordner, ort.name, flags, rechte);
}

int neuAnlegen(const QString& pfad, int flags, Rechte rechte) { return neuAnlegen(finden(pfad), flags, rechte); }

namespace {
constexpr char kMarke[] = ".~kartulon~";
constexpr qsizetype kZufall = 6;
// The longest name most file systems take (NAME_MAX); a network share may take fewer, and says so.
constexpr qsizetype kNameHoechstens = NAME_MAX;

// The start of the name, at most laenge bytes, not cut inside a character of several bytes.
QByteArray anfang(const QByteArray& name, qsizetype laenge) {
  qsizetype n = std::min(laenge, name.size());
  while (n > 0 && n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
  return name.left(n);
}
}  // namespace

QByteArray passenderName(const QByteArray& stamm, const QByteArray& endung) {
  if (stamm.size() + endung.size() <= kNameHoechstens) return stamm + endung;
  // "~" and eight hexadecimal digits of the whole name's sum keep two long names that start alike apart.
  const QByteArray summe = '~' + QByteArray::number(PruefsummeVon(stamm), 16).rightJustified(8, '0');
  return anfang(stamm, kNameHoechstens - endung.size() - summe.size()) + summe + endung;
}

QByteArray temporaerPraefix(const QByteArray& dateiname) {
  // The random letters come after the mark: the prefix leaves room for them.
  const QByteArray p = passenderName(dateiname, QByteArray(kMarke) + QByteArray(kZufall, 'x'));
  return p.left(p.size() - kZufall);
}

bool temporaerName(const char* eintrag, const QByteArray& dateiname) {
  const QByteArray praefix = temporaerPraefix(dateiname);
  const qsizetype n = static_cast<qsizetype>(std::strlen(eintrag));
  if (n != praefix.size() + kZufall || std::strncmp(eintrag, praefix.constData(), praefix.size()) != 0) return false;
  for (qsizetype i = praefix.size(); i < n; ++i) {
    const char c = eintrag[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

int freierName(const std::function<QByteArray(int)>& name, QByteArray& genommen,
               const std::function<int(const QByteArray&)>& versuch) {
  int e = EEXIST;
  for (int n = 1; n <= 100 && e == EEXIST; ++n) {
    const QByteArray kandidat = name(n);
    e = versuch(kandidat);
    if (e == 0) genommen = kandidat;
  }
  return e;
}

int markiert(const QByteArray& dateiname, QByteArray& genommen, const std::function<int(const QByteArray&)>& versuch) {
  static constexpr char kZeichen[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const QByteArray praefix = temporaerPraefix(dateiname);
  const auto zufaellig = [&](int) {
    QByteArray name = praefix;
    for (qsizetype i = 0; i < kZufall; ++i)
      name += kZeichen[QRandomGenerator::global()->bounded(static_cast<int>(sizeof kZeichen - 1))];
    return name;
  };
  return freierName(zufaellig, genommen, versuch);
}

int markiertAnlegen(const Ordner& ordner, const QByteArray& dateiname, QByteArray& genommen, int flags, Rechte rechte) {
  int fd = -1;
  const int e = markiert(dateiname, genommen, [&](const QByteArray& name) {
    fd = anlegen(ordner, name, flags, rechte);
    return fd >= 0 ? 0 : errno;
  });
  errno = e;
  return e == 0 ? fd : -1;
}

int schreibenOeffnen(const QString& pfad, int flags) {
  for (int versuch = 0; versuch < 10; ++versuch) {
    const Ort ort = finden(pfad);
    if (!ort.frei()) {
      errno = schreibFehler(ort, false);
      return -1;
    }
    Deskriptor fd(
        ::openat(ort.ordner.fd, ort.name.constData(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd >= 0) {
      struct stat st {};
      if (::fstat(fd, &st) != 0) return -1;
      if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : kKeineDatei;
        return -1;
      }
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      return fd.abgeben();
    }
    if (errno == ELOOP) continue;  // a link under the name since the walk: walked again
    if (errno != ENOENT) return -1;
    // Missing: made new, or opened after all where another made it meanwhile.
    const int neu = anlegen(ort.ordner, ort.name, flags & ~(O_TRUNC | O_APPEND));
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

bool belegt(const Ort& ort) {
  struct stat st {};
  return ort.erreicht() && ort.stand(st) == 0;
}

bool belegt(const QString& pfad) { return belegt(finden(pfad, Letzter::alsName)); }

namespace {

// Whether the folder open at fd is the one just made here: the user's, empty, and with the rights the making
// gave it, or those less the write rights that a share's server takes by its own umask (sshfs). Another folder put
// under the name meanwhile (one of the user's own, a private one) is left as it is.
bool soGemacht(int fd, mode_t modus) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
  const mode_t hat = st.st_mode & 0777;
  if ((hat & ~modus) != 0 || (hat | 0022) != (modus | 0022)) return false;
  const int liste = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  DIR* d = liste >= 0 ? ::fdopendir(liste) : nullptr;
  if (!d) return schliessen(liste), false;
  bool leer = true;
  while (const dirent* e = ::readdir(d))
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) leer = false;
  ::closedir(d);
  return leer;
}

}  // namespace

int ordnerAnlegen(const QString& pfad) {
  for (int versuch = 0; versuch < kVersuche; ++versuch) {
    const Ort ort = finden(pfad);
    if (ort.frei()) {
      struct stat st {};
      if (ort.stand(st) == 0) return S_ISDIR(st.st_mode) ? 0 : (S_ISLNK(st.st_mode) ? ELOOP : ENOTDIR);
      const mode_t modus = 0777 & ~umaske();
      if (::mkdirat(ort.ordner.fd, ort.name.constData(), modus) != 0) {
        if (errno == EEXIST) continue;
        return errno;
      }
      // A folder made here takes what its parent gives in a group's folder; only the one made, never another
      // put under its name meanwhile.
      const int fd = ::openat(ort.ordner.fd, ort.name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (fd >= 0) {
        if (soGemacht(fd, modus)) wieOrdner(fd, ort.ordner.stand);
        ::close(fd);
      }
      return 0;
    }
    if (ort.linkImWeg) return ELOOP;
    if (ort.fehler != ENOENT) return ort.fehler;
    // A parent is missing: made first.
    const qsizetype schnitt = ort.pfad.lastIndexOf(u'/');
    const QString oben = schnitt <= 0 ? QStringLiteral("/") : ort.pfad.left(schnitt);
    if (oben == ort.pfad || oben.isEmpty()) return ENOENT;
    if (const int e = ordnerAnlegen(oben)) return e;
  }
  return ELOOP;
}

Ordner eigenerOrdner(const QString& pfad, bool anlegen) {
  Ordner o;
  // The name itself is judged, never what a link under it leads to.
  const Ort ort = finden(pfad, Letzter::alsName);
  if (!ort.erreicht()) {
    errno = ort.fehler;
    return o;
  }
  if (anlegen && ::mkdirat(ort.ordner.fd, ort.name.constData(), 0700) != 0 && errno != EEXIST) return o;
  Deskriptor fd(::openat(ort.ordner.fd, ort.name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) return o;
  if (!S_ISDIR(st.st_mode)) {
    errno = S_ISLNK(st.st_mode) ? ELOOP : ENOTDIR;
    return o;
  }
  if (st.st_uid != benutzer() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    errno = EPERM;
    return o;
  }
  o.fd = std::move(fd);
  o.stand = st;
  o.pfad = ort.pfad;
  return o;
}

// ---- Names --------------------------------------------------------------------------------------------------

namespace {

// Removes the name; what stood under it, where it is a large file, has its storage freed beside the program's
// work. A process killed before frees it as it ends.
int namenEntfernen(const Ordner& ordner, const QByteArray& name, const struct stat* gleich) {
  Deskriptor fd(::openat(ordner.fd, name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) return errno;
  if (gleich && (st.st_dev != gleich->st_dev || st.st_ino != gleich->st_ino)) return EEXIST;
  if (::unlinkat(ordner.fd, name.constData(), 0) != 0) return errno;
  if (S_ISREG(st.st_mode) && st.st_size >= kGrosseDatei && st.st_nlink <= 1) {
    const int f = fd.abgeben();
    try {
      std::thread([f] { ::close(f); }).detach();
    } catch (...) {  // no thread, nor the memory to start one
      ::close(f);
    }
  }
  return 0;
}

}  // namespace

int entfernen(const Ordner& ordner, const QByteArray& name) {
  if (!einName(name)) return EINVAL;
  return namenEntfernen(ordner, name, nullptr);
}

int entfernen(const QString& pfad) {
  const Ort ort = finden(pfad, Letzter::alsName);
  if (!ort.erreicht()) return ort.fehler;
  return entfernen(ort.ordner, ort.name);
}

int entfernenWennGleich(const Ordner& ordner, const QByteArray& name, dev_t geraet, ino_t inode) {
  if (!einName(name)) return EINVAL;
  struct stat gleich {};
  gleich.st_dev = geraet;
  gleich.st_ino = inode;
  return namenEntfernen(ordner, name, &gleich);
}

int entfernenWennGleich(const QString& pfad, dev_t geraet, ino_t inode) {
  const Ort ort = finden(pfad, Letzter::alsName);
  if (!ort.erreicht()) return ort.fehler;
  return entfernenWennGleich(ort.ordner, ort.name, geraet, inode);
}

int verknuepfen(const Ordner& vonOrdner, const QByteArray& von, const Ordner& nachOrdner, const QByteArray& nach) {
  if (!einName(von) || !einName(nach)) return EINVAL;
  return ::linkat(vonOrdner.fd, von.constData(), nachOrdner.fd, nach.constData(), 0) == 0 ? 0 : errno;
}

int verknuepfen(const QString& von, const QString& nach) {
  const Ort a = finden(von);
  if (!a.frei()) return schreibFehler(a, false);
  const Ort b = finden(nach, Letzter::alsName);
  if (!b.erreicht()) return b.fehler;
  return verknuepfen(a.ordner, a.name, b.ordner, b.name);
}

int umbenennen(const Ordner& vonOrdner, const QByteArray& von, const Ordner& nachOrdner, const QByteArray& nach,
               bool ersetzen) {
  if (!einName(von) || !einName(nach)) return EINVAL;
  if (::renameat2(vonOrdner.fd, von.constData(), nachOrdner.fd, nach.constData(), ersetzen ? 0 : RENAME_NOREPLACE) == 0)
    return 0;
  // A file system that cannot refuse to replace (a network or FUSE share, an old kernel) says so in one of these.
  if (ersetzen || (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)) return errno;
  // Such a share: a second name, which no name that is there gives way to, then the old name goes. Where there is no
  // second name (a folder, a share without hard links, another's file the system lets no one link), the new name is
  // looked at first: the one moment in which a name of another's could come between.
  struct stat st {};
  if (::fstatat(vonOrdner.fd, von.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (const int e = verknuepfen(vonOrdner, von, nachOrdner, nach)) {
    if (e != EPERM && e != EOPNOTSUPP && e != ENOSYS && e != EMLINK) return e;
    if (::fstatat(nachOrdner.fd, nach.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
    return ::renameat(vonOrdner.fd, von.constData(), nachOrdner.fd, nach.constData()) == 0 ? 0 : errno;
  }
  // Either name goes only while it is the file linked. Another file under the old name since: the file has the
  // new one alone. The new name is known by its own state: a FUSE share numbers a second name anew.
  struct stat neu {};
  const bool neuGelesen = ::fstatat(nachOrdner.fd, nach.constData(), &neu, AT_SYMLINK_NOFOLLOW) == 0;
  const int e = entfernenWennGleich(vonOrdner, von, st.st_dev, st.st_ino);
  if (e == 0 || e == EEXIST || e == ENOENT) return 0;
  if (neuGelesen) entfernenWennGleich(nachOrdner, nach, neu.st_dev, neu.st_ino);  // one name, as before
  return e;
}

int umbenennen(const QString& von, const QString& nach, bool ersetzen) {
  const Ort a = finden(von, Letzter::alsName);
  if (!a.erreicht()) return a.fehler;
  const Ort b = finden(nach, Letzter::alsName);
  if (!b.erreicht()) return b.fehler;
  return umbenennen(a.ordner, a.name, b.ordner, b.name, ersetzen);
}

}  // namespace Ordnertor
