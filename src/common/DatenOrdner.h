#pragma once
// Moving the data folder: the address files, account logs and masks go to a folder the user names, the
// old folder keeps only what did not arrive safely, what the user may not remove from it (a colleague's file in
// a folder with the sticky bit, never copied) and what has its name taken in the new folder (nothing there is
// written over), all named in one message at the end. Every later start uses the new folder.
#include <QString>
#include <functional>

// Asks, copies, records, deletes and reports as one command. offeneDateiSichern saves the open file's
// unsaved changes before anything is copied and answers false when that failed (the move stops then).
// The old files are removed only once the settings name the new folder: where it cannot be recorded, every file
// stays in the old folder, which the program keeps, and one message names the settings file and the reason. There,
// and where the user answers Abbrechen to a copy that failed, the copies this run made go again (those still as
// made), so that a later try moves the files as they are then; a copy that stays is named.
// Returns true when the folder was moved; DatenOrdner, MaskenOrdner and AktuelleDatei then name the new
// folder.
bool DatenOrdnerVerlegen(const std::function<bool()>& offeneDateiSichern);

// The data folder as every start reads it from the settings: Zurirada.ini's [Ordner] DirData in the program
// folder, else DirData in Zedured.ini, else the program folder; "{appdir}" stands for the program folder, a "\\" of an
// old setting is a separator. Without a trailing "/".
QString GespeicherterDatenOrdner();

// The two folders are one: the same text ignoring case, or the same folder on disk (another spelling,
// "." or ".." parts, doubled separators, a symbolic link).
bool GleicherOrdner(const QString& alt, const QString& neu);
