#pragma once
// A real network share for the tests that tools/freigabe.sh starts (tools/test.sh runs it): a folder on the
// server's disk, mounted twice through sshfs, once logged in as each of two real accounts of one group. The
// server decides as the account of the mount a step goes through, so the test process (root) is the one
// account or the other by the path it uses, and the program acts for that account while an AlsKonto lives.
// Where no share is at hand (not root, no FUSE, sshd or sshfs), the test is skipped with the reason.
#include "support/kern/TestUmgebung.h"

#include <sys/types.h>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QTemporaryDir;

class Freigabe {
 public:
  struct Konto {
    QString name;
    uid_t uid = 0;
    QString mount;  // the share as this account mounted it
  };

  // Why no share can be used here; empty when it can.
  static QString nichtMoeglich();

  // A folder of its own in the shared folder, as the share itself is: root's, the group's to write, mode 2775.
  // It goes with everything in it when the object goes.
  Freigabe();
  ~Freigabe();
  Freigabe(const Freigabe&) = delete;
  Freigabe& operator=(const Freigabe&) = delete;
  bool ok() const { return ok_; }

  const Konto& a() const { return a_; }
  const Konto& b() const { return b_; }
  gid_t gruppe() const { return gruppe_; }
  // The name in this folder through the account's mount, and on the server's own disk (what is really there).
  QString ueber(const Konto& konto, const QString& name = {}) const;
  QString aufServer(const QString& name = {}) const;
  // The bytes of the file on the server's disk ("<fehlt>" where there is none).
  QByteArray serverLesen(const QString& name) const;
  // The names in the folder on the server's disk that are not among those given.
  QStringList reste(const QStringList& ausser) const;

 private:
  bool ok_ = false;
  Konto a_, b_;
  gid_t gruppe_ = 0;
  std::unique_ptr<QTemporaryDir> ordner_;
  QString unter_;  // the folder's name in the shared folder
};

// While it lives, the program acts for the account (Ordnertor::benutzer) and, as the account does, counts
// itself in the share's group. One inside another: the outer one's account again at its end.
class AlsKonto {
 public:
  AlsKonto(const Freigabe& freigabe, const Freigabe::Konto& konto);
  ~AlsKonto();
  AlsKonto(const AlsKonto&) = delete;
  AlsKonto& operator=(const AlsKonto&) = delete;

 private:
  std::vector<gid_t> gruppenVorher_;
  uid_t vorher_ = 0;
};

// The fixture of a test on the share: skipped with the reason where there is none, else a folder of its own there.
class FreigabeTest : public KartulonTest {
 protected:
  void SetUp() override;
  Freigabe& freigabe() { return *freigabe_; }
  // The program runs from the share's folder as the account mounted it: its program folder (the reservations'
  // file) there, and the account's name as the user's.
  void programmOrdnerUeber(const Freigabe::Konto& konto);

 private:
  std::unique_ptr<Freigabe> freigabe_;
};
