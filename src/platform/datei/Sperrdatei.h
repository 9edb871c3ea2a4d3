#pragma once
// A lock for a change of a shared file that reads it, changes it and writes it whole, where several copies of the
// program do so at the same moment (ZurIrada.ini, which every colleague's start and close changes). The system's
// locks reach no other computer on a network share (sshfs, NFS: each mount locks for its own computer only), but a
// new file that must not take a name that is there (O_EXCL) is made or refused by the share's server, for every
// computer at once: the lock is such a file beside the one changed, "<name>.sperre", holding a random sign of its
// maker, who removes it when the change is done, and only while it still holds that sign.
//
// Another copy waits while a lock stands. A lock that stands unchanged for a while (Sperrzeiten::verwaistMs) is the
// rest of a program killed while it held it: it is removed, and the waiting copy takes its own. Its holder therefore
// makes sure before each step that changes the file that it stands well inside that while (frischHalten): a holder
// that stood still longer (its computer slept, the share answered late) renews it, or takes it anew where another
// took it meanwhile. Where no lock can
// be made at all (a folder the user may not change, a full disk) or none came free in the longest wait, the change
// goes on without one, as it did before locks were taken: the caller reads back what it wrote.
#include "platform/datei/Ordnertor.h"

#include <QByteArray>
#include <QString>

// How long a lock of another's is waited for. Tests change them.
struct Sperrzeiten {
  // A change takes a moment, a few round trips to the share's server: a lock that stands unchanged this long was
  // left by a program that was killed.
  int verwaistMs = 5000;
  // Locks one after another (many copies that change the file at once) are waited for this long in all.
  int hoechstensMs = 20000;
};
Sperrzeiten& sperrzeiten();

class Sperrdatei {
 public:
  // Takes the lock of the file at the path (which need not be there), waiting while another holds it.
  explicit Sperrdatei(const QString& datei);
  // Removes the lock where it is still this one's.
  ~Sperrdatei();
  Sperrdatei(const Sperrdatei&) = delete;
  Sperrdatei& operator=(const Sperrdatei&) = delete;

  // The lock is this one's (else the change goes on without).
  bool gehalten() const { return !zeichen_.isEmpty(); }
  // Before a step that changes the file: gilt where the lock is still this one's and was taken or renewed less than a
  // third of verwaistMs ago (by the clock that counts the computer's sleep), or is renewed now; neuGenommen where
  // another took it meanwhile and this one has taken it anew (what the file holds may have changed: read it again);
  // ohne where the change goes on without a lock.
  enum class Frische { gilt, neuGenommen, ohne };
  Frische frischHalten();
  // The lock's name beside the file of that name.
  static QByteArray name(const QByteArray& dateiname);

 private:
  void nehmen();

  Ordnertor::Ort ort_;
  QByteArray zeichen_;  // the sign written into it
  qint64 seit_ = 0;     // when it was taken or renewed (SchreiberUhrMs)
};
