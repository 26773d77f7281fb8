// Least-squares line and index sort.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "numeric/lstsq_sort.h"
#include "console_capture.h"

using namespace torvanik;
using torvanik::testing_numeric::Console;

TEST(Lstsq1, Lines) {
  struct Case {
    std::vector<float> x, y;
    float a1, b1;
  } cases[] = {
      {{1, 2, 3}, {2, 4, 6}, 2.0f, 0.0f},
      {{0, 1, 2, 3}, {1, 3, 5, 7}, 2.0f, 1.0f},
      {{1, 2, 3}, {3, 1, 2}, -0.5f, 3.0f},
  };
  for (const auto& c : cases) {
    Console con;
    float a1 = 0, b1 = 0;
    lstsq1(a1, b1, c.x.data(), c.y.data(), static_cast<int>(c.x.size()));
    EXPECT_EQ(a1, c.a1);
    EXPECT_EQ(b1, c.b1);
    EXPECT_EQ(con.out.str(), "");  // nothing printed on success
  }
}

TEST(Lstsq1, AllAbscissasEqualWarns) {
  const float x[3] = {2, 2, 2};
  const float y[3] = {1.5f, -1, 4};
  Console c;
  float a1 = 0, b1 = 9;
  lstsq1(a1, b1, x, y, 3);
  EXPECT_EQ(a1, 1.0e10f);
  EXPECT_EQ(b1, 0.0f);
  EXPECT_EQ(c.out.str(),
            " //////////////////////////////////////////////////\n"
            " ///          subroutine   lstsq1               ///\n"
            " ///                  WARNING                   ///\n"
            " //////////////////////////////////////////////////\n"
            " sig(tt) = 0\n"
            "  t = x - xm\n"
            "  sig(x)  =            6.00000\n"
            "  sig(y)  =            4.50000\n"
            "  sig(tt) =            0.00000\n"
            "  sig(ty) =            0.00000\n"
            " Input parameters:\n"
            "  n    =      3\n"
            "  x(1) =            2.00000\n"
            "  y(1) =            1.50000\n"
            "  x(n) =            2.00000\n"
            "  y(n) =            4.00000\n"
            " ==> SETTING:\n"
            "  a1 =  10000000000.00000\n"
            "  b1 =            0.00000\n"
            " //////////////////////////////////////////////////\n");
}

