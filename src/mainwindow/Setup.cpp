/*
 * Builds and runs the settings dialog. The constructor lays out three tabs of controls in twips
 * through small factory helpers and ties each button to its handler. Form_Load fills the controls
 * from the stored settings held in werte_. BefOk_Click is also reached from the close box; it
 * copies the controls back into werte_, writes them together with the two "chosen by the user"
 * flags, and hides the dialog. The font, colour and external-program buttons share one common
 * dialog: the first two act at once on the main window's field boxes, and the program buttons
 * write their paths to the settings file.
 */
#include "mainwindow/Setup.h"

#include "common/DatenOrdner.h"
#include "common/Ini.h"
#include "common/Schrift.h"
#include "mainwindow/Main.h"
#include "mainwindow/SetupSpeziell.h"
#include "platform/dienste/FontObject.h"
#include "platform/kit/Twips.h"
#include "platform/vb/Fonts.h"

namespace {

// The four helpers create a control inside eltern and place it in twips. Check boxes and labels
// get a fixed height of 255 and buttons 375, so callers give only left, top and width.
vb::CheckBox* kontrollkaestchen(QWidget* eltern, const char* name, const QString& caption, int l, int t, int w) {
  auto* c = new vb::CheckBox(eltern);
  c->setObjectName(QString::fromLatin1(name));
  c->setCaption(caption);
  Twips::setzen(c, l, t, w, 255);
  return c;
}

vb::Label* beschriftung(QWidget* eltern, const QString& caption, int l, int t, int w) {
  auto* b = new vb::Label(eltern);
  b->setCaption(caption);
  Twips::setzen(b, l, t, w, 255);
  return b;
}

vb::CommandButton* knopf(QWidget* eltern, const QString& name, const QString& caption, int l, int t, int w) {
  auto* b = new vb::CommandButton(eltern);
  b->setObjectName(name);
  b->setCaption(caption);
  Twips::setzen(b, l, t, w, 375);
  return b;
}

vb::Frame* rahmen(QWidget* eltern, const QString& caption, int l, int t, int w, int h) {
  auto* f = new vb::Frame(eltern);
  f->setCaption(caption);
  Twips::setzen(f, l, t, w, h);
  return f;
}

}  // namespace

