// The formatted text I/O layer: edit descriptors, line buffers and the list-directed
// reader (the unit table and the line reads and writes are in units.cpp). Where the field
// rules leave a case open the layer writes and reads as gfortran 12 does.
#include "console/fmtio.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <type_traits>
#include <vector>

#include "console/unit_record.h"

namespace torvanik {

// ================================================================ edit descriptors
namespace {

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
int fixed_digits(double a, int d, char* buf, int cap) { return fixed_digits_double(a, d, buf, cap); }

// ---------------------------------------------------------------- the short path of Fw.d
// The fields of the plot paths and the column files, edited with the least work: the
// value scaled exactly in a double and rounded by one double addition, then the digits
// two at a time from a table, written from the right end of the field straight into the
// output.

// "00", "01", ..., "99".
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> t{};
  for (int k = 0; k < 100; ++k) {
    t[static_cast<std::size_t>(2 * k)] = static_cast<char>('0' + k / 10);
    t[static_cast<std::size_t>(2 * k + 1)] = static_cast<char>('0' + k % 10);
  }
  return t;
}();

// The two digits of r < 100 at p.
inline void put_pair(char* p, std::uint32_t r) { std::memcpy(p, &kDigitPairs[2 * r], 2); }

// Writes the decimal digits of u (at least one) so that they end just before `end`;
// returns the place of the first.
inline char* digits_back(char* end, std::uint32_t u) {
  while (u >= 100) {
    end -= 2;
    put_pair(end, u % 100);
    u /= 100;
  }
  if (u >= 10) {
    end -= 2;
    put_pair(end, u);
  } else {
    *--end = static_cast<char>('0' + u);
  }
  return end;
}

// 10^k for k = 0..14: the digits a field of the short path can hold.
constexpr std::array<std::uint64_t, 15> kPow10Field = [] {
  std::array<std::uint64_t, 15> t{};
  std::uint64_t p = 1;
  for (auto& v : t) {
    v = p;
    p *= 10;
  }
  return t;
}();

// The magnitudes of the short path: every integer part fits 32 bits.
constexpr float kShortLimit = 2147483648.0f;

// Fw.D into exactly w characters at out, for a finite v with |v| below kShortLimit and
// D < w <= 15: the same field as the general path, built from its right end.
template <int D>
void edit_f_short(char* out, float v, int w) {
  static_assert(D >= 1 && D <= 4, "the product of a float by 10^D must be exact in a double");
  constexpr auto scale = static_cast<std::uint32_t>(kPow10[D]);
  const bool neg = std::signbit(v);
  // The product of the 24-bit significand by 10^D (at most 14 bits) is exact in a double,
  // and below 2^45. Added to 2^52 it is rounded to an integer by the double addition
  // itself, to nearest with ties to even (the rounding mode is never changed); taking 2^52
  // away again is exact.
  const double x = static_cast<double>(std::fabs(v)) * scale;
  const auto n = static_cast<std::uint64_t>(static_cast<std::int64_t>((x + 0x1p52) - 0x1p52));
  // The digits written are those of n, at least D + 1 (a zero before the point); the field
  // holds `room` of them beside the point and the sign. Short of room for the zero before
  // the point, a value below 1 is written without it.
  const int room = w - 1 - (neg ? 1 : 0);
  bool skip = false;
  if (room < D + 1 || n >= kPow10Field[static_cast<std::size_t>(room)]) {
    if (room != D || n >= scale) {
      fill_stars(out, w);
      return;
    }
    skip = true;
  }
  const auto ip = static_cast<std::uint32_t>(n / scale);  // <= 2^31
  auto fp = static_cast<std::uint32_t>(n % scale);
  char* p = out + w;
  for (int k = 0; k + 2 <= D; k += 2) {
    p -= 2;
    put_pair(p, fp % 100);
    fp /= 100;
  }
  if (D % 2 == 1) *--p = static_cast<char>('0' + fp);
  *--p = '.';
  if (!skip) p = digits_back(p, ip);
  if (neg) *--p = '-';
  while (p > out) *--p = ' ';
}

// Fw.d into exactly w characters at out: the general path.
template <typename T>
[[gnu::noinline]] void edit_f_general(char* out, T v, int w, int d) {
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

// Fw.d into exactly w characters at out.
template <typename T>
inline void edit_f(char* out, T v, int w, int d) {
  if constexpr (std::is_same_v<T, float>) {
    if (std::fabs(v) < kShortLimit && f_short_path(w, d)) {  // false for NaN and infinities
      if (d == 2)
        edit_f_short<2>(out, v, w);
      else
        edit_f_short<4>(out, v, w);
      return;
    }
  }
  edit_f_general(out, v, w, d);
}

// Ew.d into exactly w characters at out: [-][0].ddddE+xx (E dropped for 3-digit exponents).
template <typename T>
void edit_e(char* out, T v, int w, int d) {
  if (w <= 0) return;
  if (!std::isfinite(v)) {
    put_nonfinite(out, w, std::isnan(v), std::signbit(v));
    return;
  }
  if (d <= 0 || d > 400) {
    fill_stars(out, w);
    return;
  }
  bool neg = std::signbit(v);
  double a = std::fabs(static_cast<double>(v));
  char dig[420];
  int exp10 = 0;
  if (a == 0) {
    std::memset(dig, '0', static_cast<std::size_t>(d));
  } else {
    char t[460];
    auto r = std::to_chars(t, t + sizeof t, a, std::chars_format::scientific, d - 1);
    if (r.ec != std::errc()) {
      fill_stars(out, w);
      return;
    }
    // "D.DDDe+XX" or "De+XX"
    const char* e = static_cast<const char*>(std::memchr(t, 'e', static_cast<std::size_t>(r.ptr - t)));
    dig[0] = t[0];
    if (d > 1) std::memcpy(dig + 1, t + 2, static_cast<std::size_t>(d - 1));
    int x = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, x);
    exp10 = x + 1;
  }
  char ex[5];
  int ax = exp10 < 0 ? -exp10 : exp10;
  int nex;
  if (ax <= 99) {
    ex[0] = 'E';
    ex[1] = exp10 < 0 ? '-' : '+';
    ex[2] = static_cast<char>('0' + ax / 10);
    ex[3] = static_cast<char>('0' + ax % 10);
    nex = 4;
  } else {
    ex[0] = exp10 < 0 ? '-' : '+';
    ex[1] = static_cast<char>('0' + ax / 100);
    ex[2] = static_cast<char>('0' + ax / 10 % 10);
    ex[3] = static_cast<char>('0' + ax % 10);
    nex = 4;
  }
  int len = (neg ? 1 : 0) + 2 + d + nex;
  bool zero = true;
  if (len > w) {
    zero = false;
    --len;
  }
  char* p = start_number(out, w, len, neg);
  if (!p) return;
  if (zero) *p++ = '0';
  *p++ = '.';
  std::memcpy(p, dig, static_cast<std::size_t>(d));
  p += d;
  std::memcpy(p, ex, static_cast<std::size_t>(nex));
}

template <typename T>
T pow10_by_steps(int k) {  // 10^k by repeated multiplication, in T as the runtime does
  T r = 1;
  for (int i = 0; i < (k >= 0 ? k : -k); ++i) r *= 10;
  return k >= 0 ? r : T(1) / r;
}

// Gw.d: fixed form F(w-4).(d-k) and four blanks when the value, rounded to d
// digits, lies from 0.1 to below 10^d (zero: d-1 decimals), else Ew.d. The
// choice is made as gfortran makes it, comparing in the precision of the value.
template <typename T>
void edit_g(char* out, T v, int w, int d) {
  if (w <= 0) return;
  if (!std::isfinite(v)) {
    put_nonfinite(out, w, std::isnan(v), std::signbit(v));
    return;
  }
  if (d <= 0) {
    fill_stars(out, w);
    return;
  }
  T m = std::fabs(v);
  const T r = T(0.5);
  T exp_d = pow10_by_steps<T>(d);
  T r_sc = T(1) - r / exp_d;
  volatile T temp = static_cast<T>(0.1 * static_cast<double>(r_sc));
  T gap = exp_d - m;
  if (m > 0 && (m < temp || r >= gap)) {
    edit_e(out, v, w, d);
    return;
  }
  int low = 0, high = d + 1, mid = 0, lbound = 0, ubound = d + 1;
  while (low <= high) {
    mid = (low + high) / 2;
    temp = pow10_by_steps<T>(mid - 1) * r_sc;
    if (m < temp) {
      ubound = mid;
      if (ubound == lbound + 1) break;
      high = mid - 1;
    } else if (m > temp) {
      lbound = mid;
      if (ubound == lbound + 1) {
        ++mid;
        break;
      }
      low = mid + 1;
    } else {
      ++mid;
      break;
    }
  }
  int npad = 4;
  if (npad >= w) npad = w - 1;
  int dec = m == 0 ? d - 1 : d + 1 - mid;
  edit_f(out, v, w - npad, dec);
  if (out[0] == '*') {
    fill_stars(out, w);
    return;
  }
  std::memset(out + (w - npad), ' ', static_cast<std::size_t>(npad));
}

void edit_i(std::string& s, int v, int w) {
  char t[16];
  char* p = t;
  std::uint32_t u = static_cast<std::uint32_t>(v);
  if (v < 0) {
    *p++ = '-';
    u = 0u - u;
  }
  int len = static_cast<int>(p - t) + put_u64(p, u);
  if (w <= 0) {
    s.append(t, static_cast<std::size_t>(len));
    return;
  }
  std::size_t at = s.size();
  s.resize(at + static_cast<std::size_t>(w));
  rjust(&s[at], w, t, len);
}

// Appends the w characters of a real field that Edit builds in place.
template <typename T, void (*Edit)(char*, T, int, int)>
void append_real(std::string& s, T v, int w, int d) {
  if (w <= 0) return;
  std::size_t at = s.size();
  s.resize(at + static_cast<std::size_t>(w));
  Edit(&s[at], v, w, d);
}

}  // namespace

