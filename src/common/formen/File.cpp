/*
 * A modal window for picking a file name to load or to save under in one folder, for one
 * extension. DateiDialogZeigen fills the name, extension, mode and folder, shows the window and
 * returns what Bezeichnung holds after it hides. Form_Paint sets the window up once per showing
 * for the mode and NurLesen. Clicks in Datei1 show a file's path, age, size and description. The
 * menu renames and deletes files through Ordnertor. Vorbereitet records whether setup has run and
 * is reset on each hide. codeAenderung_ marks changes made by code, which are not filtered.
 */
#include "common/formen/File.h"

#include "common/Fehler.h"
#include "common/Global.h"
#include "common/Pfade.h"
#include "common/Text.h"
#include "common/Ton.h"
#include "common/ZahlTexte.h"
#include "platform/datei/Dateirechte.h"
#include "platform/datei/Ordnertor.h"
#include "platform/datei/SicheresSchreiben.h"
#include "platform/dienste/Dialogs.h"
#include "platform/kit/Form.h"
#include "platform/kit/Twips.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Codec.h"
#include "platform/vb/Fonts.h"
#include "platform/vb/Paths.h"
#include "platform/vb/Vb.h"

#include <sys/stat.h>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QMenuBar>
#include <QVBoxLayout>
#include <cerrno>
#include <cstdio>

namespace {

// Help topic shared by the window, its name field, the list and both buttons.
constexpr int kHilfe = 1001;
// The characters refused when typed, in the original's order.
const QString kVerboten = QStringLiteral(" *?\\.,;:|^") + QChar(0x00B4) + QChar(0x0060);

// Why the file keeps its name, in German. In a shared folder with the sticky bit only a file's owner (and the
// folder's) may rename or remove it: the owner is named.
QString UmbenennenGrund(const Ordnertor::Ort& ort, int fehler) {
  // The owner is named only for EPERM in a folder with the sticky bit whose file belongs to
  // another account; all other cases, and a file whose status cannot be read, get the system's
  // text for the error.
  struct stat st {};
  if (fehler == EPERM && (ort.ordner.stand.st_mode & S_ISVTX) && ort.stand(st) == 0 &&
      st.st_uid != Ordnertor::benutzer())
    return QStringLiteral("Sie gehört dem Benutzer »") + Ordnertor::kontoName(st.st_uid) +
           QStringLiteral("«, und im gemeinsamen Ordner »") + ort.ordnerPfad() +
           QStringLiteral("« darf nur der Besitzer einer Datei sie umbenennen.");
  return Dateirechte::systemGrund(fehler);
}

}  // namespace

