// Subplot selection, plot scaling and the transform query.
#include <string>

#include "plot/plotopen.h"
#include "plot/transforms.h"
#include "plot_fixture.h"

using namespace torvanik;
using torvanik::plottest::PlotTest;

using Subplots = PlotTest;

// Subplot numbers outside 1..40 print an error and are refused. The selection stays at 4 and the
// caller's variable keeps the bad value.
TEST_F(Subplots, OutOfRangeNumberIsRefused) {
  int k = 4;
  ssubplot(k, 1);
  for (int bad : {41, 0, -3}) {
    out.str("");
    typed("\n");
    int n = bad;
    ssubplot(n, 1);
    EXPECT_TRUE(says(" trying to set subplot nb = " + fmt_i(bad, 3) + "\n")) << text();
    EXPECT_TRUE(says(" max subpplot nb          =  40\n")) << text();
    EXPECT_TRUE(says(" ===> NO ACTION\n"));
    EXPECT_TRUE(says("ERROR"));
    EXPECT_EQ(plt1blk.isub, 4);
    EXPECT_EQ(n, bad);
  }
}

// Mode 1 selects silently. Mode 5 ignores k, selects subplot 1, writes 1 back into k and prints
// only the initialising line. Mode 3 writes the current number into k and prints nothing. Mode 2
// does the same and also prints the change box, with the current subplot under both headings.
TEST_F(Subplots, ModesAndTheirOutput) {
  int k = 9;
  ssubplot(k, 1);
  EXPECT_EQ(text(), "");
  // 5: subplot 1, head and the initialising line, whatever is passed
  k = 33;
  ssubplot(k, 5);
  EXPECT_EQ(k, 1);
  EXPECT_EQ(plt1blk.isub, 1);
  EXPECT_TRUE(says(" INITIALISING SUBPLOT =   1\n")) << text();
  EXPECT_FALSE(says("CHANGING SUBPLOT"));
  // 3: the query, silent
  k = 12;
  ssubplot(k, 1);
  out.str("");
  k = 30;
  ssubplot(k, 3);
  EXPECT_EQ(k, 12);
  EXPECT_EQ(text(), "");
  // 2: the query and the box, same subplot under both headings
  ssubplot(k, 2);
  EXPECT_EQ(k, 12);
  const std::string s = text();
  const auto p1 = s.find(" Subplot nb     :  12\n");
  ASSERT_NE(p1, std::string::npos) << s;
  EXPECT_NE(s.find(" Subplot nb     :  12\n", p1 + 1), std::string::npos) << s;
}

// splotscaling(5) first fills the names "Subplot_n", padded to 20 characters. Mode 0 then switches
// to 12 and prints the box with the old and new numbers and names.
TEST_F(Subplots, BoxShowsOldAndNewWithNames) {
  splotscaling(5);
  int k = 3;
  ssubplot(k, 1);
  out.str("");
  k = 12;
  ssubplot(k, 0);
  EXPECT_EQ(plt1blk.isub, 12);
  const std::string want =
      " -------------------------------------------\n"
      "              CHANGING SUBPLOT\n"
      " -------------------------------------------\n"
      " Maximum nb of subplots :  40\n"
      " -------------------------------------------\n"
      " CURRENT SUBPLOT:\n"
      " Subplot nb     :   3\n"
      " Subplot name   : Subplot_3           \n"
      " -------------------------------------------\n"
      " SWITCHING TO SUBPLOT:\n"
      " Subplot nb     :  12\n"
      " Subplot name   : Subplot_12          \n"
      " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n";
  EXPECT_TRUE(says(want)) << text();
  EXPECT_TRUE(says(" @ subroutine ssubplot              v1.4 2019-09-29\n")) << text();
}

