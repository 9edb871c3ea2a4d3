// The computer's id that tells the computers apart in a reservation: the system's machine id where one of its files
// holds a valid one, else a random id kept in a folder of the user's alone on this computer.
#include "platform/dienste/SysInfo.h"
#include "support/kern/Benutzerwechsel.h"
#include "support/kern/TestUmgebung.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <optional>

namespace {

const QByteArray kEtcId = "0123456789abcdef0123456789abcdef";
const QByteArray kDbusId = "fedcba9876543210fedcba9876543210";

bool istId(const QByteArray& id) {
  static const QRegularExpression form(QStringLiteral("^[0-9a-f]{32}$"));
  return form.match(QString::fromLatin1(id)).hasMatch() && id != QByteArray(32, '0');
}

}  // namespace

class MaschinenIdTest : public KartulonTest {
 protected:
  QString etc() const { return tempPfad(QStringLiteral("etc/machine-id")); }
  QString dbus() const { return tempPfad(QStringLiteral("dbus/machine-id")); }
  // The folder of the user's own for a kept id (its parent shared by all, as /var/tmp is).
  QString eigener() const { return tempPfad(QStringLiteral("vartmp/kartulon-eigen")); }
  QString behalten() const { return eigener() + QStringLiteral("/rechner-id"); }
  QByteArray id() const { return SysInfo::maschinenId({etc(), dbus()}, eigener()); }

  void SetUp() override {
    KartulonTest::SetUp();
    ASSERT_TRUE(QDir().mkpath(tempPfad(QStringLiteral("vartmp"))));
    ASSERT_EQ(::chmod(QFile::encodeName(tempPfad(QStringLiteral("vartmp"))).constData(), 01777), 0);
  }
  // Where the id kept in the folder stands: the user's file alone, in her folder alone.
  void behaltenGeprueft(const QByteArray& erwartet) {
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(eigener()).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::lstat(QFile::encodeName(behalten()).constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_mode & 0077, 0u);
    EXPECT_EQ(dateiLesen(behalten()), erwartet + '\n');
    EXPECT_EQ(QDir(eigener()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("rechner-id")});
  }
};