Setup::Setup() {
  setObjectName(QStringLiteral("Setup"));
  setCaption(QStringLiteral("Einstellungen"));
  setBorderStyle(3);
  setProperty("HelpContextID", 301);
  setFont(Fonts::schrift(QStringLiteral("MS Sans Serif"), 8.25));

  SSTab = new vb::TabControl(this);
  SSTab->setObjectName(QStringLiteral("SSTab"));
  Twips::setzen(SSTab, 120, 120, 6495, 4215);
  QWidget* allgemein = SSTab->addTab(QStringLiteral("Allgemeines"));
  QWidget* schriften = SSTab->addTab(QStringLiteral("Schriften"));
  QWidget* externes = SSTab->addTab(QStringLiteral("Externes"));

  // Allgemeines
  beschriftung(allgemein, QStringLiteral("Allgemeine Einstellungen."), 120, 120, 6000);
  vb::Frame* start = rahmen(allgemein, QStringLiteral("Beim Programmstart..."), 120, 420, 2895, 735);
  StrgAuswahl = kontrollkaestchen(start, "StrgAuswahl", QStringLiteral("&Dateiauswahl starten"), 120, 330, 2655);
  vb::Frame* ende = rahmen(allgemein, QStringLiteral("Beim Programmende..."), 3135, 420, 3075, 735);
  beschriftung(ende, QStringLiteral("Sortieren nach"), 120, 345, 1140);
  kombiSortAtEnd = new vb::ComboBox(ende, 2);
  kombiSortAtEnd->setObjectName(QStringLiteral("kombiSortAtEnd"));
  Twips::setzen(kombiSortAtEnd, 1335, 285, 1620, 315);
  vb::Frame* auto_ =
      rahmen(allgemein, QStringLiteral("Automatische Formatierungen und Funktionen"), 120, 1275, 6090, 2415);
  StrgOrtPlz = kontrollkaestchen(auto_, "StrgOrtPlz", QStringLiteral("Ort aus"), 120, 375, 870);
  comboKatalogStdLand = new vb::ComboBox(auto_, 2);
  comboKatalogStdLand->setObjectName(QStringLiteral("comboKatalogStdLand"));
  comboKatalogStdLand->setSorted(true);
  // A little right of its check box, whose text reaches its end on a finer screen.
  Twips::setzen(comboKatalogStdLand, 1035, 330, 750, 315);
  beschriftung(auto_, QStringLiteral(" PLZ-Katalog ermitteln"), 1815, 375, 2400);
  StrgAutoNameDoppelt =
      kontrollkaestchen(auto_, "StrgAutoNameDoppelt", QStringLiteral("Doppelte &Namen suchen"), 120, 735, 3500);
  strgCallByCall = kontrollkaestchen(auto_, "strgCallByCall", QStringLiteral("CallByCall aktiv"), 120, 1095, 3500);
  strgAutoFormatTrim =
      kontrollkaestchen(auto_, "strgAutoFormatTrim", QStringLiteral("&Leerzeichen abschneiden"), 120, 1455, 3500);
  beschriftung(auto_, QString::fromUtf16(u"Groß-/Kleinschrift"), 120, 1890, 1455);
  comboAutoFormatCase = new vb::ComboBox(auto_, 2);
  comboAutoFormatCase->setObjectName(QStringLiteral("comboAutoFormatCase"));
  Twips::setzen(comboAutoFormatCase, 1575, 1830, 2775, 315);

  // Schriften
  beschriftung(schriften, QString::fromUtf16(u"Legen Sie die Schriften für verschiedene Eingabefelder fest."), 120, 120,
               6000);
  // Index 0 is the button for the field boxes and index 1 the one for the remark field.
  // BefSetFont_Click maps that index to Feld(0) or Feld(11).
  BefSetFont.set(0, knopf(schriften, QStringLiteral("BefSetFont_0"), QStringLiteral("&Eingabefelder"), 120, 600, 2175));
  BefSetFont.set(1,
                 knopf(schriften, QStringLiteral("BefSetFont_1"), QStringLiteral("&Bemerkungsfeld"), 120, 1080, 2175));
  BefSetBackCol =
      knopf(schriften, QStringLiteral("BefSetBackCol"), QStringLiteral("&Hintergrundfarbe"), 120, 1560, 2175);
  // i is captured by value, so each button passes its own index rather than the loop's final
  // value.
  for (int i = 0; i < 2; ++i) BefSetFont(i).Click = [this, i] { BefSetFont_Click(i); };
  BefSetBackCol->Click = [this] { BefSetBackCol_Click(); };

  // Externes
  beschriftung(externes, QStringLiteral("Melden Sie externe Programme an."), 120, 120, 6000);
  const char16_t* extern_[] = {u"D-Info &3.0 anmelden", u"E&xternes PLZ-Programm", u"D-Info 9&7 anmelden",
                               u"KlickTel 9&8 32-Bit", u"D-Info 9&9 anmelden"};
  // The five buttons are stacked 480 twips apart, so index 4 sits at top 540 + 4 × 480 = 2460.
  // Their order must match the programme table in befExtern_Click, which is indexed by the same
  // number.
  for (int i = 0; i < 5; ++i) {
    befExtern.set(i, knopf(externes, QStringLiteral("befExtern_%1").arg(i), QString::fromUtf16(extern_[i]), 120,
                           540 + i * 480, 2655));
    befExtern(i).Click = [this, i] { befExtern_Click(i); };
  }
  befDatenOrdnerFestlegen = knopf(externes, QStringLiteral("befDatenOrdnerFestlegen"),
                                  QStringLiteral("&Daten-Ordner verlegen..."), 3255, 540, 2655);
  befDatenOrdnerFestlegen->Click = [this] { befDatenOrdnerFestlegen_Click(); };

  befSetupSpeziell =
      knopf(this, QStringLiteral("befSetupSpeziell"), QStringLiteral("Einstellungen spezial"), 120, 4455, 2175);
  befSetupSpeziell->setProperty("HelpContextID", 1009);
  befSetupSpeziell->Click = [this] { befSetupSpeziell_Click(); };
  BefOk = knopf(this, QStringLiteral("BefOk"), QStringLiteral("&Ok"), 5400, 4455, 1215);
  // Enter and Esc both press Ok: the dialog has no way out that discards the switches.
  BefOk->setDefault(true);
  BefOk->setCancel(true);
  BefOk->Click = [this] { BefOk_Click(); };

  // Shared by the font, colour and program buttons. Each handler sets every property it relies on
  // before opening the dialog, because the previous use leaves its own values behind.
  StdDialog = new vb::CommonDialog(QStringLiteral("StdDialog"), this);

  // A choice of the user's own, as against the entry the load selected.
  connect(kombiSortAtEnd, &QComboBox::activated, this, [this] { sortGewaehlt_ = true; });
  connect(comboKatalogStdLand, &QComboBox::activated, this, [this] { katalogGewaehlt_ = true; });

  setFixedSize(Twips::zuPixel(6735), Twips::zuPixel(4980));
}

