/*
 * Builds what the field pick lists offer: a field's list file read from a folder, one field's
 * value from every address line, the phone and e-mail suggestions, and the entry a list starts on.
 * Each function works only on its arguments, except TelefonAuswahl, which reads the global Token
 * right after TextZerlegen fills it, and Feldwerte, which splits at the global Feldtrenner. A list
 * file that cannot be read gives a runtime error number, and its reason only when the caller
 * passes grund.
 */
#include "store/Auswahllisten.h"

#include "common/Global.h"
#include "common/Pfade.h"
#include "common/Text.h"
#include "common/Token.h"
#include "platform/datei/Dateirechte.h"
#include "platform/datei/Ordnertor.h"
#include "platform/vb/Codec.h"
#include "platform/vb/Laufzeitfehler.h"
#include "platform/vb/Lesegrenze.h"
#include "platform/vb/Paths.h"
#include "platform/vb/Vb.h"

#include <QFile>
#include <cerrno>

namespace {

// Blanks at both ends cut, without copying when there are none.
QString ohneRandBlanks(QStringView t) {
  qsizetype a = 0, e = t.size();
  while (a < e && t[a] == u' ') ++a;
  while (e > a && t[e - 1] == u' ') --e;
  return t.mid(a, e - a).toString();
}

}  // namespace

QString AuswahlDateiName(const QString& ordner, int index) {
  // The index is padded to two digits: 3 gives "Liste03.txt", 12 gives "Liste12.txt", and 100
  // gives all three digits.
  return Paths::aufloesen(Paths::verbinden(ordner, QStringLiteral("Liste%1.txt").arg(index, 2, 10, QLatin1Char('0'))));
}

int AuswahlDateiLesen(const QString& ordner, int index, QStringList& eintraege, QString* grund) {
  const QString datei = AuswahlDateiName(ordner, index);
  const auto nichtGelesen = [&](int systemFehler) {
    if (grund)
      *grund = QString::fromUtf16(u"Die Auswahlliste »") + datei + QString::fromUtf16(u"« wurde nicht gelesen. ") +
               Dateirechte::lesenGrund(datei, systemFehler);
  };
  QFile f;
  if (!Ordnertor::lesenOeffnen(f, datei)) {
    // Nothing under the name, or a folder: no list. Anything else there (a colleague's link) is said.
    const int e = errno;
    // errno is copied first because building the reason may change it. A folder or an empty name
    // returns 0 and leaves eintraege as it was.
    if (e == EISDIR || !Ordnertor::belegt(datei)) return 0;
    nichtGelesen(e);
    return vb::FehlerAusDatei(f);
  }
  QByteArray bytes;
  switch (Lesegrenze::lesen(f, bytes)) {
    case Lesegrenze::Gelesen::ganz:
      break;
    case Lesegrenze::Gelesen::zuGross:
      if (grund) *grund = Lesegrenze::zuGrossText(datei);
      return vb::FehlerAusDatei(QFileDevice::ReadError);
    case Lesegrenze::Gelesen::fehler:
      // A failed read that left errno at 0 is still reported, as EIO.
      nichtGelesen(errno != 0 ? errno : EIO);
      return vb::FehlerAusDatei(QFileDevice::ReadError);
  }
  // The lines are appended to what eintraege already holds.
  for (const QString& zeile : Codec::zeilenTrennen(Codec::dekodieren(bytes))) eintraege << vb::RTrim(zeile);
  return 0;
}

QStringList Feldwerte(const Adressbestand& bestand, int index, const std::function<void(int zeile)>& fortschritt) {
  QStringList werte;
  if (index < 0) return werte;
  const QString& trenner = Feldtrenner;
  const QStringList& zeilen = bestand.Zeilen();
  werte.reserve(zeilen.size());
  for (qsizetype r = 0; r < zeilen.size(); ++r) {
    if (fortschritt) fortschritt(static_cast<int>(r));
    const QStringView zeile(zeilen[r]);
    // The field is taken when the separator after it is there.
    qsizetype anfang = 0;
    bool da = true;
    // Skips index separators. For index 2 and the line "a\tb\tc\td" with a TAB separator, anfang
    // ends at "c" and the value is "c". For "a\tb\tc" the separator after "c" is missing, so the
    // line gives no value.
    for (int k = 0; k < index && da; ++k) {
      const qsizetype p = zeile.indexOf(trenner, anfang);
      if (p < 0)
        da = false;
      else
        anfang = p + trenner.size();
    }
    if (!da) continue;
    const qsizetype ende = zeile.indexOf(trenner, anfang);
    if (ende < 0) continue;
    werte << ohneRandBlanks(zeile.mid(anfang, ende - anfang));
  }
  return werte;
}

QStringList TelefonAuswahl(const std::array<QString, 4>& nummern, const QString& vorwahlen) {
  QStringList eintraege(nummern.begin(), nummern.end());
  if (vorwahlen.isEmpty()) return eintraege;
  const int n = TextZerlegen(vorwahlen, QStringLiteral(","));
  // Token is counted from 1 and holds the n pieces TextZerlegen split off.
  for (int k = 1; k <= n; ++k) {
    const QString vorwahl = Token[k];
    eintraege << vorwahl << vb::Trim(vorwahl) + QStringLiteral(" - ");
  }
  return eintraege;
}

int AuswahlVorbelegung(const QStringList& eintraege, const QString& text) {
  if (eintraege.isEmpty()) return -1;
  const QString gesucht = vb::Trim(text);
  int vorbelegt = 0;
  // There is no break, so a later match replaces an earlier one. Without a match the result stays
  // 0.
  for (qsizetype i = 0; i < eintraege.size(); ++i)
    if (eintraege[i].compare(gesucht, Qt::CaseInsensitive) == 0) vorbelegt = static_cast<int>(i);
  return vorbelegt;
}

QStringList EmailVorschlaege(const QString& nachname, const QString& vorname, const QString& telefon) {
  const QString n = Ansi2Ascii(nachname);
  const QString v = Ansi2Ascii(vorname);
  const QString v1 = v.left(1);
  QStringList vorschlaege = {n,     n + v,        n + u'_' + v, n + u'.' + v, v,
                             v + n, v + u'.' + n, v + u'_' + n, v1 + n,       v1 + u'.' + n};
  if (!telefon.isEmpty()) {
    static const QString ziffern = QStringLiteral("0123456789");
    // "001" is appended before the digits are filtered, so the second suggestion is the phone's
    // digits followed by 001.
    vorschlaege << NurZeichen(telefon, ziffern) << NurZeichen(telefon + QStringLiteral("001"), ziffern);
  }
  for (QString& s : vorschlaege) s = vb::Trim(s);
  return vorschlaege;
}