// Controls are placed at fixed twip positions on a surface below the menu bar, and the window
// keeps the size the layout asks for. Kürzel, Laden, Speichern and amEnde stay hidden and carry
// the extension, the mode and the wish for the last file.
File::File() {
  setObjectName(QStringLiteral("File"));
  setCaption(QStringLiteral("Speichern / Laden"));
  setBorderStyle(3);
  setMinButton(false);
  setMaxButton(false);
  setFont(Fonts::schrift(QStringLiteral("MS Sans Serif"), 8.25));
  setProperty("HelpContextID", kHilfe);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Menue = new QMenuBar(this);
  Menue->setObjectName(QStringLiteral("Menue"));
  layout->setMenuBar(Menue);
  Flaeche_ = new QWidget(this);
  Flaeche_->setObjectName(QStringLiteral("Flaeche"));
  Flaeche_->setMinimumSize(Twips::zuPixel(5820), Twips::zuPixel(4980));
  layout->addWidget(Flaeche_);

  BezBezeichnung = new vb::Label(Flaeche_);
  BezBezeichnung->setObjectName(QStringLiteral("BezBezeichnung"));
  BezBezeichnung->setCaption(QStringLiteral("&Dateiname:"));
  Twips::setzen(BezBezeichnung, 120, 120, 1215, 255);

  Bezeichnung = new vb::TextBox(Flaeche_);
  Bezeichnung->setObjectName(QStringLiteral("Bezeichnung"));
  Bezeichnung->setMaxLength(255);
  Bezeichnung->setProperty("HelpContextID", kHilfe);
  Twips::setzen(Bezeichnung, 120, 360, 2415, 285);
  BezBezeichnung->setBuddy(Bezeichnung->editor());

  bezAusschluss = new vb::Label(Flaeche_);
  bezAusschluss->setObjectName(QStringLiteral("bezAusschluss"));
  bezAusschluss->setVisible(false);
  Twips::setzen(bezAusschluss, 120, 600, 2415, 255);

  Datei1 = new vb::FileListBox(Flaeche_);
  Datei1->setObjectName(QStringLiteral("Datei1"));
  Datei1->setProperty("HelpContextID", kHilfe);
  // Until Form_Paint sets the real pattern, only a file named x.x is listed.
  Datei1->setPattern(QStringLiteral("x.x"));
  Datei1->setHorizontalScrollen(true);  // file names of any length
  Twips::setzen(Datei1, 120, 840, 2415, 3990);

  BezHinweise = new vb::Label(Flaeche_);
  BezHinweise->setObjectName(QStringLiteral("BezHinweise"));
  BezHinweise->setCaption(QStringLiteral("BezHinweise"));
  BezHinweise->setWordWrap(true);
  BezHinweise->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Twips::setzen(BezHinweise, 2640, 120, 3135, 615);

  BezInfo = new vb::Label(Flaeche_);
  BezInfo->setObjectName(QStringLiteral("BezInfo"));
  BezInfo->setCaption(QStringLiteral("BezInfo"));
  BezInfo->setWordWrap(true);
  BezInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Twips::setzen(BezInfo, 2640, 840, 3015, 3375);

  Kürzel = new vb::Label(Flaeche_);
  Kürzel->setObjectName(QString::fromUtf16(u"Kürzel"));
  Kürzel->setCaption(QStringLiteral("Txt"));
  Kürzel->setVisible(false);
  Kürzel->setEnabled(false);
  Twips::setzen(Kürzel, 2640, 2880, 1935, 255);

  Laden = new vb::OptionButton(Flaeche_);
  Laden->setObjectName(QStringLiteral("Laden"));
  Laden->setCaption(QStringLiteral("Laden"));
  Laden->setVisible(false);
  Laden->setEnabled(false);
  Twips::setzen(Laden, 2640, 3240, 1935, 255);
  Speichern = new vb::OptionButton(Flaeche_);
  Speichern->setObjectName(QStringLiteral("Speichern"));
  Speichern->setCaption(QStringLiteral("Speichern"));
  Speichern->setVisible(false);
  Speichern->setEnabled(false);
  Twips::setzen(Speichern, 2640, 3600, 1935, 255);

  amEnde = new vb::CheckBox(Flaeche_);
  amEnde->setObjectName(QStringLiteral("amEnde"));
  amEnde->setCaption(QStringLiteral("amEnde"));
  amEnde->setVisible(false);
  Twips::setzen(amEnde, 2640, 3960, 1935, 255);

  BefOk = new vb::CommandButton(Flaeche_);
  BefOk->setObjectName(QStringLiteral("BefOk"));
  BefOk->setCaption(QStringLiteral("&Ok"));
  BefOk->setDefault(true);
  BefOk->setProperty("HelpContextID", kHilfe);
  Twips::setzen(BefOk, 2640, 4440, 1455, 375);
  BefAbbrechen = new vb::CommandButton(Flaeche_);
  BefAbbrechen->setObjectName(QStringLiteral("BefAbbrechen"));
  BefAbbrechen->setCaption(QStringLiteral("&Abbrechen"));
  BefAbbrechen->setCancel(true);
  BefAbbrechen->setProperty("HelpContextID", kHilfe);
  Twips::setzen(BefAbbrechen, 4200, 4440, 1455, 375);

  mnuDatei = new vb::MenuItem(QStringLiteral("mnuDatei"), QStringLiteral("&Datei"), this);
  mnuOk = new vb::MenuItem(QStringLiteral("mnuOk"), QString::fromUtf16(u"&Auswählen"), this);
  befUmbennen = new vb::MenuItem(QStringLiteral("befUmbennen"), QStringLiteral("&Umbennen..."), this);
  befLöschen = new vb::MenuItem(QString::fromUtf16(u"befLöschen"), QString::fromUtf16(u"&Löschen..."), this);
  // Ctrl+Y deletes the selected file.
  befLöschen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
  mnuAbbrechen = new vb::MenuItem(QStringLiteral("mnuAbbrechen"), QStringLiteral("A&bbrechen"), this);
  QMenu* menu = mnuDatei->menu();
  menu->addAction(mnuOk->action());
  menu->addAction(befUmbennen->action());
  menu->addAction(befLöschen->action());
  menu->addSeparator();
  menu->addAction(mnuAbbrechen->action());
  Menue->addMenu(menu);
  // The shortcut works wherever the focus is in the window.
  addAction(befLöschen->action());

  setTabOrder(Bezeichnung->editor(), Datei1);
  setTabOrder(Datei1, BefOk);
  setTabOrder(BefOk, BefAbbrechen);

  Bezeichnung->Change = [this] { Bezeichnung_Change(); };
  Bezeichnung->GotFocus = [this] { Bezeichnung_GotFocus(); };
  Bezeichnung->KeyPress = [this](int& k) { Bezeichnung_KeyPress(k); };
  Datei1->Click = [this] { Datei1_Click(); };
  Datei1->DblClick = [this] { Datei1_DblClick(); };
  Datei1->LostFocus = [this] { Datei1_LostFocus(); };
  Datei1->MouseUp = [this](int b, int s, int x, int y) { Datei1_MouseUp(b, s, x, y); };
  BefOk->Click = [this] { BefOk_Click(); };
  BefAbbrechen->Click = [this] { befAbbrechen_Click(); };
  mnuOk->Click = [this] { mnuOk_Click(); };
  befUmbennen->Click = [this] { befUmbennen_Click(); };
  befLöschen->Click = [this] { befLöschen_Click(); };
  mnuAbbrechen->Click = [this] { mnuAbbrechen_Click(); };
  // Setting one mode clears the other (they share no container of their own).
  connect(Laden, &QRadioButton::toggled, this, [this](bool an) {
    if (an) Speichern->setChecked(false);
  });
  connect(Speichern, &QRadioButton::toggled, this, [this](bool an) {
    if (an) Laden->setChecked(false);
  });
  // Automatic exclusiveness is off, so only the two handlers above decide which button is on.
  Laden->setAutoExclusive(false);
  Speichern->setAutoExclusive(false);

  adjustSize();
  setFixedSize(sizeHint());
}

