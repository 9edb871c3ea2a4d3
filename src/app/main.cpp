#include "common/Global.h"
#include "common/formen/Anmelden.h"
#include "mainwindow/Titel.h"
#include "platform/kit/Twips.h"
#include "platform/vb/Fonts.h"
#include "platform/vb/Paths.h"
#include "platform/vb/Sprache.h"

#include <QApplication>

int main(int argc, char** argv) {
  Sprache::systemDeutsch();
  Twips::SkalierungEinrichten();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kartulon"));
  Sprache::einrichten();
  Fonts::einrichten();
  FensterDiensteAnmelden();
  Paths::ordnerEinrichten();
  Befehlszeile = QApplication::arguments().mid(1).join(u' ');

  // The start-up window is the program's start: its timer loads and shows the main window. When it is
  // suppressed it does so inside its own load and is gone again before it could be shown.
  Titel::get();
  if (Titel::IsLoaded()) Titel::get().Show();
  return app.exec();
}
