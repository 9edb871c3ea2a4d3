#pragma once
// Holds the program's timers (vb::Timer) while keys go into another program: a message box that a timer's
// tick shows would take the focus from the window the keys are meant for. A tick that falls due meanwhile
// waits and runs once, from the event loop, after the last hold has ended.
#include <QObject>
#include <functional>

class TimerHalt {
 public:
  TimerHalt();
  ~TimerHalt();
  TimerHalt(const TimerHalt&) = delete;
  TimerHalt& operator=(const TimerHalt&) = delete;

  // Whether a hold exists now.
  static bool aktiv();
  // Runs `f` from the event loop once no hold is left (at the next turn of the loop when none is now); not
  // when `kontext` has gone by then.
  static void danach(QObject* kontext, std::function<void()> f);
};