// The system's files in order, each judged strictly; where neither holds an id, a random one is kept (never the
// host name), and the same one is read back the next time.
TEST_F(MaschinenIdTest, TheFirstValidMachineIdElseOneKeptOnThisComputer) {
  const char* fehlt = nullptr;
  struct Fall {
    const char* was;
    const char* etc;      // nullptr: no file
    const char* dbus;     // nullptr: no file
    QByteArray erwartet;  // empty: a kept random id
  };
  const Fall faelle[] = {
      {"a valid id in /etc", "0123456789abcdef0123456789abcdef\n", "fedcba9876543210fedcba9876543210\n", kEtcId},
      {"without a line end", "0123456789abcdef0123456789abcdef", fehlt, kEtcId},
      {"with a line end of CR LF", "0123456789abcdef0123456789abcdef\r\n", fehlt, kEtcId},
      {"in upper case", "0123456789ABCDEF0123456789ABCDEF\n", fehlt, kEtcId},
      {"only in dbus", fehlt, "fedcba9876543210fedcba9876543210\n", kDbusId},
      {"/etc empty, dbus valid", "", "fedcba9876543210fedcba9876543210\n", kDbusId},
      {"/etc uninitialized", "uninitialized\n", "fedcba9876543210fedcba9876543210\n", kDbusId},
      {"/etc all zeros", "00000000000000000000000000000000\n", "fedcba9876543210fedcba9876543210\n", kDbusId},
      {"/etc 31 digits", "0123456789abcdef0123456789abcde\n", "fedcba9876543210fedcba9876543210\n", kDbusId},
      {"/etc 33 digits", "0123456789abcdef0123456789abcdef0\n", "fedcba9876543210fedcba9876543210\n", kDbusId},
      {"/etc not hexadecimal", "0123456789abcdef0123456789abcdeg\n", "fedcba9876543210fedcba9876543210\n", kDbusId},
      {"/etc with blanks", " 0123456789abcdef0123456789abcdef\n", "fedcba9876543210fedcba9876543210\n", kDbusId},
      {"/etc two line ends", "0123456789abcdef0123456789abcdef\n\n", "fedcba9876543210fedcba9876543210\n", kDbusId},
      {"/etc 33 digits, no dbus", "0123456789abcdef0123456789abcdef0\n", fehlt, {}},
      {"/etc all zeros, no dbus", "00000000000000000000000000000000\n", fehlt, {}},
      {"/etc not hexadecimal, no dbus", "0123456789abcdef0123456789abcdeg\n", fehlt, {}},
      {"both missing", fehlt, fehlt, {}},
      {"both without an id", "uninitialized\n", "", {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    QFile::remove(etc());
    QFile::remove(dbus());
    ASSERT_TRUE(QDir(eigener()).removeRecursively());
    if (f.etc) dateiSchreiben(etc(), f.etc);
    if (f.dbus) dateiSchreiben(dbus(), f.dbus);
    const QByteArray erstes = id();
    if (!f.erwartet.isEmpty()) {
      EXPECT_EQ(erstes, f.erwartet);
      EXPECT_FALSE(QFileInfo::exists(eigener()));  // nothing kept where the system has an id
      continue;
    }
    EXPECT_TRUE(istId(erstes)) << erstes.toStdString();
    EXPECT_NO_FATAL_FAILURE(behaltenGeprueft(erstes));
    EXPECT_EQ(id(), erstes);
    EXPECT_NO_FATAL_FAILURE(behaltenGeprueft(erstes));
  }
  // A kept id is random: another computer without a machine id keeps another.
  QFile::remove(etc());
  QFile::remove(dbus());
  const QByteArray hier = id();
  ASSERT_TRUE(QDir(eigener()).removeRecursively());
  EXPECT_NE(id(), hier);
}

// What stands under the kept id's name counts only where it is a plain file of the user's alone that holds an id:
// anything else is not used, and a new id is kept in its place. A folder that is not hers alone keeps nothing.
TEST_F(MaschinenIdTest, AKeptIdCountsOnlyInTheUsersOwnFileAndFolder) {
  const QString ohneBenutzerwechsel = Testbenutzer::nichtMoeglich();
  const QString fremdeId = tempPfad(QStringLiteral("fremd/id"));
  dateiSchreiben(fremdeId, kDbusId + '\n');
  const QByteArray eigenerPfad = QFile::encodeName(eigener());
  const auto machen = [&](mode_t modus) {
    return ::mkdir(eigenerPfad.constData(), 0700) == 0 && ::chmod(eigenerPfad.constData(), modus) == 0;
  };
  const auto datei = [&](const QByteArray& inhalt, mode_t modus) {
    return machen(0700) && QFile::exists(dateiSchreiben(behalten(), inhalt)) &&
           ::chmod(QFile::encodeName(behalten()).constData(), modus) == 0;
  };
  struct Fall {
    const char* was;
    std::function<bool()> vorher;
    std::optional<QByteArray> erwartet;  // the id; none: a new one kept; "": none at all
    bool alsRoot = false;
  };
  const Fall faelle[] = {
      {"her id", [&] { return datei(kEtcId + '\n', 0600); }, kEtcId},
      {"her id, others may read it", [&] { return datei(kEtcId + '\n', 0644); }, kEtcId},
      {"a link to an id", [&] { return machen(0700) && QFile::link(fremdeId, behalten()); }, std::nullopt},
      {"another user's file",
       [&] {
         return datei(kEtcId + '\n', 0600) &&
                Zuteilen(behalten(), Testbenutzer::kZweiter, Testbenutzer::kZweiter, 0600);
       },
       std::nullopt, true},
      {"a file the group may write", [&] { return datei(kEtcId + '\n', 0620); }, std::nullopt},
      {"a file with a second name",
       [&] {
         return datei(kEtcId + '\n', 0600) &&
                ::link(QFile::encodeName(behalten()).constData(),
                       QFile::encodeName(tempPfad(QStringLiteral("zweiter"))).constData()) == 0;
       },
       std::nullopt},
      {"no id in it", [&] { return datei("uninitialized\n", 0600); }, std::nullopt},
      {"a folder under its name", [&] { return machen(0700) && QDir().mkdir(behalten()); }, QByteArray()},
      {"a folder the group may write", [&] { return machen(0770); }, QByteArray()},
      {"another user's folder",
       [&] { return machen(0700) && Zuteilen(eigener(), Testbenutzer::kZweiter, Testbenutzer::kZweiter, 0700); },
       QByteArray(), true},
      {"a link to a folder of hers",
       [&] {
         return QDir().mkpath(tempPfad(QStringLiteral("ihrer"))) &&
                QFile::link(tempPfad(QStringLiteral("ihrer")), eigener());
       },
       QByteArray()},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    if (f.alsRoot && !ohneBenutzerwechsel.isEmpty()) {
      std::printf("skipped: %s (%s)\n", f.was, qPrintable(ohneBenutzerwechsel));
      continue;
    }
    if (::unlink(eigenerPfad.constData()) != 0) {
      ASSERT_TRUE(QDir(eigener()).removeRecursively());
    }
    QFile::remove(tempPfad(QStringLiteral("zweiter")));
    ASSERT_TRUE(f.vorher());
    const QByteArray erstes = id();
    if (f.erwartet) {
      EXPECT_EQ(erstes, *f.erwartet);
      if (f.erwartet->isEmpty()) {
        EXPECT_FALSE(QFileInfo(behalten()).isFile());  // nothing kept there
      } else {
        EXPECT_EQ(id(), erstes);
      }
      continue;
    }
    EXPECT_TRUE(istId(erstes)) << erstes.toStdString();
    EXPECT_NE(erstes, kEtcId);
    EXPECT_NE(erstes, kDbusId);
    EXPECT_NO_FATAL_FAILURE(behaltenGeprueft(erstes));
    EXPECT_EQ(id(), erstes);
    EXPECT_EQ(dateiLesen(fremdeId), kDbusId + '\n');  // the link's target stays as it was
  }
}
