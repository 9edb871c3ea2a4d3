#pragma once
// Help topics, and waiting while the program stays responsive.
#include <QList>
#include <QString>
#include <functional>

// Shows the topic of a help file (see platform/Help.h for where the pages are); when there is none, the
// exclamation sound and "Kann die Hilfe »file«  nicht finden.".
void HilfeZeigen(const QString& hilfeDatei, int thema);

// Waits the seconds (a negative value counts as 0) while events are processed; between events it sleeps.
// Events are processed at least once.
void Warten(float sekunden);

// The window keys may go into: one of another program that has the keyboard focus, is not among `vorher`
// (window ids the keystroke service listed) and, where `passt` is set, one it takes.
struct Zielfenster {
  QList<quint64> vorher;
  std::function<bool(quint64 fenster)> passt;
  // True ends the wait at once (the program that was to open the window has failed).
  std::function<bool()> aufgeben;
};

// Waits, with events running, until such a window has the keyboard focus; returns its id, or 0 when the limit
// passes or `aufgeben` says so first. The limit is measured on the program's clock; a limit of 0 (or less)
// only looks once.
quint64 FremdenFokusAbwarten(qint64 grenzeMs, const Zielfenster& ziel = {});