// Before any selection the current number is 0 and the name is 20 blanks. Mode 0 still switches,
// here to subplot 2.
TEST_F(Subplots, BoxBeforeAnySelectionShowsABlankName) {
  int k = 2;
  ssubplot(k, 0);
  EXPECT_TRUE(says(" Subplot nb     :   0\n Subplot name   :                     \n")) << text();
  EXPECT_EQ(plt1blk.isub, 2);
}

// splotscaling accepts only 4, 5 and 7. Any other value prints the accepted list and leaves both
// the subplot and the transforms as they were. With no plot open, 7 is refused as well and the
// device receives no call.
TEST_F(Subplots, ScalingRefusals) {
  for (int bad : {6, 0, 3, 8, -1}) {
    out.str("");
    typed("\n");
    int k = 5;
    ssubplot(k, 1);
    const Plt1blk before = plt1blk;
    splotscaling(bad);
    EXPECT_TRUE(says(" inter = " + fmt_i(bad, 3) + "\n")) << text();
    EXPECT_TRUE(says(" Accepted values = 4,5,7\n ===> NO ACTION\n")) << text();
    EXPECT_EQ(plt1blk.isub, 5);
    EXPECT_EQ(plt1blk.us0tocm(1, 5), before.us0tocm(1, 5));
  }
  out.str("");
  typed("\n");
  splotscaling(7);  // no plot open
  EXPECT_TRUE(says(" TRYING TO UPDATE PLOT SCALING\n WITH CLOSED PLOT FILE\n ===> NO ACTION\n"))
      << text();
  EXPECT_EQ(plt1blk.isub, 5);
  EXPECT_EQ(recdev::calls().size(), 0u);
}

// Mode 5 with the plot closed resets user-to-cm, selects subplot 1 and names all 40 subplots. The
// device side is left alone, so scm2de is never called. The default transform maps user (0,0) to
// (10,10) cm.
TEST_F(Subplots, ResetWithThePlotClosed) {
  splotscaling(5);
  const std::string s = text();
  EXPECT_TRUE(says(" INITIALIZING SUBPLOT SCALING\n"
                   "  1: CM <-> DE untouched (plot file closed)\n"
                   "  2: US <-> CM initializing\n"
                   "  3: US <-> DE: untouched (plot file closed)\n"))
      << s;
  EXPECT_EQ(recdev::count("scm2de"), 0);
  EXPECT_EQ(plt1blk.isub, 1);
  EXPECT_EQ(pltcharblk.subplotitle[7], "Subplot_7           ");
  EXPECT_EQ(pltcharblk.subplotitle[40], "Subplot_40          ");
  int k = 7;
  ssubplot(k, 1);
  float x = 0, y = 0;
  us2cm(&x, &y, &x, &y, 1);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 10);
}

// Mode 7 with the plot open makes one scm2de call and keeps every user-to-cm transform. It
// rebuilds user-to-device as the device's new scale times user-to-cm. For example, at scale 10
// ustode(1,1) becomes 10 times ustocm(1,1) in all 40 subplots. Subplot 1 ends up selected.
TEST_F(Subplots, RefreshKeepsUserToCmAndSelectsSubplotOne) {
  std::string name = "a.ps";
  plinit(name, 5);
  for (int k : {2, 39}) {
    // The loop variable is a copy, so ssubplot writes only into it.
    ssubplot(k, 1);
    float a = 1, b = 2, xl = 3, yl = 4, x0 = 0, x1 = 10, y0 = 0, y1 = 5;
    int iso = 0;
    sus2cm3(a, b, xl, yl, x0, x1, y0, y1, iso, 1);
  }
  const Plt1blk before = plt1blk;
  int k = 39;
  ssubplot(k, 1);
  recdev::set_scale(10);  // the device's new scale reaches every subplot
  out.str("");
  recdev::clear();
  splotscaling(7);
  EXPECT_TRUE(says(" UPDATING SUBPLOT SCALING\n"
                   "  1: CM <-> DE updating (plot file open)\n"
                   "  2: US <-> CM untouched (set before)\n"
                   "  3: US <-> DE updating (plot file open)\n"))
      << text();
  EXPECT_EQ(recdev::ops(), std::vector<std::string>{"scm2de"});
  EXPECT_EQ(plt1blk.isub, 1);
  for (int s = 1; s <= nsubplots; ++s) {
    EXPECT_EQ(plt1blk.us0tocm(1, s), before.us0tocm(1, s));
    EXPECT_EQ(plt1blk.ustocm[s](1, 1), before.ustocm[s](1, 1));
    EXPECT_FLOAT_EQ(plt1blk.ustode[s](1, 1), 10 * before.ustocm[s](1, 1));
    EXPECT_FLOAT_EQ(plt1blk.us0tode(2, s), 10 * before.us0tocm(2, s));
  }
}

