// Numbers turned into short texts for labels.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <sstream>
#include <string>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "console/numtext.h"
#include "console_capture.h"

using namespace torvanik;

namespace {
// Captures the console (every output level off) and answers every pause with Return.
struct NumConsole : testsupport::ConsoleCapture {
  // Twenty Return answers cover every pause that a report in these tests can ask for.
  NumConsole() : ConsoleCapture(std::string(20, '\n')) { iocom.lwito[1] = iocom.lwito[2] = 0; }
  // A match must end in a newline, so only the whole rest of an output line is compared, not its
  // prefix.
  bool has(const std::string& line) const {
    return out.str().find(line + "\n") != std::string::npos;
  }
};

// The tests compare the whole buffer, so an expected text padded with blanks shows that the writer
// blank-fills the rest of t.
std::string padded(const std::string& s, std::size_t len) {
  std::string r = s;
  r.resize(len, ' ');
  return r;
}
}  // namespace

// The 12-character buffer starts as '#', so the expected blank padding shows that the rest is
// cleared; nchar is the digits plus any sign, and nothing goes to the console.
TEST(Intg2char, WidthIsExactlyWhatTheValueNeeds) {
  struct Case {
    int value;
    const char* text;
    int nchar;
  } cases[] = {
      {0, "0", 1},           {7, "7", 1},           {-7, "-7", 2},
      {-1, "-1", 2},         {10, "10", 2},         {-10, "-10", 3},
      {1000, "1000", 4},     {999999, "999999", 6}, {1000000, "1000000", 7},
      {9999999, "9999999", 7}, {999999999, "999999999", 9},
      {2147483647, "2147483647", 10}, {INT_MIN, "-2147483648", 11},
  };
  for (const auto& c : cases) {
    NumConsole con;
    std::string t(12, '#');
    int nchar = -1;
    intg2char(t, nchar, 12, c.value);
    EXPECT_EQ(nchar, c.nchar) << c.value;
    EXPECT_EQ(t, padded(c.text, 12)) << c.value;
    EXPECT_EQ(con.out.str(), "") << c.value;
  }
}

// With nmax 2, the three digits of 123 do not fit: the first 2 characters become 9, nchar becomes
// 2, characters past nmax keep '#', and a report naming intg2char is written.
TEST(Intg2char, TooWideFillsWithNinesAndReports) {
  NumConsole con;
  std::string t(6, '#');
  int nchar = -1;
  intg2char(t, nchar, 2, 123);
  EXPECT_EQ(nchar, 2);
  EXPECT_EQ(t, "99####");  // the rest of the text is left as it was
  EXPECT_TRUE(con.has(" Cannot write integer =                  123"));
  EXPECT_TRUE(con.has(" with only                     2 digits"));
  EXPECT_TRUE(con.has(" ==> NEED LONGER CHARACTER STRING"));
  EXPECT_TRUE(con.has(" ==> fill with 9 and set nchar =                    2"));
  EXPECT_NE(con.out.str().find("intg2char"), std::string::npos);
}

// Width follows the rounded value: 9.96 with one decimal gives "10.0" (4), and 99.94 gives " 99.9"
// with a leading blank (5). If nmax is too small, decimals are dropped, so 1234.5678 with nmax 6
// gives " 1235." and 12.5 with ndec 3 and nmax 5 gives " 12.5".
TEST(Real2charf1, WidthFollowsTheRoundedValue) {
  struct Case {
    float value;
    int ndec, nmax;
    const char* text;
    int nchar;
  } cases[] = {
      {0.0f, 2, 20, "0.00", 4},
      {-0.5f, 2, 20, "-0.50", 5},
      {-9.999f, 2, 20, "-10.00", 6},
      {9.96f, 1, 20, "10.0", 4},        // rounds up to the next power of ten
      {99.94f, 1, 20, " 99.9", 5},      // within one last decimal of 100
      {999.96f, 1, 20, "1000.0", 6},
      {-3.14159f, 3, 20, "-3.142", 6},
      {5.0f, 0, 20, "5.", 2},
      {1234.5678f, 2, 6, " 1235.", 6},  // cut to nmax: no decimals, one blank in front
      {12.5f, 3, 5, " 12.5", 5},     // fewer decimals to fit nmax
  };
  for (const auto& c : cases) {
    NumConsole con;
    std::string t(20, '#');
    int nchar = -1;
    real2charf1(t, nchar, c.ndec, c.nmax, c.value);
    EXPECT_EQ(nchar, c.nchar) << c.value;
    EXPECT_EQ(t, padded(c.text, 20)) << c.value;
    EXPECT_EQ(con.out.str(), "") << c.value;
  }
}

