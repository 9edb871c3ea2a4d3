#include "platform/kit/Controls.h"
#include "support/kern/TestUmgebung.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QScrollBar>
#include <memory>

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

// A field longer than its column is drawn whole, every pixel as the same field drawn alone, and pushes the
// rest of its line on to the first stop right of its end (stops every 40 dialog units, so that the field
// passes several); the list has no horizontal scroll bar, as the runtime's list box has none.
TEST_F(ListBoxSpaltenTest, ALongFieldIsDrawnWholeAndPushesTheRestToTheNextStop) {
  const QString lang = QStringLiteral("Firmenanschrift Wolff & Täve GmbH");
  vb::ListBox liste;
  liste.resize(900, 80);
  liste.setItems({lang + QStringLiteral("\t"), lang + QStringLiteral("\tI\tI")});
  liste.setTabStops({40, 80, 120});
  liste.show();
  const QImage bild = liste.viewport()->grab().toImage();
  const int hoehe = liste.sizeHintForRow(0);
  const double einheit = liste.fontMetrics().averageCharWidth() / 4.0;
  const auto dunkel = [&](int x, int zeile) {
    for (int y = zeile * hoehe; y < (zeile + 1) * hoehe; ++y)
      if (qGray(bild.pixel(x, y)) < 100) return true;
    return false;
  };
  int ende = -1;  // the last dark column of the field drawn alone
  for (int x = 0; x < bild.width(); ++x)
    if (dunkel(x, 0)) ende = x;
  ASSERT_GT(ende, 120 * einheit) << "the field is shorter than its columns";
  for (int x = 0; x <= ende; ++x)
    for (int y = 0; y < hoehe; ++y)
      ASSERT_EQ(bild.pixel(x, y), bild.pixel(x, hoehe + y)) << "the field is not drawn whole, column " << x;
  // The first stop right of the field's end (it starts 2 pixels into the item), and the one after that.
  const int x0 = ersteDunkleSpalte(bild, 0, hoehe);
  const double feldEnde = 2 + QFontMetricsF(liste.font()).horizontalAdvance(lang);
  int stopp = 120;
  while (2 + static_cast<int>(stopp * einheit) <= feldEnde) stopp += 40;
  int x1 = -1, x2 = -1;
  for (int x = ende + 1; x < bild.width() && x2 < 0; ++x) {
    if (!dunkel(x, 1)) continue;
    if (x1 < 0)
      x1 = x;
    else if (x > x1 + 3)
      x2 = x;
  }
  EXPECT_NEAR(x1 - x0, stopp * einheit, 2);
  EXPECT_NEAR(x2 - x0, (stopp + 40) * einheit, 2);
  EXPECT_FALSE(liste.horizontalScrollBar()->isVisible());
}

// A list sizes its sideways scroll bar from its widest line without shaping every line: each line's
// width comes out as the line measured alone, shaped as it is drawn, whatever its text (kerned pairs,
// ligatures, a soft hyphen, marks over letters, scripts that shaping joins or reorders, characters
// outside the basic plane, an empty last column, a long first column that pushes the rest on).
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
  // Fields of the widest characters, of every length around the first column's width: the list does not
  // measure a field that surely ends before the next stop.
  QStringList laengen;
  for (int k = 1; k <= 40; ++k)
    for (const char16_t c : {u'@', u'W', u'm', u'i'}) laengen << QString(k, QChar(c)) + QStringLiteral("\tI\tI");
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
      for (const QString& zeile : zeilen + laengen) {
        liste.setItems({zeile});
        EXPECT_GT(liste.zeilenBreite(0), 6) << zeile.toStdString();
        EXPECT_EQ(liste.breitesteZeile(), liste.zeilenBreite(0)) << zeile.toStdString();
        breiteste = std::max(breiteste, liste.zeilenBreite(0));
      }
      liste.setItems(zeilen + laengen);
      EXPECT_EQ(liste.breitesteZeile(), breiteste);
    }
  }
}

// Many lines, more than the list measures alone before it shares the rest among threads, come out as the
// widest measured line by line, shaped as drawn: wherever the widest line lies, whether it holds a pair of
// letters that no line before it holds, a character beyond Latin-1, or only what the lines before it hold.
// The widest is a line whose long first field pushes a short last one far on.
TEST_F(ListBoxSpaltenTest, ManyLinesComeOutAsTheWidestMeasuredLineByLine) {
  const QString text = QStringLiteral("Firmenanschrift Wolff & Täve GmbH, Hauptstraße 117 @ Köln");
  QStringList zeilen;
  for (int i = 0; i < 9000; ++i) {
    QString zeile;
    for (int j = 0; j < 12; ++j) zeile += text.mid((i * 7 + j * 5) % 20, (i * 31 + j * 17) % 23) + u'\t';
    zeilen << zeile + QString::number(i);
  }
  // Each list learns its font's widths anew.
  const auto liste = [](const QStringList& zeilen) {
    auto l = std::make_unique<vb::ListBox>();
    l->setTabStops({40, 80, 120});
    l->setHorizontalScrollen(true);
    l->setItems(zeilen);
    return l;
  };
  const auto ohne = liste(zeilen);
  int breiteste = 0;  // of the lines without the widest
  for (int i = 0; i < ohne->ListCount(); ++i) breiteste = std::max(breiteste, ohne->zeilenBreite(i));
  EXPECT_EQ(ohne->breitesteZeile(), breiteste);
  const QString lang = text.repeated(8);
  for (const QString& widest :
       {QStringLiteral("ÿ¿ÿ¿ÿ¿ ") + lang + QStringLiteral("\tI"),
        QStringLiteral("\u20AC 12 ") + lang + QStringLiteral("\tI"), lang + QStringLiteral("\tI")}) {
    for (const int wo : {100, 5000, 8999}) {
      SCOPED_TRACE(widest.left(8).toStdString() + " in line " + std::to_string(wo));
      QStringList alle = zeilen;
      alle[wo] = widest;
      const auto mit = liste(alle);
      EXPECT_EQ(mit->breitesteZeile(), mit->zeilenBreite(wo));
      EXPECT_GT(mit->zeilenBreite(wo), breiteste);
    }
  }
}

// Scrolled to its right end, the list shows the end of its widest line whole, close to its right edge: a
// long last field, and a short one that a long field before it pushed on.
TEST_F(ListBoxSpaltenTest, ScrolledToTheEndTheWidestLineEndsInsideTheList) {
  const QStringList faelle[] = {
      {QStringLiteral("I\tkurz"), QStringLiteral("I\tWAVE Wolff & Täve AVAWAVAW"), QStringLiteral("I")},
      {QStringLiteral("I\tkurz"), QStringLiteral("WAVE Wolff & Täve AVAWAVAW Firmenanschrift\tI"), QStringLiteral("I")},
  };
  for (const QStringList& zeilen : faelle) {
    SCOPED_TRACE(zeilen[1].toStdString());
    vb::ListBox liste;
    liste.resize(300, 80);
    liste.setTabStops({80});
    liste.setHorizontalScrollen(true);
    liste.setItems(zeilen);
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
}
