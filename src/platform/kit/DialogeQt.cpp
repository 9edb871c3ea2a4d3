#include "platform/kit/Dienste.h"

#include "platform/dienste/Dialogs.h"
#include "platform/kit/Form.h"
#include "platform/kit/SchriftDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace {

// "*.exe" -> "*.[eE][xX][eE]": a pattern that matches without regard to case.
QString ohneGrossKlein(const QString& muster) {
  QString aus;
  for (const QChar c : muster) {
    if (c.isLetter() && c.toLower() != c.toUpper())
      aus += u'[' + QString(c.toLower()) + QString(c.toUpper()) + u']';
    else
      aus += c;
  }
  return aus;
}

// Grows the dialog until its file list shows `breite` pixels of columns, within the screen; a few steps,
// since the dialog shares new width between the side bar and the list.
void breiterBis(QFileDialog& dialog, const QTreeView& baum, int breite, int schritte) {
  const int fehlt = breite - baum.viewport()->width();
  const int hoechstens = dialog.screen() ? dialog.screen()->availableGeometry().width() : dialog.width();
  if (fehlt <= 0 || schritte == 0 || dialog.width() >= hoechstens) return;
  dialog.resize(std::min(dialog.width() + fehlt, hoechstens), dialog.height());
  QTimer::singleShot(0, &dialog,
                     [&dialog, &baum, breite, schritte] { breiterBis(dialog, baum, breite, schritte - 1); });
}

// Qt gives the detail view's type and date columns the width of short English texts ("mp3Folder"): the
// German type names ("Einfaches Textdokument") and dates were cut. Once a folder is read, a column
// narrower than its entries is widened (never narrowed: a width the user set stays, and Qt keeps it for
// the next dialog), and the dialog grows until every column is in view.
void spaltenPassend(QFileDialog& dialog) {
  auto* baum = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  auto* modell = dialog.findChild<QFileSystemModel*>();
  if (!baum || !modell) return;
  QObject::connect(modell, &QFileSystemModel::directoryLoaded, baum, [&dialog, baum] {
    QHeaderView* kopf = baum->header();
    int breite = 0;
    for (int spalte = 0; spalte < kopf->count(); ++spalte) {
      if (baum->isColumnHidden(spalte)) continue;
      const int noetig =
          std::max(static_cast<QAbstractItemView*>(baum)->sizeHintForColumn(spalte), kopf->sectionSizeHint(spalte));
      if (spalte > 0 && baum->columnWidth(spalte) < noetig) baum->setColumnWidth(spalte, noetig);
      breite += baum->columnWidth(spalte);
    }
    // From the event loop: the folder may be read while the dialog is being shown.
    QTimer::singleShot(0, &dialog, [&dialog, baum, breite] { breiterBis(dialog, *baum, breite, 4); });
  });
}

// One pair of a dialog's filter ("Texte|*.txt;*.text") as Qt writes it: "Texte (*.txt *.text)". An open dialog
// matches the names without regard to case, as the original's files were named in any case.
QString qtFilter(const QString& beschreibung, const QString& muster, bool speichern) {
  const QString qt = QString(muster).replace(u';', u' ');
  return beschreibung + QStringLiteral(" (") + (speichern ? qt : ohneGrossKlein(qt)) + u')';
}

// A file dialog in which a name typed with "*" or "?" is a filter, as on the system the program's users know:
// Return (or the dialog's button) lists the files of the folder typed before it that match the name, and the
// dialog stays open. No file is ever chosen under such a name, so a save never writes a file named "*".
class Dateiauswahl : public QFileDialog {
 public:
  Dateiauswahl(const FileDialogRequest& r, const QStringList& filter)
      : QFileDialog(nullptr, r.title, r.fileName.isEmpty() ? r.folder : r.folder + u'/' + r.fileName,
                    filter.join(QStringLiteral(";;"))),
        filter_(filter) {}

  void accept() override {
    if (!alsFilter(eingabe())) QFileDialog::accept();
  }

 protected:
  // The dialog's own questions name the file ("… already exists"): a name that begins with markup (a colleague's
  // "<b>Chef.dat") is shown as it is, not as rich text.
  void childEvent(QChildEvent* e) override {
    if (e->type() == QEvent::ChildPolished)
      if (auto* box = qobject_cast<QMessageBox*>(e->child())) box->setTextFormat(Qt::PlainText);
    QFileDialog::childEvent(e);
  }

