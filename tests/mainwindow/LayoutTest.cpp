// The main window's layout at its size thresholds, and the display options loaded from and stored in
// Zedured.ini.
#include "common/Global.h"
#include "common/Ini.h"
#include "mainwindow/Main.h"
#include "mainwindow/MainFelder.h"
#include "platform/dienste/FontObject.h"
#include "platform/kit/Twips.h"
#include "platform/vb/Codec.h"
#include "support/GanzeZeilen.h"
#include "support/Textplatz.h"
#include "support/kern/TestUmgebung.h"

#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <vector>

class LayoutTest : public KartulonTest {
 protected:
  Main& m() { return Main::get(); }
  // The outer size in twips, as the user drags it.
  void groesse(int breite, int hoehe) {
    m().MoveForm(m().Left(), m().Top(), breite, hoehe);
    QCoreApplication::processEvents();
    ASSERT_EQ(m().Width(), breite);
    ASSERT_EQ(m().Height(), hoehe);
  }
  static int w(const QWidget* x) { return vb::Width(x); }
  // A length in twips as the screen shows it (whole pixels).
  static int px(int twips) { return Twips::ausPixel(Twips::zuPixel(twips)); }
  static int l(const QWidget* x) { return vb::Left(x); }
  void zedured(const QString& zeilen) {
    dateiSchreiben(windowsOrdner() + QStringLiteral("/Zedured.ini"),
                   Codec::nach1252(QStringLiteral("[Kartulon]\r\n") + zeilen));
  }
  // The window shown with so many addresses in its list, in its columns as the program sets them at the start.
  void mitAdressenZeigen(int anzahl) {
    QStringList zeilen;
    for (int i = 1; i <= anzahl; ++i)
      zeilen << zeileAus({{0, QStringLiteral("Kunden")}, {1, QStringLiteral("Mustermann")}, {23, QString::number(i)}});
    m().Bestand->setItems(zeilen);
    ListeTabsSetzen();
    m().show();
    QCoreApplication::processEvents();
  }
  static QString lesen(const char16_t* schluessel) {
    return IniLesen(QString(), QString(), QString::fromUtf16(schluessel), QStringLiteral("fehlt"));
  }
};

TEST_F(LayoutTest, HorizontalLayoutAboveTheWidthThreshold) {
  m().show();
  groesse(12000, 8010);
  EXPECT_EQ(w(m().Liste), 12000 - 360);
  EXPECT_EQ(w(m().Rahmen4), 12000 - 5640 - 240);
  EXPECT_EQ(w(m().Rahmen1), 12000 - 5640 - 240);
  EXPECT_EQ(w(&m().Feld(11)), 6120 - 240);
  EXPECT_EQ(l(m().befZoom), 6120 - 615 - 120);
  for (int i : {7, 8, 14, 12, 13, 22}) EXPECT_EQ(w(&m().Feld(i)), (6120 - 360) / 2) << i;
  for (int i : {12, 13, 22}) {
    EXPECT_EQ(l(&m().Feld(i)), 2880 + 240) << i;
    EXPECT_EQ(l(&m().Bezeichnung1(i)), 2880 + 240) << i;
  }
  // The right half of the client area (the window's frame is outside it).
  const int sw = m().ScaleWidth();
  EXPECT_EQ(w(m().ProgressBar), px(sw / 2));
  EXPECT_EQ(l(m().ProgressBar), px(sw - w(m().ProgressBar)));
  // The left column keeps its design.
  EXPECT_EQ(Twips::rechteck(m().Rahmen3), QRect(120, 600, 5415, 2775));
  EXPECT_EQ(Twips::rechteck(&m().Feld(1)), QRect(2400, 480, 2895, 315));
  EXPECT_EQ(Twips::rechteck(&m().Feld(15)), QRect(3720, 5280, 975, 225));
  EXPECT_EQ(vb::Height(m().Rahmen4), 2895);
  EXPECT_EQ(vb::Height(&m().Feld(11)), 2055);

  // At exactly 9000 nothing moves; one pixel more lays out again.
  groesse(9000, 8010);
  EXPECT_EQ(w(m().Liste), 12000 - 360);
  EXPECT_EQ(w(m().ProgressBar), px(sw / 2));
  groesse(9015, 8010);
  EXPECT_EQ(w(m().Liste), 9015 - 360);
  EXPECT_EQ(w(m().Rahmen4), 9015 - 5640 - 240);
}

