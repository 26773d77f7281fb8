#include "depthlog/rotation.h"

#include <cmath>
#include <string>
#include <string_view>

#include "depthlog/logpanel.h"
#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "numeric/folding.h"
#include "numeric/known.h"
#include "numeric/lstsq_sort.h"
#include "plot/primitives.h"
#include "well/welldat.h"
#include "well/wellpara.h"
#include "well/wellplot.h"

namespace torvanik {

namespace {

constexpr std::string_view kName{"log_rot_plot"};
constexpr std::string_view kVers{" 4.2"};
constexpr std::string_view kDate{"2019-10-23"};

// Rate given to a window that has no depth extent (the sentinel of a degenerate
// least-squares window).
constexpr float kNoRate = -1.0e10f;

// The refusal frame: its lines, then the common last line and the pause.
template <typename Body>
void refuse(Body body) {
  warninghead(kName, kVers, kDate);
  body();
  logsay("=> SKIPPING ROTATION CALCULATIONS");
  warningtail00();
}

// The end case of the window rows first..last against the full-window rows lo..hi.
std::string casename(int i1, int i2, int f, int b, int lo, int hi, int ndat) {
  if (i1 >= lo) {
    if (i2 <= hi) return "Case 1";
    if (i1 < hi) {
      if (b == 0 && i2 == ndat) return f == 1 ? "Case 2c" : "Case 2b";
      return "Case 2a";
    }
    if (b == 0 && i2 == ndat) return "Case 3b";
    return "Case 3a";
  }
  if (i2 < lo) return "Case 6a";
  if (i2 <= hi) return "Case 4a";
  return std::string("Case 5a") + "+d";
}

void report(std::string_view title, const std::string& name, int first, int last) {
  logdashes();
  logsay(title);
  logsay(name);
  logsay("First data index = ", first);
  logsay("Last  data index = ", last);
  logsay("Number of data   = ", last - first + 1);
  logdashes();
}

}  // namespace

void log_rot_plot(int i1, int i2, int nfwd, int ncen, int cmd) {
  Welldat& w = welldat;
  const int ndat = w.ndat;
  int f = 0;
  int b = 0;
  if (cmd == 302 || cmd == 353) {
    f = nfwd;
  } else if (cmd == 303 || cmd == 304 || cmd == 305) {
    f = ncen / 2;
    b = f;
  } else {
    refuse([&] {
      logsay("ROTATION CALCULATIONS:");
      logsay("accepted commands = 302,303,304,305,353");
      logsay("current command =", cmd);
      logsay("UNRECOGNIZED COMMAND");
    });
    return;
  }
  if (ndat <= 1) {
    refuse([&] {
      logsay("ROTATION CALCULATIONS REQUIRE > 1 POINTS");
      logsay("Total data top    index         =", 1);
      logsay("Total data bottom index         =", ndat);
      logsay("Total number of data            =", ndat);
      logsay("NOT ENOUGH DATA TO PROCEED");
    });
    return;
  }
  if (i1 >= i2) {
    refuse([&] {
      logsay("ROTATION CALCULATIONS REQUIRE > 1 POINTS");
      logsay("Selected range top    index     =", i1);
      logsay("Selected range bottom index     =", i2);
      logsay("Selected range number of points =", i2 - i1 + 1);
      logsay("SELECTED RANGE TOO NARROW");
    });
    return;
  }
  // Offsets are compared in 64 bits: a huge nfwd or ncen cannot overflow the sum.
  const long long span = static_cast<long long>(f) + b;
  if (span < 1) {
    refuse([&] {
      logsay("ROTATION INTERVAL REQUIRES > 1 POINTS");
      logsay("Forward  offset                 =", f);
      logsay("Backward offset                 =", b);
      logsay("ROTATION INTERVAL TOO NARROW");
    });
    return;
  }
  if (span > ndat - 1) {
    refuse([&] {
      logsay("ROTATION INTERVAL > FULL DATA RANGE");
      logsay("Forward  offset                 =", f);
      logsay("Backward offset                 =", b);
      logsay("number of data in interval      =", f + b + 1);
      logsay("Total number of data            =", ndat);
      logsay("ROTATION INTERVAL TOO WIDE");
    });
    return;
  }
  // The caller's rows and columns are checked before any array is indexed.
  const int jz = logdatacolumn(islot_depth);
  const int jp = logdatacolumn(islot_p1az);
  if (i1 < 1 || i2 > ndat || ndat > nwdrows || jz < 1 || jp < 1) {
    lograngeerror(kName, kVers, kDate, i1, i2, ndat);
    return;
  }

  float* z = &w.rwd1(1, jz);
  const float* p = &w.rwd1(1, jp);
  float* u = &w.rwd1(1, rwd_scratch1);
  float* r = &w.rwd1(1, rwd_scratch2);

  // Unwrapping: every azimuth lies within half a turn of the one before; a value that
  // is not a number is skipped over, the next one unwrapping from the last finite one.
  const int jtop = i1 - b > 1 ? i1 - b : 1;
  const int jbot = i2 + f < ndat ? i2 + f : ndat;
  bool have = false;
  float prev = 0.0f;
  for (int j = jtop; j <= jbot; ++j) {
    const float origin = have ? prev + -180.0f : wellpara.azorig;
    modulro(&u[j - 1], &p[j - 1], 360.0f, origin, 1);
    if (known(u[j - 1])) {
      prev = u[j - 1];
      have = true;
    }
  }

  const int lo = b + 1;
  const int hi = ndat - f;
  const int first = i1;
  const int last = (b == 0 && i2 == ndat) ? ndat - 1 : i2;
  const int count = last - first + 1;
  const std::string name = casename(i1, i2, f, b, lo, hi, ndat);
  auto start = [&](int j) { return j - b > 1 ? j - b : 1; };
  auto end = [&](int j) { return j + f < ndat ? j + f : ndat; };

  if (cmd != 305) {
    const int isub = cmd == 304 ? 8 : cmd == 353 ? 4 : 7;
    slogbox(isub, 8, 1, cmd == 304 ? 2 : 4, "Rot_rate (deg/m)    ");
    for (int j = first; j <= last; ++j) {
      // An interval with an end of unknown Depth (NaN or infinite) has no rate.
      const int s = start(j);
      const int e = end(j);
      const float dz = z[e - 1] - z[s - 1];
      r[j - 1] = !known(z[s - 1]) || !known(z[e - 1]) ? kUnknown
                 : dz == 0.0f                         ? kNoRate
                                                      : -((u[e - 1] - u[s - 1]) / dz);
    }
    report("Rotation plot 1 : simple difference", name, first, last);
    usline(&r[first - 1], &z[first - 1], count);
    if (cmd == 304) return;
  }

  slogbox(cmd == 353 ? 5 : 8, 8, 1, cmd == 353 ? 4 : 2, "Rot_lsq (deg/m)     ");
  for (int j = first; j <= last; ++j) {
    // The fit leaves out the rows whose depth or azimuth is unknown; a window whose known
    // rows give no line gives the row no rate.
    const int s = start(j);
    const int e = end(j);
    float a1 = 0.0f;
    float b1 = 0.0f;
    lstsq1(a1, b1, &z[s - 1], &u[s - 1], e - s + 1);
    r[j - 1] = -a1;
  }
  report("Rotation plot 2 : least square rate", name, first, last);
  usline(&r[first - 1], &z[first - 1], count);
}

}  // namespace torvanik
