#pragma once
// How many lines a list shows whole: the lines that lie inside its visible area from top to bottom (a line
// cut by the list's lower edge or by a horizontal scroll bar does not count).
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
