/*
 * Serves letters made from templates: it picks the settings section a user works in and splits out
 * the templates' folder and pattern. It builds the proposed document name and filters the
 * characters allowed in it. It checks names and folders taken from a settings file that others may
 * change, writes values to the exchange file and copies a template. The folder and file checks
 * resolve paths through Ordnertor, so a link that may not be followed stops or narrows a result
 * instead of being followed. VorlageKopieren reads the source through Ordnertor and writes through
 * SichererSchreiber, which it finishes only after the whole source was read.
 */
#include "exchange/Briefvorlage.h"

#include "common/GeteilterOrdner.h"
#include "common/Ini.h"
#include "common/Pfade.h"
#include "common/Text.h"
#include "common/ZDos.h"
#include "platform/datei/Dateirechte.h"
#include "platform/datei/Ordnertor.h"
#include "platform/datei/SicheresSchreiben.h"
#include "platform/vb/Laufzeitfehler.h"
#include "platform/vb/Paths.h"
#include "platform/vb/Vb.h"

#include <sys/stat.h>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

using namespace Qt::Literals::StringLiterals;

QString VorlagenSektion(const QString& vorlagenIni, const QString& benutzer) {
  // An empty user, or a user section without a non-empty DocName1, falls back to "def".
  if (!benutzer.isEmpty() && !IniLesen(vorlagenIni, benutzer, u"DocName1"_s, QString()).isEmpty()) return benutzer;
  return u"def"_s;
}

VorlagenOrt VorlagenOrtAus(const QString& wordVorlagen) {
  return {Paths::normalisieren(DateiTeil(wordVorlagen, -1)), DateiTeil(wordVorlagen, 3)};
}

QString DokumentVorschlag(const QString& docName1, const QString& docNummer, const QString& docName2,
                          const QString& docName3, const QString& nachname, const QDate& heute, int* anfangNachname) {
  // "{jj}" is replaced before "{jjjj}"; the longer placeholder does not contain "{jj}", so the
  // first pass leaves it intact.
  QString name = Ersetzen(docName1, u"{jj}"_s, vb::Format(heute, u"yy"_s));
  name = Ersetzen(name, u"{jjjj}"_s, vb::Format(heute, u"yyyy"_s));
  // docName2 is the format of the number: "7" with "000" gives "007".
  name += vb::Format(vb::Val(docNummer), docName2) + docName3;
  // The length before the surname, e.g. 6 when the name so far is "B-007-".
  if (anfangNachname) *anfangNachname = static_cast<int>(name.size());
  return name + Z_DOS::DateinameBereinigen(vb::Trim(nachname));
}

QChar DokumentzeichenFiltern(QChar c) {
  static const QString verboten = uR"(*?:\/_,;.~^" )"_s;
  // Codes below 32 and code 127 are replaced; characters above 127, such as umlauts, pass.
  if (c.unicode() < 32 || c.unicode() == 127 || verboten.contains(c)) return u'_';
  return c;
}

QString DokumentnameFiltern(const QString& text) {
  QString t = text;
  for (QChar& c : t) c = DokumentzeichenFiltern(c);
  return t;
}

