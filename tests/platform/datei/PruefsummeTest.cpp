#include "platform/datei/Pruefsumme.h"

#include <gtest/gtest.h>
#include <QByteArray>

namespace {

QByteArray folge(int n, int von, int schritt) {
  QByteArray b(n, '\0');
  for (int i = 0; i < n; ++i) b[i] = static_cast<char>(von + i * schritt);
  return b;
}

TEST(PruefsummeTest, KnownValuesBothWays) {
  // The check value of the polynomial and the test vectors of the storage protocols that use it.
  const struct {
    QByteArray bytes;
    std::uint32_t summe;
  } faelle[] = {
      {QByteArray(), 0x00000000u},         {QByteArray("123456789"), 0xE3069283u},
      {QByteArray(32, '\0'), 0x8A9136AAu}, {QByteArray(32, '\xFF'), 0x62A8AB43u},
      {folge(32, 0, 1), 0x46DD794Eu},      {folge(32, 31, -1), 0x113FDB5Cu},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(PruefsummeVon(f.bytes), f.summe) << f.bytes.toHex().toStdString();
    EXPECT_EQ(PruefsummeInSoftware(f.bytes), f.summe) << f.bytes.toHex().toStdString();
  }
}

TEST(PruefsummeTest, PiecesGiveTheSumOfTheWhole) {
  const QByteArray ganz = folge(100003, 7, 13);
  const std::uint32_t erwartet = PruefsummeInSoftware(ganz);
  EXPECT_EQ(PruefsummeVon(ganz), erwartet);
  for (qsizetype stueck : {1, 3, 7, 8, 9, 4096, 65537}) {
    Pruefsumme s;
    for (qsizetype i = 0; i < ganz.size(); i += stueck)
      s.weiter(QByteArrayView(ganz).sliced(i, std::min(stueck, ganz.size() - i)));
    EXPECT_EQ(s.wert(), erwartet) << stueck;
    EXPECT_EQ(s.laenge(), ganz.size());
  }
  // Parts summed apart and joined in order, as the threads of a save do (an empty part among them).
  for (qsizetype schnitt : {0, 1, 4095, 50000, 100003}) {
    Pruefsumme vorn, hinten, leer;
    vorn.weiter(QByteArrayView(ganz).first(schnitt));
    hinten.weiter(QByteArrayView(ganz).sliced(schnitt));
    vorn.anhaengen(leer);
    vorn.anhaengen(hinten);
    EXPECT_EQ(vorn.wert(), erwartet) << schnitt;
    EXPECT_EQ(vorn.laenge(), ganz.size());
  }
  // One byte changed anywhere changes the sum.
  QByteArray anders = ganz;
  anders[54321] = static_cast<char>(anders[54321] ^ 1);
  EXPECT_NE(PruefsummeVon(anders), erwartet);
}

}  // namespace
