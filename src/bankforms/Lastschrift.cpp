/*
 * Builds the print items for a direct debit, turns one debit into a line of the collection file
 * and back, appends such lines, and reads and writes the debit's settings. Druck places the same
 * form twice through pass, at the two kPassY offsets, then adds the receipt strip. SammelZeile and
 * SammelZeileLesen share one layout: a tag, then ten values each behind a "-" and a TAB.
 * SammelAnhaengen writes a finished line to the collection file.
 */
#include "bankforms/Lastschrift.h"

#include "bankforms/Betragsregeln.h"
#include "common/Ini.h"
#include "platform/datei/Ordnertor.h"
#include "platform/vb/Codec.h"
#include "platform/vb/Lesegrenze.h"
#include "platform/vb/Vb.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <QFile>
#include <cerrno>

using Bankformdruck::Posten;

namespace Lastschrift {

namespace {

constexpr long kSchwarz = 0;
constexpr long kMagenta = 0xFF00FF;
const QString kTag = QStringLiteral("Kartulon Lastschrift");

// The two forms: upper and lower; positions without the margins (the frame adds them).
constexpr double kPassX = -1.1;
// Top of each form; the lower one starts 10.6 below the upper one.
constexpr double kPassY[] = {6.6, 17.2};

// All positions are offsets from x0 and y0, and the font item comes first so every text after it
// uses size 13. The cross is a plus centred at (x0+15.0, y0+0.1), 0.4 wide and 0.4 high; for the
// lower form its bar runs from 13.7 to 14.1 at y 17.3.
void pass(QList<Posten>& p, const Lastschriftdaten& d, double y0, bool kreuz) {
  const double x0 = kPassX;
  p << Posten::schrift(13, false, false);
  if (kreuz) {
    p << Posten::linie(x0 + 14.8, y0 + 0.1, x0 + 15.2, y0 + 0.1, kSchwarz);
    p << Posten::linie(x0 + 15.0, y0 - 0.1, x0 + 15.0, y0 + 0.3, kSchwarz);
  }
  p << Posten::text(x0 + 1.1, y0 + 2.3, d.absName);
  p << Posten::text(x0 + 1.3, y0 + 3.1, d.absKontoNr);
  p << Posten::text(x0 + 10.4, y0 + 3.1, d.absBlz);
  p << Posten::text(x0 + 1.1, y0 + 3.9, d.absBank);
  // Currency and amount are left out when they are empty; so is an amount that
  // Betragsregeln::BetragLesen does not read as above 0, such as "0".
  if (!d.waehrung.isEmpty()) p << Posten::text(x0 + 6.5, y0 + 4.8, d.waehrung);
  if (Betragsregeln::BetragLesen(d.betrag) > 0) p << Posten::text(x0 + 8.5, y0 + 4.8, d.betrag);
  p << Posten::text(x0 + 1.1, y0 + 5.6, d.verwendung1);
  p << Posten::text(x0 + 1.1, y0 + 6.45, d.verwendung2);
  p << Posten::text(x0 + 1.1, y0 + 7.4, d.empName);
  p << Posten::text(x0 + 1.1, y0 + 8.2, d.empKontoNr);
}

// A TAB would add a part and a CR or LF would end the line, so each becomes a blank.
QString einzeilig(QString wert) {
  for (QChar c : {QChar(u'\t'), QChar(u'\r'), QChar(u'\n')}) wert.replace(c, u' ');
  return wert;
}

}  // namespace

// Trimming removes the blank when a part is empty: ("", "B", "C") gives "B (C)".
QString Schuldnername(const QString& vorname, const QString& nachname, const QString& zusatz) {
  QString name = vb::Trim(vorname + u' ' + nachname);
  if (!zusatz.isEmpty()) name += QStringLiteral(" (") + zusatz + u')';
  return name;
}

Bankformdruck::Auftrag Druck(const Lastschriftdaten& d, const QDate& heute, const QString& schrift,
                             const QString& bild) {
  Bankformdruck::Auftrag a;
  a.job = kJob;
  a.titel = QStringLiteral("Drucken - Kartulon Überweisung");
  a.ursprung = Bankformdruck::Ursprung::Einfach;
  a.schrift = schrift;
  a.bild = bild;
  a.bildX = -0.7;
  a.bildY = 6.8;
  a.dialogEntladen = true;
  a.stumm = true;
  // The upper form never gets the cross; the lower form gets it only on the plain sheet.
  pass(a.posten, d, kPassY[0], false);
  // The picture shows the sheet's own mark.
  pass(a.posten, d, kPassY[1], bild.isEmpty());

  // The receipt strip beside the upper form.
  const double x = kPassX + 15.5;
  QList<Posten>& p = a.posten;
  // Only the heading is magenta; the colour goes back to black for the lines below it.
  p << Posten::schrift(9, false, false) << Posten::vordergrund(kMagenta);
  p << Posten::text(x, 7.6, QStringLiteral("Lastschrift"));
  p << Posten::vordergrund(kSchwarz);
  // After a batch the main window's record is not the debtor: its address stays off the receipt.
  const bool adresse = !d.sammelDruck;
  // Each entry becomes one line at x, one below another, so the empty entries are spacing. There
  // are 21 lines. The amount is formatted to the pattern 0.00, followed by a blank and the
  // currency. In a batch "Kunde #" is still printed, but without a number.
  const QString zeilen[] = {
      QString(),
      QString(),
      heute.toString(QStringLiteral("dd.MM.yyyy")),
      QString(),
      vb::Format(Betragsregeln::BetragLesen(d.betrag), QStringLiteral("0.00")) + u' ' + d.waehrung,
      QString(),
      QStringLiteral("Knt.Nr. ") + d.absKontoNr,
      QStringLiteral("BLZ     ") + d.absBlz,
      d.absBank,
      QString(),
      QString(),
      d.verwendung1,
      d.verwendung2,
      QString(),
      QString(),
      d.absName,
      adresse ? d.strasse : QString(),
      adresse ? d.plz + u' ' + d.ort : QString(),
      QString(),
      QStringLiteral("Kunde #") + (adresse ? d.kundenNr : QString()),
      QString(),
  };
  for (const QString& z : zeilen) p << Posten::zeile(x, z);
  return a;
}

QString SammelPfad(const QString& datenOrdner) { return datenOrdner + QStringLiteral("/LaschriftSammlung.txt"); }

// The "-" before each value keeps an empty value a non-empty part, so the reader's SkipEmptyParts
// still finds eleven parts in order. With all values empty the line is the tag, a TAB, ten "-"
// each followed by a TAB, then CR LF.
QString SammelZeile(const Lastschriftdaten& d) {
  const QString werte[] = {d.absName, d.absKontoNr,  d.absBlz,      d.absBank, d.waehrung,
                           d.betrag,  d.verwendung1, d.verwendung2, d.empName, d.empKontoNr};
  QString zeile = kTag + u'\t';
  for (const QString& w : werte) zeile += u'-' + einzeilig(w) + u'\t';
  return zeile + QStringLiteral("\r\n");
}

std::optional<Lastschriftdaten> SammelZeileLesen(const QString& zeile) {
  const QStringList teile = zeile.split(u'\t', Qt::SkipEmptyParts);
  // Blank lines and lines of other kinds fail here and give nothing, so the caller can skip them.
  if (teile.size() < 11 || teile.at(0) != kTag) return std::nullopt;
  QString w[11];
  // mid(1) drops the "-" that the writer put in front; w[0], the tag, is not used.
  for (int i = 1; i < 11; ++i) w[i] = vb::Trim(teile.at(i).mid(1));
  Lastschriftdaten d;
  d.absName = w[1];
  d.absKontoNr = w[2];
  d.absBlz = w[3];
  d.absBank = w[4];
  d.waehrung = w[5];
  d.betrag = w[6];
  d.verwendung1 = w[7];
  d.verwendung2 = w[8];
  d.empName = w[9];
  d.empKontoNr = w[10];
  return d;
}

bool SammelAnhaengen(const QString& pfad, const QString& zeile) {
  QFile f;
  // The size is taken from the opened handle, so the file that is checked is the one that gets
  // written. Only regular files are checked.
  if (!Ordnertor::schreibenOeffnen(f, pfad, O_WRONLY | O_APPEND)) return false;
  // A file bigger than the batch print reads (a colleague's huge file under the name) is not added to.
  struct stat st {};
  if (::fstat(f.handle(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > Lesegrenze::kHoechstens) {
    f.close();
    // errno is set after close so that the caller reads EFBIG.
    errno = EFBIG;
    return false;
  }
  const QByteArray bytes = Codec::nach1252(zeile);
  // Success only when every encoded byte was written.
  return f.write(bytes) == bytes.size();
}

namespace {

// Only the key varies; file and section are passed empty for every setting.
QString lesen(const char* schluessel, const QString& standard) {
  return IniLesen(QString(), QString(), QString::fromUtf8(schluessel), standard);
}
void schreiben(const char* schluessel, const QString& wert) {
  IniSchreiben(QString(), QString(), QString::fromUtf8(schluessel), wert);
}

}  // namespace

Einstellungen EinstellungenLesen() {
  Einstellungen e;
  // A missing key reads as "0", so the sheet type is the default; any number other than 0 means
  // the picture.
  e.bild = vb::Val(lesen("Lastschrift_BankForm", QStringLiteral("0"))) != 0;
  // A missing currency or font keeps the struct's initial value.
  e.waehrung = lesen("Lastschrift_Währung", e.waehrung);
  e.name = lesen("Lastschrift_Name", QString());
  e.kontoNr = lesen("Lastschrift_KontoNr", QString());
  e.schrift = lesen("Lastschrift_Font", e.schrift);
  return e;
}

void EinstellungenSchreiben(const Einstellungen& e) {
  schreiben("Lastschrift_BankForm", e.bild ? QStringLiteral("1") : QStringLiteral("0"));
  schreiben("Lastschrift_Name", vb::Trim(e.name));
  schreiben("Lastschrift_KontoNr", vb::Trim(e.kontoNr));
  schreiben("Lastschrift_Währung", vb::Trim(e.waehrung));
  schreiben("Lastschrift_Font", e.schrift);
}

}  // namespace Lastschrift
