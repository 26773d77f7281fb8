// The Fw.d editing of the text layer against the editing it replaced (bench/fedit_reference.h),
// for all 2^32 bit patterns of a float (every finite value, both zeros, the infinities and
// the NaNs) at every width and decimal count that the short path serves. Run by hand (it
// takes minutes on a few cores), not in CI:
//   bench_fedit_all [--threads N] [--first HEX --last HEX]
// Prints the fields compared, the first differences (if any) and the time; exit status 0
// when every field is the same.
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "console/fmtio.h"
#include "fedit_reference.h"

namespace {

struct Field {
  int w, d;
};

constexpr int kMaxWidth = 40;  // the widths searched for fields of the short path

struct Totals {
  std::atomic<std::uint64_t> fields{0};
  std::atomic<std::uint64_t> finite{0};
  std::atomic<std::uint64_t> differ{0};
  std::mutex m;
  std::vector<std::string> first;  // the first differences, for the report
};

void check_block(std::uint64_t lo, std::uint64_t hi, const std::vector<Field>& fields,
                 Totals& t) {
  char a[kMaxWidth + 1];
  char b[kMaxWidth + 1];
  std::uint64_t n = 0, fin = 0, bad = 0;
  for (std::uint64_t k = lo; k < hi; ++k) {
    const float v = std::bit_cast<float>(static_cast<std::uint32_t>(k));
    const bool finite = std::isfinite(v);
    for (const Field& f : fields) {
      torvanik::put_f(a, v, f.w, f.d);
      fedit_reference::edit_f(b, v, f.w, f.d);
      ++n;
      fin += finite ? 1 : 0;
      if (std::memcmp(a, b, static_cast<std::size_t>(f.w)) == 0) continue;
      ++bad;
      std::lock_guard<std::mutex> lock(t.m);
      if (t.first.size() < 20) {
        char line[200];
        std::snprintf(line, sizeof line, "0x%08llx F%d.%d: new [%.*s] old [%.*s]",
                      static_cast<unsigned long long>(k), f.w, f.d, f.w, a, f.w, b);
        t.first.emplace_back(line);
      }
    }
  }
  t.fields += n;
  t.finite += fin;
  t.differ += bad;
}

std::uint64_t parse_hex(const char* s) { return std::strtoull(s, nullptr, 16); }

}  // namespace

int main(int argc, char** argv) {
  unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
  std::uint64_t first = 0, last = 0xFFFFFFFFull;
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "--threads" && k + 1 < argc) {
      threads = static_cast<unsigned>(std::clamp(std::atoi(argv[++k]), 1, 64));
    } else if (a == "--first" && k + 1 < argc) {
      first = parse_hex(argv[++k]);
    } else if (a == "--last" && k + 1 < argc) {
      last = parse_hex(argv[++k]);
    } else {
      std::fprintf(stderr, "usage: bench_fedit_all [--threads N] [--first HEX --last HEX]\n");
      return 2;
    }
  }
  last = std::min<std::uint64_t>(last, 0xFFFFFFFFull);
  if (first > last) {
    std::fprintf(stderr, "bench_fedit_all: --first is above --last\n");
    return 2;
  }
  std::vector<Field> fields;
  for (int d = 0; d <= 9; ++d)
    for (int w = 1; w <= kMaxWidth; ++w)
      if (torvanik::f_short_path(w, d)) fields.push_back({w, d});
  std::printf("fields of the short path:");
  for (const Field& f : fields) std::printf(" F%d.%d", f.w, f.d);
  std::printf("\nbit patterns 0x%08llx to 0x%08llx, %u threads\n",
              static_cast<unsigned long long>(first), static_cast<unsigned long long>(last),
              threads);
  std::fflush(stdout);

  Totals t;
  const std::uint64_t end = last + 1;
  constexpr std::uint64_t kBlock = 1 << 20;
  std::atomic<std::uint64_t> next{first};
  const auto t0 = std::chrono::steady_clock::now();
  std::vector<std::thread> pool;
  for (unsigned k = 0; k < threads; ++k)
    pool.emplace_back([&] {
      for (;;) {
        const std::uint64_t lo = next.fetch_add(kBlock);
        if (lo >= end) return;
        check_block(lo, std::min(end, lo + kBlock), fields, t);
      }
    });
  for (auto& th : pool) th.join();
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

  for (const auto& l : t.first) std::printf("DIFFERENT %s\n", l.c_str());
  std::printf("%llu fields compared (%llu of finite values) in %.1f s: %llu different\n",
              static_cast<unsigned long long>(t.fields.load()),
              static_cast<unsigned long long>(t.finite.load()), s,
              static_cast<unsigned long long>(t.differ.load()));
  return t.differ.load() == 0 ? 0 : 1;
}