// Clears the setup flag so that the next paint prepares the window again, and points the list at
// the program folder.
void File::Form_Load() {
  Vorbereitet = 0;
  Datei1->setPath(ProgrammOrdner());
  BezInfo->setCaption(QString());
  BezHinweise->setCaption(QString());
  if (vb::Forms::Hauptformular()) setWindowIcon(vb::Forms::Hauptformular()->widget()->windowIcon());
}

// Both a showing and every repaint call Form_Paint, which works only once until Vorbereitet is
// reset.
void File::showEvent(QShowEvent* e) {
  vb::DialogForm::showEvent(e);
  Form_Paint();
}

void File::paintEvent(QPaintEvent* e) {
  vb::DialogForm::paintEvent(e);
  Form_Paint();
}

// Bezeichnung_Change runs inside setText; the counter tells it the change comes from code, and it
// also holds when calls nest.
void File::nameSetzen(const QString& text) {
  ++codeAenderung_;
  Bezeichnung->setText(text);
  --codeAenderung_;
}

// One slash is added only when the folder lacks it.
QString File::pfadVon(const QString& name) const {
  QString ordner = Datei1->Path();
  if (!ordner.endsWith(u'/')) ordner += u'/';
  return ordner + name;
}

// Saving with NurLesen set hides OK. In either mode NurLesen disables choosing, renaming and
// deleting.
void File::Form_Paint() {
  if (Vorbereitet == 1) return;
  Vorbereitet = 1;
  QCoreApplication::processEvents();
  const bool darf = NurLesen == 0;
  if (Speichern->Value()) {
    setCaption(QStringLiteral("Datei speichern unter"));
    Bezeichnung->editor()->setCursor(Qt::IBeamCursor);
    BefOk->setEnabled(true);
    BefOk->setVisible(darf);
    mnuOk->setVisible(darf);
  } else {
    setCaption(QStringLiteral("Datei laden"));
    Bezeichnung->editor()->setCursor(Qt::ArrowCursor);
    // Loading enables OK only once a file is clicked or a name is typed.
    BefOk->setEnabled(false);
    // A load after a read-only save showing must be able to choose again.
    BefOk->setVisible(true);
    mnuOk->setVisible(true);
  }
  mnuOk->setEnabled(darf);
  befUmbennen->setEnabled(darf);
  befLöschen->setEnabled(darf);

  // A name that came in, or a full path left by an earlier OK, is cut to DateiTeil's part 1 before
  // the list is matched against it.
  if (!Bezeichnung->Text().isEmpty()) nameSetzen(DateiTeil(Bezeichnung->Text(), 1));
  Bezeichnung->setMaxLength(255);

  // A leading dot is added and the text cut to four characters, dot included: "txt" becomes
  // ".txt", "jpeg" becomes ".jpe".
  QString kuerzel = Kürzel->Caption();
  if (!kuerzel.startsWith(u'.')) kuerzel.prepend(u'.');
  if (kuerzel.size() > 4) kuerzel = kuerzel.left(4);
  Kürzel->setCaption(kuerzel);

  Datei1->setPattern(QStringLiteral("*") + kuerzel);
  // An exact match below, compared without case, overrides the choice of the last file.
  if (amEnde->Value() == 1 && Datei1->ListCount() > 0) Datei1->setListIndex(Datei1->ListCount() - 1);
  const QString gesucht = Bezeichnung->Text() + kuerzel;
  for (int i = 0; i < Datei1->ListCount(); ++i)
    if (Datei1->List(i).compare(gesucht, Qt::CaseInsensitive) == 0) Datei1->setListIndex(i);
}

