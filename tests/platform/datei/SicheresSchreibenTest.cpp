#include "Anhalten.h"
#include "platform/datei/Journalformat.h"
#include "platform/datei/Pruefsumme.h"
#include "platform/datei/SicheresSchreiben.h"
#include "platform/dienste/Papierkorb.h"
#include "platform/vb/IniDatei.h"
#include "support/kern/Abgebrochen.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/TestUmgebung.h"
#include "support/kern/Warten.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <functional>
#include <iostream>
#include <map>
#include <thread>
#include <utility>
#include <vector>

namespace {

// A file system without hard links, while a test says so: a second name for a file fails as it does there
// (Qt's own link that names a new unnamed file stays).
bool ohneLinks = false;

// A file system without locks, while a test says so.
bool ohneSperren = false;

// The syncs of folders, counted while a test says so; with ordnerSyncFehler each fails with that error (EIO: a
// share that failed it; EROFS: a file system that turned read-only after an error; EINVAL: one that syncs no
// folders).
bool syncsZaehlen = false;
int ordnerSyncFehler = 0;
int ordnerSyncs = 0;
// A folder that cannot be opened to be synced (no descriptor left), while a test says so; the syncs of a whole file
// system counted, and failing with syncfsFehler.
bool ordnerOeffnenFehler = false;
int syncfsAufrufe = 0;
int syncfsFehler = 0;

struct stat dateiStat(const QString& pfad) {
  struct stat st {};
  ::lstat(QFile::encodeName(pfad).constData(), &st);
  return st;
}

constexpr const char* kZugriffsliste = "system.posix_acl_access";

// An access list as the file system stores it: owner, the user, the owning group and the mask rw, others
// nothing.
QByteArray zugriffslisteMit(uid_t benutzer) {
  QByteArray b;
  auto eintrag = [&](quint16 art, quint16 rechte, quint32 id) {
    b.append(reinterpret_cast<const char*>(&art), 2).append(reinterpret_cast<const char*>(&rechte), 2);
    b.append(reinterpret_cast<const char*>(&id), 4);
  };
  const quint32 version = 2, keine = 0xFFFFFFFF;
  b.append(reinterpret_cast<const char*>(&version), 4);
  eintrag(0x01, 6, keine);     // the owner
  eintrag(0x02, 6, benutzer);  // one more user
  eintrag(0x04, 6, keine);     // the owning group
  eintrag(0x10, 6, keine);     // the mask
  eintrag(0x20, 0, keine);     // others
  return b;
}

QByteArray zugriffsliste(const QString& pfad) {
  char puffer[512];
  const ssize_t n = ::getxattr(QFile::encodeName(pfad).constData(), kZugriffsliste, puffer, sizeof puffer);
  return n > 0 ? QByteArray(puffer, n) : QByteArray();
}

}  // namespace

namespace {

// A share as sshfs and other FUSE file systems without their own inode numbers show it, while a test says so:
// each name of a file in the folder has a number of its own (a descriptor the one of the name it was opened by),
// and a rename cannot refuse to replace.
bool wieFuse = false;
QByteArray fuseOrdner;

// Faults at the journal after it has its name, while a test says so: its removal (at the look before it, or at the
// unlink itself), its opening by name to be read, and a write through its descriptor fail with EIO.
bool journalOeffnenFehler = false;
bool journalLesenFehler = false;
bool journalEntfernenFehler = false;
bool journalSchreibFehler = false;

bool journalName(const char* name) {
  const size_t n = std::strlen(name);
  return n >= 8 && std::strcmp(name + n - 8, "-journal") == 0;
}

QByteArray deskriptorPfad(int fd) {
  char ziel[4096];
  const ssize_t n = ::readlink(("/proc/self/fd/" + QByteArray::number(fd)).constData(), ziel, sizeof ziel);
  return n > 0 ? QByteArray(ziel, n) : QByteArray();
}

// The number a FUSE share gives the name (its path in the folder, or a removed name's).
void nummerNachName(struct stat* st, const QByteArray& pfad) {
  if (wieFuse && S_ISREG(st->st_mode) && pfad.startsWith(fuseOrdner + '/'))
    st->st_ino = 1000000 + qHash(pfad) % 1000000;
}

// A share on another computer's server, while a test says so: the folder is of a kind whose locks reach this computer
// only (and numbers names anew), a lock of a save there is not seen here (every lock is free), and its server's clock
// is uhrVersatz seconds off this computer's (the times of the files in the folder show it).
bool andererRechner = false;
qint64 uhrVersatz = 0;
// The journal's state cannot be looked at (EIO), while a test says so.
bool journalStatFehler = false;

void uhrDesServers(struct stat* st, const QByteArray& pfad) {
  if (andererRechner && uhrVersatz != 0 && S_ISREG(st->st_mode) && pfad.startsWith(fuseOrdner + '/')) {
    st->st_mtim.tv_sec += uhrVersatz;
    st->st_ctim.tv_sec += uhrVersatz;
  }
}

}  // namespace

extern "C" int fstatat(int ordner, const char* name, struct stat* st, int flags) noexcept {
  if (journalStatFehler && journalName(name)) {
    errno = EIO;
    return -1;
  }
  const int r = static_cast<int>(::syscall(SYS_newfstatat, ordner, name, st, flags));
  Anhalten::nachBlick(name);
  if (r == 0 && (wieFuse || andererRechner) && name[0] != '\0') {
    const QByteArray pfad = name[0] == '/' ? QByteArray(name) : deskriptorPfad(ordner) + '/' + name;
    nummerNachName(st, pfad);
    uhrDesServers(st, pfad);
  }
  return r;
}

extern "C" int fstat(int fd, struct stat* st) noexcept {
  const int r = static_cast<int>(::syscall(SYS_fstat, fd, st));
  if (r == 0 && (wieFuse || andererRechner)) {
    const QByteArray pfad = deskriptorPfad(fd);
    nummerNachName(st, pfad);
    uhrDesServers(st, pfad);
  }
  return r;
}

extern "C" int fstatfs(int fd, struct statfs* fs) noexcept {
  const int r = static_cast<int>(::syscall(SYS_fstatfs, fd, fs));
  if (r == 0 && andererRechner && deskriptorPfad(fd).startsWith(fuseOrdner)) fs->f_type = 0x65735546;  // FUSE
  return r;
}

// The error a rename that must not replace gets where the file system cannot refuse to (0: it can).
int ohneNoreplace = 0;
// The error every rename gets while a test says so (EXDEV: into another file system).
int umbenennenFehler = 0;

// A journal removed as soon as it has its name (a start elsewhere put it back), while a test says so.
bool journalGleichWeg = false;

extern "C" int renameat2(int von, const char* alt, int nach, const char* neu, unsigned int flags) noexcept {
  if (umbenennenFehler) {
    errno = umbenennenFehler;
    return -1;
  }
  if ((wieFuse || ohneNoreplace) && flags != 0) {
    errno = wieFuse ? EINVAL : ohneNoreplace;
    return -1;
  }
  const int r = static_cast<int>(::syscall(SYS_renameat2, von, alt, nach, neu, flags));
  if (r == 0 && journalGleichWeg && journalName(neu)) ::syscall(SYS_unlinkat, nach, neu, 0);
  return r;
}

extern "C" int unlinkat(int ordner, const char* name, int flags) noexcept {
  if (journalEntfernenFehler && journalName(name)) {
    errno = EIO;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_unlinkat, ordner, name, flags));
}

extern "C" int openat(int ordner, const char* name, int flags, ...) {
  mode_t modus = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list args;
    va_start(args, flags);
    modus = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
  }
  if (wieFuse && (flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  if (journalLesenFehler && (flags & (O_PATH | O_CREAT | O_ACCMODE)) == O_RDONLY && journalName(name)) {
    errno = EIO;
    return -1;
  }
  if (journalOeffnenFehler && (flags & O_PATH) && journalName(name)) {
    errno = EIO;
    return -1;
  }
  if (ordnerOeffnenFehler && (flags & O_DIRECTORY) && std::strcmp(name, ".") == 0) {
    errno = EMFILE;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_openat, ordner, name, flags, modus));
}

// Reads and writes of a journal through a descriptor, counted while a test says so (a renewal reads the end back and
// writes a byte of it).
bool journalZugriffeZaehlen = false;
std::atomic<int> journalZugriffe{0};

// Called at the write of a journal's done mark while a test says so; true: the write fails (EIO).
std::function<bool()> beimErledigtSchreiben;
// Called once after the next write into a journal, while a test says so.
std::function<void()> nachJournalSchreiben;

extern "C" ssize_t pwrite(int fd, const void* bytes, size_t n, off_t stelle) {
  if (journalZugriffeZaehlen && journalName(deskriptorPfad(fd).constData())) ++journalZugriffe;
  if (beimErledigtSchreiben &&
      QByteArrayView(static_cast<const char*>(bytes), static_cast<qsizetype>(n))
          .contains(Journalformat::kMarkeErledigt) &&
      journalName(deskriptorPfad(fd).constData()) && beimErledigtSchreiben()) {
    errno = EIO;
    return -1;
  }
  if (journalSchreibFehler && journalName(deskriptorPfad(fd).constData())) {
    errno = EIO;
    return -1;
  }
  const ssize_t geschrieben = ::syscall(SYS_pwrite64, fd, bytes, n, stelle);
  if (nachJournalSchreiben && journalName(deskriptorPfad(fd).constData()))
    std::exchange(nachJournalSchreiben, nullptr)();
  return geschrieben;
}

// Another file put under a journal's name as soon as its old bytes were first read (to be judged), while a test says
// so: the file that takes the name.
QByteArray tauschNachPruefung;

extern "C" ssize_t pread64(int fd, void* ziel, size_t n, off_t stelle);
extern "C" ssize_t pread(int fd, void* ziel, size_t n, off_t stelle) { return pread64(fd, ziel, n, stelle); }
extern "C" ssize_t pread64(int fd, void* ziel, size_t n, off_t stelle) {
  const QByteArray pfad = journalZugriffeZaehlen || !tauschNachPruefung.isEmpty() ? deskriptorPfad(fd) : QByteArray();
  if (journalZugriffeZaehlen && journalName(pfad.constData())) ++journalZugriffe;
  const ssize_t r = ::syscall(SYS_pread64, fd, ziel, n, stelle);
  if (!tauschNachPruefung.isEmpty() && stelle == 0 && journalName(pfad.constData())) {
    const QByteArray tausch = std::exchange(tauschNachPruefung, QByteArray());
    ::syscall(SYS_renameat2, AT_FDCWD, tausch.constData(), AT_FDCWD, pfad.constData(), 0);
  }
  return r;
}

// Something happens when the file is cut to the length of its old bytes, as the writer does after putting them back.
std::function<void()> beimZurueckschneiden;

extern "C" int ftruncate(int fd, off_t laenge) noexcept {
  if (beimZurueckschneiden && !journalName(deskriptorPfad(fd).constData())) {
    const std::function<void()> f = std::move(beimZurueckschneiden);
    beimZurueckschneiden = nullptr;
    f();
  }
  return static_cast<int>(::syscall(SYS_ftruncate, fd, laenge));
}

extern "C" int linkat(int von, const char* alt, int nach, const char* neu, int flags) noexcept {
  if (ohneLinks && std::strncmp(alt, "/proc/", 6) != 0) {
    errno = EPERM;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_linkat, von, alt, nach, neu, flags));
}

extern "C" int flock(int fd, int art) noexcept {
  // The lock of a save on another computer does not reach this one.
  if (andererRechner) return 0;
  if (ohneSperren) {
    errno = ENOLCK;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_flock, fd, art));
}

extern "C" int syncfs(int fd) noexcept {
  ++syncfsAufrufe;
  if (syncfsFehler) {
    errno = syncfsFehler;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_syncfs, fd));
}

// The journal's sync fails (EIO) while a test says so; and something happens as soon as a journal marked done was
// synced (another start that takes it).
bool journalSyncFehler = false;
std::function<void()> nachErledigtSync;

extern "C" int fsync(int fd) {
  if ((journalSyncFehler || nachErledigtSync) && journalName(deskriptorPfad(fd).constData())) {
    if (journalSyncFehler) {
      errno = EIO;
      return -1;
    }
    const int r = static_cast<int>(::syscall(SYS_fsync, fd));
    char marke[8] = {};
    const off_t ende = ::lseek(fd, 0, SEEK_END);
    if (ende >= Journalformat::kFest && ::pread(fd, marke, 8, ende - Journalformat::kFest) == 8 &&
        std::memcmp(marke, Journalformat::kMarkeErledigt, 8) == 0) {
      const std::function<void()> f = std::move(nachErledigtSync);
      nachErledigtSync = nullptr;
      f();
    }
    return r;
  }
  struct stat st {};
  if (syncsZaehlen && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ++ordnerSyncs;
    if (ordnerSyncFehler) {
      errno = ordnerSyncFehler;
      return -1;
    }
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

class SicheresSchreibenTest : public KartulonTest {
 protected:
  void TearDown() override {
    syncsZaehlen = ordnerOeffnenFehler = false;
    ordnerSyncFehler = syncfsAufrufe = syncfsFehler = 0;
    wieFuse = journalOeffnenFehler = journalEntfernenFehler = journalSchreibFehler = journalGleichWeg = false;
    beimErledigtSchreiben = nullptr;
    nachJournalSchreiben = nullptr;
    andererRechner = journalStatFehler = journalSyncFehler = journalLesenFehler = false;
    uhrVersatz = 0;
    nachErledigtSync = nullptr;
    beimZurueckschneiden = nullptr;
    journalZugriffeZaehlen = false;
    tauschNachPruefung.clear();
    ohneNoreplace = umbenennenFehler = 0;
    ohneLinks = ohneSperren = false;
    KartulonTest::TearDown();
  }
  QString ordner() const { return programmOrdner(); }
  // Gives the file a modification time that many seconds before now.
  static void altern(const QString& pfad, qint64 sekunden) { EXPECT_TRUE(DateiAltern(pfad, sekunden)); }
  QStringList dateien() const {
    return QDir(ordner()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
  }
  // What a start elsewhere does with the file's journal: its old bytes (laenge of them) into the file, the file cut to
  // their length, and the journal gone.
  static void zurueckspielen(const QString& datei, qsizetype laenge) {
    const QByteArray j = dateiLesen(datei + "-journal");
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.write(j.left(laenge)), laenge);
    ASSERT_TRUE(f.resize(laenge));
    f.close();
    ASSERT_TRUE(QFile::remove(datei + "-journal"));
  }
  // The folder emptied, and kunden.dat in it with the bytes and a second name (zweit.dat), so that every save of it
  // is a rewrite in place; its path.
  QString zumUeberschreiben(const QByteArray& bytes) {
    for (const QString& n : dateien()) QFile::remove(ordner() + '/' + n);
    const QString kunden = dateiSchreiben(ordner() + "/kunden.dat", bytes);
    EXPECT_EQ(::link(QFile::encodeName(kunden).constData(), QFile::encodeName(ordner() + "/zweit.dat").constData()), 0);
    return kunden;
  }

  // Runs f with the process's file-size limit set to `grenze` bytes (a write past it fails half-way, as
  // on a full disk).
  template <class F>
  void mitGroessenGrenze(rlim_t grenze, F f) {
    rlimit alt{};
    getrlimit(RLIMIT_FSIZE, &alt);
    auto altesSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit neu = alt;
    neu.rlim_cur = grenze;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &neu), 0);
    f();
    setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, altesSignal);
  }
};

