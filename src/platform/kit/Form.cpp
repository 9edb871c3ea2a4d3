#include "platform/kit/Form.h"

#include "platform/kit/Twips.h"

#include "platform/kit/Controls.h"
#include "platform/kit/ControlsIntern.h"
#include "platform/vb/Codec.h"
#include "platform/vb/Keys.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLayout>
#include <QMessageBox>
#include <QResizeEvent>
#include <QScreen>
#include <cmath>
#include <map>
#include <utility>

namespace vb {

int TitelBreite(const QString& caption) {
  if (caption.isEmpty()) return 0;
  const QFontMetricsF fm(QFontDatabase::systemFont(QFontDatabase::TitleFont));
  return static_cast<int>(std::ceil(fm.horizontalAdvance(caption) + kTitelZugabe * Twips::dpi() / 96.0));
}

void TitelPlatzGeben(QWidget* fenster) {
  if (fenster->windowFlags() & Qt::FramelessWindowHint) return;
  int noetig = TitelBreite(fenster->windowTitle());
  if (const QScreen* s = fenster->screen()) noetig = std::min(noetig, s->availableGeometry().width());
  // The message box fixes its own size from its layout each time it lays out: its button row asks for the
  // width instead (less the margins around it).
  if (auto* box = qobject_cast<QMessageBox*>(fenster)) {
    auto* knoepfe = box->findChild<QDialogButtonBox*>();
    // No wider than the box lets itself be (on a screen wider than 1024 pixels, its width less 480 and at
    // most 1000): a wider button row would be cut.
    if (const QScreen* s = fenster->screen(); s && s->availableGeometry().width() > 1024)
      noetig = std::min({noetig, s->availableGeometry().width() - 480, 1000});
    if (knoepfe && box->layout()) {
      const QMargins rand = box->layout()->contentsMargins();
      knoepfe->setMinimumWidth(noetig - rand.left() - rand.right());
    }
    return;
  }
  // A form of fixed size stays fixed, at the new width.
  if (fenster->minimumWidth() == fenster->maximumWidth()) {
    if (fenster->width() < noetig) fenster->setFixedWidth(noetig);
    return;
  }
  if (fenster->maximumWidth() < noetig) fenster->setMaximumWidth(noetig);
  // A dialog not sized yet is sized by its layout when it is shown: it gets the least width.
  if (!fenster->testAttribute(Qt::WA_Resized))
    fenster->setMinimumWidth(std::max(fenster->minimumWidth(), noetig));
  else if (fenster->width() < noetig)
    fenster->resize(noetig, fenster->height());
}

QString FormBase::Caption() const { return const_cast<FormBase*>(this)->widget()->windowTitle(); }
void FormBase::setCaption(const QString& c) { widget()->setWindowTitle(c); }

int FormBase::Left() const { return Twips::ausPixel(const_cast<FormBase*>(this)->widget()->frameGeometry().x()); }
int FormBase::Top() const { return Twips::ausPixel(const_cast<FormBase*>(this)->widget()->frameGeometry().y()); }
int FormBase::Width() const { return Twips::ausPixel(const_cast<FormBase*>(this)->widget()->frameGeometry().width()); }
int FormBase::Height() const {
  return Twips::ausPixel(const_cast<FormBase*>(this)->widget()->frameGeometry().height());
}
int FormBase::ScaleWidth() const { return Twips::ausPixel(const_cast<FormBase*>(this)->widget()->width()); }
int FormBase::ScaleHeight() const { return Twips::ausPixel(const_cast<FormBase*>(this)->widget()->height()); }

void FormBase::MoveForm(int left, int top, int width, int height) {
  QWidget* w = widget();
  const QRect rahmen = w->frameGeometry();
  const QRect innen = w->geometry();
  const int extraW = rahmen.width() - innen.width();
  const int extraH = rahmen.height() - innen.height();
  w->move(Twips::zuPixel(left), Twips::zuPixel(top));
  if (width >= 0 && height >= 0) {
    const QSize alt = w->size();
    w->resize(std::max(1, Twips::zuPixel(width) - extraW), std::max(1, Twips::zuPixel(height) - extraH));
    // Qt keeps the resize event of a hidden window until it is shown; the runtime raised it at once,
    // so a form lays out its controls while it is loaded.
    if (!w->isVisible() && w->size() != alt) {
      QResizeEvent ev(w->size(), alt);
      QCoreApplication::sendEvent(w, &ev);
      w->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
  }
}

void FormBase::setMinButton(bool on) {
  minButton_ = on;
  widget()->setWindowFlag(Qt::WindowMinimizeButtonHint, on);
}

void FormBase::setMaxButton(bool on) {
  maxButton_ = on;
  widget()->setWindowFlag(Qt::WindowMaximizeButtonHint, on);
}

int FormBase::WindowState() const {
  const Qt::WindowStates s = const_cast<FormBase*>(this)->widget()->windowState();
  if (s & Qt::WindowMinimized) return 1;
  if (s & Qt::WindowMaximized) return 2;
  return 0;
}

void FormBase::setWindowState(int state) {
  widget()->setWindowState(state == 1 ? Qt::WindowMinimized : state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
}

void FormBase::Show(bool modal) {
  if (!modal) {
    widget()->show();
    return;
  }
  Forms::runModal(*this);
}

namespace {

// One filter for the whole program: a key pressed in a control of a form with KeyPreview goes to the
// form's Form_KeyPress before the control sees it.
class TastenVorschau : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (ev->type() != QEvent::KeyPress || ersatz_) return false;
    auto* w = qobject_cast<QWidget*>(obj);
    // A key that a control passes on to its parent arrives here once more: only its first delivery counts.
    if (!w || w != QApplication::focusWidget()) return false;
    auto* form = dynamic_cast<FormBase*>(w->window());
    if (!form || !form->KeyPreview()) return false;
    auto* ke = static_cast<QKeyEvent*>(ev);
    if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) return false;
    int ascii = KeyAscii(ke);
    if (ascii == 0) return false;
    const int vorher = ascii;
    form->Form_KeyPress(ascii);
    if (ascii == vorher) return false;
    if (ascii > 0 && ascii < 256) {
      const QString zeichen = Codec::aus1252(QByteArray(1, static_cast<char>(ascii)));
      const int gross = zeichen[0].toUpper().unicode();
      int taste = gross < 128 ? gross : int(Qt::Key_unknown);
      if (ascii == 13)
        taste = Qt::Key_Return;
      else if (ascii == 8)
        taste = Qt::Key_Backspace;
      else if (ascii == 27)
        taste = Qt::Key_Escape;
      QKeyEvent neu(QEvent::KeyPress, taste, Qt::NoModifier, zeichen);
      ersatz_ = true;
      QCoreApplication::sendEvent(obj, &neu);
      ersatz_ = false;
    }
    return true;
  }

 private:
  bool ersatz_ = false;
};

}  // namespace

