/*
 * Sends key presses and releases to whichever widget has focus, and shows a window, then waits
 * until it becomes active.
 */
#include "support/Tasten.h"

#include <QApplication>
#include <QTest>

void taste(Qt::Key key, Qt::KeyboardModifiers mod, const QString& text) {
  QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), key, text, mod);
  QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), key, text, mod);
}

bool aktivZeigen(QWidget* fenster) {
  fenster->show();
  QApplication::setActiveWindow(fenster);
  return QTest::qWaitForWindowActive(fenster);
}