TEST_F(SicheresSchreibenTest, AWriteThatFailsHalfWayLeavesTheOldFile) {
  const QString pfad = dateiSchreiben(tempPfad("daten.txt"), "alter Inhalt\r\n");
  const QByteArray neu(4096, 'x');
  int nummer = 0;
  mitGroessenGrenze(1000, [&] { nummer = DateiSicherSchreiben(pfad, neu); });
  EXPECT_NE(nummer, 0);
  EXPECT_EQ(dateiLesen(pfad), QByteArray("alter Inhalt\r\n"));
  EXPECT_EQ(QDir(tempPfad("")).entryList(QDir::Files), QStringList{"daten.txt"});  // nothing left beside it
  EXPECT_EQ(DateiSicherSchreiben(pfad, neu), 0);
  EXPECT_EQ(dateiLesen(pfad), neu);
}

TEST_F(SicheresSchreibenTest, ASettingsWriteThatFailsHalfWayLeavesTheOldFile) {
  QByteArray alt = "[Kartulon]\r\n";
  for (int i = 0; i < 50; ++i) alt += QStringLiteral("Schluessel%1=Wert %1\r\n").arg(i).toLatin1();
  const QString pfad = dateiSchreiben(tempPfad("Test.ini"), alt);
  bool ok = true;
  mitGroessenGrenze(static_cast<rlim_t>(alt.size() + 10),
                    [&] { ok = Profil::schreiben(pfad, "Kartulon", "Lang", QString(500, u'y')); });
  EXPECT_FALSE(ok);
  EXPECT_EQ(dateiLesen(pfad), alt);
  EXPECT_EQ(Profil::lesen(pfad, "Kartulon", "Schluessel7", "fehlt"), QStringLiteral("Wert 7"));
}

// Written in pieces: the file takes the old one's place only when finished, whole; a piece that fails
// half-way, or a writer left unfinished, leaves the old file and nothing beside it.
TEST_F(SicheresSchreibenTest, PiecesReplaceTheFileOnlyWhenFinishedWhole) {
  const QString pfad = dateiSchreiben(tempPfad("daten.txt"), "alter Inhalt\r\n");
  const QByteArray teil(700, 'x');
  {
    SichererSchreiber datei(pfad);
    EXPECT_TRUE(datei.schreiben(teil));
    EXPECT_EQ(dateiLesen(pfad), QByteArray("alter Inhalt\r\n"));  // not yet in place
  }
  EXPECT_EQ(dateiLesen(pfad), QByteArray("alter Inhalt\r\n"));
  EXPECT_EQ(QDir(tempPfad("")).entryList(QDir::Files), QStringList{"daten.txt"});

  // The second piece passes the size limit: the same error as the file written at once.
  int nummerAufEinmal = 0, fehlerAufEinmal = 0, nummer = 0, fehler = 0;
  bool zweites = true, drittes = true;
  mitGroessenGrenze(1000, [&] {
    nummerAufEinmal = DateiSicherSchreiben(pfad, teil + teil + teil, &fehlerAufEinmal);
    SichererSchreiber datei(pfad);
    datei.schreiben(teil);
    zweites = datei.schreiben(teil);
    drittes = datei.schreiben(teil);
    nummer = datei.abschliessen(&fehler);
  });
  EXPECT_FALSE(zweites);
  EXPECT_FALSE(drittes);
  EXPECT_NE(nummer, 0);
  EXPECT_EQ(nummer, nummerAufEinmal);
  EXPECT_EQ(fehler, fehlerAufEinmal);
  EXPECT_NE(fehler, 0);
  EXPECT_EQ(dateiLesen(pfad), QByteArray("alter Inhalt\r\n"));
  EXPECT_EQ(QDir(tempPfad("")).entryList(QDir::Files), QStringList{"daten.txt"});

  SichererSchreiber datei(pfad);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(datei.schreiben(teil));
  EXPECT_EQ(datei.abschliessen(), 0);
  EXPECT_EQ(dateiLesen(pfad), teil + teil + teil);
  EXPECT_EQ(QDir(tempPfad("")).entryList(QDir::Files), QStringList{"daten.txt"});
}

// After the rename the folder is synced, so that a power cut cannot bring the old file back after the save
// said it was done; a folder that cannot be synced is no failure of the save.
// The folder is synced after the rename, and after a new file's name: a power cut must bring back neither the
// old file nor take the new one's name. A folder that cannot be synced leaves the save reported as not done.
TEST_F(SicheresSchreibenTest, TheFolderIsSyncedAfterTheRename) {
  const QString pfad = dateiSchreiben(ordner() + "/kunden.dat", "alt");
  syncsZaehlen = true;
  EXPECT_EQ(DateiSicherSchreiben(pfad, "neu"), 0);
  EXPECT_EQ(ordnerSyncs, 1);
  EXPECT_EQ(DateiSicherSchreiben(ordner() + "/neu.dat", "neu"), 0);
  EXPECT_EQ(ordnerSyncs, 2);
  // A sync that fails (an I/O error, or a file system that turned read-only after one, whose rename may never reach
  // the disk): the file is in place all the same, and the writer says so, with its state as written.
  for (const int fehlerNr : {EIO, EROFS}) {
    SCOPED_TRACE(std::strerror(fehlerNr));
    ordnerSyncFehler = fehlerNr;
    int fehler = 0;
    EXPECT_NE(DateiSicherSchreiben(pfad, "neuer", &fehler), 0);
    EXPECT_EQ(fehler, fehlerNr);
    const QByteArray ersetzt = "ersetzt, nicht gesichert";
    {
      SichererSchreiber datei(pfad);
      datei.schreiben(ersetzt);
      EXPECT_NE(datei.abschliessen(), 0);
      EXPECT_EQ(datei.stufe(), SichererSchreiber::Stufe::ungesichert);
      EXPECT_EQ(datei.stand().groesse, ersetzt.size());
    }
    EXPECT_EQ(dateiLesen(pfad), ersetzt);
  }
  // A file system that syncs no folders says so, and that is no failure.
  ordnerSyncFehler = EINVAL;
  EXPECT_EQ(DateiSicherSchreiben(pfad, "am neuesten"), 0);
  EXPECT_EQ(dateiLesen(pfad), "am neuesten");
}

// A folder that cannot be opened to be synced (no descriptor left, or one the user may write but not read) has its
// file system synced through the file instead, for the rename and for a journal's making; where that fails too, the
// write is not said to be safe.
TEST_F(SicheresSchreibenTest, AFolderThatCannotBeOpenedIsSyncedThroughItsFile) {
  const QString kunden = dateiSchreiben(ordner() + "/kunden.dat", "alt");
  ASSERT_EQ(::link(QFile::encodeName(kunden).constData(), QFile::encodeName(ordner() + "/zweit.dat").constData()), 0);
  const QString eins = dateiSchreiben(ordner() + "/eins.dat", "alt");
  ordnerOeffnenFehler = true;
  {
    SichererSchreiber datei(kunden);
    ASSERT_TRUE(datei.imOrt());
    EXPECT_EQ(syncfsAufrufe, 1);  // the journal's name
    datei.schreiben("neu");
    EXPECT_EQ(datei.abschliessen(), 0);
  }
  EXPECT_EQ(DateiSicherSchreiben(eins, "neu"), 0);
  EXPECT_EQ(syncfsAufrufe, 2);
  EXPECT_EQ(dateiLesen(kunden), "neu");
  EXPECT_EQ(dateiLesen(eins), "neu");

  syncfsFehler = EIO;
  {
    SichererSchreiber datei(kunden);
    datei.schreiben("neuer");
    EXPECT_NE(datei.abschliessen(), 0);
    EXPECT_EQ(datei.ablehnung(), SichererSchreiber::Ablehnung::ohneJournal);
  }
  EXPECT_EQ(dateiLesen(kunden), "neu");
  {
    SichererSchreiber datei(eins);
    datei.schreiben("neuer");
    EXPECT_NE(datei.abschliessen(), 0);
    EXPECT_EQ(datei.stufe(), SichererSchreiber::Stufe::ungesichert);
  }
  EXPECT_EQ(dateien(), (QStringList{"eins.dat", "kunden.dat", "zweit.dat"}));
}

// A copy is one only when its name is on disk: where the folder cannot be synced, DateiKopieren leaves nothing and
// says so, and DateiVerschieben's copy never takes the old name away first; its rename says that the new name may not
// last.
TEST_F(SicheresSchreibenTest, ACopyOrAMoveWhoseFolderCannotBeSyncedSaysSo) {
  const QString quelle = dateiSchreiben(ordner() + "/quelle.dat", "Adressen");
  const Ordnertor::Offen offen = Ordnertor::oeffnen(quelle);
  ASSERT_TRUE(offen.da());
  syncsZaehlen = true;
  ordnerSyncFehler = EIO;
  EXPECT_EQ(DateiKopieren(offen.fd, Ordnertor::finden(ordner() + "/kopie.dat")), EIO);
  EXPECT_FALSE(QFileInfo::exists(ordner() + "/kopie.dat"));

  int ungesichert = 0;
  EXPECT_EQ(
      DateiVerschieben(Ordnertor::finden(quelle), Ordnertor::finden(ordner() + "/verschoben.dat"), false, &ungesichert),
      0);
  EXPECT_EQ(ungesichert, EIO);
  EXPECT_EQ(dateiLesen(ordner() + "/verschoben.dat"), "Adressen");

  // Into another file system (EXDEV) by a copy: the old name stays where the copy's name cannot be synced.
  const QString anderswo = dateiSchreiben(tempPfad("anderswo.dat"), "von anderswo");
  umbenennenFehler = EXDEV;
  EXPECT_EQ(DateiVerschieben(Ordnertor::finden(anderswo), Ordnertor::finden(ordner() + "/herein.dat"), false), EIO);
  EXPECT_EQ(dateiLesen(anderswo), "von anderswo");
  EXPECT_FALSE(QFileInfo::exists(ordner() + "/herein.dat"));
  ordnerSyncFehler = 0;
  EXPECT_EQ(
      DateiVerschieben(Ordnertor::finden(anderswo), Ordnertor::finden(ordner() + "/herein.dat"), false, &ungesichert),
      0);
  EXPECT_EQ(ungesichert, 0);
  EXPECT_FALSE(QFileInfo::exists(anderswo));
  EXPECT_EQ(dateiLesen(ordner() + "/herein.dat"), "von anderswo");
}

// The backup copy the caller asks for stands while the file is written, holds the old bytes, and goes after
// a good write unless the caller keeps it; an old copy in another case goes first. Through a symbolic link
// the file it points to is written and the link stays.
TEST_F(SicheresSchreibenTest, ABackupCopyHoldsTheOldBytesWhileTheFileIsWritten) {
  const QString kunden = dateiSchreiben(ordner() + "/Kunden.dat", "alt");
  const QString bak = ordner() + "/Kunden.BAK";
  dateiSchreiben(ordner() + "/kunden.bak", "alte Sicherung");
  {
    SichererSchreiber datei(kunden, bak);
    EXPECT_FALSE(datei.ohneSicherung());
    EXPECT_FALSE(datei.imOrt());
    EXPECT_EQ(dateien(), (QStringList{"Kunden.BAK", "Kunden.dat"}));
    EXPECT_EQ(dateiLesen(bak), "alt");
    EXPECT_TRUE(datei.schreiben("neu"));
    EXPECT_EQ(datei.abschliessen(), 0);
  }
  EXPECT_EQ(dateiLesen(kunden), "neu");
  EXPECT_EQ(dateien(), QStringList{"Kunden.dat"});

  {
    SichererSchreiber datei(kunden, bak);
    datei.sicherungBehalten();
    datei.schreiben("neuer");
    EXPECT_EQ(datei.abschliessen(), 0);
  }
  EXPECT_EQ(dateiLesen(bak), "neu");

  // A copy left by a killed save is a second name of the file: it goes, and does not make the file one with
  // two names (which would be rewritten in place).
  QFile::remove(bak);
  ASSERT_EQ(::link(QFile::encodeName(kunden).constData(), QFile::encodeName(bak).constData()), 0);
  {
    SichererSchreiber datei(kunden, bak);
    EXPECT_FALSE(datei.imOrt());
    datei.schreiben("nach dem Abbruch");
    EXPECT_EQ(datei.abschliessen(), 0);
  }
  EXPECT_EQ(dateien(), QStringList{"Kunden.dat"});

  // A file that does not exist: an old copy goes once the file stands, none is made.
  const QString fehlt = ordner() + "/Fehlt.dat";
  dateiSchreiben(ordner() + "/Fehlt.BAK", "alt");
  {
    SichererSchreiber datei(fehlt, ordner() + "/Fehlt.BAK");
    EXPECT_FALSE(datei.ohneSicherung());
    datei.schreiben("erste");
    EXPECT_EQ(dateiLesen(ordner() + "/Fehlt.BAK"), "alt");
    EXPECT_EQ(datei.abschliessen(), 0);
  }
  EXPECT_EQ(dateiLesen(fehlt), "erste");
  EXPECT_FALSE(QFileInfo::exists(ordner() + "/Fehlt.BAK"));

  ASSERT_TRUE(QFile::link(kunden, ordner() + "/Verweis.dat"));
  {
    SichererSchreiber datei(ordner() + "/Verweis.dat", ordner() + "/Verweis.BAK");
    EXPECT_EQ(dateiLesen(ordner() + "/Verweis.BAK"), "nach dem Abbruch");
    datei.schreiben("durch den Verweis");
    EXPECT_EQ(datei.abschliessen(), 0);
  }
  EXPECT_TRUE(QFileInfo(ordner() + "/Verweis.dat").isSymLink());
  EXPECT_EQ(dateiLesen(kunden), "durch den Verweis");
  EXPECT_FALSE(QFileInfo::exists(ordner() + "/Verweis.BAK"));
}

// Where no copy can be made the writer says so before anything is written: the caller may go on (a rename
// never cuts the file) or stop, and the file stays. A file named like its own copy is never removed as one.
TEST_F(SicheresSchreibenTest, ABackupThatCannotBeMadeIsSaidBeforeAnythingIsWritten) {
  const QString kunden = dateiSchreiben(ordner() + "/Kunden.dat", "Daten");
  QDir().mkpath(ordner() + "/Kunden.BAK/drin");  // cannot be removed
  {
    SichererSchreiber datei(kunden, ordner() + "/Kunden.BAK");
    EXPECT_TRUE(datei.ohneSicherung());
    EXPECT_EQ(dateiLesen(kunden), "Daten");
    datei.schreiben("neu");
    EXPECT_EQ(datei.abschliessen(), 0);
  }
  EXPECT_EQ(dateiLesen(kunden), "neu");
  EXPECT_TRUE(QFileInfo(ordner() + "/Kunden.BAK").isDir());

  const QString archiv = dateiSchreiben(ordner() + "/Archiv.bak", "wertvoll");
  {
    SichererSchreiber datei(archiv, ordner() + "/Archiv.BAK");
    EXPECT_TRUE(datei.ohneSicherung());
  }
  EXPECT_EQ(dateiLesen(archiv), "wertvoll");
  // Rewritten in place (a second name), the file has its journal: it is written, and the name that
  // would be its copy is the file itself still.
  ASSERT_EQ(::link(QFile::encodeName(archiv).constData(), QFile::encodeName(ordner() + "/Zweitname.bak").constData()),
            0);
  {
    SichererSchreiber datei(archiv, ordner() + "/Archiv.BAK");
    EXPECT_TRUE(datei.imOrt());
    EXPECT_TRUE(datei.ohneSicherung());
    EXPECT_TRUE(datei.schreiben("neu"));
    EXPECT_EQ(datei.abschliessen(), 0);
  }
  EXPECT_EQ(dateiLesen(archiv), "neu");
  EXPECT_EQ(dateiLesen(ordner() + "/Zweitname.bak"), "neu");
}

