#include "platform/dienste/SysInfo.h"

#include "platform/datei/Ordnertor.h"
#include "platform/dienste/Dienst.h"
#include "platform/vb/Lesegrenze.h"
#include "platform/vb/Vb.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QScreen>
#include <QSysInfo>
#include <QThread>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <optional>

namespace {

// A "Name: 123 kB" line of /proc/meminfo in bytes.
qint64 meminfoWert(const QByteArray& text, const QByteArray& name) {
  const qsizetype i = text.indexOf("\n" + name + ":");
  const qsizetype start = i < 0 ? (text.startsWith(name + ":") ? 0 : -1) : i + 1;
  if (start < 0) return 0;
  const qsizetype ende = text.indexOf('\n', start);
  QByteArray zeile = text.mid(start + name.size() + 1, ende < 0 ? -1 : ende - start - name.size() - 1);
  zeile = zeile.trimmed();
  const bool kb = zeile.endsWith("kB");
  if (kb) zeile.chop(2);
  return zeile.trimmed().toLongLong() * (kb ? 1024 : 1);
}

// 32 hexadecimal digits and at most a line end, not all zero, in lower case; else empty.
QByteArray gueltigeId(QByteArray text) {
  if (text.endsWith('\n')) text.chop(1);
  if (text.endsWith('\r')) text.chop(1);
  if (text.size() != 32) return {};
  bool null = true;
  for (const char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
    if (c != '0') null = false;
  }
  return null ? QByteArray() : text.toLower();
}

// A file opened through the gate that may hold an id (33 bytes, a line end included): empty where it holds more than
// any id or cannot be read.
QByteArray idLesen(int fd) {
  QByteArray bytes;
  return Lesegrenze::lesenBis(fd, bytes, 64) == Lesegrenze::Gelesen::ganz ? bytes : QByteArray();
}

const QByteArray kBehalteneId = "rechner-id";

// 128 random bits, written as an id is.
QByteArray zufallsId() {
  quint32 zufall[4];
  QRandomGenerator::system()->fillRange(zufall);
  return QByteArray(reinterpret_cast<const char*>(zufall), sizeof zufall).toHex();
}

// The id kept in the user's own folder, or a new one put there. Only a plain file of hers with one name counts: a
// link, another's file (only root could have put one there) or one that holds no id is replaced. fehler gets the C
// library's code where none can be kept.
QByteArray behalteneId(const Ordnertor::Ordner& ordner, int& fehler) {
  for (int versuch = 0; versuch < 3; ++versuch) {
    const Ordnertor::Offen offen = Ordnertor::oeffnen(Ordnertor::in(ordner, kBehalteneId));
    if (offen.da()) {
      const bool ihre = offen.stand.st_uid == Ordnertor::benutzer() && offen.stand.st_nlink == 1 &&
                        (offen.stand.st_mode & (S_IWGRP | S_IWOTH)) == 0;
      const QByteArray id = ihre ? gueltigeId(idLesen(offen.fd)) : QByteArray();
      if (!id.isEmpty()) return id;
      Ordnertor::entfernenWennGleich(ordner, kBehalteneId, offen.stand.st_dev, offen.stand.st_ino);
    } else if (offen.fehler != ENOENT) {
      Ordnertor::entfernen(ordner, kBehalteneId);
    }
    // Written whole under a marked name and then given its own, never over one that is there: a start beside this
    // one reads an id whole or none, and the first one made holds.
    const QByteArray id = zufallsId();
    const QByteArray zeile = id + '\n';
    QByteArray markiert;
    const Ordnertor::Deskriptor fd(
        Ordnertor::markiertAnlegen(ordner, kBehalteneId, markiert, O_WRONLY, Ordnertor::Rechte::privat));
    if (fd < 0) {
      fehler = errno;
      return {};
    }
    const bool geschrieben =
        ::write(fd, zeile.constData(), static_cast<size_t>(zeile.size())) == zeile.size() && ::fsync(fd) == 0;
    const int e = geschrieben ? Ordnertor::umbenennen(ordner, markiert, ordner, kBehalteneId, false)
                  : errno     ? errno
                              : EIO;
    if (e == 0) return id;
    Ordnertor::entfernen(ordner, markiert);
    fehler = e;
    if (e != EEXIST) return {};
  }
  return {};
}

// The computer's id, read once a run. The kept one lies outside the program's and the user's folders, which may
// be shared or move with her to another computer. Where neither the system nor the kept file gives one, the run
// has an id of its own: another computer's digest is never taken for this one's (a host name may be shared), and
// at worst this computer's own reservation of an earlier run counts as another's until it is stale (why is told).
struct Maschine {
  QByteArray id;
  std::optional<OhneBleibendeKennung> nurDieserLauf;
};
const Maschine& dieseMaschine() {
  static const Maschine m = [] {
    OhneBleibendeKennung warum;
    const QByteArray i =
        SysInfo::maschinenId({QStringLiteral("/etc/machine-id"), QStringLiteral("/var/lib/dbus/machine-id")},
                             QStringLiteral("/var/tmp/kartulon-%1").arg(Ordnertor::benutzer()), &warum);
    return i.isEmpty() ? Maschine{zufallsId(), warum} : Maschine{i, std::nullopt};
  }();
  return m;
}

// A digest of the program's own, keyed with the value: what lies in a shared folder must not give the system's ids
// away. Other copies of the program compare it: the form stays as it is.
QString verdaut(const QByteArray& wert) {
  return QString::fromLatin1(
      QMessageAuthenticationCode::hash("Kartulon ZurIrada", wert, QCryptographicHash::Sha256).toHex().left(32));
}

// This process, looked at once a run: the boot's id and the process space's number, which another start on this
// computer compares before it asks after a process id.
const Prozessstand& diesesProzesses() {
  static const Prozessstand p = [] {
    Prozessstand p;
    p.pid = ::getpid();
    QFile boot(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    const QByteArray bootId = boot.open(QIODevice::ReadOnly) ? boot.read(64).trimmed() : QByteArray();
    char raum[64] = {};
    const ssize_t n = ::readlink("/proc/self/ns/pid", raum, sizeof raum - 1);
    const std::optional<ProzessZeile> zeile = ProzessZeileLesen(p.pid);
    if (bootId.isEmpty() || n <= 0 || !zeile) return p;
    p.lauf = verdaut(bootId + '\n' + QByteArray(raum, n));
    p.start = zeile->start;
    return p;
  }();
  return p;
}

class EchteSysInfo : public SysInfoService {
 public:
  qint64 laufzeitMs() override {
    timespec t{};
    if (clock_gettime(CLOCK_BOOTTIME, &t) != 0) return 0;
    return static_cast<qint64>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
  }

  int farbtiefe() override {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 0;
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->depth() : 0;
  }

  QString anmeldeName() override {
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
    QString n = qEnvironmentVariable("USER");
    if (n.isEmpty()) n = qEnvironmentVariable("LOGNAME");
    return n;
  }

  Speicher speicher() override {
    Speicher s;
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly)) return s;
    const QByteArray text = f.readAll();
    s.physischGesamt = meminfoWert(text, "MemTotal");
    s.physischFrei = meminfoWert(text, "MemAvailable");
    if (s.physischFrei == 0) s.physischFrei = meminfoWert(text, "MemFree");
    s.auslagerungGesamt = meminfoWert(text, "SwapTotal");
    s.auslagerungFrei = meminfoWert(text, "SwapFree");
    return s;
  }

