/*
 * Decides the list-print dialog's questions without a window: which lines a Neuwahl keeps, as
 * runs, the count caption, the mask shown and stored, and the extract's bytes. AuszugSchreiben
 * resolves the path once through Ordnertor, checks the right to replace, reads an existing file up
 * to the address-file limit, has AuszugBauen append the records in that file's encoding, and hands
 * the result to DateiSicherSchreiben.
 */
#include "printing/Listenauswahl.h"

#include "common/Fehler.h"
#include "platform/datei/Dateirechte.h"
#include "platform/datei/Ordnertor.h"
#include "platform/datei/SicheresSchreiben.h"
#include "platform/vb/Codec.h"
#include "platform/vb/Laufzeitfehler.h"
#include "platform/vb/Lesegrenze.h"
#include "platform/vb/ListModel.h"
#include "store/Adressdatei.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <cerrno>

using namespace Qt::Literals::StringLiterals;

namespace {

// Only blanks, as the dialog's trimming of a typed text has always been (a TAB stays).
QString ohneRandBlanks(const QString& text) {
  // a and e close in from both ends; for an all-blank text they meet and mid gives an empty
  // string.
  qsizetype a = 0, e = text.size();
  while (a < e && text[a] == u' ') ++a;
  while (e > a && text[e - 1] == u' ') --e;
  return text.mid(a, e - a);
}

// Field 9 of a record line, as splitting the line gives it ("°°" back to a line break).
QString feld9(const QString& zeile) {
  qsizetype anfang = 0;
  // Skips nine TABs; a line with fewer gives an empty string, so a non-empty name never matches
  // it.
  for (int feld = 0; feld < 9; ++feld) {
    const qsizetype tab = zeile.indexOf(u'\t', anfang);
    if (tab < 0) return QString();
    anfang = tab + 1;
  }
  qsizetype ende = zeile.indexOf(u'\t', anfang);
  if (ende < 0) ende = zeile.size();
  QString wert = zeile.mid(anfang, ende - anfang);
  if (wert.contains(u"°°"_s)) wert.replace(u"°°"_s, u"\r\n"_s);
  return wert;
}

}  // namespace

Zeilenbereiche NeuwahlBereiche(const QStringList& zeilen, const QString& name, const QString& filter,
                               const std::function<void(int)>& fortschritt) {
  const QString gesucht = ohneRandBlanks(name);
  const QString text = ohneRandBlanks(filter).toLower();
  const int m = static_cast<int>(zeilen.size());
  Zeilenbereiche bereiche;
  int prozent = -1;
  for (int i = 0; i < m; ++i) {
    const QString& zeile = zeilen[i];
    const bool waehlen = (gesucht.isEmpty() || feld9(zeile).contains(gesucht)) &&
                         (text.isEmpty() || zeile.contains(text, Qt::CaseInsensitive));
    if (waehlen) {
      if (!bereiche.isEmpty() && bereiche.last().bis == i - 1)
        bereiche.last().bis = i;
      else
        bereiche.append({i, i});
    }
    if (fortschritt && m > 1) {
      // 100LL keeps 100 * i from overflowing int; with m = 3 the lines report 0, 50 and 100, each
      // percentage once.
      const int jetzt = static_cast<int>(100LL * i / (m - 1));
      if (jetzt != prozent) fortschritt(prozent = jetzt);
    }
  }
  return bereiche;
}

QString AuswahlZaehltext(int ausgewaehlt, int zeilen) {
  return QString::number(ausgewaehlt) + u" von "_s + QString::number(zeilen) +
         u" Kartulon sind zum Drucken ausgewählt"_s;
}

QStringList MaskenNamen(const QString& ordner) {
  QStringList namen;
  for (const QString& datei : QDir(ordner).entryList(QDir::Files | QDir::Hidden))
    if (datei.size() > 4 && datei.endsWith(u".msk"_s, Qt::CaseInsensitive)) namen << datei.chopped(4);
  vb::ListModel::sortieren(namen);
  return namen;
}

int GespeicherteMaskeFinden(const QStringList& namen, const QString& gespeichert) {
  for (qsizetype i = 0; i < namen.size(); ++i)
    if (namen[i].compare(gespeichert, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  // A stored name missing from the folder falls back to the first mask.
  return namen.isEmpty() ? -1 : 0;
}

QString MaskeZumSpeichern(const QString& eintrag) {
  return eintrag.endsWith(u".msk"_s, Qt::CaseInsensitive) ? eintrag.chopped(4) : eintrag;
}

QByteArray AuszugBauen(const std::optional<QByteArray>& bisher, const QString& beschreibung,
                       const QStringList& zeilen) {
  // A new file is built whole by AdressdateiBauen, with "..Auszug aus " and the description as its
  // header text.
  if (!bisher) return AdressdateiBauen(u".."_s + u"Auszug aus "_s + beschreibung, zeilen);
  QByteArray bytes = *bisher;
  // An empty existing file gets no CR LF, so the records start at its first byte.
  if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r')) bytes += "\r\n";
  // The records are encoded as Codec::erkennen judges the existing bytes, so the file keeps one
  // encoding.
  bytes += DatensatzzeilenBauen(zeilen, Codec::erkennen(*bisher));
  return bytes;
}

int AuszugSchreiben(const QString& pfad, const QString& beschreibung, const QStringList& zeilen, QString* grund) {
  auto melden = [grund](int nummer, const QString& text) {
    if (grund) *grund = text;
    return nummer;
  };
  // Walked once: the extract is judged, read and written in the folder reached, whatever its path leads to
  // meanwhile.
  Ordnertor::Ort ort = Ordnertor::finden(pfad);
  if (const Dateirechte::Hindernis h = Dateirechte::ersetzenVerwehrt(ort))
    return melden(SystemFehlerNummer(h.fehler), Dateirechte::grund(h));
  std::optional<QByteArray> bisher;
  // A colleague's link under the name in a shared folder is no file: the new file takes its place.
  struct stat st {};
  // When status fails there is taken to be no file: bisher stays empty and a new file with its
  // header is written.
  if (Ordnertor::status(ort, st) == 0) {
    QFile datei;
    if (!Ordnertor::lesenOeffnen(datei, ort)) {
      const int nummer = FehlerNummer(datei);
      return melden(nummer, FehlerText(nummer) + u'.');
    }
    // No bigger than an address file can be (a colleague's huge file under the name): it is neither read nor
    // added to.
    bisher.emplace();
    switch (Lesegrenze::lesenBis(datei.handle(), *bisher, kAdressdateiHoechstens)) {
      case Lesegrenze::Gelesen::ganz:
        break;
      case Lesegrenze::Gelesen::zuGross:
        return melden(vb::ErrPfadDateiZugriff, Lesegrenze::zuGrossText(pfad, kAdressdateiHoechstens));
      case Lesegrenze::Gelesen::fehler: {
        // A failed read that left errno at 0 is reported as EIO, so the number is never 0.
        const int nummer = SystemFehlerNummer(errno != 0 ? errno : EIO);
        return melden(nummer, FehlerText(nummer) + u'.');
      }
    }
  }
  int systemFehler = 0;
  const int nummer = DateiSicherSchreiben(std::move(ort), AuszugBauen(bisher, beschreibung, zeilen), &systemFehler);
  if (nummer != 0)
    return melden(nummer,
                  systemFehler != 0 ? Dateirechte::schreibGrund(pfad, systemFehler) : FehlerText(nummer) + u'.');
  return 0;
}
