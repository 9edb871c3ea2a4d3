#pragma once
// A save in place whose whole process stands still for a while, as a laptop's closed lid, a paused virtual machine or
// a share that answers late hold it: a writer in a process of its own, stopped (SIGSTOP) right after a look at its
// journal, before its next step; when it goes on, its clock has moved on by the time it stood still.
#include "platform/datei/SicheresSchreiben.h"

#include <sys/types.h>
#include <QByteArray>
#include <QString>
#include <optional>

class AngehaltenerSchreiber {
 public:
  enum class Wann { vorStueck, vorSchnitt };
  // Starts the writer on the file (it must rewrite it in place), writes the first half of neu, and stops it after
  // its look before the second half's piece, or after the one before the cut. The journal names the computer the
  // tests' system facts name (FesteSysInfo) when it is made.
  AngehaltenerSchreiber(const QString& pfad, const QByteArray& neu, Wann wann);
  ~AngehaltenerSchreiber();
  AngehaltenerSchreiber(const AngehaltenerSchreiber&) = delete;
  AngehaltenerSchreiber& operator=(const AngehaltenerSchreiber&) = delete;

  // It stands where it was to stop (else why not: fehler()).
  bool angehalten() const { return prozess_ > 0 && fehler_.isEmpty(); }
  const QString& fehler() const { return fehler_; }
  pid_t prozess() const { return prozess_; }

  struct Ende {
    bool gespeichert = false;
    SichererSchreiber::Stufe stufe{};
    SichererSchreiber::Ablehnung ablehnung{};
  };
  // Lets it go on as if it had stood still that long, and waits for its end; none where it failed otherwise.
  std::optional<Ende> weiter(qint64 sekunden);

 private:
  pid_t prozess_ = -1;
  int ergebnis_ = -1;         // the pipe its end comes through
  qint64* sprung_ = nullptr;  // shared with it: how far its clock moves on
  QString fehler_;
};

// The interposed look at a name (the test program's fstatat) reports each look at a journal here.
namespace Anhalten {
void nachBlick(const char* name);
}
