#include "console/indexsearch.h"

#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/stopdecision.h"
#include "numeric/known.h"

namespace torvanik {

namespace {

constexpr std::string_view kName = "inval2inind", kVers = " 5.1", kDate = "2024-02-13";

void out(std::string_view text) { wline(iocom.outsunit, Line().item(text)); }
void out_i6(std::string_view text, int v) { wline(iocom.outsunit, Line().item(text).i(v, 6)); }

void result_table(int i1, int i2, float lower, float upper, const float* rdat, int n) {
  auto value = [&](int i) { return i >= 1 && i <= n ? rdat[i - 1] : 0.0f; };
  // One reused line: the table is written at every depth search of the plot drivers.
  static std::string line;
  const std::string_view rule = " +-------+------------------+------------+";
  const int u = iocom.outsunit;
  wline(u, rule);
  wline(u, " |       |  Array Results   |   Search   |");
  wline(u, " |       +------------------+------------+");
  wline(u, " |       |index|       value|   bounds   |");
  auto row = [&](std::string_view head, int i, float bound) {
    line.assign(head);
    put_i(line, i, 5);
    line.push_back('|');
    put_f(line, value(i), 12, 3);
    line.push_back('|');
    put_f(line, bound, 12, 3);
    line.push_back('|');
    wline(u, line);
  };
  row(" |Initial|", i1, lower);
  row(" |  Final|", i2, upper);
  wline(u, rule);
}

// The end of a search: the result table and the menu tail when the report is on.
void resultend(bool report, int i1, int i2, float lower, float upper, const float* rdat, int n) {
  if (!report) return;
  result_table(i1, i2, lower, upper, rdat, n);
  menutail();
}

}  // namespace

void inval2inind2(int& ierr, int& i1, int& i2, float rmin, float rmax, int istart, int iend,
                  const float* rdat, int n, int inter) {
  const bool report = iocom.lwito[1] && inter % 2 == 0;
  const bool detail = report && iocom.lwito[2];
  auto r = [&](int i) { return rdat[i - 1]; };

  // Search range inside the array.
  int is = istart, ie = iend, e1 = 0, e2 = 0;
  cinvin3(is, 1, n, "initial search index", "inval2inind", 1, e1);
  cinvin3(ie, 1, n, "final search index", "inval2inind", 1, e2);
  if (istart < 1 || istart > n || iend < 1 || iend > n) {
    errorhead(kName, kVers, kDate);
    out("SEARCH INDEX BOUNDS ARE OUT OF ARRAY BOUNDS");
    out(" => SET SEARCH INDEX RANGE= [1,1]");
    i1 = 1;
    i2 = 1;
    ierr = 1;
    errortail00();
    resultend(report, i1, i2, rmin, rmax, rdat, n);
    return;
  }

  // Ordered search range.
  int imin = istart, imax = iend;
  if (istart > iend) {
    warninghead(kName, kVers, kDate);
    out("INCORRECT INDEX SEARCH RANGE");
    out("ARRAY INDEX SEARCH RANGE = [Imin, Imax]");
    out_i6("Imin =", istart);
    out_i6("Imax =", iend);
    out(" Imin < Imax is REQUIRED");
    out("=> switching Imin, Imax");
    out_i6("Imin =", iend);
    out_i6("Imax =", istart);
    warningtail00();
    imin = iend;
    imax = istart;
  }

  // Ordered value interval.
  float lower = rmin, upper = rmax;
  if (!(rmin <= rmax)) {
    errorhead(kName, kVers, kDate);
    out("INCORRECT VALUE SEARCH RANGE");
    out("SEARCH INTERVAL = [Rmin, Rmax]");
    wline(iocom.outsunit, Line().item("Rmin =").f(rmin, 10, 3));
    wline(iocom.outsunit, Line().item("Rmax =").f(rmax, 10, 3));
    out(" Rmin < Rmax is REQUIRED");
    out("=> switching Rmin < Rmax");
    errortail00();
    lower = rmax;
    upper = rmin;
  }

  if (report) submenuhead(kName, kVers, kDate);

  // A value that is not a finite number is unknown: it lies in no interval, and the ends
  // of the search are the first and the last known values of the range.
  int kmin = imin, kmax = imax;
  while (kmin <= imax && !known(r(kmin))) ++kmin;
  while (kmax >= imin && !known(r(kmax))) --kmax;
  if (kmin > kmax) {
    // Values that are all unknown are no fault of the answers: the frame takes no line.
    errorhead(kName, kVers, kDate);
    out("INDICES SEARCH FAILED:");
    out("No value of the search range is a finite number");
    out("=> SET INDEX MINI AND MAXI = initial");
    i1 = i2 = imin;
    ierr = 1;
    failuretail();
    resultend(report, i1, i2, lower, upper, rdat, n);
    return;
  }

  const bool increasing = r(kmin) <= r(kmax);
  if (detail) out(increasing ? "CASE 1: INCREASING DATA" : "CASE 2: DECREASING DATA");
  const int high = increasing ? kmax : kmin;
  const int low = increasing ? kmin : kmax;
  const int towards_high = high >= low ? 1 : -1;

  // Every value on one side of the interval: the one nearest to it is selected.
  auto alloutside = [&](std::string_view side, std::string_view selecting, int index) {
    warninghead(kName, kVers, kDate);
    out(side);
    out("SEARCH INTERVAL = [Rmin, Rmax]");
    out(selecting);
    i1 = i2 = index;
    ierr = 2;
    warningtail00();
  };
  if (r(high) < lower) {
    alloutside("ALL DATA < Rmin", "=> selecting largest data only", high);
  } else if (r(low) > upper) {
    alloutside("ALL DATA > Rmax", "=> selecting smallest data only", low);
  } else {
    // Each walk ends at the latest at the far end of the range, whatever the values; an
    // unknown value stops neither.
    int jhigh = high;
    while (jhigh != low && !(known(r(jhigh)) && r(jhigh) <= upper)) jhigh -= towards_high;
    int jlow = low;
    while (jlow != high && !(known(r(jlow)) && r(jlow) >= lower)) jlow += towards_high;
    if (increasing && jlow <= jhigh) {
      i1 = jlow;
      i2 = jhigh;
      ierr = 0;
    } else if (!increasing && jhigh <= jlow) {
      i1 = jhigh;
      i2 = jlow;
      ierr = 0;
    } else {
      errorhead(kName, kVers, kDate);
      out("INDICES SEARCH FAILED:");
      out_i6("Index Mini =", jlow);
      out_i6("Index Maxi =", jhigh);
      out(increasing ? "With increasing data" : "With decreasing data");
      out("=> SET INDEX MINI AND MAXI = initial");
      i1 = i2 = imin;
      ierr = 1;
      errortail00();
    }
  }

  resultend(report, i1, i2, lower, upper, rdat, n);
}

void ival2ind1(int& ind, int ival, const int* iarray, int imin, int imax, int& ierr) {
  for (int i = imin; i <= imax; ++i) {
    if (iarray[i - imin] == ival) {
      ind = i;
      ierr = 0;
      return;
    }
  }
  ind = 1;
  ierr = 1;
}

}  // namespace torvanik
