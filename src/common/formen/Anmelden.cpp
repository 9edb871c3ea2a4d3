/*
 * Connects the kit's services and installs two callbacks: F1 shows a topic of HilfeDatei, and a
 * choice among entries fills the shared Auswahl list, shows it and returns the selected entry, or
 * nothing when none is selected.
 */
#include "common/formen/Anmelden.h"

#include "common/Auswahldienst.h"
#include "common/Global.h"
#include "common/Hilfe.h"
#include "common/formen/Auswahl.h"
#include "platform/kit/Dienste.h"
#include "platform/kit/Form.h"
#include "platform/vb/Vb.h"

void FensterDiensteAnmelden() {
  kit::DiensteAnmelden();
  // F1 opens the focused control's topic in the program's help file.
  vb::Forms::setHelpHandler([](int thema) { HilfeZeigen(HilfeDatei, thema); });
  EintragWaehlenSetzen([](const QStringList& eintraege) -> std::optional<QString> {
    Auswahl& auswahl = Auswahl::get();
    auswahl.Liste->Clear();
    for (const QString& e : eintraege) auswahl.Liste->AddItem(vb::Trim(e));
    auswahl.Show(true);
    std::optional<QString> ergebnis;
    const int index = auswahl.Liste->ListIndex();
    if (index >= 0) ergebnis = auswahl.Liste->List(index);
    // Cleared after reading, so that the next choice starts with an empty list.
    auswahl.Liste->Clear();
    return ergebnis;
  });
}