// Where the file system has no links the backup is a copy, and a copy that cannot be made whole is none.
TEST_F(SicheresSchreibenTest, WithoutLinksTheBackupIsACopy) {
  const QString kunden = dateiSchreiben(ordner() + "/Kunden.dat", QByteArray(5000, 'a'));
  const QString bak = ordner() + "/Kunden.BAK";
  ohneLinks = true;
  {
    SichererSchreiber datei(kunden, bak);
    ohneLinks = false;
    EXPECT_FALSE(datei.ohneSicherung());
    datei.schreiben("neu");
    datei.sicherungBehalten();
    ASSERT_EQ(datei.abschliessen(), 0);
  }
  EXPECT_EQ(dateiLesen(bak), QByteArray(5000, 'a'));  // a copy, not a second name of the replaced file
  EXPECT_NE(dateiStat(bak).st_ino, dateiStat(kunden).st_ino);

  // The copy stops at the file size limit: no backup, and nothing of it left.
  dateiSchreiben(kunden, QByteArray(5000, 'b'));
  bool ohne = false;
  mitGroessenGrenze(1000, [&] {
    ohneLinks = true;
    SichererSchreiber datei(kunden, bak);
    ohneLinks = false;
    ohne = datei.ohneSicherung();
  });
  EXPECT_TRUE(ohne);
  EXPECT_EQ(dateien(), QStringList{"Kunden.dat"});
  EXPECT_EQ(dateiLesen(kunden), QByteArray(5000, 'b'));
}

// A file with a second name (a hard link) is rewritten in place, so that both names see the new bytes:
// its journal (a name of its own, not the backup copy's) holds the old bytes until the file is written and
// cut to its new length, and then goes; an old backup copy stays until then.
TEST_F(SicheresSchreibenTest, AFileWithASecondNameIsRewrittenInPlace) {
  const QString kunden = dateiSchreiben(ordner() + "/kunden.dat", "die alten Adressen, lang");
  const QString zweit = ordner() + "/zweitname.dat";
  ASSERT_EQ(::link(QFile::encodeName(kunden).constData(), QFile::encodeName(zweit).constData()), 0);
  dateiSchreiben(ordner() + "/kunden.BAK", "eine alte Sicherung");
  const ino_t inode = dateiStat(kunden).st_ino;
  {
    SichererSchreiber datei(kunden, ordner() + "/kunden.BAK");
    EXPECT_TRUE(datei.imOrt());
    EXPECT_FALSE(datei.ohneSicherung());
    EXPECT_EQ(datei.journal(), ordner() + "/kunden.dat-journal");
    EXPECT_EQ(dateien(), (QStringList{"kunden.BAK", "kunden.dat", "kunden.dat-journal", "zweitname.dat"}));
    EXPECT_TRUE(dateiLesen(datei.journal()).startsWith("die alten Adressen, lang"));
    EXPECT_TRUE(datei.schreiben("neu, "));
    EXPECT_TRUE(datei.schreiben("kurz"));
    EXPECT_EQ(dateiLesen(ordner() + "/kunden.BAK"), "eine alte Sicherung");
    EXPECT_EQ(datei.abschliessen(), 0);
    EXPECT_EQ(datei.stand().inode, inode);
    EXPECT_EQ(datei.stand().groesse, 9);
  }
  EXPECT_EQ(dateiLesen(kunden), "neu, kurz");
  EXPECT_EQ(dateiLesen(zweit), "neu, kurz");
  EXPECT_EQ(dateiStat(kunden).st_ino, inode);
  EXPECT_EQ(dateiStat(kunden).st_nlink, 2u);
  EXPECT_EQ(dateien(), (QStringList{"kunden.dat", "zweitname.dat"}));

  // Kept as the caller asks: the old bytes under the backup copy's name, once the file is whole.
  {
    SichererSchreiber datei(kunden, ordner() + "/kunden.BAK");
    datei.sicherungBehalten();
    EXPECT_TRUE(datei.schreiben("noch neuer"));
    EXPECT_FALSE(QFileInfo::exists(ordner() + "/kunden.BAK"));
    EXPECT_EQ(datei.abschliessen(), 0);
  }
  EXPECT_EQ(dateiLesen(ordner() + "/kunden.BAK"), "neu, kurz");
  QFile::remove(ordner() + "/kunden.BAK");

  // Without a copy asked for, the journal is all.
  EXPECT_EQ(DateiSicherSchreiben(zweit, "durch den zweiten Namen"), 0);
  EXPECT_EQ(dateiLesen(kunden), "durch den zweiten Namen");
  EXPECT_EQ(dateien(), (QStringList{"kunden.dat", "zweitname.dat"}));
}

// A write in place that fails half-way, or a writer left half-way, puts the old bytes back from the journal,
// and only then the journal goes; an old backup copy stays.
TEST_F(SicheresSchreibenTest, AWriteInPlaceThatFailsPutsTheOldBytesBack) {
  const QByteArray alt(3000, 'a');
  const QString kunden = dateiSchreiben(ordner() + "/kunden.dat", alt);
  ASSERT_EQ(::link(QFile::encodeName(kunden).constData(), QFile::encodeName(ordner() + "/zweit.dat").constData()), 0);
  dateiSchreiben(ordner() + "/kunden.BAK", "eine alte Sicherung");
  int nummer = 0, fehler = 0;
  bool alterInKopie = false;
  mitGroessenGrenze(4000, [&] {
    nummer = DateiSicherSchreiben(kunden, QByteArray(5000, 'x'), &fehler);
    SichererSchreiber datei(kunden, ordner() + "/kunden.BAK");
    datei.schreiben(QByteArray(2000, 'y'));
    datei.schreiben(QByteArray(2500, 'y'));  // past the limit
    EXPECT_NE(datei.abschliessen(), 0);
    alterInKopie = datei.stufe() == SichererSchreiber::Stufe::imJournal;
  });
  EXPECT_NE(nummer, 0);
  EXPECT_EQ(fehler, EFBIG);
  EXPECT_FALSE(alterInKopie);
  EXPECT_EQ(dateiLesen(kunden), alt);
  EXPECT_EQ(dateiLesen(ordner() + "/kunden.BAK"), "eine alte Sicherung");
  EXPECT_EQ(dateien(), (QStringList{"kunden.BAK", "kunden.dat", "zweit.dat"}));

  QFile::remove(ordner() + "/kunden.BAK");
  {
    SichererSchreiber datei(kunden);
    EXPECT_TRUE(datei.schreiben("halb"));
  }
  EXPECT_EQ(dateiLesen(kunden), alt);
  EXPECT_EQ(dateien(), (QStringList{"kunden.dat", "zweit.dat"}));
}

// On a share that numbers each name of a file anew (sshfs, FUSE) and cannot refuse to replace, the journal gets its
// name by a second name: it is still known as the writer's own and goes after a whole write, so that the next open
// finds nothing to put back; a backup copy made as a second name goes as well, and a file moved over another keeps
// nothing of it.
TEST_F(SicheresSchreibenTest, OnAShareThatNumbersEachNameAnewNothingOfTheWriterStays) {
  const QByteArray alt(5000, 'a');
  const QString kunden = dateiSchreiben(ordner() + "/kunden.dat", alt);
  ASSERT_EQ(::link(QFile::encodeName(kunden).constData(), QFile::encodeName(ordner() + "/zweit.dat").constData()), 0);
  fuseOrdner = QFile::encodeName(ordner());
  wieFuse = true;
  struct stat erster {
  }, zweiter{};
  ASSERT_EQ(::fstatat(AT_FDCWD, QFile::encodeName(kunden).constData(), &erster, 0), 0);
  ASSERT_EQ(::fstatat(AT_FDCWD, QFile::encodeName(ordner() + "/zweit.dat").constData(), &zweiter, 0), 0);
  ASSERT_NE(erster.st_ino, zweiter.st_ino);
  {
    SichererSchreiber datei(kunden);
    ASSERT_TRUE(datei.imOrt());
    datei.schreiben(QByteArray(7000, 'n'));
    EXPECT_EQ(datei.abschliessen(), 0);
  }
  EXPECT_EQ(dateien(), (QStringList{"kunden.dat", "zweit.dat"}));
  EXPECT_EQ(JournalEinspielen(kunden).art, Journalfund::Art::keiner);
  EXPECT_EQ(dateiLesen(ordner() + "/zweit.dat"), QByteArray(7000, 'n'));

  const QString eins = dateiSchreiben(ordner() + "/eins.dat", "alt");
  {
    SichererSchreiber datei(eins, ordner() + "/eins.BAK");
    ASSERT_FALSE(datei.imOrt());
    EXPECT_EQ(dateiLesen(ordner() + "/eins.BAK"), "alt");
    datei.schreiben("neu");
    EXPECT_EQ(datei.abschliessen(), 0);
  }
  EXPECT_EQ(dateiLesen(eins), "neu");
  EXPECT_FALSE(QFileInfo::exists(ordner() + "/eins.BAK"));

  // A rename the folder refuses (EXDEV) is done by a copy; the file it replaces is kept aside under a second name
  // until then, and goes with its own number.
  const Ordnertor::Ort von = Ordnertor::finden(dateiSchreiben(tempPfad("anderswo.dat"), "von anderswo"));
  EXPECT_EQ(DateiVerschieben(von, Ordnertor::finden(eins), true), 0);
  EXPECT_EQ(dateiLesen(eins), "von anderswo");
  EXPECT_EQ(dateien(), (QStringList{"eins.dat", "kunden.dat", "zweit.dat"}));
}

// Where the file system cannot refuse to replace in a rename (whichever way it says so), a rename that must not
// replace still never does: by a second name and the old one removed, or, without second names, by a look first.
// A save in place names its journal so and leaves nothing beside the file.
TEST_F(SicheresSchreibenTest, ARenameThatMustNotReplaceNeverDoesOnAnyFileSystem) {
  for (const int fehler : {EINVAL, ENOSYS, EOPNOTSUPP}) {
    for (const bool links : {true, false}) {
      SCOPED_TRACE(testing::Message() << std::strerror(fehler) << (links ? ", with links" : ", without links"));
      for (const QString& n : dateien()) QFile::remove(ordner() + '/' + n);
      ohneNoreplace = fehler;
      ohneLinks = !links;
      dateiSchreiben(ordner() + "/a", "a");
      dateiSchreiben(ordner() + "/b", "b");
      EXPECT_EQ(Ordnertor::umbenennen(ordner() + "/a", ordner() + "/b", false), EEXIST);
      EXPECT_EQ(Ordnertor::umbenennen(ordner() + "/a", ordner() + "/c", false), 0);
      EXPECT_EQ(dateien(), (QStringList{"b", "c"}));
      EXPECT_EQ(dateiLesen(ordner() + "/b"), "b");
      EXPECT_EQ(dateiLesen(ordner() + "/c"), "a");

      const QString kunden = dateiSchreiben(ordner() + "/kunden.dat", "alt");
      ASSERT_EQ(::chmod(QFile::encodeName(kunden).constData(), 0600), 0);
      if (links) {
        ASSERT_EQ(::link(QFile::encodeName(kunden).constData(), QFile::encodeName(ordner() + "/zweit.dat").constData()),
                  0);
      }
      SichererSchreiber datei(kunden);
      if (links) {
        EXPECT_TRUE(datei.imOrt());
      }
      datei.schreiben("neu");
      EXPECT_EQ(datei.abschliessen(), 0);
      EXPECT_EQ(dateiLesen(kunden), "neu");
      EXPECT_EQ(JournalEinspielen(kunden).art, Journalfund::Art::keiner);
      EXPECT_FALSE(QFileInfo::exists(kunden + "-journal"));
      ohneLinks = false;
      ohneNoreplace = 0;
    }
  }
}

// A file moved into the trash on such a share (the trash on the same one) arrives there under a name numbered anew:
// it is still the file moved, and stays there.
TEST_F(SicheresSchreibenTest, OnAShareThatNumbersEachNameAnewAFileGoesIntoTheTrash) {
  const QString mail = dateiSchreiben(ordner() + "/X-eMail-1.txt", "Mail");
  struct stat st {};
  ASSERT_EQ(::fstatat(AT_FDCWD, QFile::encodeName(mail).constData(), &st, 0), 0);
  const Ordnertor::Ordner o = Ordnertor::ordnerOeffnen(ordner());
  fuseOrdner = "/tmp";
  wieFuse = true;
  ASSERT_EQ(::fstatat(AT_FDCWD, QFile::encodeName(mail).constData(), &st, 0), 0);
  EXPECT_EQ(Papierkorb::verschieben(o, "X-eMail-1.txt", st.st_dev, st.st_ino), 0);
  wieFuse = false;
  EXPECT_FALSE(QFileInfo::exists(mail));
  const QString korb = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/files";
  EXPECT_EQ(dateiLesen(korb + "/X-eMail-1.txt"), "Mail");
}

