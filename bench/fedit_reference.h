// The Fw.d editing of floats as the text layer did it before its short path (commit
// 5d3e86a, the general path alone): the reference of bench_fedit_all. Kept word for word
// but for the double overloads.
#pragma once
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace fedit_reference {

constexpr std::uint64_t kPow10[] = {1ull,          10ull,          100ull,          1000ull,
                                    10000ull,      100000ull,      1000000ull,      10000000ull,
                                    100000000ull,  1000000000ull};

// Writes the decimal digits of u at p (no sign); returns the count.
int put_u64(char* p, std::uint64_t u) {
  int n = 1;
  for (std::uint64_t t = u; t >= 10; t /= 10) ++n;
  for (int k = n - 1; k >= 0; --k) {
    p[k] = static_cast<char>('0' + u % 10);
    u /= 10;
  }
  return n;
}

// A field of w characters being built at out (w >= 0).
void fill_stars(char* out, int w) { std::memset(out, '*', static_cast<std::size_t>(w)); }

// Right-justifies the len characters at s in w columns (s does not overlap out).
void rjust(char* out, int w, const char* s, int len) {
  if (len > w) {
    fill_stars(out, w);
    return;
  }
  std::memset(out, ' ', static_cast<std::size_t>(w - len));
  std::memcpy(out + (w - len), s, static_cast<std::size_t>(len));
}

// Starts a number of len characters (sign included) right-justified in w columns:
// stars when it does not fit (nullptr back), otherwise the blanks and the sign
// (the place of the first character after the sign back).
inline char* start_number(char* out, int w, int len, bool neg) {
  if (len > w) {
    fill_stars(out, w);
    return nullptr;
  }
  std::memset(out, ' ', static_cast<std::size_t>(w - len));
  char* p = out + (w - len);
  if (neg) *p++ = '-';
  return p;
}

// NaN and infinities as gfortran writes them in F, E and G fields.
void put_nonfinite(char* out, int w, bool nan, bool neg) {
  if (nan) {
    rjust(out, w, "NaN", 3);
  } else if (neg) {
    if (w >= 9) rjust(out, w, "-Infinity", 9);
    else rjust(out, w, "-Inf", 4);
  } else {
    if (w >= 8) rjust(out, w, "Infinity", 8);
    else rjust(out, w, "Inf", 3);
  }
}

// The digits of a >= 0 rounded to d decimals (ties to even on the exact binary
// value), written without the point: integer digits (at least one), then d
// fraction digits. Returns the number of integer digits, or -1 when they do not
// fit cap characters.
int fixed_digits_double(double a, int d, char* buf, int cap) {
  char t[1100];
  auto r = std::to_chars(t, t + sizeof t, a, std::chars_format::fixed, d);
  if (r.ec != std::errc()) return -1;
  int len = static_cast<int>(r.ptr - t);
  int nint = d > 0 ? len - d - 1 : len;
  if (nint + d > cap) return -1;
  std::memcpy(buf, t, static_cast<std::size_t>(nint));
  if (d > 0) std::memcpy(buf + nint, t + nint + 1, static_cast<std::size_t>(d));
  return nint;
}

// n / 10^d and n % 10^d with the divisor known to the compiler.
template <int D>
inline void split_by(std::uint64_t n, std::uint64_t& q, std::uint64_t& r) {
  q = n / kPow10[D];
  r = n % kPow10[D];
}
inline void split_pow10(std::uint64_t n, int d, std::uint64_t& q, std::uint64_t& r) {
  switch (d) {
    case 0: q = n, r = 0; break;
    case 1: split_by<1>(n, q, r); break;
    case 2: split_by<2>(n, q, r); break;
    case 3: split_by<3>(n, q, r); break;
    case 4: split_by<4>(n, q, r); break;
    case 5: split_by<5>(n, q, r); break;
    case 6: split_by<6>(n, q, r); break;
    case 7: split_by<7>(n, q, r); break;
    case 8: split_by<8>(n, q, r); break;
    default: split_by<9>(n, q, r); break;
  }
}

int fixed_digits(float a, int d, char* buf, int cap) {
  // Exact integer rounding of m * 2^e * 10^d for the usual magnitudes and decimals.
  if (a < 2147483648.0f && d <= 9 && cap >= 10 + d) {
    std::uint32_t bits;
    std::memcpy(&bits, &a, sizeof bits);
    std::uint32_t be = (bits >> 23) & 0xFF;
    std::uint64_t m = bits & 0x7FFFFF;
    int e2;
    if (be == 0) {
      e2 = -149;
    } else {
      m |= 0x800000;
      e2 = static_cast<int>(be) - 150;
    }
    std::uint64_t p = m * kPow10[d];  // < 2^54
    std::uint64_t n;
    if (e2 >= 0) {
      n = p << e2;
    } else {
      int s = -e2;
      if (s > 63) {
        n = 0;  // p < 2^54 is below half of 2^s
      } else {
        std::uint64_t q = p >> s;
        std::uint64_t rem = p - (q << s);
        std::uint64_t half = 1ull << (s - 1);
        if (rem > half || (rem == half && (q & 1))) ++q;
        n = q;
      }
    }
    std::uint64_t ip, fp;
    split_pow10(n, d, ip, fp);
    int nint = put_u64(buf, ip);
    for (int k = d - 1; k >= 0; --k) {
      buf[nint + k] = static_cast<char>('0' + fp % 10);
      fp /= 10;
    }
    return nint;
  }
  return fixed_digits_double(static_cast<double>(a), d, buf, cap);
}
template <typename T>
void edit_f(char* out, T v, int w, int d) {
  if (w <= 0) return;
  if (d < 0) d = 0;
  if (!std::isfinite(v)) {
    put_nonfinite(out, w, std::isnan(v), std::signbit(v));
    return;
  }
  bool neg = std::signbit(v);
  if (d >= w) {
    fill_stars(out, w);
    return;
  }
  char dig[1100];
  int nint = fixed_digits(std::fabs(v), d, dig, static_cast<int>(sizeof dig));
  if (nint < 0) {
    fill_stars(out, w);
    return;
  }
  bool zero_int = nint == 1 && dig[0] == '0';
  int len = (neg ? 1 : 0) + nint + 1 + d;
  int skip = 0;
  if (len > w && zero_int && d > 0) {  // the zero before the point is dropped when short of room
    skip = 1;
    --len;
  }
  char* p = start_number(out, w, len, neg);
  if (!p) return;
  std::memcpy(p, dig + skip, static_cast<std::size_t>(nint - skip));
  p += nint - skip;
  *p++ = '.';
  std::memcpy(p, dig + nint, static_cast<std::size_t>(d));
}

}  // namespace fedit_reference
