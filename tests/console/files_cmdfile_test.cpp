// Command files and output levels.
#include <gtest/gtest.h>

#include <string>

#include "console/answer.h"
#include "console/cmdfile.h"
#include "console/fmtio.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "console/runstop.h"
#include "files_console.h"

using namespace torvanik;
using files_test::Console;
using files_test::TempDir;

// beginaltsi2 opens the file on unit 15, makes it standard input and cuts fname to its base name;
// endaltsi2 hands input back to unit 5 and switches level 2 output on.
TEST(Cmdfile, BeginAndEndSwitchInputAndLevel2) {
  TempDir d;
  const std::string cmd = d.make("run.cmd", "42\n");
  Console c;
  iocom.lwito[2] = 0;  // level 2 was turned off before: ending the file turns it on
  std::string fname = cmd;
  // Names are passed padded with blanks to 80 characters.
  fname.resize(80, ' ');
  beginaltsi2(fname, 1);
  EXPECT_EQ(iocom.insunit, 15);
  EXPECT_EQ(iocom.icmdunit, 15);
  EXPECT_EQ(iocom.icmdindex, 0);
  EXPECT_EQ(iocom.lcmdopen, 1);
  EXPECT_EQ(iocom.lwito[2], 0);
  EXPECT_EQ(std::string(trimmed(fname)), "run.cmd");
  EXPECT_TRUE(c.has("    Command file: run.cmd")) << c.text();
  EXPECT_TRUE(c.has(" Level 2 standard output disabled"));
  int v = 0, ierr = 0;
  // The answer 42 comes from the command file, not the default 7.
  inintegdef(v, "value", 7, ierr);
  EXPECT_EQ(v, 42) << "the question reads the command file";
  endaltsi2(fname, 0);
  EXPECT_EQ(iocom.insunit, 5);
  EXPECT_EQ(iocom.lcmdopen, 0);
  EXPECT_EQ(iocom.lwito[2], 1);
  EXPECT_FALSE(unit_isopen(15));
  EXPECT_TRUE(c.has(" Command file run.cmd closed"));
  EXPECT_TRUE(c.has(" Standard input redirected from keyboard"));
  EXPECT_TRUE(c.has(" Level 2 standard output enabled"));
}

// With level 1 off nothing is printed, but the file still opens and closes.
TEST(Cmdfile, Level1OffWritesNoLinesButStillSwitches) {
  TempDir d;
  const std::string cmd = d.make("run.cmd", "");
  Console c;
  iocom.lwito[1] = 0;
  std::string fname = cmd;
  beginaltsi2(fname, 7);
  EXPECT_EQ(iocom.lcmdopen, 1);
  endaltsi2(fname, 0);
  EXPECT_EQ(iocom.lcmdopen, 0);
  EXPECT_EQ(c.text(), "");
}

TEST(Cmdfile, AlreadyOpenAndNoneOpenChangeNothing) {
  TempDir d;
  const std::string cmd = d.make("run.cmd", "");
  Console c("\n\n");  // the two pauses
  std::string fname = cmd;
  beginaltsi2(fname, 1);
  // A second begin while a file is open warns, pauses and keeps the first file; the second name is
  // left as given.
  std::string other = d.make("other.cmd", "");
  beginaltsi2(other, 1);
  EXPECT_TRUE(c.has(" COMMAND FILE ALREADY OPEN"));
  EXPECT_TRUE(c.has(" ===> HIT RETURN TO RESUME COMMANDS"));
  EXPECT_EQ(unit_name(15), cmd) << "the first file stays open";
  EXPECT_EQ(other, d.file("other.cmd"));
  endaltsi2(fname, 0);
  // With no file open, endaltsi2 reports and must not touch the level 2 switch, so it is cleared
  // first to show that.
  iocom.lwito[2] = 0;
  endaltsi2(fname, 0);
  EXPECT_TRUE(c.has(" NO OPEN COMMAND FILE"));
  EXPECT_TRUE(c.has(" ==> NO ACTION"));
  EXPECT_EQ(iocom.lwito[2], 0) << "no action when no file is open";
  EXPECT_EQ(iocom.insunit, 5);
}

