/*
 * Sets up and tears down the fixture. SetUp creates a temporary directory with the program and
 * Windows folders, points the environment at them, fixes the clock and installs a recording or
 * scripted double for each service, keeping a raw pointer to each for the accessors. TearDown
 * uninstalls them again, resets the globals and settings and removes the directory last. The free
 * helpers prepare the folders of an address-file test, age a file's times and build tab-separated
 * lines.
 */
#include "support/kern/TestUmgebung.h"
#include "support/kern/Attrappen.h"

#include "common/Global.h"
#include "common/Ini.h"
#include "platform/datei/SicheresSchreiben.h"
#include "platform/vb/Clock.h"
#include "platform/vb/IniDatei.h"
#include "platform/vb/Keys.h"
#include "platform/vb/Lesegrenze.h"
#include "platform/vb/Programm.h"
#include "store/Datensatz.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <ctime>

void KartulonTest::SetUp() {
  dir_ = std::make_unique<QTemporaryDir>();
  // On failure the rest of SetUp and the test body are skipped; gtest still calls TearDown.
  ASSERT_TRUE(dir_->isValid());
  QDir(dir_->path()).mkpath(QStringLiteral("programm"));
  QDir(dir_->path()).mkpath(QStringLiteral("windows"));
  // Set only after both folders exist, so whatever reads these variables finds them.
  qputenv("KARTULON_HOME", programmOrdner().toLocal8Bit());
  qputenv("KARTULON_WINDIR", windowsOrdner().toLocal8Bit());
  Clock::setFixed(standardZeit());
  auto d = std::make_unique<ScriptedDialogs>();
  // The raw pointer is valid while the service holds the double; TearDown clears it right after
  // uninstalling.
  dialoge_ = d.get();
  Dialogs::install(std::move(d));
  auto sh = std::make_unique<RecordingShell>();
  shell_ = sh.get();
  Shell::install(std::move(sh));
  auto h = std::make_unique<RecordingHelp>();
  hilfe_ = h.get();
  Help::install(std::move(h));
  auto si = std::make_unique<FesteSysInfo>();
  sysInfo_ = si.get();
  SysInfo::install(std::move(si));
  enden_.clear();
  // Each end of the program is recorded as its code instead of ending the test process.
  vb::Programm::setEndeHandler([this](int code) { enden_.append(code); });
  auto t = std::make_unique<RecordingSound>();
  toene_ = t.get();
  Sound::install(std::move(t));
  auto ta = std::make_unique<RecordingTastatur>();
  tastatur_ = ta.get();
  Tastatur::install(std::move(ta));
  auto za = std::make_unique<TestZwischenablage>();
  zwischenablage_ = za.get();
  Zwischenablage::install(std::move(za));
  auto p = std::make_unique<vb::RecordingPrinter>();
  drucker_ = p.get();
  vb::installPrinterBackend(std::move(p));
  GlobaleZuruecksetzen();
  // Set only by the window tests' main; empty otherwise.
  if (KartulonTest::fensterVorbereiten) KartulonTest::fensterVorbereiten(windowsOrdner());
}

void KartulonTest::TearDown() {
  // The window tests unload every form and end the single-instance guard first.
  if (KartulonTest::fensterAufraeumen) KartulonTest::fensterAufraeumen();
  Dialogs::install(nullptr);
  dialoge_ = nullptr;
  vb::Programm::beimEndeAlleEntfernen();
  vb::Programm::setEndeHandler({});
  Shell::install(nullptr);
  shell_ = nullptr;
  Help::install(nullptr);
  hilfe_ = nullptr;
  SysInfo::install(nullptr);
  sysInfo_ = nullptr;
  // Uninstalled although SetUp installs none, so a random source a test installed does not reach
  // the next test.
  Zufall::install(nullptr);
  Sound::install(nullptr);
  toene_ = nullptr;
  Zwischenablage::install(nullptr);
  zwischenablage_ = nullptr;
  Tastatur::install(nullptr);
  tastatur_ = nullptr;
  // A test never leaves a printer behind that could reach a real one.
  vb::installPrinterBackend(std::make_unique<vb::RecordingPrinter>());
  drucker_ = nullptr;
  Clock::reset();
  vb::TastenHalten(std::nullopt);
  GlobaleZuruecksetzen();
  // Settings of this test's folders are forgotten, not written after the folders are gone.
  Profil::verwerfen();
  Lesegrenze::vergessen();
  IniFehlerMeldungSetzen({});
  journalzeiten() = Journalzeiten();
  schreiberUhrVorlauf() = 0;
  // Removed last, after the settings that refer into it have been dropped.
  dir_.reset();
}

std::function<void()> KartulonTest::fensterAufraeumen;
std::function<void(const QString&)> KartulonTest::fensterVorbereiten;

QString KartulonTest::programmOrdner() const { return dir_->path() + QStringLiteral("/programm"); }
QString KartulonTest::windowsOrdner() const { return dir_->path() + QStringLiteral("/windows"); }
QString KartulonTest::tempPfad(const QString& name) const { return dir_->path() + u'/' + name; }

QString KartulonTest::dateiSchreiben(const QString& pfad, const QByteArray& bytes) const {
  // Missing parent folders are created first; a failed open is recorded as a test failure, yet the
  // path is still returned.
  QDir().mkpath(QFileInfo(pfad).absolutePath());
  QFile f(pfad);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << pfad.toStdString();
  f.write(bytes);
  return pfad;
}

QByteArray KartulonTest::dateiLesen(const QString& pfad) {
  QFile f(pfad);
  // A missing or unreadable file gives empty bytes, the same as an empty file.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

QDateTime KartulonTest::standardZeit() { return QDateTime(QDate(2026, 12, 10), QTime(12, 0)); }

Bezeichnungen standardBezeichnungen() {
  Bezeichnungen b;
  for (int i = 0; i < kFeldAnzahl; ++i) b[i] = QString::fromUtf16(kFeldBezeichnung[i]);
  return b;
}

void adressdateiOrdnerEinrichten(const QString& programmOrdner) {
  IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Maier"));
  // Sets the program's global paths; the masks share the data folder.
  DatenOrdner = programmOrdner + QStringLiteral("/daten");
  QDir().mkpath(DatenOrdner);
  MaskenOrdner = DatenOrdner;
  IniDatei = programmOrdner + QStringLiteral("/Kartulon.Ini");
  AktuelleDatei = DatenOrdner + QStringLiteral("/kunden.dat");
}

bool DateiAltern(const QString& pfad, qint64 sekunden) {
  // Access and modification time alike, in whole seconds, and by the wall clock rather than the
  // fixed Clock; flags 0 follows a link to its target. For sekunden 3600 both become an hour
  // before now.
  const timespec zeiten[2] = {{std::time(nullptr) - sekunden, 0}, {std::time(nullptr) - sekunden, 0}};
  return ::utimensat(AT_FDCWD, QFile::encodeName(pfad).constData(), zeiten, 0) == 0;
}

QString zeileAus(std::initializer_list<std::pair<int, QString>> felder) {
  std::array<QString, 24> f;
  // Indexes must lie in 0 to 23; fields not given stay empty. For {{0, "A"}, {2, "B"}} the line is
  // A, TAB, TAB, B, TAB and 21 more TABs.
  for (const auto& [i, t] : felder) f[i] = t;
  QString z;
  for (const QString& t : f) z += t + u'\t';
  return z;
}
