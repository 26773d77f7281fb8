#include "driver/driver.h"

#include <map>
#include <sstream>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "console/runstop.h"
#include "plot/device.h"

namespace torvanik::driver {

namespace {
std::map<std::string, Fn>& table() {
  static std::map<std::string, Fn> t;
  return t;
}
}  // namespace

Reg::Reg(const char* name, Fn fn) { table()[name] = fn; }

int argi(const Args& a, std::size_t k, int dflt) { return k < a.size() ? std::stoi(a[k]) : dflt; }
float argf(const Args& a, std::size_t k, float dflt) {
  return k < a.size() ? std::stof(a[k]) : dflt;
}
// A '~' in a text argument stands for a blank (to pass blank-padded names).
std::string args(const Args& a, std::size_t k, const std::string& dflt) {
  if (k >= a.size()) return dflt;
  std::string s = a[k];
  for (char& c : s)
    if (c == '~') c = ' ';
  return s;
}

}  // namespace torvanik::driver

// Lines starting with '#' are comments; "quiet_init" sets iocom as initsio2 does,
// without its lines.
int main() {
  using namespace torvanik;
  iocom_startup_values();
  std::string line;
  try {
    while (rline(5, line)) {
      std::istringstream is(line);
      driver::Args a;
      std::string w;
      while (is >> w) a.push_back(w);
      if (a.empty() || a[0][0] == '#') continue;
      if (a[0] == "end") break;
      auto it = driver::table().find(a[0]);
      if (it == driver::table().end()) {
        wline(6, " driver: unknown routine " + a[0]);
        return 2;
      }
      it->second(a);
    }
  } catch (const RunStop& s) {
    if (iocom.lplotopen) intplabort();
    return s.status;
  }
  return 0;
}