void Setup::Form_Load() {
  if (vb::Forms::Hauptformular()) setWindowIcon(vb::Forms::Hauptformular()->widget()->windowIcon());
  SSTab->setTab(0);
  werte_ = EinstellungenLesen();
  // Reset on every load, so a choice made during an earlier showing of the same instance does not
  // count as a choice now.
  sortGewaehlt_ = katalogGewaehlt_ = false;

  kombiSortAtEnd->Clear();
  for (const SortAmEnde& s : SortAmEndeListe()) kombiSortAtEnd->AddItem(SortAmEndeEintrag(s));
  kombiSortAtEnd->setListIndex(werte_.sortAmEnde);

  comboAutoFormatCase->Clear();
  for (const QString& s : AutoFormatCaseListe()) comboAutoFormatCase->AddItem(s);
  comboAutoFormatCase->setListIndex(werte_.autoFormatCase);

  comboKatalogStdLand->Clear();
  // The box is sorted, so the entries show as A-, CH-, D-. On OK the selection is turned back into
  // a value by its text through KatalogLaenderListe, not by its position in the box.
  for (const char* land : {"D-", "A-", "CH-"}) comboKatalogStdLand->AddItem(QString::fromLatin1(land));
  comboKatalogStdLand->setListIndex(werte_.katalogLand);

  StrgAuswahl->setValue(werte_.auswahlOeffnen);
  StrgOrtPlz->setValue(werte_.ortAusPlz);
  strgAutoFormatTrim->setValue(werte_.autoFormatTrim);
  StrgAutoNameDoppelt->setValue(werte_.autoNameDoppelt);

  // Visibility comes from the stored settings and is written back at OK, so a hidden switch stays
  // hidden while keeping its stored value.
  strgCallByCall->setVisible(werte_.callByCallSichtbar);
  strgCallByCall->setValue(werte_.callByCall);
}

// Mode 0 is the window's own close box. Setting cancel keeps the form loaded, and BefOk_Click
// writes and hides it instead. For any other mode, unloading goes ahead untouched.
void Setup::Form_QueryUnload(int& cancel, int mode) {
  // The close box stores the switches like Ok; the caller's unload goes through.
  if (mode == 0) {
    cancel = 1;
    BefOk_Click();
  }
}

void Setup::BefOk_Click() {
  // Runs before the controls are read and written, so the caller's write batch is already open
  // when EinstellungenSchreiben stores the values.
  if (vorDemSchreiben) vorDemSchreiben();
  werte_.auswahlOeffnen = StrgAuswahl->Value();
  werte_.ortAusPlz = StrgOrtPlz->Value();
  werte_.autoNameDoppelt = StrgAutoNameDoppelt->Value();
  werte_.autoFormatCase = comboAutoFormatCase->ListIndex();
  werte_.autoFormatTrim = strgAutoFormatTrim->Value();
  werte_.sortAmEnde = kombiSortAtEnd->ListIndex();
  // indexOf returns -1 when the shown text is not in KatalogLaenderListe.
  werte_.katalogLand = KatalogLaenderListe().indexOf(comboKatalogStdLand->Text());
  // isHidden reflects only an explicit hide, so the result does not depend on whether the dialog
  // itself is on screen at that moment.
  werte_.callByCallSichtbar = !strgCallByCall->isHidden();
  werte_.callByCall = strgCallByCall->Value();
  EinstellungenSchreiben(werte_, sortGewaehlt_, katalogGewaehlt_);
  // The dialog is only hidden here; unloading it is left to the caller.
  Hide();
}