// Mode 5 with the plot open resets subplot 20's user-to-cm to the default (offset 10, diagonal 1),
// even though it had been set. It then derives the device side at the fixture's 28.35 scale,
// giving an offset of 10 times 28.35.
TEST_F(Subplots, ResetWithThePlotOpenDerivesDeviceSide) {
  std::string name = "a.ps";
  plinit(name, 5);
  int k = 20;
  ssubplot(k, 1);
  float a = 1, b = 2, c = 3, d = 0, e = 0, f = 4;
  sus2cm1(a, b, c, d, e, f, 1);
  recdev::clear();
  out.str("");
  splotscaling(5);
  EXPECT_TRUE(says("  3: US <-> DE updating (plot file open)\n")) << text();
  EXPECT_EQ(recdev::count("scm2de"), 1);
  EXPECT_FLOAT_EQ(plt1blk.us0tode(1, 20), 10 * 28.35f);
  EXPECT_FLOAT_EQ(plt1blk.ustode[20](2, 2), 28.35f);
}

// splotunits returns an offset in v and a matrix in m, stored column by column. The pair (imat 1,
// inter 3) gives user-to-cm; (imat 3, inter 2) gives user-to-device, scaled by 28.35. With xx 2,
// xy 0.5, yx -1 and yy 1.5, m reads 2, -1, 0.5, 1.5.
TEST_F(Subplots, UnitsQuery) {
  std::string name = "a.ps";
  plinit(name, 5);
  int k = 6;
  ssubplot(k, 1);
  float a = 3, b = 4, c = 2, d = 0.5f, e = -1, f = 1.5f;
  sus2cm1(a, b, c, d, e, f, 1);
  float v[2] = {0, 0}, m[4] = {0, 0, 0, 0};
  splotunits(v, m, 1, 3);
  EXPECT_EQ(v[0], 3);
  EXPECT_EQ(v[1], 4);
  EXPECT_EQ(m[0], 2);    // (1,1)
  EXPECT_EQ(m[1], -1);   // (2,1)
  EXPECT_EQ(m[2], 0.5f); // (1,2)
  EXPECT_EQ(m[3], 1.5f); // (2,2)
  splotunits(v, m, 3, 2);
  EXPECT_FLOAT_EQ(v[0], 3 * 28.35f);
  EXPECT_FLOAT_EQ(m[1], -28.35f);
  struct Bad {
    int imat, inter;
  } bads[] = {{2, 3}, {1, 1}, {3, 4}, {0, 2}};
  // Each pair refused here prints its inter and imat and leaves the caller's arrays, preset to 77,
  // untouched.
  for (const Bad& b2 : bads) {
    out.str("");
    typed("\n");
    float vv[2] = {77, 77}, mm[4] = {77, 77, 77, 77};
    splotunits(vv, mm, b2.imat, b2.inter);
    EXPECT_TRUE(says(" inter = " + fmt_i(b2.inter, 6) + "\n imat  = " + fmt_i(b2.imat, 6) +
                     "\n ===> NO ACTION\n"))
        << text();
    EXPECT_EQ(vv[0], 77);
    EXPECT_EQ(mm[3], 77);
  }
}