// Each refused character, the slash, control characters, DEL and the range 0x80 to 0x9F become an
// underscore. The length is kept, so "a.b:c" gives "a_b_c" and a caret position stays valid.
QString File::NameFiltern(const QString& name) {
  QString t = name;
  for (QChar& c : t) {
    const char16_t u = c.unicode();
    if (kVerboten.contains(c) || u == u'/' || u < 32 || u == 127 || (u >= 0x80 && u <= 0x9F)) c = u'_';
  }
  return t;
}

void File::Bezeichnung_Change() {
  // What the user types or pastes while the window is shown is filtered; what code sets is not.
  if (codeAenderung_ == 0 && Vorbereitet == 1) {
    const QString alt = Bezeichnung->Text();
    const QString neu = NameFiltern(alt);
    if (neu != alt) {
      // The caret goes back where it was, which works because filtering keeps the length.
      const int pos = Bezeichnung->SelStart();
      nameSetzen(neu);
      Bezeichnung->setSelStart(pos);
    }
  }
  // OK and its menu entry are enabled only while the field holds a name.
  BefOk->setEnabled(!Bezeichnung->Text().isEmpty());
  mnuOk->setEnabled(BefOk->isEnabled());
}

void File::Bezeichnung_GotFocus() {
  // When loading, nothing is typed: the focus goes on to the file list.
  if (Laden->Value()) Datei1->setFocus(Qt::OtherFocusReason);
}

void File::Bezeichnung_KeyPress(int& keyAscii) {
  // Typed refused characters become underscores before they reach the field; a slash and control
  // characters pass here and are caught by NameFiltern.
  if (keyAscii > 0 && kVerboten.contains(QChar(keyAscii))) keyAscii = u'_';
}

