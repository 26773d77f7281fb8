// Provisional version of the formatted I/O layer (to be completed).
#include "console/fmtio.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>

namespace torvanik {

namespace {
std::string stars(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*'); }
std::string rjust(const std::string& s, int w) {
  if (static_cast<int>(s.size()) > w) return stars(w);
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}
}  // namespace

std::string fmt_i(int v, int w) { return rjust(std::to_string(v), w); }
std::string fmt_fd(double v, int w, int d) {
  char b[512];
  std::snprintf(b, sizeof b, "%.*f", d, v);
  return rjust(b, w);
}
std::string fmt_f(float v, int w, int d) { return fmt_fd(v, w, d); }
std::string fmt_ed(double v, int w, int d) {
  char b[512];
  std::snprintf(b, sizeof b, "%.*E", d, v);
  return rjust(b, w);
}
std::string fmt_e(float v, int w, int d) { return fmt_ed(v, w, d); }
std::string fmt_gd(double v, int w, int d) { return fmt_ed(v, w, d); }
std::string fmt_g(float v, int w, int d) { return fmt_gd(v, w, d); }
std::string fmt_a(std::string_view s, int w) {
  if (static_cast<int>(s.size()) >= w) return std::string(s.substr(0, static_cast<std::size_t>(w)));
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + std::string(s);
}
std::string fmt_l(bool v, int w) { return rjust(v ? "T" : "F", w); }
std::string fmt_z4(int v) {
  char b[32];
  std::snprintf(b, sizeof b, "%X", static_cast<unsigned>(v));
  return rjust(b, 4);
}

namespace {
struct Unit {
  std::unique_ptr<std::fstream> file;
  std::istream* in = nullptr;
  std::ostream* out = nullptr;
  std::string name;
};
std::map<int, Unit>& units() {
  static std::map<int, Unit> u;
  return u;
}
std::istream* in_of(int unit) {
  auto& u = units();
  auto it = u.find(unit);
  if (it != u.end() && it->second.in) return it->second.in;
  if (unit == 5) return &std::cin;
  return nullptr;
}
std::ostream* out_of(int unit) {
  auto& u = units();
  auto it = u.find(unit);
  if (it != u.end() && it->second.out) return it->second.out;
  return &std::cout;
}
}  // namespace

bool unit_open(int unit, const std::string& path, UnitMode mode) {
  unit_close(unit);
  auto f = std::make_unique<std::fstream>();
  std::ios::openmode m = mode == UnitMode::read    ? std::ios::in
                         : mode == UnitMode::write ? std::ios::out | std::ios::trunc
                                                   : std::ios::out | std::ios::app;
  f->open(path, m | std::ios::binary);
  if (!f->is_open()) return false;
  Unit u;
  u.in = mode == UnitMode::read ? f.get() : nullptr;
  u.out = mode == UnitMode::read ? nullptr : f.get();
  u.name = path;
  u.file = std::move(f);
  units()[unit] = std::move(u);
  return true;
}
void unit_close(int unit) { units().erase(unit); }
bool unit_isopen(int unit) { return units().count(unit) != 0; }
void unit_rewind(int unit) {
  auto it = units().find(unit);
  if (it == units().end() || !it->second.file) return;
  it->second.file->clear();
  it->second.file->seekg(0);
}
std::string unit_name(int unit) {
  auto it = units().find(unit);
  return it == units().end() ? std::string() : it->second.name;
}
void unit_attach(int unit, std::istream* in, std::ostream* out) {
  if (!in && !out) {
    units().erase(unit);
    return;
  }
  Unit u;
  u.in = in;
  u.out = out;
  units()[unit] = std::move(u);
}

void wline(int unit, std::string_view text) {
  std::ostream* o = out_of(unit);
  o->write(text.data(), static_cast<std::streamsize>(text.size()));
  o->put('\n');
}

bool rline(int unit, std::string& line) {
  std::cout.flush();
  line.clear();
  std::istream* in = in_of(unit);
  if (!in || !std::getline(*in, line)) {
    line.clear();
    return false;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// ---------------------------------------------------------------- list-directed (provisional)
ListRead::ListRead(int unit, bool allow_nonfinite) : unit_(unit), allow_nonfinite_(allow_nonfinite) {}
ListRead::ListRead(std::string_view s, bool allow_nonfinite)
    : internal_(true), allow_nonfinite_(allow_nonfinite), buf_(s), have_line_(true) {}
ListRead ListRead::text(std::string_view s, bool allow_nonfinite) { return ListRead(s, allow_nonfinite); }
ListRead::~ListRead() = default;

bool ListRead::fill_line() {
  if (internal_) return false;
  std::string l;
  if (!rline(unit_, l)) return false;
  buf_ = l;
  pos_ = 0;
  have_line_ = true;
  return true;
}

bool ListRead::next_token(std::string& tok, bool& is_null, bool& quoted) {
  is_null = false;
  quoted = false;
  tok.clear();
  for (;;) {
    if (!have_line_ && !fill_line()) return false;
    while (pos_ < buf_.size() && (buf_[pos_] == ' ' || buf_[pos_] == '\t' || buf_[pos_] == ',')) ++pos_;
    if (pos_ >= buf_.size()) {
      have_line_ = false;
      if (internal_) return false;
      continue;
    }
    break;
  }
  std::size_t b = pos_;
  while (pos_ < buf_.size() && buf_[pos_] != ' ' && buf_[pos_] != '\t' && buf_[pos_] != ',') ++pos_;
  tok = buf_.substr(b, pos_ - b);
  return true;
}

template <typename T>
static bool parse_num(const std::string& t, T& v) {
  try {
    std::size_t n = 0;
    double d = std::stod(t, &n);
    if (n != t.size()) return false;
    if constexpr (std::is_same_v<T, int>) {
      if (d != std::floor(d)) return false;
      v = static_cast<int>(d);
    } else {
      v = static_cast<T>(d);
    }
    return true;
  } catch (...) {
    return false;
  }
}

ListRead& ListRead::operator()(int& v) {
  if (iostat_) return *this;
  std::string t;
  bool n, q;
  if (!next_token(t, n, q)) iostat_ = -1;
  else if (!parse_num(t, v)) iostat_ = 1;
  return *this;
}
ListRead& ListRead::operator()(float& v) {
  if (iostat_) return *this;
  std::string t;
  bool n, q;
  if (!next_token(t, n, q)) iostat_ = -1;
  else if (!parse_num(t, v) || (!allow_nonfinite_ && !std::isfinite(v))) iostat_ = 1;
  return *this;
}
ListRead& ListRead::operator()(double& v) {
  if (iostat_) return *this;
  std::string t;
  bool n, q;
  if (!next_token(t, n, q)) iostat_ = -1;
  else if (!parse_num(t, v)) iostat_ = 1;
  return *this;
}
ListRead& ListRead::operator()(std::string& v) {
  if (iostat_) return *this;
  std::string t;
  bool n, q;
  if (!next_token(t, n, q)) iostat_ = -1;
  else v = t;
  return *this;
}
ListRead& ListRead::operator()(bool& v) {
  if (iostat_) return *this;
  std::string t;
  bool n, q;
  if (!next_token(t, n, q)) iostat_ = -1;
  else v = !t.empty() && (t[0] == 'T' || t[0] == 't' || (t.size() > 1 && (t[1] == 'T' || t[1] == 't')));
  return *this;
}

}  // namespace torvanik
