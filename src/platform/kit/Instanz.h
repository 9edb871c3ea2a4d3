#pragma once
// One running copy per user and program folder. The first copy listens on a local socket in the user's own
// runtime folder; a later copy that reaches it, finds the same user at the other end and gets the program's
// answer asks it to come to the front and then ends. Anything else there is no running copy.
#include <QString>
#include <functional>

namespace Instanz {

// The socket's full path: a digest of the program folder in $XDG_RUNTIME_DIR when that is a folder of the
// user's that no one else may write, else in <temporary folder>/kartulon-<uid>, made for her alone. Empty
// when neither is hers: then there is no check and this copy runs as the only one.
QString serverName();

// When another copy listens: asks it to come to the front and returns true. Otherwise this copy starts
// listening (each later copy's request calls aktivieren) and false is returned. The check and the start
// of listening are one step, so that two copies started together do not both run.
bool andereKopieAktivieren(std::function<void()> aktivieren);

// Stops listening (also a clean-up at the program's end).
void beenden();
bool wacht();

}  // namespace Instanz
