#include "platform/dienste/Shell.h"

#include "platform/dienste/Dienst.h"

#include "platform/dienste/Dialogs.h"
#include "platform/vb/IniDatei.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <optional>

namespace {

// How long after the hand-over a failure of the desktop's opener still counts as its answer. The opener
// of a desktop without one of its own (xdg-open's generic way) runs the program it found in its place:
// when that ends much later, its end says nothing about the opening.
constexpr qint64 kAntwortMs = 20000;

// The process's start time (clock ticks after boot, field 22 of /proc/<pid>/stat) and whether it is a
// zombie; false when there is no such process.
bool prozessLesen(qint64 pid, QByteArray& startzeit, bool& zombie) {
  QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray zeile = f.readAll();
  // The command name stands in parentheses and may itself hold blanks and parentheses.
  const qsizetype ende = zeile.lastIndexOf(')');
  if (ende < 0) return false;
  const QList<QByteArray> felder = zeile.mid(ende + 2).split(' ');
  if (felder.size() < 20) return false;
  zombie = felder[0] == "Z" || felder[0] == "X";
  startzeit = felder[19];  // field 22 counted from the pid
  return true;
}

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

// False when the desktop has no program for the document, folder or link, as xdg-open would look for
// one: a file by the type xdg-mime reads from it, a link by its scheme. True when there is one or when
// nobody can tell (no xdg-mime here). Web addresses always count: the desktop opens them in a browser
// even without a program named for them.
bool hatProgramm(const QUrl& adresse) {
  QString typ;
  if (adresse.isLocalFile()) {
    const QString pfad = adresse.toLocalFile();
    if (QFileInfo(pfad).isDir()) {
      typ = QStringLiteral("inode/directory");
    } else {
      const auto gelesen = xdgMime({QStringLiteral("query"), QStringLiteral("filetype"), pfad});
      if (!gelesen || gelesen->isEmpty()) return true;
      typ = gelesen->section(u';', 0, 0).trimmed();
    }
  } else {
    const QString schema = adresse.scheme().toLower();
    if (schema.isEmpty() || schema == u"http" || schema == u"https" || schema == u"ftp") return true;
    typ = QStringLiteral("x-scheme-handler/") + schema;
  }
  const auto programm = xdgMime({QStringLiteral("query"), QStringLiteral("default"), typ});
  return !programm || !programm->isEmpty();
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
bool mitXdgOpen(const QString& xdgOpen, const QUrl& adresse, std::function<void(NichtGeoeffnet)> gescheitert) {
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
  if (warter->waitForStarted()) return true;
  delete warter;
  return false;
}

class QtShell : public ShellService {
 public:
  bool oeffnen(const QUrl& adresse, std::function<void(NichtGeoeffnet)> gescheitert) override {
    if (!adresse.isValid() || adresse.isEmpty()) return false;
    if (!hatProgramm(adresse)) return false;
    Profil::sichern();  // the program opened may read a settings file just written
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty() || !QCoreApplication::instance()) return QDesktopServices::openUrl(adresse);
    return mitXdgOpen(xdgOpen, adresse, std::move(gescheitert));
  }

  qint64 starten(const QString& programm, const QStringList& argumente, const QString& ordner) override {
    if (programm.isEmpty()) return 0;
    Profil::sichern();  // the program started may read a settings file just written
    qint64 pid = 0;
    const QString wo = ordner.isEmpty() ? QDir::currentPath() : ordner;
    if (!QProcess::startDetached(programm, argumente, wo, &pid) || pid <= 0) return 0;
    QByteArray startzeit;
    bool zombie = false;
    if (prozessLesen(pid, startzeit, zombie)) startzeiten_.insert(pid, startzeit);
    return pid;
  }

  bool laeuft(qint64 prozess) override {
    if (prozess <= 0) return false;
    QByteArray startzeit;
    bool zombie = false;
    if (!prozessLesen(prozess, startzeit, zombie) || zombie) return false;
    // A process id used again by a later process is not the program that was started.
    const auto it = startzeiten_.constFind(prozess);
    return it == startzeiten_.constEnd() || *it == startzeit;
  }

  bool inPapierkorb(const QString& pfad) override {
    if (pfad.isEmpty()) return false;
    return QFile::moveToTrash(pfad);
  }

 private:
  QHash<qint64, QByteArray> startzeiten_;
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
  if (warum == NichtGeoeffnet::KeinProgramm)
    MsgBox(
        QStringLiteral("Es ist kein Programm eingerichtet, das »") + name(adresse) + QStringLiteral("« öffnen kann."),
        vb::vbExclamation);
  else
    MsgBox(QStringLiteral("»") + name(adresse) +
               QStringLiteral("« konnte nicht geöffnet werden: Das Programm, das dafür eingerichtet ist, meldete "
                              "einen Fehler."),
           vb::vbExclamation);
}

}  // namespace

bool oeffnen(const QUrl& adresse, bool sofortMelden) {
  if (service().oeffnen(adresse, [adresse](NichtGeoeffnet warum) { melden(adresse, warum); })) return true;
  if (sofortMelden) melden(adresse, NichtGeoeffnet::KeinProgramm);
  return false;
}

ShellService& service() { return Slot::service(); }
std::unique_ptr<ShellService> install(std::unique_ptr<ShellService> service) {
  return Slot::install(std::move(service));
}
std::unique_ptr<ShellService> echt() { return std::make_unique<QtShell>(); }
}  // namespace Shell
