// Every dialog of the dialog service stands over the window that is active as it opens, but belongs to none:
// the window may go while the dialog waits for its answer (the start-up window's timer unloads itself), and the
// dialog stays open until it is answered.
#include "platform/dienste/Dialogs.h"
#include "platform/kit/Dienste.h"
#include "support/kern/TestUmgebung.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

class DialogeUeberFensterTest : public KartulonTest {};

TEST_F(DialogeUeberFensterTest, ADialogStaysOpenWhenTheWindowUnderItGoes) {
  const auto dialoge = kit::qtDialoge();
  FileDialogRequest datei;
  datei.title = u"Datei öffnen"_s;
  datei.folder = tempPfad(QString());
  datei.filter = u"Alle Dateien (*.*)|*.*"_s;
  struct Fall {
    const char* dialog;
    std::function<void()> oeffnen;
  };
  const Fall faelle[] = {
      {"message box", [&] { dialoge->msgBox(u"Die Datei ist zu groß."_s, vb::vbOKOnly, {}); }},
      {"message box with help",
       [&] { dialoge->msgBoxMitHilfe(u"Fortfahren?"_s, vb::vbYesNo | vb::vbMsgBoxHelpButton, {}, [] {}); }},
      {"input box", [&] { dialoge->inputBox(u"Neuer Name?"_s, {}, u"Chef"_s); }},
      {"file dialog", [&] { dialoge->fileDialog(datei); }},
      {"font dialog",
       [&] {
         QFont f(u"Liberation Sans"_s);
         dialoge->fontDialog(f);
       }},
      {"font and colour dialog",
       [&] {
         SchriftWahl w;
         w.name = u"Liberation Sans"_s;
         dialoge->schriftDialog(w);
       }},
      {"colour dialog",
       [&] {
         QColor c(Qt::red);
         dialoge->colorDialog(c);
       }},
      {"printer set-up",
       [&] {
         DruckerEinrichtung e;
         e.drucker = {u"PDF"_s};
         e.gewaehlt = u"PDF"_s;
         dialoge->druckerEinrichten(e);
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.dialog);
    auto* fenster = new QWidget;
    fenster->setWindowTitle(u"Titel"_s);
    fenster->show();
    fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster));
    bool darueber = false, nachherOffen = false;
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog) return;
      darueber = dialog->windowHandle() && dialog->windowHandle()->transientParent() == fenster->windowHandle();
      // The window goes while the dialog waits, as the start-up window's timer unloads it.
      QPointer<QWidget> offen(dialog);
      delete fenster;
      fenster = nullptr;
      QCoreApplication::processEvents();
      nachherOffen = offen && offen->isVisible();
      if (auto* d = qobject_cast<QDialog*>(offen.data())) d->reject();
    });
    f.oeffnen();
    delete fenster;
    EXPECT_TRUE(darueber) << "the dialog does not stand over the active window";
    EXPECT_TRUE(nachherOffen) << "the dialog went with the window under it";
  }
}

}  // namespace
