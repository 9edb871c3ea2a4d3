/*
 * Restores and saves a window's height, width, place and window state through numbered text
 * settings whose names are a fixed word plus the caller's suffix. Both loaders follow the same
 * path: read the stored values, pick the screen holding the remembered rectangle, make the place
 * relative to that screen, bound the size, then fit the place and either set a window state or
 * move the window. The main-window loader centres a place that does not fit. The general loader
 * pushes such a place to the edge and keeps the size of fixed-border windows.
 */
#include "common/formen/FormPosition.h"

#include "common/Ini.h"
#include "platform/dienste/Screen.h"
#include "platform/kit/Form.h"
#include "platform/vb/Vb.h"

#include <QCoreApplication>
#include <cmath>

namespace {

// Any stored height or width below this counts as unusable and is replaced by the screen's full
// size.
constexpr int kKleinsteGroesse = 2000;

QString schluessel(const char16_t* name, const QString& suffix) { return QString::fromUtf16(name) + suffix; }

// A stored number: the text's leading number, 0 when there is none.
int alsZahl(const QString& text) {
  // Rounds and clamps, so "1234.6" gives 1235 and an infinite or NaN result gives 0.
  const double v = vb::Val(text);
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(std::round(v), -1.0e9, 1.0e9));
}

int lesen(const char16_t* name, const QString& suffix, int standard) {
  return alsZahl(IniLesen(QString(), QString(), schluessel(name, suffix), standard));
}

// The screen whose area holds the remembered place; with no place remembered (both "-1") the primary
// one, where the window is then centred.
QRect bildschirm(int links, int oben, int breite, int hoehe) {
  // The "-1" defaults of an absent place reach here.
  if (links == -1 && oben == -1) return vb::Screen::Primaer();
  return vb::Screen::FlaecheFuer(QRect(links, oben, std::max(1, breite), std::max(1, hoehe)));
}

void begrenzen(int& hoehe, int& breite, const QRect& s) {
  // For example, a stored height of 1500 on a screen 11520 high becomes 11520.
  if (hoehe < kKleinsteGroesse || hoehe > s.height()) hoehe = s.height();
  if (breite < kKleinsteGroesse || breite > s.width()) breite = s.width();
}

}  // namespace

bool HauptfensterPositionLaden(const QString& suffix) {
  vb::FormBase* hauptformular = vb::Forms::Hauptformular();
  if (!hauptformular) return false;
  vb::FormBase& haupt = *hauptformular;
  // A size stored before, or none (a first start: the design's size).
  const QString hoeheText = IniLesen(QString(), QString(), schluessel(u"Form_Höhe", suffix), QString());
  const QString breiteText = IniLesen(QString(), QString(), schluessel(u"Form_Weite", suffix), QString());
  // One stored value is enough for the result to be true; the missing one falls back to the
  // window's own size.
  const bool gemerkt = !hoeheText.isEmpty() || !breiteText.isEmpty();
  int hoehe = hoeheText.isEmpty() ? haupt.Height() : alsZahl(hoeheText);
  int breite = breiteText.isEmpty() ? haupt.Width() : alsZahl(breiteText);
  int links = lesen(u"Form_Links", suffix, -1);
  int oben = lesen(u"Form_Oben", suffix, -1);

  // Positions relative to the screen that holds the place.
  const QRect s = bildschirm(links, oben, breite, hoehe);
  // Offsets within the chosen screen; a missing place becomes -1 minus the primary screen's
  // origin, which is negative when that origin is 0 and so gets centred below.
  links -= s.x();
  oben -= s.y();
  begrenzen(hoehe, breite, s);
  // With a screen 19200 wide and a width of 9600, a place of -1 becomes (19200 - 9600) / 2 = 4800.
  if (links < 0 || links + breite > s.width()) links = (s.width() - breite) / 2;
  if (oben < 0 || oben + hoehe > s.height()) oben = (s.height() - hoehe) / 2;
  // A size equal to the whole screen is shown maximised rather than moved.
  if (hoehe == s.height() && breite == s.width()) haupt.vb::FormBase::setWindowState(2);
  // Only a window left in the normal state is moved.
  if (haupt.WindowState() == 0) haupt.MoveForm(s.x() + links, s.y() + oben, breite, hoehe);
  // Pending events are handled, without user input, before returning.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  return gemerkt;
}

void FormPositionLaden(vb::FormBase& fenster, const QString& suffix) {
  int hoehe = lesen(u"Form_Höhe", suffix, fenster.Height());
  int breite = lesen(u"Form_Weite", suffix, fenster.Width());
  int links = lesen(u"Form_Links", suffix, -1);
  int oben = lesen(u"Form_Oben", suffix, -1);
  int zustand = lesen(u"Form_State", suffix, 0);

  const QRect s = bildschirm(links, oben, breite, hoehe);
  links -= s.x();
  oben -= s.y();
  begrenzen(hoehe, breite, s);
  // A window of fixed size keeps its size; only its place is restored.
  if (fenster.BorderStyle() != 2 && fenster.BorderStyle() != 5) {
    hoehe = fenster.Height();
    breite = fenster.Width();
  }
  if (links < 0) links = 0;
  if (links + breite > s.width()) links = s.width() - breite;
  if (oben < 0) oben = 0;
  if (oben + hoehe > s.height()) oben = s.height() - hoehe;
  // A size equal to the whole screen is treated as maximised, whatever state was stored.
  if (hoehe == s.height() && breite == s.width()) zustand = 2;
  // Minimised (1) needs a minimise button and maximised (2) a maximise button; otherwise the
  // window opens in the normal state.
  if ((zustand == 1 && !fenster.MinButton()) || (zustand == 2 && !fenster.MaxButton())) zustand = 0;
  if (zustand == 1 || zustand == 2) {
    fenster.setWindowState(zustand);
  } else if (fenster.WindowState() == 0) {
    // The runtime refused to move a minimised or maximised window.
    fenster.MoveForm(s.x() + links, s.y() + oben, breite, hoehe);
  }
}

// Writes under the same names the loaders read, so a later load with the same suffix finds these
// values.
void FormPositionSpeichern(vb::FormBase& fenster, const QString& suffix) {
  IniSchreiben(QString(), QString(), schluessel(u"Form_Höhe", suffix), vb::Str(fenster.Height()));
  IniSchreiben(QString(), QString(), schluessel(u"Form_Weite", suffix), vb::Str(fenster.Width()));
  IniSchreiben(QString(), QString(), schluessel(u"Form_Links", suffix), vb::Str(fenster.Left()));
  IniSchreiben(QString(), QString(), schluessel(u"Form_Oben", suffix), vb::Str(fenster.Top()));
  IniSchreiben(QString(), QString(), schluessel(u"Form_State", suffix), vb::Str(fenster.WindowState()));
}
