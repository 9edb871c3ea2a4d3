#include "platform/kit/Controls.h"

#include "platform/kit/ControlsIntern.h"
#include "platform/kit/Twips.h"

#include "platform/dienste/Sound.h"
#include "platform/vb/TimerHalt.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QTextEdit>

namespace vb {

void Move(QWidget* w, int left, int top, int width, int height) {
  const QRect r = Twips::rechteck(w);
  Twips::setzen(w, left, top, width < 0 ? r.width() : width, height < 0 ? r.height() : height);
}

int Left(const QWidget* w) { return Twips::rechteck(w).x(); }
int Top(const QWidget* w) { return Twips::rechteck(w).y(); }
int Width(const QWidget* w) { return Twips::rechteck(w).width(); }
int Height(const QWidget* w) { return Twips::rechteck(w).height(); }
void setLeft(QWidget* w, int twips) { Move(w, twips, Top(w)); }
void setTop(QWidget* w, int twips) { Move(w, Left(w), twips); }
bool setWidth(QWidget* w, int twips) {
  if (twips < 0) return false;
  Move(w, Left(w), Top(w), twips, Height(w));
  return true;
}
bool setHeight(QWidget* w, int twips) {
  if (twips < 0) return false;
  Move(w, Left(w), Top(w), Width(w), twips);
  return true;
}

namespace steuerelemente {

bool istFensterKuerzel(QWidget* w, QKeyEvent* e) {
  const QKeySequence seq(e->keyCombination());
  for (QAction* a : w->window()->findChildren<QAction*>()) {
    for (const QKeySequence& k : a->shortcuts())
      if (k == seq) return true;
  }
  return false;
}

bool kannKuerzelSein(const QKeyEvent* ke) {
  return (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ||
         (ke->key() >= Qt::Key_F1 && ke->key() <= Qt::Key_F35);
}

bool altOhneZugriff(const QKeyEvent* ke) {
  if (!AltBefehl(ke->modifiers())) return false;
  const QString t = ke->text();
  return !t.isEmpty() && t[0].isPrint();
}

// The platform's default beep: the system sound without a message-box icon.
void keinZugriff() { Sound::service().systemKlang(0); }

namespace {

// For an editor of Qt's own: the kit's text and combo boxes do it themselves, after their KeyDown.
class AltTastenRegel : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (ev->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(obj);
    // Only the first delivery, to the focused widget, not the key passed on to its parents.
    if (!w || w != QApplication::focusWidget() || !altOhneZugriff(static_cast<QKeyEvent*>(ev))) return false;
    const bool editor = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                        qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QComboBox*>(w);
    if (!editor) return false;
    for (QWidget* p = w; p; p = p->isWindow() ? nullptr : p->parentWidget())
      if (qobject_cast<TextBox*>(p) || qobject_cast<ComboBox*>(p)) return false;
    keinZugriff();
    return true;
  }
};

}  // namespace

void altTastenRegelEinrichten() {
  static QPointer<AltTastenRegel> regel;
  if (regel || !QCoreApplication::instance()) return;
  regel = new AltTastenRegel(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(regel);
}

namespace {

// A key by its place on the keyboard where the platform gives it (the same for its press and release,
// whatever Shift or AltGr make of it), else by its key code.
quint64 tastenSchluessel(const QKeyEvent* e) {
  return e->nativeScanCode() != 0 ? (quint64{1} << 32) | e->nativeScanCode() : quint64(uint(e->key()));
}

bool istUmschalter(int taste) {
  switch (taste) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
      return true;
    default:
      return false;
  }
}

class TastenHerkunft : public QObject {
 public:
  using QObject::QObject;
  bool gedruecktIn(const QKeyEvent* e, const QWidget* fenster) {
    const Druck d = gedrueckt_.take(tastenSchluessel(e));
    return d.fenster && d.fenster == fenster;
  }

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (ev->type() == QEvent::Shortcut) {
      // A shortcut took the key: the Ctrl, Alt, Shift or Meta held for it belong to its command, not to the
      // control where they went down, and their releases there are no keys of that control (the Ctrl of
      // Ctrl+S would mark the just saved record changed again).
      gedrueckt_.removeIf([](const auto& eintrag) { return istUmschalter(eintrag.value().taste); });
      return false;
    }
    if (ev->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(obj);
    if (!w) return false;
    auto* ke = static_cast<QKeyEvent*>(ev);
    if (istFokusSchritt(ke)) {
      // The window takes the step itself: neither Tab nor the Shift held for it is a key of a control, and
      // their releases land in the control the focus went to.
      gedrueckt_.remove(tastenSchluessel(ke));
      gedrueckt_.removeIf([](const auto& eintrag) { return eintrag.value().taste == Qt::Key_Shift; });
      return false;
    }
    gedrueckt_.insert(tastenSchluessel(ke), {w->window(), ke->key()});
    return false;
  }

 private:
  struct Druck {
    QPointer<QWidget> fenster;
    int taste = 0;
  };
  QHash<quint64, Druck> gedrueckt_;
};

QPointer<TastenHerkunft>& tastenHerkunft() {
  static QPointer<TastenHerkunft> h;
  return h;
}

}  // namespace

bool istFokusSchritt(const QKeyEvent* e) {
  return (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) &&
         !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

void tastenHerkunftEinrichten() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  if (!tastenHerkunft()) tastenHerkunft() = new TastenHerkunft(app);
  app->installEventFilter(tastenHerkunft());
}

bool gedruecktIn(const QKeyEvent* release, const QWidget* fenster) {
  return tastenHerkunft() && tastenHerkunft()->gedruecktIn(release, fenster);
}

bool fokusKommt(const QFocusEvent* e, bool& drin) {
  if (e->reason() == Qt::PopupFocusReason) return false;
  if (e->reason() == Qt::ActiveWindowFocusReason && drin) return false;
  drin = true;
  return true;
}

bool fokusGeht(const QFocusEvent* e, bool& drin) {
  if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return false;
  drin = false;
  return true;
}

}  // namespace steuerelemente

// ---------------------------------------------------------------------------------------------------
Timer::Timer(QObject* parent) : QObject(parent) {
  connect(&timer_, &QTimer::timeout, this, [this] { ticken(); });
}
void Timer::ticken() {
  if (TimerHalt::aktiv()) {
    if (gehalten_) return;
    gehalten_ = true;
    TimerHalt::danach(this, [this] {
      // A tick of its own after the hold has served the held one.
      if (!gehalten_) return;
      gehalten_ = false;
      if (enabled_ && interval_ > 0) ticken();
    });
    return;
  }
  gehalten_ = false;
  if (Tick) Tick();
}
void Timer::setInterval(int ms) {
  interval_ = ms;
  update();
}
void Timer::setEnabled(bool on) {
  enabled_ = on;
  update();
}
void Timer::update() {
  // Setting Enabled or Interval restarts the count, as the runtime did.
  if (enabled_ && interval_ > 0)
    timer_.start(interval_);
  else
    timer_.stop();
}

}  // namespace vb