// A journal that cannot be removed after a whole write (an I/O error at its removal, or at the look before it)
// would undo the write at the next open: it is marked done first, through the descriptor the writer still holds, and
// whoever finds it next removes it without a word (an open, a save) and puts nothing back. Where even the mark cannot
// be written, the save is not done, and the file keeps its old bytes.
TEST_F(SicheresSchreibenTest, AJournalThatCannotBeRemovedNeverUndoesAWriteReportedDone) {
  struct Fall {
    const char* name;
    bool* fehler[2];
    bool gespeichert;
  };
  const Fall faelle[] = {
      {"its removal fails", {&journalEntfernenFehler, nullptr}, true},
      {"the look before its removal fails", {&journalOeffnenFehler, nullptr}, true},
      {"its removal and the write into it fail", {&journalEntfernenFehler, &journalSchreibFehler}, false},
  };
  const QByteArray alt(3000, 'a'), neu(4000, 'n');
  const QString kunden = ordner() + "/kunden.dat";
  const auto leeren = [&] {
    for (const QString& n : dateien()) QFile::remove(ordner() + '/' + n);
  };
  const auto schreiben = [&](const QByteArray& bytes, const std::vector<bool*>& fehler) {
    SichererSchreiber datei(kunden);
    EXPECT_TRUE(datei.imOrt());
    datei.schreiben(bytes);
    for (bool* f : fehler)
      if (f) *f = true;
    const int nummer = datei.abschliessen();
    journalOeffnenFehler = journalEntfernenFehler = journalSchreibFehler = false;
    return nummer;
  };
  for (const Fall& f : faelle) {
    for (const bool durchSpeichern : {false, true}) {
      SCOPED_TRACE(testing::Message() << f.name << (durchSpeichern ? ", then a save" : ", then an open"));
      leeren();
      dateiSchreiben(kunden, alt);
      ASSERT_EQ(::link(QFile::encodeName(kunden).constData(), QFile::encodeName(ordner() + "/zweit.dat").constData()),
                0);
      EXPECT_EQ(schreiben(neu, {f.fehler[0], f.fehler[1]}) == 0, f.gespeichert);
      // What the next open or save makes of it: the bytes the save reported, and nothing left or named. (A journal
      // that could not be marked holds the old bytes, which the file holds again: the open puts them back.)
      if (durchSpeichern && f.gespeichert) {
        EXPECT_EQ(schreiben("und weiter", {}), 0);
        EXPECT_EQ(dateiLesen(kunden), "und weiter");
      } else {
        EXPECT_EQ(JournalEinspielen(kunden).art,
                  f.gespeichert ? Journalfund::Art::keiner : Journalfund::Art::eingespielt);
        EXPECT_EQ(dateiLesen(kunden), f.gespeichert ? neu : alt);
      }
      EXPECT_EQ(dateiLesen(ordner() + "/zweit.dat"), dateiLesen(kunden));
      EXPECT_EQ(dateien(), (QStringList{"kunden.dat", "zweit.dat"}));
    }
  }

  // One that cannot be removed by the next save either stands in the way of the journal's name only: a save in place
  // says what it is; a save by a rename is not held up.
  leeren();
  dateiSchreiben(kunden, alt);
  ASSERT_EQ(::link(QFile::encodeName(kunden).constData(), QFile::encodeName(ordner() + "/zweit.dat").constData()), 0);
  EXPECT_EQ(schreiben(neu, {&journalEntfernenFehler}), 0);
  journalEntfernenFehler = true;
  {
    SichererSchreiber datei(kunden);
    datei.schreiben("neuer");
    EXPECT_NE(datei.abschliessen(), 0);
    EXPECT_EQ(datei.ablehnung(), SichererSchreiber::Ablehnung::erledigtImWeg);
  }
  EXPECT_EQ(dateiLesen(kunden), neu);
  ASSERT_TRUE(QFile::remove(ordner() + "/zweit.dat"));
  EXPECT_EQ(DateiSicherSchreiben(kunden, "durch einen neuen Namen"), 0);
  EXPECT_EQ(dateiLesen(kunden), "durch einen neuen Namen");
}

// A start elsewhere (whose lock does not reach this writer) that puts the journal back while the file is rewritten,
// or a journal that is not the writer's any more: the write is not reported done, and not another byte goes into the
// file. Where the journal was put back, the file holds one whole version, the one the journal held, not a mixture;
// under another save's journal the file is left to that save as it found it.
TEST_F(SicheresSchreibenTest, AWriteWhoseJournalWasTakenMeanwhileIsNotDone) {
  const QByteArray alt = QByteArray(300000, 'a') + "Ende";
  const QString kunden = ordner() + "/kunden.dat";
  const QString journal = kunden + "-journal";
  struct Fall {
    const char* name;
    std::function<void()> anderswo;
    bool zurueck;  // the journal was put back and is gone: the file gets its whole old bytes again
  };
  const Fall faelle[] = {
      {"put back elsewhere", [&] { zurueckspielen(kunden, alt.size()); }, true},
      // Another save's journal: that save is at the file now, and its bytes are not written over.
      {"another file under the journal's name",
       [&] {
         ASSERT_TRUE(QFile::remove(journal));
         dateiSchreiben(journal, "ein anderes Journal");
       },
       false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    for (const QString& n : dateien()) QFile::remove(ordner() + '/' + n);
    dateiSchreiben(kunden, alt);
    ASSERT_EQ(::link(QFile::encodeName(kunden).constData(), QFile::encodeName(ordner() + "/zweit.dat").constData()), 0);
    SichererSchreiber datei(kunden);
    ASSERT_TRUE(datei.imOrt());
    datei.schreiben(QByteArray(100000, 'n'));
    f.anderswo();
    datei.schreiben(QByteArray(250000, 'n'));
    EXPECT_NE(datei.abschliessen(), 0);
    EXPECT_EQ(datei.ablehnung(), SichererSchreiber::Ablehnung::anderesSpeichern);
    EXPECT_TRUE(dateiLesen(kunden) == (f.zurueck ? alt : QByteArray(100000, 'n') + alt.sliced(100000)));
    EXPECT_EQ(dateiLesen(journal).startsWith("ein anderes"), !f.zurueck);
  }
}

// Where the journal went while the file was rewritten, the writer neither cuts the file nor puts old bytes back: a
// colleague's save in place that finished meanwhile keeps his bytes whole, longer or shorter than this writer's, and
// also where they are the very bytes this writer wrote.
TEST_F(SicheresSchreibenTest, AColleaguesSaveThatFinishedMeanwhileIsNeverUndone) {
  const QByteArray alt = QByteArray(300000, 'a') + "Ende";
  const QString kunden = ordner() + "/kunden.dat";
  const QString journal = kunden + "-journal";
  for (const qsizetype seine : {qsizetype(500000), qsizetype(1000), qsizetype(350000)}) {
    SCOPED_TRACE(seine);
    for (const QString& n : dateien()) QFile::remove(ordner() + '/' + n);
    dateiSchreiben(kunden, alt);
    ASSERT_EQ(::link(QFile::encodeName(kunden).constData(), QFile::encodeName(ordner() + "/zweit.dat").constData()), 0);
    SichererSchreiber datei(kunden);
    ASSERT_TRUE(datei.imOrt());
    datei.schreiben(QByteArray(350000, 'n'));
    // On another computer: a start put the journal back, and then his save rewrote the file in place and finished.
    ASSERT_TRUE(QFile::remove(journal));
    const QByteArray seineBytes(seine, seine == 350000 ? 'n' : 'k');
    QFile f(kunden);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.write(seineBytes), seineBytes.size());
    ASSERT_TRUE(f.resize(seineBytes.size()));
    f.close();
    EXPECT_NE(datei.abschliessen(), 0);
    EXPECT_EQ(datei.ablehnung(), SichererSchreiber::Ablehnung::anderesSpeichern);
    EXPECT_TRUE(dateiLesen(kunden) == seineBytes);
    EXPECT_EQ(dateien(), (QStringList{"kunden.dat", "zweit.dat"}));
  }
}

// A journal is its writer's by its random bytes, never by what another save's journal may have too: a copy of it
// (the same old bytes, owner, time and end) under its name is not its own on a disk, where the copy has a number of
// its own; and on a share that gives whatever stands under a name the same number, another save's journal of the same
// old bytes is not its own either. The writer then leaves the file and that journal to the other save.
TEST_F(SicheresSchreibenTest, AJournalIsKnownByItsOwnRandomBytes) {
  const QByteArray alt(3000, 'a');
  const QString kunden = ordner() + "/kunden.dat";
  const QString journal = kunden + "-journal";
  // Another save's journal of the same bytes: its random bytes others, its end summed anew.
  const auto anderesJournal = [](QByteArray j, qsizetype namenLaenge) {
    const qsizetype schluss = namenLaenge + 16 + 28;
    for (qsizetype i = j.size() - 28 - 16; i < j.size() - 28; ++i) j[i] = static_cast<char>(j[i] ^ 0x5A);
    const std::uint32_t summe = PruefsummeVon(QByteArrayView(j).sliced(j.size() - schluss, schluss - 4));
    std::memcpy(j.data() + j.size() - 4, &summe, 4);
    return j;
  };
  struct Fall {
    const char* name;
    bool fuse;
    bool kopie;  // the same bytes, else another save's
  };
  for (const Fall& f : {Fall{"a copy on a disk", false, true}, Fall{"another save's on a share", true, false}}) {
    SCOPED_TRACE(f.name);
    for (const QString& n : dateien()) QFile::remove(ordner() + '/' + n);
    dateiSchreiben(kunden, alt);
    ASSERT_EQ(::link(QFile::encodeName(kunden).constData(), QFile::encodeName(ordner() + "/zweit.dat").constData()), 0);
    fuseOrdner = QFile::encodeName(ordner());
    wieFuse = f.fuse;
    SichererSchreiber datei(kunden);
    ASSERT_TRUE(datei.imOrt());
    datei.schreiben(QByteArray(5000, 'n'));
    const QByteArray eigenes = dateiLesen(journal);
    const QByteArray anderes = f.kopie ? eigenes : anderesJournal(eigenes, QByteArray("kunden.dat").size());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(journal).constData(), &st), 0);
    ASSERT_TRUE(QFile::remove(journal));
    dateiSchreiben(journal, anderes);
    const timespec zeiten[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(journal).constData(), zeiten, 0), 0);
    EXPECT_NE(datei.abschliessen(), 0);
    EXPECT_EQ(datei.ablehnung(), SichererSchreiber::Ablehnung::anderesSpeichern);
    wieFuse = false;
    EXPECT_EQ(dateiLesen(journal), anderes);
    EXPECT_EQ(dateiLesen(kunden), QByteArray(5000, 'n'));
  }
}

// A journal of the older form (no random bytes) that a killed save of an older version left is put back as ever.
TEST_F(SicheresSchreibenTest, AJournalOfTheOlderFormIsPutBack) {
  const QByteArray alt = "die alten Adressen", name = "kunden.dat";
  const QString kunden = dateiSchreiben(ordner() + '/' + QString::fromLatin1(name), "halb neu");
  QByteArray j = alt + name + "KRTLJRN1";
  const qint64 laenge = alt.size();
  const std::uint32_t summe = PruefsummeVon(alt), namenLaenge = static_cast<std::uint32_t>(name.size());
  j.append(reinterpret_cast<const char*>(&laenge), 8).append(reinterpret_cast<const char*>(&summe), 4);
  j.append(reinterpret_cast<const char*>(&namenLaenge), 4);
  const std::uint32_t schluss = PruefsummeVon(QByteArrayView(j).sliced(alt.size()));
  j.append(reinterpret_cast<const char*>(&schluss), 4);
  dateiSchreiben(kunden + "-journal", j);
  altern(kunden + "-journal", 3600);
  EXPECT_EQ(JournalEinspielen(kunden).art, Journalfund::Art::eingespielt);
  EXPECT_EQ(dateiLesen(kunden), alt);
  EXPECT_EQ(dateien(), QStringList{"kunden.dat"});
}

// A start on another computer of the same user (whose lock does not reach this one) that puts the journal back as
// soon as it has its name: the save says so, and the file was not touched.
TEST_F(SicheresSchreibenTest, AJournalPutBackAsSoonAsItHasItsNameStopsTheSaveUntouched) {
  const QString kunden = dateiSchreiben(ordner() + "/kunden.dat", "alt");
  ASSERT_EQ(::link(QFile::encodeName(kunden).constData(), QFile::encodeName(ordner() + "/zweit.dat").constData()), 0);
  journalGleichWeg = true;
  SichererSchreiber datei(kunden);
  journalGleichWeg = false;
  EXPECT_TRUE(datei.imOrt());
  datei.schreiben("neu");
  EXPECT_NE(datei.abschliessen(), 0);
  EXPECT_EQ(datei.ablehnung(), SichererSchreiber::Ablehnung::journalWeg);
  EXPECT_EQ(dateiLesen(kunden), "alt");
  EXPECT_EQ(dateien(), (QStringList{"kunden.dat", "zweit.dat"}));
}

// The writer looks at its journal before each piece, before the cut and once its done mark is on disk: taken by a
// start elsewhere at any of these moments (on a disk, or on a share whose locks reach one computer only), the journal's
// old bytes are what the file holds, and the writer adds nothing (no piece, no cut that would lengthen the file with
// zeros or shorten it, no done mark that reports the old state as saved).
TEST_F(SicheresSchreibenTest, AJournalTakenAtAnyLookLeavesTheFileAsTheStartPutItBack) {
  const QByteArray alt = QByteArray(200000, 'a') + "Ende";
  const QString kunden = ordner() + "/kunden.dat";
  const auto zurueckgespielt = [&] { zurueckspielen(kunden, alt.size()); };
  enum class Wann { vorStueck, vorSchnitt, beimErledigt };
  struct Fall {
    const char* name;
    qsizetype neu;  // the bytes this writer writes, longer or shorter than the old ones
    Wann wann;
  };
  const Fall faelle[] = {
      {"before a piece", 400000, Wann::vorStueck},
      {"before the cut of a longer file", 400000, Wann::vorSchnitt},
      {"before the cut of a shorter file", 1000, Wann::vorSchnitt},
      {"while the done mark is written", 400000, Wann::beimErledigt},
  };
  fuseOrdner = QFile::encodeName(ordner());
  for (const bool freigabe : {false, true})
    for (const Fall& f : faelle) {
      SCOPED_TRACE(f.name);
      // On a disk of this computer, and on a share whose locks reach one computer only (every look due at once).
      SCOPED_TRACE(freigabe ? "on a share" : "on a disk");
      andererRechner = freigabe;
      journalzeiten().blickAbstandMs = 0;
      zumUeberschreiben(alt);
      SichererSchreiber datei(kunden);
      ASSERT_TRUE(datei.imOrt());
      const qsizetype erst = std::min<qsizetype>(f.neu, 300000);
      datei.schreiben(QByteArray(erst, 'n'));
      if (f.wann == Wann::vorStueck) zurueckgespielt();
      datei.schreiben(QByteArray(f.neu - erst, 'n'));
      if (f.wann == Wann::vorSchnitt) zurueckgespielt();
      if (f.wann == Wann::beimErledigt) nachErledigtSync = zurueckgespielt;
      EXPECT_NE(datei.abschliessen(), 0);
      EXPECT_EQ(datei.stufe(), SichererSchreiber::Stufe::verloren);
      EXPECT_EQ(datei.ablehnung(), SichererSchreiber::Ablehnung::anderesSpeichern);
      EXPECT_TRUE(dateiLesen(kunden) == alt) << dateiLesen(kunden).size() << " bytes";
      EXPECT_EQ(dateien(), (QStringList{"kunden.dat", "zweit.dat"}));
    }
}

