/*
 * Builds the serial-mail list from record lines, keeps the mail templates in the settings, fills a
 * template for the preview, and writes the hand-over files that carry one mail each.
 * EmailListeBauen passes each line through EmailListenfaehig, which reads field 14 with EmailFeld,
 * and turns it into an item with EmailEintrag. Each item ends in the line's six-digit position,
 * which EmailEintragPosition reads back. Templates are stored with "°°" for CR LF and turned back
 * on reading. EmailDateiSchreiben names its file with EmailDateiName, fills it from
 * EmailDateiInhalt and records it in the shared EmailDateienDieserLauf.
 */
#include "exchange/Serienmail.h"

#include "common/Email.h"
#include "common/Fehler.h"
#include "common/Global.h"
#include "common/Ini.h"
#include "common/Pfade.h"
#include "common/Text.h"
#include "platform/datei/SicheresSchreiben.h"
#include "platform/vb/Codec.h"
#include "platform/vb/Laufzeitfehler.h"
#include "platform/vb/Vb.h"

#include <sys/stat.h>
#include <QFile>
#include <algorithm>
#include <cerrno>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kPunkt = u" · "_s;

// The mark is lowered and wrapped in '*' so that it may match anywhere in the line; when that is
// no valid pattern, its literal form is wrapped instead.
vb::LikeMuster markierungsMuster(const QString& markierung) {
  const QString klein = markierung.toLower();
  vb::LikeMuster m(QString(u'*' + klein + u'*'));
  if (!m.gueltig()) m = vb::LikeMuster(QString(u'*' + vb::LikeMuster::woertlich(klein) + u'*'));
  return m;
}

}  // namespace

// Example: "\tMeier" at position 7 becomes " · Meier", is trimmed to "· Meier", then gets " ·
// 000007", and the leading "· " is dropped, giving "Meier · 000007".
QString EmailEintrag(const QString& zeile, int position) {
  QString t = zeile;
  t.replace(u'\t', kPunkt);
  t = vb::Trim(t) + kPunkt + vb::Format(position, u"000000"_s);
  if (t.startsWith(u"· "_s)) t.remove(0, 2);
  return t;
}

int EmailEintragPosition(const QString& eintrag) { return static_cast<int>(vb::Val(vb::Right(eintrag, 6))); }

// Skips fourteen TABs, so the result is the field after the fourteenth; a line with fewer TABs
// gives an empty field. The field runs to the next TAB or to the end of the line.
QString EmailFeld(const QString& zeile) {
  qsizetype anfang = 0;
  for (int feld = 0; feld < 14; ++feld) {
    anfang = zeile.indexOf(u'\t', anfang);
    if (anfang < 0) return {};
    ++anfang;
  }
  const qsizetype ende = zeile.indexOf(u'\t', anfang);
  return zeile.mid(anfang, ende < 0 ? -1 : ende - anfang);
}

bool EmailListenfaehig(const QString& zeile) {
  const QString feld = EmailFeld(zeile);
  // A line break would push the rest of the address into the mail's subject line.
  return !feld.contains(u"°°"_s) && !feld.contains(u'\r') && !feld.contains(u'\n') && EmailPruefen(feld);
}

EmailListe EmailListeBauen(const QStringList& zeilen, const QString& markierung0, const QString& markierung1,
                           const std::function<void(int prozent)>& fortschritt) {
  EmailListe liste;
  const vb::LikeMuster m0 = markierungsMuster(markierung0);
  const vb::LikeMuster m1 = markierungsMuster(markierung1);
  const bool alle0 = markierung0.isEmpty();
  const bool alle1 = markierung1.isEmpty();
  const qsizetype n = zeilen.size();
  int zuletzt = -1;
  for (qsizetype i = 0; i < n; ++i) {
    // No progress is given for fewer than two lines. With n - 1 as the divisor, the last line
    // reports 100, and the callback runs only when the value moves; for n = 201, i = 2 is the
    // first line to report 1.
    if (fortschritt && n >= 2) {
      const int prozent = static_cast<int>(i * 100 / (n - 1));
      if (prozent != zuletzt) fortschritt(zuletzt = prozent);
    }
    const QString& zeile = zeilen[i];
    if (!EmailListenfaehig(zeile)) continue;
    // The position is the line's index in zeilen, skipped lines included, so the item leads back
    // to its own record line.
    liste.eintraege << EmailEintrag(zeile, static_cast<int>(i));
    // One flag per item, kept in step with eintraege.
    liste.markiert.push_back((alle0 || m0.passtKlein(zeile)) && (alle1 || m1.passtKlein(zeile)) ? 1 : 0);
  }
  return liste;
}

