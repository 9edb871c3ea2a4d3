#pragma once
// Another copy of the program beside the test's own, as a colleague's start and close are: a process of its own
// (tests/helfer/ReservierungHelfer.cpp) that reserves and releases address files in a program folder, as a user of
// its own (the name in its own settings folder), as the test or as another account. Its commands and answers go
// through pipes and nothing else, so that a step of the test on another thread (an Oeffnungswache's) may give one
// and wait for it.
#include <sys/types.h>
#include <QString>

class ZweiteKopie {
 public:
  // programmOrdner: its program folder; benutzer: the user's name its settings hold; konto and gruppe: the account
  // and group it runs as (none: as the test).
  ZweiteKopie(const QString& programmOrdner, const QString& benutzer, uid_t konto = static_cast<uid_t>(-1),
              gid_t gruppe = static_cast<gid_t>(-1));
  // Ends it (its input closed) and waits for it.
  ~ZweiteKopie();
  ZweiteKopie(const ZweiteKopie&) = delete;
  ZweiteKopie& operator=(const ZweiteKopie&) = delete;

  // Running (else fehler() says why).
  bool ok() const { return pid_ > 0; }
  const QString& fehler() const { return fehler_; }
  pid_t pid() const { return pid_; }

  // Reserves (mode 1) or releases (mode 0) the address file, as NetzReservierung does; false where the command
  // could not be given.
  bool geben(int mode, const QString& datei);
  // Waits up to ms milliseconds for the answer to the last command; true once it came (0: only a look).
  bool fertig(int ms);
  // What it wrote to its error output so far (its message boxes), for a failure's message.
  QString meldungen() const;

 private:
  pid_t pid_ = -1;
  int ein_ = -1;    // its input
  int aus_ = -1;    // its output
  QString ordner_;  // its settings, home and error output
  QString fehler_;
};