// A look at the journal that fails (an I/O error at its state, or at opening it by name on a share that numbers names
// anew, as a reconnecting share gives) tells nothing: the writer stops where it is, cuts, restores and marks nothing,
// and names the error; its journal stays whole, and this program's next open puts it back at once.
TEST_F(SicheresSchreibenTest, ALookAtTheJournalThatFailsStopsTheWriterAndLeavesTheJournalWhole) {
  const QByteArray alt = QByteArray(200000, 'a') + "Ende";
  const QString kunden = ordner() + "/kunden.dat";
  const QString journal = kunden + "-journal";
  struct Fall {
    const char* name;
    bool fuse;
    bool* fehler;
    bool vorSchnitt;  // else before the second piece
  };
  const Fall faelle[] = {
      {"its state, before a piece", false, &journalStatFehler, false},
      {"its state, before the cut", false, &journalStatFehler, true},
      {"opening it on a share, before a piece", true, &journalLesenFehler, false},
      {"opening it on a share, before the cut", true, &journalLesenFehler, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    zumUeberschreiben(alt);
    fuseOrdner = QFile::encodeName(ordner());
    wieFuse = f.fuse;
    SichererSchreiber datei(kunden);
    ASSERT_TRUE(datei.imOrt());
    const QByteArray gemacht = dateiLesen(journal);
    datei.schreiben(QByteArray(100000, 'n'));
    if (!f.vorSchnitt) *f.fehler = true;
    datei.schreiben(QByteArray(50000, 'n'));
    *f.fehler = true;
    int fehler = 0;
    EXPECT_NE(datei.abschliessen(&fehler), 0);
    *f.fehler = false;
    wieFuse = false;
    EXPECT_EQ(datei.stufe(), SichererSchreiber::Stufe::unbekannt);
    EXPECT_EQ(fehler, EIO);
    EXPECT_TRUE(dateiLesen(journal) == gemacht) << "the journal was changed";
    const QByteArray geschrieben = QByteArray(f.vorSchnitt ? 150000 : 100000, 'n');
    EXPECT_TRUE(dateiLesen(kunden) == geschrieben + alt.sliced(geschrieben.size())) << "the file was touched further";
    EXPECT_EQ(JournalEinspielen(kunden).art, Journalfund::Art::eingespielt);
    EXPECT_TRUE(dateiLesen(kunden) == alt);
  }
}

// The cut never makes the file longer: a file that another program cut shorter than this writer wrote it, with the
// journal still the writer's, gets its old bytes back, and the save is not done.
TEST_F(SicheresSchreibenTest, TheCutNeverMakesTheFileLonger) {
  const QByteArray alt = QByteArray(3000, 'a');
  const QString kunden = zumUeberschreiben(alt);
  SichererSchreiber datei(kunden);
  ASSERT_TRUE(datei.imOrt());
  datei.schreiben(QByteArray(5000, 'n'));
  ASSERT_TRUE(QFile::resize(kunden, 10));
  EXPECT_NE(datei.abschliessen(), 0);
  EXPECT_EQ(datei.stufe(), SichererSchreiber::Stufe::gescheitert);
  EXPECT_TRUE(dateiLesen(kunden) == alt);
  EXPECT_EQ(dateien(), (QStringList{"kunden.dat", "zweit.dat"}));
}

// The done mark that cannot be synced: the file holds the new bytes whole (synced before), so they stay, and the
// journal goes. Where its folder then reaches the disk, the save is done; where not, it says that a power cut may
// bring the old state back, which is what is true, and no later open puts old bytes back. A look at the journal that
// fails once the done mark is on disk says nothing against the save either: it is done, and the next open removes the
// journal without a word.
TEST_F(SicheresSchreibenTest, ADoneMarkThatCannotBeSyncedOrLookedAtKeepsTheNewBytesAndSaysWhatIsTrue) {
  const QByteArray alt(3000, 'a'), neu(4000, 'n');
  const QString kunden = ordner() + "/kunden.dat";
  struct Fall {
    const char* name;
    bool syncFehler, ordnerFehler, blickFehler;
    SichererSchreiber::Stufe stufe;
  };
  const Fall faelle[] = {
      {"the done mark not synced, its folder synced", true, false, false, SichererSchreiber::Stufe::fertig},
      {"the done mark not synced, nor its folder", true, true, false, SichererSchreiber::Stufe::ungesichert},
      {"the look after the synced done mark fails", false, false, true, SichererSchreiber::Stufe::fertig},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    zumUeberschreiben(alt);
    SichererSchreiber datei(kunden);
    ASSERT_TRUE(datei.imOrt());
    datei.schreiben(neu);
    journalSyncFehler = f.syncFehler;
    syncsZaehlen = f.ordnerFehler;
    ordnerSyncFehler = f.ordnerFehler ? EIO : 0;
    if (f.blickFehler) nachErledigtSync = [] { journalStatFehler = true; };
    int fehler = 0;
    const int nummer = datei.abschliessen(&fehler);
    journalSyncFehler = syncsZaehlen = journalStatFehler = false;
    ordnerSyncFehler = 0;
    EXPECT_EQ(nummer != 0, f.ordnerFehler);
    EXPECT_EQ(datei.stufe(), f.stufe);
    EXPECT_EQ(fehler, f.ordnerFehler ? EIO : 0);
    if (nummer == 0) {
      EXPECT_EQ(datei.stand().groesse, neu.size());
    }
    EXPECT_TRUE(dateiLesen(kunden) == neu);
    EXPECT_EQ(JournalEinspielen(kunden).art, Journalfund::Art::keiner);
    EXPECT_TRUE(dateiLesen(kunden) == neu);
    EXPECT_EQ(dateien(), (QStringList{"kunden.dat", "zweit.dat"}));
  }
}

// A journal put back by an open is marked done before it goes, as its writer would have marked it: one that cannot be
// removed then never puts its old bytes back again over a save made since. One that cannot be marked goes all the
// same, and where its folder cannot be synced after that, the open says so.
TEST_F(SicheresSchreibenTest, AJournalPutBackByAnOpenIsMarkedDoneBeforeItGoes) {
  const QByteArray alt = QByteArray(5000, 'a') + "Ende";
  const QString kunden = zumUeberschreiben(alt);
  const QString journal = kunden + "-journal";
  ASSERT_TRUE(ImOrtAbgebrochen(kunden, "neu"));
  journalEntfernenFehler = true;
  EXPECT_EQ(JournalEinspielen(kunden).art, Journalfund::Art::eingespielt);
  journalEntfernenFehler = false;
  EXPECT_TRUE(dateiLesen(kunden) == alt);
  ASSERT_TRUE(QFileInfo::exists(journal));
  // The next save (by a rename, the second name gone) is not held up by it, and no later open puts it back.
  ASSERT_TRUE(QFile::remove(ordner() + "/zweit.dat"));
  {
    SichererSchreiber datei(kunden);
    datei.schreiben("gespeichert");
    EXPECT_EQ(datei.abschliessen(), 0);
  }
  EXPECT_EQ(JournalEinspielen(kunden).art, Journalfund::Art::keiner);
  EXPECT_EQ(dateiLesen(kunden), "gespeichert");
  EXPECT_EQ(dateien(), QStringList{"kunden.dat"});

  ASSERT_EQ(::link(QFile::encodeName(kunden).constData(), QFile::encodeName(ordner() + "/zweit.dat").constData()), 0);
  ASSERT_TRUE(ImOrtAbgebrochen(kunden, "XX"));
  journalSchreibFehler = true;
  syncsZaehlen = true;
  ordnerSyncFehler = EIO;
  const Journalfund fund = JournalEinspielen(kunden);
  EXPECT_EQ(fund.art, Journalfund::Art::eingespielt);
  EXPECT_EQ(fund.ungesichert, EIO);
  EXPECT_EQ(dateiLesen(kunden), "gespeichert");
  EXPECT_EQ(dateien(), (QStringList{"kunden.dat", "zweit.dat"}));
}

// Where a lock reaches this computer only (a share: here a folder that says it is one, whose every lock is free, as a
// save on another computer holds none here), a save in place renews its journal's time while it works, and a start
// meanwhile leaves the journal be: it reads the old bytes from it and says a save is at work. A settings file is read
// from the journal too, and is written only once the journal went. Once the save is done, the file holds its bytes.
TEST_F(SicheresSchreibenTest, AStartLeavesTheJournalOfASaveAtWorkElsewhereBe) {
  const QByteArray alt = QByteArray(300000, 'a') + "Ende";
  const QByteArray neu(400000, 'n');
  const QString kunden = zumUeberschreiben(alt);
  const QString journal = kunden + "-journal";
  fuseOrdner = QFile::encodeName(ordner());
  andererRechner = true;
  journalzeiten().erneuernMs = 20;
  SichererSchreiber datei(kunden);
  ASSERT_TRUE(datei.imOrt());
  datei.schreiben(QByteArrayView(neu).first(100000));
  const QByteArray halb = dateiLesen(kunden);
  Journalfund fund = JournalEinspielen(kunden);
  EXPECT_EQ(fund.art, Journalfund::Art::anderswo);
  EXPECT_TRUE(fund.erneuert);
  EXPECT_EQ(fund.laenge, alt.size());
  EXPECT_TRUE(dateiLesen(kunden) == halb);
  ASSERT_TRUE(QFileInfo::exists(journal));
  // Its time set back, as if it stood still for a while (well inside the lease): the writer's renewal brings it
  // forward again.
  altern(journal, 300);
  const auto seitAenderung = [&] { return std::time(nullptr) - dateiStat(journal).st_mtim.tv_sec; };
  WartenBis([&] { return seitAenderung() <= 60; }, 60000);
  EXPECT_LE(seitAenderung(), 60) << "the journal was not renewed";
  EXPECT_EQ(JournalEinspielen(kunden).art, Journalfund::Art::anderswo);
  datei.schreiben(QByteArrayView(neu).sliced(100000));
  EXPECT_EQ(datei.abschliessen(), 0);
  EXPECT_TRUE(dateiLesen(kunden) == neu);
  EXPECT_EQ(dateien(), (QStringList{"kunden.dat", "zweit.dat"}));

  // A settings file of a colleague's, rewritten in place on his computer.
  const QString ini = dateiSchreiben(ordner() + "/Zurirada.ini", "[Allgemein]\r\nUser=Meier\r\n");
  ASSERT_EQ(::link(QFile::encodeName(ini).constData(), QFile::encodeName(ordner() + "/zweit.ini").constData()), 0);
  {
    SichererSchreiber seiner(ini);
    ASSERT_TRUE(seiner.imOrt());
    seiner.schreiben("[Allgemein]\r\nUser=Kurz\r\n");
    EXPECT_EQ(Profil::lesen(ini, "Allgemein", "User", "fehlt"), "Meier");
    EXPECT_FALSE(Profil::schreiben(ini, "Allgemein", "Neu", "ja"));
    EXPECT_EQ(seiner.abschliessen(), 0);
  }
  EXPECT_TRUE(Profil::schreiben(ini, "Allgemein", "Neu", "ja"));
  EXPECT_EQ(dateiLesen(ini), "[Allgemein]\r\nUser=Kurz\r\nNeu=ja\r\n");
}

// A killed save's journal on such a share: one of this computer's is put back by the next start at once (its process is
// gone), one of another computer's (or of an older copy, whose journal names no writer) only once it stood unrenewed
// for the whole lease, by the clock of the share's server (the times it gives its files), never this computer's, which
// may be far off it. A journal that stood unrenewed for nearly the whole lease is still a save's at work.
TEST_F(SicheresSchreibenTest, AKilledSavesJournalIsPutBackAtOnceHereAndElsewhereOnlyAfterTheLease) {
  const QByteArray alt = QByteArray(3000, 'a') + "Ende";
  const QString kunden = zumUeberschreiben(alt);
  const QString journal = kunden + "-journal";
  fuseOrdner = QFile::encodeName(ordner());
  const qint64 frist = journalzeiten().verwaistS;
  ASSERT_GE(frist, 300) << "the lease must outlast any likely freeze of a running save";
  struct Fall {
    const char* name;
    bool dort;       // the save ran on another computer
    qint64 versatz;  // of the server's clock against this computer's
    qint64 alter;    // seconds since the journal was last renewed, by the server's clock
    Journalfund::Art art;
  };
  const Fall faelle[] = {
      {"here, just killed", false, 0, 0, Journalfund::Art::eingespielt},
      {"here, just killed, the server's clock an hour behind", false, -3600, 0, Journalfund::Art::eingespielt},
      {"elsewhere, just killed", true, 0, 0, Journalfund::Art::anderswo},
      {"elsewhere, unrenewed for half a minute", true, 0, 32, Journalfund::Art::anderswo},
      {"elsewhere, unrenewed for nearly the lease", true, 0, frist - 2, Journalfund::Art::anderswo},
      {"elsewhere, unrenewed for the lease", true, 0, frist + 1, Journalfund::Art::eingespielt},
      {"elsewhere, just killed, the server's clock an hour behind", true, -3600, 0, Journalfund::Art::anderswo},
      {"elsewhere, just killed, the server's clock an hour ahead", true, 3600, 0, Journalfund::Art::anderswo},
      {"elsewhere, unrenewed for the lease, the server's clock an hour behind", true, -3600, frist + 1,
       Journalfund::Art::eingespielt},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    andererRechner = true;
    ASSERT_TRUE(ImOrtAbgebrochen(kunden, "neu", {}, f.dort ? std::optional<Rechner>(AndererRechner()) : std::nullopt));
    const QByteArray gemischt = dateiLesen(kunden);
    altern(journal, f.alter);
    uhrVersatz = f.versatz;
    const Journalfund fund = JournalEinspielen(kunden);
    uhrVersatz = 0;
    andererRechner = false;
    EXPECT_EQ(fund.art, f.art);
    EXPECT_TRUE(dateiLesen(kunden) == (f.art == Journalfund::Art::eingespielt ? alt : gemischt));
    EXPECT_EQ(QFileInfo::exists(journal), f.art != Journalfund::Art::eingespielt);
    if (f.art == Journalfund::Art::anderswo) {
      // What the message says: where it was written, how old it is, and from when on it is put back.
      EXPECT_FALSE(fund.hier);
      EXPECT_EQ(fund.rechner, AndererRechner().name);
      EXPECT_NEAR(fund.alterS, f.alter, 5);
      EXPECT_NEAR(fund.restS, frist - f.alter, 5);
    }
    QFile::remove(journal);
    dateiSchreiben(kunden, alt);
    EXPECT_EQ(dateien(), (QStringList{"kunden.dat", "zweit.dat"}));
  }
}

// Beside the file rewritten in place, a journal of a killed save keeps every write off until it is put back: the
// save says so. A file under the journal's name that is no whole journal and that the open could not put aside (its
// set-aside names all taken) is said to be what it is, in the way, not another save at work.
TEST_F(SicheresSchreibenTest, WhatStandsUnderTheJournalsNameIsSaidForWhatItIs) {
  const QString kunden = dateiSchreiben(ordner() + "/kunden.dat", QByteArray(3000, 'a'));
  const QString journal = kunden + "-journal";
  ASSERT_EQ(::link(QFile::encodeName(kunden).constData(), QFile::encodeName(ordner() + "/zweit.dat").constData()), 0);
  ASSERT_TRUE(ImOrtAbgebrochen(kunden, "neu"));
  {
    SichererSchreiber datei(kunden);
    EXPECT_NE(datei.abschliessen(), 0);
    EXPECT_EQ(datei.ablehnung(), SichererSchreiber::Ablehnung::journalVorhanden);
  }
  ASSERT_EQ(JournalEinspielen(kunden).art, Journalfund::Art::eingespielt);

  dateiSchreiben(journal, "kein Journal, nur sein Name");
  altern(journal, 3600);
  dateiSchreiben(journal + ".unbrauchbar", "");
  for (int n = 2; n <= 100; ++n) dateiSchreiben(journal + ".unbrauchbar-" + QString::number(n), "");
  EXPECT_EQ(JournalEinspielen(kunden).art, Journalfund::Art::imWeg);
  SichererSchreiber datei(kunden);
  EXPECT_NE(datei.abschliessen(), 0);
  EXPECT_EQ(datei.ablehnung(), SichererSchreiber::Ablehnung::journalImWeg);
  EXPECT_EQ(datei.journal(), journal);
  EXPECT_EQ(dateiLesen(journal), "kein Journal, nur sein Name");
}

// Pieces written one after the other fill the file as the bytes written at once do, by a rename and in
// place; one that fails (here at the file size limit) fails the write as it fails written at once, with the
// same number either way, and the old file stays or gets its old bytes back.
TEST_F(SicheresSchreibenTest, PiecesFillTheFileByARenameAndInPlace) {
  const QString pfad = dateiSchreiben(ordner() + "/kunden.dat", "alter Inhalt\r\n");
  QByteArray neu;
  for (int i = 0; i < 40000; ++i) neu += QByteArray::number(i) + "\t";
  auto vierStuecke = [&](SichererSchreiber& datei) {
    const qsizetype viertel = neu.size() / 4;
    for (int t = 0; t < 4; ++t) {
      const qsizetype von = t * viertel, bis = t == 3 ? neu.size() : von + viertel;
      datei.schreiben(QByteArrayView(neu).sliced(von, bis - von));
    }
  };
  std::map<bool, int> nummern;
  for (const bool imOrt : {false, true}) {
    SCOPED_TRACE(imOrt ? "in place" : "by a rename");
    dateiSchreiben(pfad, "alter Inhalt\r\n");
    if (imOrt) {
      ASSERT_EQ(::link(QFile::encodeName(pfad).constData(), QFile::encodeName(ordner() + "/zweit.dat").constData()), 0);
    }
    {
      SichererSchreiber datei(pfad);
      ASSERT_EQ(datei.imOrt(), imOrt);
      vierStuecke(datei);
      EXPECT_EQ(datei.abschliessen(), 0);
    }
    EXPECT_TRUE(dateiLesen(pfad) == neu);

    dateiSchreiben(pfad, "alter Inhalt\r\n");
    int nummer = 0, fehler = 0, nummerInFolge = 0, fehlerInFolge = 0;
    mitGroessenGrenze(static_cast<rlim_t>(neu.size() / 2), [&] {
      nummerInFolge = DateiSicherSchreiben(pfad, neu, &fehlerInFolge);
      SichererSchreiber datei(pfad);
      vierStuecke(datei);
      nummer = datei.abschliessen(&fehler);
    });
    EXPECT_NE(nummer, 0);
    EXPECT_EQ(nummer, nummerInFolge);
    EXPECT_EQ(fehler, fehlerInFolge);
    nummern[imOrt] = nummer;
    EXPECT_EQ(dateiLesen(pfad), "alter Inhalt\r\n");
    QFile::remove(ordner() + "/zweit.dat");
    EXPECT_EQ(dateien(), QStringList{"kunden.dat"});
  }
  EXPECT_EQ(nummern[false], nummern[true]);
}

// The state of a file for a later look: a change is one of size or modification time, not a new inode alone.
TEST_F(SicheresSchreibenTest, AFileStateChangesWithSizeOrTimeNotWithTheInodeAlone) {
  Dateistand a;
  a.inode = 10, a.groesse = 100, a.sekunden = 5, a.nanosekunden = 7;
  Dateistand b = a;
  b.inode = 11;
  EXPECT_FALSE(a.anders(b));
  b.groesse = 101;
  EXPECT_TRUE(a.anders(b));
  b = a, b.nanosekunden = 8;
  EXPECT_TRUE(a.anders(b));
  b = a, b.sekunden = 6;
  EXPECT_TRUE(a.anders(b));
  EXPECT_FALSE(Dateistand::lesen(ordner() + "/fehlt.dat").vorhanden());
  const QString datei = dateiSchreiben(ordner() + "/da.dat", "12345");
  const Dateistand da = Dateistand::lesen(datei);
  EXPECT_EQ(da.groesse, 5);
  EXPECT_EQ(da.inode, dateiStat(datei).st_ino);
}

// What a save does to a shared file's identity, with real user and group ids: the file keeps its owner,
// group, mode and access list, by a rename where the new file can be given them and in place where it
// cannot; afterwards its owner can still read and write it, and nothing is left beside it.
TEST_F(SicheresSchreibenTest, ASavedFileKeepsItsOwnerGroupModeAndAccessList) {
  const QString grund = Testbenutzer::nichtMoeglich();
  if (!grund.isEmpty()) GTEST_SKIP() << grund.toStdString();
  using namespace Testbenutzer;
  ASSERT_EQ(::chmod(QFile::encodeName(tempPfad("")).constData(), 0755), 0);
  struct Fall {
    const char* name;
    uid_t wer;  // 0: root
    bool inGruppe;
    mode_t ordnerModus;
    mode_t modus;
    bool mitListe;
    bool imOrt;
  };
  const Fall faelle[] = {
      {"root saves a user's file", 0, false, 0775, 0640, false, false},
      {"root saves a file with an access list", 0, false, 0775, 0660, true, false},
      {"the owner, in the file's group", kErster, true, 0775, 0660, false, false},
      {"the owner, not in the file's group", kErster, false, 0775, 0664, false, true},
      {"another member of the group", kZweiter, true, 0775, 0660, false, true},
      {"another member, the folder with the set-group bit", kZweiter, true, 02775, 0660, false, true},
      {"another member, a file with an access list", kZweiter, true, 0775, 0660, true, true},
      {"another member, in a folder with the sticky bit", kZweiter, true, 01777, 0660, false, true},
  };
  int nr = 0;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const QString geteilt = tempPfad(QStringLiteral("geteilt%1").arg(++nr));
    ASSERT_TRUE(QDir().mkpath(geteilt));
    ASSERT_TRUE(Zuteilen(geteilt, kErster, kGruppe, f.ordnerModus));
    const QString datei = dateiSchreiben(geteilt + "/kunden.dat", "die alten Adressen");
    ASSERT_TRUE(Zuteilen(datei, kErster, kGruppe, f.modus));
    const QByteArray liste = f.mitListe ? zugriffslisteMit(kFremder) : QByteArray();
    if (f.mitListe) {
      ASSERT_EQ(::setxattr(QFile::encodeName(datei).constData(), kZugriffsliste, liste.constData(), liste.size(), 0),
                0);
    }
    const struct stat vorher = dateiStat(datei);
    int nummer = -1;
    bool imOrt = false;
    {
      std::unique_ptr<AlsBenutzer> als;
      if (f.wer != 0) als = std::make_unique<AlsBenutzer>(f.wer, f.inGruppe);
      ASSERT_TRUE(!als || als->ok());
      SichererSchreiber schreiber(datei, geteilt + "/kunden.BAK");
      imOrt = schreiber.imOrt();
      EXPECT_FALSE(schreiber.ohneSicherung());
      schreiber.schreiben("die neuen Adressen");
      nummer = schreiber.abschliessen();
    }
    EXPECT_EQ(nummer, 0);
    EXPECT_EQ(imOrt, f.imOrt);
    const struct stat nachher = dateiStat(datei);
    EXPECT_EQ(nachher.st_uid, kErster);
    EXPECT_EQ(nachher.st_gid, kGruppe);
    EXPECT_EQ(nachher.st_mode & 07777, vorher.st_mode & 07777);
    EXPECT_EQ(zugriffsliste(datei), liste);
    EXPECT_EQ(nachher.st_ino == vorher.st_ino, f.imOrt);
    EXPECT_EQ(dateiLesen(datei), "die neuen Adressen");
    EXPECT_EQ(QDir(geteilt).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList{"kunden.dat"});
    AlsBenutzer besitzer(kErster, false);
    EXPECT_EQ(::access(QFile::encodeName(datei).constData(), R_OK | W_OK), 0) << std::strerror(errno);
  }
}

