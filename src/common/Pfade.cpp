#include "common/Pfade.h"

#include "platform/datei/Ordnertor.h"
#include "platform/vb/IniDatei.h"
#include "platform/vb/Paths.h"
#include "platform/vb/Sanduhr.h"
#include "platform/vb/Vb.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cmath>

QString WindowsOrdner() { return Paths::windowsOrdner(); }
QString SystemOrdner() { return Paths::systemOrdner(); }
QString ProgrammOrdner() { return Paths::programmOrdner(); }

QString DateiTeil(const QString& eingabe, int teil) {
  QString pfad = vb::Trim(eingabe);
  // A switch after the path ("... /readonly"): only a "/" after a blank starts one, so that the
  // folders of a Linux path stay. The blank before it stays with the path.
  const qsizetype schalter = pfad.indexOf(QStringLiteral(" /"));
  if (schalter >= 0) pfad.truncate(schalter + 1);
  pfad = Paths::normalisieren(pfad);

  QString laufwerk, rest;
  if (pfad.indexOf(u':') == 1) {
    laufwerk = pfad.left(2);
    rest = pfad.mid(2);
  } else if (pfad.startsWith(QStringLiteral("//"))) {
    const qsizetype naechster = pfad.indexOf(u'/', 3);
    laufwerk = naechster < 0 ? pfad : pfad.left(naechster);
    rest = naechster < 0 ? QString() : pfad.mid(naechster);
  } else {
    rest = pfad;
  }
  const qsizetype letzter = rest.lastIndexOf(u'/');
  const QString ordner = rest.left(letzter + 1);
  const QString name = rest.mid(letzter + 1);
  const qsizetype punkt = name.indexOf(u'.');
  switch (teil) {
    case -2:
      return laufwerk;
    case -1: {
      const QString beides = laufwerk + ordner;
      return beides.isEmpty() ? QString() : beides.left(beides.size() - 1);
    }
    case 0:
      return laufwerk + ordner;
    case 1:
      return punkt < 0 ? name : name.left(punkt);
    case 2:
      return punkt < 0 ? QString() : name.mid(punkt + 1);
    case 3:
      return name;
    default:
      return {};
  }
}

QString DateiTeil(const QString& pfad, const QString& teil) {
  const double zahl = vb::Val(teil);
  if (zahl != std::floor(zahl) || std::fabs(zahl) > 100) return {};
  return DateiTeil(pfad, static_cast<int>(zahl));
}

bool DateiVorhanden(const QString& name) {
  if (name.isEmpty() || name.contains(u'*') || name.contains(u'?')) return false;
  QString pfad = Paths::aufloesen(name);
  // A settings file written a moment ago may still wait in memory.
  if (Profil::ausstehend()) {
    Profil::sichernFallsAusstehend(QFileInfo(pfad).absoluteFilePath());
    pfad = Paths::aufloesen(name);
  }
  // A colleague's link in a shared folder is no file here (see Ordnertor); nor is a folder.
  return Ordnertor::lesbar(pfad);
}

QString DateiSuchen(const QString& name) {
  const Sanduhr sanduhr;
  const QString ordner[] = {QDir::currentPath(), ProgrammOrdner(), WindowsOrdner(), SystemOrdner()};
  for (const QString& o : ordner) {
    const QString pfad = Paths::verbinden(o, Paths::normalisieren(name));
    if (DateiVorhanden(pfad)) return Paths::aufloesen(pfad);
  }
  return {};
}

Eingabepfad EingegebenerPfad(const QString& eingabe, const QString& ordner, bool ordnerNoetig) {
  if (eingabe.isEmpty()) return {};
  for (const QChar c : eingabe) {
    if (c.unicode() < 32 || QStringView(u"*?\"<>|").contains(c))
      return {{},
              QStringLiteral("»") + eingabe +
                  QStringLiteral("« ist kein gültiger Name: Die Zeichen * ? \" < > | und Steuerzeichen dürfen in "
                                 "Datei- und Ordnernamen nicht vorkommen.")};
  }
  QString pfad = Paths::normalisieren(eingabe);
  if (!pfad.startsWith(u'/')) pfad = Paths::verbinden(ordner, pfad);
  pfad = Paths::aufloesen(QDir::cleanPath(pfad));
  if (ordnerNoetig) {
    const int fehler = Ordnertor::finden(pfad).fehler;
    if (fehler == ENOENT || fehler == ENOTDIR)
      return {{},
              QStringLiteral("Der Ordner »") + QFileInfo(pfad).path() + QStringLiteral("« ist nicht vorhanden: »") +
                  eingabe + QStringLiteral("« kann dort nicht angelegt werden.")};
  }
  return {pfad, {}};
}

Eingabepfad EingegebenerPfad(const QString& eingabe) { return EingegebenerPfad(eingabe, ProgrammOrdner()); }

QString SicherungsName(const QString& datei) {
  // Shortened where the base name is so long that the system would refuse the name (any name it takes saves).
  return DateiTeil(datei, 0) +
         QFile::decodeName(Ordnertor::passenderName(QFile::encodeName(DateiTeil(datei, 1)), ".BAK"));
}
