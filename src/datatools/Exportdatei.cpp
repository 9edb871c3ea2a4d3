/*
 * Checks and writes export files. A target is refused when it resolves to the open address file.
 * Text is converted to Windows-1252 bytes, reducing it only when needed. Writing checks the
 * replace rights first, then writes the whole file through the safe writer, and reports a failure
 * once through FehlerMelden.
 */
#include "datatools/Exportdatei.h"

#include "common/Fehler.h"
#include "common/Global.h"
#include "platform/datei/Dateirechte.h"
#include "platform/datei/SicheresSchreiben.h"
#include "platform/vb/Codec.h"
#include "platform/vb/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool gleicheDatei(const QString& a, const QString& b) {
  const QFileInfo fa(a), fb(b);
  // When both files exist, canonical paths resolve links and "." or ".." parts; otherwise the
  // cleaned absolute paths are compared.
  if (fa.exists() && fb.exists()) return fa.canonicalFilePath() == fb.canonicalFilePath();
  return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

}  // namespace

QString ExportzielAbweisung(const QString& datei) {
  // Without a name or an open address file there is nothing to refuse.
  if (datei.isEmpty() || AktuelleDatei.isEmpty()) return {};
  if (!gleicheDatei(Exportpfad(datei), Paths::aufloesen(AktuelleDatei))) return {};
  return QStringLiteral("»") + datei +
         QStringLiteral("« ist die geöffnete Adressdatei und kann nicht als Exportdatei verwendet werden.");
}

Exportergebnis Abweisung(const QString& meldung, const QString& titel) {
  return {Exportstand::Abgewiesen, 0, meldung, titel};
}

QString Exportpfad(const QString& datei) { return Paths::aufloesen(datei); }

QString Auf1252(const QString& text) {
  // The whole text is reduced once any character falls outside the code page; otherwise it comes
  // back unchanged.
  for (const QChar c : text)
    if (!Codec::istIn1252(c)) return Codec::auf1252Reduzieren(text);
  return text;
}

QByteArray Exportbytes(const QString& text) { return Codec::nach1252(Auf1252(text)); }

bool ExportzielBeschreibbar(const QString& pfad, const QString& kontext) {
  const Dateirechte::Hindernis h = Dateirechte::ersetzenVerwehrt(pfad);
  if (!h) return true;
  FehlerMelden(SystemFehlerNummer(h.fehler), kontext);
  return false;
}

bool ExportSchreiben(const QString& pfad, const QByteArray& bytes, const QString& kontext) {
  // The rights first: the runtime's number for a refused folder tells the user more than a failed rename.
  if (!ExportzielBeschreibbar(pfad, kontext)) return false;
  int systemFehler = 0;
  const int nummer = DateiSicherSchreiben(pfad, bytes, &systemFehler);
  if (nummer == 0) return true;
  // The system's error number is preferred to the writer's own number when the writer supplied
  // one.
  FehlerMelden(systemFehler != 0 ? SystemFehlerNummer(systemFehler) : nummer, kontext);
  return false;
}
