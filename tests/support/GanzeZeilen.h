#pragma once
// How many lines a list shows whole: the lines that lie inside its visible area from top to bottom (a line
// cut by the list's lower edge or by a horizontal scroll bar does not count). And whether it shows part of a
// line at its foot.
#include <QAbstractItemView>

inline int ganzeZeilen(const QAbstractItemView& liste) {
  const int unten = liste.viewport()->height();
  int n = 0;
  for (int i = 0; i < liste.model()->rowCount(); ++i) {
    const QRect zeile = liste.visualRect(liste.model()->index(i, 0));
    if (zeile.top() >= unten) break;
    if (zeile.top() >= 0 && zeile.bottom() < unten) ++n;
  }
  return n;
}

// A line that begins in the list's visible area and ends below it; -1 when there is none.
inline int halbeZeile(const QAbstractItemView& liste) {
  const int unten = liste.viewport()->height();
  for (int i = 0; i < liste.model()->rowCount(); ++i) {
    const QRect zeile = liste.visualRect(liste.model()->index(i, 0));
    if (zeile.top() >= 0 && zeile.top() < unten && zeile.bottom() >= unten) return i;
  }
  return -1;
}

// The height in pixels a list takes when it is given hoehe: rounded down to whole lines, its frame and a
// horizontal scroll bar left aside (a height for less than one line stays).
inline int aufGanzeZeilen(const QAbstractItemView& liste, int hoehe) {
  const int zeile = liste.sizeHintForRow(0);
  const int rand = liste.height() - liste.viewport()->height();
  return zeile > 0 && hoehe - rand >= zeile ? rand + (hoehe - rand) / zeile * zeile : hoehe;
}
