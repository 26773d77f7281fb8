// The statistics computations in process on a synthetic well of 15000 rows of type 200:
// the derivation of the driver (Cmax index, DC, RBCmax; AzCmax on the first call), the
// AzCmax statistics of command 400 (fold, standard statistics, radians, circular
// statistics with K = 1 and 2) and the filling of the six panels of command 210 with no
// plot open. The console goes to a unit opened on /dev/null.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "histogram/blkhst8.h"
#include "numeric/angles.h"
#include "plot/attributes.h"
#include "stats/statplot.h"
#include "stats/wellhst.h"
#include "loadwell.h"
#include "well/welldat.h"
#include "well/wellpara.h"
#include "well/wellplot.h"

namespace {

using namespace torvanik;

constexpr int kNullUnit = 20;

// Start-up as far as the statistics need it, the console on /dev/null, and the well
// loaded as type 200 (the depth window holds every row).
void setup() {
  iocom_startup_values();
  if (!unit_open(kNullUnit, "/dev/null", UnitMode::write)) std::abort();
  iocom.outsunit = kNullUnit;
  iocom.outerrunit = kNullUnit;  // the frames of values beyond a histogram's bins too
  iocom.lpause = 0;
  trigoset();
  splotattributes(5);
  swellplot(5);
  swellparam(5);
  swellhst(5);
  statplot(5);
  benchwell::loadtype200();
}

// The derivation on the well as the driver finds it from its second call on (type 210).
void BM_Derivation(benchmark::State& state) {
  setup();
  StatFlags f = statderive();  // the first call extends the type to 210
  for (auto _ : state) {
    f = statderive();
    benchmark::DoNotOptimize(f);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * benchwell::kRows);
}
BENCHMARK(BM_Derivation)->Unit(benchmark::kMicrosecond);

// The first call on a type 200 set: the type extension and AzCmax as well.
void BM_DerivationExtending(benchmark::State& state) {
  setup();
  for (auto _ : state) {
    state.PauseTiming();
    int id = 200;
    wdtype(id, 1);
    welldat.ndat = benchwell::kRows;  // a change of type empties the set: the rows are kept
    state.ResumeTiming();
    StatFlags f = statderive();
    benchmark::DoNotOptimize(f);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * benchwell::kRows);
}
BENCHMARK(BM_DerivationExtending)->Unit(benchmark::kMicrosecond);

// Command 400 on the whole well: fold, standard statistics (with the sort), radians,
// circular statistics with K = 1 and K = 2, the reports written to /dev/null.
void BM_AzCmaxStatistics(benchmark::State& state) {
  setup();
  statderive();
  for (auto _ : state) {
    statazcmax(1, benchwell::kRows, benchwell::kRows);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * benchwell::kRows);
}
BENCHMARK(BM_AzCmaxStatistics)->Unit(benchmark::kMicrosecond);

// The six panels of command 210 (C1, C2, DC, HAZI rose, AzCmax rose, RBCmax rose) with
// no plot open: the histograms are re-ranged, filled, completed and scaled; nothing is
// drawn.
void BM_Panels210(benchmark::State& state) {
  setup();
  const StatFlags f = statderive();
  for (auto _ : state) {
    statpanels(210, 1, benchwell::kRows, benchwell::kRows, f, false);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * benchwell::kRows);
}
BENCHMARK(BM_Panels210)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
