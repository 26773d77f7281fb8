#include "console/fileopen.h"

#include "console/fmtio.h"

namespace torvanik {

void opef1(std::string& fname, std::string_view, int unit, std::string_view,
           std::string_view action, int, int, int& ierr) {
  const bool rd = action == "read";
  ierr = unit_open(unit, fname, rd ? UnitMode::read : UnitMode::write) ? 0 : 1;
}

void opef2(std::string& fname, std::string_view, int unit, std::string_view status, int) {
  unit_open(unit, fname, status == "old" ? UnitMode::read : UnitMode::write);
}

void path2basename(int& nbase, std::string& base, std::string_view path) {
  base = std::string(path);
  nbase = static_cast<int>(base.size());
}

}  // namespace torvanik
