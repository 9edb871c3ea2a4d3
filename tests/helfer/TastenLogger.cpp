// A stand-in for a telephone-directory program in the keystroke tests: it opens a window, takes the
// keyboard focus and appends each key it gets to "tasten.log" in its current folder: typed characters as
// they are, every other key (and any key with Ctrl or Alt) as "<Name>" ("<Esc>", "<Alt+4>", "<Return>").
// A key without a character is logged as "<?scan code:key symbol>". It writes its process id to "pid" and
// ends by itself 20 seconds after its start.
// With "--auf-anfrage" it stands in for another program that opens a window at a bad moment: it opens none at its
// start, but one for each file "anfrage-<n>" that appears in its folder; that window takes the focus once (and
// leaves it to whoever takes it next), and then "offen-<n>" is written. It ends by itself after two minutes.
// With "--wechselnd" it stands in for programs that take the focus from each other all the time: two windows, "a"
// and "b", whose ids it writes to "fenster-a" and "fenster-b", and which it gives the focus in turn, one each turn of
// its event loop. Each key press the X server delivers to one of them is noted with a line in "tasten-a.log" or
// "tasten-b.log", by the window the server sent it to (not by the one Qt takes for focused). It ends after two minutes.
// With "--nur-fenster" it stands in for the window of a mail program that a stand-in xdotool names as focused: it
// opens one window that does not take the focus, writes its X window id to "fenster-id" and ends after ten minutes
// (or when it is killed).
#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

class Logger : public QWidget {
 public:
  bool event(QEvent* e) override {
    // Tab and Backtab reach event() only: the focus chain would take them.
    if (e->type() == QEvent::KeyPress) {
      aufnehmen(static_cast<QKeyEvent*>(e));
      return true;
    }
    return QWidget::event(e);
  }

