// A plugin that the end-to-end runs load into the real program (QT_PLUGIN_PATH names its folder,
// QT_QPA_GENERIC_PLUGINS=kartulonfokusspur:FILE): it appends the name of every control that takes the
// focus to FILE, one a line, so that a run can follow where Tab goes. The inner editor of a text or combo
// box is written as its box, once for both.
#include <QFile>
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QWidget>

namespace {

class FokusSpur : public QObject {
 public:
  explicit FokusSpur(const QString& datei) : datei_(datei) {
    connect(qGuiApp, &QGuiApplication::focusObjectChanged, this, [this](QObject* o) { schreiben(o); });
  }

 private:
  void schreiben(const QObject* o) {
    for (const QObject* p = o; p; p = p->parent()) {
      if (p->isWidgetType() && static_cast<const QWidget*>(p)->isWindow()) return;
      if (p->objectName().isEmpty() || p->objectName().startsWith(QStringLiteral("qt_"))) continue;
      if (p->objectName() == zuletzt_) return;
      zuletzt_ = p->objectName();
      QFile f(datei_);
      if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write(p->objectName().toUtf8() + '\n');
      return;
    }
  }
  QString datei_;
  QString zuletzt_;
};

}  // namespace

class FokusSpurPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "FokusSpur.json")

 public:
  QObject* create(const QString& /*key*/, const QString& datei) override { return new FokusSpur(datei); }
};

#include "FokusSpur.moc"
