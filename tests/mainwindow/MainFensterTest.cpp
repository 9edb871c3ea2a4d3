// The main window's controls as designed: containers, places, typing limits, fonts, help topics and the
// order in which Tab visits them.
#include "common/Global.h"
#include "common/Ini.h"
#include "mainwindow/Main.h"
#include "platform/dienste/Dialogs.h"
#include "platform/dienste/FontObject.h"
#include "platform/kit/Dienste.h"
#include "platform/kit/Twips.h"
#include "support/kern/TestUmgebung.h"

#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <ostream>

// Googletest uses this overload when an EXPECT_EQ on two QRects fails, so the message reads "(x,
// y, width, height)" instead of raw bytes. It is defined at global scope, beside QRect, so that
// the lookup finds it.
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << "(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}

namespace {

// One box's design: the container's object name, its place and size in twips, its typing limit,
// its font face and point size, and its help context id.
struct Feldentwurf {
  const char* container;
  // Built with QRect's (x, y, width, height) constructor and compared whole with what
  // Twips::rechteck reads back, so all four numbers must match exactly.
  QRect lage;  // twips
  int maxLength;
  const char* schrift;
  // Fractional sizes such as 8.25 are compared with EXPECT_DOUBLE_EQ, which allows a few units in
  // the last place and nothing more.
  double groesse;
  int hilfe;  // 0: none
};

// The design of the 24 field boxes, by index.
const Feldentwurf kFelder[24] = {
    {"Rahmen2", {120, 480, 2175, 330}, 20, "Arial", 9, 200},
    {"Rahmen3", {2400, 480, 2895, 315}, 50, "Arial", 8.25, 200},
    {"Rahmen3", {120, 480, 2175, 315}, 50, "Arial", 8.25, 200},
    {"Rahmen3", {120, 1080, 5175, 315}, 50, "Arial", 8.25, 200},
    {"Rahmen3", {120, 1680, 855, 315}, 8, "Arial", 8.25, 30},
    {"Rahmen3", {1080, 1680, 4215, 315}, 45, "Arial", 8.25, 200},
    {"Rahmen3", {120, 2280, 1455, 315}, 20, "Arial", 8.25, 200},
    {"Rahmen1", {120, 480, 1695, 315}, 40, "Arial", 8.25, 200},
    {"Rahmen1", {120, 1080, 1695, 315}, 40, "Arial", 8.25, 200},
    {"Rahmen2", {120, 1080, 2175, 315}, 20, "Arial", 8.25, 200},
    {"Rahmen3", {1680, 2280, 1935, 315}, 90, "Arial", 8.25, 200},
    {"Rahmen4", {120, 720, 3615, 2055}, 1024, "Courier New", 9.75, 200},
    {"Rahmen1", {1920, 480, 1815, 315}, 40, "Arial", 8.25, 200},
    {"Rahmen1", {1920, 1080, 1815, 315}, 40, "Arial", 8.25, 200},
    {"Rahmen1", {120, 1680, 1695, 315}, 80, "Arial", 8.25, 0},
    {"Flaeche", {3720, 5280, 975, 225}, 20, "MS Sans Serif", 8.25, 200},
    {"Flaeche", {3720, 5520, 975, 225}, 20, "MS Sans Serif", 8.25, 200},
    {"Rahmen6", {120, 480, 1215, 315}, 10, "Arial", 8.25, 200},
    {"Rahmen6", {1560, 480, 1215, 315}, 8, "Arial", 8.25, 200},
    {"Rahmen6", {120, 1080, 2655, 315}, 27, "Arial", 8.25, 200},
    {"Rahmen4", {1080, 240, 1215, 315}, 10, "Arial", 8.25, 200},
    {"Rahmen3", {3720, 2280, 1575, 315}, 90, "Arial", 8.25, 200},
    {"Rahmen1", {1920, 1680, 1815, 315}, 80, "Arial", 8.25, 0},
    {"Flaeche", {8760, 240, 975, 225}, 9, "MS Sans Serif", 8.25, 200},
};

}  // namespace

