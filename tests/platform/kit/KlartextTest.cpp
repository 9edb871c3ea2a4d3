// A text the kit is handed shows as it stands: a file name that begins with markup (a colleague's
// "<b>Chef.dat") is no rich text in a message box, an input box's prompt, the file dialog's own question, a
// label's tool tip or a status bar panel, and its lines stay apart.
#include "platform/dienste/Dialogs.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dienste.h"
#include "support/kern/TestUmgebung.h"

#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QToolTip>

using namespace Qt::Literals::StringLiterals;

namespace {

class KlartextTest : public KartulonTest {};

// What a label shows, as the accessibility layer reads it to the user: rich text without its markup.
QString gezeigt(QLabel* l) {
  if (!l) return u"(no label)"_s;
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(l);
  return a ? a->text(QAccessible::Name) : u"(not accessible)"_s;
}

TEST_F(KlartextTest, MessageAndInputBoxesShowMarkupAsItStands) {
  const auto dialoge = kit::qtDialoge();
  struct Fall {
    const char* text;
    const char* angezeigt;
  };
  const Fall faelle[] = {
      {"Gegen Sie einen neuen Dateinamen für »<b>Chef« ein.\r\rErlaubt sind Buchstaben.",
       "Gegen Sie einen neuen Dateinamen für »<b>Chef« ein.\n\nErlaubt sind Buchstaben."},
      {"<b>Chef.dat\r\nist zu groß.", "<b>Chef.dat\nist zu groß."},
      {"Die Datei »/daten/<i>Entwurf</i>.dat« fehlt.", "Die Datei »/daten/<i>Entwurf</i>.dat« fehlt."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    QString prompt, meldung;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!box) return;
      prompt = gezeigt(box->findChild<QLabel*>(u"Prompt"_s));
      box->reject();
    });
    dialoge->inputBox(QString::fromUtf8(f.text), u"Datei umbenennen"_s, u"Chef"_s);
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      meldung = gezeigt(box->findChild<QLabel*>(u"qt_msgbox_label"_s));
      box->accept();
    });
    dialoge->msgBox(QString::fromUtf8(f.text), vb::vbOKOnly, u"Datei umbenennen"_s);
    EXPECT_EQ(prompt.toStdString(), f.angezeigt);
    EXPECT_EQ(meldung.toStdString(), f.angezeigt);
  }
}

// The save dialog asks before it replaces a file, naming it.
TEST_F(KlartextTest, TheFileDialogsQuestionShowsTheNameAsItStands) {
  const QString ordner = tempPfad(u"vorlagen"_s);
  dateiSchreiben(ordner + u"/<b>Chef.dat"_s, "x\r\n");
  QString frage = u"(no question)"_s;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      frage = gezeigt(box->findChild<QLabel*>(u"qt_msgbox_label"_s));
      box->reject();
    });
    // As its Save button does; the dialog stays open after "Nein".
    static_cast<QDialog*>(dialog)->accept();
    dialog->reject();
  });
  FileDialogRequest r;
  r.title = u"Speichern unter"_s;
  r.folder = ordner;
  r.fileName = u"<b>Chef.dat"_s;
  r.filter = u"Adressdateien (*.dat)|*.dat"_s;
  r.save = true;
  r.ueberschreibenFragen = true;
  EXPECT_EQ(kit::qtDialoge()->fileDialog(r), QString());
  EXPECT_TRUE(frage.contains(u"<b>Chef.dat"_s)) << frage.toStdString();
  EXPECT_TRUE(frage.contains(u'\n')) << frage.toStdString();
}

TEST_F(KlartextTest, ATooltipAndAPanelShowMarkupAsItStands) {
  QWidget w;
  vb::Label label(&w);
  label.setGeometry(0, 0, 120, 2 * label.fontMetrics().lineSpacing() + 4);
  vb::StatusBar leiste(&w);
  QLabel* panel = leiste.addPanel(u"Status"_s, 3000);
  w.show();
  const QString pfad = u"/home/anna/Ordner mit einem langen Namen/<b>Chef.dat"_s;
  label.setCaptionGekuerzt(pfad + u"\rVom: 13.12.2025"_s, pfad);
  ASSERT_FALSE(label.toolTip().isEmpty()) << "the caption was not shortened";
  QToolTip::showText(label.mapToGlobal(QPoint(2, 2)), label.toolTip(), &label);
  QLabel* tipp = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->objectName() == u"qtooltip_label"_s && t->isVisible()) tipp = qobject_cast<QLabel*>(t);
  EXPECT_EQ(gezeigt(tipp).toStdString(), (pfad + u"\nVom: 13.12.2025"_s).toStdString());
  QToolTip::hideText();

  leiste.setPanelText(u"Status"_s, u"<b>Chef.dat geladen"_s);
  EXPECT_EQ(gezeigt(panel).toStdString(), "<b>Chef.dat geladen");
}

}  // namespace
