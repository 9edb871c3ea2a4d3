#pragma once
// Keys and windows as a user meets them, for the widget tests.
#include <QString>
#include <Qt>

class QWidget;

// The key pressed and released, with the modifiers and the text that the keyboard gives it; each event goes
// to the widget that has the focus at that moment.
void taste(Qt::Key key, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& text = {});
// Shows the window and makes it the active one; false when it did not become active.
[[nodiscard]] bool aktivZeigen(QWidget* fenster);
