// Text helpers of the console set-up.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console_capture.h"

using namespace torvanik;

// Positions are 1-based, so "  ab " gives 3 and 4; an empty text gives first 1 and last 0, and the
// all-blank "     " gives 5 for both.
TEST(Textlen, EdgeCases) {
  struct Case {
    std::string text;
    int first, last;
  } cases[] = {
      {"", 1, 0},          {"     ", 5, 5},   {"  ab ", 3, 4},
      {"x", 1, 1},         {"a   b", 1, 5},   {"\tab", 1, 3},  // a tab is not a blank
  };
  for (const auto& c : cases) {
    // Both start at -7 so that a case fails if textlen leaves either output unset.
    int a = -7, b = -7;
    textlen(a, b, c.text);
    EXPECT_EQ(a, c.first) << '"' << c.text << '"';
    EXPECT_EQ(b, c.last) << '"' << c.text << '"';
  }
}

// The length counts the minus sign: -9 gives 2, and INT_MIN gives 11, which is ten digits and the
// sign, at the low end of a 32-bit int.
TEST(Integlen, EdgeCases) {
  struct Case {
    int v, len;
  } cases[] = {{0, 1},       {9, 1},        {-9, 2},          {10, 2},
               {999999, 6},  {1000000, 7},  {-1000, 5},       {1000000000, 10},
               {2147483647, 10}, {-2147483647 - 1, 11}};
  for (const auto& c : cases) {
    int n = 0;
    integlen(n, c.v);
    EXPECT_EQ(n, c.len) << c.v;
  }
}

TEST(Trimmed, Delimits) {
  EXPECT_EQ(trimmed("  ab c  "), "ab c");
  EXPECT_EQ(trimmed("    "), "");
  EXPECT_EQ(trimmed(""), "");
}

namespace {
// The shared console capture with every output level off.
struct Console : testsupport::ConsoleCapture {
  // Zeroing lwito[1] and lwito[2] is how this wrapper turns the output levels off before a test
  // writes anything; typed becomes the capture's input.
  explicit Console(const std::string& typed = "") : ConsoleCapture(typed) {
    iocom.lwito[1] = iocom.lwito[2] = 0;
  }
};
}  // namespace

// Each head line must be 51 characters whatever the name's length, so long names are cut:
// a_very_long_routine_name shows as a_very_long_r, and a_routine_name_of_over_twenty shows as
// a_routine_name_of_ov.
TEST(Frames, HeadLinesAre51Wide) {
  Console c;
  errorhead("ininteg1   ", " 1.0", "2020-01-01");
  warninghead("a_very_long_routine_name", " 1.0", "2020-01-01");
  submenuhead("a_routine_name_of_over_twenty", " 1.0", "2020-01-01");
  mainmenuhead("torvanik            ", "12.3", "2024-09-14");
  std::istringstream lines(c.out.str());
  std::string l;
  int n = 0;
  while (std::getline(lines, l)) {
    EXPECT_EQ(l.size(), 51u) << l;
    ++n;
  }
  // The four heads, in call order, are expected to give 9, 4, 3 and 3 lines.
  EXPECT_EQ(n, 9 + 4 + 3 + 3);
  const std::string s = c.out.str();
  EXPECT_NE(s.find(" ***          subroutine   ininteg1             ***\n"), std::string::npos);
  EXPECT_NE(s.find(" ///          subroutine a_very_long_r          ///\n"), std::string::npos);
  EXPECT_NE(s.find(" @ main program torvanik           v12.3 2024-09-14\n"), std::string::npos);
  EXPECT_NE(s.find(" @ subroutine a_routine_name_of_ov  v1.0 2020-01-01\n"), std::string::npos);
}

// A version of four blanks keeps its four-character field, so a lone "v" still comes before the
// date.
TEST(Frames, BlankVersionGivesFourBlanksAndV) {
  Console c;
  submenuhead("x", "    ", "2020-01-01");
  EXPECT_NE(c.out.str().find("     v 2020-01-01"), std::string::npos);
}

// With lpause at 0 each tail writes only its 50-character rule of '*' or '/', and the typed line
// stays unread in c.in.
TEST(Frames, PauseOffWritesTailOnly) {
  Console c("should not be read\n");
  iocom.lpause = 0;
  errortail00();
  warningtail00();
  EXPECT_EQ(c.out.str(), " " + std::string(50, '*') + "\n " + std::string(50, '/') + "\n");
  std::string rest;
  std::getline(c.in, rest);
  EXPECT_EQ(rest, "should not be read");
}

// With no typed input the pause prompt is still written, and the end of input is taken as Return,
// so the rule follows.
TEST(Frames, PauseAtEndOfInputCountsAsReturn) {
  Console c("");
  errortail00();
  EXPECT_EQ(c.out.str(),
            " ===> HIT RETURN TO CONTINUE\n " + std::string(50, '*') + "\n");
}

// The listing goes to the unit given; its menu head and tail stay on the standard output.
TEST(Writesio, ListingOnTheGivenUnitHeadAndTailOnStandardOutput) {
  // The plain capture is used rather than the Console wrapper, so lwito is left as the capture
  // sets it.
  testsupport::ConsoleCapture c;
  std::ostringstream listing;
  unit_attach(12, nullptr, &listing);
  writesio(12);
  // Unit 12 is detached before listing, a local stream, goes out of scope.
  unit_attach(12, nullptr, nullptr);
  const std::string at = " " + std::string(50, '@') + "\n";
  EXPECT_EQ(c.out.str(), at + " @ subroutine writesio              v2.0 2024-06-05\n @" +
                             std::string(49, '=') + "\n" + at);
  EXPECT_EQ(listing.str(),
            " INPUT/OUTPUT SET UP:\n"
            " standard  input unit        =  5\n"
            " standard output unit        =  6\n"
            " error     input unit        =  5\n"
            " error    output unit        =  6\n"
            " minimum output enabled      :  T\n"
            " more    output enabled      :  T\n"
            " maximum output enabled      :  F\n"
            " command file open status    :  F\n"
            " plot    file open status    :  F\n"
            " pause after warning or error:  T\n");
}
