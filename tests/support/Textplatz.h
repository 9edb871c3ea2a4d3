#pragma once
// Whether a window shows its texts and controls whole on the screen the test runs on (the window tests run
// on a screen of 96 dpi and, for the layout tests, once more on ones of 120 and 144 dpi): every label,
// button, frame caption, status panel and list line fits its control in the program's fonts, no label's
// text runs into a neighbouring control, every control with its frame lies inside its window and inside the
// frame (group box) that holds it, every list shows whole lines only, and the window is as wide as its
// caption needs in the title bar.
#include <QFont>
#include <QMap>
#include <QString>
#include <QStringList>

class QWidget;

namespace textplatz {

// The width and the height a text takes in a font on this screen, in pixels; lines are separated by LF.
double breite(const QFont& font, const QString& text);
double hoehe(const QFont& font, const QString& text);

// The width a window needs to show its caption whole on this screen: the caption in the application's
// title font, and the room that the kit leaves for a window manager's icon and buttons beside it.
double titelBreite(const QString& caption);

struct Ausnahmen {
  // Text boxes of facts to read, not to edit, by object name: they show their whole text without scrolling.
  QStringList ganzZuSehen;
  // Lists whose lines may be wider than the list, by object name, each with the reason: they scroll
  // sideways to the end of their longest line and no further, a few characters an arrow click. Every other
  // list shows its longest line whole.
  QMap<QString, QString> scrollenSeitwaerts;
};

// What the window, as it is shown now, cuts or covers: one line per fault, naming the control and its
// text. Every page of a tab control is looked at; the current page is restored.
QStringList fehler(QWidget* fenster, const Ausnahmen& ausnahmen = {});

// The screen's dots per inch and whether it draws on whole pixels (a scale factor of 1 or 2, not 1.5).
int dpi();
bool ganzePixel(const QWidget* fenster);

}  // namespace textplatz
