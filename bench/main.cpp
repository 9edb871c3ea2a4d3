// The main of both benchmark programs; every file in bench/ adds its benchmarks to one of them.
#ifdef KARTULON_BENCH_FENSTER
#include "platform/kit/Form.h"
#endif

#include "support/kern/EigenesZuhause.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
  // A home of its own, as the tests have: no run reads or changes the settings of whoever measures.
  const EigenesZuhause zuhause;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
#ifdef KARTULON_BENCH_FENSTER
  // The windows go before the application that the benchmarks made.
  vb::Forms::UnloadAll();
#endif
  return 0;
}