  Prozessor prozessor() override {
    Prozessor p;
    p.anzahl = QThread::idealThreadCount();
    p.architektur = QSysInfo::currentCpuArchitecture();
    QFile f(QStringLiteral("/proc/cpuinfo"));
    if (f.open(QIODevice::ReadOnly)) {
      for (const QByteArray& zeile : f.readAll().split('\n')) {
        if (zeile.startsWith("model name") || zeile.startsWith("Model") || zeile.startsWith("Hardware")) {
          const qsizetype i = zeile.indexOf(':');
          if (i >= 0) {
            p.name = QString::fromUtf8(zeile.mid(i + 1)).trimmed();
            break;
          }
        }
      }
    }
    return p;
  }

  QString programmDatei() override {
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
  }

  // The computer's id in a digest of the program's own: what lies in a shared folder must not give the machine id
  // away, which the system counts as a secret.
  Rechner rechner() override { return {QSysInfo::machineHostName(), verdaut(dieseMaschine().id)}; }

  std::optional<OhneBleibendeKennung> ohneBleibendeKennung() override { return dieseMaschine().nurDieserLauf; }

  Prozessstand prozess() override { return diesesProzesses(); }

  // kill asks without sending anything, and answers also where /proc hides other users' processes (EPERM: one runs).
  bool prozessWeg(qint64 pid, quint64 start) override {
    if (pid <= 0) return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return true;
    const std::optional<ProzessZeile> jetzt = ProzessZeileLesen(pid);
    return jetzt && (jetzt->beendet() || jetzt->start != start);
  }

