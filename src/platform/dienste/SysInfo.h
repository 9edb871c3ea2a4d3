#pragma once
// Facts about the system the program runs on: run time since start-up, colour depth, login name, memory
// and processor, the program file, the computer itself and the number and date conventions that the
// program's own formatting gives (German, whatever the machine's locale).
#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

struct Speicher {
  qint64 physischGesamt = 0;  // bytes
  qint64 physischFrei = 0;    // bytes available
  qint64 auslagerungGesamt = 0;
  qint64 auslagerungFrei = 0;
};

struct Prozessor {
  int anzahl = 0;       // logical processors
  QString name;         // as the processor names itself, "" when unknown
  QString architektur;  // "x86_64", "arm64", ...
};

// The computer the program runs on, told apart from the others that read the same file on a share.
struct Rechner {
  QString name;  // the host name, for people to read; "" when unknown
  // A keyed digest of the computer's id (SysInfo::maschinenId), 32 hexadecimal digits: the same at every start of
  // the computer (for every user where the system has a machine id); a computer cloned with its machine id made
  // anew gets another. Never from the host name, which two computers may share.
  QString kennung;
};

// Why the computer's digest holds for one run only: the system has no machine id, and the id the program would keep
// on this computer cannot be kept (another start here has another digest).
struct OhneBleibendeKennung {
  QString ordner;        // the folder that would keep the id
  qint64 besitzer = -1;  // the owner of what stands under its name, -1 where nothing does
  int fehler = 0;        // the C library's code: EPERM where the folder is not the user's alone
};

// A process of this computer, so that another start of the program on it can tell whether it still runs.
struct Prozessstand {
  // A keyed digest of this boot of the computer and of the space its process ids are counted in (32 hexadecimal
  // digits): a process id says something only to a start with the same; "" where the system does not tell them.
  QString lauf;
  qint64 pid = 0;
  quint64 start = 0;  // when it started, in the system's clock ticks since the boot: a process id used again is
                      // another process
  bool operator==(const Prozessstand&) const = default;
};

// What the system says of a process of this computer (/proc/<pid>/stat): its state, the process that started it and
// its start in clock ticks since the boot; nothing where it cannot be read (no such process, or one the system hides).
struct ProzessZeile {
  char zustand = 0;
  qint64 eltern = 0;
  quint64 start = 0;
  // Ended, only not yet collected by the process that started it.
  bool beendet() const { return zustand == 'Z' || zustand == 'X'; }
};
std::optional<ProzessZeile> ProzessZeileLesen(qint64 pid);

// Number and date conventions.
struct Regionaleinstellungen {
  QString dezimalzeichen;  // "," in German settings
  QString gruppenzeichen;  // "." in German settings
  // The short date and time form as a QLocale pattern ("dd.MM.yy HH:mm").
  QString datumZeitFormat;
};

class SysInfoService {
 public:
  virtual ~SysInfoService() = default;
  virtual qint64 laufzeitMs() = 0;  // since the system started
  virtual int farbtiefe() = 0;      // bits per pixel of the screen, 0 when there is none
  virtual QString anmeldeName() = 0;
  virtual Speicher speicher() = 0;
  virtual Prozessor prozessor() = 0;
  virtual QString programmDatei() = 0;  // full path of the running program's file
  virtual Rechner rechner() = 0;
  // Why rechner()'s digest holds for this run only, where it does; none where it stays.
  virtual std::optional<OhneBleibendeKennung> ohneBleibendeKennung() = 0;
  virtual Prozessstand prozess() = 0;  // this process
  // Whether the process of this boot and process space is known to be gone: no process has its id, or the one that
  // has it started at another time. One that cannot be looked at counts as running.
  virtual bool prozessWeg(qint64 pid, quint64 start) = 0;
  virtual Regionaleinstellungen regionaleEinstellungen() = 0;
};

namespace SysInfo {
SysInfoService& service();
// Installs a service (tests) and returns the previous one; nullptr restores the real one.
std::unique_ptr<SysInfoService> install(std::unique_ptr<SysInfoService> service);
// The regional settings of a locale.
Regionaleinstellungen regionalVon(const QLocale& locale);
// The id of this computer, 32 lower-case hexadecimal digits. From the first of the files (the system's machine id)
// that holds one: 32 hexadecimal digits and at most a line end, not all zero (systemd's "uninitialized", an empty
// file and anything else count as none). Else the random id kept in the folder, which must be the user's alone on
// this computer (Ordnertor::eigenerOrdner; made where it is missing): made there the first time and read back
// after. A kept file that is a link, another's or no id is not used: a new id takes its place. Empty where neither
// gives one; warum, when given, then gets why (the folder, the owner of what stands there, the C library's code).
QByteArray maschinenId(const QStringList& dateien, const QString& ordner, OhneBleibendeKennung* warum = nullptr);
}  // namespace SysInfo
