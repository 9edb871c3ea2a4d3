#pragma once
// What kind of file system a file lies on, where that changes how far its attributes can be trusted.
#include "platform/datei/Ordnertor.h"

// The folder lies on a network or FUSE file system (NFS, SMB/CIFS, sshfs, rclone, ...): its client may serve
// the size and times of its files from a cache of its own, so that they need not show another machine's change,
// and may set the time later (an upload), so that they change where the content did not.
bool AttributeAusZwischenspeicher(const Ordnertor::Ordner& ordner);