void File::Datei1_Click() {
  const QString name = Datei1->List(Datei1->ListIndex());
  if (name.isEmpty()) return;
  const QString pfad = pfadVon(name);
  const QString ausschluss = bezAusschluss->Caption().toLower();
  // A name that contains the exclusion text, or is contained in it, both without case, is
  // unselected and refused; an empty exclusion refuses nothing.
  if (!ausschluss.isEmpty() && (name.toLower().contains(ausschluss) || ausschluss.contains(name.toLower()))) {
    Datei1->setListIndex(-1);
    BezInfo->setCaption(QStringLiteral("Keine gültige Datei."));
    return;
  }
  // What stands under the name, through the gate: a colleague's link in a shared folder shows nothing of its target.
  const Ordnertor::Ort ort = Ordnertor::finden(pfad);
  struct stat st {};
  const bool da = Ordnertor::status(ort, st) == 0;
  // A failed status leaves the date invalid, so the note shows no date and a size of 0.
  const QDateTime geaendert = da ? QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec) : QDateTime();
  // Note lines are separated by carriage returns: the path, the date with the file's age, and its
  // size.
  QString hinweise = pfad + u'\r' + QStringLiteral("Vom: ");
  if (geaendert.isValid()) {
    hinweise += vb::Format(geaendert, QStringLiteral("dd.mm.yyyy hh:nn")) + QStringLiteral(" - ") +
                DauerText(static_cast<double>(geaendert.secsTo(Clock::now()))) + QStringLiteral(" alt");
  }
  hinweise += u'\r' + QString::fromUtf16(u"Größe: ") +
              vb::Format(static_cast<double>(da ? st.st_size : 0), QStringLiteral("#,###")) + QStringLiteral(" Bytes");
  // A long path is shortened in its middle, so that the date and the size below it stay in view.
  BezHinweise->setCaptionGekuerzt(hinweise, pfad);
  // The name field gets the name up to its first dot, so "a.b.dat" gives "a".
  const qsizetype punkt = name.indexOf(u'.');
  nameSetzen(punkt < 0 ? name : name.left(punkt));
  BefOk->setEnabled(true);
  BezInfo->setCaption(QString());
  QFile datei;
  // Only the first 4096 bytes are read. A first line beginning with ".." gives up to 199
  // characters of description, each "~" becoming a line break.
  if (Ordnertor::lesenOeffnen(datei, ort) && datei.size() > 0) {
    const QStringList zeilen = Codec::zeilenTrennen(Codec::dekodieren(datei.read(4096)));
    const QString erste = zeilen.value(0);
    if (erste.startsWith(QStringLiteral("..")))
      BezInfo->setCaption(Ersetzen(erste.mid(2, 199), QStringLiteral("~"), QStringLiteral("\r\n")));
  }
  // A link held by another user replaces any description, since its target is not read.
  if (!ort.sperre.isEmpty())
    BezInfo->setCaption(QStringLiteral("Eine Verknüpfung des Benutzers »") + Ordnertor::kontoName(ort.sperreBesitzer) +
                        QStringLiteral("«: Kartulon liest sie nicht."));
}

void File::Datei1_DblClick() {
  // Double-click works as OK only where OK is shown and enabled, so a save with NurLesen set does
  // nothing.
  if (BefOk->isVisibleTo(this) && BefOk->isEnabled()) mnuOk_Click();
}

void File::Datei1_LostFocus() {
  BezInfo->setCaption(QString());
  BezHinweise->setCaption(QString());
}

void File::Datei1_MouseUp(int button, int, int, int) {
  // The right button opens the Datei menu at the mouse pointer.
  if (button == 2) mnuDatei->menu()->popup(QCursor::pos());
}

void File::mnuOk_Click() {
  Bezeichnung->setMaxLength(255);
  const QString pfad = pfadVon(Bezeichnung->Text() + Kürzel->Caption());
  // Only a save looks at what lies under the name; a load takes the path as it is.
  const Ordnertor::Ort ort =
      Speichern->Value() ? Ordnertor::finden(Paths::aufloesen(pfad), Ordnertor::Letzter::alsName) : Ordnertor::Ort();
  // A colleague's link in a shared folder, under the name or on the way, is not the user's to overwrite: the window
  // stays open for another name, and nothing is asked.
  if (!ort.sperre.isEmpty()) {
    TonAusgeben(u"#SystemExclamation");
    MsgBox(QStringLiteral("Datei »") + pfad + QStringLiteral("« kann nicht gespeichert werden.\r\r") +
               Dateirechte::fremdeVerknuepfung(ort.sperre, ort.sperreBesitzer),
           vb::vbExclamation, QStringLiteral("Datei speichern unter"));
    return;
  }
  // A link that leads nowhere is a name that is taken too.
  if (Ordnertor::belegt(ort)) {
    TonAusgeben(u"#SystemQuestion");
    const int antwort = MsgBox(QStringLiteral("Datei »") + pfad + QStringLiteral("« besteht bereits.\r\r") +
                                   QString::fromUtf16(u"Möchten Sie, dass diese Datei überschrieben wird?"),
                               vb::vbExclamation | vb::vbYesNo, QStringLiteral("Datei speichern unter"));
    if (antwort != vb::vbYes) return;
  }
  // The full path goes into Bezeichnung, where DateiDialogZeigen reads it after the hide.
  nameSetzen(pfad);
  if (Laden->Value()) Bezeichnung->SetFocus();
  Vorbereitet = 0;
  Hide();
}

