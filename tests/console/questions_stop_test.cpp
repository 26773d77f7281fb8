// The stop decision: which answers end the run, and how.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "console/runstop.h"
#include "console/stopdecision.h"
#include "console_capture.h"

using namespace torvanik;

namespace {
// The shared console capture with every output level off.
struct StopConsole : testsupport::ConsoleCapture {
  // The typed text is what the keyboard reads for the whole life of the capture, so one object
  // serves both the answers and the check of what was written.
  explicit StopConsole(const std::string& typed) : ConsoleCapture(typed) {
    iocom.lwito[1] = iocom.lwito[2] = 0;
  }
};

// 0 returned, 1 stopped quietly with status 1, 2 anything else.
int outcome(void (*call)(), const std::string& typed, std::string* text = nullptr) {
  // The capture must outlive the call: its output is read into `text` only after the call returns
  // or throws.
  StopConsole c(typed);
  int r = 0;
  try {
    call();
  } catch (const RunStop& s) {
    // Only a quiet stop with status 1 counts as 1; a stop of any other kind or status gives 2, and
    // any other exception goes on to the test.
    r = (s.status == 1 && s.kind == RunStop::quiet) ? 1 : 2;
  }
  if (text) *text = c.out.str();
  return r;
}
}  // namespace

TEST(Errortailstop, AnswersAndLevels) {
  struct Case {
    int level;
    const char* typed;
    int result;
  } cases[] = {
      {0, "\n\n", 0}, {0, "y\n\n", 0}, {0, "n\n\n", 1},
      {1, "\n\n", 1}, {1, "1\n\n", 1}, {1, "n\n\n", 0}, {1, "0\n\n", 0},
      {2, "\n", 1},   {3, "", 0},      {-1, "", 0},     {5, "", 0},
  };
  for (const auto& c : cases) {
    // Static, so that the lambda, capturing nothing, still becomes the plain function pointer that
    // outcome takes.
    static int level;
    level = c.level;
    std::string text;
    EXPECT_EQ(outcome([] { errortailstop(level); }, c.typed, &text), c.result)
        << c.level << " " << c.typed;
    // Levels outside 0..2, such as -1, 3 and 5, return at once and write nothing at all.
    if (c.level < 0 || c.level > 2) {
      EXPECT_EQ(text, "");
    }
  }
}

// Below vmin gives ierr 1, above vmax ierr 2. Gravities 10 to 13 put the value at the bound it
// crossed: 11 with bounds 1..10 becomes 10. Gravities 0, 1 and -3 leave it as it was.
TEST(RangeChecks, ResetAndCodesByGravity) {
  struct Case {
    int value, vmin, vmax, gravity;
    const char* typed;
    int after, ierr;
  } cases[] = {
      {5, 1, 10, 1, "", 5, 0},          {1, 1, 10, 4, "", 1, 0},
      {10, 1, 10, 4, "", 10, 0},        {0, 1, 10, 0, "\n", 0, 1},
      {11, 1, 10, 10, "\n", 10, 2},     {0, 1, 10, 11, "\n", 1, 1},
      {20, 1, 10, 12, "\n\n", 10, 2},   {0, 1, 10, 13, "n\n\n", 1, 1},
      {5, 10, 1, 1, "\n", 5, 1},        {15, 10, 1, 11, "\n", 1, 2},
      {5, 1, 10, 7, "\n", 5, 0},        {50, 1, 10, -3, "\nn\n\n", 50, 2},
  };
  for (const auto& c : cases) {
    StopConsole con(c.typed);
    // 9 is never a result, so a call that leaves ierr untouched fails the check.
    int v = c.value, ierr = 9;
    cinvin3(v, c.vmin, c.vmax, "index", "caller", c.gravity, ierr);
    EXPECT_EQ(v, c.after) << c.value << " g" << c.gravity;
    EXPECT_EQ(ierr, c.ierr) << c.value << " g" << c.gravity;
  }
}

TEST(RangeChecks, RealNaNIsOutside) {
  StopConsole con("\n");
  float v = std::nanf("");
  int ierr = 9;
  crevin3(v, 0.0f, 100.0f, "red (%)", "scolorgb", 10, ierr);
  // A NaN is outside the range and goes to the upper bound, as a value above vmax would (ierr 2).
  EXPECT_EQ(v, 100.0f);
  EXPECT_EQ(ierr, 2);
}

TEST(RangeChecks, ForcedStopAtGravityFour) {
  std::string text;
  EXPECT_EQ(outcome(
                [] {
                  int v = 0, ierr = 0;
                  cinvin3(v, 1, 10, "index", "caller", 4, ierr);
                },
                "\n", &text),
            1);
  EXPECT_NE(text.find(" EXECUTION STOPPED BY PROGRAM\n"), std::string::npos);
}
