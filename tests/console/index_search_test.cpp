// Index searches: the window of a monotonic array inside a value interval, and the
// position of a value in an integer array.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "console/indexsearch.h"
#include "console/iocom.h"
#include "files_console.h"

using namespace torvanik;
using files_test::Console;

namespace {
struct Result {
  int ierr, i1, i2;
  std::string text;
};
// Pauses of frames are answered by empty lines.
Result search(std::vector<float> v, float rmin, float rmax, int is, int ie, int inter = 1,
              int level1 = 1, int level2 = 1) {
  Console c(std::string(20, '\n'));
  iocom.lwito[1] = level1;
  iocom.lwito[2] = level2;
  Result r{-1, -1, -1, ""};
  inval2inind2(r.ierr, r.i1, r.i2, rmin, rmax, is, ie, v.data(), static_cast<int>(v.size()),
               inter);
  r.text = c.text();
  return r;
}
bool has(const std::string& t, const std::string& line) {
  return ("\n" + t).find("\n" + line + "\n") != std::string::npos;
}
}  // namespace

TEST(Inval2inind2, Windows) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    std::vector<float> v;
    float rmin, rmax;
    int is, ie;
    int ierr, i1, i2;
    const char* frame;  // a line the frames must hold ("" for none)
  } cases[] = {
      {{1, 2, 2, 2, 3}, 2, 2, 1, 5, 0, 2, 4, ""},              // a run at a bound taken whole
      {{5, 4, 3, 2, 1}, 1.5f, 3.5f, 1, 5, 0, 3, 4, ""},        // decreasing
      {{1, 5}, 2, 3, 1, 2, 1, 1, 1, " INDICES SEARCH FAILED:"},
      {{1, 2, 3, 4, 5}, 0, 10, 1, 5, 0, 1, 5, ""},
      {{1, 2, 3, 4, 5}, 2.5f, 4.5f, 1, 5, 0, 3, 4, ""},
      {{1, 2, 3, 4, 5}, 2.5f, 4.5f, 2, 3, 0, 3, 3, ""},        // a part of the array
      {{1, 2, 3, 4, 5}, 6, 9, 1, 5, 2, 5, 5, " ALL DATA < Rmin"},
      {{1, 2, 3, 4, 5}, -3, 0, 1, 5, 2, 1, 1, " ALL DATA > Rmax"},
      {{5, 4, 3, 2, 1}, 6, 9, 1, 5, 2, 1, 1, " => selecting largest data only"},
      {{5, 4, 3, 2, 1}, -3, 0, 1, 5, 2, 5, 5, " => selecting smallest data only"},
      {{7, 7, 7}, 6, 8, 1, 3, 0, 1, 3, ""},                    // constant: increasing
      {{7, 7, 7}, 8, 9, 1, 3, 2, 3, 3, " ALL DATA < Rmin"},
      {{7, 7, 7}, 1, 2, 1, 3, 2, 1, 1, " ALL DATA > Rmax"},
      {{1, 2, 3}, 2, 2, 2, 2, 0, 2, 2, ""},                    // a single index
      {{1, 2, 3}, 5, 6, 2, 2, 2, 2, 2, " ALL DATA < Rmin"},
      {{1, 2, 3}, 0, 1, 2, 2, 2, 2, 2, " ALL DATA > Rmax"},
      {{1, 2, 3, 4, 5}, 4.5f, 2.5f, 1, 5, 0, 3, 4, " INCORRECT VALUE SEARCH RANGE"},
      {{1, 2, 3, 4, 5}, 2.5f, 4.5f, 5, 1, 0, 3, 4, " INCORRECT INDEX SEARCH RANGE"},
      {{1, 2, 3}, 1, 2, 1, 4, 1, 1, 1, " SEARCH INDEX BOUNDS ARE OUT OF ARRAY BOUNDS"},
      {{1, 2, 3}, 1, 2, 0, 3, 1, 1, 1, "  => SET SEARCH INDEX RANGE= [1,1]"},
      {{5, 1}, 2, 3, 1, 2, 1, 1, 1, " With decreasing data"},
      // A NaN bound: reported as an unordered interval; the walks stay in the range.
      {{1, 2, 3}, nan, 2, 1, 3, 1, 1, 1, " INCORRECT VALUE SEARCH RANGE"},
      // A value that is not a finite number is unknown: it is in no window, and the
      // direction and the ends of the search are taken from the first and last known
      // values, so that an unknown first or last value gives the window without it.
      {{nan, 1, 2, 3, 4}, 0.5f, 10, 1, 5, 0, 2, 5, ""},
      {{-nan, 1, 2, 3, 4}, 2, 3, 1, 5, 0, 3, 4, ""},
      {{inf, 1, 2, 3, 4}, 0.5f, 10, 1, 5, 0, 2, 5, ""},
      {{1, 2, 3, nan}, 0, 10, 1, 4, 0, 1, 3, ""},
      {{1, 2, 3, -inf}, 0, 10, 1, 4, 0, 1, 3, ""},
      {{1, 2, 3, inf}, 2, 10, 1, 4, 0, 2, 3, ""},
      {{nan, 5, 4, 3, 2, 1, inf}, 1.5f, 3.5f, 1, 7, 0, 4, 5, ""},
      {{-inf, 5, 4, 3, 2, 1, nan}, 0, 10, 1, 7, 0, 2, 6, ""},
      {{1, nan, 3, 4}, 1.5f, 3.5f, 1, 4, 0, 3, 3, ""},
      {{1, 2, nan, inf, 5, 6}, 1.5f, 5.5f, 1, 6, 0, 2, 5, ""},
      {{1, inf, 3, 4}, 2, 10, 1, 4, 0, 3, 4, ""},
      {{1, 2, -inf, 4}, 0, 3, 1, 4, 0, 1, 2, ""},
      {{5, -inf, 3, 2}, 0, 4, 1, 4, 0, 3, 4, ""},
      {{1, 2, 3, nan}, 5, 6, 1, 4, 2, 3, 3, " ALL DATA < Rmin"},
      {{nan, 3, 2, 1}, -3, 0, 1, 4, 2, 4, 4, " ALL DATA > Rmax"},
      {{nan, 1, 5, nan}, 2, 3, 1, 4, 1, 1, 1, " With increasing data"},
      {{nan, -inf}, 0, 10, 1, 2, 1, 1, 1, " No value of the search range is a finite number"},
      {{1, nan, 3}, 0, 10, 2, 2, 1, 2, 2, " INDICES SEARCH FAILED:"},
  };
  for (const auto& c : cases) {
    const Result r = search(c.v, c.rmin, c.rmax, c.is, c.ie);
    std::string where = std::to_string(c.rmin) + ".." + std::to_string(c.rmax) + " [" +
                        std::to_string(c.is) + "," + std::to_string(c.ie) + "] in";
    for (float x : c.v) where += " " + std::to_string(x);
    EXPECT_EQ(r.ierr, c.ierr) << where << "\n" << r.text;
    EXPECT_EQ(r.i1, c.i1) << where;
    EXPECT_EQ(r.i2, c.i2) << where;
    if (*c.frame) {
      EXPECT_TRUE(has(r.text, c.frame)) << where << "\n" << r.text;
    } else {
      EXPECT_EQ(r.text, "") << where << ": odd inter and no frame write nothing";
    }
  }
}