void FormBase::setKeyPreview(bool on) {
  keyPreview_ = on;
  static QPointer<TastenVorschau> vorschau;
  if (on && !vorschau) {
    vorschau = new TastenVorschau(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(vorschau);
    // The record of key presses sees a key before the form may swallow it.
    steuerelemente::tastenHerkunftEinrichten();
  }
}

void FormBase::Hide() {
  widget()->hide();
  Forms::endModal(*this);
}

namespace {
std::function<void(int)>& helpHandler() {
  static std::function<void(int)> h;
  return h;
}
}  // namespace

DialogForm::DialogForm(QWidget* parent) : QDialog(parent) { setSizeGripEnabled(false); }

bool DialogForm::focusNextPrevChild(bool next) {
  // Qt counts a text box, which hands its focus to its editor, as a stop of its own where the box stands in
  // the order: after a window's last control Tab would go into the first text box made, not to the control
  // that the window's order begins with. Only the controls that take the focus themselves count here.
  QWidget* fokus = focusWidget();
  if (!fokus) return QDialog::focusNextPrevChild(next);
  for (QWidget* w = next ? fokus->nextInFocusChain() : fokus->previousInFocusChain(); w && w != fokus;
       w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
    if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->window() == this && w->isVisibleTo(this) &&
        w->isEnabled()) {
      w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
  return true;
}

void DialogForm::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
    QWidget* fokus = focusWidget();
    Forms::hilfeZeigen(fokus ? fokus : this);
    return;
  }
  if (e->key() == Qt::Key_Escape && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    for (CommandButton* b : findChildren<CommandButton*>()) {
      if (b->Cancel() && b->isEnabled() && b->isVisibleTo(this)) {
        b->click();
        return;
      }
    }
    e->ignore();
    return;
  }
  QDialog::keyPressEvent(e);
}

