/*
 * A serial-mail dialog. The constructor places its controls through platz, which keeps each
 * rectangle in twips in twips_; Form_Resize and platzhalterGanzZeigen change only those rectangles
 * and then reapply them. Form_Load fills the two templates and starts ZeitInit, whose single tick
 * builds the address list from the record lines that DatenUebernehmen supplied along with the
 * field captions. Any click in the list updates the count caption, the send command and both
 * previews, which split the highlighted record into DatenFeld. Sending writes one file per marked
 * entry into the program folder and then calls Uebergabe, while sendet_ blocks a second send and
 * closing.
 */
#include "exchange/formen/expEMAIL.h"

#include "common/Fehler.h"
#include "common/Global.h"
#include "common/Hilfe.h"
#include "common/Pfade.h"
#include "common/Ton.h"
#include "exchange/ExterneProgramme.h"
#include "exchange/Serienmail.h"
#include "platform/dienste/Dialogs.h"
#include "platform/kit/Twips.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Fonts.h"
#include "platform/vb/Sanduhr.h"

#include <QCoreApplication>
#include <QLayout>
#include <QMenuBar>
#include <QStyle>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kHilfe = 253;
// The design's inner size.
constexpr int kBreite = 9000;
constexpr int kHoehe = 7200;

}  // namespace

// A static function object, so assigning it changes the hand-over for every instance;
// mnuEmailSend_Click skips the call when it is empty.
std::function<void(const QString&, const QString&)> expEMAIL::Uebergabe = ExterneProgramme::EmailDateienAnOutlook;

// The stored twips rectangle is the master copy: Form_Resize reapplies only what is in twips_, so
// a control placed without platz would not follow resizing.
void expEMAIL::platz(QWidget* w, int l, int t, int b, int h) {
  twips_[w] = QRect(l, t, b, h);
  Twips::setzen(w, l, t, b, h);
}

