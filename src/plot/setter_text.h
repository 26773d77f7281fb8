// Console helpers shared by the attribute setters and the colour table routines:
// identity texts, output lines, heads and warning frames.
#pragma once
#include <string>
#include <string_view>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"

namespace torvanik::settertext {

// Identity texts of a routine for its heads and frames.
struct Ident {
  std::string_view name;
  std::string_view version;
  std::string_view date;
};

inline const std::string kDashes(43, '-');

inline void put(const Line& l) { wline(iocom.outsunit, l); }
inline void put(std::string_view text) { wline(iocom.outsunit, Line().item(text)); }

inline void head(const Ident& id) { submenuhead(id.name, id.version, id.date); }
inline void warnhead(const Ident& id) { warninghead(id.name, id.version, id.date); }

// The head of a menu with its title between two dashed lines.
inline void titled(const Ident& id, std::string_view title) {
  head(id);
  put(kDashes);
  put(title);
  put(kDashes);
}

// A warning frame holding the given lines (texts or whole lines); for a value that
// was refused: the value tried, the rule it broke and the value taken in its place.
template <typename... Lines>
void warnframe(const Ident& id, const Lines&... lines) {
  warnhead(id);
  (put(lines), ...);
  warningtail00();
}

}  // namespace torvanik::settertext