void DialogForm::closeEvent(QCloseEvent* e) {
  int cancel = 0;
  Form_QueryUnload(cancel, 0);
  if (!cancel) Form_Unload(cancel);
  if (cancel) {
    e->ignore();
    return;
  }
  e->accept();
  if (verwerfen_) {
    auto v = verwerfen_;
    v();
  } else {
    Hide();
  }
}

void DialogForm::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  Form_Resize();
}

void DialogForm::showEvent(QShowEvent* e) {
  TitelPlatzGeben(this);
  QDialog::showEvent(e);
}

void DialogForm::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::WindowTitleChange && isVisible()) TitelPlatzGeben(this);
}

namespace {
Forms::Interceptor& interceptor() {
  static Forms::Interceptor i;
  return i;
}
std::map<void*, std::function<void()>>& unloader() {
  static std::map<void*, std::function<void()>> m;
  return m;
}
}  // namespace

void Forms::setModalInterceptor(Interceptor i) { interceptor() = std::move(i); }

namespace {
FormBase*& hauptformular() {
  static FormBase* f = nullptr;
  return f;
}
}  // namespace
FormBase* Forms::Hauptformular() { return hauptformular(); }
void Forms::setHauptformular(FormBase* form) { hauptformular() = form; }
bool Forms::hasModalInterceptor() { return static_cast<bool>(interceptor()); }

void Forms::runModal(FormBase& form) {
  if (form.modal_) return;
  form.modal_ = true;
  if (interceptor()) {
    interceptor()(form);
    form.modal_ = false;
    return;
  }
  QWidget* w = form.widget();
  const FokusZurueck zurueck;
  w->setWindowModality(Qt::ApplicationModal);
  w->show();
  QEventLoop loop;
  form.loop_ = &loop;
  if (w->isVisible()) loop.exec(QEventLoop::DialogExec);
  form.loop_ = nullptr;
  form.modal_ = false;
}

FokusZurueck::FokusZurueck() : fenster_(QApplication::activeWindow()) {}

FokusZurueck::~FokusZurueck() {
  // Qt puts the focus back on the window's last focused control (or its first) once the window is active.
  if (fenster_ && fenster_->isVisible()) fenster_->activateWindow();
}

void Forms::endModal(FormBase& form) {
  if (form.loop_) form.loop_->quit();
}

void Forms::registerUnloader(void* key, std::function<void()> unload) { unloader()[key] = std::move(unload); }
void Forms::unregister(void* key) { unloader().erase(key); }
std::function<void(int topic)> Forms::setHelpHandler(std::function<void(int topic)> handler) {
  return std::exchange(helpHandler(), std::move(handler));
}

int Forms::helpContext(const QWidget* w) {
  for (; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
    const int topic = w->property("HelpContextID").toInt();
    if (topic > 0) return topic;
  }
  return 0;
}

bool Forms::hilfeZeigen(const QWidget* w) {
  const int topic = helpContext(w);
  if (topic <= 0 || !helpHandler()) return false;
  helpHandler()(topic);
  return true;
}

void Forms::UnloadAll() {
  while (!unloader().empty()) {
    auto it = unloader().begin();
    auto f = it->second;
    unloader().erase(it);
    f();
  }
}

}  // namespace vb
