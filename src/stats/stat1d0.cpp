// Standard statistics of a sample: extrema, hinges, median, moments.
#include <cmath>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "numeric/known.h"
#include "numeric/lstsq_sort.h"
#include "shell/runinfo_out.h"
#include "stats/statistics.h"
#include "stats/statreport.h"

namespace torvanik {

namespace {

constexpr const char* kName = "stat1d0";
constexpr const char* kVersion = " 2.1";
constexpr const char* kDate = "2016-12-19";

// Median of the sorted positions first..last (1-based); k is the lower middle position.
float median_of(const float* vx, const int* ixwk, int first, int last, int& k) {
  // m counts the positions; for an even m the two middle ones are averaged, e.g. first=1, last=4
  // gives m=4, k=2 and the mean of positions 2 and 3, while first=1, last=5 gives k=3 alone.
  const int m = last - first + 1;
  // Maps a 1-based position through ixwk to the 1-based index into vx.
  auto s = [&](int pos) { return vx[ixwk[pos - 1] - 1]; };
  if (m % 2 == 0) {
    k = first + m / 2 - 1;
    const float t = s(k + 1) + s(k);
    return 0.5f * t;
  }
  k = first + (m - 1) / 2;
  return s(k);
}

int knownorder(int* ixwk, const float* vx, int n) {
  // The indices of the known values first, in their order, then those of the others.
  int nk = 0;
  // Two passes keep each group in sample order, and together they place all n indices in ixwk.
  for (int i = 1; i <= n; ++i)
    if (known(vx[i - 1])) ixwk[nk++] = i;
  int k = nk;
  for (int i = 1; i <= n; ++i)
    if (!known(vx[i - 1])) ixwk[k++] = i;
  return nk;
}

}  // namespace

Stats1d stat1d(int* ixwk, const float* vx, int n) {
  Stats1d st;
  const int u = iocom.outsunit;
  st.n = knownorder(ixwk, vx, n);
  const int nk = st.n;
  // With no known value, only the count and the order are set.
  if (nk < 1) return st;
  // s(k): the k-th known value, in the order of the sample until the sort.
  auto s = [&](int k) { return vx[ixwk[k - 1] - 1]; };
  // Both extrema start at the first known value, so the else-if cannot miss a minimum on that
  // value.
  st.vmin = s(1);
  st.vmax = s(1);
  float sum = 0.0f;
  float ssq = 0.0f;
  for (int i = 1; i <= nk; ++i) {
    const float v = s(i);
    sum = sum + v;
    const float sq = v * v;
    ssq = sq + ssq;
    if (v > st.vmax) {
      st.vmax = v;
    } else if (v < st.vmin) {
      st.vmin = v;
    }
  }
  const float fn = static_cast<float>(nk);
  const float ss = sum * sum;
  // One-pass sum of squared deviations, sum of x² minus (sum x)²/n: for 1, 2, 3 this is 14 - 36/3
  // = 2, and the variance is 2/2 = 1.
  ssq = ssq - ss / fn;
  if (nk > 1) {
    st.var = ssq / static_cast<float>(nk - 1);
  } else {
    // A single value has no n - 1 divisor; the variance is the bare sum, zero up to rounding, and
    // a warning frame is written.
    st.var = ssq;
    warninghead(kName, kVersion, kDate);
    wline(u, Line().item("NOT ENOUGH DATA:"));
    wline(u, Line().item("Nb of data =").i(nk, 8));
    wline(u, Line().item("==> Variance =").g(st.var, 14, 8));
    warningtail00();
  }
  st.avg = sum / fn;
  // The one-pass formula can round slightly below zero; the deviation is then forced to 0 and
  // reported.
  if (st.var >= 0.0f) {
    st.sd = std::sqrt(st.var);
  } else {
    st.sd = 0.0f;
    errorhead(kName, kVersion, kDate);
    wline(u, Line().item("VARIANCE < 0:"));
    wline(u, Line().item("Nb of data =").i(nk, 8));
    wline(u, Line().item("==> Variance =").g(st.var, 14, 8));
    wline(u, Line().item("==> SETTING STD DEVIATION =").g(0.0f, 14, 8));
    errortail00();
  }
  ranindof(nk, vx, ixwk);
  int k = 0;
  // From here median_of reads ixwk positions 1..nk as the sorted known values.
  st.med = median_of(vx, ixwk, 1, nk, k);
  const int k1 = k;
  // Tukey hinges: with an odd count the median position belongs to both halves, e.g. nk=5 gives
  // k=3, Q1 from positions 1..3 and Q3 from 3..5; nk=4 gives halves 1..2 and 3..4.
  const int k2 = (nk % 2 == 0) ? k + 1 : k;
  int kq = 0;
  st.q1 = median_of(vx, ixwk, 1, k1, kq);
  st.q3 = median_of(vx, ixwk, k2, nk, kq);
  return st;
}

void stat1d0(int* ixwk, const float* vx, int n, int unit, int inter, Unknowncause cause) {
  // An empty sample is refused before stat1d, so ixwk is left unchanged.
  if (n < 1) {
    statreport_refusal(kName, kVersion, kDate, "NO DATA:", "Nb of data =", n);
    return;
  }
  const Stats1d st = stat1d(ixwk, vx, n);
  if (st.n < 1) {
    statreport_refusal(kName, kVersion, kDate, "NO DATA:", "Nb of data =", 0, n, cause);
    return;
  }
  // An odd inter keeps the computation and its frames but writes no report.
  if (inter % 2 != 0) return;
  statreport_head(unit, "STANDARD STATISTICS:");
  statreport_count(unit, "Number of data", st.n);
  // The values left out as unknown.
  statreport_unknown(unit, n - st.n);
  statreport_value(unit, "Minimum", st.vmin);
  statreport_value(unit, "Lower quartile Q1", st.q1);
  statreport_value(unit, "Median Q2", st.med);
  statreport_value(unit, "Upper quartile Q3", st.q3);
  statreport_value(unit, "Maximum", st.vmax);
  statreport_value(unit, "Average", st.avg);
  statreport_value(unit, "Range", st.vmax - st.vmin);
  statreport_value(unit, "Variance", st.var);
  statreport_value(unit, "Standard deviation", st.sd);
  statreport_dashes(unit);
}

}  // namespace torvanik