// The fixture adds nothing; all set-up and tear-down come from KartulonTest.
class MainFensterTest : public KartulonTest {};

// The window as constructed, before its start-up lays it out and applies the user's fonts.
TEST_F(MainFensterTest, FieldBoxesAsDesigned) {
  // The window is built on the stack and only constructed, not shown, so every value checked below
  // comes straight from the constructor.
  Main m;
  for (int i = 0; i < 24; ++i) {
    // Tags every failure in this pass with the box's index, which is also its row in kFelder.
    SCOPED_TRACE(i);
    const Feldentwurf& e = kFelder[i];
    vb::TextBox& box = m.Feld(i);
    // The name is "Feld_" plus the index padded to two digits with '0' (width 2, base 10): index 4
    // gives "Feld_04" and index 11 gives "Feld_11".
    EXPECT_EQ(box.objectName(), QStringLiteral("Feld_%1").arg(i, 2, 10, QChar(u'0')));
    EXPECT_EQ(box.parentWidget()->objectName(), QLatin1String(e.container));
    EXPECT_EQ(Twips::rechteck(&box), e.lage);
    EXPECT_EQ(box.MaxLength(), e.maxLength);
    EXPECT_EQ(vb::WidgetFont(&box).fontName(), QLatin1String(e.schrift));
    // The size that fontSize() yields is dereferenced before it is compared with the design point
    // size.
    EXPECT_DOUBLE_EQ(*vb::WidgetFont(&box).fontSize(), e.groesse);
    // The help id is a dynamic property. A box without it reads 0 through toInt(), which the table
    // uses for "no topic", as for indexes 14 and 22.
    EXPECT_EQ(box.property("HelpContextID").toInt(), e.hilfe);
    // Only box 11, with the 1024-character limit, accepts several lines.
    EXPECT_EQ(box.MultiLine(), i == 11);
    // Boxes 15, 16 and 23 only display values: they are out of the Tab order and locked against
    // typing, and box 23 is also hidden.
    const bool anzeige = i == 15 || i == 16 || i == 23;
    EXPECT_EQ(box.TabStop(), !anzeige);
    EXPECT_EQ(box.Locked(), anzeige);
    // isVisibleTo(&m) asks whether the box would show once the window does, so it works even
    // though m is never shown.
    EXPECT_EQ(box.isVisibleTo(&m), i != 23);
    // The caption stands in the same container, at the box's left, just above it (15, 16, 20: beside it).
    vb::Label& bez = m.Bezeichnung1(i);
    // Each box's caption, Bezeichnung1 with the same index, must sit in the same container as the
    // box.
    EXPECT_EQ(bez.parentWidget(), box.parentWidget());
    // Every caption is 195 twips high, whatever its place.
    EXPECT_EQ(Twips::rechteck(&bez).height(), 195);
    if (i == 15 || i == 16) {
      // Captions 15 and 16 sit to the right at x 2760, on the same top as their box.
      EXPECT_EQ(Twips::rechteck(&bez).topLeft(), QPoint(2760, e.lage.top()));
    } else if (i == 20) {
      // Box 20 sits at (1080, 240), so its caption at (120, 300) lies to its left rather than
      // above it.
      EXPECT_EQ(Twips::rechteck(&bez).topLeft(), QPoint(120, 300));
    } else {
      EXPECT_EQ(Twips::rechteck(&bez).left(), e.lage.left());
      // QRect::bottom() is top + height - 1. For box 0 (top 480) the caption's bottom must be
      // below 480 and its top above 80, so with height 195 its top must lie between 81 and 285.
      EXPECT_LT(Twips::rechteck(&bez).bottom(), e.lage.top());
      EXPECT_GT(Twips::rechteck(&bez).top(), e.lage.top() - 400);
    }
    // Box 11's caption is hidden as well as box 23's, although box 11 itself stays visible.
    EXPECT_EQ(bez.isVisibleTo(&m), i != 11 && i != 23);
  }
}