void put_i(std::string& out, int v, int w) { edit_i(out, v, w); }
char* put_f(char* out, float v, int w, int d) {
  if (w <= 0) return out;
  edit_f(out, v, w, d);
  return out + w;
}
void put_f(std::string& out, float v, int w, int d) { append_real<float, edit_f>(out, v, w, d); }
void put_e(std::string& out, float v, int w, int d) { append_real<float, edit_e>(out, v, w, d); }
void put_g(std::string& out, float v, int w, int d) { append_real<float, edit_g>(out, v, w, d); }
void put_fd(std::string& out, double v, int w, int d) { append_real<double, edit_f>(out, v, w, d); }
void put_ed(std::string& out, double v, int w, int d) { append_real<double, edit_e>(out, v, w, d); }
void put_gd(std::string& out, double v, int w, int d) { append_real<double, edit_g>(out, v, w, d); }
void put_a(std::string& out, std::string_view s, int w) {
  if (w <= 0) return;
  std::size_t uw = static_cast<std::size_t>(w);
  if (s.size() >= uw) {
    out.append(s.substr(0, uw));
  } else {
    out.append(uw - s.size(), ' ');
    out.append(s);
  }
}
void put_l(std::string& out, bool v, int w) {
  if (w <= 0) return;
  out.append(static_cast<std::size_t>(w - 1), ' ');
  out.push_back(v ? 'T' : 'F');
}