TEST(Lstsq1, OnePointWarnsWithThePauseWhenOn) {
  const float x = -3.25f, y = 7.0f;
  Console c("\n", /*pause=*/true);
  float a1 = 0, b1 = 9;
  lstsq1(a1, b1, &x, &y, 1);
  EXPECT_EQ(a1, 1.0e10f);
  EXPECT_EQ(b1, 0.0f);
  const std::string s = c.out.str();
  EXPECT_NE(s.find("\n  x(1) =           -3.25000\n  y(1) =            7.00000\n"
                   "  x(n) =           -3.25000\n  y(n) =            7.00000\n"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("HIT RETURN"), std::string::npos) << s;
}

TEST(Lstsq1, NoPointReadsNoArray) {
  Console c;
  float a1 = 0, b1 = 9;
  lstsq1(a1, b1, nullptr, nullptr, 0);
  EXPECT_EQ(a1, 1.0e10f);
  EXPECT_EQ(b1, 0.0f);
  EXPECT_EQ(c.out.str().find("x(1)"), std::string::npos);
}

namespace {

std::vector<int> sorted_ind(const std::vector<float>& x) {
  std::vector<int> ind(x.size(), -1);
  ranind(static_cast<int>(x.size()), x.data(), ind.data());
  return ind;
}

// ind is a permutation of 1..n and the indexed values ascend.
void expect_sorted(const std::vector<float>& x, const std::vector<int>& ind) {
  const int n = static_cast<int>(x.size());
  std::vector<char> seen(x.size() + 1, 0);
  for (int k = 0; k < n; ++k) {
    ASSERT_TRUE(ind[k] >= 1 && ind[k] <= n) << k;
    ASSERT_FALSE(seen[ind[k]]) << "index " << ind[k] << " twice";
    seen[ind[k]] = 1;
    // Neighbours one unit in the last place apart may come out in either order
    // (a range whose values do not exceed its rounded mean counts as sorted).
    if (k > 0) {
      const float lo = x[ind[k - 1] - 1];
      const float hi = x[ind[k] - 1];
      ASSERT_TRUE(lo <= hi || std::nextafter(hi, INFINITY) == lo)
          << "position " << k + 1 << ": " << lo << " > " << hi;
    }
  }
}

}  // namespace

TEST(Ranind, SmallCases) {
  struct Case {
    std::vector<float> x;
    std::vector<int> ind;
  } cases[] = {
      {{3, 1, 2, 5, 4}, {2, 3, 1, 5, 4}},
      {{7, 7, 7, 7, 7, 7, 7}, {1, 2, 3, 4, 5, 6, 7}},
      {{42}, {1}},
      {{2, 1}, {2, 1}},
      {{1, 2}, {1, 2}},
      // Two values one unit in the last place apart, larger first: their rounded
      // mean equals the larger, so the pair stays as it is.
      {{1.0f, std::nextafter(1.0f, 0.0f)}, {1, 2}},
  };
  for (const auto& c : cases) EXPECT_EQ(sorted_ind(c.x), c.ind);
  // Ties: a permutation with ascending values (not stable).
  const std::vector<float> ties = {2, 1, 2, 1, 3, 1, 2};
  const auto ind = sorted_ind(ties);
  expect_sorted(ties, ind);
  // The values are not touched; n below 1 writes nothing.
  const std::vector<float> x = {5, 4};
  int none[2] = {-1, -1};
  ranind(0, x.data(), none);
  ranind(-4, x.data(), none);
  EXPECT_EQ(none[0], -1);
  EXPECT_EQ(x[0], 5.0f);
}

TEST(Ranind, LargeArrays) {
  const int n = 15000;
  std::vector<float> asc(n), desc(n), rnd(n), few(n), saw(n);
  std::uint32_t s = 12345u;
  for (int i = 0; i < n; ++i) {
    asc[i] = static_cast<float>(i) * 0.25f;
    desc[i] = static_cast<float>(n - i);
    s = s * 1664525u + 1013904223u;
    rnd[i] = static_cast<float>(s >> 8) / 65536.0f - 100.0f;
    few[i] = static_cast<float>((i * 7) % 4);
    saw[i] = static_cast<float>(i % 100) - 0.5f * static_cast<float>(i % 3);
  }
  for (const auto* v : {&asc, &desc, &rnd, &few, &saw}) expect_sorted(*v, sorted_ind(*v));
}

TEST(Ranind, StronglySkewedInputSortsWithoutStopping) {
  // Each value far above all smaller ones (a factorial growth from the
  // subnormal range): every partition splits off only the largest value, so
  // the pending ranges nest 42 deep, more than the 39 of a 40-entry stack.
  std::vector<float> x(44);
  float v = 1.0e-40f;
  for (int k = 0; k < 44; ++k) {
    v = v * static_cast<float>(k + 1);
    x[43 - k] = v;  // descending
  }
  std::vector<float> asc(x.rbegin(), x.rend());
  Console c;
  std::vector<int> ind;
  ASSERT_NO_THROW(ind = sorted_ind(x));
  expect_sorted(x, ind);
  for (int k = 0; k < 44; ++k) EXPECT_EQ(ind[k], 44 - k);
  ASSERT_NO_THROW(ind = sorted_ind(asc));
  expect_sorted(asc, ind);
  EXPECT_EQ(c.out.str(), "");
  // A large input of alternating signs with a widening spread.
  std::vector<float> big(15000);
  for (int k = 0; k < 15000; ++k) big[k] = static_cast<float>(k % 2 == 0 ? k : -k);
  ASSERT_NO_THROW(ind = sorted_ind(big));
  expect_sorted(big, ind);
}

// A value that is not a number has no place in the order: its index comes last, and the
// other indices ascend whatever the numbers around it, infinities included (a range holding
// one, or whose sum passes the largest real, has no finite mean to split it at).
TEST(Ranind, NotANumberComesLastAndTheRestAscends) {
  const float nan = std::nanf(""), inf = INFINITY;
  const std::vector<std::vector<float>> cases = {
      {nan, 3, 1, 2},
      {3, nan, 1, 2},
      {3, 1, 2, nan},
      {nan, nan, 5, 4, nan, 3},
      {nan},
      {nan, nan},
      {-std::nanf(""), 2, 1},
      {inf, 5, -inf, 1},
      {5, inf},
      {inf, 5},
      {inf, -inf},
      {-inf, inf, -inf, 0},
      {3.0e38f, 3.0e38f, 1, 2},            // the sum passes the largest real
      {-3.0e38f, 2, -3.0e38f, 1, 3.4e38f},
      {inf, nan, -inf, 7, nan, 6},
  };
  for (const auto& x : cases) {
    SCOPED_TRACE(::testing::PrintToString(x));
    const std::vector<int> ind = sorted_ind(x);
    const int n = static_cast<int>(x.size());
    int nnum = 0;
    for (float v : x) nnum += std::isnan(v) ? 0 : 1;
    std::vector<char> seen(x.size() + 1, 0);
    for (int k = 0; k < n; ++k) {
      ASSERT_TRUE(ind[k] >= 1 && ind[k] <= n);
      ASSERT_FALSE(seen[ind[k]]);
      seen[ind[k]] = 1;
      EXPECT_EQ(std::isnan(x[ind[k] - 1]), k >= nnum) << "position " << k + 1;
      if (k > 0 && k < nnum) {
        EXPECT_LE(x[ind[k - 1] - 1], x[ind[k] - 1]) << "position " << k + 1;
      }
    }
  }
  // A large sample with NaN spread through it: the numbers in order, as without them.
  std::vector<float> big(15000);
  std::uint32_t s = 777u;
  for (float& v : big) {
    s = s * 1664525u + 1013904223u;
    v = (s >> 28) == 0 ? std::nanf("") : static_cast<float>(s >> 8) / 65536.0f;
  }
  std::vector<float> numbers;
  for (float v : big)
    if (!std::isnan(v)) numbers.push_back(v);
  const std::vector<int> ind = sorted_ind(big);
  std::vector<float> got;
  for (std::size_t k = 0; k < numbers.size(); ++k) got.push_back(big[ind[k] - 1]);
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(got, numbers);
  for (std::size_t k = numbers.size(); k < big.size(); ++k) EXPECT_TRUE(std::isnan(big[ind[k] - 1]));
  // Without such values nothing changes: the documented example.
  EXPECT_EQ(sorted_ind({3, 1, 2, 5, 4}), (std::vector<int>{2, 3, 1, 5, 4}));
}

// The sort of the indices a caller has chosen: only those, in the order of their values.
TEST(Ranind, SortsTheIndicesGiven) {
  const std::vector<float> x = {9, 4, std::nanf(""), 1, 7, 3};
  std::vector<int> ind = {5, 3, 1, 2};
  ranindof(4, x.data(), ind.data());
  EXPECT_EQ(ind, (std::vector<int>{2, 5, 1, 3}));
}

// A point with an unknown value (not finite) is left out of the line: the line is that of
// the other points, with no frame; where the others give no line it is unknown (NaN), and
// still no frame.
TEST(Lstsq1, UnknownPointsAreLeftOut) {
  const float nan = std::nanf(""), inf = INFINITY;
  const float unknowns[] = {nan, -std::nanf(""), inf, -inf, std::strtof("1e39", nullptr)};
  for (float u : unknowns) {
    SCOPED_TRACE(u);
    const std::vector<float> x = {u, 0, 1, 5, 2, 3, 4};
    const std::vector<float> y = {1, 1, 3, u, 5, 7, 20};
    // Without the first (x unknown), the fourth (y unknown) and the last: (0, 1) .. (3, 7).
    Console con;
    float a1 = 0, b1 = 0;
    lstsq1(a1, b1, x.data(), y.data(), 6);
    EXPECT_EQ(a1, 2.0f);
    EXPECT_EQ(b1, 1.0f);
    EXPECT_EQ(con.out.str(), "");
  }
  Console con;
  const float none[2] = {nan, 1}, ys[2] = {1, inf};
  float a1 = 0, b1 = 0;
  lstsq1(a1, b1, none, ys, 2);
  EXPECT_TRUE(std::isnan(a1));
  EXPECT_TRUE(std::isnan(b1));
  EXPECT_EQ(con.out.str(), "");
  // Points left out, and the others give no line: one known point, or two at one depth.
  const float x1[3] = {nan, 2.5f, inf}, y1[3] = {4, -1, 6};
  const float x2[3] = {2.5f, 1, 2.5f}, y2[3] = {4, nan, 6};
  for (const float* x : {x1, x2}) {
    a1 = b1 = 0;
    lstsq1(a1, b1, x, x == x1 ? y1 : y2, 3);
    EXPECT_TRUE(std::isnan(a1));
    EXPECT_TRUE(std::isnan(b1));
  }
  const std::string s = con.out.str();
  EXPECT_EQ(s, "");
}