  void keyPressEvent(QKeyEvent* e) override {
    // An open dialog disables its button while the name is no file: Return would do nothing.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && alsFilter(eingabe())) return;
    QFileDialog::keyPressEvent(e);
  }

 private:
  QLineEdit* namensfeld() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }
  // What the user typed (a desktop's own dialog gives only the file it would choose).
  QString eingabe() const {
    const QLineEdit* feld = namensfeld();
    return feld ? feld->text() : selectedFiles().value(0);
  }
  // Lists the files that a name with "*" or "?" matches; false for any other name, and for a file that has such a
  // name here (Linux allows it), so that it can still be chosen from the list.
  bool alsFilter(const QString& text) {
    const qsizetype schnitt = text.lastIndexOf(u'/');
    const QString name = text.mid(schnitt + 1);
    if ((!name.contains(u'*') && !name.contains(u'?')) || QFileInfo::exists(directory().absoluteFilePath(text)))
      return false;
    if (schnitt >= 0) {
      const QString ordner = directory().absoluteFilePath(text.left(schnitt + 1));
      if (QFileInfo(ordner).isDir()) setDirectory(ordner);
    }
    QStringList muster;
    for (const QString& m : name.split(u';'))
      if (!m.trimmed().isEmpty()) muster << m.trimmed();
    // The dialog's list matches names without regard to case; the pattern shows as typed (a dialog that hides
    // its filters' patterns shows their names).
    const QString typ = muster.join(u' ');
    const QString eigener = testOption(HideNameFilterDetails) ? typ + QStringLiteral(" (") + typ + u')' : typ;
    setNameFilters(QStringList{eigener} + filter_);
    selectNameFilter(eigener);
    if (QLineEdit* feld = namensfeld()) {
      feld->setText(muster.join(u';'));
      feld->selectAll();
      // The completion of what was typed would cover the list's filter.
      if (QCompleter* ergaenzung = feld->completer()) {
        ergaenzung->setCompletionPrefix(feld->text());
        ergaenzung->popup()->hide();
      }
    }
    return true;
  }

  QStringList filter_;  // the caller's
};

// F1 in a box with a Help button shows that help, as in every window of the program; the box stays open.
void f1Hilfe(QDialog& box, const std::function<void()>& hilfe) {
  auto* taste = new QShortcut(QKeySequence(Qt::Key_F1), &box);
  QObject::connect(taste, &QShortcut::activated, &box, [hilfe] { hilfe(); });
}

// A box or dialog stands over the window that is active as it opens, but belongs to none: that window may
// go while the box waits for its answer (the start-up window's timer unloads it), and a window deletes its
// children with it. Only the window system's tie holds the box over it and in front of it; it shows the
// window's icon, as a child of it did. Called last before the box shows: a change of its window flags
// would make its window anew, without the tie.
void ueberAktivemFenster(QDialog& d) {
  const QWidget* aktiv = QApplication::activeWindow();
  if (!aktiv) return;
  d.setWindowIcon(aktiv->windowIcon());
  d.winId();
  if (QWindow* fenster = d.windowHandle()) fenster->setTransientParent(aktiv->windowHandle());
}