QString EmailVorlageSchluessel(const QString& aktuelleDatei, int index) {
  return DateiTeil(aktuelleDatei, 1) + u"_eMail"_s + QString::number(index);
}

QString EmailVorlageLesen(const QString& aktuelleDatei, int index) {
  // The default is also run through the "°°" to CR LF replacement, so the body template reads as
  // three lines.
  const QString standard = index == 0 ? u"{Vorname} {Nachname}°°{Straße} °°{PLZ} {Ort}"_s : u"Betrifft"_s;
  return IniLesen(QString(), QString(), EmailVorlageSchluessel(aktuelleDatei, index), standard)
      .replace(u"°°"_s, u"\r\n"_s);
}

void EmailVorlageSpeichern(const QString& aktuelleDatei, int index, const QString& text) {
  // Right-trimmed first, then each CR LF becomes "°°", so the template fits one settings value; a
  // lone LF stays as it is.
  IniSchreiben(QString(), QString(), EmailVorlageSchluessel(aktuelleDatei, index),
               vb::RTrim(text).replace(u"\r\n"_s, u"°°"_s));
}

QString EmailVorschau(const QString& vorlage, const Felder& felder, const Bezeichnungen& bezeichnungen, int index) {
  QString t = vorlage;
  for (int i = 0; i < kFeldAnzahl; ++i) t = Ersetzen(t, u'{' + bezeichnungen[i] + u'}', felder[i]);
  while (t.endsWith(u'\r') || t.endsWith(u'\n')) t.chop(1);
  t.replace(u'\t', u' ');
  if (index == 1) t = ZeilenumbruchErsetzen(t, u" "_s);
  return Ansi2Ascii(t);
}

QString EmailDateiName(const QDateTime& zeit, int position, int versuch) {
  return u"X-eMail-"_s + vb::Format(zeit, u"yyyymmddhhnnss"_s) + u'-' + vb::Format(position, u"00000"_s) +
         (versuch > 1 ? u'-' + QString::number(versuch) : QString()) + u".txt"_s;
}

QByteArray EmailDateiInhalt(const QString& adresse, const QString& betreff, const QString& text) {
  return Codec::nach1252(adresse + u"\r\n"_s + betreff + u"\r\n"_s + text + u"\r\n"_s);
}

int EmailDateiSchreiben(const Ordnertor::Ordner& ordner, const QDateTime& zeit, int position, const QString& adresse,
                        const QString& betreff, const QString& text, QString* genommen) {
  // The names can be foreseen: a colleague may have made the next ones in the shared program folder. The mail
  // goes into a new file of the user's alone, never into one that is there.
  if (!ordner.da()) return vb::ErrPfadNichtGefunden;
  const QByteArray inhalt = EmailDateiInhalt(adresse, betreff, text);
  // Filled by the writer, so that the file can be remembered by its device and inode.
  struct stat st {};
  QByteArray name;
  // The first lambda gives the encoded name for each attempt; the second creates the file under
  // that name with private rights, and name receives the name that was used.
  const int fehler = Ordnertor::freierName(
      [&](int versuch) { return QFile::encodeName(EmailDateiName(zeit, position, versuch)); }, name,
      [&](const QByteArray& n) { return DateiNeuSchreiben(ordner, n, inhalt, Ordnertor::Rechte::privat, &st); });
  // A failure comes back as a system error and is turned into the runtime's error number.
  if (fehler != 0) return SystemFehlerNummer(fehler);
  // Remembered as this run's: the hand-over sends it, and no file a colleague renamed to such a name.
  EmailDateienDieserLauf.insert({st.st_dev, st.st_ino}, {QFile::decodeName(name), adresse});
  if (genommen) *genommen = QFile::decodeName(name);
  return 0;
}

QString EmailNennung(const QStringList& namen, const QString& eine, const QString& mehrere) {
  // Example: 13 names give "Diese 13" with mehrere and ":", then ten names, each on its own line,
  // and then "und 3 weitere".
  constexpr qsizetype kGenannt = 10;
  const qsizetype n = namen.size();
  QString text = (n == 1 ? eine : u"Diese "_s + QString::number(n) + mehrere) + u":\r\n"_s;
  for (qsizetype i = 0; i < std::min(n, kGenannt); ++i) text += u"\r\n"_s + namen[i];
  if (n > kGenannt) text += u"\r\nund "_s + QString::number(n - kGenannt) + u" weitere"_s;
  return text;
}
