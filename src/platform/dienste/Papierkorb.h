#pragma once
// The user's trash as the desktop keeps it ($XDG_DATA_HOME/Trash: the files, and beside them in info/ where each
// came from), filled from a folder already walked: a file goes there by a rename from that folder's descriptor,
// and only while its name still holds the very file meant, so that nothing a colleague put under the name in a
// shared folder goes with it.
#include "platform/datei/Ordnertor.h"

#include <sys/types.h>
#include <QByteArray>

namespace Papierkorb {

// Moves the file under the name in the folder into the trash where the name still holds that file (device and
// inode), with the entry that lets the desktop put it back. 0; ENOENT where the name is gone, EEXIST where it holds
// another file (which stays where it is); EXDEV where the trash lies on another file system, EROFS where there is
// no trash to be had (nothing moved); else the C library's error code of the step that failed, never ENOENT or
// EEXIST for a step of the trash's.
int verschieben(const Ordnertor::Ordner& ordner, const QByteArray& name, dev_t geraet, ino_t inode);

}  // namespace Papierkorb
