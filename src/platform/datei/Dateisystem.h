#pragma once
// What kind of file system a file lies on, where that changes how far its attributes can be trusted.
#include "platform/datei/Ordnertor.h"

// The folder lies on a network or FUSE file system (NFS, SMB/CIFS, sshfs, rclone, ...): its client may serve
// the size and times of its files from a cache of its own, so that they need not show another machine's change,
// and may set the time later (an upload), so that they change where the content did not.
bool AttributeAusZwischenspeicher(const Ordnertor::Ordner& ordner);

// The folder lies on a file system that gives each name a number of its own and may give another file under the
// same name the number the last one had (FUSE: sshfs, rclone, ...): a file is not known there by its inode number.
bool NamenNeuNummeriert(const Ordnertor::Ordner& ordner);

// The folder lies where a file lock may hold off this computer's programs only: anything but a disk of this computer
// (a network or FUSE share, NFS with local locks, a kind this program does not know). There a lock that can be taken
// says nothing of a save on another computer.
bool SperrenNurHier(const Ordnertor::Ordner& ordner);
