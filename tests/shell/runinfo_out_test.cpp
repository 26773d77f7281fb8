// Run information block in files and on plot pages.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/fmtio.h"
#include "fixed_machine.h"
#include "console/iocom.h"
#include "console_capture.h"
#include "numeric/angles.h"
#include "platform/sysplatform.h"
#include "plot/attributes.h"
#include "plot/plotopen.h"
#include "plot/plt2blk.h"
#include "recdev/recdev.h"
#include "shell/runinfo.h"
#include "shell/runinfo_out.h"

using namespace torvanik;

namespace {
class RunInfoOut : public ::testing::Test, public testsupport::ConsoleCapture {
 protected:
  void SetUp() override {
    testsupport::fixed_machine("rig7.example");
    smaininfo2("torvanik            ", "12.3", "2024-09-14");
    out.str("");
  }
  void TearDown() override { sysoverrides.clear(); }
  std::string block(int code) {
    int c = code;
    swpinfo(c, 1);
    std::ostringstream file;
    unit_attach(40, nullptr, &file);
    writeruninfo2(40);
    unit_attach(40, nullptr, nullptr);
    return file.str();
  }
};
}  // namespace

TEST_F(RunInfoOut, BlockByCodeAndLevel) {
  const std::string sys = " System : " + std::string(trimmed(runinfo3com.ostext)) + " " +
                          std::string(trimmed(runinfo3com.hardtext)) + "\n";
  const std::string runon = " Run on 2024-09-14 at 08:05:31\n";
  const std::string by = " By geo on rig7.example\n";
  const std::string mainp = " Main program : torvanik v12.3 on 2024-09-14\n";
  EXPECT_EQ(block(3), runon + sys + mainp);
  EXPECT_EQ(block(1), runon + by + sys + mainp);
  EXPECT_EQ(block(0), runon + by + sys + mainp + " Command = 0\n");
  ssubinfo2("logplot2", "23.0", "2024-08-01");
  scmndinfo(355);
  const std::string sub1 = " Subroutine 1 : logplot2 v23.0 on 2024-08-01\n";
  EXPECT_EQ(block(2), runon + sys + mainp + sub1 + " Command = 355\n");
  // The column writers' rule: no command line, the code is 2 again afterwards.
  std::ostringstream file;
  unit_attach(41, nullptr, &file);
  writeruninfo_nocmd(41);
  unit_attach(41, nullptr, nullptr);
  EXPECT_EQ(file.str(), runon + sys + mainp + sub1);
  EXPECT_EQ(runinfo3com.icode, 2);
  // Level 5: two subroutine lines, then the level lines in the file and on the console.
  in.str("\n\n\n\n");
  ssubinfo2("hstlist", " 5.1", "2023-01-01");
  ssubinfo2("deeper", " 1.0", "2023-01-01");
  ssubinfo2("deepest", " 1.0", "2023-01-01");
  out.str("");
  const std::string deep = block(2);
  EXPECT_EQ(deep, runon + sys + mainp + sub1 + " Subroutine 2 : hstlist v5.1 on 2023-01-01\n" +
                      " Current subroutine level     =    4\n" +
                      " Information only up to level =    2\n" + " Command = 355\n");
  EXPECT_NE(out.str().find(" Current subroutine level     =    4\n"), std::string::npos);
  // Level 0: the error line ends the block.
  runinfo3com.level = 0;
  EXPECT_EQ(block(0), runon + by + sys +
                          " *** program information ERROR : routine level < 1 ***\n");
  EXPECT_NE(out.str().find(" => No program information\n"), std::string::npos);
}

TEST_F(RunInfoOut, BlankUserLeavesOneBlank) {
  sysoverrides.login.make_fail();
  smaininfo2("torvanik            ", "12.3", "2024-09-14");
  const std::string b = block(1);
  EXPECT_NE(b.find(" By   on rig7.example\n"), std::string::npos) << b;
}

namespace {
class PlotCaptions : public RunInfoOut {
 protected:
  void SetUp() override {
    RunInfoOut::SetUp();
    recdev::reset();
    trigoset();
    splotattributes(5);
    std::string name = "test.ps";
    plinit(name, 5);
    float h = 0.5f;
    stextsize(h, 1);
    recdev::clear();
  }
  std::vector<recdev::Call> texts() const {
    std::vector<recdev::Call> t;
    for (const auto& c : recdev::calls())
      if (c.op == "detext2") t.push_back(c);
    return t;
  }
};
}  // namespace