// Messages and prompts break lines with CR LF, some with a lone CR; a label wants LF alone.
QString mitZeilenumbruechen(const QString& text) {
  QString anzeige = text;
  return anzeige.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

class QtDialogs : public DialogService {
 public:
  int msgBox(const QString& text, int style, const QString& title) override {
    return msgBoxMitHilfe(text, style, title, {});
  }

  int msgBoxMitHilfe(const QString& text, int style, const QString& title,
                     const std::function<void()>& hilfe) override {
    QMessageBox box;
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("Kartulon") : title);
    // A text is shown as it stands: a file name that begins with markup is no rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(mitZeilenumbruechen(text));
    if (style & vb::vbSystemModal) box.setWindowFlag(Qt::WindowStaysOnTopHint);
    switch (style & 0x70) {
      case vb::vbCritical:
        box.setIcon(QMessageBox::Critical);
        break;
      case vb::vbQuestion:
        box.setIcon(QMessageBox::Question);
        break;
      case vb::vbExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
      case vb::vbInformation:
        box.setIcon(QMessageBox::Information);
        break;
      default:
        break;
    }
    struct Knopf {
      QString text;
      int antwort;
      QMessageBox::ButtonRole rolle;
    };
    QList<Knopf> knoepfe;
    const Knopf ok{QStringLiteral("OK"), vb::vbOK, QMessageBox::AcceptRole};
    const Knopf abbrechen{QStringLiteral("Abbrechen"), vb::vbCancel, QMessageBox::RejectRole};
    const Knopf ja{QStringLiteral("&Ja"), vb::vbYes, QMessageBox::YesRole};
    const Knopf nein{QStringLiteral("&Nein"), vb::vbNo, QMessageBox::NoRole};
    switch (style & 0x7) {
      case vb::vbOKCancel:
        knoepfe = {ok, abbrechen};
        break;
      case vb::vbAbortRetryIgnore:
        knoepfe = {{QStringLiteral("&Abbrechen"), vb::vbAbort, QMessageBox::RejectRole},
                   {QStringLiteral("&Wiederholen"), vb::vbRetry, QMessageBox::AcceptRole},
                   {QStringLiteral("&Ignorieren"), vb::vbIgnore, QMessageBox::AcceptRole}};
        break;
      case vb::vbYesNoCancel:
        knoepfe = {ja, nein, abbrechen};
        break;
      case vb::vbYesNo:
        knoepfe = {ja, nein};
        break;
      case vb::vbRetryCancel:
        knoepfe = {{QStringLiteral("&Wiederholen"), vb::vbRetry, QMessageBox::AcceptRole}, abbrechen};
        break;
      default:
        knoepfe = {ok};
        break;
    }
    QList<QPushButton*> buttons;
    for (const Knopf& k : knoepfe) buttons.append(box.addButton(k.text, k.rolle));
    int standard = 0;
    if (style & vb::vbDefaultButton2) standard = 1;
    if (style & vb::vbDefaultButton3) standard = 2;
    box.setDefaultButton(buttons.value(standard, buttons.first()));
    // Escape answers Cancel where there is one, and OK on a box with OK alone.
    for (qsizetype i = 0; i < knoepfe.size(); ++i)
      if (knoepfe[i].antwort == vb::vbCancel || knoepfe.size() == 1) box.setEscapeButton(buttons[i]);
    QPushButton* hilfeKnopf = nullptr;
    if ((style & vb::vbMsgBoxHelpButton) && hilfe) {
      hilfeKnopf = box.addButton(QStringLiteral("&Hilfe"), QMessageBox::HelpRole);
      f1Hilfe(box, hilfe);
    }
    // As wide as the caption needs in the title bar: a short question under a long title.
    vb::TitelPlatzGeben(&box);
    ueberAktivemFenster(box);
    QApplication::restoreOverrideCursor();
    const vb::FokusZurueck zurueck;
    box.exec();
    // The Help button shows the help and leaves the question open.
    while (hilfeKnopf && box.clickedButton() == hilfeKnopf) {
      hilfe();
      box.exec();
    }
    for (qsizetype i = 0; i < buttons.size(); ++i)
      if (box.clickedButton() == buttons[i]) return knoepfe[i].antwort;
    return knoepfe.size() == 1 ? vb::vbOK : vb::vbCancel;
  }

  QString inputBox(const QString& prompt, const QString& title, const QString& standard) override {
    return inputBoxMitHilfe(prompt, title, standard, {});
  }

  // The runtime's input box: the prompt at the top left, OK and Abbrechen (and Hilfe) at the right, the
  // text box across the bottom with the proposal selected.
  QString inputBoxMitHilfe(const QString& prompt, const QString& title, const QString& standard,
                           const std::function<void()>& hilfe) override {
    QDialog d;
    d.setObjectName(QStringLiteral("InputBox"));
    d.setWindowTitle(title.isEmpty() ? QStringLiteral("Kartulon") : title);
    auto* raster = new QGridLayout(&d);
    auto* text = new QLabel(&d);
    text->setObjectName(QStringLiteral("Prompt"));
    text->setTextFormat(Qt::PlainText);
    text->setText(mitZeilenumbruechen(prompt));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setMinimumWidth(300);
    raster->addWidget(text, 0, 0, 3, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), &d);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), &d);
    abbrechen->setObjectName(QStringLiteral("Abbrechen"));
    raster->addWidget(ok, 0, 1);
    raster->addWidget(abbrechen, 1, 1);
    if (hilfe) {
      auto* hilfeKnopf = new QPushButton(QStringLiteral("&Hilfe"), &d);
      hilfeKnopf->setObjectName(QStringLiteral("Hilfe"));
      hilfeKnopf->setAutoDefault(false);
      raster->addWidget(hilfeKnopf, 2, 1, Qt::AlignTop);
      // The help shows beside the box; what was typed stays.
      QObject::connect(hilfeKnopf, &QPushButton::clicked, &d, [hilfe] { hilfe(); });
      f1Hilfe(d, hilfe);
    }
    auto* eingabe = new QLineEdit(standard, &d);
    eingabe->setObjectName(QStringLiteral("Eingabe"));
    eingabe->selectAll();
    raster->addWidget(eingabe, 3, 0, 1, 2);
    raster->setRowStretch(2, 1);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(abbrechen, &QPushButton::clicked, &d, &QDialog::reject);
    eingabe->setFocus();
    vb::TitelPlatzGeben(&d);
    ueberAktivemFenster(d);
    const vb::FokusZurueck zurueck;
    if (d.exec() != QDialog::Accepted) return {};
    return eingabe->text();
  }

  QString fileDialog(const FileDialogRequest& r) override {
    // "Text (*.txt)|*.txt|..." -> "Text (*.txt)", ...
    const QStringList teile = r.filter.split(u'|');
    QStringList qt;
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) qt << qtFilter(teile[i], teile[i + 1], r.save);
    Dateiauswahl d(r, qt);
    d.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (r.save && !r.ueberschreibenFragen) d.setOption(QFileDialog::DontConfirmOverwrite);
    if (!r.save) d.setOption(QFileDialog::HideNameFilterDetails);
    spaltenPassend(d);
    vb::TitelPlatzGeben(&d);
    ueberAktivemFenster(d);
    const vb::FokusZurueck zurueck;
    if (d.exec() != QDialog::Accepted) return {};
    return d.selectedFiles().value(0);
  }

  bool fontDialog(QFont& font) override {
    QFontDialog d(font);
    ueberAktivemFenster(d);
    const vb::FokusZurueck zurueck;
    if (d.exec() != QDialog::Accepted) return false;
    font = d.selectedFont();
    return true;
  }

  bool schriftDialog(SchriftWahl& wahl) override {
    kit::SchriftDialog d(wahl);
    vb::TitelPlatzGeben(&d);
    ueberAktivemFenster(d);
    const vb::FokusZurueck zurueck;
    if (d.exec() != QDialog::Accepted) return false;
    wahl = d.Wahl();
    return true;
  }

  bool colorDialog(QColor& color) override {
    QColorDialog d(color);
    ueberAktivemFenster(d);
    const vb::FokusZurueck zurueck;
    if (d.exec() != QDialog::Accepted || !d.selectedColor().isValid()) return false;
    color = d.selectedColor();
    return true;
  }

  bool druckerEinrichten(DruckerEinrichtung& e) override {
    QDialog d;
    d.setObjectName(QStringLiteral("Druckereinrichtung"));
    d.setWindowTitle(QStringLiteral("Druckereinrichtung"));
    auto* form = new QFormLayout(&d);
    auto* liste = new QComboBox(&d);
    liste->setObjectName(QStringLiteral("Drucker"));
    liste->addItems(e.drucker);
    liste->setCurrentIndex(std::max<qsizetype>(0, e.drucker.indexOf(e.gewaehlt)));
    form->addRow(QStringLiteral("&Drucker:"), liste);
    auto* hoch = new QRadioButton(QStringLiteral("&Hochformat"), &d);
    auto* quer = new QRadioButton(QStringLiteral("&Querformat"), &d);
    (e.ausrichtung == 2 ? quer : hoch)->setChecked(true);
    auto* lage = new QVBoxLayout;
    lage->addWidget(hoch);
    lage->addWidget(quer);
    form->addRow(QStringLiteral("Ausrichtung:"), lage);
    auto* knoepfe = new QDialogButtonBox(&d);
    knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    form->addRow(knoepfe);
    if (e.drucker.isEmpty()) return false;
    vb::TitelPlatzGeben(&d);
    ueberAktivemFenster(d);
    const vb::FokusZurueck zurueck;
    if (d.exec() != QDialog::Accepted) return false;
    e.gewaehlt = liste->currentText();
    e.ausrichtung = quer->isChecked() ? 2 : 1;
    return true;
  }
};

}  // namespace

namespace kit {
std::unique_ptr<DialogService> qtDialoge() { return std::make_unique<QtDialogs>(); }
}  // namespace kit
