// The depth-log driver: its kept settings, the box and symbol of a visit, and what a
// visit leaves behind.
#include <gtest/gtest.h>

#include <string>

#include "axes/axes.h"
#include "depthlog/logplot.h"
#include "logtest_util.h"
#include "plot/attributes.h"
#include "well/wellpara.h"
#include "well/wellplot.h"

using namespace torvanik;
using namespace torvanik::testsupport;

namespace {

void setup() {
  LogConsole c;
  splotattributes(5);
  swellplot(5);
  swellparam(5);
  logplot2(5);
}

}  // namespace

TEST(Logplot2, Modes4And5InitialiseTheKeptSettingsOnly) {
  setup();
  for (int mode : {4, 5}) {
    logkept = Logkept{"x.ps", 1, 3, 4, 9, 1.5f};
    int t = 2;
    ssymboltype(t, 1);
    LogConsole c;
    logplot2(mode);
    EXPECT_EQ(c.text(),
              " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n"
              " @ subroutine logplot2             v23.0 2020-11-08\n"
              " @=================================================\n"
              " INITIALIZING LOG PLOT PARAMETERS\n");
    const Logkept& k = logkept;
    EXPECT_EQ(k.plotname, padcut("log.ps", 40));
    EXPECT_EQ(k.icsat, 0);
    EXPECT_EQ(k.nrotf, 66);
    EXPECT_EQ(k.nrotc, 66);
    EXPECT_EQ(k.isymtyp, 5);
    EXPECT_EQ(k.symsize, 0.2f);
    ssymboltype(t, 3);
    EXPECT_EQ(t, 2) << "the plot's symbol is not touched";
  }
}

// 16 changes the local symbol type; 99 puts the plot's own back. The next visit starts
// with the changed local type, and box 1 is set again whatever 15 made of it.
TEST(Logplot2, SymbolPutBackAtExitAndBoxSetAtEveryVisit) {
  setup();
  logload(100, {{{1.0f, 0.0f, 30.0f, 20.0f}}});
  int t = 3;
  ssymboltype(t, 1);
  float s = 0.7f;
  ssymbolsize(s, 1);
  axisblk7a.ibxaxis[1] = 5;
  axisblk7a.ibyaxis[1] = 6;
  axisblk7a.ibclip[1] = 1;
  axisblk7a.ibmark[1] = 1;
  for (int side = 1; side <= 4; ++side) axisblk7a.ibborder(side, 1) = 4;
  {
    LogConsole c("16\n7\n99\n");
    logplot2(0);
    EXPECT_EQ(c.unread(), "");
  }
  ssymboltype(t, 3);
  ssymbolsize(s, 3);
  EXPECT_EQ(t, 3);
  EXPECT_EQ(s, 0.7f);
  EXPECT_EQ(logkept.isymtyp, 7);
  EXPECT_EQ(logkept.symsize, 0.2f);
  EXPECT_EQ(axisblk7a.ibxaxis[1], 3);
  EXPECT_EQ(axisblk7a.ibyaxis[1], 1);
  EXPECT_EQ(axisblk7a.ibclip[1], 0);
  EXPECT_EQ(axisblk7a.ibmark[1], 0);
  for (int side = 1; side <= 4; ++side) EXPECT_EQ(axisblk7a.ibborder(side, 1), 1) << side;
  EXPECT_EQ(axisblk7b.bblab[1], padcut("log plot", bxlablen));
}

// 11 answered with the other orientation sets the subplots again; 855, 856 and 857 keep
// their answers (857 only an even one).
TEST(Logplot2, SettingsCommandsKeepTheirAnswers) {
  setup();
  logload(100, {{{1.0f, 0.0f, 30.0f, 20.0f}}});
  {
    LogConsole c("11\n0\n855\n1\n856\n1000\n857\n67\n857\n1000\n99\n");
    logplot2(0);
    EXPECT_EQ(c.unread(), "");
    EXPECT_NE(c.text().find(" Entered nb of intervals =     67\n"), std::string::npos);
  }
  EXPECT_FALSE(wellplot.landscape);
  EXPECT_EQ(logkept.icsat, 1);
  EXPECT_EQ(logkept.nrotf, 1000);
  EXPECT_EQ(logkept.nrotc, 1000);
  wellplot.landscape = true;
}
