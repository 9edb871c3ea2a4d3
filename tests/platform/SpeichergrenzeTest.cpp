// The test kit's step with little memory: it holds a step to its bound in the normal and in the sanitizer build, so
// that a read that takes a file's size in memory fails the tests that run it so.
#include "support/kern/Speichergrenze.h"

#include <QByteArray>

TEST(Speichergrenze, EinSchrittHaeltSichAnSeineGrenzeOderScheitert) {
  constexpr qint64 kGrenze = 64 << 20;
  struct Fall {
    const char* name;
    qsizetype bytes;
    bool ergebnis;
    bool gelingt;
  };
  const Fall faelle[] = {
      {"a few megabytes within the bound", 8 << 20, true, true},
      {"four times the bound", 4 * kGrenze, true, false},
      {"within the bound, but the step says no", 8 << 20, false, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const auto schritt = [&] {
      QByteArray block(f.bytes, 'x');
      return block.size() == f.bytes && f.ergebnis;
    };
    EXPECT_EQ(static_cast<bool>(mitWenigSpeicher(kGrenze, schritt)), f.gelingt);
  }
}
