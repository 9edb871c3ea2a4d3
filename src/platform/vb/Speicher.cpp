/*
 * Rounds the buffer inward to whole 2 MiB pages and asks the kernel for huge pages over that span
 * only; without MADV_HUGEPAGE it does nothing.
 */
#include "platform/vb/Speicher.h"

#include <sys/mman.h>

#include <cstdint>

void GrossenPufferVorbereiten(void* anfang, std::size_t laenge) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t kSeite = std::uintptr_t{1} << 21;
  const auto a = reinterpret_cast<std::uintptr_t>(anfang);
  // Start rounds up and end rounds down: a = 0x1F0000 and laenge 0x500000 give von 0x200000 and
  // bis 0x600000, so 4 MiB are advised. A buffer holding no whole huge page gives bis <= von and
  // no call.
  const std::uintptr_t von = (a + kSeite - 1) & ~(kSeite - 1);
  const std::uintptr_t bis = (a + laenge) & ~(kSeite - 1);
  if (bis > von) madvise(reinterpret_cast<void*>(von), bis - von, MADV_HUGEPAGE);
#else
  (void)anfang;
  (void)laenge;
#endif
}
