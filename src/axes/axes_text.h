// Console lines and label texts of the axes and boxes routines.
#pragma once
#include <string>
#include <string_view>

#include "console/fmtio.h"
#include "console/iocom.h"

namespace torvanik::axestext {

inline void put(const Line& l) { wline(iocom.outsunit, l); }
inline void put(std::string_view text) { wline(iocom.outsunit, Line().item(text)); }

// text cut or blank-padded to n characters
inline std::string fitted(std::string_view text, std::size_t n) {
  std::string r(text.substr(0, n));
  r.resize(n, ' ');
  return r;
}

}  // namespace torvanik::axestext
