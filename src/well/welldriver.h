// What the drivers of the well data menus share: the presence flags of the current data
// type, the frame that refuses data they cannot use, and the blocks of their page frames.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace torvanik {

// Which quantities a data type holds.
struct Wellflags {
  bool ldataok = false;     // 100, 110, 200, 210, 300: the data set can be used
  bool lhasc12 = false;     // 100, 110, 200, 210: C1, C2 and P1Az
  bool lhasazcmax = false;  // 110, 210: AzCmax
  bool lhasrb = false;      // 200, 210: RB, DEVI and HAZI
};
Wellflags wellflags(int id);
// The flags of the current type of welldat.
Wellflags wellflags();

// The rwd1 column of variable slot `slot` (islot_depth..islot_azcmax) of the current type;
// 0 when the type has no such variable.
int wellslotcolumn(int slot);

// The error frame of a driver that cannot plot the loaded data: "NO DATA !" for type
// NONE, "INCORRECT DATA TYPE" for any other type, then "===> PLOTTING DISABLED".
void wellnodataframe(std::string_view name, std::string_view version, std::string_view date);

// The rows i1..i2 of welldat whose depths lie in Ztop..Zbot of wellpara. When the search
// fails (no depth column, no row inside, every depth beyond one end) the warning frame of
// the driver says why ("INDICES PROBLEM OR FAILED SEARCH" or "DATA OUT OF RANGE") followed
// by `skipline`, and the result is false.
bool welldepthwindow(std::string_view name, std::string_view version, std::string_view date,
                     std::string_view skipline, int& i1, int& i2);

// Whether row i of welldat can be placed in the hole: its depth and its P1Az are known (not
// finite numbers are unknown). A row not placed is tested by nothing and drawn in no curve
// run; a type without depth or P1Az has no placed row.
bool wellrowplaced(int i);

// The runs of a curve over rows i1..i2: maximal runs of placed rows that breaks(i, s) does
// not cut before row i (s the first row of the run); run(s, f) is called for each run, in
// order. A row not placed is in no run and ends the run before it.
template <typename Breaks, typename Run>
void wellplacedruns(int i1, int i2, Breaks breaks, Run run) {
  for (int s = i1; s <= i2;) {
    if (!wellrowplaced(s)) {
      ++s;
      continue;
    }
    int f = s;
    while (f < i2 && wellrowplaced(f + 1) && !breaks(f + 1, s)) ++f;
    run(s, f);
    s = f + 1;
  }
}

// The depth step of the data set for the page headers: the second known depth less the
// first (depths that are not finite numbers are passed over); 0 with fewer than two.
float welldepthstep();

// First-line positions (cm) of the three text blocks of a page frame for the current
// orientation: the caption (right-justified), the plot run information (centred) and
// the data information (left-justified) share the line y.
struct Wellframepos {
  float xcap, xrun, xdat, y;
};
Wellframepos wellframepos();

// Draws the plot run information centred and the data information of welldat
// left-justified at their positions; the justification is left at -1.
void wellframeinfo();

// "Depth init = " first " final = " last and, with an increment, " inc = " inc: each
// number with two decimals at its own length in at most nmax characters; the text cut or
// blank-padded to 50 characters.
std::string depthcaption(float first, float last, std::optional<float> inc, int nmax);

}  // namespace torvanik