TEST_F(MainFensterTest, OtherControlsAsDesigned) {
  Main m;
  // One expected control: the widget, the object name of its parent, and its place in twips.
  struct Fall {
    QWidget* w;
    const char* container;
    QRect lage;
  };
  const Fall faelle[] = {
      {m.Rahmen0, "Flaeche", {120, 5160, 2415, 615}},
      {m.Rahmen1, "Flaeche", {5640, 600, 3855, 2175}},
      {m.Rahmen2, "Flaeche", {120, 3480, 2415, 1575}},
      {m.Rahmen3, "Flaeche", {120, 600, 5415, 2775}},
      {m.Rahmen4, "Flaeche", {5640, 2880, 3855, 2895}},
      {m.Rahmen6, "Flaeche", {2640, 3480, 2895, 1575}},
      {m.TxtSuche, "Rahmen0", {120, 240, 2175, 285}},
      {m.befZoom, "Rahmen4", {3120, 270, 615, 255}},
      // The age and the day counts are a little larger than designed, so that the free fonts fit.
      {&m.bezInfo2(20), "Rahmen4", {2400, 240, 1335, 420}},
      {m.Liste, "Flaeche", {120, 5880, 9375, 450}},
      {m.ListeSort, "Flaeche", {7080, 6360, 855, 225}},
      {m.BezListeStd, "Flaeche", {5520, 6360, 1455, 255}},
      {m.BezListeKom, "Flaeche", {8040, 6360, 1455, 255}},
      {m.Toolbar, "Flaeche", {0, 0, 8415, 450}},
      {m.ProgressBar, "Main", {120, 6480, 1485, 225}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.w->objectName().toStdString());
    // The parent is compared by object name, so a control put into another container of the right
    // size still fails.
    EXPECT_EQ(f.w->parentWidget()->objectName(), QLatin1String(f.container));
    // The whole rectangle must equal the design, unlike the day counts checked next.
    EXPECT_EQ(Twips::rechteck(f.w), f.lage);
  }
  // The day counts keep their left and width and move within their place onto the line of their dates.
  for (const Fall& f :
       {Fall{m.bezZeit1, "Flaeche", {4695, 5280, 915, 255}}, Fall{m.bezZeit2, "Flaeche", {4695, 5520, 915, 255}}}) {
    SCOPED_TRACE(f.w->objectName().toStdString());
    EXPECT_EQ(f.w->parentWidget()->objectName(), QLatin1String(f.container));
    // For the day counts only the left edge and the width are fixed. The rectangle must still fit
    // inside the design one: for bezZeit1, any top from 5280 with top + height no more than 5535
    // passes.
    const QRect lage = Twips::rechteck(f.w);
    EXPECT_EQ(lage.left(), f.lage.left());
    EXPECT_EQ(lage.width(), f.lage.width());
    // On failure the actual top and height are printed, so the amount of the move can be seen.
    EXPECT_TRUE(f.lage.contains(lage)) << lage.y() << " " << lage.height();
  }
  EXPECT_EQ(m.Rahmen0->Caption(), QStringLiteral("Adresse suchen"));
  EXPECT_EQ(m.Rahmen1->Caption(), QStringLiteral("Rufnummern"));
  EXPECT_EQ(m.Rahmen2->Caption(), QStringLiteral("Sonstiges"));
  EXPECT_EQ(m.Rahmen3->Caption(), QStringLiteral("Anschrift"));
  EXPECT_EQ(m.Rahmen4->Caption(), QStringLiteral("Bemerkungen"));
  EXPECT_EQ(m.Rahmen6->Caption(), QStringLiteral("Bankverbindung"));
  // The search box's typing limit is 35 characters.
  EXPECT_EQ(m.TxtSuche->MaxLength(), 35);
  EXPECT_EQ(m.befZoom->Caption(), QStringLiteral("zoom"));
  EXPECT_EQ(m.befZoom->toolTip(), QString::fromUtf16(u"Eingabe-Feld vergrößern"));
  // The search timer starts disabled and the time-out timer starts running; both intervals are
  // checked exactly.
  EXPECT_EQ(m.zeitSuche->Interval(), 333);
  EXPECT_FALSE(m.zeitSuche->Enabled());
  EXPECT_EQ(m.ZeitTimeOut->Interval(), 25001);
  EXPECT_TRUE(m.ZeitTimeOut->Enabled());
  // ListeSort is hidden yet sorted, while the visible Liste keeps the order in which lines are
  // added.
  EXPECT_FALSE(m.ListeSort->isVisibleTo(&m));
  EXPECT_TRUE(m.ListeSort->Sorted());
  EXPECT_FALSE(m.Liste->Sorted());
  EXPECT_FALSE(m.ProgressBar->isVisibleTo(&m));
  EXPECT_FALSE(m.BezListeStd->isVisibleTo(&m));
  EXPECT_EQ(vb::WidgetFont(m.BezListeStd).fontName(), QStringLiteral("Arial"));
  // The size is read from QFont directly here, unlike the field boxes, which go through
  // vb::WidgetFont.
  EXPECT_DOUBLE_EQ(m.BezListeStd->font().pointSizeF(), 12);
  EXPECT_TRUE(m.BezListeStd->font().bold());
  EXPECT_DOUBLE_EQ(m.BezListeKom->font().pointSizeF(), 8.25);
  EXPECT_TRUE(m.BezListeKom->font().bold());
  EXPECT_TRUE(m.font().bold());
  EXPECT_EQ(vb::WidgetFont(m.Liste).fontName(), QStringLiteral("MS Sans Serif"));
  EXPECT_FALSE(m.Liste->font().bold());
  EXPECT_EQ(m.Caption(), QStringLiteral("Kartulon"));
  EXPECT_FALSE(m.windowIcon().isNull());
  // The design client area.
  EXPECT_EQ(m.ScaleWidth(), 9675);
  // Both values are in twips and must match the design exactly.
  EXPECT_EQ(m.ScaleHeight(), 7080);
}