void File::mnuAbbrechen_Click() {
  // An empty name is the result of a cancel.
  nameSetzen(QString());
  Bezeichnung->SetFocus();
  Vorbereitet = 0;
  Hide();
}

void File::Form_QueryUnload(int& cancel, int mode) {
  // The close box cancels and keeps the window loaded; other unload modes are let through.
  if (mode == 0) {
    cancel = 1;
    mnuAbbrechen_Click();
  }
}

// A failure is reported with the system error mapped by SystemFehlerNummer. Either way the list is
// refreshed and the name field cleared.
void File::befLöschen_Click() {
  Datei1->setFocus(Qt::OtherFocusReason);
  const int index = Datei1->ListIndex();
  if (index < 0) {
    TonAusgeben(u"#SystemExclamation");
    MsgBox(QString::fromUtf16(u"Keine Datei zum Löschen ausgewählt."), vb::vbExclamation,
           QString::fromUtf16(u"Datei löschen"));
    return;
  }
  const QString name = Datei1->List(index);
  const QString pfad = pfadVon(name);
  TonAusgeben(u"#SystemQuestion");
  if (MsgBox(QStringLiteral("Datei »") + name + QString::fromUtf16(u"« löschen."), vb::vbQuestion | vb::vbYesNo,
             QString::fromUtf16(u"Datei löschen?")) != vb::vbYes)
    return;
  if (const int e = Ordnertor::entfernen(pfad))
    FehlerMelden(SystemFehlerNummer(e),
                 QStringLiteral("Die Datei »") + name + QString::fromUtf16(u"« konnte nicht gelöscht werden."));
  Datei1->Refresh();
  nameSetzen(QString());
}

void File::befUmbennen_Click() { DateiUmbenennen(); }