// A search whose every value is unknown: one error frame, and no direction line.
TEST(Inval2inind2, NoKnownValue) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Result all = search({nan, nan, nan}, 0, 10, 1, 3, 0);
  EXPECT_NE(all.text.find(" INDICES SEARCH FAILED:\n"
                          " No value of the search range is a finite number\n"
                          " => SET INDEX MINI AND MAXI = initial\n"),
            std::string::npos)
      << all.text;
  EXPECT_EQ(all.text.find("CASE "), std::string::npos) << all.text;
}

TEST(Inval2inind2, ReversedRangesFrames) {
  const Result a = search({1, 2, 3, 4, 5}, 2.5f, 4.5f, 5, 1);
  EXPECT_NE(a.text.find(" INCORRECT INDEX SEARCH RANGE\n"
                        " ARRAY INDEX SEARCH RANGE = [Imin, Imax]\n"
                        " Imin =      5\n"
                        " Imax =      1\n"
                        "  Imin < Imax is REQUIRED\n"
                        " => switching Imin, Imax\n"
                        " Imin =      1\n"
                        " Imax =      5\n"),
            std::string::npos)
      << a.text;
  const Result b = search({100, 200, 300, 400, 500, 600}, 500, 100, 1, 6);
  EXPECT_NE(b.text.find(" INCORRECT VALUE SEARCH RANGE\n"
                        " SEARCH INTERVAL = [Rmin, Rmax]\n"
                        " Rmin =    500.000\n"
                        " Rmax =    100.000\n"
                        "  Rmin < Rmax is REQUIRED\n"
                        " => switching Rmin < Rmax\n"),
            std::string::npos)
      << b.text;
  EXPECT_EQ(b.ierr, 0);
  EXPECT_EQ(b.i1, 1);
  EXPECT_EQ(b.i2, 5);
  const Result f = search({1, 5}, 2, 3, 1, 2);
  EXPECT_NE(f.text.find(" INDICES SEARCH FAILED:\n"
                        " Index Mini =      2\n"
                        " Index Maxi =      1\n"
                        " With increasing data\n"
                        " => SET INDEX MINI AND MAXI = initial\n"),
            std::string::npos)
      << f.text;
}

