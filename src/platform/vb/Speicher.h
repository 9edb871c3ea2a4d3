#pragma once
// Large buffers that the program fills once, from start to end.
#include <cstddef>

// Asks the kernel to back the buffer with huge pages where it can (transparent huge pages on request), so
// that filling it costs a few page faults instead of one for every 4 KiB, which in a fresh process is most
// of the cost of decoding a large file (some 30 ms for 11 MB on a virtual machine). Only the buffer's whole
// huge pages are asked for; a system without them fills it as before.
void GrossenPufferVorbereiten(void* anfang, std::size_t laenge);
