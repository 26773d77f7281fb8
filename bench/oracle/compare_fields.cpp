// Random values and F, E, G descriptors formatted by the layer and by gfortran
// (fields.f90); prints the differences. Run through compare_fields.sh.
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>
#include <bit>
#include <cmath>
#include "console/fmtio.h"
using namespace torvanik;
// One case: k is 's' for float or 'd' for double, e the descriptor F, E or G, bits the value's bit
// pattern, w and d the width and decimals.
struct C { char k, e; long long bits; int w, d; };
int main(int argc, char** argv) {
  // Arguments are the case count, the seed and the directory holding the fields program.
  if (argc < 4) return 2;
  int n = atoi(argv[1]);
  std::mt19937_64 rng(atoi(argv[2]));
  std::string dir = argv[3];
  std::vector<C> cs;
  // An integer in [a, b], both ends included: pick(1, 22) is 1 + rng() % 22.
  auto pick = [&](int a, int b) { return a + (int)(rng() % (b - a + 1)); };
  for (int i = 0; i < n; ++i) {
    C c;
    c.k = (rng() % 4 == 0) ? 'd' : 's';
    int kind = rng() % 3;
    c.e = kind == 0 ? 'F' : kind == 1 ? 'E' : 'G';
    c.w = pick(1, 22);
    // F takes 0 to 10 decimals, E and G 1 to 12; when d reaches w, half the cases redraw it below
    // w, and E or G never keep d == 0.
    c.d = c.e == 'F' ? pick(0, 10) : pick(1, 12);
    if (c.d >= c.w && rng() % 2) c.d = c.w > 1 ? pick(0, c.w - 1) : 0;
    if (c.e != 'F' && c.d == 0) c.d = 1;
    // Mode 0 is random bits (NaN and infinities included), 1 scaled integers, 2 half-integers
    // times powers of two, 3 values just under a power of ten moved up to three units in the last
    // place.
    int mode = rng() % 4;
    if (c.k == 's') {
      float f;
      if (mode == 0) { uint32_t b = (uint32_t)rng(); f = std::bit_cast<float>(b); }
      else if (mode == 1) { f = (float)(pick(-99999, 99999)) * std::pow(10.0f, (float)pick(-12, 12)); }
      else if (mode == 2) { f = std::ldexp((float)pick(-4000, 4000) + 0.5f, pick(-12, 4)); }
      else { f = std::pow(10.0f, (float)pick(-8, 9)) * (1 - 0.5f * std::pow(10.0f, -(float)pick(1, 9))); uint32_t b = std::bit_cast<uint32_t>(f) + pick(-3, 3); f = std::bit_cast<float>(b); if (rng()%2) f = -f; }
      // Sign-extended through int32_t; the cast back to uint32_t restores the pattern.
      c.bits = (long long)(int32_t)std::bit_cast<uint32_t>(f);
    } else {
      double f;
      if (mode == 0) { uint64_t b = rng(); f = std::bit_cast<double>(b); }
      else if (mode == 1) { f = (double)(pick(-99999999, 99999999)) * std::pow(10.0, (double)pick(-20, 20)); }
      else if (mode == 2) { f = std::ldexp((double)pick(-400000, 400000) + 0.5, pick(-20, 4)); }
      else { f = std::pow(10.0, (double)pick(-8, 12)) * (1 - 0.5 * std::pow(10.0, -(double)pick(1, 12))); uint64_t b = std::bit_cast<uint64_t>(f) + pick(-3, 3); f = std::bit_cast<double>(b); if (rng()%2) f = -f; }
      c.bits = (long long)std::bit_cast<uint64_t>(f);
    }
    cs.push_back(c);
  }
  FILE* in = fopen((dir + "/cases.txt").c_str(), "w");
  for (auto& c : cs) fprintf(in, "%c %c %lld %d %d\n", c.k, c.e, c.bits, c.w, c.d);
  fclose(in);
  // The fields program answers each line of cases.txt with one line in got.txt.
  std::string cmd = dir + "/fields < " + dir + "/cases.txt > " + dir + "/got.txt";
  if (system(cmd.c_str()) != 0) return 2;
  FILE* g = fopen((dir + "/got.txt").c_str(), "r");
  char line[256];
  int bad = 0;
  for (auto& c : cs) {
    if (!fgets(line, sizeof line, g)) { printf("short\n"); return 1; }
    // The expected field follows the line's first character.
    std::string exp(line + 1); if (!exp.empty() && exp.back() == '\n') exp.pop_back();
    std::string mine;
    if (c.k == 's') { float v = std::bit_cast<float>((uint32_t)c.bits);
      mine = c.e == 'F' ? fmt_f(v, c.w, c.d) : c.e == 'E' ? fmt_e(v, c.w, c.d) : fmt_g(v, c.w, c.d); }
    else { double v = std::bit_cast<double>((uint64_t)c.bits);
      mine = c.e == 'F' ? fmt_fd(v, c.w, c.d) : c.e == 'E' ? fmt_ed(v, c.w, c.d) : fmt_gd(v, c.w, c.d); }
    // Lines beginning !err are neither counted nor printed.
    if (exp.rfind("!err", 0) == 0) continue;
    // Every difference is counted; only the first 30 are printed.
    if (mine != exp) { if (bad++ < 30) printf("%c %c%d.%d bits=%llx  gf=[%s] me=[%s]\n", c.k, c.e, c.w, c.d, c.bits, exp.c_str(), mine.c_str()); }
  }
  printf("cases %zu differing %d\n", cs.size(), bad);
  return bad ? 1 : 0;
}
