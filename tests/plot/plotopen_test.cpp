// Opening, paging and closing a plot, seen from the recording device.
#include <string>
#include <vector>

#include "plot/attributes.h"
#include "plot/plotopen.h"
#include "plot/primitives.h"
#include "plot/symbols.h"
#include "plot/transforms.h"
#include "plot_fixture.h"

using namespace torvanik;
using torvanik::plottest::PlotTest;
using Ops = std::vector<std::string>;

using PlotOpen = PlotTest;

// Mode 5 ignores subplot and scaling settings made before opening. The device sees the open, then
// scm2de, then the width, height and font pushes, in that order.
TEST_F(PlotOpen, Mode5ResetsAndPushesInOrder) {
  // Settings made before: mode 5 forgets them.
  int k = 3;
  ssubplot(k, 1);
  float a = 1, b = 1, c = 2, d = 0, e = 0, f = 2;
  // This sets up a scaling for subplot 3 that the open must discard: afterwards us0tocm(1,3) reads
  // 10, not the 1 given here.
  sus2cm1(a, b, c, d, e, f, 1);
  std::string name = "well.ps";
  plinit(name, 5);
  EXPECT_EQ(iocom.lplotopen, 1);
  EXPECT_EQ(recdev::ops(),
            (Ops{"intplinit", "scm2de", "intslinewidth", "intstextsize", "intstextfont"}))
      << recdev::dump();
  const auto& log = recdev::calls();
  EXPECT_EQ(log[0].text, "well.ps");
  EXPECT_EQ(log[0].ivalue, 5);
  EXPECT_FLOAT_EQ(log[2].value, 0.02f * 28.35f);  // default width in device units
  EXPECT_FLOAT_EQ(log[3].value, 0.5f);            // default text height, cm
  EXPECT_EQ(log[4].ivalue, 1);
  // The open switches back to subplot 1 even though subplot 3 was selected before.
  EXPECT_EQ(plt1blk.isub, 1);
  EXPECT_EQ(plt1blk.us0tocm(1, 3), 10);
  EXPECT_EQ(plt1blk.ustocm[3](1, 1), 1);
  EXPECT_EQ(recdev::misuse(), 0);
}

// Mode 2 keeps both the attributes set beforehand and the transform set for subplot 7, and reports
// that it is updating the scaling.
TEST_F(PlotOpen, Mode2KeepsTransformsAndAttributes) {
  splotattributes(5);
  float w = 0.1f;
  slinewidth(w, 1);
  int k = 7;
  ssubplot(k, 1);
  float a = 4, b = 5, c = 2, d = 0, e = 0, f = 3;
  sus2cm1(a, b, c, d, e, f, 1);
  // Clears the recorder and the console so that only plinit's own calls and text are checked.
  recdev::clear();
  out.str("");
  std::string name = "log.ps";
  plinit(name, 2);
  EXPECT_EQ(recdev::ops(),
            (Ops{"intplinit", "scm2de", "intslinewidth", "intstextsize", "intstextfont"}))
      << recdev::dump();
  EXPECT_FLOAT_EQ(recdev::calls()[2].value, 0.1f * 28.35f);
  EXPECT_EQ(plt1blk.isub, 1);
  // 4 is the first value passed to sus2cm1, kept through the open.
  EXPECT_EQ(plt1blk.us0tocm(1, 7), 4);
  // f = 3 times the device scale 28.35: the kept transform is converted to device units.
  EXPECT_FLOAT_EQ(plt1blk.ustode[7](2, 2), 3 * 28.35f);  // the kept transform, on the device
  EXPECT_TRUE(says("UPDATING SUBPLOT SCALING")) << text();
}

TEST_F(PlotOpen, OtherModesResetLike5) {
  // Each of these modes must behave like mode 5, including the out-of-range ones, 0, -1 and 4.
  for (int mode : {0, -1, 4, 1}) {
    recdev::reset();
    // Marks the plot closed by hand so that each pass opens anew without a plend in between.
    iocom.lplotopen = 0;
    int k = 3;
    ssubplot(k, 1);
    float a = 1, b = 1, c = 2, d = 0, e = 0, f = 2;
    sus2cm1(a, b, c, d, e, f, 1);
    std::string name = "x.ps";
    plinit(name, mode);
    EXPECT_EQ(plt1blk.us0tocm(1, 3), 10) << mode;
    EXPECT_TRUE(says("INITIALIZING SUBPLOT SCALING")) << mode;
    EXPECT_EQ(recdev::count("intplinit"), 1);
  }
}

// A second plinit while a plot is open asks a question (answered by the typed empty line),
// appends, sends nothing and resets nothing.
TEST_F(PlotOpen, AlreadyOpenIsKept) {
  std::string name = "a.ps";
  plinit(name, 5);
  int k = 9;
  ssubplot(k, 1);
  recdev::clear();
  out.str("");
  typed("\n");
  std::string other = "b.ps";
  plinit(other, 5);
  EXPECT_TRUE(says(" Plot file or window is already opened\n"
                   " ==> appending to current plot file/window\n"))
      << text();
  EXPECT_EQ(recdev::calls().size(), 0u);
  EXPECT_EQ(plt1blk.isub, 9);  // nothing reset
}