expEMAIL::expEMAIL() {
  setObjectName(u"expEMAIL"_s);
  setCaption(u"eMails versenden"_s);
  setFont(Fonts::schrift(u"MS Sans Serif"_s, 8.25));
  setProperty("HelpContextID", kHilfe);
  setBorderStyle(2);

  // flaeche_ is the surface below the menu bar; Form_Resize measures its size, not the window's.
  flaeche_ = vb::MenueLeisteUndFlaeche(this, Menue);

  auto beschriftung = [](QWidget* eltern, const QString& name, const QString& text) {
    auto* b = new vb::Label(eltern);
    b->setObjectName(name);
    b->setCaption(text);
    return b;
  };
  auto textfeld = [](QWidget* eltern, const QString& name, bool mehrzeilig) {
    auto* t = new vb::TextBox(eltern, mehrzeilig);
    t->setObjectName(name);
    if (mehrzeilig) t->setScrollBars(2);
    return t;
  };

  Rahmen1 = new vb::Frame(flaeche_);
  Rahmen1->setObjectName(u"Rahmen1"_s);
  Rahmen1->setCaption(u"Liste verfügbarer eMail-Kartulon"_s);
  platz(Rahmen1, 120, 60, 8760, 2880);
  bezMarkiere = beschriftung(Rahmen1, u"bezMarkiere"_s, u"Markiere"_s);
  platz(bezMarkiere, 120, 330, 855, 255);
  bezUnd = beschriftung(Rahmen1, u"bezUnd"_s, u"und"_s);
  platz(bezUnd, 2295, 330, 375, 255);
  // Two search fields of at most 8 characters each; their texts go to EmailListeBauen as the two
  // marks.
  for (int i = 0; i < 2; ++i) {
    auto* t = textfeld(Rahmen1, u"txtSuch_%1"_s.arg(i), false);
    t->setMaxLength(8);
    platz(t, i == 0 ? 1020 : 2715, 285, 1215, 315);
    txtSuch.set(i, t);
  }
  befGetEmailList = new vb::CommandButton(Rahmen1);
  befGetEmailList->setObjectName(u"befGetEmailList"_s);
  befGetEmailList->setCaption(u"&Neuwahl"_s);
  platz(befGetEmailList, 4080, 255, 1215, 375);
  Liste = new vb::ListBox(Rahmen1);
  Liste->setObjectName(u"Liste"_s);
  Liste->setMitMarken(true);
  Liste->setHorizontalScrollen(true);  // an address line is wider than the list
  platz(Liste, 120, 720, 8520, 2040);

  Rahmen2 = new vb::Frame(flaeche_);
  Rahmen2->setObjectName(u"Rahmen2"_s);
  Rahmen2->setCaption(u"Die (Serien-) eMail"_s);
  platz(Rahmen2, 120, 3000, 8760, 3960);
  bezPlatzhalter = beschriftung(Rahmen2, u"bezPlatzhalter"_s, u"Verfügbare Platzhalter"_s);
  platz(bezPlatzhalter, 120, 270, 1815, 255);
  ListeFelder = new vb::ListBox(Rahmen2);
  ListeFelder->setObjectName(u"ListeFelder"_s);
  ListeFelder->setSorted(true);
  platz(ListeFelder, 120, 540, 1815, 3300);
  const char16_t* tipps[] = {u"Feld ins in den Text kopieren", u"Feld ins Subjekt / Betreff kopieren"};
  // Index 1 sits at top 540 beside the subject template, index 0 at 960 beside the body; each
  // tooltip is taken by the same index.
  for (int i = 1; i >= 0; --i) {
    auto* b = new vb::CommandButton(Rahmen2);
    b->setObjectName(u"befFeldEinfg_%1"_s.arg(i));
    b->setCaption(u">"_s);
    b->setToolTip(QString::fromUtf16(tipps[i]));
    platz(b, 2010, i == 1 ? 540 : 960, 315, 315);
    // i is captured by value, so each button passes its own index.
    b->Click = [this, i] { befFeldEinfg_Click(i); };
    befFeldEinfg.set(i, b);
  }
  bezMail = beschriftung(Rahmen2, u"bezMail"_s, u"Die Mail"_s);
  platz(bezMail, 2400, 270, 1500, 255);
  Bezeichnung3 = beschriftung(Rahmen2, u"Bezeichnung3"_s, u"Die Vorschau"_s);
  platz(Bezeichnung3, 5580, 270, 1500, 255);
  // Index 0 is the body: multi-line with a vertical scroll bar and up to 999 characters; index 1
  // is the one-line subject of up to 75. Each template's Change refreshes only its own preview,
  // and the previews are locked.
  for (int i = 1; i >= 0; --i) {
    const bool koerper = i == 0;
    auto* vorlage = textfeld(Rahmen2, u"Text1_%1"_s.arg(i), koerper);
    vorlage->setMaxLength(koerper ? 999 : 75);
    platz(vorlage, 2400, koerper ? 960 : 540, 3060, koerper ? 2880 : 315);
    vorlage->Change = [this, i] { Text1_Change(i); };
    Text1.set(i, vorlage);
    auto* vorschau = textfeld(Rahmen2, u"Text2_%1"_s.arg(i), koerper);
    vorschau->setLocked(true);
    platz(vorschau, 5580, koerper ? 960 : 540, 3060, koerper ? 2880 : 315);
    Text2.set(i, vorschau);
  }

  ProgressBar = new vb::ProgressBar(flaeche_);
  ProgressBar->setObjectName(u"ProgressBar"_s);
  ProgressBar->setRange(0, 100);
  ProgressBar->setTextVisible(false);
  ProgressBar->setVisible(false);
  // The progress bar fills the bottom 240 twips of the design surface, from 0 to 100.
  platz(ProgressBar, 0, kHoehe - 240, kBreite, 240);

  ZeitInit = new vb::Timer(this);
  ZeitInit->setObjectName(u"ZeitInit"_s);
  // Disabled until Form_Load, so the list is built only after loading has returned; ZeitInit_Timer
  // disables it again, so it fires once.
  ZeitInit->setInterval(333);
  ZeitInit->setEnabled(false);
  ZeitInit->Tick = [this] { ZeitInit_Timer(); };

  // Each row names its parent menu, the top row none; only the send and back rows carry handlers.
  const std::vector<vb::MenuZeile> tabelle = {
      {u""_s, u"mnueMails"_s, -1, u"&eMails"_s, QKeySequence(), {}},
      {u"mnueMails"_s, u"mnueMailSend"_s, -1, u"An »&Outlook Express 4« übergeben"_s, QKeySequence(Qt::Key_F5),
       [this](int) { mnuEmailSend_Click(); }},
      {u"mnueMails"_s, u"mnuStrich"_s, -1, u"-"_s, QKeySequence(), {}},
      {u"mnueMails"_s, u"mnuEnde"_s, -1, u"&Zurück"_s, QKeySequence(Qt::Key_F12), [this](int) { mnuEnde_Click(); }},
  };
  menue_ = std::make_unique<vb::MenuBaum>(this, Menue, tabelle);
  mnueMailSend = menue_->item(u"mnueMailSend"_s);
  mnuEnde = menue_->item(u"mnuEnde"_s);

  befGetEmailList->Click = [this] { befGetEmailList_Click(); };
  Liste->Click = [this] { Liste_Click(); };
  ListeFelder->DblClick = [this] { ListeFelder_DblClick(); };

  setTabOrder(txtSuch(0).editor(), txtSuch(1).editor());
  setTabOrder(txtSuch(1).editor(), befGetEmailList);
  setTabOrder(befGetEmailList, Liste);
  setTabOrder(Liste, ListeFelder);
  setTabOrder(ListeFelder, &befFeldEinfg(1));
  setTabOrder(&befFeldEinfg(1), &befFeldEinfg(0));
  setTabOrder(&befFeldEinfg(0), Text1(1).editor());
  setTabOrder(Text1(1).editor(), Text1(0).editor());
  setTabOrder(Text1(0).editor(), Text2(1).editor());
  setTabOrder(Text2(1).editor(), Text2(0).editor());

  // The design size describes the surface below the menu, so the menu bar's height is added to the
  // window.
  resize(Twips::zuPixel(kBreite), Twips::zuPixel(kHoehe) + Menue->sizeHint().height());
}