// A missing file leaves input on unit 5 and level 2 on; the error frame pauses once.
TEST(Cmdfile, FailedOpenLeavesInputOnKeyboard) {
  TempDir d;
  Console c("\n");  // pause of the error frame
  std::string fname = d.file("missing.cmd");
  beginaltsi2(fname, 1);
  EXPECT_EQ(iocom.lcmdopen, 0);
  EXPECT_EQ(iocom.insunit, 5);
  EXPECT_EQ(iocom.lwito[2], 1);
  EXPECT_TRUE(c.has(" FAILED TO OPEN alternate standard input FILE")) << c.text();
  EXPECT_TRUE(c.has(" COULD NOT OPEN COMMAND FILE " + d.file("missing.cmd")));
}

// altsio2: the outcomes of each choice.
TEST(Altsio2, Choices) {
  // Each row gives the typed lines and the irep altsio2 returns in mode 0; 17 is not on the menu,
  // so the menu is shown again until 5003 ends it.
  struct Case {
    std::string typed;
    int irep;
  } cases[] = {
      {"99\n", 99},
      {"\n", 99},                // default
      {"5003\n\n", 9999},        // no file open: warning (pause), still quits
      {"5002\n\n", 5002},
      {"17\n5003\n\n", 9999},    // unknown answer: the menu again
  };
  for (const auto& k : cases) {
    Console c(k.typed);
    std::string fname(20, ' ');
    int irep = 0;
    altsio2(fname, irep, 0);
    EXPECT_EQ(irep, k.irep) << k.typed;
  }
}

// In mode 1 an unknown answer asks whether to stop: the default yes throws RunStop, and "n"
// returns with irep 17.
TEST(Altsio2, UnknownAnswerInMode1) {
  {
    Console c("17\n\n\n");  // the STOP question: default yes stops
    std::string fname(20, ' ');
    int irep = 0;
    EXPECT_THROW(altsio2(fname, irep, 1), RunStop);
    EXPECT_TRUE(c.has(" Unknown answer irep =     17")) << c.text();
    EXPECT_TRUE(c.has(" ===> CANNOT PROCEED"));
  }
  {
    Console c("17\nn\n\n");  // no: the run goes on with the answer in irep
    std::string fname(20, ' ');
    int irep = 0;
    altsio2(fname, irep, 1);
    EXPECT_EQ(irep, 17);
  }
}

// 5001 opens the typed file and returns its base name padded to the 20 characters of fname.
TEST(Altsio2, StartGivesBaseNameIn20Characters) {
  TempDir d;
  const std::string cmd = d.make("session.cmd", "");
  Console c("5001\n" + cmd + "\n");  // from the keyboard: 5001, then the typed name
  std::string fname(20, ' ');
  int irep = 0;
  altsio2(fname, irep, 0);
  EXPECT_EQ(irep, 5001);
  EXPECT_EQ(fname, "session.cmd         ");
  EXPECT_EQ(iocom.lcmdopen, 1);
}

// A command file that runs out: warning, closed as 5002 closes it, and the pending
// question is answered at the keyboard.
TEST(Cmdfile, EndOfCommandFileHandsBackToKeyboard) {
  TempDir d;
  // The file holds one answer; the second question finds it ended, so the file closes and the
  // keyboard answers 8.
  const std::string cmd = d.make("short.cmd", "3\n");
  Console c("\n8\n");  // the warning's pause, then the answer at the keyboard
  std::string fname = cmd;
  beginaltsi2(fname, 1);
  iocom.lwito[2] = 0;
  int v = 0, ierr = 0;
  inintegdef(v, "first", 1, ierr);
  EXPECT_EQ(v, 3);
  inintegdef(v, "second", 1, ierr);
  EXPECT_EQ(v, 8);
  EXPECT_EQ(iocom.insunit, 5);
  EXPECT_EQ(iocom.lcmdopen, 0);
  // Closing at end of file restores level 2 output even though it was turned off.
  EXPECT_EQ(iocom.lwito[2], 1);
  EXPECT_FALSE(unit_isopen(15));
  const std::string t = c.text();
  const auto w = t.find(" COMMAND FILE ENDED WITHOUT 5000 AND 5002 OR 5003\n");
  ASSERT_NE(w, std::string::npos) << t;
  EXPECT_NE(t.find(" Command file short.cmd closed\n", w), std::string::npos);
}

