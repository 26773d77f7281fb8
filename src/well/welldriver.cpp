/*
 * Shared helpers of the well drivers, all reading the global welldat and wellpara records. Every
 * depth lookup goes through wellslotcolumn and wellrowdepth, so the window search, the placement
 * test, the depth step and the captions all skip an unknown or non-finite Depth the same way.
 * welldepthwindow turns Ztop..Zbot into a row range or reports why it cannot. The frame helpers
 * draw the refusal frame and place the page text blocks at positions chosen by wellplot.landscape.
 */
#include "well/welldriver.h"

#include <algorithm>
#include <limits>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/indexsearch.h"
#include "console/iocom.h"
#include "console/numtext.h"
#include "datafile/datainfo.h"
#include "numeric/known.h"
#include "numeric/saturate.h"
#include "plot/attributes.h"
#include "shell/runinfo.h"
#include "shell/runinfo_out.h"
#include "well/welldat.h"
#include "well/wellpara.h"
#include "well/wellplot.h"

namespace torvanik {

namespace {
void out(std::string_view text) { wline(iocom.outsunit, Line().item(text)); }
void setjust(int j) { stextalign(j, 1); }
}  // namespace

Wellflags wellflags(int id) {
  Wellflags f;
  // Type 300 is usable yet has no C1, C2, P1Az, AzCmax or RB; an id of 0 or any unlisted id leaves
  // every flag false.
  f.ldataok = id == 100 || id == 110 || id == 200 || id == 210 || id == 300;
  f.lhasc12 = id == 100 || id == 110 || id == 200 || id == 210;
  f.lhasazcmax = id == 110 || id == 210;
  f.lhasrb = id == 200 || id == 210;
  return f;
}

Wellflags wellflags() { return wellflags(welldat.idtypwd[welldat.itypwd]); }

int wellslotcolumn(int slot) {
  const Welldat& w = welldat;
  // Each index is checked before use: the slot against the slot range, the variable number against
  // nvar and nwdvar, and the column against nwdrcol. Any gap gives 0 instead of a read outside the
  // tables.
  if (slot < islot_depth || slot > islot_azcmax) return 0;
  const int k = w.islot[slot];
  if (k < 1 || k > w.nvar || k > nwdvar) return 0;
  const int j = w.jcol[k];
  return j >= 1 && j <= nwdrcol ? j : 0;
}

void wellnodataframe(std::string_view name, std::string_view version, std::string_view date) {
  errorhead(name, version, date);
  if (welldat.idtypwd[welldat.itypwd] == 0) {
    out("NO DATA !");
    out("===> NEED INPUT DATA FIRST");
  } else {
    out("INCORRECT DATA TYPE");
    out("===> NEED CORRECT INPUT DATA");
  }
  out("===> PLOTTING DISABLED");
  errortail00();
}

bool welldepthwindow(std::string_view name, std::string_view version, std::string_view date,
                     std::string_view skipline, int& i1, int& i2) {
  const Welldat& w = welldat;
  const int nrow = std::clamp(w.ndat, 0, nwdrows);
  // ierr starts at 1, so without a depth column the search is skipped and the failure branch below
  // is reached.
  int ierr = 1, j1 = 1, j2 = 1;
  if (const int jz = wellslotcolumn(islot_depth)) {
    inval2inind2(ierr, j1, j2, wellpara.ztop, wellpara.zbot, 1, nrow, w.rwd1.col(jz), nwdrows, 0);
  }
  if (ierr == 0) {
    // The rows of unknown Depth before the first known depth, and after the last, lie
    // with the window that reaches that depth.
    i1 = wellfirstdepth(j1 - 1, 1, -1) ? j1 : 1;
    // Example: j2 = 8, and rows 9..12 have no known Depth. The search from 9 finds nothing, so i2
    // becomes nrow = 12; a known depth at row 10 would keep i2 at 8.
    i2 = wellfirstdepth(j2 + 1, nrow, 1) ? j2 : nrow;
    return true;
  }
  // A data set whose every Depth is unknown: each row lies with any window (no known
  // depth on either side of it places it elsewhere), and none is placed. The search said
  // so in a frame of its own, which asks nothing.
  if (wellslotcolumn(islot_depth) && nrow >= 1 && !wellfirstdepth(1, nrow, 1)) {
    i1 = 1;
    i2 = nrow;
    return true;
  }
  warninghead(name, version, date);
  out(ierr == 2 ? "DATA OUT OF RANGE" : "INDICES PROBLEM OR FAILED SEARCH");
  out(skipline);
  warningtail00();
  return false;
}

std::optional<float> wellrowdepth(int i) {
  const int jz = wellslotcolumn(islot_depth);
  const int nrow = std::clamp(welldat.ndat, 0, nwdrows);
  if (!jz || i < 1 || i > nrow) return std::nullopt;
  const float z = welldat.rwd1(i, jz);
  if (!known(z)) return std::nullopt;
  return z;
}

std::optional<float> wellfirstdepth(int first, int last, int step) {
  const int d = step < 0 ? -1 : 1;
  for (int i = first; d > 0 ? i <= last : i >= last; i += d) {
    if (const std::optional<float> z = wellrowdepth(i)) return z;
  }
  return std::nullopt;
}

bool wellrowplaced(int i) {
  const int jp = wellslotcolumn(islot_p1az);
  return jp && wellrowdepth(i) && known(welldat.rwd1(i, jp));
}

bool wellazcmaxunread(float c1, float c2, float p1az, float azcmax) {
  return known(c1) && known(c2) && known(p1az) && !known(azcmax);
}

std::optional<int> wellturnindex(float azimuth, float period) {
  if (!known(azimuth)) return std::nullopt;
  // Example: azimuth -30 with period 90 gives -0.33, truncated to 0 and lowered to -1. Then -30 -
  // 90 * (-1) = 60, which lies in [0, 90].
  int k = isat(azimuth / period);
  // The guard stops the decrement from overflowing when isat has already saturated at the lowest
  // int.
  if (azimuth < 0.0f && k > std::numeric_limits<int>::min()) --k;
  return k;
}

float welldepthstep() {
  const int nrow = std::clamp(welldat.ndat, 0, nwdrows);
  std::optional<float> first;
  for (int i = 1; i <= nrow; ++i) {
    const std::optional<float> z = wellrowdepth(i);
    if (!z) continue;
    // Returns at the second known depth. Example: depths unknown, 100.0, 100.5 give 0.5. Known
    // rows need not be adjacent, and a decreasing pair gives a negative step.
    if (first) return *z - *first;
    first = z;
  }
  return 0.0f;
}

Wellframepos wellframepos() {
  if (wellplot.landscape) return {27.0f, 15.0f, 3.0f, 20.0f};
  return {19.0f, 10.5f, 2.0f, 29.0f};
}

void wellframeinfo() {
  const Welldat& w = welldat;
  const Wellframepos p = wellframepos();
  // -2 centres the run information; the -1 set next left-justifies the data information and stays
  // set for the caller.
  setjust(-2);
  cmplotruninfo2(p.xrun, p.y);
  setjust(-1);
  cmplotdatainfo0("WELL", w.typwdnam[w.itypwd], w.filename, w.title, w.ndat, p.xdat, p.y, 0);
}

std::string depthcaption(int i1, int i2, std::optional<float> inc, int nmax) {
  const float first = wellfirstdepth(i1, i2, 1).value_or(0.0f);
  // The two ends are searched from opposite sides, so unknown rows at either end are passed over;
  // a window with no known depth shows 0 for both.
  const float last = wellfirstdepth(i2, i1, -1).value_or(0.0f);
  std::string s = "Depth init = " + realtext(first, 2, nmax) + " final = " +
                  realtext(last, 2, nmax);
  if (inc) s += " inc = " + realtext(*inc, 2, nmax);
  return padcut(s, 50);
}

}  // namespace torvanik
