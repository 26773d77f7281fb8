// Binning, clearing and sizing of histograms.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "hst_fixture.h"

namespace torvanik::hsttest {
namespace {

class Store : public HstTest {};

// nycthst0 is indexed bin first and histogram second, the reverse of countin's argument order.
int countin(int nb, int bin) { return blkhst8.nycthst0(bin, nb); }

// On a single-bin 0..10 axis, a value just outside an end (1e-6) is kept silently. Up to 1e-5
// outside, it is kept with a lower-case frame, 1e-5 itself included. Beyond that it is rejected
// with an upper-case frame. The top value 10 belongs to the one bin.
TEST_F(Store, OneBinToleranceTable) {
  use(1);
  bins(1, 0.0f, 10.0f, 1);
  struct Case {
    float v;
    bool kept;
    const char* frame;  // "" none
  };
  const Case cases[] = {
      {-0.000001f, true, ""},
      {-0.000005f, true, "Value below lowest histogram bin"},
      {-0.00001f, true, "Value below lowest histogram bin"},  // equal to the threshold
      {-0.00002f, false, "VALUE BELOW LOWEST HISTOGRAM BIN"},
      {10.0f, true, ""},
      {10.000001f, true, ""},
      {10.000005f, true, "Value above highest histogram bin"},
      {10.00002f, false, "VALUE ABOVE HIGHEST HISTOGRAM BIN"},
  };
  for (const Case& c : cases) {
    int nb = 1;
    hstclear(nb);
    out.str("");
    hstadd(&c.v, 1, nb);
    SCOPED_TRACE(c.v);
    EXPECT_EQ(countin(1, 1), c.kept ? 1 : 0);
    EXPECT_EQ(blkhst8.nrejhst0[1], c.kept ? 0 : 1);
    if (*c.frame == 0) {
      EXPECT_EQ(out.str(), "");
    } else {
      EXPECT_EQ(times(c.frame), 1);
      EXPECT_EQ(times("subroutine   hstadd"), 1);
    }
  }
}

// On an axis ending at 360, the next float above 360 is already rejected, with no "close enough"
// frame, while 360 itself is counted.
TEST_F(Store, FullTurnUpperBoundHasNoWarningBand) {
  use(1);
  bins(1, 0.0f, 360.0f, 1);
  int nb = 1;
  const float above = std::nextafter(360.0f, 1000.0f);
  const float vals[] = {360.0f, above};
  hstadd(vals, 2, nb);
  EXPECT_EQ(countin(1, 1), 1);
  EXPECT_EQ(blkhst8.nrejhst0[1], 1);
  EXPECT_EQ(times("VALUE ABOVE HIGHEST HISTOGRAM BIN"), 1);
  EXPECT_EQ(times("but close enough"), 0);
}

// 90 is the bound between bins 1 and 2 of four 90-degree bins, and it is counted in bin 2 because
// a bound opens the bin above it.
TEST_F(Store, InnerBoundOpensItsBin) {
  use(1);
  bins(1, 0.0f, 360.0f, 4);
  int nb = 1;
  const float v = 90.0f;
  hstadd(&v, 1, nb);
  EXPECT_EQ(countin(1, 2), 1);
  EXPECT_EQ(countin(1, 1), 0);
}

// An unknown value (not finite) is in no bin, neither retained nor rejected, and brings
// no frame: it is counted apart, and the histogram is that of the known values alone.
TEST_F(Store, UnknownValuesAreLeftOutCountedAndSilent) {
  use(2);
  bins(1, 0.0f, 10.0f, 2);
  bins(2, 0.0f, 10.0f, 2);
  const float inf = std::numeric_limits<float>::infinity();
  const float beyond = std::strtof("1e39", nullptr);  // read as an infinity
  const float unknown[] = {std::nanf(""), -std::nanf(""), inf, -inf, beyond};
  const float knownvals[] = {3.0f, 7.5f, -20.0f};  // -20 is rejected below, with its frame
  int nb = 1;
  hstclear(nb);
  out.str("");
  hstadd(knownvals, 3, nb);
  const std::string alone = out.str();
  // A copy of the whole record after the known values alone is the reference that every mixed run
  // must match.
  const Blkhst8 ref = blkhst8;
  for (float u : unknown) {
    SCOPED_TRACE(std::to_string(u));
    // The known values with an unknown one before, between and after them.
    const float mixed[] = {u, knownvals[0], u, knownvals[1], knownvals[2], u};
    hstclear(nb);
    out.str("");
    hstadd(mixed, 6, nb);
    EXPECT_EQ(out.str(), alone);  // the frame of -20 only
    // mixed holds u three times, and each of the five kinds of non-finite value counts the same
    // way.
    EXPECT_EQ(blkhst8.nunkhst0[1], 3);
    EXPECT_EQ(blkhst8.nrejhst0[1], ref.nrejhst0[1]);
    EXPECT_EQ(blkhst8.ntothst0[1], ref.ntothst0[1]);
    EXPECT_EQ(blkhst8.sumhst0[1], ref.sumhst0[1]);
    EXPECT_EQ(countin(1, 1), ref.nycthst0(1, 1));
    EXPECT_EQ(countin(1, 2), ref.nycthst0(2, 1));
  }
  EXPECT_EQ(ref.nunkhst0[1], 0);
  EXPECT_EQ(ref.ntothst0[1], 2);
  EXPECT_EQ(ref.sumhst0[1], 10.5f);
  // Clearing forgets them; a completed histogram lists them after the rejected values,
  // and one without unknown values lists no such line.
  hstclear(nb);
  EXPECT_EQ(blkhst8.nunkhst0[1], 0);
  const float some[] = {std::nanf(""), 4.0f, inf};
  hstadd(some, 3, nb);
  hstcompend(nb);
  nb = 2;
  hstclear(nb);
  hstadd(knownvals, 3, nb);
  hstcompend(nb);
  out.str("");
  int nbi = 1, nbf = 2;
  // hstwrite lists histograms nbi to nbf. Histogram 1 holds the known value 4 and two unknown
  // ones. Histogram 2 holds 3 and 7.5 with -20 rejected, so only the first gets an Unknown data
  // line.
  hstwrite(6, nbi, nbf, 1);
  const std::string listing = out.str();
  EXPECT_NE(listing.find(" Number of data     =       1\n"
                         " Rejected data      =       0\n"
                         " Unknown data       =       2\n"
                         " Mode               ="),
            std::string::npos)
      << listing;
  EXPECT_NE(listing.find(" Number of data     =       2\n"
                         " Rejected data      =       1\n"
                         " Mode               ="),
            std::string::npos)
      << listing;
}

// The description menu of a histogram counts the unknown values left out after the
// rejected ones, and only when there are some.
TEST_F(Store, DescriptionCountsTheUnknownValues) {
  use(1);
  bins(1, 0.0f, 10.0f, 2);
  struct Case {
    std::vector<float> v;
    int rejected, unknown;
  } cases[] = {
      {{4.0f}, 0, 0},
      {{4.0f, 12.0f}, 1, 0},
      {{std::nanf(""), 4.0f, -INFINITY, 12.0f}, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unknown);
    int nb = 1;
    hstclear(nb);
    hstadd(c.v.data(), static_cast<int>(c.v.size()), nb);
    out.str("");
    typed("99\n");
    int ihst = 1, imodif = 0;
    // shst1 shows the description of histogram 1 and takes the queued 99 as its answer.
    shst1(ihst, imodif, 0);
    const std::string t = out.str();
    std::string want = " Number of rejected data  :" + fmt_i(c.rejected, 9) + "\n";
    if (c.unknown > 0) want += " Number of unknown data   :" + fmt_i(c.unknown, 9) + "\n";
    EXPECT_NE(t.find(want + " --------------------------------"), std::string::npos) << t;
    EXPECT_EQ(t.find("unknown data") != std::string::npos, c.unknown > 0) << t;
  }
}

// A clear sets itypehst0 to 0, and any hstadd sets it to 1, even one with no values and a null
// pointer. The total stays 0.
TEST_F(Store, NoValueStillMarksFilled) {
  use(1);
  int nb = 1;
  hstclear(nb);
  EXPECT_EQ(blkhst8.itypehst0[1], 0);
  hstadd(nullptr, 0, nb);
  EXPECT_EQ(blkhst8.itypehst0[1], 1);
  EXPECT_EQ(blkhst8.ntothst0[1], 0);
}

// hstclear zeroes only the 20 bins of the axis, and the counts planted above them, up to
// maxhstbin, survive.
TEST_F(Store, ClearLeavesBinsAboveTheAxis) {
  use(1);
  bins(1, 0.0f, 20.0f, 20);
  for (int j = 1; j <= maxhstbin; ++j) blkhst8.nycthst0(j, 1) = j;
  int nb = 1;
  hstclear(nb);
  for (int j = 1; j <= 20; ++j) EXPECT_EQ(countin(1, j), 0);
  for (int j = 21; j <= maxhstbin; ++j) EXPECT_EQ(countin(1, j), j);
}

// Bounds are built by adding the float width of 1/3 again and again. Bound 3 is 0.666666687, the
// sum of the rounded thirds, and bound 4 equals 1. Seventy-two bins over 0..360 give exact
// multiples of 5.
TEST_F(Store, BoundsAreARunningFloatSum) {
  use(2);
  bins(1, 0.0f, 1.0f, 3);
  EXPECT_EQ(blkhst8.xbndhst0(1, 1), 0.0f);
  EXPECT_EQ(blkhst8.xbndhst0(2, 1), 0.333333343f);
  EXPECT_EQ(blkhst8.xbndhst0(3, 1), 0.666666687f);
  EXPECT_EQ(blkhst8.xbndhst0(4, 1), 1.0f);
  bins(2, 0.0f, 360.0f, 72);
  for (int j = 1; j <= 73; ++j) EXPECT_EQ(blkhst8.xbndhst0(j, 2), 5.0f * static_cast<float>(j - 1));
}

// For each inner bound j, the bound itself lands in bin j and the next float below it in bin j -
// 1. The axes are chosen so that their widths are not exact in float.
TEST_F(Store, EveryInnerBoundLandsInTheBinItOpens) {
  struct Axis {
    float lo, hi;
    int n;
  };
  const Axis axes[] = {{0.0f, 1.0f, 3}, {-90.0f, 270.0f, 72}, {0.0f, 180.0f, 36}, {1.3f, 7.9f, 13}};
  use(1);
  for (const Axis& a : axes) {
    bins(1, a.lo, a.hi, a.n);
    for (int j = 2; j <= a.n; ++j) {
      const float b = blkhst8.xbndhst0(j, 1);
      int nb = 1;
      hstclear(nb);
      // vals holds a bound and its float predecessor, and each is added alone.
      const float vals[] = {b, std::nextafter(b, -1e30f)};
      hstadd(vals, 1, nb);
      EXPECT_EQ(countin(1, j), 1) << a.lo << ".." << a.hi << " bound " << j;
      hstclear(nb);
      hstadd(vals + 1, 1, nb);
      EXPECT_EQ(countin(1, j - 1), 1) << a.lo << ".." << a.hi << " below bound " << j;
    }
  }
}

// The counts worked out independently: the stored bounds, upper_bound, the tolerance
// bands by hand; then the summaries of completion.
TEST_F(Store, IndependentCountOverAFixture) {
  use(1);
  bins(1, -90.0f, 270.0f, 72);
  const float lo = -90.0f, hi = 270.0f;
  std::vector<float> v;
  // A fixed linear congruential sequence spreads 3000 values from lo - 5 to hi + 5, so some fall
  // outside the axis at each end.
  unsigned s = 12345u;
  for (int i = 0; i < 3000; ++i) {
    s = s * 1103515245u + 12345u;
    v.push_back(lo - 5.0f + 370.0f * static_cast<float>((s >> 8) & 0xffff) / 65535.0f);
  }
  // Every bound with its float neighbours tests the bin edges. The values near lo - 1e-5, hi +
  // 1e-5 and 2e-6 from each end test the limits of the tolerance band.
  for (int j = 1; j <= 73; ++j) {
    const float b = blkhst8.xbndhst0(j, 1);
    v.push_back(b);
    v.push_back(std::nextafter(b, -1e30f));
    v.push_back(std::nextafter(b, 1e30f));
  }
  for (float t : {lo - 1e-5f, lo - 2e-6f, hi + 1e-5f, hi + 2e-6f}) {
    v.push_back(t);
    v.push_back(std::nextafter(t, -1e30f));
    v.push_back(std::nextafter(t, 1e30f));
  }
  v.push_back(std::nanf(""));
  v.push_back(std::numeric_limits<float>::infinity());
  v.push_back(-std::numeric_limits<float>::infinity());

  std::vector<float> bnd(blkhst8.xbndhst0.col(1), blkhst8.xbndhst0.col(1) + 73);
  std::vector<int> want(73, 0);
  int tot = 0, rej = 0, unk = 0;
  float sum = 0.0f;
  const float rb = lo - 1e-5f, rh = hi + 1e-5f;
  for (float x : v) {
    if (!std::isfinite(x)) {  // unknown: left out, neither retained nor rejected
      ++unk;
      continue;
    }
    if (!(x >= rb) || !(x <= rh)) {
      ++rej;
      continue;
    }
    // upper_bound returns one past the last bound not above x, which is the 1-based bin that x
    // opens. For example, -90 gives 1. Clamping puts 270 (index 73) into bin 72 and the band below
    // lo into bin 1.
    int bin = static_cast<int>(std::upper_bound(bnd.begin(), bnd.end(), x) - bnd.begin());
    bin = std::clamp(bin, 1, 72);
    ++want[static_cast<std::size_t>(bin)];
    ++tot;
    // The sum is accumulated in float, value by value in input order, as the exact comparison with
    // sumhst0 requires.
    sum = sum + x;
  }
  int nb = 1;
  hstclear(nb);
  hstadd(v.data(), static_cast<int>(v.size()), nb);
  hstcompend(nb);
  // mini starts from the count of bin 1 and mode starts from 0, and both are taken over bins 1..72
  // only.
  int mode = 0, mini = want[1];
  for (int j = 1; j <= 72; ++j) {
    EXPECT_EQ(countin(1, j), want[static_cast<std::size_t>(j)]) << "bin " << j;
    mode = std::max(mode, want[static_cast<std::size_t>(j)]);
    mini = std::min(mini, want[static_cast<std::size_t>(j)]);
  }
  EXPECT_EQ(blkhst8.ntothst0[1], tot);
  EXPECT_EQ(blkhst8.nrejhst0[1], rej);
  EXPECT_EQ(blkhst8.nunkhst0[1], unk);
  EXPECT_EQ(blkhst8.sumhst0[1], sum);
  EXPECT_EQ(blkhst8.avghst0[1], sum / static_cast<float>(tot));
  EXPECT_EQ(blkhst8.modehst0[1], mode);
  EXPECT_EQ(blkhst8.minihst0[1], mini);
}

// With no histogram in use, ghstsize resets nb to 0, prints the reset once and returns all four
// sizes as 0.
TEST_F(Store, SizeWithoutHistogramsReadsNothing) {
  int nb = 5;
  float a = 1, b = 1, c = 1, d = 1;
  ghstsize(a, b, c, d, nb);
  EXPECT_EQ(nb, 0);
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(c, 0.0f);
  EXPECT_EQ(d, 0.0f);
  EXPECT_EQ(times("==> RESET histogram nb =   0"), 1);
}

// An axis number of 0, 13 or -4, or a bin count of 0, 181 or -1, makes hstadd, hstclear,
// hstcompend and ghstsize act on nothing and print nothing, so no value is ever counted.
TEST_F(Store, BadRecordsActOnNothing) {
  use(2);
  const float v = 1.0f;
  struct Bad {
    int axis, nbin;
  };
  for (const Bad bad : {Bad{0, 1}, Bad{13, 1}, Bad{-4, 1}, Bad{1, 0}, Bad{1, 181}, Bad{1, -1}}) {
    blkhst8.ixhst0[1] = bad.axis;
    blkhst8.nbinhst0[1] = bad.nbin;
    int nb = 1;
    hstadd(&v, 1, nb);
    hstclear(nb);
    hstcompend(nb);
    float a = 1, b = 1, c = 1, d = 1;
    ghstsize(a, b, c, d, nb);
    EXPECT_EQ(a + b + c + d, 0.0f);
  }
  EXPECT_EQ(blkhst8.ntothst0[1], 0);
  EXPECT_EQ(out.str(), "");
}

// When ymin equals ymax, ghstsize returns ymax one higher (0 becomes 1) without changing the
// record. Unequal limits, even reversed ones such as 7 and 3, come back as they are.
TEST_F(Store, EqualYLimitsAreWidenedForScaling) {
  use(1);
  float a, b, c, d;
  int nb = 1;
  blkhst8.yminhst0[1] = 0.0f;
  blkhst8.ymaxhst0[1] = 0.0f;
  ghstsize(a, b, c, d, nb);
  EXPECT_EQ(c, 0.0f);
  EXPECT_EQ(d, 1.0f);
  EXPECT_EQ(blkhst8.ymaxhst0[1], 0.0f);
  blkhst8.yminhst0[1] = 7.0f;
  blkhst8.ymaxhst0[1] = 3.0f;
  ghstsize(a, b, c, d, nb);
  EXPECT_EQ(c, 7.0f);
  EXPECT_EQ(d, 3.0f);
}

}  // namespace
}  // namespace torvanik::hsttest
