/*
 * Reads and writes the switches of the settings dialog. Reads go through EinstellungenLesen, which
 * turns each stored text into what the dialog's lists and check boxes can show, and marks sort
 * codes or country prefixes that no list entry matches. EinstellungenSchreiben takes those same
 * values back and uses the marks to leave such hand-made values in the file. The fixed lists are
 * built once, on first use, and shared by reading and writing, so an index read here names the
 * same entry when written back.
 */
#include "common/Einstellungen.h"

#include "common/Ini.h"
#include "common/Pfade.h"
#include "common/Ton.h"
#include "platform/dienste/Dialogs.h"
#include "platform/vb/Paths.h"
#include "platform/vb/Vb.h"

#include <QDir>
#include <cmath>

namespace {

QString lesen(const char16_t* schluessel, const QString& standard) {
  return IniLesen(QString(), QString(), schluessel, standard);
}

// Any nonzero number, such as "-1" or "1", becomes 1, and zero becomes 0, so a box is only ever
// ticked or clear.
int schalter(const char16_t* schluessel, const QString& standard) {
  return vb::Val(lesen(schluessel, standard)) != 0 ? 1 : 0;
}

// The number text with its sign position: " 1", " 0", "-1".
QString zahlText(int wert) { return vb::Str(static_cast<double>(wert)); }

}  // namespace

const QList<SortAmEnde>& SortAmEndeListe() {
  static const QList<SortAmEnde> liste = {
      {QStringLiteral("Keine Sortierung"), QStringLiteral("-1")},
      {QStringLiteral("Rubrik"), QStringLiteral("00")},
      {QStringLiteral("Nachname"), QStringLiteral("01")},
      {QStringLiteral("PLZ"), QStringLiteral("04")},
      {QStringLiteral("Land"), QStringLiteral("06")},
      {QStringLiteral("Telefon-Nr."), QStringLiteral("07")},
      {QStringLiteral("Zusatz"), QStringLiteral("10")},
      {QStringLiteral("Erstellungsdatum"), QStringLiteral("15")},
      {QString::fromUtf16(u"Änderungsdatum"), QStringLiteral("16")},
  };
  return liste;
}

// The code is always two characters, so the dialog can get it back as the entry's last two
// characters whatever the caption's length.
QString SortAmEndeEintrag(const SortAmEnde& s) { return s.caption + QString(50, u' ') + s.code; }

const QStringList& AutoFormatCaseListe() {
  static const QStringList liste = {
      QString::fromUtf16(u"Unverändert"), QString::fromUtf16(u"Wortanfänge in Großschrift"),
      QString::fromUtf16(u"Feldanfänge in Großschrift"), QString::fromUtf16(u"Alles in Großschrift"),
      QStringLiteral("Alles in Kleinschrift")};
  return liste;
}

const QStringList& KatalogLaenderListe() {
  static const QStringList liste = {QStringLiteral("A-"), QStringLiteral("CH-"), QStringLiteral("D-")};
  return liste;
}

QString CallByCallIni() { return Paths::verbinden(ProgrammOrdner(), QStringLiteral("CallByCall.ini")); }

