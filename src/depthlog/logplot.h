// The depth-log analysis driver (main menu 120): its kept settings, the state of one
// visit, and the steps of its menu loop.
#pragma once
#include <string>
#include <string_view>

#include "console/farray.h"

namespace torvanik {

// Routine texts of the driver (its menu head, frames and trace).
inline constexpr const char* logplot2_name = "logplot2   ";
inline constexpr const char* logplot2_vers = "23.0";
inline constexpr const char* logplot2_date = "2020-11-08";

// Settings kept from one call to the next for the whole run (set by modes 4 and 5).
struct Logkept {
  std::string plotname;  // kept plot file name, 40 characters
  int icsat;             // Csat flag 0/1 (shown and set; no computation reads it)
  int nrotf;             // intervals of the forward rotation, 1..1000
  int nrotc;             // intervals of the central rotation, even, 2..1000
  int isymtyp;           // local symbol type
  float symsize;         // local symbol size, cm
};
extern Logkept logkept;

// State of one visit of the menu; it starts afresh at every visit.
struct Logvisit {
  bool ldatok;   // data ok: types 100, 110, 200, 210, 300
  bool lc12az;   // C1, C2 and P1Az present: 100, 110, 200, 210
  bool lazcm;    // AzCmax present: 110, 210 (again after the type extension)
  bool lrb;      // RB present: 200, 210
  farray<int, 1, 2> jc;  // rwd1 columns of caliper 1 (C1 or CAL) and caliper 2
  bool lupdate;  // the per-request computations run before the next page
  // Depth window of the last successful search: first row, last row, row count.
  int i1;
  int i2;
  int n;
  int isymsav;     // the plot's symbol type at the start of the visit
  float symsav;    // the plot's symbol size at the start of the visit
};

// Modes 4 and 5 initialise the kept settings; any other mode is one visit of the menu.
void logplot2(int mode);

// Presence flags and caliper columns of the current data type (start of a visit).
void logpresence(Logvisit& v);

// Entry computations of a visit: the Cmax index of every row, AzCmax (types 100 and
// 200 are extended to 110 and 210 first) and RBCmax into rwd1 column 13 when RB is
// present. Runs only when C1, C2 and P1Az are present.
void logentrycomp(Logvisit& v);

// Per-request computations before a page: AzCmax folded on every row, the depth window,
// the couple codes, the DC and RB test flags of the window rows; the update flag cleared.
// False when the depth search failed (window unchanged, flag left on).
bool logrequestcomp(Logvisit& v);

// The page of a page command (100..400) or of command 10: a new page offered or a plot
// opened with the kept plot file name.
void logpageopen(int cmd);

// The painters of the depth-log pages, called with the command number.
void logdispatch(int cmd, const Logvisit& v);

// Command 500: every row and variable of the well data set to the full output file.
void logfulloutput();
// Name proposed for the full output file of the input file infile (80 characters).
std::string logfulloutname(std::string_view infile);

}  // namespace torvanik
