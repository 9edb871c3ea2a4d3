#include "platform/vb/Paths.h"

#include "platform/datei/Ordnertor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace Paths {
namespace {

QString ohneSchraegstrich(QString p) {
  while (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
  return p;
}

QString ausUmgebung(const char* variable, const char* xdg, const QString& standard) {
  const QString direkt = qEnvironmentVariable(variable);
  if (!direkt.isEmpty()) return ohneSchraegstrich(normalisieren(direkt));
  QString basis = qEnvironmentVariable(xdg);
  if (basis.isEmpty()) basis = QDir::homePath() + u'/' + standard;
  return ohneSchraegstrich(basis) + QStringLiteral("/kartulon");
}

// A copy of a shipped file under a name that is free: never at a link's target (in a shared folder a
// colleague may have put one under the name before the first start), never over a name that is there. It is
// readable by all, and in a folder that a group shares (the group may write it) it belongs to that group,
// which may write it too (Ordnertor::wieOrdner).
void kopieAnlegen(const QString& quelle, const Ordnertor::Ordner& ordner, const QByteArray& name) {
  QFile von(quelle);
  if (!von.open(QIODevice::ReadOnly)) return;
  const QByteArray bytes = von.readAll();
  if (von.error() != QFileDevice::NoError) return;
  const int fd = Ordnertor::anlegen(ordner, name, O_WRONLY, Ordnertor::Rechte::privat);
  if (fd < 0) return;
  ::fchmod(fd, 0644);
  Ordnertor::wieOrdner(fd, ordner.stand);
  QFile nach;
  bool ok = nach.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
  if (!ok) ::close(fd);
  ok = ok && nach.write(bytes) == bytes.size();
  nach.close();
  // Nothing half-copied stays: the next start copies it again.
  if (!ok || nach.error() != QFileDevice::NoError) Ordnertor::entfernen(ordner, name);
}

void kopierenWoFehlt(const QString& quelle, const QString& ziel) {
  // A folder made here takes what its parent gives; never made or entered through a colleague's link.
  if (Ordnertor::ordnerAnlegen(ziel) != 0) return;
  const Ordnertor::Ordner ordner = Ordnertor::ordnerOeffnen(ziel);
  if (!ordner.da()) return;
  const QDir q(quelle);
  for (const QFileInfo& info : q.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
    // The toolbar's pictures are built into the program: the program folder needs no copy of them.
    if (info.isDir() && info.fileName() == u"Symbole" && q.absolutePath() == QDir(datenVorlagenOrdner()).absolutePath())
      continue;
    const QByteArray name = Ordnertor::nameImOrdner(ordner, QFile::encodeName(info.fileName()));
    if (info.isDir()) {
      kopierenWoFehlt(info.absoluteFilePath(), ordner.pfad + u'/' + QFile::decodeName(name));
    } else if (!Ordnertor::belegt(Ordnertor::in(ordner, name))) {
      kopieAnlegen(info.absoluteFilePath(), ordner, name);
    }
  }
}

}  // namespace

QString programmOrdner() { return ausUmgebung("KARTULON_HOME", "XDG_DATA_HOME", ".local/share"); }
QString windowsOrdner() { return ausUmgebung("KARTULON_WINDIR", "XDG_CONFIG_HOME", ".config"); }
QString systemOrdner() { return windowsOrdner(); }

QString datenVorlagenOrdner() {
  const QString neben = QCoreApplication::applicationDirPath() + QStringLiteral("/data");
  if (QFileInfo(neben).isDir()) return neben;
  const QString installiert = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/kartulon");
  if (QFileInfo(installiert).isDir()) return QDir(installiert).absolutePath();
  return QStringLiteral(KARTULON_DATA_DIR);
}

void ordnerEinrichten() {
  Ordnertor::ordnerAnlegen(windowsOrdner());
  const QString vorlagen = datenVorlagenOrdner();
  if (QFileInfo(vorlagen).isDir())
    kopierenWoFehlt(vorlagen, programmOrdner());
  else
    Ordnertor::ordnerAnlegen(programmOrdner());
}

QString normalisieren(const QString& pfad) {
  QString p = pfad;
  p.replace(u'\\', u'/');
  return p;
}

QString verbinden(const QString& ordner, const QString& name) {
  if (ordner.isEmpty()) return name;
  QString n = name;
  while (n.startsWith(u'/')) n.remove(0, 1);
  return ordner.endsWith(u'/') ? ordner + n : ordner + u'/' + n;
}

QString aufloesen(const QString& pfad) {
  const QString p = normalisieren(pfad);
  if (p.isEmpty() || QFileInfo::exists(p)) return p;
  const bool absolut = p.startsWith(u'/');
  const QStringList teile = p.split(u'/', Qt::SkipEmptyParts);
  QString aktuell = absolut ? QStringLiteral("/") : QString();
  for (qsizetype i = 0; i < teile.size(); ++i) {
    const QString& teil = teile[i];
    const QString direkt = aktuell.isEmpty() ? teil : verbinden(aktuell, teil);
    if (teil == u"." || teil == u".." || QFileInfo::exists(direkt)) {
      aktuell = direkt;
      continue;
    }
    QString gefunden;
    const QDir ordner(aktuell.isEmpty() ? QStringLiteral(".") : aktuell);
    if (ordner.exists()) {
      const QStringList namen = ordner.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
      for (const QString& n : namen) {
        if (n.compare(teil, Qt::CaseInsensitive) == 0) {
          gefunden = n;
          break;
        }
      }
    }
    if (gefunden.isEmpty()) {
      // Not there in any case: keep the rest as asked.
      QString rest = teile.mid(i).join(u'/');
      QString ergebnis = aktuell.isEmpty() ? rest : verbinden(aktuell, rest);
      if (p.endsWith(u'/')) ergebnis += u'/';
      return ergebnis;
    }
    aktuell = aktuell.isEmpty() ? gefunden : verbinden(aktuell, gefunden);
  }
  if (p.endsWith(u'/') && !aktuell.endsWith(u'/')) aktuell += u'/';
  return aktuell;
}

}  // namespace Paths