// A folder's default access list gives every new file one: the new file of a file that has none gets none.
TEST_F(SicheresSchreibenTest, ANewFileTakesNoAccessListTheOldOneLacked) {
  const QString geteilt = tempPfad("mitVorgabe");
  ASSERT_TRUE(QDir().mkpath(geteilt));
  const QByteArray vorgabe = zugriffslisteMit(4242);
  if (::setxattr(QFile::encodeName(geteilt).constData(), "system.posix_acl_default", vorgabe.constData(),
                 vorgabe.size(), 0) != 0)
    GTEST_SKIP() << "no access lists on this file system: " << std::strerror(errno);
  const QString datei = geteilt + "/ohne.dat";
  ASSERT_EQ(::close(::open(QFile::encodeName(datei).constData(), O_CREAT | O_WRONLY, 0640)), 0);
  ASSERT_EQ(::removexattr(QFile::encodeName(datei).constData(), kZugriffsliste), 0);
  ::chmod(QFile::encodeName(datei).constData(), 0640);
  EXPECT_EQ(DateiSicherSchreiben(datei, "neu"), 0);
  EXPECT_EQ(zugriffsliste(datei), QByteArray());
  EXPECT_EQ(dateiStat(datei).st_mode & 07777, 0640u);
}

// The journal of a killed rewrite in place is put back only when it is whole, is the file's own, and no writer
// holds the file's lock; on a file system without locks only when it is older than any save takes. One that is
// cut or another file's is kept aside under a name of its own, and the file is left as it is.
TEST_F(SicheresSchreibenTest, AJournalIsPutBackOnlyWhenWholeItsFilesAndNoWriterHoldsIt) {
  const QByteArray alt = QByteArray(70000, 'a') + "Ende";
  const QString kunden = dateiSchreiben(ordner() + "/kunden.dat", alt);
  const QString journal = kunden + "-journal";
  ASSERT_EQ(::link(QFile::encodeName(kunden).constData(), QFile::encodeName(ordner() + "/zweit.dat").constData()), 0);
  auto verderben = [&](qint64 stelle) {
    QFile j(journal);
    ASSERT_TRUE(j.open(QIODevice::ReadWrite));
    j.seek(stelle);
    j.write("b");
  };
  struct Fall {
    const char* name;
    std::function<void()> danach;  // after the kill, before the open
    Journalfund::Art art;
    const char* beiseite;  // the name the journal is kept under
    bool dort = false;     // written on another computer
  };
  const Fall faelle[] = {
      {"whole", [] {}, Journalfund::Art::eingespielt, nullptr},
      {"cut short", [&] { QFile::resize(journal, QFileInfo(journal).size() - 1); }, Journalfund::Art::beiseite,
       "kunden.dat-journal.unbrauchbar"},
      {"a byte of the old ones changed", [&] { verderben(100); }, Journalfund::Art::beiseite,
       "kunden.dat-journal.unbrauchbar-2"},
      {"its end changed", [&] { verderben(QFileInfo(journal).size() - 30); }, Journalfund::Art::beiseite,
       "kunden.dat-journal.unbrauchbar-3"},
      {"another file's",
       [&] {
         const QString andere = dateiSchreiben(ordner() + "/andere.dat", alt);
         ASSERT_EQ(::link(QFile::encodeName(andere).constData(), QFile::encodeName(ordner() + "/a2.dat").constData()),
                   0);
         ASSERT_TRUE(ImOrtAbgebrochen(andere, "neu"));
         QFile::remove(journal);
         ASSERT_TRUE(QFile::rename(andere + "-journal", journal));
       },
       Journalfund::Art::beiseite, "kunden.dat-journal.unbrauchbar-4"},
      {"no locks, but old", [&] { ohneSperren = true, altern(journal, 3600); }, Journalfund::Art::eingespielt, nullptr,
       true},
      // Its old bytes are read from it, not the file it may be writing.
      {"no locks, and new: it may be a save's at work", [&] { ohneSperren = true; }, Journalfund::Art::anderswo,
       nullptr, true},
      // Its writer was a process of this computer's, which is gone.
      {"no locks, new, and its writer gone", [&] { ohneSperren = true; }, Journalfund::Art::eingespielt, nullptr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(ImOrtAbgebrochen(kunden, "neu", {}, f.dort ? std::optional<Rechner>(AndererRechner()) : std::nullopt));
    const QByteArray gemischt = dateiLesen(kunden);
    ASSERT_NE(gemischt, alt);
    f.danach();
    const Journalfund fund = JournalEinspielen(kunden);
    ohneSperren = false;
    EXPECT_EQ(fund.art, f.art);
    EXPECT_EQ(dateiLesen(kunden), f.art == Journalfund::Art::eingespielt ? alt : gemischt);
    EXPECT_EQ(QFileInfo::exists(journal), f.art == Journalfund::Art::anderswo);
    if (f.beiseite) {
      EXPECT_EQ(fund.journal, ordner() + "/" + f.beiseite);
      EXPECT_TRUE(QFileInfo::exists(fund.journal));
    }
    EXPECT_EQ(dateiStat(kunden).st_ino, dateiStat(ordner() + "/zweit.dat").st_ino);
    QFile::remove(journal);
    dateiSchreiben(kunden, alt);
  }

  // A writer at work holds the file's lock: the open waits for it, and reads what it wrote.
  ASSERT_TRUE(ImOrtAbgebrochen(kunden, "neu"));
  const int fd = ::open(QFile::encodeName(kunden).constData(), O_RDWR | O_CLOEXEC);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  std::thread schreiber([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(::pwrite(fd, "fertig", 6, 0), 6);
    ASSERT_EQ(::ftruncate(fd, 6), 0);
    QFile::remove(journal);
    ::close(fd);
  });
  EXPECT_EQ(JournalEinspielen(kunden).art, Journalfund::Art::keiner);
  schreiber.join();
  EXPECT_EQ(dateiLesen(kunden), "fertig");
}

// The temporary files that saves by a rename leave when they are killed (the file's name, the writer's mark and
// six letters or digits), and a journal a save in place was making, go at the file's next save, by a rename or in
// place; not one a save still holds (its lock), nor one just made, nor another file's. A name without the mark
// stays, whatever it looks like: it may be the user's own copy.
TEST_F(SicheresSchreibenTest, TemporaryFilesOfKilledSavesGoAtTheNextSave) {
  const QString kunden = dateiSchreiben(ordner() + "/kunden.dat", "alt");
  struct Rest {
    const char* name;
    qint64 alter;  // seconds
    bool geht;
  };
  const Rest reste[] = {
      {"kunden.dat.~kartulon~PtPYKr", 3600, true},
      {"kunden.dat.~kartulon~qWeRtZ", 60, true},
      {"kunden.dat.~kartulon~HaltEn", 3600, false},
      {"kunden.dat.~kartulon~NeuJtz", 0, false},
      {"kunden.dat-journal.~kartulon~Ab12Cd", 3600, true},
      {"kunden.dat.~kartulon~PtPYKrX", 3600, false},
      {"andere.dat.~kartulon~PtPYKr", 3600, false},
      // What older versions named their temporary files, and names a user gives copies.
      {"kunden.dat.PtPYKr", 3600, false},
      {"kunden.dat.BackUp", 3600, false},
      {"kunden.dat.AltNeu", 3600, false},
      {"kunden.dat.backup", 3600, false},
      {"kunden.dat-journal.neu", 3600, false},
  };
  for (const bool imOrt : {false, true}) {
    SCOPED_TRACE(imOrt ? "in place" : "by a rename");
    if (imOrt) {
      ASSERT_EQ(::link(QFile::encodeName(kunden).constData(), QFile::encodeName(ordner() + "/zweit.dat").constData()),
                0);
    }
    for (const Rest& r : reste) altern(dateiSchreiben(ordner() + "/" + r.name, "halb"), r.alter);
    // A colleague's save at work.
    const int gehalten =
        ::open(QFile::encodeName(ordner() + "/kunden.dat.~kartulon~HaltEn").constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(gehalten, LOCK_EX), 0);
    SichererSchreiber datei(kunden);
    ASSERT_EQ(datei.imOrt(), imOrt);
    ::close(gehalten);
    for (const Rest& r : reste) EXPECT_EQ(QFileInfo::exists(ordner() + "/" + r.name), !r.geht) << r.name;
    datei.schreiben("neu");
    EXPECT_EQ(datei.abschliessen(), 0);
    for (const Rest& r : reste) QFile::remove(ordner() + "/" + r.name);
  }

  // Without locks, only what is older than any save takes.
  ohneSperren = true;
  altern(dateiSchreiben(ordner() + "/kunden.dat.~kartulon~JungAb", "halb"), 60);
  altern(dateiSchreiben(ordner() + "/kunden.dat.~kartulon~AltAbc", "halb"), 3600);
  EXPECT_EQ(DateiSicherSchreiben(kunden, "neuer"), 0);
  EXPECT_TRUE(QFileInfo::exists(ordner() + "/kunden.dat.~kartulon~JungAb"));
  EXPECT_FALSE(QFileInfo::exists(ordner() + "/kunden.dat.~kartulon~AltAbc"));
}

// Under the journal's name may stand what no save of the file made: a pipe, a link, a colleague's file beside
// a file he may not write, a file the user cannot read. None of it changes the file or holds anyone up: it
// is put aside at once (named where it cannot be) and the next save writes. A colleague's killed save of a
// file the group may write is still put back.
TEST_F(SicheresSchreibenTest, WhatNoSaveOfTheFileCanHaveMadeUnderTheJournalsNameIsPutAsideAtOnce) {
  const QByteArray alt = QByteArray(5000, 'a') + "Ende";
  const QString kunden = dateiSchreiben(ordner() + "/kunden.dat", alt);
  const QString journal = kunden + "-journal";
  // A whole journal of a killed save of the file, with other bytes than the file's.
  ASSERT_EQ(::link(QFile::encodeName(kunden).constData(), QFile::encodeName(ordner() + "/zweit.dat").constData()), 0);
  dateiSchreiben(kunden, "Fremde Adressen");
  ASSERT_TRUE(ImOrtAbgebrochen(kunden, "X"));
  const QByteArray gueltig = dateiLesen(journal);
  QFile::remove(journal);
  QFile::remove(ordner() + "/zweit.dat");
  dateiSchreiben(kunden, alt);

  struct Fall {
    const char* name;
    std::function<void()> anlegen;
  };
  const Fall faelle[] = {
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(journal).constData(), 0644), 0); }},
      {"a link", [&] { ASSERT_EQ(::symlink("/nirgends", QFile::encodeName(journal).constData()), 0); }},
      {"a folder", [&] { ASSERT_TRUE(QDir().mkdir(journal)); }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    f.anlegen();
    const auto beginn = std::chrono::steady_clock::now();
    const Journalfund fund = JournalEinspielen(kunden);
    EXPECT_LT(std::chrono::steady_clock::now() - beginn, std::chrono::seconds(2));
    EXPECT_EQ(fund.art, Journalfund::Art::beiseite);
    EXPECT_TRUE(fund.fremd);
    EXPECT_EQ(dateiLesen(kunden), alt);
    EXPECT_FALSE(QFileInfo::exists(journal) || QFileInfo(journal).isSymLink());
    EXPECT_EQ(DateiSicherSchreiben(kunden, alt), 0);
    for (const QString& rest : QDir(ordner()).entryList({"kunden.dat-journal*"}, QDir::AllEntries | QDir::System))
      if (!QFile::remove(ordner() + "/" + rest)) QDir(ordner() + "/" + rest).removeRecursively();
  }

  if (!Testbenutzer::nichtMoeglich().isEmpty()) return;
  using namespace Testbenutzer;
  const QString o = tempPfad("gemeinsam");
  ASSERT_TRUE(GeteilterOrdner(o));
  const QString datei = o + "/kunden.dat", j = datei + "-journal";
  auto fallAnlegen = [&](mode_t dateiModus, uid_t journalBesitzer, mode_t journalModus) {
    QFile::remove(j);
    ASSERT_TRUE(Zuteilen(dateiSchreiben(datei, alt), kErster, kGruppe, dateiModus));
    ASSERT_TRUE(Zuteilen(dateiSchreiben(j, gueltig), journalBesitzer, kGruppe, journalModus));
  };
  {
    // A colleague's journal beside the user's file that only the user may write: a forgery, not put back.
    fallAnlegen(0644, kZweiter, 0644);
    AlsBenutzer ich(kErster, true);
    const Journalfund fund = JournalEinspielen(datei);
    EXPECT_EQ(fund.art, Journalfund::Art::beiseite);
    EXPECT_TRUE(fund.fremd);
    EXPECT_EQ(dateiLesen(datei), alt);
  }
  {
    // One the user cannot read.
    fallAnlegen(0644, kZweiter, 0600);
    AlsBenutzer ich(kErster, true);
    EXPECT_EQ(JournalEinspielen(datei).art, Journalfund::Art::beiseite);
    EXPECT_EQ(DateiSicherSchreiben(datei, "neu"), 0);
  }
  {
    // The group may write the file: the colleague's killed save is put back.
    fallAnlegen(0664, kZweiter, 0664);
    AlsBenutzer ich(kErster, true);
    EXPECT_EQ(JournalEinspielen(datei).art, Journalfund::Art::eingespielt);
    EXPECT_EQ(dateiLesen(datei), "Fremde Adressen");
  }
  {
    // A folder of root's with the sticky bit: the colleague's name cannot be moved; it is named, and saves
    // still write.
    ASSERT_TRUE(Zuteilen(o, 0, kGruppe, 01777));
    fallAnlegen(0644, kZweiter, 0644);
    AlsBenutzer ich(kErster, true);
    const Journalfund fund = JournalEinspielen(datei);
    EXPECT_EQ(fund.art, Journalfund::Art::imWeg);
    EXPECT_EQ(fund.journal, j);
    EXPECT_EQ(DateiSicherSchreiben(datei, "neu"), 0);
    EXPECT_EQ(dateiLesen(datei), "neu");
  }
}

