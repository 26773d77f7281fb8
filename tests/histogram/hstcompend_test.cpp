// Completion of a histogram and its count label.
#include <limits>
#include <vector>

#include "hst_fixture.h"

namespace torvanik::hsttest {
namespace {

class Compend : public HstTest {
 protected:
  void fill(std::initializer_list<float> v) {
    int nb = 1;
    hstclear(nb);
    hstadd(v.begin(), static_cast<int>(v.size()), nb);
    out.str("");
  }
};

// The value -5 lies below the 0..10 axis, so it is rejected and the histogram keeps nothing. ymax
// is preset to 9 to show that completion of an empty histogram overwrites it with 0.
TEST_F(Compend, EmptyHistogram) {
  use(1);
  bins(1, 0.0f, 10.0f, 10);
  const float bad = -5.0f;
  int nb = 1;
  hstclear(nb);
  hstadd(&bad, 1, nb);
  out.str("");
  blkhst8.ymaxhst0[1] = 9.0f;
  hstcompend(nb);
  EXPECT_EQ(times("subroutine   hstcompend"), 1);
  EXPECT_NE(out.str().find(" nb of retained data    =   0\n nb of rejected data    =   1\n"
                           " ==> SETTING AVERAGE    =        0.000\n"),
            std::string::npos);
  // An empty histogram ends with its average, mode and minimum count at zero and its count label
  // at N = 0. itypehst0 moves to 2, which is the state these tests expect after every completion.
  EXPECT_EQ(blkhst8.avghst0[1], 0.0f);
  EXPECT_EQ(blkhst8.modehst0[1], 0);
  EXPECT_EQ(blkhst8.minihst0[1], 0);
  EXPECT_EQ(blkhst8.ymaxhst0[1], 0.0f);  // type 1
  EXPECT_EQ(blkhst8.labelhst0(6, 1).str(), "N = 0                    ");
  EXPECT_EQ(blkhst8.itypehst0[1], 2);
}

// A histogram that keeps no value: its frame waits for a Return, unless it keeps none only
// because every value given to it was unknown (an answers file cannot foresee that): then
// the frame says so and takes no line. An empty window and values out of range keep the
// pause, even beside unknown ones. The count of unknown values is printed whole, up to the
// largest well (15000 rows).
TEST_F(Compend, EmptyHistogramPausesUnlessEveryValueIsUnknown) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    std::vector<float> values;
    // True when hstcompend is expected to wait for a Return before going on.
    bool pause;
    const char* unknownline;  // the count line of unknown values, "" for none
  } cases[] = {
      {"no value at all", {}, true, ""},
      {"one value out of range", {-5.0f}, true, ""},
      {"unknown values and one out of range", {nan, -5.0f, inf}, true,
       " nb of unknown data     =     2\n"},
      {"one unknown value", {nan}, false, " nb of unknown data     =     1\n"},
      {"3000 unknown values", std::vector<float>(3000, -inf), false,
       " nb of unknown data     =  3000\n"},
      {"15000 unknown values", std::vector<float>(15000, nan), false,
       " nb of unknown data     = 15000\n"},
  };
  // SetUp runs again for each case, so the records and the captured console start fresh. lpause is
  // switched on only after the silent setup, so the one pause that can happen is the one inside
  // hstcompend.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    use(1);
    bins(1, 0.0f, 10.0f, 10);
    int nb = 1;
    hstclear(nb);
    if (!c.values.empty()) hstadd(c.values.data(), static_cast<int>(c.values.size()), nb);
    out.str("");
    iocom.lpause = 1;
    // One answer line is queued. If hstcompend pauses, it reads this line as the Return and
    // unread() is left empty. If it does not pause, the line stays whole.
    typed("next answer\n");
    hstcompend(nb);
    EXPECT_EQ(unread(), c.pause ? "" : "next answer\n");
    EXPECT_EQ(times("HIT RETURN"), c.pause ? 1 : 0);
    EXPECT_EQ(times("==> ALL DATA UNKNOWN"), c.pause ? 0 : 1);
    // An empty unknownline means that the listing must not mention unknown values at all.
    if (*c.unknownline) {
      EXPECT_EQ(times(c.unknownline), 1) << out.str();
    } else {
      EXPECT_EQ(times("nb of unknown data"), 0);
    }
    EXPECT_EQ(times("subroutine   hstcompend"), 1);
    EXPECT_EQ(blkhst8.avghst0[1], 0.0f);
    EXPECT_EQ(blkhst8.itypehst0[1], 2);
  }
}

