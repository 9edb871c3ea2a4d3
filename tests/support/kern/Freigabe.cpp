/*
 * Reads the share from KARTULON_FREIGABE_* variables, makes a folder of the test's own on the
 * server's side, and builds paths to it through either account's mount. nichtMoeglich gates both
 * the fixture's SetUp and the Freigabe constructor. AlsKonto adds the share's group to the
 * process's supplementary groups and sets the account Ordnertor acts for, undoing both at its end.
 */
#include "support/kern/Freigabe.h"
#include "support/kern/Warten.h"

#include "common/Ini.h"
#include "platform/datei/Ordnertor.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

QString umgebung(const char* name) { return qEnvironmentVariable(name); }

// A mount point: another device than the folder it lies in.
bool eingehaengt(const QString& pfad) {
  // If either stat fails, the path counts as not mounted.
  struct stat hier {};
  struct stat darueber {};
  return ::stat(QFile::encodeName(pfad).constData(), &hier) == 0 &&
         ::stat(QFile::encodeName(pfad + QStringLiteral("/..")).constData(), &darueber) == 0 &&
         hier.st_dev != darueber.st_dev;
}

}  // namespace

QString Freigabe::nichtMoeglich() {
  if (::geteuid() != 0) return QStringLiteral("the share's tests act for two accounts through their mounts: root only");
  for (const char* name : {"KARTULON_FREIGABE_A", "KARTULON_FREIGABE_B", "KARTULON_FREIGABE_ORDNER",
                           "KARTULON_FREIGABE_UID_A", "KARTULON_FREIGABE_UID_B", "KARTULON_FREIGABE_GID"}) {
    // Every variable is checked before any mount, and the first unset one is named in the reason.
    if (umgebung(name).isEmpty())
      return QStringLiteral(
                 "no share: %1 is not set (tools/freigabe.sh start makes one where root, /dev/fuse, "
                 "sshd and sshfs are at hand; tools/test.sh runs it)")
          .arg(QLatin1String(name));
  }
  for (const char* name : {"KARTULON_FREIGABE_A", "KARTULON_FREIGABE_B"})
    if (!eingehaengt(umgebung(name)))
      return QStringLiteral("the share's mount %1 (%2) is not mounted").arg(QLatin1String(name), umgebung(name));
  return {};
}

Freigabe::Freigabe() {
  if (!nichtMoeglich().isEmpty()) return;
  // QString::toUInt gives 0 for a value that is not a number.
  a_ = {umgebung("KARTULON_FREIGABE_NAME_A"), umgebung("KARTULON_FREIGABE_UID_A").toUInt(),
        umgebung("KARTULON_FREIGABE_A")};
  b_ = {umgebung("KARTULON_FREIGABE_NAME_B"), umgebung("KARTULON_FREIGABE_UID_B").toUInt(),
        umgebung("KARTULON_FREIGABE_B")};
  gruppe_ = umgebung("KARTULON_FREIGABE_GID").toUInt();
  // Made on the server's disk: the test programs of a run share the share, each in folders of its own.
  ordner_ = std::make_unique<QTemporaryDir>(umgebung("KARTULON_FREIGABE_ORDNER") + QStringLiteral("/test-XXXXXX"));
  if (!ordner_->isValid()) return;
  const QByteArray o = QFile::encodeName(ordner_->path());
  // The random last component, such as test-a1B2c3, names the same folder below either mount.
  unter_ = QFileInfo(ordner_->path()).fileName();
  // The setgid bit (02000) makes entries created inside take the group instead of the creator's
  // primary group.
  ok_ = ::chown(o.constData(), 0, gruppe_) == 0 && ::chmod(o.constData(), 02775) == 0;
}

Freigabe::~Freigabe() = default;

QString Freigabe::ueber(const Konto& konto, const QString& name) const {
  // For mount /mnt/a, unter_ test-a1B2c3 and name x.ini, this gives /mnt/a/test-a1B2c3/x.ini; an
  // empty name gives the folder itself.
  return konto.mount + u'/' + unter_ + (name.isEmpty() ? QString() : u'/' + name);
}

QString Freigabe::aufServer(const QString& name) const {
  return ordner_->path() + (name.isEmpty() ? QString() : u'/' + name);
}

QByteArray Freigabe::serverLesen(const QString& name) const {
  QFile f(aufServer(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArrayLiteral("<fehlt>");
}

QStringList Freigabe::reste(const QStringList& ausser) const {
  const auto lesen = [&] {
    // QDir::Hidden is needed, or the .fuse_hidden names would never be seen.
    QStringList r = QDir(aufServer()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& n : ausser) r.removeAll(n);
    return r;
  };
  // A removed file still open keeps a hidden name on the server (".fuse_hidden…") until the mount has
  // handled its close, which the kernel hands on after the close returned: given a moment to go.
  QStringList r;
  // r holds the last listing, hidden names included, whether the wait succeeded or not.
  WartenBis(
      [&] {
        r = lesen();
        return r.filter(QStringLiteral(".fuse_hidden")).isEmpty();
      },
      3000, 20);
  return r;
}

AlsKonto::AlsKonto(const Freigabe& freigabe, const Freigabe::Konto& konto) {
  gruppenVorher_.resize(256);
  const int n = ::getgroups(static_cast<int>(gruppenVorher_.size()), gruppenVorher_.data());
  gruppenVorher_.resize(n > 0 ? n : 0);
  std::vector<gid_t> gruppen = gruppenVorher_;
  // The old groups are kept apart so the destructor can restore exactly them.
  gruppen.push_back(freigabe.gruppe());
  ::setgroups(gruppen.size(), gruppen.data());
  vorher_ = Ordnertor::benutzer();
  Ordnertor::benutzerSetzen(konto.uid);
}

AlsKonto::~AlsKonto() {
  // Another AlsKonto around this one goes on acting for its account.
  Ordnertor::benutzerSetzen(vorher_ == ::geteuid() ? static_cast<uid_t>(-1) : vorher_);
  // Aborts rather than let later tests run with the share's group still counted.
  if (::setgroups(gruppenVorher_.size(), gruppenVorher_.data()) != 0) std::abort();
}

void FreigabeTest::SetUp() {
  KartulonTest::SetUp();
  const QString grund = Freigabe::nichtMoeglich();
  // GTEST_SKIP returns from SetUp, so freigabe_ stays null for a skipped test.
  if (!grund.isEmpty()) GTEST_SKIP() << grund.toStdString();
  freigabe_ = std::make_unique<Freigabe>();
  ASSERT_TRUE(freigabe_->ok()) << "no folder of the test's own in " << qPrintable(freigabe_->aufServer());
}

void FreigabeTest::programmOrdnerUeber(const Freigabe::Konto& konto) {
  // The program's folder is reached through the account's mount, so the server treats its files as
  // that account's.
  qputenv("KARTULON_HOME", QFile::encodeName(freigabe_->ueber(konto)));
  IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), konto.name);
}
