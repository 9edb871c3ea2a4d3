#pragma once
// The key handling that several controls of the kit share (not for the forms).
#include "platform/vb/Keys.h"

#include <QKeyEvent>
#include <QWidget>

namespace vb::steuerelemente {

// A key that an action of the window uses as its shortcut belongs to that action, not to the text box:
// when the action is enabled its shortcut runs it, and when it is not, the key does nothing (it is
// neither typed nor used by the box's own editing: Ctrl+M is not Enter, Ctrl+Z not the box's undo).
bool istFensterKuerzel(QWidget* w, QKeyEvent* e);
// Whether a key can be a shortcut at all (Ctrl, Alt or a function key).
bool kannKuerzelSein(const QKeyEvent* ke);

// A key held with Alt that would type a character: an access key that the window does not have (the
// window's access keys and shortcuts take theirs before a control sees the key). It reaches no box as
// text and changes nothing; the control gives the default beep (keinZugriff) in its place.
bool altOhneZugriff(const QKeyEvent* ke);
void keinZugriff();
// Does the same for the editors of Qt's own dialogs (file, font, colour, input box), which are no controls
// of the kit: installed once for the application.
void altTastenRegelEinrichten();

// Where each key that is down was pressed: the window whose control got its press. A key pressed in another
// window (the Esc that closed a dialog) or taken by a shortcut (a menu's Ctrl+A) is released wherever the
// focus is then; that release is not a key of the window it lands in. tastenHerkunftEinrichten records the
// presses for the whole application (again at the front of its filters, so that no other filter swallows
// a press first); gedruecktIn tells, for a release, whether its press went to that window. Tab and
// Shift+Tab are the window's own (as the runtime's form took them for its focus handling): their release,
// and that of the Shift held for them, belongs to no window.
void tastenHerkunftEinrichten();
bool gedruecktIn(const QKeyEvent* release, const QWidget* fenster);
// Tab or Shift+Tab without Ctrl or Alt: the step of the window's focus to its next or previous control.
bool istFokusSchritt(const QKeyEvent* e);

// Whether a focus change raises the control's GotFocus or LostFocus; `drin` is the control's own note of
// being the focused control of its window. The focus that goes with the window or comes back with it is
// no change of control, nor is a pop-up's; but the focus that a window gives its first control when it
// is shown enters that control.
bool fokusKommt(const QFocusEvent* e, bool& drin);
bool fokusGeht(const QFocusEvent* e, bool& drin);

// KeyDown and KeyPress of a list or combo box before its own handling: true when a handler swallowed the
// key, or when it is Enter or Esc, which go on to the form's default and cancel buttons.
template <class Box>
bool tastenVorlauf(Box& box, QKeyEvent* e) {
  int code = KeyCode(e);
  if (box.KeyDown && code) {
    box.KeyDown(code, ShiftState(e->modifiers()));
    if (code == 0) return true;
  }
  int ascii = KeyAscii(e);
  if (box.KeyPress && ascii) {
    box.KeyPress(ascii);
    if (ascii == 0) return true;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
    e->ignore();
    return true;
  }
  return false;
}
}  // namespace vb::steuerelemente
