// The open and save dialogs behind the dialog service take a typed name with "*" or "?" as a filter.
#include "platform/dienste/Dialogs.h"
#include "platform/kit/Dienste.h"
#include "support/kern/TestUmgebung.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

class DateifilterTest : public KartulonTest {};

// The names the dialog's list shows once its folder is read.
QStringList gelistet(const QFileDialog& dialog) {
  const auto* liste = dialog.findChild<QListView*>(u"listView"_s);
  if (!liste) return {u"(no list)"_s};
  QStringList namen;
  for (int i = 0; i < liste->model()->rowCount(liste->rootIndex()); ++i)
    namen << liste->model()->index(i, 0, liste->rootIndex()).data().toString();
  namen.sort(Qt::CaseInsensitive);
  return namen;
}

}  // namespace

// "*" and Return in a save dialog writes no file named "*": the list shows the files that the name matches, in the
// folder typed before it, and the dialog stays open; a name without a wildcard is then chosen as ever. An open
// dialog, whose button is off while the name is no file, filters the same way.
TEST_F(DateifilterTest, ANameWithAWildcardListsTheFilesItMatches) {
  const QString ordner = tempPfad(u"daten"_s);
  for (const char* name : {"a.txt", "b.txt", "c.dat", "unter/a.txt", "unter/d.txt", "unter/e.dat"})
    dateiSchreiben(ordner + u'/' + QString::fromLatin1(name), "x");
  struct Fall {
    const char* name;
    bool speichern;
    const char* getippt;
    QStringList erwartet;  // what the list shows, folders included
    QString ordner;        // the folder it shows
  };
  const Fall faelle[] = {
      {"save, everything", true, "*", {u"a.txt"_s, u"b.txt"_s, u"c.dat"_s, u"unter"_s}, ordner},
      {"save, one kind", true, "*.dat", {u"c.dat"_s, u"unter"_s}, ordner},
      {"save, two kinds", true, "a.*;*.dat", {u"a.txt"_s, u"c.dat"_s, u"unter"_s}, ordner},
      {"save, in a folder", true, "unter/*.txt", {u"a.txt"_s, u"d.txt"_s}, ordner + u"/unter"_s},
      {"open, one letter", false, "?.txt", {u"a.txt"_s, u"b.txt"_s, u"unter"_s}, ordner},
      {"open, a whole path", false, "/unter/?.*", {u"a.txt"_s, u"d.txt"_s, u"e.dat"_s}, ordner + u"/unter"_s},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    bool offen = false;
    bool ergaenzt = true;  // the completion's list is still shown
    QStringList liste{u"(no dialog)"_s};
    QString gezeigt;
    QString typ;  // what the dialog's list of file types shows
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      auto* name = dialog ? dialog->findChild<QLineEdit*>(u"fileNameEdit"_s) : nullptr;
      if (!name) return;
      name->setFocus();
      name->selectAll();
      const QString getippt = QString::fromLatin1(f.getippt);
      QTest::keyClicks(name, getippt.startsWith(u'/') ? ordner + getippt : getippt);
      QTest::keyClick(name, Qt::Key_Return);
      offen = dialog->isVisible();
      if (!offen) return;
      (void)QTest::qWaitFor([&] { return gelistet(*dialog) == f.erwartet; }, 5000);
      liste = gelistet(*dialog);
      QTest::qWait(300);
      ergaenzt = name->completer() && name->completer()->popup()->isVisible();
      gezeigt = dialog->directory().absolutePath();
      if (const auto* typen = dialog->findChild<QComboBox*>(u"fileTypeCombo"_s)) typ = typen->currentText();
      // Then a name as ever.
      name->selectAll();
      QTest::keyClicks(name, u"a.txt"_s);
      QTest::keyClick(name, Qt::Key_Return);
      if (dialog->isVisible()) dialog->reject();
    });
    FileDialogRequest r;
    r.title = f.speichern ? u"Seriendruck-Datei erstellen"_s : u"Datei importieren"_s;
    r.folder = ordner;
    r.fileName = f.speichern ? u"Seriendruck.txt"_s : QString();
    r.filter = u"Texte|*.txt|Alle Dateien|*.*"_s;
    r.save = f.speichern;
    const QString gewaehlt = kit::qtDialoge()->fileDialog(r);
    EXPECT_TRUE(offen) << "the dialog took the name";
    EXPECT_FALSE(ergaenzt) << "the completion covers the filter";
    EXPECT_EQ(liste.join(u", "_s).toStdString(), f.erwartet.join(u", "_s).toStdString());
    EXPECT_EQ(gezeigt.toStdString(), f.ordner.toStdString());
    EXPECT_EQ(typ.toStdString(), QString::fromLatin1(f.getippt).section(u'/', -1).replace(u';', u' ').toStdString());
    EXPECT_EQ(gewaehlt.toStdString(), (f.ordner + u"/a.txt"_s).toStdString());
    EXPECT_FALSE(QFileInfo::exists(ordner + u"/*"_s));
  }
}
