#include "platform/datei/Pruefsumme.h"

#include <array>
#include <cstring>

namespace {

// Castagnoli's polynomial, reflected.
constexpr std::uint32_t kPolynom = 0x82F63B78u;

// Eight tables: eight bytes at a time where the processor has no instruction for it.
constexpr std::array<std::array<std::uint32_t, 256>, 8> tabellenBauen() {
  std::array<std::array<std::uint32_t, 256>, 8> t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ kPolynom : c >> 1;
    t[0][i] = c;
  }
  for (std::uint32_t i = 0; i < 256; ++i)
    for (int s = 1; s < 8; ++s) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
  return t;
}
constexpr auto kTabellen = tabellenBauen();

std::uint32_t inSoftware(std::uint32_t c, const unsigned char* p, qsizetype n) {
  while (n >= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    w ^= c;
    c = kTabellen[7][w & 0xFF] ^ kTabellen[6][(w >> 8) & 0xFF] ^ kTabellen[5][(w >> 16) & 0xFF] ^
        kTabellen[4][(w >> 24) & 0xFF] ^ kTabellen[3][(w >> 32) & 0xFF] ^ kTabellen[2][(w >> 40) & 0xFF] ^
        kTabellen[1][(w >> 48) & 0xFF] ^ kTabellen[0][w >> 56];
    p += 8;
    n -= 8;
  }
  while (n-- > 0) c = (c >> 8) ^ kTabellen[0][(c ^ *p++) & 0xFF];
  return c;
}

// a times b modulo the polynomial, both reflected (bit 31 is x^0).
std::uint32_t malModulo(std::uint32_t a, std::uint32_t b) {
  std::uint32_t produkt = 0;
  for (std::uint32_t m = 1u << 31; m != 0 && a != 0; m >>= 1) {
    if (a & m) {
      produkt ^= b;
      a ^= m;
    }
    b = (b & 1) ? (b >> 1) ^ kPolynom : b >> 1;
  }
  return produkt;
}

// x^(8n) modulo the polynomial: what n zero bytes after a sum multiply it by.
std::uint32_t nullBytes(qint64 n) {
  std::uint32_t ergebnis = 1u << 31;  // x^0
  std::uint32_t quadrat = 1u << 23;   // x^8
  for (; n > 0; n >>= 1) {
    if (n & 1) ergebnis = malModulo(quadrat, ergebnis);
    quadrat = malModulo(quadrat, quadrat);
  }
  return ergebnis;
}

#if defined(__x86_64__)
// The instruction takes three cycles for each result but starts one every cycle: three strands of the
// bytes at once, joined by their lengths, go about three times as fast as one.
constexpr qsizetype kStrang = 4096;

__attribute__((target("sse4.2"))) std::uint32_t mitBefehl(std::uint32_t c, const unsigned char* p, qsizetype n) {
  static const std::uint32_t kStrangWeiter = nullBytes(kStrang);
  std::uint64_t c64 = c;
  while (n >= 3 * kStrang) {
    std::uint64_t b = 0, d = 0;
    for (qsizetype i = 0; i < kStrang; i += 8) {
      std::uint64_t w0, w1, w2;
      std::memcpy(&w0, p + i, 8);
      std::memcpy(&w1, p + kStrang + i, 8);
      std::memcpy(&w2, p + 2 * kStrang + i, 8);
      c64 = __builtin_ia32_crc32di(c64, w0);
      b = __builtin_ia32_crc32di(b, w1);
      d = __builtin_ia32_crc32di(d, w2);
    }
    // The register after the first strand runs on through the second's length, and the second's (begun at
    // zero) adds to it; so again for the third.
    std::uint32_t r = malModulo(kStrangWeiter, static_cast<std::uint32_t>(c64)) ^ static_cast<std::uint32_t>(b);
    r = malModulo(kStrangWeiter, r) ^ static_cast<std::uint32_t>(d);
    c64 = r;
    p += 3 * kStrang;
    n -= 3 * kStrang;
  }
  while (n >= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    c64 = __builtin_ia32_crc32di(c64, w);
    p += 8;
    n -= 8;
  }
  c = static_cast<std::uint32_t>(c64);
  while (n-- > 0) c = __builtin_ia32_crc32qi(c, *p++);
  return c;
}
const bool kBefehlDa = __builtin_cpu_supports("sse4.2");
#endif

}  // namespace

void Pruefsumme::anhaengen(const Pruefsumme& danach) {
  // The sum is linear: this sum run through as many zero bytes as follow, plus the other sum.
  zustand_ = malModulo(nullBytes(danach.laenge_), zustand_ ^ 0xFFFFFFFFu) ^ danach.zustand_;
  laenge_ += danach.laenge_;
}

void Pruefsumme::weiter(QByteArrayView stueck) {
  const auto* p = reinterpret_cast<const unsigned char*>(stueck.data());
  laenge_ += stueck.size();
#if defined(__x86_64__)
  if (kBefehlDa) {
    zustand_ = mitBefehl(zustand_, p, stueck.size());
    return;
  }
#endif
  zustand_ = inSoftware(zustand_, p, stueck.size());
}

std::uint32_t PruefsummeVon(QByteArrayView bytes) {
  Pruefsumme s;
  s.weiter(bytes);
  return s.wert();
}

std::uint32_t PruefsummeInSoftware(QByteArrayView bytes) {
  return ~inSoftware(0xFFFFFFFFu, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}
