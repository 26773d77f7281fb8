// Console pieces shared by the attribute setters and the colour table routines:
// identity texts, output lines, heads and the frame of a refused value.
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

// The warning frame of a value that was refused: the value tried, the rule it broke
// and the value taken in its place.
inline void refused(const Ident& id, const Line& tried, const Line& rule, const Line& reset) {
  warnhead(id);
  put(tried);
  put(rule);
  put(reset);
  warningtail00();
}

}  // namespace torvanik::settertext