namespace {
// The bare field of one put_ routine as a text of its own.
template <auto Put, typename... A>
std::string field(A... a) {
  std::string s;
  Put(s, a...);
  return s;
}
}  // namespace

std::string fmt_i(int v, int w) { return field<put_i>(v, w); }
std::string fmt_f(float v, int w, int d) {
  return field<static_cast<void (*)(std::string&, float, int, int)>(put_f)>(v, w, d);
}
std::string fmt_e(float v, int w, int d) { return field<put_e>(v, w, d); }
std::string fmt_g(float v, int w, int d) { return field<put_g>(v, w, d); }
std::string fmt_fd(double v, int w, int d) { return field<put_fd>(v, w, d); }
std::string fmt_ed(double v, int w, int d) { return field<put_ed>(v, w, d); }
std::string fmt_gd(double v, int w, int d) { return field<put_gd>(v, w, d); }
std::string fmt_a(std::string_view s, int w) { return field<put_a>(s, w); }
std::string fmt_l(bool v, int w) { return field<put_l>(v, w); }
std::string fmt_z4(int v) {
  std::uint32_t u = static_cast<std::uint32_t>(v);
  if (u > 0xFFFF) return "****";
  static const char hex[] = "0123456789ABCDEF";
  char t[4];
  int n = 0;
  do {
    t[n++] = hex[u & 0xF];
    u >>= 4;
  } while (u);
  std::string s(static_cast<std::size_t>(4 - n), ' ');
  for (int k = n - 1; k >= 0; --k) s.push_back(t[k]);
  return s;
}