TEST(Moutput1, Modes) {
  // Each row gives the level, the inter mode, lval before, the stored switch before, the typed
  // lines, and lval and the stored switch after.
  struct Case {
    int level, inter;
    bool lval_in;
    int stored_before;
    std::string typed;
    bool lval_out;
    int stored_after;
  } cases[] = {
      {2, 1, false, 1, "", false, 0},        // odd: the caller's value, no dialogue
      {3, 5, true, 0, "", true, 1},
      {2, 3, false, 1, "", true, 1},         // 3: reads the stored switch, stores it back
      {2, 2, false, 1, "10\nn\n99\n", false, 0},
      {1, 2, true, 1, "10\n\n99\n", true, 1},   // default keeps the value
      {3, 0, true, 0, "5\n99\n", true, 1},      // 0 starts from the caller's value
      {3, 2, false, 0, "10\ny\n10\nn\n10\n1\n99\n", true, 1},
  };
  for (const auto& k : cases) {
    Console c(k.typed);
    iocom.lwito[k.level] = k.stored_before;
    bool lval = k.lval_in;
    moutput1(lval, k.level, k.inter);
    EXPECT_EQ(lval, k.lval_out) << k.level << " " << k.inter << " " << k.typed;
    EXPECT_EQ(iocom.lwito[k.level], k.stored_after) << k.level << " " << k.inter;
    // Odd modes never talk to the console.
    if (k.inter % 2 == 1) {
      EXPECT_EQ(c.text(), "");
    }
  }
}

TEST(Moutput1, LevelOutOfRange) {
  // Levels outside 1..3 print the limits and exit; the switches stay at 1, 1 and 0.
  for (int level : {0, 4, -1}) {
    Console c("\n");
    bool lval = false;
    moutput1(lval, level, 1);
    EXPECT_TRUE(c.has(" output level =" + fmt_i(level, 5))) << c.text();
    EXPECT_TRUE(c.has(" level min    = 1"));
    EXPECT_TRUE(c.has(" level max    =     3"));
    EXPECT_TRUE(c.has(" ===> EXITING WITHOUT ACTION"));
    EXPECT_EQ(iocom.lwito[1], 1);
    EXPECT_EQ(iocom.lwito[2], 1);
    EXPECT_EQ(iocom.lwito[3], 0);
  }
}

// The menus of both dialogues are written whatever the output levels.
TEST(Moutputn, TableAndLevels) {
  // The answers set level 2 off and level 3 on, and each 99 leaves one dialogue.
  Console c("2\n10\nn\n99\n3\n10\ny\n99\n99\n");
  iocom.lwito[2] = 1;
  moutputn();
  EXPECT_EQ(iocom.lwito[1], 1);
  EXPECT_EQ(iocom.lwito[2], 0);
  EXPECT_EQ(iocom.lwito[3], 1);
  const std::string t = c.text();
  // Only the last table printed is checked, so it shows the final switches.
  const auto last = t.rfind(" |level|enabled|...........command\n");
  ASSERT_NE(last, std::string::npos);
  EXPECT_EQ(t.substr(last),
            " |level|enabled|...........command\n"
            " |  1  |   T   |................ 1\n"
            " |  2  |   F   |................ 2\n"
            " |  3  |   T   |................ 3\n"
            " -------------------------------------------\n"
            " EXIT THIS SUBROUTINE ..................99\n"
            " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n"
            " Enter your choice\n"
            " New value =            99\n");
}
