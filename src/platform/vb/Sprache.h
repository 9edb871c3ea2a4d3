#pragma once
// The program speaks German whatever the machine's locale: numbers and dates as in Germany, and the
// dialogs that Qt draws itself (file, colour and font dialogs, the text boxes' context menus) in Qt's
// German translation.
namespace Sprache {
// Makes German what Qt takes for the system's locale (QLocale::system()), which Qt's own views use where
// they show sizes and dates (the file dialog's "70 Bytes", "12.12.26 15:10"), whatever LANG, LC_ALL or
// LANGUAGE say. Called first thing in main(), before the application object: Qt reads the system's locale
// from the environment once and keeps it, so the environment says German for that moment only and is put
// back at once; the C library's locale, which the application object sets up from the environment, and
// the environment of the programs this one starts stay the user's.
void systemDeutsch();
// Sets the German locale and loads Qt's German translation from Qt's translations folder (once; later
// calls change nothing). The program and the test programs call it at start, after the application
// object exists. false when the translation is not installed: Qt's own texts then stay English.
bool einrichten();
}  // namespace Sprache
