// Another copy of the program for the reservation tests: it reads commands from its input, one a line, and answers
// each with "fertig" once it is done: "1 kunden.dat" reserves the address file as a start does, "0 kunden.dat"
// releases it as a close does. It works in the program folder of KARTULON_HOME with the settings (the user's
// name) of KARTULON_WINDIR; what its message boxes would say goes to its error output.
#include "common/Global.h"
#include "common/Reservierung.h"
#include "platform/vb/IniDatei.h"
#include "platform/vb/Sprache.h"

#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  Sprache::systemDeutsch();
  QCoreApplication app(argc, argv);
  Sprache::einrichten();
  std::string zeile;
  while (std::getline(std::cin, zeile)) {
    const QString befehl = QString::fromStdString(zeile).trimmed();
    if (befehl.isEmpty()) continue;
    // Each command as the first load of its file: not read-only unless the reservation makes it so.
    NurLesen = 0;
    // A file another holds is refused (the box's answer is Abbrechen): the copy ends there, as the program does.
    NetzReservierung(befehl.section(u' ', 0, 0).toInt(), befehl.section(u' ', 1));
    Profil::sichern();
    std::printf("fertig\n");
    std::fflush(stdout);
  }
  return 0;
}
