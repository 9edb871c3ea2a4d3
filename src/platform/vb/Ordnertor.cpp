#include "platform/vb/Ordnertor.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QStringList>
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

QString anhaengen(const QString& ordner, const QString& name) {
  return ordner.endsWith(u'/') ? ordner + name : ordner + u'/' + name;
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

bool offen(const struct stat& ordner) { return (ordner.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

bool folgen(const struct stat& link, const struct stat& ordner) {
  if (!offen(ordner)) return true;
  return link.st_uid == benutzer() || link.st_uid == ordner.st_uid;
}

bool steuern(const struct stat& datei, const struct stat& ordner) {
  const uid_t ich = benutzer();
  if (!S_ISREG(datei.st_mode) || (datei.st_uid != 0 && datei.st_uid != ich)) return false;
  if ((datei.st_mode & (S_IWGRP | S_IWOTH)) != 0) return false;
  // A folder where others may put a file of the user's under the name (by a rename): only root's counts.
  const bool ordnerSicher = !offen(ordner) && (ordner.st_uid == 0 || ordner.st_uid == ich);
  return ordnerSicher || datei.st_uid == 0;
}

Weg aufloesen(const QString& pfad) {
  Weg weg;
  QString absolut = pfad;
  if (!absolut.startsWith(u'/')) absolut = anhaengen(QDir::currentPath(), absolut);
  // The names still to walk, the next one last.
  QStringList rest = absolut.split(u'/', Qt::SkipEmptyParts);
  std::reverse(rest.begin(), rest.end());
  QString aufgeloest = QStringLiteral("/");
  int verweise = 0;
  while (!rest.isEmpty()) {
    const QString name = rest.takeLast();
    if (name == u".") continue;
    if (name == u"..") {
      aufgeloest = ordnerVon(aufgeloest);
      continue;
    }
    const QString naechster = anhaengen(aufgeloest, name);
    // The rest of the path as it stands, after this name: a missing name, or a link in the way.
    const auto restAnhaengen = [&] {
      aufgeloest = naechster;
      while (!rest.isEmpty()) aufgeloest = anhaengen(aufgeloest, rest.takeLast());
    };
    struct stat st {};
    if (::lstat(nativ(naechster).constData(), &st) != 0) {
      restAnhaengen();
      break;
    }
    if (!S_ISLNK(st.st_mode)) {
      aufgeloest = naechster;
      continue;
    }
    struct stat ordner {};
    std::array<char, 4096> ziel{};
    const ssize_t n =
        ::stat(nativ(aufgeloest).constData(), &ordner) == 0 && folgen(st, ordner) && ++verweise <= kHoechstensVerweise
            ? ::readlink(nativ(naechster).constData(), ziel.data(), ziel.size() - 1)
            : -1;
    if (n < 0) {
      weg.sperre = naechster;
      restAnhaengen();
      break;
    }
    weg.verwiesen = true;
    const QString zielText = QFile::decodeName(QByteArray(ziel.data(), n));
    const QStringList teile = zielText.split(u'/', Qt::SkipEmptyParts);
    for (auto it = teile.crbegin(); it != teile.crend(); ++it) rest << *it;
    if (zielText.startsWith(u'/')) aufgeloest = QStringLiteral("/");
  }
  weg.pfad = aufgeloest;
  return weg;
}

namespace {

int oeffnen(const Weg& weg, int flags, struct stat* ordner) {
  if (!weg.frei()) {
    errno = ENOENT;
    return -1;
  }
  // Not blocking while it opens: a pipe put under the name must not hold the program up.
  const int fd = ::open(nativ(weg.pfad).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | flags);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    const int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    errno = e;
    return -1;
  }
  if (!(flags & O_NONBLOCK)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (ordner && ::stat(nativ(ordnerVon(weg.pfad)).constData(), ordner) != 0) std::memset(ordner, 0, sizeof *ordner);
  return fd;
}

}  // namespace

int lesenOeffnen(const QString& pfad, int flags, struct stat* ordner) {
  return oeffnen(aufloesen(pfad), flags, ordner);
}

bool lesenOeffnen(QFile& datei, const QString& pfad, QIODevice::OpenMode zusatz) {
  const Weg weg = aufloesen(pfad);
  const int fd = oeffnen(weg, 0, nullptr);
  datei.setFileName(pfad);
  if (fd >= 0 && datei.open(fd, QIODevice::ReadOnly | zusatz, QFileDevice::AutoCloseHandle)) return true;
  const int e = fd < 0 ? errno : EIO;
  if (fd >= 0) ::close(fd);
  // The file's error as Qt's own open reports it; a link in the way reports as a file that is not there (a
  // name that no file has: descriptors have no negative numbers).
  datei.setFileName(weg.frei() ? weg.pfad : QStringLiteral("/proc/self/fd/-1"));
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

int status(const QString& pfad, struct stat& st) {
  const Weg weg = aufloesen(pfad);
  if (!weg.frei()) {
    errno = ENOENT;
    return -1;
  }
  return ::stat(nativ(weg.pfad).constData(), &st);
}

void wieOrdner(int fd, const struct stat& ordner) {
  if (!(ordner.st_mode & S_IWGRP)) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  if (st.st_gid != ordner.st_gid && ::fchown(fd, static_cast<uid_t>(-1), ordner.st_gid) != 0) return;
  ::fchmod(fd, (st.st_mode & 07777) | S_IRGRP | S_IWGRP | (S_ISDIR(st.st_mode) ? S_IXGRP : 0));
}

void neueDateiRechte(int fd, const QString& ordner) {
  ::fchmod(fd, 0666 & ~umaske());
  struct stat o {};
  if (::stat(nativ(ordner).constData(), &o) == 0) wieOrdner(fd, o);
}

int neuAnlegen(const QString& pfad, int flags, bool privat) {
  const Weg weg = aufloesen(pfad);
  if (!weg.frei()) {
    // A link of another's in the way: a name that is there (its own name), or a folder not to be entered.
    errno = weg.amEnde() ? EEXIST : ELOOP;
    return -1;
  }
  // The user's alone until it has its rights: nobody opens it in between.
  const int fd = ::open(nativ(weg.pfad).constData(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0 && !privat) neueDateiRechte(fd, ordnerVon(weg.pfad));
  return fd;
}

int schreibenOeffnen(const QString& pfad, int flags) {
  const Weg weg = aufloesen(pfad);
  if (!weg.frei()) {
    errno = ELOOP;
    return -1;
  }
  const QByteArray n = nativ(weg.pfad);
  for (int versuch = 0; versuch < 10; ++versuch) {
    const int fd = ::open(n.constData(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
      struct stat st {};
      if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
        return -1;
      }
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      return fd;
    }
    if (errno != ENOENT) return -1;
    // Missing: made new, or opened after all where another made it meanwhile.
    const int neu = neuAnlegen(weg.pfad, flags & ~(O_TRUNC | O_APPEND));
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
  struct stat st {};
  return ::lstat(nativ(pfad).constData(), &st) == 0;
}

namespace {
constexpr char kMarke[] = ".~kartulon~";
constexpr size_t kMarkeLaenge = sizeof kMarke - 1;
constexpr size_t kZufall = 6;
}  // namespace

QByteArray temporaerPraefix(const QByteArray& dateiname) { return dateiname + kMarke; }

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