// Where another user's save may still run (on another machine, whose lock does not reach here), his journal is
// never touched, whole or, as his share may show it half-way, cut: the old bytes of a whole one are read from it.
TEST_F(SicheresSchreibenTest, AJournalOfASaveThatMayStillRunElsewhereStaysAsItIs) {
  const QByteArray alt = QByteArray(3000, 'a') + "Ende";
  const QString kunden = dateiSchreiben(ordner() + "/kunden.dat", alt);
  ASSERT_EQ(::link(QFile::encodeName(kunden).constData(), QFile::encodeName(ordner() + "/zweit.dat").constData()), 0);
  ASSERT_TRUE(ImOrtAbgebrochen(kunden, "XX"));
  const QString journal = kunden + "-journal";
  const QByteArray ganz = dateiLesen(journal), gemischt = dateiLesen(kunden);
  for (const QByteArray& stand : {ganz, ganz.left(ganz.size() / 2)}) {
    SCOPED_TRACE(stand.size());
    dateiSchreiben(journal, stand);
    const Journalfund fund = JournalEinspielen(Ordnertor::finden(kunden), Ordnertor::Art::datei, false);
    EXPECT_EQ(fund.art, stand == ganz ? Journalfund::Art::anderswo : Journalfund::Art::keiner);
    if (stand == ganz) {
      EXPECT_EQ(fund.laenge, alt.size());
    }
    EXPECT_EQ(dateiLesen(journal), stand);
    EXPECT_EQ(dateiLesen(kunden), gemischt);
    EXPECT_EQ(QDir(ordner()).entryList({"kunden.dat-journal*"}, QDir::Files), QStringList{"kunden.dat-journal"});
  }
}

// A journal beside a name that has no file has nothing to put back: a colleague's file under such a name (in a
// folder with the sticky bit, where it cannot be moved) keeps no new file from being made, and stays as it is.
TEST_F(SicheresSchreibenTest, AJournalBesideNoFileKeepsNoNewFileOff) {
  const QString neu = ordner() + "/X-eMail-1.txt";
  dateiSchreiben(neu + "-journal", "irgendetwas");
  EXPECT_EQ(JournalEinspielen(neu).art, Journalfund::Art::keiner);
  ASSERT_EQ(DateiSicherSchreiben(neu, "Mail"), 0);
  EXPECT_EQ(dateiLesen(neu), "Mail");
  EXPECT_EQ(dateiLesen(neu + "-journal"), "irgendetwas");

  if (!Testbenutzer::nichtMoeglich().isEmpty()) return;
  using namespace Testbenutzer;
  const QString o = tempPfad("klebrig");
  ASSERT_TRUE(GeteilterOrdner(o));
  ASSERT_TRUE(Zuteilen(o, 0, kGruppe, 03775));
  const QString datei = o + "/X-eMail-2.txt";
  ASSERT_TRUE(Zuteilen(dateiSchreiben(datei + "-journal", "seins"), kZweiter, kGruppe, 0644));
  AlsBenutzer ich(kErster, true);
  EXPECT_EQ(DateiSicherSchreiben(datei, "Mail"), 0);
  EXPECT_EQ(dateiLesen(datei), "Mail");
  EXPECT_EQ(dateiLesen(datei + "-journal"), "seins");
}

// A settings file rewritten in place (another user's, in a shared folder) and killed after its new, shorter
// bytes and before the cut holds the new start and the old tail, its journal beside it. The next read puts the
// journal back first: it reads the old settings whole, and its first write leaves no stray tail of them. A reader
// who may not write the file reads the old bytes from the journal.
TEST_F(SicheresSchreibenTest, ASettingsFileIsPutBackFromItsJournalBeforeItIsRead) {
  const QByteArray alt = "[Allgemein]\r\nUser=Meier\r\n[Anderer Abschnitt]\r\nWert=1\r\n";
  const QString ini = dateiSchreiben(ordner() + "/Zurirada.ini", alt);
  ASSERT_EQ(::link(QFile::encodeName(ini).constData(), QFile::encodeName(ordner() + "/zweit.ini").constData()), 0);

  if (Testbenutzer::nichtMoeglich().isEmpty()) {
    ASSERT_TRUE(ImOrtAbgebrochen(ini, "[Allgemein]\r\nUser=Kurz\r\n"));
    FuerAlleLesbar durch(ordner());
    ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), 0644), 0);
    {
      AlsBenutzer leser(Testbenutzer::kZweiter, false);
      ASSERT_TRUE(leser.ok());
      EXPECT_EQ(Profil::lesen(ini, "Anderer Abschnitt", "Wert", "fehlt"), "1");
      EXPECT_EQ(Profil::lesen(ini, "Allgemein", "User", "fehlt"), "Meier");
    }
    EXPECT_EQ(JournalEinspielen(ini).art, Journalfund::Art::eingespielt);
    EXPECT_EQ(dateiLesen(ini), alt);
  }
  Profil::verwerfen();

  ASSERT_TRUE(ImOrtAbgebrochen(ini, "[Allgemein]\r\nUser=Kurz\r\n"));
  ASSERT_NE(dateiLesen(ini), alt);
  EXPECT_EQ(Profil::lesen(ini, "Anderer Abschnitt", "Wert", "fehlt"), "1");
  EXPECT_EQ(Profil::lesen(ini, "Allgemein", "User", "fehlt"), "Meier");
  EXPECT_TRUE(Profil::schreiben(ini, "Allgemein", "Neu", "ja"));
  EXPECT_TRUE(Profil::sichern());
  EXPECT_EQ(dateiLesen(ini), "[Allgemein]\r\nUser=Meier\r\nNeu=ja\r\n[Anderer Abschnitt]\r\nWert=1\r\n");
  EXPECT_FALSE(QFileInfo::exists(ini + "-journal"));
}

// A save in place on a share whose locks reach one computer only, its whole process stopped (a laptop's lid closed, a
// paused virtual machine, a share that answers late) right after its look at the journal, before a piece or before the
// cut, while another computer starts. A journal of another computer is a lease: the start leaves it be until it stood
// unrenewed for the whole lease, also when the stop outlasts half a minute or nearly the lease, and its save, going
// on, ends whole, or stops without a further byte once it cannot prove the lease held. Stopped past the lease, the
// start puts the old bytes back and saves its own, longer file: the writer, going on, writes, cuts and marks nothing.
TEST_F(SicheresSchreibenTest, AFrozenSaveIsNotOvertakenWithinTheLeaseAndWritesNothingAfterIt) {
  const QByteArray alt = QByteArray(200000, 'a') + "Ende";
  const QByteArray neu(400000, 'n');
  const QByteArray seins = QByteArray(500000, 's') + "vom anderen Rechner";
  const QString kunden = ordner() + "/kunden.dat";
  const QString journal = kunden + "-journal";
  const qint64 frist = journalzeiten().verwaistS;
  using Wann = AngehaltenerSchreiber::Wann;
  struct Fall {
    const char* name;
    Wann wann;
    qint64 stillstand;     // seconds
    Journalfund::Art art;  // what the start elsewhere finds
    bool gespeichert;      // the writer's save ends as done
  };
  const Fall faelle[] = {
      {"half a minute before a piece", Wann::vorStueck, 32, Journalfund::Art::anderswo, true},
      {"half a minute before the cut", Wann::vorSchnitt, 32, Journalfund::Art::anderswo, true},
      {"nearly the lease before a piece", Wann::vorStueck, frist - 2, Journalfund::Art::anderswo, false},
      {"past the lease before a piece", Wann::vorStueck, frist + 1, Journalfund::Art::eingespielt, false},
      {"past the lease before the cut", Wann::vorSchnitt, frist + 1, Journalfund::Art::eingespielt, false},
  };
  fuseOrdner = QFile::encodeName(ordner());
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    andererRechner = true;
    zumUeberschreiben(alt);
    sysInfo().rechnerWerte = FesteSysInfo().rechnerWerte;
    AngehaltenerSchreiber schreiber(kunden, neu, f.wann);
    ASSERT_TRUE(schreiber.angehalten()) << schreiber.fehler().toStdString();
    const QByteArray gemacht = dateiLesen(journal);
    const QByteArray halb = dateiLesen(kunden);
    // The time it stands still passes for the journal too; the start runs on another computer.
    altern(journal, f.stillstand);
    sysInfo().rechnerWerte = AndererRechner();
    const Journalfund fund = JournalEinspielen(kunden);
    EXPECT_EQ(fund.art, f.art);
    if (f.art == Journalfund::Art::anderswo) {
      EXPECT_TRUE(dateiLesen(journal) == gemacht) << "the start changed the journal";
      EXPECT_TRUE(dateiLesen(kunden) == halb) << "the start changed the file";
      // Its own save is refused while the journal stands.
      SichererSchreiber kollege(kunden);
      kollege.schreiben(seins);
      EXPECT_NE(kollege.abschliessen(), 0);
      EXPECT_TRUE(dateiLesen(kunden) == halb);
    } else {
      ASSERT_TRUE(dateiLesen(kunden) == alt);
      SichererSchreiber kollege(kunden);
      ASSERT_TRUE(kollege.schreiben(seins));
      ASSERT_EQ(kollege.abschliessen(), 0);
    }
    const std::optional<AngehaltenerSchreiber::Ende> ende = schreiber.weiter(f.stillstand);
    ASSERT_TRUE(ende.has_value()) << "the writer did not end as it should";
    EXPECT_EQ(ende->gespeichert, f.gespeichert);
    andererRechner = false;
    if (f.gespeichert) {
      EXPECT_TRUE(dateiLesen(kunden) == neu) << "the file holds " << dateiLesen(kunden).size() << " bytes";
      EXPECT_EQ(dateien(), (QStringList{"kunden.dat", "zweit.dat"}));
    } else if (f.art == Journalfund::Art::eingespielt) {
      EXPECT_TRUE(dateiLesen(kunden) == seins)
          << "the writer wrote on after the start elsewhere had saved: the file holds " << dateiLesen(kunden).size()
          << " bytes, beginning " << dateiLesen(kunden).left(8).toStdString();
      EXPECT_EQ(dateien(), (QStringList{"kunden.dat", "zweit.dat"}));
    } else {
      // It stopped without a further byte, and its journal holds the old bytes whole.
      EXPECT_EQ(ende->stufe, SichererSchreiber::Stufe::unbekannt);
      EXPECT_EQ(ende->ablehnung, SichererSchreiber::Ablehnung::angehalten);
      EXPECT_TRUE(dateiLesen(kunden) == halb) << "the writer went on writing";
      EXPECT_TRUE(dateiLesen(journal) == gemacht);
    }
    QFile::remove(journal);
  }
}

