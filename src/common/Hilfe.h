#pragma once
// Help topics, and waiting while the program stays responsive.
#include <QList>
#include <QString>

// Shows the topic of a help file (see platform/Help.h for where the pages are); when there is none, the
// exclamation sound and "Kann die Hilfe »file«  nicht finden.".
void HilfeZeigen(const QString& hilfeDatei, int thema);

// Waits the seconds (a negative value counts as 0) while events are processed; between events it sleeps.
// Events are processed at least once.
void Warten(float sekunden);

// Waits, with events running, until a window of another program has the keyboard focus, one that is not among
// `vorher` (window ids the keystroke service listed); returns its id, or 0 when the limit passes first. The
// limit is measured on the program's clock; a limit of 0 (or less) only looks once.
quint64 FremdenFokusAbwarten(qint64 grenzeMs, const QList<quint64>& vorher = {});