// Only the base name is asked for; the new file always keeps the old extension kuerzel, in the
// same folder.
void File::DateiUmbenennen() {
  const QString titel = QStringLiteral("Datei umbennen");
  Datei1->setFocus(Qt::OtherFocusReason);
  const int index = Datei1->ListIndex();
  if (index < 0) {
    TonAusgeben(u"#SystemExclamation");
    MsgBox(QStringLiteral("Keine Datei zum Umbennen ausgewählt."), vb::vbExclamation, titel);
    return;
  }
  TonAusgeben(u"#SystemQuestion");
  const QString alt = pfadVon(Datei1->List(index));
  const QString altBasis = DateiTeil(alt, 1);
  const QString kuerzel = DateiTeil(alt, 2);
  QString antwort = InputBox(QStringLiteral("Gegen Sie einen neuen Dateinamen für »") + altBasis +
                                 QStringLiteral("« ein.\r\rDas Dateikürzel wird automatisch auf »") + kuerzel +
                                 QStringLiteral("« gesetzt."),
                             titel, altBasis);
  if (antwort.isEmpty()) return;
  // "/" is the separator here as "\" was there: a name must not reach into another folder.
  for (const QChar c : QStringLiteral("\\?*,: /")) {
    if (antwort.contains(c)) {
      TonAusgeben(u"#SystemHand");
      MsgBox(QStringLiteral("Ungültiges Zeichen im Dateinamen enthalten."), vb::vbExclamation, titel);
      return;
    }
  }
  // A typed name without a dot gets ".xxx" before its part 1 is taken as the new base.
  if (!antwort.contains(u'.')) antwort += QStringLiteral(".xxx");
  const QString neuBasis = DateiTeil(antwort, 1);
  const QString neu = DateiTeil(alt, 0) + neuBasis + u'.' + kuerzel;
  // The same name compared without case, or an empty base, counts as no change.
  if (neu.compare(alt, Qt::CaseInsensitive) == 0 || neuBasis.isEmpty()) {
    TonAusgeben(u"#SystemHand");
    MsgBox(QStringLiteral("Sie haben keinen neuen Dateinamen gewählt."), vb::vbExclamation, titel);
    return;
  }
  // The other characters that file names could not hold, and a folder that is gone meanwhile.
  if (const Eingabepfad eingabe = EingegebenerPfad(DateiTeil(neu, 3), DateiTeil(alt, 0)); !eingabe.fehler.isEmpty()) {
    TonAusgeben(u"#SystemHand");
    MsgBox(eingabe.fehler, vb::vbExclamation, titel);
    return;
  }
  // Both names in the folder walked once. A name that is taken (a link that leads nowhere too: in a shared folder,
  // perhaps a colleague's) is asked about when the rename finds it so, never looked at before; a folder is no
  // file to replace.
  const Ordnertor::Ort quelle = Ordnertor::finden(alt, Ordnertor::Letzter::alsName);
  const Ordnertor::Ort ziel =
      quelle.nebenan(Ordnertor::nameImOrdner(quelle.ordner, QFile::encodeName(DateiTeil(neu, 3))));
  int ungesichert = 0;
  // The first try never overwrites. EEXIST on a folder becomes EISDIR, so it is reported as an
  // error, not offered for overwriting.
  int fehler = DateiVerschieben(quelle, ziel, false, &ungesichert);
  struct stat da {};
  if (fehler == EEXIST && ziel.stand(da) == 0 && S_ISDIR(da.st_mode)) fehler = EISDIR;
  if (fehler == EEXIST) {
    TonAusgeben(u"#SystemQuestion");
    if (MsgBox(neuBasis + QStringLiteral("\rbesteht bereits.\r\r") +
                   QString::fromUtf16(u"Möchten Sie, dass diese Datei überschrieben wird?"),
               vb::vbExclamation | vb::vbYesNo, titel) != vb::vbYes)
      return;
    // Only after a yes is the move repeated with overwriting allowed.
    fehler = DateiVerschieben(quelle, ziel, true, &ungesichert);
  }
  const bool erfolg = fehler == 0;
  if (!erfolg) {
    // The reason comes from the source's place, because ownership in a sticky folder is checked on
    // the file being renamed.
    FehlerMelden(SystemFehlerNummer(fehler), QStringLiteral("Die Datei »") + DateiTeil(alt, 3) +
                                                 QStringLiteral("« konnte nicht umbenannt werden. ") +
                                                 UmbenennenGrund(quelle, fehler));
  } else if (ungesichert != 0) {
    // Renamed, but not sure to last: said as it is.
    MsgBox(QStringLiteral("Die Datei »") + DateiTeil(alt, 3) + QStringLiteral("« heißt jetzt »") +
               QFile::decodeName(ziel.name) +
               QString::fromUtf16(u"«, ihr Ordner konnte aber nicht auf die Platte gebracht werden, so dass ein "
                                  u"Stromausfall den alten Namen zurückbringen kann. ") +
               Dateirechte::systemGrund(ungesichert),
           vb::vbExclamation, titel);
  }
  // After the refresh the new name, or the old one on failure, is selected again, compared without
  // case.
  Datei1->Refresh();
  const QString neuName = erfolg ? QFile::decodeName(ziel.name) : DateiTeil(alt, 3);
  for (int i = 0; i < Datei1->ListCount(); ++i)
    if (Datei1->List(i).compare(neuName, Qt::CaseInsensitive) == 0) {
      Datei1->setListIndex(i);
      break;
    }
}

// The window is shown by Show(true), and the name is read back once it hides: the full path after
// OK, or empty after a cancel or the close box.
QString DateiDialogZeigen(const QString& name, const QString& kuerzel, bool laden, const QString& ordner) {
  File& f = File::get();
  f.Bezeichnung->setText(name);
  f.Kürzel->setCaption(kuerzel);
  if (laden)
    f.Laden->setValue(true);
  else
    f.Speichern->setValue(true);
  f.Datei1->setPath(ordner);
  f.Show(true);
  return f.Bezeichnung->Text();
}
