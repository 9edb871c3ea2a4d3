// A plugin that the end-to-end runs load into the real program (QT_PLUGIN_PATH names its folder,
// QT_QPA_GENERIC_PLUGINS=kartulonlistenzeilen:FILE): ten times a second it writes into FILE how many lines the
// main window's record list shows whole, and the size of the window's client area, so that a run under a
// window manager can tell what the user sees there.
#include "support/GanzeZeilen.h"

#include <QApplication>
#include <QGenericPlugin>
#include <QMainWindow>
#include <QSaveFile>
#include <QTimer>

namespace {

class ListenZeilen : public QObject {
 public:
  explicit ListenZeilen(const QString& datei) : datei_(datei) {
    auto* uhr = new QTimer(this);
    connect(uhr, &QTimer::timeout, this, [this] { schreiben(); });
    uhr->start(100);
  }

 private:
  void schreiben() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!qobject_cast<QMainWindow*>(w) || !w->isVisible()) continue;
      const auto* liste = w->findChild<QAbstractItemView*>(QStringLiteral("Liste"));
      if (!liste || !liste->isVisible()) continue;
      const QByteArray zeile = QByteArray::number(ganzeZeilen(*liste)) + ' ' + QByteArray::number(w->width()) + ' ' +
                               QByteArray::number(w->height()) + '\n';
      if (zeile == zuletzt_) return;
      QSaveFile f(datei_);
      if (f.open(QIODevice::WriteOnly) && f.write(zeile) == zeile.size() && f.commit()) zuletzt_ = zeile;
      return;
    }
  }
  QString datei_;
  QByteArray zuletzt_;
};

}  // namespace

class ListenZeilenPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "ListenZeilen.json")

 public:
  QObject* create(const QString& /*key*/, const QString& datei) override { return new ListenZeilen(datei); }
};

#include "ListenZeilen.moc"