TEST_F(LayoutTest, VerticalLayoutAboveTheHeightThreshold) {
  mitAdressenZeigen(40);
  groesse(10500, 9000);
  const int sh = m().ScaleHeight();
  // The client area is the window less its frame and the menu bar.
  EXPECT_LE(9000 - sh - Twips::ausPixel(Twips::menuHoehe(&m())), 150);
  // The list ends 250 above the bottom, or above the status bar where its font makes it higher than the
  // design's 255.
  const int status = vb::Height(m().StatusBar);
  EXPECT_GE(status, 255);
  const int unten = std::max(250, status);
  EXPECT_EQ(vb::Top(m().Liste), 5160 + 615 + 150);
  // The list takes that height rounded down to whole lines.
  const auto ganzeZeilenVon = [this](int hoehe) {
    EXPECT_EQ(vb::Height(m().Liste), Twips::ausPixel(aufGanzeZeilen(*m().Liste, Twips::zuPixel(hoehe))));
    EXPECT_EQ(halbeZeile(*m().Liste), -1);
  };
  ganzeZeilenVon(sh - 5925 - unten);
  EXPECT_LE(m().Liste->mapTo(&m(), QPoint(0, m().Liste->height())).y(), m().StatusBar->y());
  EXPECT_EQ(vb::Top(m().ProgressBar), px(sh - 225));
  // 6690 is not above 6700: the list keeps its place and height, also when the width changes.
  const int hoehe = vb::Height(m().Liste);
  groesse(10500, 6690);
  EXPECT_EQ(vb::Height(m().Liste), hoehe);
  EXPECT_EQ(vb::Top(m().ProgressBar), px(sh - 225));
  groesse(11010, 6690);
  EXPECT_EQ(vb::Height(m().Liste), hoehe);
  groesse(11010, 6705);
  ganzeZeilenVon(m().ScaleHeight() - 5925 - unten);
  EXPECT_EQ(vb::Top(m().ProgressBar), px(m().ScaleHeight() - 225));
}

TEST_F(LayoutTest, ZoomButtonShowsOnlyWhenThereIsRoom) {
  m().show();
  // The button shows once its left exceeds 2.8 times the birthday box's width (3402).
  groesse(10005, 8010);  // frame 4125 wide, button left 3390
  EXPECT_FALSE(m().befZoom->isVisible());
  groesse(10020, 8010);  // 4140, 3405
  EXPECT_TRUE(m().befZoom->isVisible());
  groesse(10005, 8010);
  EXPECT_FALSE(m().befZoom->isVisible());
}