TEST_F(MainFensterTest, ToolbarButtonsAndStatusPanelsInOrder) {
  Main m;
  // Object names of the toolbar actions, left to right.
  const QStringList tasten = {"Ende",
                              "Laden",
                              "Speichern",
                              "Drucken",
                              "Foto",
                              "Umschlag",
                              "Telefon",
                              "Ordne01",
                              "OrdneAZ",
                              "Suchen",
                              "ListeNeu",
                              "ListeKopieren",
                              QString::fromUtf16(u"ListeLöschen"),
                              "LaufPos1",
                              "LaufBw",
                              "LaufFw",
                              "LaufEnde"};
  QStringList reihe;
  // actions() returns the toolbar's actions in order, so an added, missing or moved button fails
  // the list comparison.
  for (QAction* a : m.Toolbar->actions()) reihe << a->objectName();
  EXPECT_EQ(reihe, tasten);
  // Button() finds a button by its action's object name.
  EXPECT_EQ(m.Toolbar->Button("Umschlag")->toolTip(), QStringLiteral("Umschlag drucken"));
  EXPECT_EQ(m.Toolbar->Button("Telefon")->toolTip(), QString::fromUtf16(u"Telefonnummer per Modem wählen"));
  EXPECT_EQ(m.Toolbar->Button("LaufEnde")->toolTip(), QStringLiteral("Zur letzten Adresse"));
  // Every button must carry an icon, and a failure names the action that lacks one.
  for (QAction* a : m.Toolbar->actions()) EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();

  // One status panel: the key it is looked up by, its tooltip, and the text it starts with.
  struct Panel {
    const char* key;
    const char16_t* tip;
    const char* text;
  };
  const Panel panels[] = {
      {"Status", u"Allgemeiner Hinweis", "Status"},
      {"Position", u"Position innerhalb der Kartulonliste", " Pos. 888 von 888 "},
      {"Index", u"Adress-Index", " #88888 "},
      {"Unsaved", u"* für nicht gespeichert", " * "},
      {"Datum", u"Aktuelles Datum", ""},
      {"Zeit", u"Aktuelle Uhrzeit", ""},
  };
  // Starting at -1 lets the first panel pass even at x 0, because the check is strictly greater.
  int x = -1;
  for (const Panel& p : panels) {
    QLabel* l = m.StatusBar->Panel(QLatin1String(p.key));
    // ASSERT ends the test if a panel is missing, since the pointer is used on the following
    // lines.
    ASSERT_NE(l, nullptr) << p.key;
    EXPECT_EQ(l->toolTip(), QString::fromUtf16(p.tip));
    // The starting text is compared exactly, spaces included; Datum and Zeit start empty.
    EXPECT_EQ(l->text(), QLatin1String(p.text));
    // Each panel must lie strictly to the right of the one before it, which fixes the order of all
    // six.
    EXPECT_GT(l->x(), x) << p.key;  // left to right in this order
    x = l->x();
  }
}