// ================================================================ line buffers
namespace {
struct LinePool {
  std::string spare[8];
  int n = 0;
};
thread_local LinePool line_pool;
}  // namespace

std::string Line::take_buffer() {
  LinePool& p = line_pool;
  if (p.n > 0) {
    std::string s = std::move(p.spare[--p.n]);
    s.clear();
    return s;
  }
  std::string s;
  s.reserve(128);
  return s;
}

void Line::give_buffer(std::string& s) noexcept {
  LinePool& p = line_pool;
  if (p.n < 8 && s.capacity() > 15) p.spare[p.n++].swap(s);
}

// ================================================================ list-directed reader
namespace {

inline bool is_blank(char c) { return c == ' ' || c == '\t'; }
inline bool is_sep(char c) { return list_separator(c); }
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool iequal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (lower(a[k]) != b[k]) return false;
  return true;
}

bool parse_int(std::string_view t, int& v) {
  std::size_t i = 0;
  bool neg = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
  if (i == t.size()) return false;
  std::int64_t acc = 0;
  for (; i < t.size(); ++i) {
    if (!is_digit(t[i])) return false;
    acc = acc * 10 + (t[i] - '0');
    if (acc > 2147483648LL) return false;
  }
  if (neg) acc = -acc;
  if (acc > std::numeric_limits<int>::max()) return false;
  v = static_cast<int>(acc);
  return true;
}