TEST_F(LayoutTest, MinimisingMovesNothingAndKeepsTheGeometry) {
  m().show();
  groesse(12000, 8010);
  m().OptionenSpeichern();
  EXPECT_EQ(lesen(u"Form_Weite"), QStringLiteral("12000"));
  m().vb::FormBase::setWindowState(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(w(m().Liste), 12000 - 360);
  groesse(12000, 8010);
  IniSchreiben(QString(), QString(), QStringLiteral("Form_Weite"), QStringLiteral("11111"));
  m().OptionenSpeichern();
  EXPECT_EQ(lesen(u"Form_Weite"), QStringLiteral("11111"));  // a minimised window stores no geometry
  EXPECT_NE(lesen(u"SchriftEin"), QStringLiteral("fehlt"));
  m().vb::FormBase::setWindowState(0);
  QCoreApplication::processEvents();
  EXPECT_EQ(w(m().Liste), 12000 - 360);
}

TEST_F(LayoutTest, ACaptionFromKartulonIniMovesNothing) {
  dateiSchreiben(programmOrdner() + QStringLiteral("/Kartulon.Ini"),
                 "[Beschriftung]\r\nRahmen_00=Ein sehr langer Titel des Suchrahmens\r\n");
  EXPECT_EQ(Twips::rechteck(m().Rahmen0), QRect(120, 5160, 2415, 615));
  EXPECT_EQ(Twips::rechteck(m().TxtSuche), QRect(120, 240, 2175, 285));
}

TEST_F(LayoutTest, OptionsLoaded) {
  zedured(
      QString::fromUtf16(u"KatalogStdLand=A-\r\nOrtAusPlz=0\r\nAutoFormatUCase=2.5\r\nAutoFormatTrim=7\r\n"
                         u"SchriftEin=Times New Roman;12;-1;0;0;255;\r\nSchriftBem=Arial;11;0;-1;0;0;\r\n"
                         u"SchriftStd=Courier New;10;0;0;-1;255;\r\nSchriftBackCol=65535\r\n"));
  Main& f = m();
  EXPECT_EQ(KatalogStdLand, QStringLiteral("A-"));
  EXPECT_EQ(OrtAusPlz, 0);
  EXPECT_EQ(AutoFormatUCase, 2);  // halves go to the even number
  EXPECT_EQ(AutoFormatTrim, 1);
  const QColor gelb(255, 255, 0);
  for (int i = 0; i < 24; ++i) {
    SCOPED_TRACE(i);
    vb::WidgetFont schrift(&f.Feld(i));
    if (i == 11) {
      EXPECT_EQ(schrift.fontName(), QStringLiteral("Arial"));
      EXPECT_DOUBLE_EQ(*schrift.fontSize(), 11);
      EXPECT_TRUE(*schrift.fontItalic());
    } else if (i == 15 || i == 16) {
      EXPECT_EQ(schrift.fontName(), QStringLiteral("MS Sans Serif"));  // the design font stays
      EXPECT_NE(f.Feld(i).BackColor(), gelb);                          // locked: its background stays
    } else {
      EXPECT_EQ(schrift.fontName(), QStringLiteral("Times New Roman"));
      EXPECT_DOUBLE_EQ(*schrift.fontSize(), 12);
      EXPECT_TRUE(*schrift.fontBold());
      EXPECT_EQ(*schrift.foreColor(), 255);
    }
    if (i != 15 && i != 16 && i != 23) {
      EXPECT_EQ(f.Feld(i).BackColor(), gelb);
    }
  }
  // The list fonts take the font only, not the colour.
  vb::WidgetFont std(f.BezListeStd);
  EXPECT_EQ(std.fontName(), QStringLiteral("Courier New"));
  EXPECT_TRUE(*std.fontUnderline());
  EXPECT_NE(*std.foreColor(), 255);
  EXPECT_EQ(vb::WidgetFont(f.BezListeKom).fontName(), QStringLiteral("Arial"));  // no key: as designed
}

TEST_F(LayoutTest, OptionDefaults) {
  zedured(QStringLiteral("AutoFormatUCase=3.5\r\n"));
  Main& f = m();
  EXPECT_EQ(KatalogStdLand, QStringLiteral("D-"));
  EXPECT_EQ(OrtAusPlz, 1);
  EXPECT_EQ(AutoFormatUCase, 4);
  EXPECT_EQ(AutoFormatTrim, 0);
  // Without keys every box but the multi-line and the date boxes takes the first box's font.
  EXPECT_EQ(vb::WidgetFont(&f.Feld(3)).fontName(), QStringLiteral("Arial"));
  EXPECT_DOUBLE_EQ(*vb::WidgetFont(&f.Feld(3)).fontSize(), 9);
  EXPECT_EQ(vb::WidgetFont(&f.Feld(11)).fontName(), QStringLiteral("Courier New"));
  EXPECT_DOUBLE_EQ(*vb::WidgetFont(&f.Feld(16)).fontSize(), 8.25);
}

TEST_F(LayoutTest, OptionsStoredAndLoadedBack) {
  Main& f = m();
  f.show();
  f.MoveForm(1500, 1200, 11010, 8010);
  QCoreApplication::processEvents();
  f.Feld(0).setBackColor(QColor(0, 0, 255));
  QFont fett = f.Feld(0).font();
  fett.setFamily(QStringLiteral("Times New Roman"));
  f.Feld(0).setFont(fett);
  f.OptionenSpeichern();
  EXPECT_EQ(lesen(u"SchriftEin").section(u';', 0, 0), QStringLiteral("Times New Roman"));
  EXPECT_EQ(lesen(u"SchriftBem").section(u';', 0, 0), QStringLiteral("Courier New"));
  EXPECT_EQ(lesen(u"SchriftStd").section(u';', 0, 2), QStringLiteral("Arial;12;-1"));
  EXPECT_EQ(lesen(u"SchriftBackCol"), QStringLiteral("16711680"));
  EXPECT_EQ(lesen(u"Form_Weite"), QString::number(f.Width()));
  EXPECT_EQ(lesen(u"Form_Höhe"), QString::number(f.Height()));
  EXPECT_EQ(lesen(u"Form_Links"), QString::number(f.Left()));
  EXPECT_EQ(lesen(u"Form_Oben"), QString::number(f.Top()));
  IniSichern();
  EXPECT_TRUE(dateiLesen(windowsOrdner() + QStringLiteral("/Zedured.ini")).contains("SchriftBackCol= 16711680\r\n"));

  // A new run finds them again.
  vb::Forms::UnloadAll();
  Main& neu = m();
  EXPECT_EQ(neu.Feld(5).BackColor(), QColor(0, 0, 255));
  EXPECT_EQ(vb::WidgetFont(&neu.Feld(5)).fontName(), QStringLiteral("Times New Roman"));
  EXPECT_DOUBLE_EQ(*vb::WidgetFont(&neu.Feld(11)).fontSize(), 9.75);
}

TEST_F(LayoutTest, NothingStoredInReadOnlyMode) {
  Main& f = m();
  NurLesen = -1;
  f.OptionenSpeichern();
  for (const char16_t* k : {u"SchriftEin", u"SchriftBem", u"SchriftStd", u"SchriftKom", u"SchriftBackCol", u"Form_Höhe",
                            u"Form_Weite", u"Form_Links", u"Form_Oben"})
    EXPECT_EQ(lesen(k), QStringLiteral("fehlt")) << QString::fromUtf16(k).toStdString();
}

// In read-only mode the boxes are locked when the options are applied: only the first box takes the
// stored background.
TEST_F(LayoutTest, LockedBoxesKeepTheirBackground) {
  Main& f = m();
  zedured(QStringLiteral("SchriftBackCol=65535\r\n"));
  const QColor vorher = f.Feld(3).BackColor();
  for (int i = 0; i < 24; ++i) f.Feld(i).setLocked(true);
  f.OptionenLaden();
  EXPECT_EQ(f.Feld(0).BackColor(), QColor(255, 255, 0));
  EXPECT_EQ(f.Feld(3).BackColor(), vorher);
}

// The stored size is the outer size: a window restored from it has that outer size again once it is on
// the screen, run after run (it neither grows nor shrinks by its frame).
TEST_F(LayoutTest, TheStoredSizeComesBackRunAfterRun) {
  zedured(QStringLiteral("Form_Weite=11010\r\nForm_Höhe=8010\r\nForm_Links=600\r\nForm_Oben=450\r\n"));
  for (int lauf = 0; lauf < 3; ++lauf) {
    SCOPED_TRACE(lauf);
    Main& f = m();
    f.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Width(), 11010);
    EXPECT_EQ(f.Height(), 8010);
    EXPECT_EQ(f.Left(), 600);
    EXPECT_EQ(f.Top(), 450);
    f.OptionenSpeichern();
    vb::Forms::UnloadAll();
  }
}