EinstellungsWerte EinstellungenLesen() {
  EinstellungsWerte w;
  // The stored value is padded on the left and cut to two characters. For example "-1" stays "-1",
  // "4" becomes " 4", which matches no entry, and an empty value becomes two blanks.
  const QString code = (QStringLiteral("   ") + lesen(u"SortAtClose", QStringLiteral("-1"))).right(2);
  w.sortGespeichert = code;
  // On no match, the list shows entry 0 ("Keine Sortierung"), and sortUnbekannt keeps the stored
  // code from being replaced by it.
  w.sortAmEnde = 0;
  w.sortUnbekannt = true;
  const auto& sortListe = SortAmEndeListe();
  for (int i = 0; i < sortListe.size(); ++i)
    if (sortListe[i].code == code) {
      w.sortAmEnde = i;
      w.sortUnbekannt = false;
    }

  const double fall = vb::Val(lesen(u"AutoFormatUCase", QStringLiteral("0")));
  // The value is rounded to the nearest whole number, so "2.6" gives 3. An infinite or NaN value,
  // or a position outside the five entries (such as 7), gives -1.
  const double ganz = std::isfinite(fall) ? std::nearbyint(fall) : -1;
  w.autoFormatCase = ganz >= 0 && ganz < AutoFormatCaseListe().size() ? static_cast<int>(ganz) : -1;

  const QString land = lesen(u"KatalogStdLand", QStringLiteral("D-"));
  w.katalogGespeichert = land;
  w.katalogLand = 0;
  w.katalogUnbekannt = true;
  const QStringList& laender = KatalogLaenderListe();
  // Prefixes match without regard to case, so "d-" selects "D-". When none matches, "A-" is shown
  // and the mark is set.
  for (int i = 0; i < laender.size(); ++i)
    if (laender[i].compare(land, Qt::CaseInsensitive) == 0) {
      w.katalogLand = i;
      w.katalogUnbekannt = false;
    }

  w.auswahlOeffnen = schalter(u"AuswahlÖffnen", QStringLiteral("0"));
  w.ortAusPlz = schalter(u"OrtAusPlz", QStringLiteral("1"));
  w.autoFormatTrim = schalter(u"AutoFormatTrim", QStringLiteral("0"));
  w.autoNameDoppelt = schalter(u"AutoSucheDoppeltenNamen", QStringLiteral("0"));

  // The CallByCall box is shown only while the key holds text. Its default of "1" below therefore
  // only matters when the key exists but holds no number.
  w.callByCallSichtbar =
      !IniLesen(CallByCallIni(), QStringLiteral("Allgemein"), QStringLiteral("aktiviert"), QString()).isEmpty();
  w.callByCall = vb::Val(IniLesen(CallByCallIni(), QStringLiteral("Allgemein"), QStringLiteral("aktiviert"),
                                  QStringLiteral("1"))) != 0
                     ? 1
                     : 0;
  return w;
}

void EinstellungenSchreiben(const EinstellungsWerte& w, bool sortGewaehlt, bool katalogGewaehlt) {
  auto schreiben = [](const char16_t* schluessel, const QString& wert) {
    IniSchreiben(QString(), QString(), schluessel, wert);
  };
  schreiben(u"AuswahlÖffnen", zahlText(w.auswahlOeffnen));
  schreiben(u"OrtAusPlz", zahlText(w.ortAusPlz));
  schreiben(u"AutoSucheDoppeltenNamen", zahlText(w.autoNameDoppelt));
  schreiben(u"AutoFormatUCase", zahlText(w.autoFormatCase));
  schreiben(u"AutoFormatTrim", zahlText(w.autoFormatTrim));
  // A hand-made value that the lists cannot show is not replaced by the fallback they show instead.
  if (!(w.sortUnbekannt && !sortGewaehlt)) {
    const auto& liste = SortAmEndeListe();
    if (w.sortAmEnde >= 0 && w.sortAmEnde < liste.size()) schreiben(u"SortAtClose", liste[w.sortAmEnde].code);
  }
  if (!(w.katalogUnbekannt && !katalogGewaehlt))
    schreiben(u"KatalogStdLand", KatalogLaenderListe().value(w.katalogLand));
  // The key is written only while the box is shown, so it is never created in CallByCall.ini where
  // it was missing.
  if (w.callByCallSichtbar)
    IniSchreiben(CallByCallIni(), QStringLiteral("Allgemein"), QStringLiteral("aktiviert"), zahlText(w.callByCall));
}

// Builds one sentence per file that could not be written, each with its reason when one is known.
// It plays the warning sound and shows them all in a single box, so several failed files cost the
// user one message.
void EinstellungenNichtGespeichertMelden(const QList<Profil::Schreibfehler>& nichtGeschrieben) {
  if (nichtGeschrieben.isEmpty()) return;
  QStringList saetze;
  for (const Profil::Schreibfehler& f : nichtGeschrieben) {
    const QString grund = IniSchreibGrund(f.pfad, f);
    saetze << QString::fromUtf16(u"Die Einstellungen konnten nicht in die Datei »") + QDir::toNativeSeparators(f.pfad) +
                  QString::fromUtf16(u"« geschrieben werden.") + (grund.isEmpty() ? QString() : u' ' + grund);
  }
  TonAusgeben(u"#SystemExclamation");
  MsgBox(saetze.join(QStringLiteral("\r\n")) +
             QString::fromUtf16(u"\r\n\r\nSie sind deshalb nicht gespeichert: Beim nächsten Start gelten die "
                                u"bisherigen Einstellungen."),
         vb::vbOKOnly | vb::vbExclamation, QStringLiteral("Kartulon Einstellungen"));
}