void expEMAIL::Form_Load() {
  if (vb::FormBase* haupt = vb::Forms::Hauptformular()) setWindowIcon(haupt->widget()->windowIcon());
  for (int k = 0; k < 2; ++k) {
    Text1(k).setText(EmailVorlageLesen(AktuelleDatei, k));
    // The caret goes to the end, so a placeholder inserted before the user moves it lands after
    // the existing text.
    Text1(k).setSelStart(static_cast<int>(Text1(k).Text().size()));
  }
  // Nothing is marked before the list is built.
  mnueMailSend->setEnabled(false);
  ZeitInit->setEnabled(true);
}

void expEMAIL::DatenUebernehmen(const QStringList& zeilen, const Bezeichnungen& bezeichnungen) {
  zeilen_ = zeilen;
  bezeichnungen_ = bezeichnungen;
  // Captions first, then the width check on them, then the previews that name fields by them.
  ListeFelder->setItems(QStringList(bezeichnungen.begin(), bezeichnungen.end()));
  platzhalterGanzZeigen();
  VorschauAktualisieren(0);
  VorschauAktualisieren(1);
}

// Every caption shows whole in the list of placeholders, in any font and dpi and after any renaming: a list
// too narrow for its widest caption grows, what stands right of it moves along and the dialog grows by as
// much, so that the templates and the previews keep their widths.
void expEMAIL::platzhalterGanzZeigen() {
  // The margin in pixels is both frame edges plus a vertical scroll bar, so the widest caption
  // still shows when a scroll bar appears.
  const int rand = 2 * ListeFelder->frameWidth() +
                   ListeFelder->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ListeFelder);
  // A pixel more: twips round to whole pixels.
  const int mehr = Twips::ausPixel(ListeFelder->breitesteZeile() + rand + 1) - tw(ListeFelder).width();
  // A list already wide enough leaves everything in place.
  if (mehr <= 0) return;
  tw(ListeFelder).setWidth(tw(ListeFelder).width() + mehr);
  for (QWidget* w :
       {static_cast<QWidget*>(&befFeldEinfg(0)), static_cast<QWidget*>(&befFeldEinfg(1)),
        static_cast<QWidget*>(bezMail), static_cast<QWidget*>(Bezeichnung3), static_cast<QWidget*>(&Text1(0)),
        static_cast<QWidget*>(&Text1(1)), static_cast<QWidget*>(&Text2(0)), static_cast<QWidget*>(&Text2(1))})
    tw(w).translate(mehr, 0);
  // Form_Resize keeps the template width: with Rahmen2 wider by mehr and Text1 further right by
  // mehr, (width − left − 240) / 2 stays the same. Example: if the caption needs 2100 twips
  // against 1815, mehr is 285, and the list, the controls right of it and the dialog all grow or
  // move by 285.
  resize(width() + Twips::zuPixel(mehr), height());
  Form_Resize();
}

