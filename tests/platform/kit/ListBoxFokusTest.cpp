// Every kind of list of the kit shows where the keyboard focus is: the list drawn with the focus differs
// from the list drawn without it by a mark that stands out from what it covers.
#include "platform/kit/Controls.h"
#include "platform/kit/DateiListe.h"
#include "support/kern/TestUmgebung.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

using namespace Qt::Literals::StringLiterals;

class ListBoxFokusTest : public KartulonTest {};

namespace {

// The pixels whose brightness differs clearly between the two pictures (a faint tint does not count).
int deutlichAnders(const QImage& a, const QImage& b) {
  // Only the area both pictures share is compared, and a pixel counts when its gray level changes
  // by 80 or more. For example, white (255) turning to a mid gray of 170 changes by 85 and counts,
  // while a light tint taking it to 220 changes by 35 and does not.
  int n = 0;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x)
      if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) >= 80) ++n;
  return n;
}

// Pairs a label, shown through SCOPED_TRACE, with a factory that builds one kind of list under the
// given parent. Only the file list uses the folder argument.
struct Art {
  const char* name;
  std::function<vb::ListBox*(QWidget* eltern, const QString& ordner)> machen;
};

// The four lines shared by most kinds, so each kind shows the same text.
const QStringList kZeilen = {u"Müller"_s, u"Schmidt"_s, u"Schneider"_s, u"Fischer"_s};

}  // namespace

TEST_F(ListBoxFokusTest, EveryKindOfListShowsAFocusMarkWhenTabReachesIt) {
  const Art arten[] = {
      {"one line chosen",
       [](QWidget* e, const QString&) {
         auto* l = new vb::ListBox(e);
         l->setItems(kZeilen);
         l->setListIndex(1);
         return l;
       }},
      {"nothing chosen",
       [](QWidget* e, const QString&) {
         auto* l = new vb::ListBox(e);
         l->setItems(kZeilen);
         return l;
       }},
      {"several chosen",
       [](QWidget* e, const QString&) {
         auto* l = new vb::ListBox(e);
         l->setMultiSelect(2);
         l->setItems(kZeilen);
         l->setAuswahlBereiche({{0, 2}});
         return l;
       }},
      {"check boxes",
       [](QWidget* e, const QString&) {
         auto* l = new vb::ListBox(e);
         l->setMitMarken(true);
         // One flag for each of the four lines of kZeilen.
         l->setItemsMitMarken(kZeilen, {1, 0, 1, 0});
         return l;
       }},
      {"columns at tab stops, scrolling sideways",
       [](QWidget* e, const QString&) {
         auto* l = new vb::ListBox(e);
         l->setTabStops({80, 160});
         l->setHorizontalScrollen(true);
         // Each field ends in a tab and some fields are empty, so columns are laid out at the
         // stops, including empty trailing ones.
         l->setItems({u"Kunden\tMüller\tHans\tHauptstraße 1\t"_s, u"Freunde\tSchmidt\tEva\t\t"_s});
         l->setListIndex(0);
         return l;
       }},
      {"flowing into columns",
       [](QWidget* e, const QString&) {
         auto* l = new vb::ListBox(e);
         l->setColumns(2);
         l->setItems(kZeilen);
         return l;
       }},
      {"empty", [](QWidget* e, const QString&) { return new vb::ListBox(e); }},
      {"files of a folder",
       [](QWidget* e, const QString& ordner) {
         auto* l = new vb::FileListBox(e);
         l->setPattern(u"*.dat"_s);
         l->setPath(ordner);
         return l;
       }},
  };
  // Two files matching the *.dat pattern, so the file list has lines to show.
  const QString ordner = tempPfad(u"dateien"_s);
  QDir().mkpath(ordner);
  for (const QString& name : {u"kunden.dat"_s, u"freunde.dat"_s}) dateiSchreiben(ordner + u'/' + name, "..\r\n");

  for (const Art& art : arten) {
    SCOPED_TRACE(art.name);
    // The window lives on the stack for one pass of the loop. The line edit and the list are its
    // children, so both go with it.
    QWidget fenster;
    // Created before the list so that, in Qt's default tab order, Tab from it leads to the list.
    auto* davor = new QLineEdit(&fenster);
    vb::ListBox* liste = art.machen(&fenster, ordner);
    auto* layout = new QVBoxLayout(&fenster);
    layout->addWidget(davor);
    layout->addWidget(liste);
    fenster.resize(300, 200);
    fenster.show();
    // Keyboard focus and key clicks only reach an active window, so the test stops here if
    // activation fails.
    QApplication::setActiveWindow(&fenster);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    // The first picture must be taken with the focus elsewhere; hasFocus is checked to be sure.
    davor->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_FALSE(liste->hasFocus());
    // Only the viewport is grabbed, so a mark drawn on the list's frame would not count.
    const QImage ohne = liste->viewport()->grab().toImage();

    // The key goes to the line edit, and the focus chain moves the focus on to the list.
    QTest::keyClick(davor, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(liste->hasFocus());
    const QImage mit = liste->viewport()->grab().toImage();
    // At least the length of a line's outline drawn dotted, along the top and bottom of a line.
    EXPECT_GE(deutlichAnders(ohne, mit), liste->viewport()->width() / 3);

    // It goes with the focus.
    QTest::keyClick(liste, Qt::Key_Tab, Qt::ShiftModifier);
    // After Shift+Tab the focus is back on the line edit. A count of zero means no part of the
    // mark is left in the viewport.
    QApplication::processEvents();
    ASSERT_TRUE(davor->hasFocus());
    EXPECT_EQ(deutlichAnders(ohne, liste->viewport()->grab().toImage()), 0);
  }
}