// A real constant: [sign] digits [. digits] [exponent], at least one digit; the
// exponent is E, D or Q (either case) with an optional sign, or a bare sign; or
// Inf, Infinity, NaN, NaN(...) in any case.
template <typename T>
bool parse_real(std::string_view t, T& v) {
  std::size_t i = 0, n = t.size();
  bool neg = false;
  if (i < n && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
  if (i < n && !is_digit(t[i]) && t[i] != '.') {
    std::string_view w = t.substr(i);
    if (iequal(w, "inf") || iequal(w, "infinity")) {
      v = neg ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
      return true;
    }
    if (w.size() >= 3 && iequal(w.substr(0, 3), "nan")) {
      std::string_view r = w.substr(3);
      if (!r.empty()) {
        if (r.front() != '(' || r.back() != ')') return false;
        for (std::size_t k = 1; k + 1 < r.size(); ++k)
          if (!std::isalnum(static_cast<unsigned char>(r[k])) && r[k] != '_') return false;
      }
      v = std::numeric_limits<T>::quiet_NaN();
      return true;
    }
    return false;
  }
  std::size_t mant = i;
  int ndig = 0, nfrac = 0;
  std::uint64_t mval = 0;  // the digits as one integer (while below 10^19)
  while (i < n && is_digit(t[i])) {
    if (ndig < 19) mval = mval * 10 + static_cast<std::uint64_t>(t[i] - '0');
    ++i, ++ndig;
  }
  if (i < n && t[i] == '.') {
    ++i;
    while (i < n && is_digit(t[i])) {
      if (ndig < 19) mval = mval * 10 + static_cast<std::uint64_t>(t[i] - '0');
      ++i, ++ndig, ++nfrac;
    }
  }
  if (ndig == 0) return false;
  std::size_t mant_end = i;
  if (i == n && ndig < 19) {
    // Both the digits and the power of ten are exact in T: one correctly rounded
    // division gives the correctly rounded value.
    constexpr std::uint64_t exact = std::is_same_v<T, float> ? (1ull << 24) : (1ull << 53);
    constexpr int max_pow = std::is_same_v<T, float> ? 10 : 22;
    if (mval <= exact && nfrac <= max_pow) {
      static constexpr T p10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
      T x = static_cast<T>(mval) / p10[nfrac];
      v = neg ? -x : x;
      return true;
    }
  }
  bool plain_e = true;
  std::size_t exp_sign = n, exp_dig = n;
  if (i < n) {
    char c = lower(t[i]);
    if (c == 'e' || c == 'd' || c == 'q') {
      plain_e = c == 'e';
      ++i;
      if (i < n && (t[i] == '+' || t[i] == '-')) exp_sign = i++;
    } else if (t[i] == '+' || t[i] == '-') {
      plain_e = false;
      exp_sign = i++;
    } else {
      return false;
    }
    exp_dig = i;
    if (i == n) return false;
    for (; i < n; ++i)
      if (!is_digit(t[i])) return false;
  }
  // from_chars takes no '+' and only E exponents: rebuild the text when needed.
  const char* first;
  const char* last;
  char small[96];
  std::string big;
  if (plain_e) {
    first = t.data() + mant - (neg ? 1 : 0);
    last = t.data() + n;
  } else {
    std::size_t need = 1 + (mant_end - mant) + 2 + (n - exp_dig) + 1;
    char* b = small;
    if (need > sizeof small) {
      big.resize(need);
      b = big.data();
    }
    char* p = b;
    if (neg) *p++ = '-';
    std::memcpy(p, t.data() + mant, mant_end - mant);
    p += mant_end - mant;
    *p++ = 'e';
    if (exp_sign < n && t[exp_sign] == '-') *p++ = '-';
    std::memcpy(p, t.data() + exp_dig, n - exp_dig);
    p += n - exp_dig;
    first = b;
    last = p;
  }
  T x{};
  auto r = std::from_chars(first, last, x, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Overflow gives an infinity, underflow zero, as the C library converts them.
    std::string z(first, last);
    if constexpr (std::is_same_v<T, float>) x = std::strtof(z.c_str(), nullptr);
    else x = std::strtod(z.c_str(), nullptr);
  } else if (r.ec != std::errc() || r.ptr != last) {
    return false;
  }
  v = x;
  return true;
}

bool parse_logical(std::string_view t, bool& v) {
  std::size_t i = 0;
  if (i < t.size() && t[i] == '.') ++i;
  if (i == t.size()) return false;
  char c = lower(t[i]);
  if (c == 't') v = true;
  else if (c == 'f') v = false;
  else return false;
  return true;
}

}  // namespace

ListRead::ListRead(int unit, bool allow_nonfinite) : unit_(unit), allow_nonfinite_(allow_nonfinite) {}
ListRead::ListRead(std::string_view s, bool allow_nonfinite, std::size_t lost_from)
    : internal_(true), allow_nonfinite_(allow_nonfinite), have_rec_(true), lost_from_(lost_from),
      own_(s) {}
ListRead ListRead::text(std::string_view s, bool allow_nonfinite, std::size_t lost_from) {
  return ListRead(s, allow_nonfinite, lost_from);
}

ListRead::ListRead(ListRead&& o) noexcept
    : unit_(o.unit_),
      internal_(o.internal_),
      allow_nonfinite_(o.allow_nonfinite_),
      live_(o.live_),
      items_(o.items_),
      finished_(o.finished_),
      lost_(o.lost_),
      comma_pending_(o.comma_pending_),
      have_rec_(o.have_rec_),
      repeat_left_(o.repeat_left_),
      repeat_null_(o.repeat_null_),
      repeat_quoted_(o.repeat_quoted_),
      rep_pos_(o.rep_pos_),
      rep_len_(o.rep_len_),
      pos_(o.pos_),
      lost_from_(o.lost_from_),
      own_(std::move(o.own_)),
      qbuf_(std::move(o.qbuf_)),
      iostat_(o.iostat_),
      errno_(o.errno_),
      lines_(o.lines_) {
  o.live_ = false;
}