  // The program writes numbers and dates itself, in German, whatever the machine's locale: what counts is
  // what its own formatting gives (numbers from the runtime's Format, dates and times from the program's
  // locale), not the machine's setting, which nothing here uses.
  Regionaleinstellungen regionaleEinstellungen() override {
    Regionaleinstellungen r = SysInfo::regionalVon(QLocale());
    r.dezimalzeichen = vb::Format(static_cast<double>(1.0f / 3.0f), QStringLiteral(".0")).left(1);
    r.gruppenzeichen = vb::Format(1000, QStringLiteral("0,000")).mid(1, 1);
    return r;
  }
};

using Slot = Dienst<SysInfoService, EchteSysInfo>;

}  // namespace

std::optional<ProzessZeile> ProzessZeileLesen(qint64 pid) {
  if (pid <= 0) return std::nullopt;
  const Ordnertor::Deskriptor fd(
      ::open(("/proc/" + QByteArray::number(pid) + "/stat").constData(), O_RDONLY | O_CLOEXEC));
  if (fd < 0) return std::nullopt;
  char puffer[1024];
  const ssize_t n = ::read(fd, puffer, sizeof puffer);
  if (n <= 0) return std::nullopt;
  // After the name in brackets (which may hold anything): the state, the parent, then the start as the twentieth
  // field from the state on.
  const QByteArray zeile(puffer, n);
  const qsizetype klammer = zeile.lastIndexOf(')');
  if (klammer < 0) return std::nullopt;
  const QList<QByteArray> felder = zeile.sliced(klammer + 1).simplified().split(' ');
  if (felder.size() < 20 || felder[0].isEmpty()) return std::nullopt;
  bool ok = false;
  ProzessZeile p{felder[0][0], felder[1].toLongLong(), felder[19].toULongLong(&ok)};
  return ok ? std::optional<ProzessZeile>(p) : std::nullopt;
}

namespace SysInfo {
SysInfoService& service() { return Slot::service(); }
std::unique_ptr<SysInfoService> install(std::unique_ptr<SysInfoService> service) {
  return Slot::install(std::move(service));
}

QByteArray maschinenId(const QStringList& dateien, const QString& ordner, OhneBleibendeKennung* warum) {
  for (const QString& datei : dateien) {
    const Ordnertor::Offen offen = Ordnertor::oeffnen(datei);
    if (!offen.da()) continue;
    const QByteArray id = gueltigeId(idLesen(offen.fd));
    if (!id.isEmpty()) return id;
  }
  const Ordnertor::Ordner eigener = Ordnertor::eigenerOrdner(ordner, true);
  int fehler = errno;
  const QByteArray id = eigener.da() ? behalteneId(eigener, fehler) : QByteArray();
  if (id.isEmpty() && warum) {
    // Whose is what stands under the folder's name: a colleague who made it first keeps every id out of it.
    struct stat st {};
    const bool da = ::lstat(QFile::encodeName(ordner).constData(), &st) == 0;
    *warum = {ordner, da ? static_cast<qint64>(st.st_uid) : -1, fehler};
  }
  return id;
}

Regionaleinstellungen regionalVon(const QLocale& locale) {
  return {locale.decimalPoint(), locale.groupSeparator(),
          locale.dateFormat(QLocale::ShortFormat) + u' ' + locale.timeFormat(QLocale::ShortFormat)};
}
}  // namespace SysInfo
