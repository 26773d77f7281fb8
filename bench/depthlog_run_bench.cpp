// A whole depth-log analysis run of torvanik_ps: a synthetic well of 15000 rows loaded
// through main menu 100, one visit of main menu 120 that runs every page command of its
// menu, then the full output file (500). The input is scripted, the console goes to
// /dev/null; the run's wall time and peak resident memory (from wait4) are reported,
// with the I/O floor: reading the input file and writing as many bytes as the run's
// output files, with plain buffered I/O, and the ratio of the run to the floor.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "synthwell.h"

namespace fs = std::filesystem;

namespace {

// The page commands of the depth-log menu, in menu order.
const int kPages[] = {101, 301, 302, 303, 304, 305, 320, 321, 322, 323, 324, 325, 326, 332,
                      333, 334, 335, 350, 351, 353, 354, 355, 356, 357, 358, 359, 360, 361, 362};

// The lines typed during the run. Each page command after the first answers the new-page
// question with 0 (a new page in the file). Painters that ask questions of their own
// (the selection files of 360 and 362, the export of 333 and 335) get their answers here
// when they are called.
// With wide set, the rotation windows are the widest the menu takes (1000 intervals,
// forward and central) and only the rotation pages are drawn.
const int kRotationPages[] = {302, 303, 304, 305, 353};

std::string script(bool wide = false) {
  std::string s;
  auto line = [&](const std::string& l) { s += l + "\n"; };
  line("");  // the start banner
  // Main menu 100: type 200, the file, the reader's two set-ups, read; the reader's
  // warning that the array is full (15000 rows) pauses once.
  for (const char* l : {"100", "1000", "well.txt", "99", "99", "1000", "", "99"}) line(l);
  line("120");
  if (wide)
    for (const char* l : {"856", "1000", "857", "1000"}) line(l);
  bool first = true;
  const int* pages = wide ? kRotationPages : kPages;
  const std::size_t npages = wide ? std::size(kRotationPages) : std::size(kPages);
  for (std::size_t k = 0; k < npages; ++k) {
    const int cmd = pages[k];
    line(std::to_string(cmd));
    if (first) {
      line("");  // the device defaults
      line("");  // the plot file name: log.ps
      first = false;
    } else {
      line("0");
    }
    if (cmd == 333 || cmd == 335) {
      line("");  // the export file: the proposed name
      line("");  // the pause after it
    } else if (cmd == 360 || cmd == 362) {
      // The two selection files, each read as a type-1000 column file of all its columns.
      for (const char* f : {"bo.txt", "pow.txt"})
        for (const char* l : {f, "99", "99", "1000"}) line(l);
    }
  }
  line("500");
  line("");  // write and exit
  line("");  // the proposed name: well.txt.all.out.txt
  line("20");
  line("");  // the wait before the plot file is closed
  line("99");
  line("9999");
  return s;
}

// The selection files that pages 360 and 362 read (the layout of examples/demo_bo.txt).
const char* const kBreakouts =
    "'Breakouts'\n"
    "Depth C1 C2 P1Az RB DEVI HAZI AzCmax\n"
    "210 26 22 55 280 1.2 135 55\n"
    "340 26 22 55 280 1.2 135 55\n"
    "515 26 22 55 280 1.2 135 55\n"
    "760 26 22 55 280 1.2 135 55\n";
const char* const kFractures =
    "'Tensile fractures'\n"
    "Depth C1 C2 P1Az RB DEVI HAZI AzCmax\n"
    "250 26 22 55 280 1.2 135 145\n"
    "610 26 22 55 280 1.2 135 145\n";

struct Run {
  double seconds = 0;
  long maxrss_kb = 0;
  int status = -1;
};

Run runprogram(const fs::path& dir, const fs::path& input) {
  Run r;
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    const int in = open(input.c_str(), O_RDONLY);
    const int out = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    execl(TORVANIK_PS_PATH, "torvanik_ps", static_cast<char*>(nullptr));
    _exit(127);
  }
  int st = 0;
  struct rusage ru {};
  wait4(pid, &st, 0, &ru);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.maxrss_kb = ru.ru_maxrss;
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// Plain buffered I/O of the same volume: read the input file, write `bytes` bytes.
double iofloor(const fs::path& input, const fs::path& outfile, std::uintmax_t bytes) {
  const auto t0 = std::chrono::steady_clock::now();
  std::vector<char> buf(1 << 16);
  if (std::FILE* f = std::fopen(input.c_str(), "r")) {
    while (std::fread(buf.data(), 1, buf.size(), f) > 0) {
    }
    std::fclose(f);
  }
  if (std::FILE* f = std::fopen(outfile.c_str(), "w")) {
    std::uintmax_t left = bytes;
    while (left > 0) {
      const std::size_t n = left < buf.size() ? static_cast<std::size_t>(left) : buf.size();
      std::fwrite(buf.data(), 1, n, f);
      left -= n;
    }
    std::fclose(f);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_DepthLogRun(benchmark::State& state) {
  const bool wide = state.range(0) != 0;
  const fs::path dir = fs::temp_directory_path() / ("torvanik_bench_depthlog." + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path input = dir / "input.txt";
  if (!benchwell::writefile((dir / "well.txt").string())) {
    state.SkipWithError("cannot write the synthetic well");
    return;
  }
  {
    std::FILE* f = std::fopen(input.c_str(), "w");
    const std::string s = script(wide);
    std::fwrite(s.data(), 1, s.size(), f);
    std::fclose(f);
  }
  // The selection files of pages 360 and 362, at depths inside the well.
  for (const auto& [name, text] : {std::pair<const char*, const char*>{"bo.txt", kBreakouts},
                                   std::pair<const char*, const char*>{"pow.txt", kFractures}}) {
    std::FILE* f = std::fopen((dir / name).c_str(), "w");
    if (!f) {
      state.SkipWithError("cannot write the selection files");
      return;
    }
    std::fputs(text, f);
    std::fclose(f);
  }
  Run last;
  double floor = 0;
  std::uintmax_t outbytes = 0;
  for (auto _ : state) {
    fs::remove(dir / "log.ps");
    fs::remove(dir / "well.txt.all.out.txt");
    last = runprogram(dir, input);
    state.SetIterationTime(last.seconds);
    outbytes = 0;
    for (const char* f : {"log.ps", "well.txt.all.out.txt"})
      if (fs::exists(dir / f)) outbytes += fs::file_size(dir / f);
    floor = iofloor(dir / "well.txt", dir / "floor.out", outbytes);
  }
  if (last.status != 0 || !fs::exists(dir / "log.ps") || !fs::exists(dir / "well.txt.all.out.txt"))
    state.SkipWithError("the run did not end normally or did not write both files");
  state.counters["peak_rss_kB"] = static_cast<double>(last.maxrss_kb);
  state.counters["output_bytes"] = static_cast<double>(outbytes);
  state.counters["io_floor_ms"] = floor * 1e3;
  state.counters["run_over_floor"] = floor > 0 ? last.seconds / floor : 0;
  fs::remove_all(dir);
}
// 0: every page command of the menu; 1: the rotation pages with windows of 1000 intervals.
BENCHMARK(BM_DepthLogRun)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
