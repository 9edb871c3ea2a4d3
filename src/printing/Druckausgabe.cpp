/*
 * Shared steps of the print runs: a printer check that warns in a message box, copying a carrier
 * font's values onto the printer, and the answer to a failed step, which discards the open job
 * when the run stops.
 */
#include "printing/Druckausgabe.h"

#include "common/Fehler.h"
#include "platform/dienste/Dialogs.h"

using namespace Qt::Literals::StringLiterals;

bool DruckerEingerichtet(const QString& titel) {
  if (!vb::Printers().isEmpty()) return true;
  MsgBox(
      u"Es ist kein Drucker eingerichtet.\r\n\r\n"
      u"Bitte richten Sie in der Druckerverwaltung des Systems einen Drucker ein; zum Drucken in "
      u"PDF-Dateien genügt der Drucker \"PDF\" aus dem Paket printer-driver-cups-pdf."_s,
      vb::vbOKOnly | vb::vbExclamation, titel);
  return false;
}

bool DruckschriftUebernehmen(vb::PrinterObject& p, const vb::FontObject& traeger) {
  bool ok = true;
  // When the carrier's name is refused, ok reflects only whether Arial was taken.
  if (const auto name = traeger.fontName(); name && !p.setFontName(*name)) ok = p.setFontName(QStringLiteral("Arial"));
  if (const auto groesse = traeger.fontSize()) ok = p.setFontSize(*groesse) && ok;
  p.setFontUnderline(traeger.fontUnderline().value_or(false));
  p.setFontStrikethru(false);
  p.setFontItalic(traeger.fontItalic().value_or(false));
  p.setFontBold(traeger.fontBold().value_or(false));
  p.setForeColor(traeger.foreColor().value_or(0));
  return ok;
}

bool DruckfehlerMelden(vb::PrinterObject& p, int nummer, const QString& text) {
  const int antwort = FehlerMelden(nummer, text);
  // Only answer 5 to an error other than vb::FehlerDrucker lets the run go on; every other case
  // kills the job and gives false.
  if (nummer != vb::FehlerDrucker && antwort == 5) return true;
  p.KillDoc();
  return false;
}