// A long text in a status panel (a long search term that is not found) is cut: the window keeps its size.
TEST_F(LayoutTest, ALongStatusTextDoesNotWidenTheWindow) {
  m().show();
  QCoreApplication::processEvents();
  const QSize vorher = m().size();
  const QString lang = QStringLiteral("Gesuchten Text »") + QString(120, u'W') + QStringLiteral("« nicht gefunden.");
  for (const char* panel : {"Status", "Position", "Index"}) {
    SCOPED_TRACE(panel);
    m().StatusBar->setPanelText(QString::fromLatin1(panel), lang);
    QCoreApplication::processEvents();
    EXPECT_EQ(m().size(), vorher);
    EXPECT_EQ(m().StatusBar->PanelText(QString::fromLatin1(panel)), lang);  // the text itself stays whole
  }
  // The window still takes the size the user gives it.
  groesse(12000, 8010);
}

// At the design size the window shows its texts and controls whole on the screen the test runs on (ctest
// runs it at 96, 120 and 144 dots per inch): every label its whole text (the longest the window shows there)
// in the shipped fonts, every box lies inside its frame, clear of the border, the status bar's panels
// inside the window, and the date boxes show a whole date.
TEST_F(LayoutTest, EveryTextFitsAtTheDesignSize) {
  // Addresses in the list below, in its columns as the program sets them at the start.
  m().Bestand->setItems(
      {zeileAus({{0, QStringLiteral("Kunden")},
                 {1, QStringLiteral("Mustermann")},
                 {2, QStringLiteral("Annemarie")},
                 {3, QStringLiteral("Hauptstraße 5")},
                 {4, QStringLiteral("59227")},
                 {5, QStringLiteral("Ahlen")}}),
       zeileAus({{1, QStringLiteral("Berg")}, {2, QStringLiteral("Eva")}, {5, QStringLiteral("Köln")}})});
  ListeTabsSetzen();
  m().show();
  QCoreApplication::processEvents();
  m().bezZeit1->setCaption(QStringLiteral(">11423 Tg."));
  m().bezZeit2->setCaption(QStringLiteral("11423 Tg."));
  m().bezInfo2(20).setCaption(QStringLiteral("99 Jahre und\r\n11 Monate alt"));
  m().StatusBar->setPanelText(QStringLiteral("Position"), QStringLiteral(" Pos. 32000 von 32000 "));
  m().StatusBar->setPanelText(QStringLiteral("Index"), QStringLiteral(" #32000 "));
  m().StatusBar->setPanelText(QStringLiteral("Unsaved"), QStringLiteral(" * "));
  m().StatusBar->setPanelText(QStringLiteral("Datum"), QStringLiteral(" 28.08.2026 "));
  m().StatusBar->setPanelText(QStringLiteral("Zeit"), QStringLiteral(" 23:58 "));
  textplatz::Ausnahmen ausnahmen;
  ausnahmen.scrollenSeitwaerts = {{QStringLiteral("Liste"), QStringLiteral("record lines, of any length")}};
  const QStringList fehler = textplatz::fehler(&m(), ausnahmen);
  EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
  for (int feld : {15, 16, 20}) {
    SCOPED_TRACE("Feld " + std::to_string(feld) + " at " + std::to_string(textplatz::dpi()) + " dpi");
    auto* box = qobject_cast<QLineEdit*>(m().Feld(feld).editor());
    ASSERT_TRUE(box);
    const int rand = (box->hasFrame() ? 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 4 : 0) +
                     box->textMargins().left() + box->textMargins().right();
    EXPECT_LE(textplatz::breite(box->font(), QStringLiteral("28.08.2026")), box->contentsRect().width() - rand);
  }
}

