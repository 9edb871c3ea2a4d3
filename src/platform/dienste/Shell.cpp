#include "platform/dienste/Shell.h"

#include "platform/dienste/Dienst.h"

#include "platform/dienste/Dialogs.h"
#include "platform/dienste/SysInfo.h"
#include "platform/vb/IniDatei.h"
#include "platform/vb/Lesegrenze.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <optional>

namespace {

// How long after the hand-over a failure of the desktop's opener still counts as its answer. The opener
// of a desktop without one of its own (xdg-open's generic way) runs the program it found in its place:
// when that ends much later, its end says nothing about the opening.
constexpr qint64 kAntwortMs = 20000;

// Runs xdg-mime with the arguments; its first output line, "" when it said nothing, nullopt when it could
// not be asked.
std::optional<QString> xdgMime(const QStringList& argumente) {
  const QString programm = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (programm.isEmpty()) return std::nullopt;
  QProcess p;
  p.start(programm, argumente);
  if (!p.waitForFinished(10000)) {
    p.kill();
    p.waitForFinished();
    return std::nullopt;
  }
  if (p.exitStatus() != QProcess::NormalExit) return std::nullopt;
  return QString::fromLocal8Bit(p.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
}

// The type the desktop chooses a program by, as xdg-open looks one up: a file's as xdg-mime reads it from
// the file, a folder's, a link's by its scheme; "" when it cannot be told.
QString typVon(const QUrl& adresse) {
  if (adresse.isLocalFile()) {
    const QString pfad = adresse.toLocalFile();
    if (QFileInfo(pfad).isDir()) return QStringLiteral("inode/directory");
    const auto gelesen = xdgMime({QStringLiteral("query"), QStringLiteral("filetype"), pfad});
    return gelesen ? gelesen->section(u';', 0, 0).trimmed() : QString();
  }
  const QString schema = adresse.scheme().toLower();
  return schema.isEmpty() ? QString() : QStringLiteral("x-scheme-handler/") + schema;
}

// False when the desktop has no program for the document, folder or link. True when there is one or when
// nobody can tell (no xdg-mime here). Web addresses always count: the desktop opens them in a browser
// even without a program named for them.
bool hatProgramm(const QUrl& adresse) {
  const QString schema = adresse.scheme().toLower();
  if (!adresse.isLocalFile() && (schema == u"http" || schema == u"https" || schema == u"ftp")) return true;
  const QString typ = typVon(adresse);
  if (typ.isEmpty()) return true;
  const auto programm = xdgMime({QStringLiteral("query"), QStringLiteral("default"), typ});
  return !programm || !programm->isEmpty();
}

// The file of a desktop entry, where xdg-open looks for it: in the user's data folder, then in the system's,
// under "applications", by its name or with its first "-" as a folder ("firma-post.desktop" as
// "firma/post.desktop"); "" when there is none.
QString eintragFinden(const QString& id) {
  QStringList namen{id};
  if (const qsizetype strich = id.indexOf(u'-'); strich > 0) namen << QString(id).replace(strich, 1, u'/');
  for (const QString& ordner : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
    for (const QString& name : std::as_const(namen))
      if (const QFileInfo datei(ordner + u'/' + name); datei.isFile() && datei.isReadable()) return datei.filePath();
  return {};
}

// The program an Exec line runs: its first word, which quotes hold where it has blanks (a backslash in them
// keeps the next character as it is).
QString execProgramm(const QString& exec) {
  if (!exec.startsWith(u'"')) return exec.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
  QString wort;
  for (qsizetype i = 1; i < exec.size() && exec[i] != u'"'; ++i) {
    if (exec[i] == u'\\' && i + 1 < exec.size()) ++i;
    wort += exec[i];
  }
  return wort;
}

// The window class a desktop entry's program shows its windows under: its StartupWMClass, else the base name
// of the program its Exec line runs. Only the keys of the group "Desktop Entry" count.
QString klasseDesEintrags(const QByteArray& inhalt) {
  bool imEintrag = false;
  std::optional<QString> klasse, exec;
  for (const QByteArray& roh : inhalt.split('\n')) {
    const QString zeile = QString::fromUtf8(roh).trimmed();
    if (zeile.startsWith(u'[')) {
      imEintrag = zeile == u"[Desktop Entry]";
      continue;
    }
    const qsizetype gleich = zeile.indexOf(u'=');
    if (!imEintrag || zeile.startsWith(u'#') || gleich < 0) continue;
    const QString schluessel = zeile.left(gleich).trimmed();
    const QString wert = zeile.mid(gleich + 1).trimmed();
    if (schluessel == u"StartupWMClass" && !klasse)
      klasse = wert;
    else if (schluessel == u"Exec" && !exec)
      exec = wert;
  }
  if (klasse && !klasse->isEmpty()) return *klasse;
  return exec ? QFileInfo(execProgramm(*exec)).fileName() : QString();
}

// The shell that waits for xdg-open. When this program ends first, the shell ends without Qt's warning of
// a process left running.
class Warter : public QProcess {
 public:
  using QProcess::QProcess;
  ~Warter() override {
    if (state() == QProcess::NotRunning) return;
    kill();
    waitForFinished(1000);
  }
};

// Hands the address to xdg-open, which Qt's own opening starts and forgets: a desktop without a browser
// was told nothing. xdg-open runs behind a shell that waits for it, so that its exit code comes back here
// while this program goes on; when this program ends first, only that shell ends, and xdg-open with the
// program it started runs on. No output goes into a pipe of this program that the started program could
// fill. xdg-open's exit code 3 says that no program was found for the address.
std::optional<qint64> mitXdgOpen(const QString& xdgOpen, const QUrl& adresse,
                                 std::function<void(NichtGeoeffnet)> gescheitert) {
  auto* warter = new Warter(QCoreApplication::instance());
  warter->setProgram(QStringLiteral("/bin/sh"));
  warter->setArguments({QStringLiteral("-c"), QStringLiteral("\"$0\" \"$1\" </dev/null >/dev/null 2>&1 & wait $!"),
                        xdgOpen, QString::fromLatin1(adresse.toEncoded())});
  warter->setStandardInputFile(QProcess::nullDevice());
  warter->setStandardOutputFile(QProcess::nullDevice());
  warter->setStandardErrorFile(QProcess::nullDevice());
  QElapsedTimer uhr;
  uhr.start();
  QObject::connect(warter, &QProcess::finished, warter,
                   [warter, uhr, gescheitert = std::move(gescheitert)](int code, QProcess::ExitStatus status) {
                     warter->deleteLater();
                     if (status != QProcess::NormalExit || code == 0 || uhr.elapsed() > kAntwortMs || !gescheitert)
                       return;
                     const NichtGeoeffnet warum = code == 3 ? NichtGeoeffnet::KeinProgramm : NichtGeoeffnet::Fehler;
                     // Outside the process's signal: the answer may be a message box with a loop of its own.
                     QMetaObject::invokeMethod(
                         QCoreApplication::instance(), [gescheitert, warum] { gescheitert(warum); },
                         Qt::QueuedConnection);
                   });
  warter->start();
  if (warter->waitForStarted()) return warter->processId();
  delete warter;
  return std::nullopt;
}

class QtShell : public ShellService {
 public:
  std::optional<qint64> oeffnen(const QUrl& adresse, std::function<void(NichtGeoeffnet)> gescheitert) override {
    if (!adresse.isValid() || adresse.isEmpty()) return std::nullopt;
    if (!hatProgramm(adresse)) return std::nullopt;
    Profil::sichern();  // the program opened may read a settings file just written
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty() || !QCoreApplication::instance())
      return QDesktopServices::openUrl(adresse) ? std::optional<qint64>(0) : std::nullopt;
    return mitXdgOpen(xdgOpen, adresse, std::move(gescheitert));
  }

  qint64 elternprozess(qint64 prozess) override {
    const std::optional<ProzessZeile> p = ProzessZeileLesen(prozess);
    return p ? p->eltern : 0;
  }

  QString fensterklasse(const QUrl& adresse) override {
    const QString typ = typVon(adresse);
    if (typ.isEmpty()) return {};
    const auto id = xdgMime({QStringLiteral("query"), QStringLiteral("default"), typ});
    const QString eintrag = id ? eintragFinden(id->section(u';', 0, 0).trimmed()) : QString();
    if (eintrag.isEmpty()) return {};
    QFile datei(eintrag);
    QByteArray inhalt;
    if (!datei.open(QIODevice::ReadOnly) || Lesegrenze::lesen(datei, inhalt) != Lesegrenze::Gelesen::ganz) return {};
    return klasseDesEintrags(inhalt);
  }

  qint64 starten(const QString& programm, const QStringList& argumente, const QString& ordner) override {
    if (programm.isEmpty()) return 0;
    Profil::sichern();  // the program started may read a settings file just written
    qint64 pid = 0;
    const QString wo = ordner.isEmpty() ? QDir::currentPath() : ordner;
    if (!QProcess::startDetached(programm, argumente, wo, &pid) || pid <= 0) return 0;
    if (const std::optional<ProzessZeile> p = ProzessZeileLesen(pid)) startzeiten_.insert(pid, p->start);
    return pid;
  }

  bool laeuft(qint64 prozess) override {
    const std::optional<ProzessZeile> p = ProzessZeileLesen(prozess);
    if (!p || p->beendet()) return false;
    // A process id used again by a later process is not the program that was started.
    const auto it = startzeiten_.constFind(prozess);
    return it == startzeiten_.constEnd() || *it == p->start;
  }

  bool inPapierkorb(const QString& pfad) override {
    if (pfad.isEmpty()) return false;
    return QFile::moveToTrash(pfad);
  }

 private:
  QHash<qint64, quint64> startzeiten_;
};

using Slot = Dienst<ShellService, QtShell>;

}  // namespace

namespace Shell {
namespace {

// What is named in a message: a file by its name, an address without its query (a mail's subject).
QString name(const QUrl& adresse) {
  return adresse.isLocalFile() ? QFileInfo(adresse.toLocalFile()).fileName()
                               : adresse.toDisplayString(QUrl::RemoveQuery);
}

void melden(const QUrl& adresse, NichtGeoeffnet warum) {
  MsgBox(nichtGeoeffnetText(adresse, warum), vb::vbExclamation);
}

// Hands the address over; a failure after the hand-over is said (where `sagen`), then `gescheitert` called.
std::optional<qint64> uebergeben(const QUrl& adresse, bool sofortMelden, bool sagen,
                                 std::function<void(NichtGeoeffnet)> gescheitert) {
  const std::optional<qint64> prozess =
      service().oeffnen(adresse, [adresse, sagen, gescheitert = std::move(gescheitert)](NichtGeoeffnet warum) {
        if (sagen) melden(adresse, warum);
        if (gescheitert) gescheitert(warum);
      });
  if (!prozess && sofortMelden) melden(adresse, NichtGeoeffnet::KeinProgramm);
  return prozess;
}

}  // namespace

bool oeffnen(const QUrl& adresse, bool sofortMelden) { return uebergeben(adresse, sofortMelden, true, {}).has_value(); }

std::optional<qint64> oeffnen(const QUrl& adresse, std::function<void(NichtGeoeffnet)> gescheitert) {
  return uebergeben(adresse, true, false, std::move(gescheitert));
}

QString nichtGeoeffnetText(const QUrl& adresse, NichtGeoeffnet warum) {
  if (warum == NichtGeoeffnet::KeinProgramm)
    return QStringLiteral("Es ist kein Programm eingerichtet, das »") + name(adresse) +
           QStringLiteral("« öffnen kann.");
  return QStringLiteral("»") + name(adresse) +
         QStringLiteral(
             "« konnte nicht geöffnet werden: Das Programm, das dafür eingerichtet ist, meldete einen "
             "Fehler.");
}

bool abkomme(qint64 prozess, qint64 vorfahr) {
  // The chain of parents ends at the first process; the bound keeps a table that changes meanwhile from
  // leading round in a circle.
  for (int schritt = 0; vorfahr > 0 && prozess > 0 && schritt < 4096; ++schritt) {
    if (prozess == vorfahr) return true;
    prozess = service().elternprozess(prozess);
  }
  return false;
}

ShellService& service() { return Slot::service(); }
std::unique_ptr<ShellService> install(std::unique_ptr<ShellService> service) {
  return Slot::install(std::move(service));
}
std::unique_ptr<ShellService> echt() { return std::make_unique<QtShell>(); }
}  // namespace Shell
