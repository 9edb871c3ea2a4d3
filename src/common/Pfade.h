#pragma once
// Folders and file names: taking a path apart, whether a file exists, finding a file in the usual
// folders, the name of a file's backup copy, and the program's folders. Paths use "/"; a "\" from an old
// setting counts as a separator too. Names keep their case (on Linux the case is part of a name); a
// name is found without regard to case, as the original's file system found it.
#include <QString>

// The Windows folder (where Zedured.ini, WIN.INI and SYSTEM.INI lie), without a trailing "/".
QString WindowsOrdner();
// The system folder, the same as the Windows folder here.
QString SystemOrdner();
// The program's own folder, without a trailing "/".
QString ProgrammOrdner();

// One piece of a path: -2 the drive ("C:" or "//server" of an old Windows path, else ""), -1 drive and
// folder without the trailing "/", 0 drive and folder with it, 1 the base name (the file name up to its
// first "."), 2 the extension (after that "."), 3 the file name; any other number "". Blanks around the
// path are ignored, and so is a switch after it: a "/" after a blank and everything behind it.
QString DateiTeil(const QString& pfad, int teil);
// The part as a number in a text ("1" as 1); a text that is no whole number gives "".
QString DateiTeil(const QString& pfad, const QString& teil);

// Whether the file exists and can be opened for reading; false for a name with "*" or "?", an empty
// name, a folder, and a colleague's link in a shared folder (Ordnertor).
bool DateiVorhanden(const QString& name);

// The first of the current folder, the program folder, the Windows folder and the system folder that
// holds a file of that name: its full path with the name as it is on disk; "" when none holds it.
QString DateiSuchen(const QString& name);

// A file or folder name that the user typed (an input box's answer) and the path it names: "\" counts as "/", a
// relative name lies in `ordner` (the program folder, where the questions' proposals point, unless the
// question is about another folder's files), and an existing name is found in any case. `fehler`, in German and
// naming the name as it was typed, says why it cannot be used, and `pfad` is then empty: it holds a character
// that file names may not hold on Windows, where address files live too (* ? " < > |, a control character), or
// (ordnerNoetig) the folder it would lie in is missing. An empty answer gives an empty path and no fehler.
struct Eingabepfad {
  QString pfad;
  QString fehler;
};
Eingabepfad EingegebenerPfad(const QString& eingabe, const QString& ordner, bool ordnerNoetig = true);
// The same in the program folder.
Eingabepfad EingegebenerPfad(const QString& eingabe);

// The backup copy of a file: folder, base name and ".BAK" ("/daten/Kunden.dat" -> "/daten/Kunden.BAK"). The
// safe writer makes it while a save writes and removes it after (SichererSchreiber).
QString SicherungsName(const QString& datei);