namespace {
// The lowest row (in the window's coordinates) that a widget's first character inks: the foot of a digit,
// which stands on the baseline.
int fussDerErstenZiffer(QWidget* w) {
  const QImage bild = w->grab().toImage();
  const auto tinte = [&](int x, int y) { return qGray(bild.pixel(x, y)) < 110; };
  int links = -1;
  for (int x = 0; x < bild.width() && links < 0; ++x)
    for (int y = 0; y < bild.height() && links < 0; ++y)
      if (tinte(x, y)) links = x;
  if (links < 0) return -1;
  const int ziffer = w->fontMetrics().horizontalAdvance(u'0');
  int unten = -1;
  for (int x = links; x < std::min(bild.width(), links + ziffer - 1); ++x)
    for (int y = 0; y < bild.height(); ++y)
      if (tinte(x, y)) unten = std::max(unten, y);
  return w->mapTo(w->window(), QPoint(0, unten * w->height() / bild.height())).y();
}
}  // namespace

// The count of days beside "erstellt am" and "geändert am" stands on the line of the date beside it, as
// the screen draws them.
TEST_F(LayoutTest, EveryDayCountStandsOnTheLineOfItsDate) {
  m().show();
  QCoreApplication::processEvents();
  m().Feld(15).setText(QStringLiteral("28.06.2012"));
  m().Feld(16).setText(QStringLiteral("30.10.2012"));
  m().bezZeit1->setCaption(QStringLiteral("5280 Tg."));
  m().bezZeit2->setCaption(QStringLiteral("5156 Tg."));
  for (auto [feld, tage] : {std::pair{15, m().bezZeit1}, std::pair{16, m().bezZeit2}}) {
    SCOPED_TRACE("Feld " + std::to_string(feld) + " at " + std::to_string(textplatz::dpi()) + " dpi");
    const int datum = fussDerErstenZiffer(&m().Feld(feld));
    ASSERT_GT(datum, 0) << "no date drawn";
    EXPECT_EQ(fussDerErstenZiffer(tage), datum);
  }
}

