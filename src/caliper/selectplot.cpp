// The selection file overlay: two sets of depth samples ("BO" and "POW") read from
// column files and drawn, within the depth window of the borehole parameters, in
// panels of their own.
#include <algorithm>
#include <string>

#include "caliper/caliper.h"
#include "console/fmtio.h"
#include "console/frames.h"
#include "console/indexsearch.h"
#include "console/iocom.h"
#include "datafile/colreader.h"
#include "numeric/known.h"
#include "plot/symbols.h"
#include "shell/runinfo.h"
#include "well/welldat.h"
#include "well/wellpara.h"
#include "well/wellplot.h"

namespace torvanik {

namespace {
constexpr std::string_view kName{"log_azcm_select_plot"};
constexpr std::string_view kVers{" 2.1"};
constexpr std::string_view kDate{"2019-02-26"};
const std::string kSep(43, '-');

constexpr int kUnit = 56;
constexpr int kTextLen = 45;  // title and file name
constexpr int kNameLen = 20;  // variable and column names

// The two selections: code, prompt, subplot, annotation mode.
struct Selection {
  std::string_view code;
  std::string_view prompt;
  int isub;
  int iannot;
};
constexpr Selection kSel[2] = {{"BO", "Selected BO", 35, 4}, {"POW", "Selected POW", 36, 2}};

void say(std::string_view t) { wline(iocom.outsunit, Line().item(t)); }

// A warning frame that skips the panel; it asks nothing where it comes only because every
// value it needed was unknown.
void skipframe(std::initializer_list<std::string_view> lines, bool allunknown = false) {
  warninghead(kName, kVers, kDate);
  for (std::string_view l : lines) say(l);
  unknowntail(allunknown, true);
}

// A line of the window table: | 15 | 5 | 12 |.
void tableline(std::string_view c1, std::string_view c2, std::string_view c3) {
  wline(iocom.outsunit, Line().raw(" |").raw(c1).raw("|").raw(c2).raw("|").raw(c3).raw("|"));
}

void report(const Selection& s, const std::string& fname, const std::string& title, int nlines,
            int i1, int i2) {
  const float* depth = welldat.rwd1.col(rwd_seldepth);
  say(kSep);
  say(padcut(s.prompt, 12));
  wline(iocom.outsunit, Line().item("input file name =").item(padcut(fname, kTextLen)));
  wline(iocom.outsunit, Line().item("Title =").item(padcut(title, kTextLen)));
  wline(iocom.outsunit, Line().item("Total Number of data   =").i(nlines, 6));
  wline(iocom.outsunit, Line().item("Number of data to plot =").i(i2 - i1 + 1, 6));
  say(kSep);
  const std::string blank5(5, ' ');
  tableline(std::string(15, ' '), "index", fmt_a("depth", 12));
  tableline("Interval top   ", blank5, fmt_f(wellpara.ztop, 12, 3));
  tableline("Interval bottom", blank5, fmt_f(wellpara.zbot, 12, 3));
  tableline(fmt_a("First data", 15), fmt_i(i1, 5), fmt_f(depth[i1 - 1], 12, 3));
  tableline(fmt_a("Last data", 15), fmt_i(i2, 5), fmt_f(depth[i2 - 1], 12, 3));
  say(kSep);
}
}  // namespace

void log_azcm_select_plot() {
  // The reader's set-up, once per call: the second selection starts from what the
  // first one left (header values, file columns, file name).
  int ndisp = 4, iskip = 2, ititle = 1, iheader = 2;
  int jcola[2] = {rwd_selaz, rwd_seldepth};
  int jfcola[2] = {8, 1};
  std::string namvara[2] = {std::string(kNameLen, ' '), padcut("Depth", kNameLen)};
  int nvar = 2;
  std::string title(kTextLen, ' ');
  std::string fname(kTextLen, ' ');  // a blank default: an empty answer names no file
  std::string namrcol[nwdrcol];
  for (std::string& n : namrcol) n.assign(kNameLen, ' ');
  int nlines = 0, ncol = 0;

  for (const Selection& s : kSel) {
    namvara[0] = padcut(padcut("AzCmax_" + std::string(s.code), 10), kNameLen);
    int ierr = 0;
    readreal6(ierr, title, fname, s.prompt, kUnit, ndisp, iskip, ititle, iheader, jcola, jfcola,
              namvara, nvar, 2, welldat.rwd1.data(), namrcol, nlines, ncol, nwdrows, nwdrcol,
              1, 0);
    if (ierr != 0) {
      skipframe({"PROBLEM IN INPUT FILE", "INPUT FILE HAS NOT BEEN READ", "====> SKIPPING PLOT"});
      continue;
    }
    const int nrows = std::clamp(nlines, 0, nwdrows);
    const float* depth = welldat.rwd1.col(rwd_seldepth);
    int ist = 0, i1 = 0, i2 = 0;
    inval2inind2(ist, i1, i2, wellpara.ztop, wellpara.zbot, 1, nrows, depth, nwdrows, 0);
    // A file with rows and no known Depth has nothing to place: the search said so in a
    // frame that asks nothing, and so does the frame that skips the panel.
    if (nrows >= 1 && std::none_of(depth, depth + nrows, [](float z) { return known(z); })) {
      skipframe({"INDICES PROBLEM OR FAILED SEARCH", unknownsaid(Unknowncause::depths),
                 "=> SKIPPING PLOT"},
                true);
      continue;
    }
    // A window outside the rows read counts as a failed search (never indexed).
    if (ist == 1 || (ist != 2 && (i1 < 1 || i2 > nrows || i2 < i1))) {
      skipframe({"INDICES PROBLEM OR FAILED SEARCH", "=> SKIPPING PLOT"});
      continue;
    }
    if (ist == 2) {
      skipframe({"DATA OUT OF RANGE", "=> SKIPPING PLOT"});
      continue;
    }
    report(s, fname, title, nlines, i1, i2);
    slogbox(s.isub, 14, 1, s.iannot, s.code);
    const int m = i2 - i1 + 1;
    if (m >= 1) ussymbol(&welldat.rwd1(i1, rwd_selaz), &welldat.rwd1(i1, rwd_seldepth), m);
  }
}

}  // namespace torvanik