ListRead::~ListRead() noexcept(false) {
  if (!live_ || internal_ || std::uncaught_exceptions() > 0) return;
  if (items_) {
    // The READ took no value lost with the rest of a line that the bound cut.
    unit_tell_cut(unit_, false);
  } else {
    // A READ with no variable still passes over one line.
    std::string skip;
    rline(unit_, skip);
  }
}

const std::string& ListRead::record() const { return internal_ ? own_ : unit_record(unit_); }

// 0 a new record is current; -1 end of file; -2 the read failed (errno_ says why).
int ListRead::read_record() {
  if (internal_) return -1;
  std::string& rec = unit_record(unit_);
  if (!rline_values(unit_, rec)) {
    errno_ = unit_read_errno(unit_);
    return errno_ != 0 ? -2 : -1;
  }
  if (rec.find_first_not_of(" \t") != std::string::npos) ++lines_;
  pos_ = 0;
  lost_from_ = unit_line_lost(unit_);
  have_rec_ = true;
  return 0;
}

// A value of the READ lost with the rest of a line cut at the line bound: every value that
// follows in the READ is lost too, and the next READ starts on the next line.
ListRead::Got ListRead::lose() {
  unit_tell_cut(unit_, true);  // an internal READ has no frame waiting
  lost_ = true;
  have_rec_ = false;
  return Got::lost;
}

// A quoted constant starting at pos_ (the opening quote); it may go on over
// the following records. Leaves the text in qbuf_.
ListRead::Got ListRead::scan_quoted(char q) {
  qbuf_.clear();
  ++pos_;
  for (;;) {
    const std::string& rec = record();
    while (pos_ < rec.size()) {
      char c = rec[pos_++];
      if (c != q) {
        // A quote never closed does not gather the rest of a file.
        if (qbuf_.size() >= kMaxLine) return Got::bad;
        qbuf_.push_back(c);
        continue;
      }
      if (pos_ < rec.size() && rec[pos_] == q) {  // doubled quote
        qbuf_.push_back(q);
        ++pos_;
        continue;
      }
      // Closed: a separator or the end of the record must follow.
      if (pos_ < rec.size() && !is_sep(rec[pos_])) return Got::bad;
      return Got::value;
    }
    // The rest of a text cut at the line bound was skipped: it is lost, and the READ does
    // not go on into the next line.
    if (lost_from_ != nothing_lost) return lose();
    have_rec_ = false;
    if (const int r = read_record(); r < 0) return r == -2 ? Got::failed : Got::end;
  }
}

ListRead::Got ListRead::next(std::string_view& val, bool& quoted) {
  items_ = true;
  quoted = false;
  if (iostat_ != 0) return Got::bad;
  if (repeat_left_ > 0) {
    --repeat_left_;
    if (repeat_null_) return Got::null;
    quoted = repeat_quoted_;
    val = quoted ? std::string_view(qbuf_) : std::string_view(record()).substr(rep_pos_, rep_len_);
    return Got::value;
  }
  if (finished_) return Got::null;
  if (lost_) return Got::lost;
  for (;;) {
    if (!have_rec_) {
      if (const int r = read_record(); r < 0) return r == -2 ? Got::failed : Got::end;
    }
    const std::string& rec = record();
    std::size_t n = rec.size();
    while (pos_ < n && is_blank(rec[pos_])) ++pos_;
    if (pos_ >= n) {  // the end of a record is a blank
      // A line cut at the bound where more than blanks were skipped: the values that the
      // READ still takes lay there, and are lost (not read from the next line).
      if (lost_from_ != nothing_lost) return lose();
      have_rec_ = false;
      if (internal_) return Got::end;
      continue;
    }
    char c = rec[pos_];
    if (c == ',') {
      ++pos_;
      if (comma_pending_) return Got::null;
      comma_pending_ = true;
      continue;
    }
    if (c == '/') {
      finished_ = true;
      return Got::null;
    }
    comma_pending_ = false;
    // The field that the line bound cut (a repeat count included): never its first
    // characters.
    if (pos_ >= lost_from_) return lose();
    // A repeat count: digits and '*'.
    std::size_t k = pos_;
    while (k < n && is_digit(rec[k])) ++k;
    int rep = 1;
    if (k > pos_ && k < n && rec[k] == '*') {
      int r = 0;
      if (!parse_int(std::string_view(rec).substr(pos_, k - pos_), r) || r <= 0) return Got::bad;
      rep = r;
      pos_ = k + 1;
      if (pos_ >= n || is_sep(rec[pos_])) {  // r* : r null values
        repeat_left_ = rep - 1;
        repeat_null_ = true;
        return Got::null;
      }
    }
    c = rec[pos_];
    if (c == '\'' || c == '"') {
      Got g = scan_quoted(c);
      if (g != Got::value) return g;
      quoted = true;
      val = qbuf_;
      repeat_quoted_ = true;
    } else {
      std::size_t b = pos_;
      while (pos_ < n && !is_sep(rec[pos_])) ++pos_;
      rep_pos_ = b;
      rep_len_ = pos_ - b;
      val = std::string_view(rec).substr(b, rep_len_);
      repeat_quoted_ = false;
    }
    repeat_left_ = rep - 1;
    repeat_null_ = false;
    return Got::value;
  }
}

