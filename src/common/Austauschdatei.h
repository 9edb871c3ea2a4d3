#pragma once
// The exchange file (Zedured.ini "Adr_IniSpeichern_In", by default X-Letzte.txt in the program folder): the start
// writes its marker into it, and each record export the shown address, for letter templates and other programs.
#include <QString>

// Whether the value reached the exchange file: it is read back once the settings are on disk. When not (a
// colleague's link under the name that may be neither followed nor replaced, a file or folder the user may not
// write, another program's save of it at the same moment, a full disk), the user is told once per run, naming the
// file and the cause; the program goes on.
void AustauschdateiPruefen(const QString& datei, const QString& sektion, const QString& schluessel,
                           const QString& wert);
