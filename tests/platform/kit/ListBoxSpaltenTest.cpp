#include "platform/kit/Controls.h"
#include "support/kern/TestUmgebung.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>

class ListBoxSpaltenTest : public KartulonTest {};

namespace {
// The first column of the image, from x on, in which the first row holds a dark pixel.
int ersteDunkleSpalte(const QImage& bild, int ab, int zeilenHoehe) {
  for (int x = ab; x < bild.width(); ++x)
    for (int y = 0; y < zeilenHoehe; ++y)
      if (qGray(bild.pixel(x, y)) < 100) return x;
  return -1;
}
}  // namespace

TEST_F(ListBoxSpaltenTest, FieldsStartAtTheTabStops) {
  vb::ListBox liste;
  liste.resize(700, 80);
  liste.setItems({QStringLiteral("I\tI\tI")});
  liste.setTabStops({80, 240});
  liste.show();
  const QImage bild = liste.viewport()->grab().toImage();
  const int hoehe = liste.sizeHintForRow(0);
  const double einheit = liste.fontMetrics().averageCharWidth() / 4.0;  // a dialog unit
  const int x0 = ersteDunkleSpalte(bild, 0, hoehe);
  ASSERT_GE(x0, 0);
  const int x1 = ersteDunkleSpalte(bild, x0 + 3, hoehe);
  const int x2 = ersteDunkleSpalte(bild, x1 + 3, hoehe);
  EXPECT_NEAR(x1 - x0, 80 * einheit, 2);
  EXPECT_NEAR(x2 - x0, 240 * einheit, 2);
}

TEST_F(ListBoxSpaltenTest, LongFieldIsCutAtItsColumn) {
  vb::ListBox liste;
  liste.resize(700, 80);
  liste.setItems({QString(200, u'W') + QStringLiteral("\tI")});
  liste.setTabStops({80});
  liste.show();
  const QImage bild = liste.viewport()->grab().toImage();
  const int hoehe = liste.sizeHintForRow(0);
  const double einheit = liste.fontMetrics().averageCharWidth() / 4.0;
  const int x0 = ersteDunkleSpalte(bild, 0, hoehe);
  // Just before the second column there is a gap, and the second field starts at its stop.
  const int stop = x0 + static_cast<int>(80 * einheit);
  for (int y = 0; y < hoehe; ++y) EXPECT_GE(qGray(bild.pixel(stop - 1, y)), 100);
  EXPECT_NEAR(ersteDunkleSpalte(bild, stop - 1, hoehe), stop, 2);
  // No horizontal scroll bar, as the runtime's list box has none.
  EXPECT_FALSE(liste.horizontalScrollBar()->isVisible());
}

// A list sizes its sideways scroll bar from its widest line without shaping every line: each line's
// width comes out as the line measured alone, shaped as it is drawn, whatever its text (kerned pairs,
// ligatures, a soft hyphen, marks over letters, scripts that shaping joins or reorders, characters
// outside the basic plane, an empty last column, a long first column cut at its stop).
TEST_F(ListBoxSpaltenTest, TheWidestLineIsWhatEachLineMeasuresAlone) {
  const QStringList zeilen = {
      QStringLiteral("AVAWAY Täve Yo"),
      QStringLiteral("Kunden\tWolff & Offizier\tfflüssig."),
      QString::fromUtf16(u"Trenn\u00ADstrich\t\u20AC 12,\u2013 \u201EZitat\u201C"),
      QString::fromUtf16(u"Caf\u0065\u0301 Ren\u0065\u0301e"),
      QString::fromUtf16(u"Freunde\t\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645"),
      QString::fromUtf16(u"\u0928\u092E\u0938\u094D\u0924\u0947\t\u4F60\u597D"),
      QString::fromUtf16(u"Gr\u00FC\u00DFe \U0001F600\t\t\t"),
      QString(60, u'W') + QStringLiteral("\tI\t\t"),
      QStringLiteral("\t\t\t\t\t\t\t\t\t\t\t\t32000\t"),
  };
  for (const char* familie : {"Liberation Sans", "Liberation Serif", "Liberation Mono"}) {
    for (const double punkte : {8.25, 12.0}) {
      SCOPED_TRACE(std::string(familie) + " " + std::to_string(punkte));
      QFont schrift(QString::fromLatin1(familie));
      schrift.setPointSizeF(punkte);
      vb::ListBox liste;
      liste.setFont(schrift);
      liste.setTabStops({80, 160, 240});
      liste.setHorizontalScrollen(true);
      int breiteste = 0;
      for (const QString& zeile : zeilen) {
        liste.setItems({zeile});
        EXPECT_GT(liste.zeilenBreite(0), 6) << zeile.toStdString();
        EXPECT_EQ(liste.breitesteZeile(), liste.zeilenBreite(0)) << zeile.toStdString();
        breiteste = std::max(breiteste, liste.zeilenBreite(0));
      }
      liste.setItems(zeilen);
      EXPECT_EQ(liste.breitesteZeile(), breiteste);
    }
  }
}

// Scrolled to its right end, the list shows the end of its widest line whole, close to its right edge.
TEST_F(ListBoxSpaltenTest, ScrolledToTheEndTheWidestLineEndsInsideTheList) {
  vb::ListBox liste;
  liste.resize(300, 80);
  liste.setTabStops({80});
  liste.setHorizontalScrollen(true);
  liste.setItems({QStringLiteral("I\tkurz"), QStringLiteral("I\tWAVE Wolff & Täve AVAWAVAW"), QStringLiteral("I")});
  liste.show();
  QApplication::processEvents();
  QScrollBar* leiste = liste.horizontalScrollBar();
  ASSERT_TRUE(leiste->isVisible());
  leiste->setValue(leiste->maximum());
  const QImage bild = liste.viewport()->grab().toImage();
  const int hoehe = liste.sizeHintForRow(0);
  int rechts = -1;  // the rightmost dark column of the second line
  for (int x = 0; x < bild.width(); ++x)
    for (int y = hoehe; y < 2 * hoehe; ++y)
      if (qGray(bild.pixel(x, y)) < 100) rechts = x;
  ASSERT_GE(rechts, 0);
  EXPECT_LE(rechts, bild.width() - 3);  // not cut: the item's margin lies after it
  EXPECT_GE(rechts, bild.width() - 8);  // and the scroll bar reaches no further than the line needs
}
