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

// The Depth of data row i of welldat where it is known: none where the type has no Depth,
// where i is no row of the data set (1..ndat, within the capacity) or where the Depth is
// not a finite number (known.h). The one reader of a row's depth for the statistics, the
// depth-log pages and the wall.
std::optional<float> wellrowdepth(int i);

// The first known Depth (wellrowdepth) of the rows first, first + step, ... up to last
// (step 1 or -1; nothing when last lies before first in that direction); none where no
// row of them has one. The depth captions take the window's ends with it.
std::optional<float> wellfirstdepth(int first, int last, int step);

// The rows i1..i2 of welldat whose depths lie in Ztop..Zbot of wellpara. The search reads
// the known depths; a row whose Depth is unknown is in the window where the known depths
// on either side of it are (on its only side, before the first known depth or after the
// last), so that it is counted alike wherever it stands: the window that begins at the
// first known depth of the data set begins at row 1, the one that ends at the last known
// depth ends at row ndat, and a data set with no known Depth is one window of every row
// (none of them placed). When the search fails (no depth column, no row inside, every
// depth beyond one end) the warning frame of the driver says why ("INDICES PROBLEM OR
// FAILED SEARCH" or "DATA OUT OF RANGE") followed by `skipline`, and the result is false.
bool welldepthwindow(std::string_view name, std::string_view version, std::string_view date,
                     std::string_view skipline, int& i1, int& i2);

// Whether row i of welldat can be placed in the hole: its depth and its P1Az are known (not
// finite numbers are unknown). A row not placed is tested by nothing and drawn in no curve
// run; a type without depth or P1Az has no placed row, nor has a row beyond the data set.
bool wellrowplaced(int i);

// Whether the AzCmax of a row is a reading of the file that is unknown: the row's pair of
// calipers and its P1Az are known, its AzCmax is not (an AzCmax computed from them, at
// this visit of a driver or an earlier one, always is). Such a row's Cmax has no bearing:
// its RBCmax is unknown, so that the RB test and the tests that need it decide nothing.
bool wellazcmaxunread(float c1, float c2, float p1az, float azcmax);

// The turn index of an azimuth drawn in turns of `period` degrees (90: the quarter turns
// of the P1Az panel of the depth-log pages; 180: the half turns of the wall): the quotient
// azimuth / period truncated toward zero, less one below zero, saturated at the integer
// limits, so that azimuth - period * index lies in [0, period]. None for an unknown
// azimuth (not a finite number): no index is computed from it, and its row is placed
// nowhere.
std::optional<int> wellturnindex(float azimuth, float period);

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

// The caption of a page for its window, rows i1..i2 of welldat: "Depth init = " first
// " final = " last and, with an increment, " inc = " inc, where first and last are the
// first and the last known depth of the window (0 where it holds none); each number with
// two decimals at its own length in at most nmax characters; the text cut or blank-padded
// to 50 characters.
std::string depthcaption(int i1, int i2, std::optional<float> inc, int nmax);

}  // namespace torvanik
