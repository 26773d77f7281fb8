// The well data set: rows of the loaded well data file, per-row work columns,
// the variable-to-column table, the table of the six well data types and the
// texts that describe the loaded set.
#pragma once
#include <cstddef>
#include <limits>
#include <string>

#include "console/farray.h"

namespace torvanik {

// Capacities of the well data set.
constexpr int nwdrows = 15000;  // rows of iwd1 and rwd1
constexpr int nwdrcol = 15;     // real columns (rwd1)
constexpr int nwdicol = 5;      // integer work columns (iwd1)
constexpr int nwdvar = 10;      // variables
constexpr int nwdtyp = 5;       // highest index of the type table (six types, 0..5)

// The value written where a quantity derived from the well data is unknown (an angle of a
// pair with an unknown caliper, a value of a row whose Depth is unknown): not a finite
// number, so that known() (numeric/known.h) says so to every reader.
inline constexpr float kUnknown = std::numeric_limits<float>::quiet_NaN();

// Positions of the variable slots in Welldat::islot. The C1 and C2 slots are adjacent:
// caliper k (1 or 2) is islot[islot_c1 + k - 1]. For type 300 the C1 slot holds CAL.
enum WellSlot : int {
  islot_depth = 1,
  islot_c1 = 2,
  islot_c2 = 3,
  islot_p1az = 4,
  islot_rb = 5,
  islot_devi = 6,
  islot_hazi = 7,
  islot_azcmax = 8,
};

// Work columns of iwd1 and the scratch columns of rwd1 that the analyses write.
enum WellWorkCol : int {
  iwd_work = 1,     // work code: category code, selection flag or quarter index
  iwd_couple = 2,   // caliper-size couple code, 10..110, undetermined or untested (caliper/couples.h)
  iwd_dctest = 3,   // DC test flag: 1 when |C1 - C2| >= Cdiff, 0 when not, undecided (caliper/testflags.h)
  iwd_cmax = 4,     // Cmax index: 1 when C1 >= C2, else 2
  iwd_rbtest = 5,   // RB test flag: 1, 0 or undecided (caliper/testflags.h)
};
enum WellScratchCol : int {
  rwd_scratch1 = 9,   // derived values of a panel
  rwd_scratch2 = 10,  // second curve of a panel
  rwd_rbcmax = 13,    // RBCmax of the depth plots
  // The classification painters and the selection overlay:
  rwd_selaz = 9,      // selection overlay: AzCmax of the selection rows
  rwd_seldepth = 10,  // selection overlay: depth of the selection rows
  rwd_panelx = 10,    // class panels: AzCmax of the rows kept for a class
  rwd_panely = 11,    // class panels: depth of the rows kept for a class
};
// Columns of the statistics driver.
enum WellStatCol : int {
  iwd_statcmax = 1,     // Cmax index: 1 when C1 >= C2, 2 when C2 is the larger, 0 for an unknown pair
  iwd_statorder = 2,    // ascending order of the AzCmax statistics (window rows)
  rwd_statangle = 9,    // folded angles of the panels and of the AzCmax statistics
  rwd_dc = 10,          // DC = |C1 - C2| (every row)
  rwd_statrbcmax = 11,  // RBCmax: RB, or RB + 90 where C2 is the larger (every row)
};

// A table of fixed-length texts, each `len` blanks: a text written into one later keeps
// that length (readers size what they store by the length of the text they fill).
template <int Lo, int Hi>
farray<std::string, Lo, Hi> blanktexts(std::size_t len) {
  farray<std::string, Lo, Hi> a;
  a.fill(std::string(len, ' '));
  return a;
}

struct Welldat {
  int ndat;   // rows stored, 0..15000
  int ncol;   // rwd1 columns in use, as the reader returns it
  // Work columns: 1 work code, 2 Csize couple, 3 DC test, 4 Cmax index, 5 RB test.
  farray2<int, 1, nwdrows, 1, nwdicol> iwd1;
  // Data: variable k in column jcol[k], rows 1..ndat. col(j) is a contiguous column.
  farray2<float, 1, nwdrows, 1, nwdrcol> rwd1;
  farray<int, 1, nwdvar> jcol;   // data column of each variable
  farray<int, 1, nwdvar> jfcol;  // file column of each variable
  int nvar;                      // variables of the current type: 0, 2, 4, 5, 7 or 8
  int mxtypwd;                   // highest row of the type table, 5
  int itypwd;                    // current row 0..5 of the type table
  farray<int, 0, nwdtyp> idtypwd;  // type ids: 0, 100, 110, 200, 210, 300
  // Variable number (1..nvar) holding each quantity, positions islot_depth..islot_azcmax.
  farray<int, 1, 8> islot;
  // 16-character column names and variable names, blank until they are written.
  farray<std::string, 1, nwdrcol> namcol = blanktexts<1, nwdrcol>(16);
  farray<std::string, 1, nwdvar> namvar = blanktexts<1, nwdvar>(16);
  farray<std::string, 0, nwdtyp> typwdnam;  // 36-character type names
  std::string title;        // 80 characters
  std::string filename;     // input file name, 80 characters
  std::string outfilename;  // output file name, 80 characters
};
extern Welldat welldat;

// Data type of welldat. id: in, the id to look up (modes 0, 1, 10, 11); out, always
// the current type's id. intera: 0/1 look id up (with/without the selection dialogue),
// 2/3 keep the current type (with/without dialogue), 4/5 fill the type table and set
// NONE (with/without dialogue; 5 at start-up), 10/11 extend 100 to 110 or 200 to 210
// (with/without dialogue). Any other mode is reported and changes nothing.
void wdtype(int& id, int intera);

// The data status block of the loaded set, shown without a question (mode 1 of
// dat1astatus1): "WELL", the current type's name and id, the input file name, the title,
// the rows, variables and columns of welldat with their capacities, at list level ilist
// (0 basic lines, 1 with the variables list).
void wdstatus(int ilist);

}  // namespace torvanik
