#pragma once
// Handing work to the desktop: open a document or address with the program the desktop has for it,
// start a program on its own and see whether it still runs, move a file to the trash.
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

// Why the desktop did not open a document or address: it has no program for it, or the program failed.
enum class NichtGeoeffnet { KeinProgramm, Fehler };

class ShellService {
 public:
  virtual ~ShellService() = default;
  // Opens a document (a file: address) or an address with the program the desktop has for it; nothing when
  // it has none (nothing was handed over), else the process the desktop's opener runs as (0 where that is
  // not known): the program it starts is that process or one it started, unless the desktop hands the
  // address to a program that runs already. The opener tells whether that program took it only when it
  // ends, a moment later: where it fails within a few seconds, `gescheitert` is called then, from the event
  // loop.
  virtual std::optional<qint64> oeffnen(const QUrl& adresse, std::function<void(NichtGeoeffnet)> gescheitert) = 0;
  // The process that started a process; 0 when there is none or it cannot be told.
  virtual qint64 elternprozess(qint64 prozess) = 0;
  // The window class (WM_CLASS) the desktop's program for a document or address shows its windows under: as
  // the desktop finds that program, the StartupWMClass of its desktop entry, else the base name of the
  // program its Exec line runs; "" when there is none or it cannot be told.
  virtual QString fensterklasse(const QUrl& adresse) = 0;
  // Starts a program that runs on by itself (it outlives this program), in the folder ("" = the current
  // one). Returns its process id, 0 when it did not start.
  virtual qint64 starten(const QString& programm, const QStringList& argumente, const QString& ordner) = 0;
  // True while a process that starten() returned still runs (0 never runs).
  virtual bool laeuft(qint64 prozess) = 0;
  // Moves a file or folder to the trash; false when it could not.
  virtual bool inPapierkorb(const QString& pfad) = 0;
};

namespace Shell {
// Hands a document or address to the desktop through the service and says so in a message, naming it,
// when the desktop cannot open it: at once when no program takes it, or when the program fails a moment
// later. False when nothing was handed over. With `sofortMelden` false a caller that reports a refusal in
// words of its own does so; a failure after the hand-over is reported here all the same.
bool oeffnen(const QUrl& adresse, bool sofortMelden = true);
// The same for a caller that waits for the program it opens: the process the desktop's opener runs as (see
// ShellService::oeffnen), nothing when nothing was handed over (said at once). A failure after the
// hand-over is not said here: `gescheitert` gets it, and the caller says what is true then (nichtGeoeffnetText).
std::optional<qint64> oeffnen(const QUrl& adresse, std::function<void(NichtGeoeffnet)> gescheitert);
// What the message says when the desktop did not open a document or address.
QString nichtGeoeffnetText(const QUrl& adresse, NichtGeoeffnet warum);
// Whether the process is `vorfahr` or one that it, or a process it started, started (as far as the
// parents of the processes that run now tell).
bool abkomme(qint64 prozess, qint64 vorfahr);
ShellService& service();
// Installs a service (tests) and returns the previous one; nullptr restores the real one.
std::unique_ptr<ShellService> install(std::unique_ptr<ShellService> service);
// The real back end (tests use it to start real child processes through the double).
std::unique_ptr<ShellService> echt();
}  // namespace Shell
