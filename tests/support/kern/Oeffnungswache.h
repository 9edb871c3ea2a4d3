#pragma once
// A step of a test at the moment another program opens a file or folder: for the race between a program's
// look at a name and its use of the name, which a colleague may win by putting another file in its place.
//
// With fanotify's permission events (root with CAP_SYS_ADMIN) the program waits in its open until the step is
// done: the open goes on with what it had found, and every later look at the name finds what the step put
// there, each time; other processes' opens go on while the step runs (a second program it waits for). Without
// them (another kernel, a container without the right), inotify reports the open and the step follows it as soon
// as the thread wakes: the program is not held.
#include <sys/types.h>
#include <QString>
#include <atomic>
#include <functional>
#include <thread>

class Oeffnungswache {
 public:
  // What was opened (its path as the kernel names it now); true: the step wants the next open too.
  using Schritt = std::function<bool(const QString& geoeffnet)>;
  // The opens of the file or folder at pfad (the inode it names now, wherever it moves), for a folder the
  // opens of the files in it too, by the process (fanotify; inotify: by anyone).
  Oeffnungswache(const QString& pfad, pid_t prozess, Schritt schritt);
  // Stops watching; an open that waits goes on.
  ~Oeffnungswache();
  Oeffnungswache(const Oeffnungswache&) = delete;
  Oeffnungswache& operator=(const Oeffnungswache&) = delete;

  // Watching (else fehler() says why).
  bool ok() const { return fd_ >= 0; }
  QString fehler() const { return fehler_; }
  // The program waits in its open while the step runs (fanotify).
  bool haelt() const { return fanotify_; }
  // The steps run so far.
  int schritte() const { return schritte_.load(); }

 private:
  void laufen();

  int fd_ = -1;
  int stopp_ = -1;
  bool fanotify_ = false;
  bool ordner_ = false;
  QString pfad_, fehler_;
  pid_t prozess_;
  Schritt schritt_;
  std::atomic<int> schritte_{0};
  std::thread faden_;
};