TEST(Inval2inind2, ReportAndLevels) {
  std::vector<float> v(340, 0.0f);
  for (int i = 0; i < 340; ++i) v[static_cast<std::size_t>(i)] = 50.0f + 0.5f * i;
  v[11] = 100.25f;
  v[339] = 499.9f;
  // values 50.0, 50.5, ..., with rdat(12) = 100.25 (the first >= 100)
  const Result r = search(v, 100, 500, 1, 340, 0);
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(r.i1, 12);
  EXPECT_EQ(r.i2, 340);
  EXPECT_EQ(r.text,
            " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n"
            " @ subroutine inval2inind           v5.1 2024-02-13\n"
            " @=================================================\n"
            " CASE 1: INCREASING DATA\n"
            " +-------+------------------+------------+\n"
            " |       |  Array Results   |   Search   |\n"
            " |       +------------------+------------+\n"
            " |       |index|       value|   bounds   |\n"
            " |Initial|   12|     100.250|     100.000|\n"
            " |  Final|  340|     499.900|     500.000|\n"
            " +-------+------------------+------------+\n"
            " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n");
  // Level 2 off drops only the direction line.
  const Result l2 = search({5, 4, 3, 2, 1}, 1.5f, 3.5f, 1, 5, 2, 1, 0);
  EXPECT_EQ(l2.text.find("CASE"), std::string::npos);
  EXPECT_TRUE(has(l2.text, " |Initial|    3|       3.000|       1.500|")) << l2.text;
  EXPECT_TRUE(has(l2.text, " |  Final|    4|       2.000|       3.500|"));
  const Result dec = search({5, 4, 3, 2, 1}, 1.5f, 3.5f, 1, 5, 2);
  EXPECT_TRUE(has(dec.text, " CASE 2: DECREASING DATA"));
  // Level 1 off, or an odd inter: nothing but frames.
  EXPECT_EQ(search({1, 2, 3}, 1, 2, 1, 3, 0, 0, 1).text, "");
  EXPECT_EQ(search({1, 2, 3}, 1, 2, 1, 3, 3).text, "");
  // The search range outside the array: the frames, then the table without a head.
  const Result o = search({1, 2, 3}, 1, 2, 1, 9, 0);
  EXPECT_EQ(o.ierr, 1);
  EXPECT_EQ(o.text.find("@ subroutine inval2inind"), std::string::npos) << o.text;
  EXPECT_TRUE(has(o.text, " |Initial|    1|       1.000|       1.000|")) << o.text;
}

TEST(Ival2ind1, Table) {
  const int types[6] = {0, 100, 110, 200, 210, 300};  // index 0..5
  struct Case {
    int ival, imin, imax, ind, ierr;
  } cases[] = {
      {200, 0, 5, 3, 0}, {999, 0, 5, 1, 1}, {0, 0, 5, 0, 0}, {300, 0, 5, 5, 0},
      {300, 0, 4, 1, 1}, {100, 3, 2, 1, 1},  // empty range
  };
  for (const auto& c : cases) {
    int ind = -7, ierr = -7;
    ival2ind1(ind, c.ival, types + c.imin, c.imin, c.imax, ierr);
    EXPECT_EQ(ind, c.ind) << c.ival;
    EXPECT_EQ(ierr, c.ierr) << c.ival;
  }
  const int repeated[4] = {4, 7, 7, 9};  // index 1..4: the first position
  int ind = 0, ierr = 0;
  ival2ind1(ind, 7, repeated, 1, 4, ierr);
  EXPECT_EQ(ind, 2);
}
