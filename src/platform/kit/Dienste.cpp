/*
 * Registers the Qt back ends of the services: the standard dialogs, the bell, the Alt-key rule for
 * editors and a factory that makes a new Qt printer back end for each request.
 */
#include "platform/kit/Dienste.h"

#include "platform/dienste/Dialogs.h"
#include "platform/dienste/Printer.h"
#include "platform/dienste/Sound.h"
#include "platform/kit/ControlsIntern.h"

#include <QApplication>

namespace kit {
void DiensteAnmelden() {
  Dialogs::standardSetzen(&qtDialoge);
  Sound::glockeSetzen([] {
    // Without a widget application there is no bell, so the sound does nothing.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
  });
  vb::steuerelemente::altTastenRegelEinrichten();
  vb::druckerStandardSetzen(
      [] { return std::make_unique<vb::QtPrinterBackend>(qEnvironmentVariable("KARTULON_PDF")); });
}
}  // namespace kit
