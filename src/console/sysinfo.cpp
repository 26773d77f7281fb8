#include "console/sysinfo.h"

#include <cstdio>
#include <string_view>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "platform/sysplatform.h"

namespace torvanik {

namespace {

// Assignment into a fixed-length text: cut or blank-padded to its length
// (an empty text takes the usual length dflt).
void store(std::string& text, std::string_view value, std::size_t dflt) {
  const std::size_t n = text.empty() ? dflt : text.size();
  std::string v(value.substr(0, std::min(value.size(), n)));
  v.resize(n, ' ');
  text = std::move(v);
}

// A text of exactly n characters (cut or blank-padded).
std::string fixed(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

std::string two(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", v < 0 ? 0 : v % 100);
  return b;
}

// A number written with I4 and trimmed.
std::string i4(int v) { return std::string(trimmed(fmt_i(v, 4))); }

// The processor model names by model code.
struct Model {
  int code;
  const char* name;
};
constexpr Model kModels[] = {
    {0, "M68000"},        {2, "M68020"},         {3, "M68030"},        {4, "M68040"},
    {257, "PPC601"},      {259, "PPC603"},       {260, "PPC604"},      {262, "PPC603e"},
    {263, "PPC603ev"},    {264, "PPC750"},       {265, "PPC604e"},     {266, "PPC604ev"},
    {268, "PPC7400"},     {272, "PPC7450"},      {273, "PPC7455"},     {1765095478, "Core-i2"},
    {2028621756, "Core-i2"}, {1418770316, "Core-i5"},
};

}  // namespace

void date10_time8(std::string& date, std::string& time) {
  const SysDateTime d = sys_localtime();
  char y[16];
  std::snprintf(y, sizeof y, "%04d", d.year < 0 ? 0 : d.year % 10000);
  store(date, std::string(y) + "-" + two(d.month) + "-" + two(d.day), 10);
  store(time, two(d.hour) + ":" + two(d.minute) + ":" + two(d.second), 8);
}

void username(std::string& name) {
  std::string login;
  if (!sys_login(login)) login.clear();
  store(name, login, 10);
}

void hostname(std::string& name) {
  std::string node;
  if (!sys_nodename(node)) node = "Macintosh";
  store(name, node, 35);
}

void osversion(std::string& text) {
  int major = 0, minor = 0, bugfix = 0;
  const int s1 = sys_query("sys1", major);
  const int s2 = sys_query("sys2", minor);
  const int s3 = sys_query("sys3", bugfix);
  if (s1 == 0 && s2 == 0 && s3 == 0) {
    store(text, "Linux" + i4(major) + "." + i4(minor) + "." + i4(bugfix), 13);
  } else {
    store(text, "Linux?", 13);
  }
}

void hardinfo(std::string& text) {
  // Processor name (8 characters), first by family, then by model.
  std::string name = "CPU?";
  int r = 0;
  if (sys_query("sysa", r) == 0) {
    name = r == 1 ? "68K" : r == 2 ? "PPC" : r == 10 ? "i86" : "CPU?";
  }
  if (sys_query("cput", r) == 0) {
    for (const Model& m : kModels) {
      if (m.code == r) {
        name = m.name;
        break;
      }
    }
  }
  name = fixed(name, 8);

  // Clock (6 characters): in MHz, or failing that in Hz.
  std::string clock;
  if (sys_query("mclk", r) == 0) {
    if (r >= 1000) {
      clock = std::string(trimmed(fmt_f(static_cast<float>(r) / 1000.0f, 4, 1))) + "GHz";
    } else {
      clock = i4(r) + "MHz";
    }
  } else if (sys_query("pclk", r) == 0) {
    if (r >= 1000000000) {
      clock = std::string(trimmed(fmt_f(static_cast<float>(r) / 1.0e9f, 4, 1))) + "GHz";
    } else {
      clock = i4(static_cast<int>(static_cast<float>(r) / 1.0e6f)) + "MHz";
    }
  } else {
    clock = "?MHz";
  }
  clock = fixed(clock, 6);

  store(text, std::string(trimmed(name)) + "-" + std::string(trimmed(clock)), 30);
}

}  // namespace torvanik
