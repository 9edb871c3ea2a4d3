#include "support/kern/Benutzerwechsel.h"

#include "platform/datei/Ordnertor.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>

namespace {

// A primary group of each user of its own, as useradd gives one.
gid_t primaereGruppe(uid_t benutzer) { return static_cast<gid_t>(benutzer); }

// The groups and the ids of the process (the C library's calls change every thread) or of the calling thread
// alone (the system calls themselves); root's saved user id stays, so that root may come back. 0 or -1.
int gruppenWechseln(bool nurDieserFaden, size_t anzahl, const gid_t* gruppen) {
  return nurDieserFaden ? static_cast<int>(::syscall(SYS_setgroups, anzahl, gruppen)) : ::setgroups(anzahl, gruppen);
}
int gruppeWechseln(bool nurDieserFaden, gid_t gruppe) {
  return nurDieserFaden ? static_cast<int>(::syscall(SYS_setresgid, gruppe, gruppe, 0))
                        : ::setresgid(gruppe, gruppe, 0);
}
int benutzerWechseln(bool nurDieserFaden, uid_t benutzer) {
  return nurDieserFaden ? static_cast<int>(::syscall(SYS_setresuid, benutzer, benutzer, 0))
                        : ::setresuid(benutzer, benutzer, 0);
}

}  // namespace

QString Testbenutzer::nichtMoeglich() {
  if (::geteuid() != 0)
    return QStringLiteral("the tests with other users need root (the test command runs as root in CI)");
  AlsBenutzer probe(kZweiter, true);
  if (!probe.ok() || ::geteuid() != kZweiter) return QStringLiteral("this process may not change its user ids");
  return {};
}

void Testbenutzer::ImKindWerden(uid_t benutzer, mode_t umaske) {
  const gid_t primaer = primaereGruppe(benutzer);
  const gid_t gruppen[] = {primaer, kGruppe};
  if (::setgroups(2, gruppen) != 0 || ::setgid(primaer) != 0 || ::setuid(benutzer) != 0 || ::getuid() != benutzer ||
      ::geteuid() != benutzer)
    ::_exit(127);
  ::umask(umaske);
}

AlsBenutzer::AlsBenutzer(uid_t benutzer, bool inGruppe, bool nurDieserFaden) : nurDieserFaden_(nurDieserFaden) {
  gruppenVorher_.resize(256);
  const int n = ::getgroups(static_cast<int>(gruppenVorher_.size()), gruppenVorher_.data());
  gruppenVorher_.resize(n > 0 ? n : 0);
  const gid_t primaer = primaereGruppe(benutzer);
  const gid_t gruppen[] = {primaer, Testbenutzer::kGruppe};
  ok_ = gruppenWechseln(nurDieserFaden_, inGruppe ? 2 : 1, gruppen) == 0 &&
        gruppeWechseln(nurDieserFaden_, primaer) == 0 && benutzerWechseln(nurDieserFaden_, benutzer) == 0;
}

AlsBenutzer::~AlsBenutzer() {
  // Root again first: only root may set the groups back.
  if (benutzerWechseln(nurDieserFaden_, 0) != 0 || gruppeWechseln(nurDieserFaden_, 0) != 0 ||
      gruppenWechseln(nurDieserFaden_, gruppenVorher_.size(), gruppenVorher_.data()) != 0)
    std::abort();
}

bool GeteilterOrdner(const QString& ordner) {
  const QFileInfo info(ordner);
  return ::chmod(QFile::encodeName(info.absolutePath()).constData(), 0755) == 0 && QDir().mkpath(ordner) &&
         Zuteilen(ordner, Testbenutzer::kErster, Testbenutzer::kGruppe, 0775);
}

bool Zuteilen(const QString& pfad, uid_t besitzer, gid_t gruppe, mode_t modus) {
  const QByteArray p = QFile::encodeName(pfad);
  return ::lchown(p.constData(), besitzer, gruppe) == 0 && ::chmod(p.constData(), modus) == 0;
}

