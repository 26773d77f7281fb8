// The statistics plot driver inside: its kept settings and the depth caption of a page.
#pragma once
#include <string>

#include "stats/statplot.h"

namespace torvanik {

// Routine texts of the driver (its menu head, frames and trace).
inline constexpr const char* statplot_name = "statplot   ";
inline constexpr const char* statplot_vers = " 8.1";
inline constexpr const char* statplot_date = "2019-07-29";

// Settings kept from one call to the next for the whole run (set by modes 5 and 6).
struct Statkept {
  std::string statplotfile;  // plot file name, 40 characters
  bool ltestdepth = true;    // restrict the rows to the depth window Ztop..Zbot
  bool lprinthst = false;    // list each filled histogram on the console
};
extern Statkept statkept;

// The two caption lines of the depth window i1..i2 (rows 1..ndat): line 1 (50
// characters) the first and last depths and, with the depth test, the step of the first
// two data rows ("0.00" with fewer than two rows); line 2 (25 characters) whether the
// depth window was applied.
struct Statcaption {
  std::string line1;
  std::string line2;
};
Statcaption statcaption(int i1, int i2, bool ltestdepth);

// The menu loop of one call of the driver, with the presence flags of that call; returns
// on command 99.
void statmenu(const StatFlags& flags);

}  // namespace torvanik
