#pragma once
// Work shared among a few threads.
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace vb {

// Runs arbeit(0) to arbeit(anzahl - 1) at the same time, arbeit(0) on this thread; a part that gets no
// thread of its own runs here afterwards. The first failure is thrown once all parts have ended.
template <class Arbeit>
void gleichzeitig(int anzahl, const Arbeit& arbeit) {
  std::vector<std::exception_ptr> fehler(anzahl);
  auto teil = [&](int t) {
    try {
      arbeit(t);
    } catch (...) {
      fehler[t] = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> faeden;
    int ohneFaden = anzahl;
    for (int t = 1; t < anzahl; ++t) {
      try {
        faeden.emplace_back(teil, t);
      } catch (const std::system_error&) {
        ohneFaden = t;  // no thread to be had: the rest runs here
        break;
      }
    }
    teil(0);
    for (int t = ohneFaden; t < anzahl; ++t) teil(t);
  }
  for (const std::exception_ptr& f : fehler)
    if (f) std::rethrow_exception(f);
}

}  // namespace vb