void expEMAIL::Form_QueryUnload(int& cancel, int mode) {
  if (mode != 0) return;
  // Only this mode is cancelled and turned into hiding; every other mode unloads as usual.
  cancel = 1;
  // While mails go out the close box does nothing: the batch must not lose its window.
  if (!sendet_) mnuEnde_Click();
}

void expEMAIL::Form_Resize() {
  // The surface below the menu bar takes its new size first.
  if (layout()) layout()->activate();
  const int breite = Twips::ausPixel(flaeche_->width());
  const int hoehe = Twips::ausPixel(flaeche_->height());
  // Each dimension is laid out anew only above 4000 twips; below that, the last rectangles stay.
  if (breite > 4000) {
    tw(Rahmen1).setWidth(breite - 2 * tw(Rahmen1).left());
    tw(Liste).setWidth(tw(Rahmen1).width() - 2 * tw(Liste).left());
    tw(Rahmen2).setWidth(tw(Rahmen1).width());
    // At the design size: (8760 − 2400 − 240) / 2 = 3060, and the preview starts at 2400 + 3060 +
    // 120 = 5580, exactly as constructed.
    const int w = (tw(Rahmen2).width() - tw(&Text1(0)).left() - 240) / 2;
    for (int k = 0; k < 2; ++k) {
      tw(&Text1(k)).setWidth(w);
      tw(&Text2(k)).setWidth(w);
      tw(&Text2(k)).moveLeft(tw(&Text1(k)).left() + w + 120);
    }
    tw(Bezeichnung3).moveLeft(tw(&Text2(1)).left());
    tw(ProgressBar).setWidth(breite);
  }
  if (hoehe > 4000) {
    // At height 7200 this gives 2880 for Rahmen1, so Rahmen2 starts at 2·60 + 2880 = 3000 with
    // height 7200 − 3000 − 240 = 3960: the design values.
    tw(Rahmen1).setHeight(static_cast<int>(hoehe / 2.5));
    tw(Liste).setHeight(tw(Rahmen1).height() - tw(Liste).top() - 120);
    tw(Rahmen2).moveTop(2 * tw(Rahmen1).top() + tw(Rahmen1).height());
    tw(Rahmen2).setHeight(hoehe - tw(Rahmen2).top() - 240);
    // Only the placeholder list, the body template and the body preview stretch down; the one-line
    // subject fields keep their height.
    for (QWidget* w :
         {static_cast<QWidget*>(ListeFelder), static_cast<QWidget*>(&Text1(0)), static_cast<QWidget*>(&Text2(0))})
      tw(w).setHeight(tw(Rahmen2).height() - tw(w).top() - 120);
    tw(ProgressBar).moveTop(hoehe - 240);
  }
  // Every recorded rectangle is applied, changed or not.
  for (auto it = twips_.cbegin(); it != twips_.cend(); ++it)
    Twips::setzen(it.key(), it->left(), it->top(), it->width(), it->height());
}

void expEMAIL::ZeitInit_Timer() {
  ZeitInit->setEnabled(false);
  befGetEmailList_Click();
}

void expEMAIL::befGetEmailList_Click() {
  Sanduhr sanduhr;
  ProgressBar->setValue(0);
  ProgressBar->setVisible(true);
  Liste->Clear();
  // Refresh repaints the bar while the list is still being built.
  EmailListe liste = EmailListeBauen(zeilen_, txtSuch(0).Text(), txtSuch(1).Text(), [this](int prozent) {
    ProgressBar->setValue(prozent);
    ProgressBar->Refresh();
  });
  Liste->setItemsMitMarken(liste.eintraege, std::move(liste.markiert));
  // Highlighting the first entry runs Liste_Click through the list; an empty list cannot highlight
  // anything, so caption, menu and previews are updated directly.
  if (Liste->ListCount() > 0)
    Liste->setListIndex(0);
  else
    Liste_Click();
  ProgressBar->setVisible(false);
}

void expEMAIL::Liste_Click() {
  // Example caption: 3 marked of 10 gives "3 von 10 …".
  const int n = Liste->SelCount();
  Rahmen1->setCaption(QString::number(n) + u" von "_s + QString::number(Liste->ListCount()) +
                      u" eMail-Kartulon ausgewählt"_s);
  mnueMailSend->setEnabled(n != 0 && !sendet_);
  VorschauAktualisieren(0);
  VorschauAktualisieren(1);
}