// On this computer the journal says which process writes it: a start puts it back at once where that process is
// gone, and leaves it be while it runs (stopped, here), naming the process.
TEST_F(SicheresSchreibenTest, AJournalOfThisComputerIsPutBackOnceItsProcessIsGone) {
  const QByteArray alt = QByteArray(200000, 'a') + "Ende";
  const QByteArray neu(400000, 'n');
  const QString kunden = zumUeberschreiben(alt);
  const QString journal = kunden + "-journal";
  fuseOrdner = QFile::encodeName(ordner());
  andererRechner = true;
  {
    AngehaltenerSchreiber schreiber(kunden, neu, AngehaltenerSchreiber::Wann::vorStueck);
    ASSERT_TRUE(schreiber.angehalten()) << schreiber.fehler().toStdString();
    const Journalfund fund = JournalEinspielen(kunden);
    EXPECT_EQ(fund.art, Journalfund::Art::anderswo);
    EXPECT_TRUE(fund.hier);
    EXPECT_EQ(fund.prozess, static_cast<quint32>(schreiber.prozess()));
    EXPECT_TRUE(QFileInfo::exists(journal));
  }  // killed where it stood
  const Journalfund fund = JournalEinspielen(kunden);
  EXPECT_EQ(fund.art, Journalfund::Art::eingespielt);
  EXPECT_TRUE(dateiLesen(kunden) == alt);
  EXPECT_EQ(dateien(), (QStringList{"kunden.dat", "zweit.dat"}));
}

// A writer that slept (its clock moved on, as after a laptop's lid was closed) checks its lease before its next step:
// after a sleep well inside it, it renews and goes on; after one past it, with its journal still there (a start
// elsewhere may be putting it back this moment) or put back already, it writes nothing more.
// A done mark that cannot be written sends the old bytes back only under the lease: the renewal goes on for them, and
// a writer that stood still past the lease once the journal's end was whole again leaves the file and its journal as
// they are.
TEST_F(SicheresSchreibenTest, OldBytesGoBackAfterAFailedDoneMarkOnlyUnderTheLease) {
  const QByteArray alt = QByteArray(3000, 'a') + "Ende";
  const QByteArray neu(4000, 'n');
  const QString kunden = zumUeberschreiben(alt);
  const QString journal = kunden + "-journal";
  const qint64 frist = journalzeiten().verwaistS;
  fuseOrdner = QFile::encodeName(ordner());
  andererRechner = true;
  journalzeiten().erneuernMs = 3600 * 1000;
  SichererSchreiber datei(kunden);
  ASSERT_TRUE(datei.imOrt());
  ASSERT_TRUE(datei.schreiben(neu));
  QByteArray gemacht;
  beimErledigtSchreiben = [&] {
    gemacht = dateiLesen(journal);
    nachJournalSchreiben = [&] {
      schreiberUhrVorlauf() += (frist + 1) * 1000;
      altern(journal, frist + 1);
    };
    return true;
  };
  EXPECT_NE(datei.abschliessen(), 0);
  beimErledigtSchreiben = nullptr;
  nachJournalSchreiben = nullptr;
  andererRechner = false;
  EXPECT_EQ(datei.ablehnung(), SichererSchreiber::Ablehnung::angehalten);
  EXPECT_TRUE(dateiLesen(kunden) == neu) << "the old bytes went back past the lease";
  EXPECT_TRUE(dateiLesen(journal) == gemacht);
  schreiberUhrVorlauf() = 0;
}

TEST_F(SicheresSchreibenTest, AWriterThatSleptChecksItsLeaseBeforeItsNextStep) {
  const QByteArray alt = QByteArray(300000, 'a') + "Ende";
  const QByteArray neu(400000, 'n');
  const QString kunden = ordner() + "/kunden.dat";
  const QString journal = kunden + "-journal";
  const qint64 frist = journalzeiten().verwaistS;
  struct Fall {
    const char* name;
    qint64 schlaf;  // seconds
    bool zurueck;   // a start elsewhere put the journal back meanwhile
    bool gespeichert;
    SichererSchreiber::Stufe stufe;
    bool erneuernScheitert = false;  // the writer's renewal after its sleep cannot write
  };
  const Fall faelle[] = {
      {"half the lease", frist / 2, false, true, SichererSchreiber::Stufe::fertig},
      {"past the lease, the journal still there", frist + 1, false, false, SichererSchreiber::Stufe::unbekannt},
      {"past the lease, the journal put back", frist + 1, true, false, SichererSchreiber::Stufe::verloren},
      {"half the lease, its renewal then fails", frist / 2, false, false, SichererSchreiber::Stufe::unbekannt, true},
  };
  fuseOrdner = QFile::encodeName(ordner());
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    andererRechner = true;
    // No renewal on its own meanwhile: only the writer's check renews.
    journalzeiten().erneuernMs = 3600 * 1000;
    zumUeberschreiben(alt);
    SichererSchreiber datei(kunden);
    ASSERT_TRUE(datei.imOrt());
    ASSERT_TRUE(datei.schreiben(QByteArrayView(neu).first(100000)));
    const QByteArray gemacht = dateiLesen(journal);
    const QByteArray halb = dateiLesen(kunden);
    schreiberUhrVorlauf() += f.schlaf * 1000;
    altern(journal, f.schlaf);
    if (f.zurueck) zurueckspielen(kunden, alt.size());
    journalSchreibFehler = f.erneuernScheitert;
    datei.schreiben(QByteArrayView(neu).sliced(100000));
    EXPECT_EQ(datei.abschliessen() == 0, f.gespeichert);
    journalSchreibFehler = false;
    EXPECT_EQ(datei.stufe(), f.stufe);
    andererRechner = false;
    if (f.gespeichert) {
      EXPECT_TRUE(dateiLesen(kunden) == neu);
    } else if (f.zurueck) {
      EXPECT_TRUE(dateiLesen(kunden) == alt) << "the writer wrote on after its journal was put back";
    } else {
      EXPECT_EQ(datei.ablehnung(), SichererSchreiber::Ablehnung::angehalten);
      EXPECT_TRUE(dateiLesen(kunden) == halb) << "the writer wrote on past its lease";
      EXPECT_TRUE(dateiLesen(journal) == gemacht);
      // Not renewed by the check: whoever judges it sees it stood unrenewed past the lease (or as long as it slept).
      EXPECT_GE(std::time(nullptr) - dateiStat(journal).st_mtim.tv_sec, f.erneuernScheitert ? f.schlaf : frist);
    }
    QFile::remove(journal);
    schreiberUhrVorlauf() = 0;
  }
}

// The renewal reads the journal's end back before it writes: once a start took the journal and marked it done (as it
// does before removing it), the renewal leaves the done mark whole, and the writer writes no further byte.
TEST_F(SicheresSchreibenTest, TheRenewalLeavesAnotherStartsDoneMarkWhole) {
  const QByteArray alt = QByteArray(3000, 'a') + "Ende";
  const QString kunden = zumUeberschreiben(alt);
  const QString journal = kunden + "-journal";
  fuseOrdner = QFile::encodeName(ordner());
  andererRechner = true;
  journalzeiten().erneuernMs = 10;
  SichererSchreiber datei(kunden);
  ASSERT_TRUE(datei.imOrt());
  ASSERT_TRUE(datei.schreiben(QByteArray(1000, 'n')));
  // The start's done mark: the mark and the end's sum changed, nothing else.
  const QByteArray gemacht = dateiLesen(journal);
  const qsizetype ende = Journalformat::schlussLaenge(QByteArray("kunden.dat").size(),
                                                      gemacht.constData() + gemacht.size() - Journalformat::kFest);
  ASSERT_GT(ende, 0);
  const QByteArray erledigt = gemacht.first(gemacht.size() - ende) + Journalformat::erledigt(gemacht.last(ende), {});
  {
    QFile j(journal);
    ASSERT_TRUE(j.open(QIODevice::ReadWrite));
    ASSERT_EQ(j.write(erledigt), erledigt.size());
  }
  // The next renewal comes.
  journalZugriffe = 0;
  journalZugriffeZaehlen = true;
  EXPECT_TRUE(WartenBis([&] { return journalZugriffe >= 1; }, 60000)) << "no renewal came";
  journalZugriffeZaehlen = false;
  EXPECT_TRUE(dateiLesen(journal) == erledigt) << "the renewal changed the start's done mark";
  EXPECT_FALSE(datei.schreiben(QByteArray(1000, 'n')));
  EXPECT_NE(datei.abschliessen(), 0);
  EXPECT_EQ(dateiLesen(kunden), QByteArray(1000, 'n') + alt.sliced(1000));
  andererRechner = false;
}

// A save that fails (the file's size limit, as a full share) keeps renewing its journal until the old bytes are back
// and synced: putting a large file back over a slow share takes its time, and a start elsewhere must not take the
// journal meanwhile.
TEST_F(SicheresSchreibenTest, AFailedSaveRenewsItsJournalUntilTheOldBytesAreBack) {
  const QByteArray alt = QByteArray(3000, 'a') + "Ende";
  const QString kunden = zumUeberschreiben(alt);
  const QString journal = kunden + "-journal";
  fuseOrdner = QFile::encodeName(ordner());
  andererRechner = true;
  journalzeiten().erneuernMs = 20;
  bool erneuert = false;
  mitGroessenGrenze(100000, [&] {
    SichererSchreiber datei(kunden);
    ASSERT_TRUE(datei.imOrt());
    ASSERT_TRUE(datei.schreiben(QByteArray(50000, 'n')));
    beimZurueckschneiden = [&] {
      // Putting the old bytes back takes long: the journal stands still for a while, and is renewed.
      altern(journal, 120);
      erneuert = WartenBis([&] { return std::time(nullptr) - dateiStat(journal).st_mtim.tv_sec < 60; }, 30000);
    };
    EXPECT_FALSE(datei.schreiben(QByteArray(200000, 'n')));
    EXPECT_NE(datei.abschliessen(), 0);
    EXPECT_EQ(datei.stufe(), SichererSchreiber::Stufe::gescheitert);
  });
  andererRechner = false;
  EXPECT_TRUE(erneuert) << "the journal was not renewed while the old bytes went back";
  EXPECT_TRUE(dateiLesen(kunden) == alt);
  EXPECT_EQ(dateien(), (QStringList{"kunden.dat", "zweit.dat"}));
}

// Where locks reach one computer only, a start that may replace the file (the user's, with one name) puts its old
// bytes back as a new file by a rename: a late write of a writer taken for gone lands in the file it had open, which no
// name leads to any more. A file with a second name gets them back where it stands.
TEST_F(SicheresSchreibenTest, APutBackOnAShareTakesTheNameFromALateWriter) {
  const QByteArray alt = QByteArray(3000, 'a') + "Ende";
  const QString kunden = ordner() + "/kunden.dat";
  fuseOrdner = QFile::encodeName(ordner());
  for (const bool zweiterName : {false, true}) {
    SCOPED_TRACE(zweiterName ? "with a second name" : "with one name");
    zumUeberschreiben(alt);
    ASSERT_TRUE(ImOrtAbgebrochen(kunden, "neu"));
    if (!zweiterName) {
      ASSERT_TRUE(QFile::remove(ordner() + "/zweit.dat"));
    }
    const int spaet = ::open(QFile::encodeName(kunden).constData(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(spaet, 0);
    const ino_t vorher = dateiStat(kunden).st_ino;
    andererRechner = true;
    EXPECT_EQ(JournalEinspielen(kunden).art, Journalfund::Art::eingespielt);
    andererRechner = false;
    EXPECT_EQ(dateiStat(kunden).st_ino != vorher, !zweiterName);
    EXPECT_TRUE(dateiLesen(kunden) == alt);
    ASSERT_EQ(::pwrite(spaet, "SPAET", 5, 0), 5);
    ::close(spaet);
    EXPECT_EQ(dateiLesen(kunden).startsWith("SPAET"), zweiterName);
    EXPECT_EQ(dateien(), zweiterName ? (QStringList{"kunden.dat", "zweit.dat"}) : QStringList{"kunden.dat"});
  }
}

// A reader reads the old bytes through the journal the open judged, never its name again: another file put under the
// name meanwhile is not read.
TEST_F(SicheresSchreibenTest, TheOldBytesAreReadFromTheJournalThatWasJudged) {
  const QString ini = dateiSchreiben(ordner() + "/Zurirada.ini", "[Allgemein]\r\nUser=Meier\r\n");
  ASSERT_EQ(::link(QFile::encodeName(ini).constData(), QFile::encodeName(ordner() + "/zweit.ini").constData()), 0);
  fuseOrdner = QFile::encodeName(ordner());
  andererRechner = true;
  SichererSchreiber seiner(ini);
  ASSERT_TRUE(seiner.imOrt());
  seiner.schreiben("[Allgemein]\r\nUser=Kurz\r\n");
  const QString anderes = dateiSchreiben(tempPfad("anderes"), QByteArray("[Allgemein]\r\nUser=Falsch\r\n").repeated(4));
  tauschNachPruefung = QFile::encodeName(anderes);
  EXPECT_EQ(Profil::lesen(ini, "Allgemein", "User", "fehlt"), "Meier");
  EXPECT_TRUE(tauschNachPruefung.isEmpty()) << "the journal's old bytes were never read";
  seiner.abschliessen();
  andererRechner = false;
}