// The two key names are added to the key editor's list each time before it is shown. Its default
// instance is unloaded afterwards.
void Setup::befSetupSpeziell_Click() {
  SetupSpeziell& s = SetupSpeziell::get();
  s.txtSchlüssel->AddItem(QStringLiteral("FirstDataLine"));
  s.txtSchlüssel->AddItem(QStringLiteral("ImmerKlein"));
  s.Show(true);
  vb::DefaultInstance<SetupSpeziell>::Unload();
}

void Setup::befDatenOrdnerFestlegen_Click() {
  // The callback hands over the result of the main window's DatenSpeichern. This command's write
  // goes to disk immediately and is not part of the OK batch.
  DatenOrdnerVerlegen([] { return Main::get().DatenSpeichern(); });
}

void Setup::befExtern_Click(int index) {
  struct Programm {
    const char16_t* titel;
    const char16_t* filter;
    const char16_t* version;  // nullptr: the postcode program
  };
  static const Programm programme[] = {
      {u"Wo ist das D-Info 3.0 Startprogramm?", u"D-Info 3.0|DINFOWIN.EXE|", u"3.0"},
      {u"Wählen Sie ein externes PLZ-Programm", u"", nullptr},
      {u"Wo ist das D-Info 97 Startprogramm?", u"D-Info 97|Dinfo32.exe|", u"97"},
      {u"Wo ist das KlickTel 98  Startprogramm?", u"KlickTel 98|ktel32*.exe|", u"98"},
      {u"Wo ist das D-Info 99 Startprogramm?", u"D-Info 99|DInfo.exe|", u"99"},
  };
  // Any index outside the five table entries does nothing.
  if (index < 0 || index > 4) return;
  const Programm& p = programme[index];
  StdDialog->DialogTitle = QString::fromUtf16(p.titel);
  // Program files on Linux have no fixed extension: every file can be chosen as well.
  StdDialog->Filter = QString::fromUtf16(p.filter) + QStringLiteral("Programm|*.exe;*.com;*.bat;*.pif|Alle Dateien|*|");
  StdDialog->CancelError = true;
  StdDialog->Flags = vb::cdlOFNHideReadOnly | vb::cdlOFNPathMustExist | vb::cdlOFNFileMustExist;
  // Cleared so that the previous pick, which may belong to another program, is not offered again.
  StdDialog->InitDir.clear();
  StdDialog->FileName.clear();
  // A false result ends the handler without writing anything.
  if (!StdDialog->setAction(vb::cdlAktionOeffnen)) return;
  const QString datei = StdDialog->FileName;
  if (datei.isEmpty()) return;
  // The postcode program has its own key. The four directory programs share DInfoPrg and DInfoVer,
  // so registering one replaces whichever was registered before.
  if (!p.version) {
    IniSchreiben(QString(), QString(), QStringLiteral("ExtPlzSuche"), datei);
    return;
  }
  IniSchreiben(QString(), QString(), QStringLiteral("DInfoPrg"), datei);
  IniSchreiben(QString(), QString(), QStringLiteral("DInfoVer"), QString::fromUtf16(p.version));
}

void Setup::BefSetFont_Click(int index) {
  Main& m = Main::get();
  // The numbers 4 and 16 are passed to the font dialog as they stand.
  vb::TextBox& quelle = m.Feld(index == 0 ? 0 : 11);
  vb::SchriftDialogFuer(*StdDialog, quelle, 4, 16);
  // The remark-field button changes only Feld(11). Only the field-box button spreads the chosen
  // font further.
  if (index != 0) return;
  // Feld(0)'s font, as text, goes to every single-line box except 15 and 16. Multi-line boxes such
  // as the remark field keep their own font.
  for (int i = 0; i < 24; ++i) {
    if (m.Feld(i).MultiLine() || (i >= 15 && i <= 16)) continue;
    SchriftSetzen(&m.Feld(i), SchriftAlsText(&m.Feld(0)), QStringLiteral("Alles"));
  }
}

// Only Feld(0) receives the colour. Presetting Color from it lets the dialog open on the current
// background.
void Setup::BefSetBackCol_Click() {
  vb::TextBox& feld = Main::get().Feld(0);
  StdDialog->Color = vb::VbFarbe(feld.BackColor());
  StdDialog->setAction(vb::cdlAktionFarbe);
  feld.setBackColor(vb::QFarbe(StdDialog->Color));
}
