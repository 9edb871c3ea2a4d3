#pragma once
// Help topics, and waiting while the program stays responsive.
#include "platform/dienste/Tastatur.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Shows the topic of a help file (see platform/Help.h for where the pages are); when there is none, the
// exclamation sound and "Kann die Hilfe »file«  nicht finden.".
void HilfeZeigen(const QString& hilfeDatei, int thema);

// Waits the seconds (a negative value counts as 0) while events are processed; between events it sleeps.
// Events are processed at least once.
void Warten(float sekunden);

// What was there before keys are to go: the windows' ids as the keystroke service lists them, each with what it said
// of its owner then (nothing where it said nothing).
using Fensterbestand = QHash<quint64, std::optional<Fensterherkunft>>;
// The windows there are now; nothing when they cannot be listed.
std::optional<Fensterbestand> FensterAufnehmen();

// The window keys may go into: one of another program that has the keyboard focus, is not among `vorher` and, where
// `passt` is set, one it takes. A listed window counts as new once it has gone since (a later list lacks it) or says
// another owner now: the X server hands the ids of a program that ended to the next one that starts.
struct Zielfenster {
  Fensterbestand vorher;
  std::function<bool(quint64 fenster)> passt;
  // True ends the wait at once (the program that was to open the window has failed).
  std::function<bool()> aufgeben;
};

// Waits, with events running, until such a window has the keyboard focus; returns its id, or 0 when the limit
// passes or `aufgeben` says so first. The limit is measured on the program's clock; a limit of 0 (or less)
// only looks once. While it waits, the windows are listed again at every look.
quint64 FremdenFokusAbwarten(qint64 grenzeMs, const Zielfenster& ziel = {});
