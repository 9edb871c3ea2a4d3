// Mask filling. Placeholders name fields by the captions of the main window's labels:
//   {caption}   the field's value          {~caption}  CR LF + the value, when it holds more than blanks
//   {@Datum}    today, dd.mm.yyyy          {@Uhrzeit}  the time of day, hh:mm
//   ^t          a TAB                      ~ at the start of a line but the first: removed
// The replacements run in that order on the text as it stands, so a value's own placeholders of later
// fields are filled too. That lets a record chain them (a value holding a later placeholder five times,
// whose value holds the next one six times, ...), so the filling stops before the text would pass
// kMaskeHoechstens characters and returns what it had filled up to there.
#include "store/Maske.h"

#include "common/Global.h"
#include "common/Pfade.h"
#include "common/Text.h"
#include "platform/datei/Dateirechte.h"
#include "platform/datei/Ordnertor.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Codec.h"
#include "platform/vb/Lesegrenze.h"
#include "platform/vb/Paths.h"
#include "store/Datensatz.h"

#include "platform/vb/Vb.h"

#include <QFile>
#include <QRegularExpression>
#include <cerrno>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The mask file: as named (relative to the current folder), else in the mask folder. A name with a
// drive or an absolute path from another machine is looked for there by its file name alone. Where none
// can be read, belegt gets the first of them with something under its name (a colleague's link, a file
// the user may not read).
QString maskenDatei(const QString& maske, QString& belegt) {
  QString name = maske;
  if (!name.toLower().endsWith(QStringLiteral(".msk"))) name += QStringLiteral(".msk");
  const QString normal = Paths::normalisieren(name);
  static const QRegularExpression laufwerk(QStringLiteral("^[A-Za-z]:"));
  const bool fremd = normal.startsWith(u'/') || laufwerk.match(normal).hasMatch();
  QStringList orte{Paths::aufloesen(name),
                   Paths::aufloesen(Paths::verbinden(MaskenOrdner, fremd ? normal.section(u'/', -1) : normal))};
  if (!fremd && normal.contains(u'/'))
    orte << Paths::aufloesen(Paths::verbinden(MaskenOrdner, normal.section(u'/', -1)));
  for (const QString& ort : orte)
    if (DateiVorhanden(ort)) return ort;
  for (const QString& ort : orte)
    if (Ordnertor::belegt(ort)) {
      belegt = ort;
      break;
    }
  return {};
}

QString nichtGelesen(const QString& datei, int systemFehler) {
  return QString::fromUtf16(u"Die Maske »") + datei + QString::fromUtf16(u"« wurde nicht gelesen. ") +
         Dateirechte::lesenGrund(datei, systemFehler);
}

// Replaces every occurrence (case-insensitive), unless the result would pass the bound: then the text
// stays as it is and false is returned.
bool ersetzen(QString& text, const QString& suche, const QString& durch) {
  if (text.isEmpty() || suche.isEmpty()) return true;
  qsizetype pos = text.indexOf(suche, 0, Qt::CaseInsensitive);
  if (pos < 0) return true;
  QString aus;
  qsizetype von = 0;
  while (pos >= 0) {
    if (aus.size() + (pos - von) + durch.size() > kMaskeHoechstens) return false;
    aus.append(QStringView(text).mid(von, pos - von));
    aus.append(durch);
    von = pos + suche.size();
    pos = text.indexOf(suche, von, Qt::CaseInsensitive);
  }
  if (aus.size() + (text.size() - von) > kMaskeHoechstens) return false;
  aus.append(QStringView(text).mid(von));
  text = std::move(aus);
  return true;
}

}  // namespace

QString MaskeLaden(const QString& maske, QString* grund) {
  QString belegt;
  QString datei = maskenDatei(maske, belegt);
  if (datei.isEmpty()) datei = belegt;
  if (datei.isEmpty()) return {};
  QFile f;
  int fehler = 0;
  QByteArray bytes;
  if (!Ordnertor::lesenOeffnen(f, datei)) {
    fehler = errno != 0 ? errno : ENOENT;
  } else if (const Lesegrenze::Gelesen g = Lesegrenze::lesen(f, bytes); g != Lesegrenze::Gelesen::ganz) {
    fehler = g == Lesegrenze::Gelesen::zuGross ? EFBIG : errno != 0 ? errno : EIO;
  }
  if (fehler != 0) {
    // A folder of that name is no mask, as no name at all is.
    if (grund && fehler != EISDIR)
      *grund = fehler == EFBIG ? Lesegrenze::zuGrossText(datei) : nichtGelesen(datei, fehler);
    return {};
  }
  QString text;
  for (const QString& z : Codec::zeilenTrennen(Codec::dekodieren(bytes))) text += z + kCrLf;
  return text;
}

QString MaskentextFuellen(QString text, const QString& zeile, const Bezeichnungen& bezeichnungen) {
  if (text.isEmpty()) return {};
  const Felder werte = FelderAusZeile(zeile);
  bool imRahmen = true;
  for (int i = 0; i < kFeldAnzahl && imRahmen; ++i) {
    const QString& caption = bezeichnungen[i];
    const QString& wert = werte[i];
    imRahmen = ersetzen(text, u'{' + caption + u'}', wert) &&
               ersetzen(text, QStringLiteral("{~") + caption + u'}', vb::Trim(wert).isEmpty() ? wert : kCrLf + wert);
  }
  if (imRahmen) {
    const QDateTime jetzt = Clock::now();
    imRahmen = ersetzen(text, QStringLiteral("{@Datum}"), jetzt.date().toString(QStringLiteral("dd.MM.yyyy"))) &&
               ersetzen(text, QStringLiteral("{@Uhrzeit}"), jetzt.time().toString(QStringLiteral("hh:mm")));
  }
  if (imRahmen) ersetzen(text, QStringLiteral("^t"), QStringLiteral("\t"));
  while (text.endsWith(u'\r') || text.endsWith(u'\n')) text.chop(1);
  ersetzen(text, QStringLiteral("\n~"), QStringLiteral("\n"));
  return vb::Trim(text);
}

QString MaskeFuellen(const QString& maske, const QString& zeile, const Bezeichnungen& bezeichnungen, QString* grund) {
  return MaskentextFuellen(MaskeLaden(maske, grund), zeile, bezeichnungen);
}
