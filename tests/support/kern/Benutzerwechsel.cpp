#include "support/kern/Benutzerwechsel.h"

#include "platform/vb/Ordnertor.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>

namespace {

// A primary group of each user of its own, as useradd gives one.
gid_t primaereGruppe(uid_t benutzer) { return static_cast<gid_t>(benutzer); }

}  // namespace

QString Testbenutzer::nichtMoeglich() {
  if (::geteuid() != 0)
    return QStringLiteral("the tests with other users need root (the test command runs as root in CI)");
  AlsBenutzer probe(kZweiter, true);
  if (!probe.ok() || ::geteuid() != kZweiter) return QStringLiteral("this process may not change its user ids");
  return {};
}

AlsBenutzer::AlsBenutzer(uid_t benutzer, bool inGruppe) {
  gruppenVorher_.resize(256);
  const int n = ::getgroups(static_cast<int>(gruppenVorher_.size()), gruppenVorher_.data());
  gruppenVorher_.resize(n > 0 ? n : 0);
  const gid_t primaer = primaereGruppe(benutzer);
  const gid_t gruppen[] = {primaer, Testbenutzer::kGruppe};
  ok_ = ::setgroups(inGruppe ? 2 : 1, gruppen) == 0 && ::setresgid(primaer, primaer, 0) == 0 &&
        ::setresuid(benutzer, benutzer, 0) == 0;
}

AlsBenutzer::~AlsBenutzer() {
  // Root again first: only root may set the groups back.
  if (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0 ||
      ::setgroups(gruppenVorher_.size(), gruppenVorher_.data()) != 0)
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
