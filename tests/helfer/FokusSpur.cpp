// A plugin that the end-to-end runs load into the real program (QT_PLUGIN_PATH names its folder,
// QT_QPA_GENERIC_PLUGINS=KEY:FILE), so that a run can read what the program shows:
// - kartulonfokusspur appends the name of every control that takes the focus to FILE, one a line, so that
//   a run can follow where Tab goes. The inner editor of a text or combo box is written as its box, once
//   for both.
// - kartulondateiliste writes the rows of the open file dialog's list to FILE as the dialog shows them in
//   its detail view, one a line, its columns (name, size, type, date) apart by " | "; written anew while the
//   dialog is open, so that the file holds its folder's rows once they are read.
// - kartulonmeldungen appends every message box to FILE as it shows: its caption, a TAB, its text (each
//   line break as " / "), a TAB and the object name of the window it stands over ("" for none), one a line,
//   so that a run can tell what the program said, not only that it said something, and where.
#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QTreeView>
#include <QWidget>
#include <QWindow>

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

class DateilisteSpur : public QObject {
 public:
  explicit DateilisteSpur(const QString& datei) : datei_(datei) {
    auto* uhr = new QTimer(this);
    connect(uhr, &QTimer::timeout, this, [this] { schreiben(); });
    uhr->start(200);
  }

 private:
  void schreiben() {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    const QTreeView* liste = dialog ? dialog->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
    if (!liste || !liste->model()) return;
    const QAbstractItemModel& modell = *liste->model();
    QByteArray zeilen;
    for (int zeile = 0; zeile < modell.rowCount(liste->rootIndex()); ++zeile) {
      QStringList spalten;
      for (int spalte = 0; spalte < modell.columnCount(liste->rootIndex()); ++spalte)
        spalten << modell.index(zeile, spalte, liste->rootIndex()).data().toString();
      zeilen += spalten.join(QStringLiteral(" | ")).toUtf8() + '\n';
    }
    QFile f(datei_);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(zeilen);
  }
  QString datei_;
};

class MeldungsSpur : public QObject {
 public:
  explicit MeldungsSpur(const QString& datei) : datei_(datei) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Show) return false;
    const auto* box = qobject_cast<const QMessageBox*>(o);
    if (!box) return false;
    QString text = box->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
    text.replace(u'\r', QStringLiteral(" / "));
    text.replace(u'\n', QStringLiteral(" / "));
    QFile f(datei_);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
      f.write((box->windowTitle() + u'\t' + text + u'\t' + ueber(*box)).toUtf8() + '\n');
    return false;
  }

 private:
  // The window the box stands over: its parent's, or the one the window system holds it over.
  static QString ueber(const QWidget& box) {
    if (const QWidget* eltern = box.parentWidget()) return eltern->window()->objectName();
    const QWindow* fenster = box.windowHandle() ? box.windowHandle()->transientParent() : nullptr;
    for (const QWidget* w : QApplication::topLevelWidgets())
      if (fenster && w->windowHandle() == fenster) return w->objectName();
    return {};
  }
  QString datei_;
};

}  // namespace

class FokusSpurPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "FokusSpur.json")

 public:
  QObject* create(const QString& key, const QString& datei) override {
    if (key.compare(QStringLiteral("kartulondateiliste"), Qt::CaseInsensitive) == 0) return new DateilisteSpur(datei);
    if (key.compare(QStringLiteral("kartulonmeldungen"), Qt::CaseInsensitive) == 0) return new MeldungsSpur(datei);
    return new FokusSpur(datei);
  }
};

#include "FokusSpur.moc"
