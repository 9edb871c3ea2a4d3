// Faults of a network share for one file, put in front of the C library: loaded into the real program
// (LD_PRELOAD, set up by KARTULON_STOERUNG=art and KARTULON_STOERUNG_DATEI=path) or linked into a test
// program (set up by SchreibstoerungSetzen). The file is the named one or a new file beside it that is to
// take its place (its name with the writer's mark and six letters or digits, or one without a name yet); its
// backup copies are left alone. "+ohneTmpfile" after the art refuses new files without a name in its folder
// (EOPNOTSUPP), as a share such as sshfs does, so that the new file has a marked name from its start.
//   "sync"       every fsync/fdatasync of it fails with ENOSPC, as on a full share that failed a write
//                in the background;
//   "folge"      a write anywhere but where the last write on that descriptor ended (from its start) fails
//                with ESPIPE, as on a share without a write cache;
//   "schliessen" every close of a descriptor of it fails with EIO (the descriptor is closed all the same);
//   "ordnersync" every fsync of its folder fails with EIO, as on a disk that failed to write a folder's entries.
// A test program that links this file may also have a step of a colleague's run right after the next sync of the
// file's folder that goes through (SchreibstoerungNachOrdnersync): a save by a rename is done then.
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

enum class Art { keine, sync, folge, schliessen, ordnersync };

std::atomic<Art> art{Art::keine};
std::atomic<bool> ohneTmpfile{false};
// The writer's mark between the file's name and the six letters or digits of a temporary name.
constexpr char kMarke[] = ".~kartulon~";
char datei[4096];
// Where the next write of each descriptor must start ("folge").
constexpr int kDeskriptoren = 4096;
std::atomic<long long> naechste[kDeskriptoren];

