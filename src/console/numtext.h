// Numbers turned into the shortest text that holds them, for labels and titles.
// The size of `text` on entry is its declared length (callers pass a blank-padded
// string of that length); it is kept.
#pragma once
#include <array>
#include <cmath>
#include <string>

namespace torvanik {

// The integer right-justified in the first nchar characters, the rest blank; when it
// needs more than nmax characters the text begins with nmax '9's and nchar = nmax.
void intg2char(std::string& text, int& nchar, int nmax, int value);
// The real in fixed-point form with ndec decimals (fewer when nmax forces it).
void real2charf1(std::string& text, int& nchar, int ndec, int nmax, float value);
// The size that real2charf1 gives a finite value: nint integer digits, nchar characters
// and d decimals; d < 0 when nmax leaves no room for the integer part. Otherwise the text
// is the F edit of width nchar and d decimals (for nchar up to 99). Inline: every number
// of a plot path takes it.
inline void real2charf1_size(int ndec, int nmax, float value, int& nint, int& nchar, int& d);
// The same numbers as texts of exactly the characters they need (at most nmax).
std::string realtext(float value, int ndec, int nmax);
std::string integtext(int value, int nmax);

// The real written with the fixed-point edit of width m and n decimals.
void careafmpn(std::string& text, int m, int n, float value);

namespace numtext_detail {

// Number of decimal digits of the integer part of x (x >= 0), at least 1.
inline int digit_count(double x) {
  int n = 1;
  double p = 10.0;
  while (x >= p && n < 400) {
    ++n;
    p *= 10.0;
  }
  return n;
}

// The margin of the size rule: 1e-7 and one unit of the last of ndec decimals, in single
// precision step by step. Its usual values are computed once, by the same steps.
constexpr float margin(int ndec) {
  float p = 1.0f;
  for (int k = 0; k < ndec; ++k) p *= 10.0f;
  const float u = 1.0f / p;
  return 1.0e-7f + u;
}
inline constexpr std::array<float, 11> kMargins = {margin(0), margin(1), margin(2), margin(3),
                                                   margin(4), margin(5), margin(6), margin(7),
                                                   margin(8), margin(9), margin(10)};

}  // namespace numtext_detail

inline void real2charf1_size(int ndec, int nmax, float value, int& nint, int& nchar, int& d) {
  using namespace numtext_detail;
  const float e =
      ndec >= 0 && ndec < static_cast<int>(kMargins.size()) ? kMargins[ndec] : margin(ndec);
  const float lo = value - e;
  const float hi = value + e;
  if (hi <= -1.0f) {
    nint = digit_count(std::fabs(lo));
    nchar = nint + ndec + 2;
  } else if (value < 0.0f) {
    nint = 1;
    nchar = ndec + 3;
  } else if (lo < 1.0f) {
    nint = 1;
    nchar = ndec + 2;
  } else {
    nint = digit_count(std::fabs(hi));
    nchar = nint + ndec + 1;
  }
  d = ndec;
  if (nchar > nmax) {
    nchar = nmax;
    d = nmax - nint - 2;
  }
}

}  // namespace torvanik
