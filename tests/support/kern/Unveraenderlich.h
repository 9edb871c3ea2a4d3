#pragma once
// The immutable mark of a file or folder: while it is set, nobody, root included, may change the file, nor create,
// remove or rename names in the folder. The way to make a write fail where the tests run as root.
#include <QString>

// Sets or clears the mark; false where the file system or the process may not do that.
bool UnveraenderlichSetzen(const QString& pfad, bool an);
