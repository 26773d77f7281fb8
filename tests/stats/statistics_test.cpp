// Standard and circular statistics: hand-checked values, frames and report lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numeric>
#include <random>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "console_capture.h"
#include "numeric/angles.h"
#include "stats/statistics.h"

namespace torvanik {
namespace {

using testsupport::ConsoleCapture;

// The report and frame lines only: frame tails pause, so every test types Return lines.
const std::string kReturns(20, '\n');

// The search restarts one character after each match, so overlapping occurrences are counted too.
int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

TEST(Stat1d, HandCheckedSamples) {
  // Quartiles are the medians of the lower and upper halves of the sorted values, and for an odd
  // count both halves include the median. For example, 1, 2, 3 gives Q1 = median(1, 2) = 1.5 and
  // Q3 = median(2, 3) = 2.5. Variance divides by n - 1: for 1..5 it is 10 / 4 = 2.5. The order
  // holds 1-based positions of the values in ascending order, so {3, 1, 2} gives {2, 3, 1}.
  struct Case {
    std::vector<float> v;
    float q1, med, q3, vmin, vmax, avg, var;
    std::vector<int> order;  // empty: not checked
  } cases[] = {
      {{3, 1, 2}, 1.5f, 2, 2.5f, 1, 3, 2, 1, {2, 3, 1}},
      {{4, 1, 3, 2}, 1.5f, 2.5f, 3.5f, 1, 4, 2.5f, 5.0f / 3.0f, {2, 4, 3, 1}},
      {{1, 2, 3, 4, 5}, 2, 3, 4, 1, 5, 3, 2.5f, {1, 2, 3, 4, 5}},
      {{2, 1}, 1, 1.5f, 2, 1, 2, 1.5f, 0.5f, {2, 1}},
      {{7}, 7, 7, 7, 7, 7, 7, 0, {1}},
  };
  for (const auto& c : cases) {
    ConsoleCapture con(kReturns);
    const int n = static_cast<int>(c.v.size());
    // Every entry starts at -1, so an entry stat1d fails to write would show up as a mismatch with
    // the expected order.
    std::vector<int> ix(c.v.size(), -1);
    // The copy checks that stat1d sorts through the index array and leaves the values themselves
    // in place.
    const std::vector<float> before = c.v;
    const Stats1d st = stat1d(ix.data(), c.v.data(), n);
    EXPECT_EQ(st.q1, c.q1) << n;
    EXPECT_EQ(st.med, c.med) << n;
    EXPECT_EQ(st.q3, c.q3) << n;
    EXPECT_EQ(st.vmin, c.vmin) << n;
    EXPECT_EQ(st.vmax, c.vmax) << n;
    EXPECT_EQ(st.avg, c.avg) << n;
    EXPECT_EQ(st.var, c.var) << n;
    EXPECT_EQ(st.sd, std::sqrt(c.var)) << n;
    EXPECT_EQ(ix, c.order) << n;
    EXPECT_EQ(c.v, before);
    // A single value gives the not-enough-data warning, with variance 0. No case here produces a
    // negative variance.
    EXPECT_EQ(con.says("NOT ENOUGH DATA:"), n == 1);
    EXPECT_FALSE(con.says("VARIANCE < 0:"));
  }
}

// For 1, 2, 3 the range is 3 - 1 = 2 and the variance is 2 / 2 = 1, so the standard deviation is
// 1.
TEST(Stat1d, ReportLinesOnlyForEvenModes) {
  const float v[3] = {3, 1, 2};
  {
    ConsoleCapture con(kReturns);
    int ix[3] = {0, 0, 0};
    // The arguments after the count are the output unit and the mode. Mode 0 prints the report
    // framed by three lines of equal signs.
    stat1d0(ix, v, 3, 6, 0);
    const std::string t = con.text();
    EXPECT_NE(t.find(" STANDARD STATISTICS:\n"), std::string::npos);
    EXPECT_NE(t.find("\n Number of data                =        3\n"), std::string::npos);
    EXPECT_NE(t.find("\n Lower quartile Q1             =  1.5000000    \n"),
              std::string::npos);
    EXPECT_NE(t.find("\n Median Q2                     =  2.0000000    \n"),
              std::string::npos);
    EXPECT_NE(t.find("\n Range                         =  2.0000000    \n"),
              std::string::npos);
    EXPECT_NE(t.find("\n Standard deviation            =  1.0000000    \n"
                     " -------------------------------------------\n"),
              std::string::npos);
    EXPECT_EQ(count_of(t, " ===========================================\n"), 3);
  }
  {
    ConsoleCapture con(kReturns);
    int ix[3] = {0, 0, 0};
    // Mode 1 prints nothing but still fills the 1-based order.
    stat1d0(ix, v, 3, 6, 1);
    EXPECT_EQ(con.text(), "");
    EXPECT_EQ(ix[0], 2);
    EXPECT_EQ(ix[1], 3);
    EXPECT_EQ(ix[2], 1);
  }
}

TEST(Stat1d, NoDataFrameWhateverTheModeAndWorkArrayUntouched) {
  for (int inter : {0, 1}) {
    ConsoleCapture con(kReturns);
    int ix[1] = {-7};
    const float v[1] = {1};
    // With a count of 0, both modes give the no-data frame and return before writing to the order
    // array, so its -7 survives.
    stat1d0(ix, v, 0, 6, inter);
    const std::string t = con.text();
    EXPECT_NE(t.find(" NO DATA:\n Nb of data =        0\n ==> EXITING WITHOUT ACTION\n"),
              std::string::npos);
    EXPECT_EQ(t.find("STANDARD STATISTICS"), std::string::npos);
    EXPECT_EQ(ix[0], -7);
  }
}

TEST(Stat1d, OneValueWarnsThenReports) {
  ConsoleCapture con(kReturns);
  int ix[1] = {0};
  const float v[1] = {7};
  // For one value the warning comes first and the full report follows it, with variance 0.
  stat1d0(ix, v, 1, 6, 0);
  const std::string t = con.text();
  const auto w = t.find(" NOT ENOUGH DATA:\n Nb of data =        1\n ==> Variance =  0.0000000    \n");
  ASSERT_NE(w, std::string::npos);
  EXPECT_GT(t.find("STANDARD STATISTICS:"), w);
  EXPECT_NE(t.find(" Maximum                       =  7.0000000    \n"), std::string::npos);
  EXPECT_NE(t.find(" Variance                      =  0.0000000    \n"), std::string::npos);
  EXPECT_EQ(ix[0], 1);
}

TEST(Stat1d, EqualValuesGiveNegativeVarianceFrame) {
  const float v[3] = {123.4f, 123.4f, 123.4f};
  int ix[3] = {0, 0, 0};
  {
    ConsoleCapture con(kReturns);
    // With a large equal value, the one-pass variance cancels in single precision to a small
    // negative number. The standard deviation is then set to 0 rather than taken as the root of a
    // negative.
    const Stats1d st = stat1d(ix, v, 3);
    EXPECT_EQ(st.var, -0.001953125f);
    EXPECT_EQ(st.sd, 0.0f);
  }
  ConsoleCapture con(kReturns);
  stat1d0(ix, v, 3, 6, 0);
  const std::string t = con.text();
  // The expected line is built with fmt_g, so the width and digits match the report's own
  // formatting of the negative variance.
  const auto e = t.find(" VARIANCE < 0:\n Nb of data =        3\n ==> Variance = " +
                        fmt_g(-0.001953125f, 14, 8) + "\n ==> SETTING STD DEVIATION =  0.0000000    \n");
  ASSERT_NE(e, std::string::npos);
  EXPECT_NE(t.find(" Variance                      = " + fmt_g(-0.001953125f, 14, 8) + "\n"),
            std::string::npos);
  EXPECT_NE(t.find(" Standard deviation            =  0.0000000    \n"), std::string::npos);
}

// The single-precision results against the same statistics computed in double precision.
TEST(Stat1d, LargerSamplesAgreeWithDoublePrecision) {
  // A fixed seed keeps the samples the same from run to run.
  std::mt19937 gen(29);
  for (int n : {10, 101, 1000, 4096}) {
    std::uniform_real_distribution<float> d(0.0f, 180.0f);
    std::vector<float> v(static_cast<std::size_t>(n));
    for (auto& x : v) x = d(gen);
    std::vector<int> ix(v.size());
    ConsoleCapture con(kReturns);
    const Stats1d st = stat1d(ix.data(), v.data(), n);
    std::vector<double> s(v.begin(), v.end());
    std::sort(s.begin(), s.end());
    // The order entries are 1-based positions into v; read through them, the values must equal the
    // double-precision sorted copy.
    for (int i = 0; i < n; ++i) EXPECT_EQ(v[static_cast<std::size_t>(ix[i] - 1)], s[i]);
    double sum = 0;
    for (double x : s) sum += x;
    const double mean = sum / n;
    double sq = 0;
    for (double x : s) sq += (x - mean) * (x - mean);
    const double var = sq / (n - 1);
    // This is the median of the sorted copy between two 0-based inclusive bounds: the middle value
    // for an odd length, otherwise the mean of the two middle values.
    auto med = [&](int a, int b) {  // 0-based inclusive
      const int m = b - a + 1;
      return m % 2 ? s[a + m / 2] : 0.5 * (s[a + m / 2 - 1] + s[a + m / 2]);
    };
    // For odd n both halves take the middle element: n = 101 gives k1 = k2 = 50. For even n they
    // split: n = 10 gives k1 = 4 and k2 = 5.
    const int k1 = (n % 2) ? n / 2 : n / 2 - 1;
    const int k2 = (n % 2) ? n / 2 : n / 2;
    EXPECT_EQ(st.vmin, s.front());
    EXPECT_EQ(st.vmax, s.back());
    EXPECT_FLOAT_EQ(st.med, static_cast<float>(med(0, n - 1)));
    EXPECT_FLOAT_EQ(st.q1, static_cast<float>(med(0, k1)));
    EXPECT_FLOAT_EQ(st.q3, static_cast<float>(med(k2, n - 1)));
    // The mean is checked to a relative tolerance, since single and double sums differ in their
    // last digits.
    EXPECT_NEAR(st.avg, mean, mean * 1e-5);
    // The one-pass variance loses digits to cancellation on a large mean.
    EXPECT_NEAR(st.var, var, var * 2e-3);
  }
}

// The angle constants of the conversions and of the mean angle.
void trig() {
  // Any console output of trigoset goes into a capture instead of the test's own output.
  ConsoleCapture con;
  trigoset();
}

float rad(float deg) { return deg * 3.14159265358979f / 180.0f; }

TEST(StatCirc, HandCheckedExamples) {
  trig();
  // c and s are the means of cos(K·a) and sin(K·a), R = sqrt(c² + s²), Am0 = atan2(s, c), S0 = 1 -
  // R and s0 = sqrt(-2 ln R). For 0° and 90° with K = 1 this gives c = s = 0.5, R = 0.7071, Am0 =
  // 45°, S0 = 0.2929 and s0 = sqrt(0.6931) = 0.8326. For K = 2, S1 = 1 - (1 - S0)^(1/4) and s1 =
  // s0/2; for 10° and 170° that is 1 - 0.9397^0.25 = 0.01543, and 0.35267 / 2 = 0.176335.
  struct Case {
    std::vector<float> deg;
    int k;
    float c, s, r, am0deg, s0var, s0, s1var, s1;
  } cases[] = {
      {{0, 90}, 1, 0.5f, 0.5f, 0.70710678f, 45.0f, 0.29289322f, 0.83255461f, 0, 0},
      {{10, 170}, 1, 0.0f, 0.17364818f, 0.17364818f, 90.0f, 0.82635182f, 1.8712156f, 0, 0},
      {{10, 170}, 2, 0.93969262f, 0.0f, 0.93969262f, 0.0f, 0.06030738f, 0.35267f, 0.01543f,
       0.176335f},
      {{10, 20, 30}, 2, 0.73524569f, 0.61694439f, 0.95979508f, 40.0f, 0.04020492f, 0.28648028f,
       0.010206426f, 0.14324014f},
  };
  for (const auto& c : cases) {
    std::vector<float> v;
    for (float d : c.deg) v.push_back(rad(d));
    const CircStats cs = circstats(v.data(), static_cast<int>(v.size()), c.k);
    EXPECT_NEAR(cs.c, c.c, 2e-6f);
    EXPECT_NEAR(cs.s, c.s, 2e-6f);
    EXPECT_NEAR(cs.r, c.r, 2e-6f);
    EXPECT_NEAR(cs.am0 * 180.0f / 3.14159265f, c.am0deg, 2e-4f);
    EXPECT_NEAR(cs.s0var, c.s0var, 2e-6f);
    EXPECT_NEAR(cs.s0, c.s0, 1e-4f);
    EXPECT_FALSE(cs.rzero);
    // With K = 1 there are no folded results, so the fields for them are not checked.
    if (c.k != 1) {
      EXPECT_NEAR(cs.am1, cs.am0 / 2.0f, 1e-7f);
      EXPECT_NEAR(cs.s1var, c.s1var, 1e-4f);
      EXPECT_NEAR(cs.s1, c.s1, 1e-4f);
    }
  }
}

// For K = 1 the report has only the modulo 360 section. For K = 2 it adds the final section; its
// s1 of 0.176335 rad shows as about 10.10 degrees.
TEST(StatCirc, ReportVariantsForK1AndK2) {
  trig();
  const float v[2] = {rad(10), rad(170)};
  {
    ConsoleCapture con(kReturns);
    statcirc360k(v, 2, 1, 6, 0);
    const std::string t = con.text();
    EXPECT_NE(t.find(" CIRCULAR STATISTICS [360/K]\n"), std::string::npos);
    EXPECT_NE(t.find(" K                             =        1\n"
                     " 360/K                         =  360.00000    \n"
                     " -------------------------------------------\n"
                     " Computations results modulo [360]\n"),
              std::string::npos);
    EXPECT_EQ(t.find("Final results"), std::string::npos);
    EXPECT_EQ(t.find("Am1"), std::string::npos);
  }
  {
    ConsoleCapture con(kReturns);
    statcirc360k(v, 2, 2, 6, 0);
    const std::string t = con.text();
    EXPECT_NE(t.find(" 360/K                         =  180.00000    \n"
                     " -------------------------------------------\n"
                     " 1- Intermediate results modulo [360]\n"
                     " -------------------------------------------\n"
                     " S0 = 1-R\n"
                     " s0 = sqrt (-2.0*log(R))\n"
                     " Number of data                =        2\n"),
              std::string::npos);
    EXPECT_NE(t.find(" 2- Final results modulo [360/K]\n -------------------------------------------\n"
                     " Am1 = Am0 / K\n S1 = 1-(1-S0)**(1/(K**2))\n s1 = s0/K\n"
                     " Variance (S1)                 ="),
              std::string::npos);
    EXPECT_NE(t.find(" Standard deviation (s1) (deg) =  10.10"), std::string::npos);
    // The K = 2 report ends with a dashed line.
    EXPECT_EQ(t.substr(t.size() - 46), "\n -------------------------------------------\n");
  }
  {
    ConsoleCapture con(kReturns);
    statcirc360k(v, 2, 2, 6, 1);
    // Mode 1 prints nothing, even for a full computation.
    EXPECT_EQ(con.text(), "");
  }
}

// The no-data check comes before the K check, so a count of 0 with K = 0 gives the no-data frame.
// Neither frame depends on the mode.
TEST(StatCirc, FramesNoDataFirstThenK) {
  trig();
  const float v[1] = {0};
  struct Case {
    int n, k;
    const char* frame;
  } cases[] = {
      {0, 1, " NO DATA:\n Nb of data =        0\n ==> EXITING WITHOUT ACTION\n"},
      {0, 0, " NO DATA:\n Nb of data =        0\n ==> EXITING WITHOUT ACTION\n"},
      {1, 0, " K > 0 required for folding in 360/K\n K =        0\n ==> EXITING WITHOUT ACTION\n"},
      {1, -3, " K > 0 required for folding in 360/K\n K =       -3\n ==> EXITING WITHOUT ACTION\n"},
  };
  for (const auto& c : cases) {
    for (int inter : {0, 1}) {
      ConsoleCapture con(kReturns);
      statcirc360k(v, c.n, c.k, 6, inter);
      const std::string t = con.text();
      EXPECT_NE(t.find(c.frame), std::string::npos) << c.n << " " << c.k;
      EXPECT_EQ(t.find("CIRCULAR STATISTICS"), std::string::npos);
    }
  }
}

TEST(StatCirc, ModuleExactlyZero) {
  trig();
  const float pi = 3.1415927f;
  // The cosines are 1, 1, -1 and -1, and the sines of pi and -pi cancel, so c, s and R are exactly
  // 0. The mean angle is then set to pi/2 and s0 to 9999.99, with S0 = 1.
  const float v1[4] = {0.0f, 0.0f, pi, -pi};
  const CircStats a = circstats(v1, 4, 1);
  EXPECT_EQ(a.c, 0.0f);
  EXPECT_EQ(a.s, 0.0f);
  EXPECT_EQ(a.r, 0.0f);
  EXPECT_TRUE(a.rzero);
  EXPECT_EQ(a.s0var, 1.0f);
  EXPECT_EQ(a.s0, 9999.99f);
  EXPECT_EQ(a.am0, 1.5707964f);
  // Halves of the same angles with K = 2 fold onto them.
  const float v2[4] = {0.0f, 0.0f, pi / 2, -pi / 2};
  const CircStats b = circstats(v2, 4, 2);
  EXPECT_TRUE(b.rzero);
  EXPECT_EQ(b.s1var, 1.0f);
  EXPECT_EQ(b.s1, 9999.99f / 2.0f);

  ConsoleCapture con(kReturns);
  statcirc360k(v1, 4, 1, 6, 0);
  const std::string t = con.text();
  EXPECT_NE(t.find(" Mean module (R)               =  0.0000000    \n"
                   " ********************************\n"
                   " WARNING:  Module = 0\n"
                   " Mean angle         = +pi/2\n"
                   " Standard deviation = 9999.99\n"
                   "   are arbitrary and meaningless\n"
                   " ********************************\n"
                   " Variance (S0)                 =  1.0000000    \n"),
                std::string::npos);
  EXPECT_NE(t.find(" Standard deviation (s0) (rad) =  9999.9902    \n"), std::string::npos);
  // The zero-module case is reported with a warning block of asterisks inside the report, not as a
  // separate frame.
  EXPECT_EQ(t.find("///"), std::string::npos);  // no frame
}

TEST(StatCirc, ModuleRoundedToOneOrAboveGivesZeroDeviation) {
  trig();
  struct Case {
    float a;
    int k;
  } cases[] = {{1.35f, 1}, {1.65f, 2}, {0.47f, 1}};
  // Three equal angles can round R to 1 or above, where ln R ≥ 0. s0 and s1 must then come out as
  // +0, printed as 0.0000000, not a negative zero.
  for (const auto& c : cases) {
    const float v[3] = {c.a, c.a, c.a};
    const CircStats cs = circstats(v, 3, c.k);
    EXPECT_GE(cs.r, 1.0f) << c.a;
    EXPECT_EQ(cs.s0, 0.0f);
    EXPECT_FALSE(std::signbit(cs.s0)) << c.a;
    if (c.k == 2) {
      EXPECT_FALSE(std::signbit(cs.s1));
    }
    ConsoleCapture con(kReturns);
    statcirc360k(v, 3, c.k, 6, 0);
    EXPECT_NE(con.text().find(" Standard deviation (s0) (rad) =  0.0000000    \n"
                              " Standard deviation (s0) (deg) =  0.0000000    \n"),
              std::string::npos)
        << c.a;
  }
  // 1.35 gives R strictly above 1 and 0.47 gives exactly 1, so both branches are covered.
  const float above[3] = {1.35f, 1.35f, 1.35f};
  EXPECT_GT(circstats(above, 3, 1).r, 1.0f);
  const float exact[3] = {0.47f, 0.47f, 0.47f};
  EXPECT_EQ(circstats(exact, 3, 1).r, 1.0f);
}

// The spellings of an unknown value in a data file, as the reader stores them.
std::vector<std::pair<std::string, float>> unknowns() {
  // strtof gives the quiet NaNs and infinities, and "1e39" lies beyond the float range, so it too
  // becomes infinity.
  return {{"NaN", std::strtof("NaN", nullptr)},
          {"-nan", std::strtof("-nan", nullptr)},
          {"Inf", std::strtof("Inf", nullptr)},
          {"-Inf", std::strtof("-Inf", nullptr)},
          {"1e39", std::strtof("1e39", nullptr)}};
}

// The reports from their titles on (the run information above each holds the clock).
std::string reports(const std::string& t) {
  // The text is split at each " Run on". In each chunk, only the part from the start of the line
  // holding " STATISTICS" is kept. If no newline comes before it, rfind returns npos and npos + 1
  // wraps to 0.
  std::string kept;
  for (std::size_t p = t.find(" Run on"); p != std::string::npos;) {
    const std::size_t next = t.find(" Run on", p + 1);
    const std::string chunk = t.substr(p, next == std::string::npos ? next : next - p);
    const std::size_t title = chunk.find(" STATISTICS");
    if (title != std::string::npos) kept += chunk.substr(chunk.rfind('\n', title) + 1);
    p = next;
  }
  return kept;
}

// An unknown value (not finite) is left out of the standard and circular statistics:
// every figure is that of the sample without it; the reports say how many were left out,
// in a line after "Number of data", and no frame comes of it.
TEST(StatUnknown, ReportsEqualThoseOfTheSampleWithoutThem) {
  trig();
  // Angles in radians, of an uneven spread, an even count once the unknown are out.
  std::vector<float> base;
  // (i·5) mod 14 runs over 0..13 in a shuffled order because 5 and 14 share no factor. The angles
  // are therefore distinct and unsorted, from 0.05 to 2.78 rad.
  for (int i = 0; i < 14; ++i) base.push_back(0.05f + 0.21f * static_cast<float>((i * 5) % 14));
  for (const auto& [spelling, u] : unknowns()) {
    ASSERT_FALSE(std::isfinite(u)) << spelling;
    // Unknown values first, in the middle (around the median) and last.
    for (const std::vector<int>& at : std::vector<std::vector<int>>{{0}, {7}, {14}, {0, 5, 16}}) {
      SCOPED_TRACE(spelling + " at " + std::to_string(at.front()) + " (" +
                   std::to_string(at.size()) + ")");
      std::vector<float> v = base;
      for (int p : at) v.insert(v.begin() + p, u);
      const int n = static_cast<int>(v.size()), nb = static_cast<int>(base.size());
      std::vector<int> ix(v.size(), -1), ixb(base.size(), -1);
      std::string with, without;
      {
        ConsoleCapture con(kReturns);
        stat1d0(ix.data(), v.data(), n, 6, 0);
        for (int k : {1, 2}) statcirc360k(v.data(), n, k, 6, 0);
        with = con.text();
      }
      {
        ConsoleCapture con(kReturns);
        stat1d0(ixb.data(), base.data(), nb, 6, 0);
        for (int k : {1, 2}) statcirc360k(base.data(), nb, k, 6, 0);
        without = con.text();
      }
      // One line per report is expected: the standard report plus the two circular reports for K =
      // 1 and K = 2.
      const std::string left = " Unknown data left out         =" + fmt_i(n - nb, 9) + "\n";
      EXPECT_EQ(count_of(with, left), 3) << with;
      // Without those lines the reports are those of the sample without the values.
      std::string trimmed = with;
      // Once every left-out line is removed, the remaining text must match the sample without the
      // unknown values exactly.
      for (auto p = trimmed.find(left); p != std::string::npos; p = trimmed.find(left))
        trimmed.erase(p, left.size());
      const std::string ws = reports(trimmed), wo = reports(without);
      EXPECT_EQ(ws, wo);
      EXPECT_EQ(ws.find("*****"), std::string::npos) << ws;  // no frame
      EXPECT_EQ(count_of(ws, "Number of data                =" + fmt_i(nb, 9)), 3);
      EXPECT_EQ(ws.find("NaN"), std::string::npos);
      // The order: the known values ascending, then the unknown ones.
      for (int k = 0; k < nb; ++k) EXPECT_EQ(v[ix[k] - 1], base[ixb[k] - 1]) << k;
      for (int k = nb; k < n; ++k) EXPECT_FALSE(std::isfinite(v[ix[k] - 1])) << k;
      const CircStats a = circstats(v.data(), n, 2), b = circstats(base.data(), nb, 2);
      // n counts only the known values.
      EXPECT_EQ(a.n, nb);
      EXPECT_EQ(a.am1, b.am1);
      EXPECT_EQ(a.s1, b.s1);
    }
  }
}

// Nothing known: the frame of no data, which says how many were left out and that every
// value was unknown, and asks nothing (an answers file cannot foresee it). No value at
// all: the frame waits for a Return.
TEST(StatUnknown, NothingKnownIsNoData) {
  trig();
  // With every value unknown, both routines give the no-data frame with the left-out count and no
  // pause, so the typed line stays unread in either mode.
  const float v[3] = {std::nanf(""), std::strtof("Inf", nullptr), -std::nanf("")};
  for (int inter : {0, 1}) {
    ConsoleCapture con("next answer\n");
    int ix[3] = {0, 0, 0};
    stat1d0(ix, v, 3, 6, inter);
    statcirc360k(v, 3, 2, 6, inter);
    const std::string t = con.text();
    EXPECT_EQ(count_of(t, " NO DATA:\n Nb of data =        0\n Unknown data left out =        3\n"
                          " ==> ALL DATA UNKNOWN\n ==> EXITING WITHOUT ACTION\n"),
              2)
        << t;
    EXPECT_EQ(t.find("STATISTICS"), std::string::npos);
    EXPECT_EQ(t.find("HIT RETURN"), std::string::npos);
    EXPECT_EQ(con.unread(), "next answer\n");
  }
  {
    ConsoleCapture con("next answer\n");
    int ix[1] = {0};
    // A count of 0 gives the plain no-data frame, which waits for a Return and so reads the typed
    // line.
    stat1d0(ix, v, 0, 6, 0);
    const std::string t = con.text();
    EXPECT_NE(t.find(" NO DATA:\n Nb of data =        0\n ==> EXITING WITHOUT ACTION\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("HIT RETURN"), std::string::npos);
    EXPECT_EQ(con.unread(), "");
  }
  // The computation gives the count alone, no figure of no data.
  for (int k : {1, 2}) {
    // With nothing known, every figure is 0 and the zero-module flag stays off.
    const CircStats cs = circstats(v, 3, k);
    EXPECT_EQ(cs.n, 0);
    for (float f : {cs.c, cs.s, cs.r, cs.am0, cs.s0var, cs.s0, cs.am1, cs.s1var, cs.s1})
      EXPECT_EQ(f, 0.0f);
    EXPECT_FALSE(cs.rzero);
  }
  // One known value: the frame of one value, as for a sample of one.
  const float one[3] = {std::nanf(""), 2.0f, std::strtof("-Inf", nullptr)};
  ConsoleCapture con(kReturns);
  int ix[3] = {0, 0, 0};
  const Stats1d st = stat1d(ix, one, 3);
  EXPECT_EQ(st.n, 1);
  EXPECT_EQ(st.med, 2.0f);
  EXPECT_EQ(st.avg, 2.0f);
  EXPECT_EQ(st.var, 0.0f);
  EXPECT_EQ(ix[0], 2);
  EXPECT_TRUE(con.says(" NOT ENOUGH DATA:\n Nb of data =        1\n"));
  EXPECT_FALSE(con.says("VARIANCE < 0"));
}

}  // namespace
}  // namespace torvanik