KollegenOrdner::KollegenOrdner(const QString& ordner) {
  if (::geteuid() != 0) return;
  const QByteArray o = QFile::encodeName(ordner);
  ok_ = QDir().mkpath(ordner) && ::chown(o.constData(), 0, Testbenutzer::kGruppe) == 0 &&
        ::chmod(o.constData(), 02775) == 0;
  if (ok_) Ordnertor::benutzerSetzen(Testbenutzer::kErster);
}

KollegenOrdner::~KollegenOrdner() { Ordnertor::benutzerSetzen(static_cast<uid_t>(-1)); }

bool KollegenOrdner::verknuepfen(const QString& ziel, const QString& name, uid_t besitzer) {
  const QByteArray n = QFile::encodeName(name);
  return ::symlink(QFile::encodeName(ziel).constData(), n.constData()) == 0 &&
         ::lchown(n.constData(), besitzer, static_cast<gid_t>(-1)) == 0;
}

// Two files in the temporary folder that every test program of a run shares: the first is held shared by
// every FuerAlleLesbar while it lives; the second is held alone while one starts or ends, and holds the
// modes to put back, a line "mode path" each. The last to end (none holds the first any more) puts them back.
namespace {

int sperrdatei(const char* name) {
  return ::open(QFile::encodeName(QDir::tempPath() + u'/' + QLatin1String(name)).constData(),
                O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

// The file of the modes, held alone until it is closed.
int modusdatei() {
  const int fd = sperrdatei("kartulon-fuer-alle-lesbar.modi");
  while (fd >= 0 && ::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  return fd;
}

QByteArray lesen(int fd) {
  QFile f;
  if (fd < 0 || !f.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) return {};
  return f.readAll();
}

void ersetzen(int fd, const QByteArray& inhalt) {
  QFile f;
  if (fd >= 0 && f.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle) && f.resize(0) && f.seek(0))
    f.write(inhalt);
}

}  // namespace

FuerAlleLesbar::FuerAlleLesbar(const QString& ordner) {
  const int modi = modusdatei();
  nutzer_ = sperrdatei("kartulon-fuer-alle-lesbar.nutzer");
  if (nutzer_ >= 0) ::flock(nutzer_, LOCK_SH);
  QByteArray zurueck = lesen(modi);
  for (QString pfad = QFileInfo(QDir::cleanPath(ordner)).absoluteFilePath(); !pfad.isEmpty() && pfad != u'/';
       pfad = QFileInfo(pfad).path()) {
    struct stat st {};
    const QByteArray p = QFile::encodeName(pfad);
    if (::stat(p.constData(), &st) == 0 && (st.st_mode & S_IXOTH) == 0 &&
        ::chmod(p.constData(), (st.st_mode & 07777) | S_IXOTH) == 0)
      zurueck += QByteArray::number(st.st_mode & 07777, 8) + ' ' + p + '\n';
  }
  ersetzen(modi, zurueck);
  if (modi >= 0) ::close(modi);
}

FuerAlleLesbar::~FuerAlleLesbar() {
  const int modi = modusdatei();
  if (nutzer_ >= 0) ::close(nutzer_);
  const int letzter = sperrdatei("kartulon-fuer-alle-lesbar.nutzer");
  if (letzter >= 0 && ::flock(letzter, LOCK_EX | LOCK_NB) == 0) {
    for (const QByteArray& zeile : lesen(modi).split('\n')) {
      const qsizetype blank = zeile.indexOf(' ');
      if (blank > 0)
        ::chmod(zeile.mid(blank + 1).constData(), static_cast<mode_t>(zeile.left(blank).toUInt(nullptr, 8)));
    }
    ersetzen(modi, {});
  }
  if (letzter >= 0) ::close(letzter);
  if (modi >= 0) ::close(modi);
}
