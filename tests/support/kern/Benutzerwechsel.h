#pragma once
// Parts of a test run as other users, for what a save does to a file in a folder that several users
// share. The test command runs as root in CI; root takes the ids of two users and their group for a while
// and comes back (its saved user id stays 0). Ids of no account are enough: the file system checks
// numbers. Where ids cannot be changed (not root), the test is skipped with the reason.
#include <sys/types.h>
#include <QString>
#include <vector>

namespace Testbenutzer {

constexpr uid_t kErster = 48101;   // owns the shared folder and the file
constexpr uid_t kZweiter = 48102;  // another member of the group
constexpr uid_t kFremder = 48103;  // in no group of the folder
constexpr gid_t kGruppe = 48100;

// Why this process cannot act as the test users; empty when it can.
QString nichtMoeglich();

// For a child process between fork and exec (QProcess::setChildProcessModifier): the user for good, with
// his primary group and the test group, and the umask. A step that fails ends the child (exit 127), so
// that nothing runs as root in the user's place.
void ImKindWerden(uid_t benutzer, mode_t umaske);

}  // namespace Testbenutzer

// While it lives, the process (every thread) acts as the user: real and effective user and group ids,
// the primary group alone, or with the test group as well. nurDieserFaden: the calling thread alone, the others
// stay as they are (a colleague's step that runs beside the test).
class AlsBenutzer {
 public:
  AlsBenutzer(uid_t benutzer, bool inGruppe, bool nurDieserFaden = false);
  ~AlsBenutzer();
  AlsBenutzer(const AlsBenutzer&) = delete;
  AlsBenutzer& operator=(const AlsBenutzer&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
  bool nurDieserFaden_;
  std::vector<gid_t> gruppenVorher_;
};

// Gives the path to the owner and group with the mode (no symbolic links followed); false when it fails.
bool Zuteilen(const QString& pfad, uid_t besitzer, gid_t gruppe, mode_t modus);
// Makes the folder that the group shares (the first user's, the group's to write, mode 775), in a parent
// that every user may enter; false when it fails.
bool GeteilterOrdner(const QString& ordner);

// While it lives, the folder is root's and the test group's to share (mode 2775) and the program acts for the
// first test user (Ordnertor::benutzerSetzen): what the test writes there is root's, whom the gate trusts, and
// the program follows and reads it as ever, and a link of the colleague's (the second user) is one that the program
// may not follow. It needs root to give links away (ok() false elsewhere).
class KollegenOrdner {
 public:
  explicit KollegenOrdner(const QString& ordner);
  ~KollegenOrdner();
  KollegenOrdner(const KollegenOrdner&) = delete;
  KollegenOrdner& operator=(const KollegenOrdner&) = delete;
  bool ok() const { return ok_; }
  // A link of the colleague's under the name, to the target (which may be missing), or of another user's (the
  // first: the user's own); false when it fails.
  static bool verknuepfen(const QString& ziel, const QString& name, uid_t besitzer = Testbenutzer::kZweiter);

 private:
  bool ok_ = false;
};

// Other users may pass the folder and every folder above it while the object lives, also where it lies
// below a folder that only its owner may enter (a checkout or a temporary folder of its own): the folders
// that others may not pass get that right for the while, and have their modes back once no such object of
// any test program lives any more (the test programs of a run may go on side by side).
class FuerAlleLesbar {
 public:
  explicit FuerAlleLesbar(const QString& ordner);
  ~FuerAlleLesbar();
  FuerAlleLesbar(const FuerAlleLesbar&) = delete;
  FuerAlleLesbar& operator=(const FuerAlleLesbar&) = delete;

 private:
  int nutzer_ = -1;  // held shared while the object lives
};