 private:
  static void aufnehmen(QKeyEvent* k) {
    switch (k->key()) {
      case Qt::Key_Shift:
      case Qt::Key_Control:
      case Qt::Key_Alt:
      case Qt::Key_Meta:
      case Qt::Key_AltGr:
        return;
      default:
        break;
    }
    const QString text = k->text();
    const bool sonder = (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || text.isEmpty() ||
                        text[0].unicode() < 0x20 || text[0].unicode() == 0x7F;
    QString eintrag = text;
    if (sonder) {
      const Qt::KeyboardModifiers mods = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
      eintrag =
          u'<' + QKeySequence(QKeyCombination(mods, Qt::Key(k->key()))).toString(QKeySequence::PortableText) + u'>';
      if (k->key() == 0 || k->key() == Qt::Key_unknown)
        eintrag = QStringLiteral("<?%1:%2>").arg(k->nativeScanCode()).arg(k->nativeVirtualKey(), 0, 16);
    }
    QFile f(QStringLiteral("tasten.log"));
    if (f.open(QIODevice::Append)) f.write(eintrag.toUtf8());
  }
};

// Gives the window the focus, until it has had it once; then `danach` runs.
void fokusNehmen(Logger& fenster, std::function<void()> danach) {
  auto* fokus = new QTimer(&fenster);
  QObject::connect(fokus, &QTimer::timeout, &fenster, [&fenster, fokus, danach] {
    if (QApplication::focusWindow() != fenster.windowHandle()) {
      fenster.activateWindow();
      fenster.setFocus();
      return;
    }
    fokus->stop();
    if (danach) danach();
  });
  fokus->start(50);
}

int aufAnfrage(QApplication& app) {
  std::vector<std::unique_ptr<Logger>> fenster;
  QSet<QString> bedient;
  QTimer anfragen;
  QObject::connect(&anfragen, &QTimer::timeout, [&] {
    for (const QString& name : QDir().entryList({QStringLiteral("anfrage-*")}, QDir::Files)) {
      if (bedient.contains(name)) continue;
      bedient.insert(name);
      auto& neu = fenster.emplace_back(std::make_unique<Logger>());
      neu->setWindowTitle(QStringLiteral("Dazwischen"));
      neu->setFocusPolicy(Qt::StrongFocus);
      neu->resize(320, 200);
      neu->show();
      const QString offen = QStringLiteral("offen-") + name.mid(8);
      fokusNehmen(*neu, [offen] {
        QFile f(offen);
        f.open(QIODevice::WriteOnly);
      });
    }
  });
  anfragen.start(50);
  QTimer::singleShot(120000, &app, &QCoreApplication::quit);
  return app.exec();
}

// Notes each key press by the X window the server delivered it to.
class Zustellung : public QAbstractNativeEventFilter {
 public:
  QHash<quint32, QString> dateien;  // a window's id and its log
  bool nativeEventFilter(const QByteArray& art, void* nachricht, qintptr*) override {
    if (art != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(nachricht);
    if ((e->response_type & 0x7f) != XCB_KEY_PRESS) return false;
    const auto it = dateien.constFind(reinterpret_cast<const xcb_key_press_event_t*>(e)->event);
    if (it == dateien.constEnd()) return false;
    QFile f(*it);
    if (f.open(QIODevice::Append)) f.write("x\n");
    return false;
  }
};

int wechselnd(QApplication& app) {
  QWidget fenster[2];
  Zustellung zustellung;
  for (int i = 0; i < 2; ++i) {
    const QString name = QString(QChar(u'a' + i));
    fenster[i].setWindowTitle(u"Wechsel "_s + name);
    fenster[i].resize(200, 100);
    fenster[i].move(300 * i, 0);
    fenster[i].show();
    const quint32 id = static_cast<quint32>(fenster[i].winId());
    zustellung.dateien.insert(id, u"tasten-"_s + name + u".log"_s);
    QFile f(u"fenster-"_s + name + u".neu"_s);
    if (f.open(QIODevice::WriteOnly)) f.write(QByteArray::number(id));
    f.close();
    QFile::rename(f.fileName(), u"fenster-"_s + name);
  }
  app.installNativeEventFilter(&zustellung);
  int naechstes = 0;
  QTimer wechsel;
  QObject::connect(&wechsel, &QTimer::timeout, [&] {
    fenster[naechstes].activateWindow();
    naechstes = 1 - naechstes;
  });
  wechsel.start(0);
  QTimer::singleShot(120000, &app, &QCoreApplication::quit);
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  {
    QFile pid(QStringLiteral("pid"));
    if (pid.open(QIODevice::WriteOnly)) pid.write(QByteArray::number(QCoreApplication::applicationPid()));
  }
  if (app.arguments().contains(QStringLiteral("--auf-anfrage"))) return aufAnfrage(app);
  if (app.arguments().contains(QStringLiteral("--wechselnd"))) return wechselnd(app);
  if (app.arguments().contains(QStringLiteral("--nur-fenster"))) {
    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("Mailfenster"));
    fenster.setAttribute(Qt::WA_ShowWithoutActivating);
    fenster.resize(200, 100);
    fenster.show();
    QFile id(QStringLiteral("fenster-id.neu"));
    if (id.open(QIODevice::WriteOnly)) id.write(QByteArray::number(static_cast<quint64>(fenster.winId())));
    id.close();
    QFile::rename(QStringLiteral("fenster-id.neu"), QStringLiteral("fenster-id"));
    QTimer::singleShot(600000, &app, &QCoreApplication::quit);
    return app.exec();
  }
  Logger fenster;
  fenster.setWindowTitle(QStringLiteral("Tastenlogger"));
  fenster.setFocusPolicy(Qt::StrongFocus);
  fenster.resize(320, 200);
  fenster.show();
  // Without a window manager the window takes the focus itself, once it is mapped.
  QTimer fokus;
  QObject::connect(&fokus, &QTimer::timeout, [&] {
    if (QApplication::focusWindow() == fenster.windowHandle()) return;
    fenster.activateWindow();
    fenster.setFocus();
  });
  fokus.start(100);
  QTimer::singleShot(20000, &app, &QCoreApplication::quit);
  return app.exec();
}
