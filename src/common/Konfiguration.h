#pragma once
// Configuration jobs that an installer, an update or an administrator leaves in the program folder as
// Adapter.Cfg: settings to write and programs to start; afterwards the program ends.

// Returns when there is no job file to run; otherwise runs its jobs, tells the user before and after,
// deletes the file and ends the program. A file that belongs to another user than root or the user, that
// others may write, or that lies in a folder where others may put it (a shared program folder: there only a
// file of root's runs) is not run (Ordnertor::steuern). The file is read once:
// the check and every job come from that one read. A file that could not be deleted after its jobs ran is
// remembered (size and time) and not run again.
void KonfigurationAnpassen();