// 123456 needs 7 characters even as "123456.", more than nmax 6, so six 9s are written, nchar is 6
// and the last two '#' stay.
TEST(Real2charf1, NoRoomEvenWithoutDecimals) {
  NumConsole con;
  std::string t(8, '#');
  int nchar = -1;
  real2charf1(t, nchar, 1, 6, 123456.0f);
  EXPECT_EQ(nchar, 6);
  EXPECT_EQ(t, "999999##");
  EXPECT_TRUE(con.has(" Cannot write real =                   123456.00000"));
  EXPECT_TRUE(con.has(" with only                     6 digits"));
  EXPECT_TRUE(con.has(" ==> fill with 9 and set nchar =                    6"));
}

// NaN is reported first, showing n before as 4 and nchar as 7, and is then written right-aligned
// as "    NaN" in 7 characters.
TEST(Real2charf1, NotANumberIsReportedThenWritten) {
  NumConsole con;
  std::string t(10, '#');
  int nchar = -1;
  real2charf1(t, nchar, 2, 10, std::nanf(""));
  EXPECT_EQ(nchar, 7);
  EXPECT_EQ(t, padded("    NaN", 10));
  EXPECT_TRUE(con.has(" set n before =                    4"));
  EXPECT_TRUE(con.has(" set nchar =                    7"));
  EXPECT_TRUE(con.has(" Watch for NaN or +/-Inf in output ?"));
}

// The expected texts follow Fortran Fm.n editing: width m with n decimals, right-aligned, and
// stars when the value does not fit, as with 12.0 in F3.1. The rest of the 16 characters is blank.
TEST(Careafmpn, WritesWithTheBuiltEdit) {
  struct Case {
    int m, n;
    float value;
    const char* text;
  } cases[] = {
      {5, 2, 3.14159f, " 3.14"},
      {12, 3, -1.5f, "      -1.500"},
      {15, 12, 0.5f, " 0.500000000000"},
      {5, 0, 1234.5678f, "1235."},
      {3, 1, 12.0f, "***"},
  };
  for (const auto& c : cases) {
    NumConsole con;
    std::string t(16, '#');
    careafmpn(t, c.m, c.n, c.value);
    EXPECT_EQ(t, padded(c.text, 16)) << c.m << "." << c.n;
    EXPECT_EQ(con.out.str(), "");
  }
}

// Each rejected pair fills all of t with X and writes a report. The pairs are a width of 100, a
// width of zero or less, and n not below m (4.4 and 4.6).
TEST(Careafmpn, InvalidEditFillsWithX) {
  struct Case {
    int m, n;
  } cases[] = {{100, 2}, {0, 0}, {-3, 1}, {4, 4}, {4, 6}};
  for (const auto& c : cases) {
    NumConsole con;
    std::string t(7, '#');
    careafmpn(t, c.m, c.n, 1.0f);
    EXPECT_EQ(t, "XXXXXXX") << c.m << "." << c.n;
    EXPECT_TRUE(con.has(" fm.n is not a valid format"));
    EXPECT_TRUE(con.has("  ===> fill with X"));
  }
  // The report also echoes the m and n it rejected.
  NumConsole con;
  std::string t(3, ' ');
  careafmpn(t, 100, 2, 1.0f);
  EXPECT_TRUE(con.has(" m =        100 n =          2"));
}