bool betroffen(int fd) {
  if (art.load() == Art::keine || fd < 0) return false;
  char pfad[64], ziel[4096];
  std::snprintf(pfad, sizeof pfad, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(pfad, ziel, sizeof ziel - 1);
  if (n <= 0) return false;
  ziel[n] = '\0';
  const size_t laenge = std::strlen(datei);
  if (laenge == 0) return false;
  if (std::strncmp(ziel, datei, laenge) == 0) {
    const char* rest = ziel + laenge;
    const size_t marke = sizeof kMarke - 1;
    return rest[0] == '\0' || (std::strncmp(rest, kMarke, marke) == 0 && std::strlen(rest + marke) == 6);
  }
  // A new file without a name yet, in the same folder ("#inode (deleted)").
  const char* ordnerEnde = std::strrchr(datei, '/');
  const size_t ordner = ordnerEnde ? static_cast<size_t>(ordnerEnde - datei) + 1 : 0;
  const char* geloescht = " (deleted)";
  return std::strncmp(ziel, datei, ordner) == 0 && ziel[ordner] == '#' && std::strchr(ziel + ordner, '/') == nullptr &&
         static_cast<size_t>(n) > std::strlen(geloescht) &&
         std::strcmp(ziel + n - std::strlen(geloescht), geloescht) == 0;
}

// The descriptor is the file's folder.
bool istOrdner(int fd) {
  if (fd < 0) return false;
  char pfad[64], ziel[4096];
  std::snprintf(pfad, sizeof pfad, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(pfad, ziel, sizeof ziel - 1);
  const char* ordnerEnde = std::strrchr(datei, '/');
  if (n <= 0 || !ordnerEnde) return false;
  ziel[n] = '\0';
  const size_t ordner = static_cast<size_t>(ordnerEnde - datei);
  return static_cast<size_t>(n) == ordner && std::strncmp(ziel, datei, ordner) == 0;
}

bool ordnerBetroffen(int fd) { return art.load() == Art::ordnersync && istOrdner(fd); }

std::atomic<void (*)()> nachOrdnersync{nullptr};

bool ausserFolge(int fd, off_t stelle) {
  return art.load() == Art::folge && fd < kDeskriptoren && betroffen(fd) && naechste[fd].load() != stelle;
}

void geschrieben(int fd, off_t stelle, ssize_t n) {
  if (n > 0 && fd >= 0 && fd < kDeskriptoren) naechste[fd].store(stelle + n);
}

void setzen(const char* name, const char* pfad) {
  Art a = Art::keine;
  std::string n = name ? name : "";
  const std::string zusatz = "+ohneTmpfile";
  const bool ohne = n.size() > zusatz.size() && n.compare(n.size() - zusatz.size(), zusatz.size(), zusatz) == 0;
  if (ohne) n.resize(n.size() - zusatz.size());
  if (n == "sync") a = Art::sync;
  if (n == "folge") a = Art::folge;
  if (n == "schliessen") a = Art::schliessen;
  if (n == "ordnersync") a = Art::ordnersync;
  art.store(Art::keine);
  ohneTmpfile.store(ohne && a != Art::keine);
  std::snprintf(datei, sizeof datei, "%s", pfad ? pfad : "");
  art.store(a);
}

__attribute__((constructor)) void ausDerUmgebung() {
  if (const char* name = std::getenv("KARTULON_STOERUNG")) setzen(name, std::getenv("KARTULON_STOERUNG_DATEI"));
}

}  // namespace

// For a test program that links this file: art as above ("" or nullptr: none), pfad the file's full path.
extern "C" void SchreibstoerungSetzen(const char* name, const char* pfad) { setzen(name, pfad); }

// For a test program that links this file: the step runs once, right after the next fsync of the folder of the file
// at pfad (its full path) that goes through, and no fault is set.
extern "C" void SchreibstoerungNachOrdnersync(const char* pfad, void (*schritt)()) {
  setzen(nullptr, pfad);
  nachOrdnersync.store(schritt);
}

extern "C" int fsync(int fd) {
  if (art.load() == Art::sync && betroffen(fd)) return errno = ENOSPC, -1;
  if (ordnerBetroffen(fd)) return errno = EIO, -1;
  const int r = static_cast<int>(::syscall(SYS_fsync, fd));
  if (r == 0 && nachOrdnersync.load() && istOrdner(fd))
    if (void (*schritt)() = nachOrdnersync.exchange(nullptr)) {
      const int e = errno;
      schritt();
      errno = e;
    }
  return r;
}

extern "C" int fdatasync(int fd) {
  if (art.load() == Art::sync && betroffen(fd)) return errno = ENOSPC, -1;
  return static_cast<int>(::syscall(SYS_fdatasync, fd));
}

extern "C" ssize_t pwrite(int fd, const void* bytes, size_t n, off_t stelle) {
  if (ausserFolge(fd, stelle)) return errno = ESPIPE, -1;
  const ssize_t m = ::syscall(SYS_pwrite64, fd, bytes, n, stelle);
  geschrieben(fd, stelle, m);
  return m;
}

extern "C" ssize_t pwrite64(int fd, const void* bytes, size_t n, off_t stelle) { return pwrite(fd, bytes, n, stelle); }

extern "C" ssize_t write(int fd, const void* bytes, size_t n) {
  off_t stelle = 0;
  if (art.load() == Art::folge) {
    stelle = ::lseek(fd, 0, SEEK_CUR);
    if (stelle >= 0 && ausserFolge(fd, stelle)) return errno = ESPIPE, -1;
  }
  const ssize_t m = ::syscall(SYS_write, fd, bytes, n);
  if (art.load() == Art::folge && stelle >= 0) geschrieben(fd, stelle, m);
  return m;
}

extern "C" int openat(int ordner, const char* name, int flags, ...) {
  // The mode the variadic argument carries, where the open makes a file.
  mode_t modus = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list args;
    va_start(args, flags);
    modus = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
  }
  if (ohneTmpfile.load() && (flags & O_TMPFILE) == O_TMPFILE) return errno = EOPNOTSUPP, -1;
  return static_cast<int>(::syscall(SYS_openat, ordner, name, flags, modus));
}

// The same function under the name that 64-bit file offsets give it.
extern "C" int openat64(int ordner, const char* name, int flags, ...) __attribute__((alias("openat")));

extern "C" int close(int fd) {
  const bool fehler = art.load() == Art::schliessen && betroffen(fd);
  if (fd >= 0 && fd < kDeskriptoren) naechste[fd].store(0);
  const int r = static_cast<int>(::syscall(SYS_close, fd));
  if (r == 0 && fehler) return errno = EIO, -1;
  return r;
}