// The second plend sends nothing and prints a warning, so the log still holds only the first
// intplend.
TEST_F(PlotOpen, CloseTwice) {
  std::string name = "a.ps";
  plinit(name, 5);
  recdev::clear();
  plend();
  EXPECT_EQ(recdev::ops(), Ops{"intplend"});
  EXPECT_EQ(iocom.lplotopen, 0);
  out.str("");
  typed("\n");
  plend();
  EXPECT_EQ(recdev::ops(), Ops{"intplend"});
  EXPECT_TRUE(says(" The plot window or file is already closed\n")) << text();
  EXPECT_TRUE(says("WARNING"));
}

// A reopen in mode 2 pushes the attributes again before the first drawing call reaches the device.
TEST_F(PlotOpen, ReopenPushesAgainBeforeDrawing) {
  std::string name = "a.ps";
  plinit(name, 5);
  plend();
  recdev::clear();
  plinit(name, 2);
  const float x[2] = {0, 1}, y[2] = {0, 1};
  usline(x, y, 2);
  EXPECT_EQ(recdev::ops(), (Ops{"intplinit", "scm2de", "intslinewidth", "intstextsize",
                                "intstextfont", "deline"}));
  EXPECT_EQ(recdev::misuse(), 0);
}

// An empty answer or 0 adds a page; 2 appends with no device call; 1 closes the plot and opens a
// new one, pushing everything again.
TEST_F(PlotOpen, NewPageChoices) {
  std::string name = "a.ps";
  plinit(name, 5);
  struct Case {
    std::string answer;
    Ops ops;
  } cases[] = {
      {"\n", Ops{"intnewpage"}},  // empty answer: the default 0
      {"0\n", Ops{"intnewpage"}},
      {"2\n", Ops{}},
      {"1\n", Ops{"intplend", "intplinit", "scm2de", "intslinewidth", "intstextsize",
                  "intstextfont"}},
  };
  for (const Case& c : cases) {
    recdev::clear();
    out.str("");
    typed(c.answer);
    newpage();
    EXPECT_EQ(recdev::ops(), c.ops) << c.answer << recdev::dump();
    EXPECT_TRUE(says(" IT IS SUGGESTED TO CLEAR THE PLOT\n"
                     " You can:\n"
                     " clear the window / add a page to the file ..0\n"
                     " close the window / file and open a new one .1\n"
                     " append to the current window / file ........2\n"
                     " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n"))
        << text();
  }
  const auto& log = recdev::calls();
  // The reopen from the last answer, 1: the name "Next_plot" padded with 41 spaces, opened in mode
  // 2.
  EXPECT_EQ(log[1].text, "Next_plot" + std::string(41, ' '));
  EXPECT_EQ(log[1].ivalue, 2);
  EXPECT_EQ(iocom.lplotopen, 1);
  EXPECT_EQ(recdev::misuse(), 0);
}

TEST_F(PlotOpen, NewPageAtOutputLevelOneStillShowsTheMenu) {
  std::string name = "a.ps";
  plinit(name, 5);
  iocom.lwito[2] = 0;
  out.str("");
  typed("2\n");
  newpage();
  EXPECT_TRUE(says(" close the window / file and open a new one .1\n")) << text();
}

TEST_F(PlotOpen, FailedOpenLeavesThePlotClosed) {
  // The recorder refuses the next open, so plinit must notice the failure.
  recdev::refuse_open(true);
  int k = 4;
  ssubplot(k, 1);
  typed("\n");
  std::string name = "nowhere.ps";
  plinit(name, 2);
  EXPECT_EQ(iocom.lplotopen, 0);
  // Only the attempt reaches the device; nothing is pushed after a refused open.
  EXPECT_EQ(recdev::ops(), Ops{"intplinit"});  // nothing pushed
  EXPECT_TRUE(says("WARNING")) << text();
  EXPECT_TRUE(says(" The plot file or window could not be opened\n")) << text();
  // The subplot chosen before the failed open is kept.
  EXPECT_EQ(plt1blk.isub, 4);
  // Drawing and closing behave as with no plot open: nothing reaches the device.
  recdev::clear();
  const float x[3] = {0, 1, 2}, y[3] = {0, 1, 0};
  usline(x, y, 3);
  cmline(x, y, 3);
  uspolygon(x, y, 3);
  ussymbol(x, y, 3);
  ustext2(1, 1, "text");
  cmtext2(1, 1, "text");
  typed("\n");
  plend();
  EXPECT_EQ(recdev::calls().size(), 0u) << recdev::dump();
  EXPECT_TRUE(says(" The plot window or file is already closed\n"));
  EXPECT_EQ(recdev::misuse(), 0);
  // A later open that succeeds works as usual.
  recdev::refuse_open(false);
  plinit(name, 2);
  EXPECT_EQ(iocom.lplotopen, 1);
}

TEST_F(PlotOpen, NextPlotThatFailsToOpen) {
  std::string name = "a.ps";
  plinit(name, 5);
  recdev::refuse_open(true);
  recdev::clear();
  // Answer 1 asks for a new plot. The extra empty line is consumed after the refused open, as
  // typed("\n") is before the failed plinit in the previous test.
  typed("1\n\n");
  newpage();
  EXPECT_EQ(recdev::ops(), (Ops{"intplend", "intplinit"}));
  EXPECT_EQ(iocom.lplotopen, 0);
  recdev::clear();
  typed("0\n");
  // With the plot now closed, answer 0 sends nothing to the device.
  newpage();  // no page to add on a closed plot
  EXPECT_EQ(recdev::calls().size(), 0u);
}
