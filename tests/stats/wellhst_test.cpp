// The well histogram set-up: the five histograms and the layout menu.
#include <gtest/gtest.h>

#include <string>

#include "console_capture.h"
#include "histogram/blkhst8.h"
#include "plot/attributes.h"
#include "stats/wellhst.h"

namespace torvanik {
namespace {

using testsupport::ConsoleCapture;

// Loads the colour table first, as start-up does, then discards that console text with take() so
// that only what swellhst(5) writes is checked: the initialisation banner and no layout menu.
TEST(SwellHst, InitialisationSetsTheFiveHistograms) {
  ConsoleCapture con;
  splotattributes(5);  // the colour table, as at start-up
  con.take();
  swellhst(5);
  EXPECT_TRUE(con.says(" INITIALIZING TORVANIK HISTOGRAMS\n"));
  EXPECT_FALSE(con.says("HISTOGRAMS LAYOUT"));
  // blkhst8.nhst counts the defined histograms, so exactly the five well histograms are expected
  // after initialisation.
  EXPECT_EQ(blkhst8.nhst, 5);
  // Each wellhisblk number is the histogram's index into blkhst8, expected to be 1 to 5 in the
  // order caliper, DC, angle 360, angle 180, deviation.
  const int nbs[5] = {wellhisblk.nbcaliper, wellhisblk.nbdc, wellhisblk.nbangle360,
                      wellhisblk.nbangle180, wellhisblk.nbdevi90};
  // The expected set-up of one histogram: its x range, bin, tick and label counts, and the leading
  // text of label slots 5, 1 and 4.
  struct Row {
    float xmin, xmax;
    int bins, ticks, labels;
    const char* xlabel;
    const char* l1;
    const char* l4;
  } rows[5] = {
      {0, 50, 50, 5, 2, "CALIPER (cm)", "X", "-Y"},
      {0, 20, 20, 5, 1, "DC", "X", "-Y"},
      {0, 360, 72, 6, 3, "Angle[360]", "X", "-Y"},
      {0, 180, 36, 6, 3, "Angle[180]", "X", "-Y"},
      {0, 30, 30, 5, 2, "Devi[90]", "Horizontal", "Vertical"},
  };
  // The expected onlabelhst0 flags of label slots 1 to 8, one row per histogram.
  const int drawn[5][8] = {{0, 0, 0, 0, 1, 1, 0, 1},
                           {0, 0, 0, 0, 1, 1, 0, 1},
                           {1, 1, 0, 0, 1, 1, 0, 1},
                           {1, 1, 1, 1, 1, 1, 0, 1},
                           {1, 0, 0, 1, 1, 1, 0, 1}};
  // k runs from 1 because the blkhst8 arrays are indexed from 1.
  for (int k = 1; k <= 5; ++k) {
    const Row& r = rows[k - 1];
    EXPECT_EQ(nbs[k - 1], k);
    EXPECT_EQ(blkhst8.ixhst0[k], k);
    EXPECT_EQ(blkhst8.nbinhst0[k], r.bins);
    EXPECT_EQ(blkhst8.nxtichst0[k], r.ticks);
    EXPECT_EQ(blkhst8.nxlabhst0[k], r.labels);
    EXPECT_EQ(blkhst8.xbndhst0(1, k), r.xmin);
    // There are bins+1 edges, so for the caliper histogram (50 bins over 0 to 50) edge 51 must be
    // 50.
    EXPECT_EQ(blkhst8.xbndhst0(r.bins + 1, k), r.xmax);
    // A find result of 0 only requires the label to start with the text, whatever padding follows.
    EXPECT_EQ(blkhst8.labelhst0(5, k).str().find(r.xlabel), 0u);
    EXPECT_EQ(blkhst8.labelhst0(6, k).str().find("N=Ntotal"), 0u);
    EXPECT_EQ(blkhst8.labelhst0(1, k).str().find(r.l1), 0u) << k;
    EXPECT_EQ(blkhst8.labelhst0(4, k).str().find(r.l4), 0u) << k;
    for (int l = 1; l <= 8; ++l) EXPECT_EQ(blkhst8.onlabelhst0(l, k), drawn[k - 1][l - 1]) << k << l;
    EXPECT_EQ(blkhst8.itypehst0[k], 0);
    EXPECT_EQ(blkhst8.nyextyphst0[k], 1);
    EXPECT_EQ(blkhst8.iplstylehst0[k], 11);
    EXPECT_EQ(blkhst8.ipltypehst0[k], 1);
    EXPECT_EQ(blkhst8.iplflcolhst0[k], 3);
  }
  // The deviation histogram's last bin is [29, 30].
  EXPECT_EQ(blkhst8.xbndhst0(30, 5), 29.0f);
}

// The first block initialises the histograms. Modes 1 and 3 must write nothing and read nothing,
// while modes 0 and 2 show the layout menu without initialising again.
TEST(SwellHst, OddModesDoNothingEvenModesRunTheMenu) {
  {
    ConsoleCapture con;
    swellhst(5);
  }
  for (int inter : {1, 3}) {
    // If the typed "99" is still unread afterwards, the odd modes asked no question.
    ConsoleCapture con("99\n");
    swellhst(inter);
    EXPECT_EQ(con.text(), "");
    EXPECT_EQ(con.unread(), "99\n");
  }
  for (int inter : {0, 2}) {
    // The menu is expected once at the start and again after the answer 11.
    ConsoleCapture con("11\n\n");
    swellhst(inter);
    const std::string t = con.text();
    EXPECT_FALSE(con.says("INITIALIZING"));
    const std::string menu =
        " -------------------------------------------\n"
        " HISTOGRAMS LAYOUT\n"
        " -------------------------------------------\n"
        " modify histogram ......................10\n"
        " -------------------------------------------\n"
        " EXIT ..................................99\n";
    const auto first = t.find(menu);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(t.find(menu, first + 1), std::string::npos);  // 11 shows it again
    // Running the menu leaves the numbering of the histograms unchanged.
    EXPECT_EQ(wellhisblk.nbdevi90, 5);
  }
}

}  // namespace
}  // namespace torvanik
