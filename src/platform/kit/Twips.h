#pragma once
// Widgets placed in twips.
#include "platform/vb/Twips.h"

#include <QRect>
#include <QWidget>

namespace Twips {
// Places a widget at a position and size in twips, relative to its parent. A control that lies on a
// main window itself counts its top from below the window's menu bar, as on a form.
void setzen(QWidget* w, int left, int top, int width, int height);
QRect rechteck(const QWidget* w);  // the widget's geometry in twips
// The height in pixels of the window's menu bar (0 when it has none or it is hidden), also before the
// window is first shown.
int menuHoehe(const QWidget* fenster);
// Called before the application is made: the screen's scale factor is rounded down to a whole number
// (at 144 dpi 1 in place of 1.5, the logical dpi is then 144), so that twips, fonts and the style's sizes
// follow the dpi and every control lies on whole pixels. At a factor of 1.5 a control drawn at a half
// pixel covers the right or lower line of the frame around it.
void SkalierungEinrichten();
}  // namespace Twips