// On a first start (no size stored) the window shows the design's client area whatever frame the window
// manager puts around it, and the record list at its foot shows two whole lines above its sideways scroll
// bar, none of them cut at the list's foot (ctest runs it at 96, 120 and 144 dpi; the end-to-end run does it
// under a real window manager).
TEST_F(LayoutTest, EveryFirstStartShowsTheDesignAreaWithTwoWholeLinesInTheList) {
  mitAdressenZeigen(5);
  ASSERT_NE(m().frameGeometry().size(), m().geometry().size()) << "the window has no frame here";
  EXPECT_EQ(m().ScaleWidth(), px(9675));
  EXPECT_EQ(m().ScaleHeight(), px(7080));
  EXPECT_TRUE(m().Liste->horizontalScrollBar()->isVisible());
  EXPECT_GE(ganzeZeilen(*m().Liste), 2) << "at " << textplatz::dpi() << " dpi";
  EXPECT_EQ(halbeZeile(*m().Liste), -1) << "at " << textplatz::dpi() << " dpi";
}

// At every size the user drags the window to, taller and lower, the record list shows whole lines only,
// above the status bar, and loses less than a line to the rounding (ctest runs it at 96, 120 and 144 dpi). A
// list with room for less than one line keeps that room.
TEST_F(LayoutTest, EverySizeShowsWholeLinesInTheList) {
  mitAdressenZeigen(60);
  const int zeile = m().Liste->sizeHintForRow(0);
  std::vector<std::pair<int, int>> groessen;
  for (int h = 6705; h <= 12000; h += 185) groessen.emplace_back(10500 + h % 600, h);
  for (int h = 12000; h >= 6705; h -= 265) groessen.emplace_back(12000 - h % 700, h);
  for (const auto& [breite, hoehe] : groessen) {
    SCOPED_TRACE(std::to_string(breite) + " x " + std::to_string(hoehe) + " at " + std::to_string(textplatz::dpi()) +
                 " dpi");
    m().MoveForm(m().Left(), m().Top(), breite, hoehe);
    QCoreApplication::processEvents();
    if (m().Liste->viewport()->height() >= zeile) {
      EXPECT_EQ(halbeZeile(*m().Liste), -1);
    }
    const int unten = m().Liste->mapTo(&m(), QPoint(0, m().Liste->height())).y();
    EXPECT_LE(unten, m().StatusBar->y());
    EXPECT_GT(unten, m().StatusBar->y() - Twips::zuPixel(250) - zeile);
  }
}
