#pragma once
// A checksum over a file's bytes (CRC-32C), fed piece by piece: the same bytes give the same sum however they
// are cut into pieces. Fast enough to run beside every load and save of an address file (several GB/s where
// the processor computes it itself).
#include <QByteArrayView>
#include <cstdint>

class Pruefsumme {
 public:
  void weiter(QByteArrayView stueck);
  void weiter(const char* daten, qsizetype n) { weiter(QByteArrayView(daten, n)); }
  // The sum of every byte so far, and their count.
  std::uint32_t wert() const { return ~zustand_; }
  qint64 laenge() const { return laenge_; }
  // Goes on with the bytes another sum was taken over, as if they had been fed here: parts summed on
  // several threads give the sum of the whole.
  void anhaengen(const Pruefsumme& danach);

 private:
  std::uint32_t zustand_ = 0xFFFFFFFFu;
  qint64 laenge_ = 0;
};

// The sum of the bytes at once.
std::uint32_t PruefsummeVon(QByteArrayView bytes);
// The same without the processor's instruction, so that both ways can be compared.
std::uint32_t PruefsummeInSoftware(QByteArrayView bytes);