// A text longer than the typing limit (from a file or an import) is shown whole; typing stops at it.
TEST_F(MainFensterTest, TypingLimitDoesNotCutLongerTexts) {
  // Uses the window that Main::get() returns rather than a local one, as the running program does.
  Main& m = Main::get();
  // Sixty characters, far over box 4's limit of 8 in kFelder.
  const QString lang(60, u'x');
  // Setting the text by code is not bound by MaxLength, so the whole text stays.
  m.Feld(4).setText(lang);
  EXPECT_EQ(m.Feld(4).Text(), lang);
  m.Feld(4).setText(QStringLiteral("1234567"));
  m.Feld(4).setSelStart(7);
  // With 7 characters and the cursor at the end, only "8" fits within the limit of 8; the "9" is
  // dropped, giving "12345678".
  m.Feld(4).typeText(QStringLiteral("89"));
  EXPECT_EQ(m.Feld(4).Text(), QStringLiteral("12345678"));
}

TEST_F(MainFensterTest, TabOrderFromTheSearchBox) {
  Main& m = Main::get();
  // The window must be shown and active before key clicks move the focus.
  m.show();
  QApplication::setActiveWindow(&m);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  m.TxtSuche->SetFocus();
  // Focus lands on the TextBox's inner editor, not on the box itself, so every check compares with
  // editor().
  ASSERT_EQ(QApplication::focusWidget(), m.TxtSuche->editor());
  // The 21 boxes that keep a tab stop, in Tab order; 15, 16 and 23 are absent because they have
  // none.
  const int felder[] = {2, 1, 3, 4, 5, 6, 10, 21, 7, 8, 12, 13, 14, 22, 17, 18, 19, 0, 9, 20, 11};
  for (int i : felder) {
    // Each Tab goes to whatever holds the focus now, so every step starts where the last one
    // ended.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), m.Feld(i).editor()) << "expected Feld " << i;
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  // After the last box (11) the focus moves to the list.
  EXPECT_EQ(QApplication::focusWidget(), m.Liste);
  // The zoom button is last; it shows once the window is wide enough.
  m.resize(Twips::zuPixel(12000), m.height());
  ASSERT_TRUE(m.befZoom->isVisible());
  // The key is sent to the list directly, since the resize could have moved the focus.
  QTest::keyClick(m.Liste, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), m.befZoom);
  QTest::keyClick(m.befZoom, Qt::Key_Tab);
  // After the zoom button the order wraps round to the search box.
  EXPECT_EQ(QApplication::focusWidget(), m.TxtSuche->editor());
  // A box taken out of the order (the per-file NoTabStop settings) is passed over.
  m.Feld(1).setTabStop(false);
  m.Feld(2).SetFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  // With box 1 out of the order, Tab from box 2 skips to box 3.
  EXPECT_EQ(QApplication::focusWidget(), m.Feld(3).editor());
  // Box 1 is put back so that the Shift+Tab check below runs on the full order.
  m.Feld(1).setTabStop(true);
  // Shift+Tab goes back along the same order.
  m.Feld(1).SetFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  // Going back from box 1 lands on box 2, which comes before it in the forward order.
  EXPECT_EQ(QApplication::focusWidget(), m.Feld(2).editor());
}

