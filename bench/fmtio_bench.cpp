// The text layer on a full data table: 15000 rows of 15 values written as
// F15.4 with a blank before each value, and read back with the free-format
// reader. bench/run.sh times the same job done by gfortran's runtime.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "datafile/colreader.h"

namespace {

constexpr int kRows = 15000;
constexpr int kCols = 15;
constexpr int kUnit = 55;

// The same values as rows.f90: a 31-bit linear congruential sequence mapped to
// [-1000, 1000) in steps of 1/1024 (exact in single precision).
std::vector<float> table_values() {
  std::vector<float> v(static_cast<std::size_t>(kRows) * kCols);
  std::int64_t s = 12345;
  for (auto& x : v) {
    s = (s * 1103515245 + 12345) % 2147483648LL;
    x = static_cast<float>(s % 2048000 - 1024000) / 1024.0f;
  }
  return v;
}

std::string table_path() {
  return (std::filesystem::temp_directory_path() / "torvanik_bench_rows.txt").string();
}

// header: a title line and a column-name line first (a well data file's head).
void write_table(const std::vector<float>& v, const std::string& path, bool header = false) {
  std::filesystem::remove(path);  // as a Fortran OPEN with STATUS="REPLACE"
  torvanik::unit_open(kUnit, path, torvanik::UnitMode::write);
  if (header) {
    torvanik::wline(kUnit, " 'Benchmark table of 15000 rows'");
    torvanik::Line names;
    for (int c = 1; c <= kCols; ++c) names.item("'col" + std::to_string(c) + "'");
    torvanik::wline(kUnit, names);
  }
  for (int r = 0; r < kRows; ++r) {
    torvanik::Line line;  // as the program writes its lines
    const float* row = &v[static_cast<std::size_t>(r) * kCols];
    for (int c = 0; c < kCols; ++c) line.f(row[c], 15, 4);
    torvanik::wline(kUnit, line);
  }
  torvanik::unit_close(kUnit);
}

void BM_WriteTableF15_4(benchmark::State& state) {
  auto v = table_values();
  std::string path = table_path();
  for (auto _ : state) write_table(v, path);
  state.SetItemsProcessed(state.iterations() * kRows * kCols);
}

// The formatting alone, into one reused line.
void BM_FormatRowsF15_4(benchmark::State& state) {
  auto v = table_values();
  std::string line;
  std::size_t total = 0;
  for (auto _ : state) {
    for (int r = 0; r < kRows; ++r) {
      line.clear();
      const float* row = &v[static_cast<std::size_t>(r) * kCols];
      for (int c = 0; c < kCols; ++c) {
        line.push_back(' ');
        torvanik::put_f(line, row[c], 15, 4);
      }
      total += line.size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kRows * kCols);
}

void BM_ReadTableListDirected(benchmark::State& state) {
  auto v = table_values();
  std::string path = table_path();
  write_table(v, path);
  std::array<float, kCols> row{};
  double sum = 0;
  for (auto _ : state) {
    torvanik::unit_open(kUnit, path, torvanik::UnitMode::read);
    for (int r = 0; r < kRows; ++r) {
      torvanik::ListRead rd(kUnit);
      for (auto& x : row) rd(x);
      if (!rd.ok()) state.SkipWithError("unreadable table");
      sum += row[0];
    }
    torvanik::unit_close(kUnit);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kRows * kCols);
}

// The same rows read by the column data file reader's record reading: two header lines,
// 15 variables from file columns 1..15 into array columns 1..15, pauses off, its
// one-line report sent to a discarded console.
void BM_GetfrealTable(benchmark::State& state) {
  using namespace torvanik;
  auto v = table_values();
  const std::string path = table_path() + ".head";
  write_table(v, path, true);
  std::ostringstream console;
  unit_attach(6, nullptr, &console);
  iocom_startup_values();
  iocom.lpause = 0;
  Readrealsetup& s = readrealsetup;
  s.ndisp = 3;
  s.iskip = 2;
  s.ititle = 1;
  s.iheader = 2;
  s.nvar = kCols;
  s.nfcol = kCols;
  for (int k = 1; k <= kCols; ++k) s.jcol[k] = s.jfcol[k] = k;
  std::vector<float> rdat(static_cast<std::size_t>(kRows) * kCols);
  int ierr = 0, nlines = 0, ncol = 0;
  for (auto _ : state) {
    unit_open(12, path, UnitMode::read);
    getfreal(ierr, nlines, ncol, rdat.data(), kRows, kCols, path, 12, 1);
    if (ierr != 0 || nlines != kRows) state.SkipWithError("unreadable table");
    console.str("");
    benchmark::DoNotOptimize(rdat.data());
  }
  unit_attach(6, nullptr, nullptr);
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations() * kRows * kCols);
}

}  // namespace

BENCHMARK(BM_GetfrealTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteTableF15_4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatRowsF15_4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTableListDirected)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
