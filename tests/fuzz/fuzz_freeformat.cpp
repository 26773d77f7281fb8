// The free-format reader on arbitrary bytes.
//
// Input: one byte of mode, one byte with the number of items per read, one byte per item
// with its kind, then the text (which the mode may start with a line of some 65536
// characters). The text is read as one internal read, or read from a
// file, READ after READ with the same list, until the file ends.
//
// Besides the sanitizers, the target checks what the reader promises: iostat is -1, 0 or
// 1; once a read has failed, no later variable of the list changes; reals that may not be
// infinite or NaN never are; a plain decimal number reads as the C library converts it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/fmtio.h"
#include "fuzz_support.h"

using namespace torvanik;
using fuzzsupport::expect;

namespace {

enum Kind : std::uint8_t { kInt, kReal, kDouble, kText, kLogical, kKinds };

// One variable of the list, with the value it had before the read.
struct Var {
  Kind kind;
  int i = -12345;
  float r = -1.25f;
  double d = -2.5;
  std::string s = "unchanged";
  bool l = true;

  void read(ListRead& rd) {
    switch (kind) {
      case kInt: rd(i); break;
      case kReal: rd(r); break;
      case kDouble: rd(d); break;
      case kText: rd(s); break;
      default: rd(l); break;
    }
  }
  bool unchanged() const {
    const Var fresh{kind};
    switch (kind) {
      case kInt: return i == fresh.i;
      case kReal: return std::memcmp(&r, &fresh.r, sizeof r) == 0;
      case kDouble: return std::memcmp(&d, &fresh.d, sizeof d) == 0;
      case kText: return s == fresh.s;
      default: return l == fresh.l;
    }
  }
  bool finite() const {
    if (kind == kReal) return std::isfinite(r);
    if (kind == kDouble) return std::isfinite(d);
    return true;
  }
};

// One READ of the list; checks the promises on its outcome.
int read_list(ListRead& rd, std::vector<Var>& vars, bool allow_nonfinite) {
  for (std::size_t k = 0; k < vars.size(); ++k) {
    const int before = rd.iostat();
    vars[k].read(rd);
    const int st = rd.iostat();
    expect(st >= -1 && st <= 1, "iostat outside -1..1");
    if (before != 0) {
      expect(st == before, "iostat changed after a failed item");
      expect(vars[k].unchanged(), "a variable changed after a failed item");
    }
    if (!allow_nonfinite) expect(vars[k].finite(), "a non-finite real where none is allowed");
  }
  return rd.iostat();
}

// A plain decimal number: [sign] digits [. digits] [e|E [sign] digits], one digit at least.
bool plain_decimal(const std::string& t) {
  std::size_t i = 0, n = t.size();
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  int digits = 0;
  while (i < n && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  if (i < n && t[i] == '.') {
    ++i;
    while (i < n && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    const std::size_t e0 = i;
    while (i < n && t[i] >= '0' && t[i] <= '9') ++i;
    if (i == e0) return false;
  }
  return i == n;
}

// A plain decimal number reads as strtof / strtod convert it (both round correctly).
void check_against_c_library(const std::string& text) {
  if (!plain_decimal(text)) return;
  float f = 0.0f;
  double d = 0.0;
  ListRead::text(text)(f);
  ListRead::text(text)(d);
  const float cf = std::strtof(text.c_str(), nullptr);
  const double cd = std::strtod(text.c_str(), nullptr);
  expect(std::memcmp(&f, &cf, sizeof f) == 0, "a decimal number read unlike strtof");
  expect(std::memcmp(&d, &cd, sizeof d) == 0, "a decimal number read unlike strtod");
}

// A finite real written with E16.9 (nine significant digits) reads back unchanged.
void check_round_trip(const std::vector<Var>& vars) {
  for (const Var& v : vars) {
    if (v.kind != kReal || !std::isfinite(v.r) || v.unchanged()) continue;
    const std::string w = fmt_e(v.r, 16, 9);
    float back = 0.0f;
    ListRead rd = ListRead::text(w);
    rd(back);
    expect(rd.ok(), "a real written in E16.9 does not read back");
    expect(back == v.r, "a real written in E16.9 reads back changed");
  }
}

fuzzsupport::ScratchFile& scratch() {
  static fuzzsupport::ScratchFile f("freeformat");
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::Bytes b(data, size);
  const std::uint8_t mode = b.u8();
  const bool from_file = mode & 1;
  const bool allow_nonfinite = mode & 2;
  const std::size_t nitems = b.u8() % 12;
  std::vector<Kind> kinds;
  for (std::size_t k = 0; k < nitems; ++k) kinds.push_back(static_cast<Kind>(b.u8() % kKinds));
  std::string text = b.rest();
  // Now and then a first line near the longest line a read keeps, cut inside a value.
  if ((mode & 0x44) == 0x44)
    text.insert(0, std::string(65536 - 8 + (mode >> 3) % 16, (mode & 128) ? '7' : ' '));

  fuzzsupport::Console console("");
  check_against_c_library(text);

  auto fresh = [&] {
    std::vector<Var> vars;
    for (Kind k : kinds) vars.push_back(Var{k});
    return vars;
  };

  if (!from_file) {
    std::vector<Var> vars = fresh();
    ListRead rd = ListRead::text(text, allow_nonfinite);
    read_list(rd, vars, allow_nonfinite);
    check_round_trip(vars);
    return 0;
  }

  const std::string& path = scratch().write(text);
  expect(unit_open(20, path, UnitMode::read), "cannot open the scratch file");
  // Every READ takes at least one line: there can be no more READs than lines plus one.
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';
  for (std::size_t n = 0;; ++n) {
    expect(n <= lines, "more READs than lines in the file");
    std::vector<Var> vars = fresh();
    int st;
    {
      ListRead rd(20, allow_nonfinite);
      st = read_list(rd, vars, allow_nonfinite);
    }
    check_round_trip(vars);
    if (st < 0 || (vars.empty() && n == lines)) break;
  }
  unit_close(20);
  return 0;
}
