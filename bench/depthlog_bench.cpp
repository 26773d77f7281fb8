// The depth-log computations in process: the entry computations (Cmax index, AzCmax,
// RBCmax) and the per-request computations (AzCmax fold, depth window, couple codes,
// DC and RB flags) on a synthetic well of 15000 rows, the console sent nowhere. A
// counting operator new shows that a run after the warm-up allocates nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <sstream>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "depthlog/logplot.h"
#include "loadwell.h"
#include "well/welldat.h"
#include "well/wellpara.h"

namespace {
std::atomic<long> g_allocs{0};
}  // namespace

void* operator new(std::size_t n) {
  ++g_allocs;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace torvanik;

// A stream that drops everything: the console of the benchmark.
struct NullBuf : std::streambuf {
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};
NullBuf g_nullbuf;
std::ostream g_null(&g_nullbuf);

void loadwell() {
  unit_attach(6, nullptr, &g_null);
  iocom_startup_values();
  iocom.lpause = 0;
  swellparam(5);
  benchwell::loadtype200();
}

void oneround(Logvisit& v) {
  v = Logvisit{};
  logpresence(v);
  logentrycomp(v);
  v.lupdate = true;
  if (!logrequestcomp(v)) std::abort();
}

void BM_EntryAndRequestComputations(benchmark::State& state) {
  loadwell();
  Logvisit v{};
  oneround(v);  // warm-up: the type extension and the first line buffers
  oneround(v);
  const long before = g_allocs.load();
  oneround(v);
  const long after_one = g_allocs.load();
  for (auto _ : state) {
    oneround(v);
    benchmark::DoNotOptimize(welldat.iwd1(v.i2, iwd_couple));
  }
  state.counters["allocs_after_warmup"] = static_cast<double>(after_one - before);
  state.counters["rows"] = v.n;
  state.SetItemsProcessed(state.iterations() * benchwell::kRows);
  unit_attach(6, nullptr, nullptr);
}
BENCHMARK(BM_EntryAndRequestComputations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