// All seven values fall in bin 4 (3 to 4) of ten unit bins, so the mode is 7 and the smallest bin
// count is 0. Under the extent type set up by the fixture, only ymax follows the mode, while the
// preset ymin of 4 survives. Completion prints nothing when values are kept.
TEST_F(Compend, SevenValuesInOneBin) {
  use(1);
  bins(1, 0.0f, 10.0f, 10);
  fill({3.1f, 3.2f, 3.3f, 3.4f, 3.5f, 3.6f, 3.7f});
  int nb = 1;
  blkhst8.yminhst0[1] = 4.0f;
  hstcompend(nb);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(blkhst8.modehst0[1], 7);
  EXPECT_EQ(blkhst8.minihst0[1], 0);
  EXPECT_EQ(blkhst8.avghst0[1], blkhst8.sumhst0[1] / 7.0f);
  EXPECT_EQ(blkhst8.ymaxhst0[1], 7.0f);
  EXPECT_EQ(blkhst8.yminhst0[1], 4.0f);
  // Extent type 3 takes both limits from the counts: ymin becomes the minimum count 0 and ymax
  // becomes the mode 7.
  blkhst8.nyextyphst0[1] = 3;
  hstcompend(nb);
  EXPECT_EQ(blkhst8.yminhst0[1], 0.0f);
  EXPECT_EQ(blkhst8.ymaxhst0[1], 7.0f);
}

// The three unit bins hold 2, 3 and 4 values, so the minimum count is 2 and the mode is 4. Type 1
// sets only ymax from the mode, type 2 sets only ymin from the minimum, and type 3 sets both.
// Types 0 and 7 leave the preset -1 and 99 untouched.
TEST_F(Compend, MinimumTwoAndTheTypes) {
  use(1);
  bins(1, 0.0f, 3.0f, 3);
  struct Case {
    int type;
    float ymin, ymax;
  };
  const Case cases[] = {{0, -1.0f, 99.0f}, {1, -1.0f, 4.0f}, {2, 2.0f, 99.0f},
                        {3, 2.0f, 4.0f},   {7, -1.0f, 99.0f}};
  for (const Case& c : cases) {
    // The counts are refilled and the limits are preset for each case, to -1 and 99, values that
    // no count here can produce, because the previous completion changed them.
    fill({0.5f, 0.6f, 1.5f, 1.6f, 1.7f, 2.5f, 2.6f, 2.7f, 2.8f});
    blkhst8.nyextyphst0[1] = c.type;
    blkhst8.yminhst0[1] = -1.0f;
    blkhst8.ymaxhst0[1] = 99.0f;
    int nb = 1;
    hstcompend(nb);
    SCOPED_TRACE(c.type);
    EXPECT_EQ(blkhst8.minihst0[1], 2);
    EXPECT_EQ(blkhst8.modehst0[1], 4);
    EXPECT_EQ(blkhst8.yminhst0[1], c.ymin);
    EXPECT_EQ(blkhst8.ymaxhst0[1], c.ymax);
    EXPECT_EQ(blkhst8.labelhst0(6, 1).str(), "N = 9                    ");
  }
}

// With two histograms in use, both 0 and 3 lie outside 1..2. hstcompend only reports that it
// exits. It keeps nb as given and leaves the type of both histograms and label 6 unchanged.
TEST_F(Compend, NumberOutsideChangesNothing) {
  use(2);
  for (int bad : {0, 3}) {
    int nb = bad;
    blkhst8.labelhst0(6, 1).set("keep");
    hstcompend(nb);
    EXPECT_EQ(nb, bad);
    EXPECT_EQ(times("==> EXITING WITHOUT ACTION"), 1);
    out.str("");
    for (int h = 1; h <= 2; ++h) EXPECT_EQ(blkhst8.itypehst0[h], -1);
    EXPECT_EQ(blkhst8.labelhst0(6, 1).str().substr(0, 4), "keep");
  }
}

// shstlabntot writes "N = " followed by ntothst0 into label 6, left aligned and padded to 25
// characters. It keeps the label's on flag and prints nothing. Label number 0 lies outside 1..8,
// so it is refused and the label keeps its text.
TEST_F(Compend, CountLabel) {
  use(1);
  blkhst8.onlabelhst0(6, 1) = 1;
  shstlabntot(6, 1);
  EXPECT_EQ(blkhst8.labelhst0(6, 1).str(), "N = 0                    ");
  blkhst8.ntothst0[1] = 12345;
  shstlabntot(6, 1);
  EXPECT_EQ(blkhst8.labelhst0(6, 1).str(), "N = 12345                ");
  EXPECT_EQ(blkhst8.onlabelhst0(6, 1), 1);
  EXPECT_EQ(out.str(), "");
  shstlabntot(0, 1);
  EXPECT_EQ(times(" outside [   1 ,   8 ]\n ==> NO ACTION\n"), 1);
  EXPECT_EQ(blkhst8.labelhst0(6, 1).str(), "N = 12345                ");
}

}  // namespace
}  // namespace torvanik::hsttest
