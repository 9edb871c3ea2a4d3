/*
 * Counts live holds in a function-local static and keeps each deferred callback beside a QPointer
 * to its context; the last hold's end posts every callback whose context still exists as a queued
 * call.
 */
#include "platform/vb/TimerHalt.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <utility>

namespace {

int& halte() {
  static int n = 0;
  return n;
}

using Wartend = std::pair<QPointer<QObject>, std::function<void()>>;
QList<Wartend>& wartende() {
  static QList<Wartend> liste;
  return liste;
}

void spaeter(QObject* kontext, std::function<void()> f) {
  QMetaObject::invokeMethod(kontext, std::move(f), Qt::QueuedConnection);
}

}  // namespace

TimerHalt::TimerHalt() { ++halte(); }

TimerHalt::~TimerHalt() {
  if (--halte() > 0) return;
  // The list is taken out whole before posting, so a callback queued meanwhile lands in a fresh
  // list.
  for (auto& [kontext, f] : std::exchange(wartende(), {}))
    if (kontext) spaeter(kontext, std::move(f));
}

bool TimerHalt::aktiv() { return halte() > 0; }

void TimerHalt::danach(QObject* kontext, std::function<void()> f) {
  if (!kontext) return;
  if (aktiv())
    wartende().append({kontext, std::move(f)});
  else
    spaeter(kontext, std::move(f));
}
