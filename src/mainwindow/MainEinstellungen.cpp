// The settings command: the dialog writes its switches and puts fonts and colour on the field boxes;
// what follows it makes all of them take effect at once.
#include "common/Einstellungen.h"
#include "mainwindow/Dialogbefehl.h"
#include "mainwindow/Main.h"
#include "mainwindow/Setup.h"
#include "platform/vb/IniDatei.h"

#include <optional>

void Main::mnuSetup_Click() {
  // The switches of the OK and the options stored after it are gathered from the OK on and go to disk once per
  // file when the command ends, instead of as one safe write for each key. The writes of the dialog's other
  // buttons (external programs, data folder, key editor) go to disk as they are made.
  std::optional<Profil::Stapel> stapel;
  DialogBefehl<Setup>({.vorZeigen =
                           [&stapel](Setup& s) {
                             s.vorDemSchreiben = [&stapel] {
                               if (!stapel) stapel.emplace();
                             };
                           },
                       .danach = [this] { NachEinstellungen(); }});
  // The batch is written here rather than when it ends, so that a file it could not write is said once, after
  // everything the OK does.
  QList<Profil::Schreibfehler> nichtGeschrieben;
  if (stapel) Profil::sichern(&nichtGeschrieben);
  stapel.reset();
  EinstellungenNichtGespeichertMelden(nichtGeschrieben);
}