namespace {
// Sets iostat for an end, a failed read or an unreadable item; true when a value is to
// be converted.
inline bool take(int& iostat, bool got_end, bool got_failed, bool is_value, bool is_bad) {
  if (got_end) {
    if (iostat == 0) iostat = -1;
    return false;
  }
  if (got_failed) {
    if (iostat == 0) iostat = ListRead::iostat_system_error;
    return false;
  }
  if (is_bad) {
    if (iostat == 0) iostat = 1;
    return false;
  }
  return is_value;
}

// A real value item: unreadable when it is not a number, or not finite unless allowed.
template <typename T>
bool real_item(std::string_view t, bool allow_nonfinite, T& v) {
  T x = 0;
  if (!parse_real(t, x) || (!allow_nonfinite && !std::isfinite(x))) return false;
  v = x;
  return true;
}

bool text_item(std::string_view t, std::string& v) {
  v.assign(t.data(), t.size());
  return true;
}

// A real value lost at the line bound: unknown (NaN) where non-finite values are allowed,
// else unreadable.
template <typename T>
void lost_real(T& v, bool allow_nonfinite, int& iostat) {
  if (allow_nonfinite)
    v = std::numeric_limits<T>::quiet_NaN();
  else
    iostat = 1;
}
}  // namespace

// A value lost at the line bound: on_lost, the statement that stands for it.
#define TORVANIK_LIST_ITEM(convert, on_lost)                                                  \
  std::string_view t;                                                                        \
  bool q = false;                                                                            \
  Got g = next(t, q);                                                                        \
  if (g == Got::lost) {                                                                      \
    on_lost;                                                                                 \
    return *this;                                                                            \
  }                                                                                          \
  if (!take(iostat_, g == Got::end, g == Got::failed, g == Got::value, g == Got::bad))      \
    return *this;                                                                            \
  if (!(convert)) iostat_ = 1;                                                               \
  return *this;

// An integer or a logical has no unknown value: a lost one is unreadable.
ListRead& ListRead::operator()(int& v) { TORVANIK_LIST_ITEM(!q && parse_int(t, v), iostat_ = 1) }

// A real lost is NaN, the unknown value, where non-finite numbers are taken; where they are
// not (the answers), it is unreadable, as a NaN is.
ListRead& ListRead::operator()(float& v) {
  TORVANIK_LIST_ITEM(!q && real_item(t, allow_nonfinite_, v),
                     lost_real(v, allow_nonfinite_, iostat_))
}

ListRead& ListRead::operator()(double& v) {
  TORVANIK_LIST_ITEM(!q && real_item(t, allow_nonfinite_, v),
                     lost_real(v, allow_nonfinite_, iostat_))
}

// A text lost keeps the text that the variable held, as a null value does.
ListRead& ListRead::operator()(std::string& v) { TORVANIK_LIST_ITEM(text_item(t, v), (void)0) }

ListRead& ListRead::operator()(bool& v) {
  TORVANIK_LIST_ITEM(!q && parse_logical(t, v), iostat_ = 1)
}

#undef TORVANIK_LIST_ITEM

}  // namespace torvanik