TEST_F(MainFensterTest, F1InAFieldBoxOpensItsHelpTopic) {
  Main& m = Main::get();
  QList<int> themen;
  // setHelpHandler returns the handler it replaces; it is kept so it can be put back after the key
  // presses. The new one only records the topic number.
  const auto desProgramms = vb::Forms::setHelpHandler([&](int thema) { themen << thema; });
  m.show();
  QApplication::setActiveWindow(&m);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  // The topics are 30 for box 4, 200 for box 1 and 0 for box 14, as in kFelder.
  for (int i : {4, 1, 14}) {
    m.Feld(i).SetFocus();
    QTest::keyClick(m.Feld(i).editor(), Qt::Key_F1);
  }
  // The program's own handler goes back before the checks, so later tests get it again.
  vb::Forms::setHelpHandler(desProgramms);
  EXPECT_EQ(themen, (QList<int>{30, 200}));  // Feld(14) has no topic
}

// F1 in a message box or an input box with a Help button (the kit's own boxes) hands the page that the button
// opens to the desktop, and the box stays open: the question of "Statistik" › "Kartulon mit..." and the
// refusal of the birthday export without the planner.
TEST_F(MainFensterTest, F1InABoxWithAHelpButtonOpensItsPage) {
  Main& m = Main::get();
  // The scripted dialogs come back at the end, whatever happens.
  const auto zurueck = qScopeGuard(
      [geskriptet = Dialogs::install(kit::qtDialoge())]() mutable { Dialogs::install(std::move(geskriptet)); });
  // Writes an empty Dir value for that section, so the birthday export finds no program folder and
  // refuses with its message box.
  IniSchreiben(QString(), QStringLiteral("Kelvor"), QStringLiteral("Dir"), QString());
  struct Fall {
    const char* box;
    // A pointer to a member function, called on m to run the command that opens the box.
    void (Main::*befehl)();
    QString seite;
    // The button text that the timer clicks to close the box, so that the command returns.
    QString knopf;  // what closes the box then
  };
  const Fall faelle[] = {
      {"input box", &Main::mnuStatistikFeldSuche_Click, QStringLiteral("Kartulon_4002.html"),
       QStringLiteral("Abbrechen")},
      {"message box", &Main::mnuExpGeb2Kelvor_Click, QStringLiteral("werbung_1007.html"), QStringLiteral("OK")},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.box);
    // dateiSchreiben returns the full path of the page it wrote, which is what the help record
    // must hold.
    const QString seite = dateiSchreiben(programmOrdner() + u'/' + f.seite, "<html/>");
    // Clears the pages that earlier cases recorded.
    hilfe().gezeigt.clear();
    QStringList beiF1;
    bool offen = false;
    // With a delay of 0 this runs once events are processed, which first happens inside the modal
    // box's own event loop, so the box is already open.
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowActive(box));
      // F1 goes to the widget that has the focus in the box, or to the box itself when none has.
      QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_F1);
      // A copy taken right after F1, before the box is closed, shows that the key alone opened the
      // page.
      beiF1 = hilfe().gezeigt;
      // Records that F1 left the box open.
      offen = box->isVisible();
      for (QPushButton* b : box->findChildren<QPushButton*>())
        if (b->text() == f.knopf) b->click();
    });
    (m.*f.befehl)();
    EXPECT_EQ(beiF1, QStringList{seite});
    EXPECT_TRUE(offen);
    // After the box closes, the record must still hold only that one page, so closing did not open
    // it a second time.
    EXPECT_EQ(hilfe().gezeigt, QStringList{seite});
  }
}