TEST_F(PlotCaptions, ChainWithCommandOnOneLine) {
  int c = 2;
  swpinfo(c, 1);
  ssubinfo2("logplot2", "23.0", "2024-08-01");
  scmndinfo(355);
  cmplotruninfo2(1.0f, 20.0f);
  const auto t = texts();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].text.substr(0, 30), "Run on 2024-09-14 at 08:05:31 ");
  EXPECT_EQ(t[1].text.substr(0, 9), "System : ");
  const std::string chain = "torvanik_12.3 -> logplot2_23.0 Command = 355";
  ASSERT_EQ(chain.size(), 44u);
  EXPECT_EQ(t[2].text, chain + std::string(16, ' '));
  // Lines 0.25 cm high and 0.375 cm apart; the height is 0.5 cm again afterwards.
  const float s = t[0].y[0] - t[1].y[0];
  EXPECT_NEAR(s, 0.375f * 28.35f, 1e-3f);
  EXPECT_NEAR(t[0].textsize, 0.25f, 1e-6f);
  float h = 0.0f;
  stextsize(h, 3);
  EXPECT_FLOAT_EQ(h, 0.5f);
}

TEST_F(PlotCaptions, LongChainWrapsTheCommand) {
  int c = 0;
  swpinfo(c, 1);
  smaininfo2("main_prog_x", "12.3", "2024-09-14");
  swpinfo(c, 1);
  ssubinfo2("routine_two", "23.0", "2024-08-01");
  ssubinfo2("routine_thr", "24.0", "2024-08-01");
  scmndinfo(355);
  cmplotruninfo2(1.0f, 20.0f);
  const auto t = texts();
  ASSERT_EQ(t.size(), 5u);  // Run on, by, System, chain, command
  EXPECT_EQ(t[3].text, padcut("main_prog_x_12.3 -> routine_two_23.0 -> routine_thr_24.0", 60));
  EXPECT_EQ(t[4].text, padcut(" Command = 355", 60));
}

TEST_F(PlotCaptions, CaptionLinePosition) {
  cmplotcharinfo2("caption text", 1, 2.0f, 10.0f, 12345);
  cmplotcharinfo2("caption text", 3, 2.0f, 10.0f, -1);
  const auto t = texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_NEAR(t[0].y[0], 10.0f * 28.35f, 1e-3f);
  EXPECT_NEAR(t[1].y[0], (10.0f - 3 * 0.25f) * 28.35f, 1e-3f);
  float h = 0.0f;
  stextsize(h, 3);
  EXPECT_FLOAT_EQ(h, 0.5f);
}

// Levels deeper than three: the chain ends in " -> x" and the console shows the
// warning with level - 1 and 2. The chain (50 characters) leaves no room for the
// command (50 + 3 + 11 > 60), which goes on a line of its own.
TEST_F(PlotCaptions, DeepChainEndsInX) {
  int c = 0;
  swpinfo(c, 1);
  in.str("\n\n\n\n");
  ssubinfo2("logplot2", "23.0", "2024-08-01");
  ssubinfo2("slogbox", " 1.2", "2024-08-01");
  ssubinfo2("deeper", " 1.0", "2024-08-01");
  scmndinfo(355);
  out.str("");
  cmplotruninfo2(1.0f, 20.0f);
  const auto t = texts();
  ASSERT_EQ(t.size(), 5u);  // Run on, by, System, chain, command
  EXPECT_EQ(t[1].text, padcut("by geo on rig7.example", 60));
  EXPECT_EQ(t[3].text, padcut("torvanik_12.3 -> logplot2_23.0 -> slogbox_1.2 -> x", 60));
  EXPECT_EQ(t[4].text, padcut(" Command = 355", 60));
  EXPECT_NE(out.str().find(" Current subroutine level     =    3\n"
                           " Information only up to level =    2\n"),
            std::string::npos)
      << out.str();
}

// No main program registered: the error line replaces the chain and the command.
TEST_F(PlotCaptions, LevelBelowOneDrawsTheErrorLine) {
  int c = 2;
  swpinfo(c, 1);
  in.str("\n\n");
  runinfo3com.level = 0;
  out.str("");
  cmplotruninfo2(1.0f, 20.0f);
  const auto t = texts();
  ASSERT_EQ(t.size(), 3u);  // Run on, System, error
  EXPECT_EQ(t[2].text, padcut("*** program information ERROR : routine level < 1 ***", 60));
  EXPECT_NE(out.str().find(" Current routine level =    0\n Can store up to level =    3\n"
                           " => No program information\n"),
            std::string::npos)
      << out.str();
}

// A text height whose half lies below the setter's minimum: the lines are drawn at the
// minimum 0.02 cm, 0.03 cm apart, and the height in force before is set again.
TEST_F(PlotCaptions, HalfHeightBelowTheMinimum) {
  float h = 0.03f;
  stextsize(h, 1);
  int c = 3;
  swpinfo(c, 1);
  in.str("\n\n\n\n");
  cmplotruninfo2(1.0f, 20.0f);
  const auto t = texts();
  ASSERT_EQ(t.size(), 3u);  // Run on, System, chain
  EXPECT_EQ(t[2].text, padcut("torvanik_12.3", 60));
  EXPECT_NEAR(t[0].textsize, 0.02f, 1e-6f);
  EXPECT_NEAR(t[0].y[0] - t[1].y[0], 0.03f * 28.35f, 1e-3f);
  float back = 0.0f;
  stextsize(back, 3);
  EXPECT_FLOAT_EQ(back, 0.03f);
}
