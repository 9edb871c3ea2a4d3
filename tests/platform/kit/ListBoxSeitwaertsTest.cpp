// A list that scrolls sideways, as the record list and the dialogs' lists do: an arrow click moves it by a few
// characters, a page by its visible width, and its range ends where its widest line ends (ctest runs these at
// 96, 120 and 144 dots per inch).
#include "platform/kit/Controls.h"
#include "support/kern/TestUmgebung.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;

class ListBoxSeitwaertsTest : public KartulonTest {};

namespace {

// A record line as the record list holds it: 24 fields, each followed by a TAB, most of them empty.
QString datensatz(const QStringList& vorne) {
  QString z;
  for (int i = 0; i < 24; ++i) z += vorne.value(i) + u'\t';
  return z;
}

// The rightmost column of the image in which the rows from `oben` to `unten` hold a dark pixel; -1 for none.
int rechtsDunkel(const QImage& bild, int oben, int unten) {
  int rechts = -1;
  for (int x = 0; x < bild.width(); ++x)
    for (int y = oben; y < unten; ++y)
      if (qGray(bild.pixel(x, y)) < 100) rechts = x;
  return rechts;
}

}  // namespace

TEST_F(ListBoxSeitwaertsTest, AnArrowMovesAFewCharactersAndTheEndShowsTheWidestLinesEnd) {
  const struct Fall {
    const char* name;
    QList<int> stopps;
    QStringList zeilen;
    int breiteste;  // the line that is widest
  } faelle[] = {
      {"records with long first fields and empty ones after",
       {80, 240, 340, 500, 600, 700, 800, 900, 1000, 1100},
       {datensatz({u"Privat"_s, u"Meier"_s, u"Hans"_s}),
        datensatz({u"Firmenkunden Norddeutschland"_s, u"Wolff & Täve Gebäudereinigung GmbH"_s, u"Eva"_s,
                   u"Hauptstraße 117"_s, u"30159"_s, u"Hannover"_s}),
        datensatz({u"Firma"_s, u"Weber"_s})},
       1},
      {"a short last field pushed on by a long one",
       {80},
       {u"I\tkurz"_s, u"WAVE Wolff & Täve AVAWAVAW Firmenanschrift Hauptstraße\tI"_s, u"I"_s},
       1},
      {"names without columns",
       {},
       {u"kunden.dat"_s, u"Adressen des Vereins der Freunde des Gartenbaus Nordstadt 2026.dat"_s},
       1},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    vb::ListBox liste;
    liste.resize(300, 120);
    liste.setTabStops(fall.stopps);
    liste.setHorizontalScrollen(true);
    liste.setItems(fall.zeilen);
    liste.show();
    QApplication::processEvents();
    QScrollBar* leiste = liste.horizontalScrollBar();
    ASSERT_TRUE(leiste->isVisible());
    const int sichtbar = liste.viewport()->width();
    const int zeichen = liste.fontMetrics().averageCharWidth();
    EXPECT_GE(leiste->singleStep(), zeichen);
    EXPECT_LE(leiste->singleStep(), std::min(4 * zeichen, sichtbar / 4));
    EXPECT_EQ(leiste->pageStep(), sichtbar);

    // At the range's end the widest line ends inside the list, close to its right edge.
    leiste->setValue(leiste->maximum());
    const QImage bild = liste.viewport()->grab().toImage();
    const int hoehe = liste.sizeHintForRow(0);
    const int rechts = rechtsDunkel(bild, fall.breiteste * hoehe, (fall.breiteste + 1) * hoehe);
    EXPECT_LE(rechts, bild.width() - 3) << "cut: the item's margin lies after the line";
    EXPECT_GE(rechts, bild.width() - 4 - zeichen) << "the range goes on past the line's end, " << leiste->maximum();
  }
}