void expEMAIL::VorschauAktualisieren(int index) {
  // A Change can arrive before both controls of an index are in their arrays; then nothing is
  // done.
  if (!Text1.has(index) || !Text2.has(index)) return;
  // Without a highlighted entry record 0 is shown; a position outside the record lines splits an
  // empty record. DatenFeld is shared with mnuEmailSend_Click, which reads it right after this.
  const int position = Liste->ListIndex() >= 0 ? EmailEintragPosition(Liste->List(Liste->ListIndex())) : 0;
  DatensatzZerlegen(position >= 0 && position < zeilen_.size() ? zeilen_[position] : QString());
  Text2(index).setText(EmailVorschau(Text1(index).Text(), DatenFeld, bezeichnungen_, index));
}

void expEMAIL::befFeldEinfg_Click(int index) {
  const int i = ListeFelder->ListIndex();
  if (i < 0) return;
  // The caption is inserted as "{caption} " at the caret, replacing any selection.
  Text1(index).setSelText(u'{' + ListeFelder->List(i) + u"} "_s);
  Text1(index).SetFocus();
  // Clearing the choice means a further click inserts nothing until a field is picked again.
  ListeFelder->setListIndex(-1);
}

void expEMAIL::mnuEmailSend_Click() {
  if (sendet_ || Liste->SelCount() == 0) return;
  // Both templates are saved before the batch, whatever happens to the files.
  for (int k = 0; k < 2; ++k) EmailVorlageSpeichern(AktuelleDatei, k, Text1(k).Text());

  sendet_ = true;
  mnueMailSend->setEnabled(false);
  Liste->setEnabled(false);
  ProgressBar->setValue(0);
  ProgressBar->setVisible(true);
  // The program folder is walked once for the whole batch; every mail is a new file in it.
  const QString ordnerPfad = ProgrammOrdner();
  const Ordnertor::Ordner ordner = Ordnertor::ordnerOeffnen(ordnerPfad);
  QStringList nichtGeschrieben;
  // The count is taken once; the list is disabled during the loop.
  const int anzahl = Liste->ListCount();
  for (int i = 0; i < anzahl; ++i) {
    // For 5 entries the bar shows 0, 25, 50, 75 and 100; a single entry leaves it at 0 and avoids
    // dividing by zero.
    if (anzahl >= 2) ProgressBar->setValue(i * 100 / (anzahl - 1));
    if (!Liste->Selected(i)) continue;
    Liste->setListIndex(i);  // rebuilds both previews and splits this record
    // A file that cannot be written is missing from the hand-over, and named; the others go.
    if (const int fehler =
            EmailDateiSchreiben(ordner, Clock::now(), i, DatenFeld[14], Text2(1).Text(), Text2(0).Text()))
      nichtGeschrieben << u'»' + DatenFeld[14] + u"«: "_s + FehlerText(fehler);
    // Repaints and timers run between mails, while keys and clicks are held back.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  ProgressBar->setVisible(false);
  if (!nichtGeschrieben.isEmpty())
    MsgBox(EmailNennung(nichtGeschrieben,
                        u"Diese eMail konnte im Ordner »"_s + ordnerPfad +
                            u"« nicht geschrieben werden und wird nicht übertragen"_s,
                        u" eMails konnten im Ordner »"_s + ordnerPfad +
                            u"« nicht geschrieben werden und werden nicht übertragen"_s),
           vb::vbOKOnly + vb::vbExclamation, u"eMails nicht geschrieben"_s);
  // The hand-over gets the folder and the pattern, not the written files, and runs even when some
  // files failed.
  if (Uebergabe) Uebergabe(ordnerPfad, u"X-eMail-*.txt"_s);
  // Liste_Click, after sendet_ is cleared, enables the send command again when entries are still
  // marked.
  sendet_ = false;
  Liste->setEnabled(true);
  Liste_Click();

  // The pause is divided by 1000 for Warten: 1500 gives 1.5.
  Warten(static_cast<float>(ExterneProgramme::pausen().vorFrage) / 1000.0f);
  TonAusgeben(u"#SystemExclamation");
  // No is the default button; any answer other than Yes hides the dialog.
  if (MsgBox(u"Möchten Sie weitere eMails schreiben?"_s, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2,
             u"Weitere eMails?"_s) != vb::vbYes)
    mnuEnde_Click();
}