bool EinName(const QString& wert) {
  // Any "..", even inside a name such as "a..b", is refused. The check by category covers the C0
  // and C1 control ranges and 127.
  if (wert.contains(u'/') || wert.contains(u'\\') || wert.contains(u".."_s)) return false;
  return std::none_of(wert.cbegin(), wert.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

QString KeinNameMeldung(const QString& datei, const QString& sektion, const QString& schluessel) {
  return u"Der Eintrag »"_s + schluessel + u"« im Abschnitt ["_s + sektion + u"] der Datei »"_s + datei +
         u"« ist kein einzelner Dateiname und wird nicht verwendet: Er darf kein »/«, kein »\\«, kein »..« "
         u"und kein Steuerzeichen enthalten."_s;
}

QString AusserhalbDesOrdners(const QString& datei, const QString& ordner) {
  const Ordnertor::Weg d = Ordnertor::aufloesen(Paths::aufloesen(Paths::normalisieren(datei)));
  const Ordnertor::Weg o = Ordnertor::aufloesen(Paths::aufloesen(Paths::normalisieren(ordner)));
  // An unresolvable folder, or a link that may not be followed before the file's last part, gives
  // empty, since the write refuses that case itself.
  if (!o.frei() || (!d.frei() && !d.amEnde())) return {};
  // The resolved file's parent is compared with the resolved folder; any other parent means the
  // resolved path is returned as the real place.
  return QFileInfo(d.pfad).path() == o.pfad ? QString() : d.pfad;
}

bool VorlagenOrdnerErlaubt(const QString& vorlagenIni, const QString& ordner, const QString& programmOrdner) {
  const Ordnertor::Weg o = Ordnertor::aufloesen(Paths::aufloesen(Paths::normalisieren(ordner)));
  const Ordnertor::Weg p = Ordnertor::aufloesen(Paths::aufloesen(Paths::normalisieren(programmOrdner)));
  // The "/" after the program folder keeps "/prog2" from passing as inside "/prog".
  if (o.frei() && p.frei() && (o.pfad == p.pfad || o.pfad.startsWith(p.pfad + u'/'))) return true;
  // Outside the program folder, only the verdict vertrauenswuerdig on the settings file is used;
  // the callback answers false.
  return DateiEinmalLesen(
             vorlagenIni, [](const Einmalgelesen&) { return false; }, Verknuepfung::Folgen)
      .vertrauenswuerdig;
}

QString VorlagenOrdnerMeldung(const QString& datei, const QString& sektion, const QString& ordner,
                              const QString& ersatz) {
  // Why the file may not name such a folder: whose it is, where that is another's; else that others may
  // change or replace it (it, or its folder, is open to them).
  struct stat st {};
  // Another owner is named only when it is neither this user nor root. A missing file, or a file
  // owned by this user or root, gives the reason that others may change it.
  const bool fremd = Ordnertor::status(datei, st) == 0 && st.st_uid != Ordnertor::benutzer() && st.st_uid != 0;
  const QString warum = fremd ? u"gehört "_s + Dateirechte::besitzerText(st.st_uid)
                              : u"können auch andere Benutzer ändern oder ersetzen"_s;
  return u"Die Vorlagen werden in »"_s + ersatz + u"« gesucht, nicht in »"_s + ordner +
         u"«: Einen Ordner außerhalb des Programmordners (»WordVorlagen« in ["_s + sektion +
         u"]) nimmt Kartulon nur aus einer Datei, die kein anderer Benutzer ändern kann, und »"_s + datei + u"« "_s +
         warum + u'.' + (fremd ? Dateirechte::freigabeHinweis(datei) : QString());
}

QString AustauschWert(const QString& wert) {
  QString v = wert;
  // CR and LF each become "~". So "a\r\nb\r\n" turns into "a~~b~~", then "a~b~", then "a~b", and
  // finally "a^ab". A "~" already in the value also ends up as "^a".
  v.replace(u'\r', u'~');
  v.replace(u'\n', u'~');
  v = Ersetzen(v, u"~~"_s, u"~"_s);
  if (v.endsWith(u'~')) v.chop(1);
  v.replace(u"~"_s, u"^a"_s);
  return v;
}

void AdressParaSet(const QString& name, const QString& wert) {
  const QString datei = IniLesen(QString(), QString(), u"Adr_IniSpeichern_In"_s, QString());
  const QString v = AustauschWert(wert);
  if (datei.isEmpty()) return;
  // "3" is written as key "03" in section Zuletztnr; "Firma" reads as 0 and is written under its
  // own name in Zuletztbez.
  const double nummer = vb::Val(name);
  if (nummer > 0)
    IniSchreiben(datei, u"Zuletztnr"_s, vb::Format(nummer, u"00"_s), v);
  else
    IniSchreiben(datei, u"Zuletztbez"_s, name, v);
}

bool GleicheDatei(const QString& a, const QString& b) {
  const QFileInfo fa(Paths::aufloesen(Paths::normalisieren(a)));
  const QFileInfo fb(Paths::aufloesen(Paths::normalisieren(b)));
  // A missing file never counts as the same file, even when both spellings match;
  // canonicalFilePath resolves links, "." and "..".
  if (!fa.exists() || !fb.exists()) return false;
  return fa.canonicalFilePath() == fb.canonicalFilePath();
}

KopieErgebnis VorlageKopieren(const QString& quelle, const QString& ziel, int* fehler, int* systemFehler,
                              QString* grund, bool ersetzen) {
  auto misslungen = [fehler](int nummer) {
    if (fehler) *fehler = nummer;
    return KopieErgebnis::Fehler;
  };
  const QString von = Paths::aufloesen(Paths::normalisieren(quelle));
  auto nichtGelesen = [&](int nummer, int e) {
    if (grund)
      *grund = QString::fromUtf16(u"Die Vorlage »") + quelle + QString::fromUtf16(u"« wurde nicht gelesen. ") +
               Dateirechte::lesenGrund(von, e);
    return misslungen(nummer);
  };
  // Both out numbers start at 0, so after a success they hold only what the final write reports.
  if (fehler) *fehler = 0;
  if (systemFehler) *systemFehler = 0;
  // This is checked before any open, so the source is never opened for a write onto itself.
  if (GleicheDatei(quelle, ziel)) return KopieErgebnis::Gleich;
  // A name without a file part, or a folder, is reported as not found, with EISDIR as the reason.
  if (vb::Trim(DateiTeil(quelle, 3)).isEmpty() || QFileInfo(von).isDir())
    return nichtGelesen(vb::ErrDateiNichtGefunden, EISDIR);
  // A colleague's link in a shared folder is no template (see Ordnertor); one for the folder stops the copy as
  // it would stop the write.
  QFile q;
  if (!Ordnertor::lesenOeffnen(q, von)) {
    // errno is saved at once, before aufloesen may change it.
    const int e = errno;
    const Ordnertor::Weg weg = Ordnertor::aufloesen(von);
    // ELOOP when a link that may not be followed stands before the end, otherwise the open's own
    // code. Only ENOENT maps to not found; every other code maps to access denied.
    if (systemFehler) *systemFehler = !weg.frei() && !weg.amEnde() ? ELOOP : e;
    return nichtGelesen(e == ENOENT ? vb::ErrDateiNichtGefunden : vb::ErrZugriffVerweigert, e);
  }
  // An existing target of another spelling is the file the original's file system would have written. A
  // colleague's link under its name is replaced itself; one for a folder on the way stops the copy (ELOOP).
  const QString nach = Paths::aufloesen(Paths::normalisieren(ziel));
  Ordnertor::Ort ort = Ordnertor::finden(nach);
  // A rewrite of the target killed half-way: its old state first, which the copy then replaces.
  if (ersetzen) JournalEinspielen(ort);
  SichererSchreiber neu(std::move(ort));
  // nurNeu makes the finish fail with EEXIST when a file already stands under the name, which
  // becomes Belegt below.
  if (!ersetzen) neu.nurNeu();
  // Piece by piece: a template of any size needs no memory of its size. A failed read leaves the target as it was.
  QByteArray stueck(1 << 16, Qt::Uninitialized);
  for (;;) {
    // errno is cleared so that a failed read does not report a code left from an earlier call; EIO
    // is used when the read sets none.
    errno = 0;
    const qint64 n = q.read(stueck.data(), stueck.size());
    if (n < 0) return nichtGelesen(vb::ErrGeraeteEA, errno != 0 ? errno : EIO);
    if (n == 0) break;
    neu.schreiben(QByteArrayView(stueck.constData(), n));
  }
  q.close();
  int e = 0;
  // The writer puts the file in place only here; e receives the C library's code of a failed step.
  const int nummer = neu.abschliessen(&e);
  if (systemFehler) *systemFehler = e;
  if (!ersetzen && e == EEXIST) return KopieErgebnis::Belegt;
  if (nummer != 0) {
    if (grund)
      *grund = QString::fromUtf16(u"Die Datei »") + ziel + QString::fromUtf16(u"« wurde nicht geschrieben. ") +
               (e != 0 ? Dateirechte::schreibGrund(nach, e) : vb::FehlerBeschreibung(nummer) + u'.');
    return misslungen(nummer);
  }
  return KopieErgebnis::Kopiert;
}
