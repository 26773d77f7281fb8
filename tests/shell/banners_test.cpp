// End banner times and pictures, start banner lines, run information record and trace,
// with a fixed clock.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/fmtio.h"
#include "fixed_machine.h"
#include "console/iocom.h"
#include "console/pictures.h"
#include "console_capture.h"
#include "platform/sysplatform.h"
#include "shell/banners.h"
#include "shell/runinfo.h"

using namespace torvanik;

namespace {
// The shared console capture and a fixed clock, user and host.
struct Console : testsupport::ConsoleCapture {
  explicit Console(const std::string& typed = "") : ConsoleCapture(typed) {
    testsupport::fixed_machine();
    // The clock reads as count 0 at 1000000 counts per second, wrapping at 2147483647; so the end
    // banner's modulo line shows 2147483647 / 1000000 = 2147.48 s, or 35.791 mn.
    sysoverrides.clock.set({0, 1000000, 2147483647});
    sysoverrides.cputime.set(1.0f);
    sysoverrides.now.set({2024, 9, 14, 8, 5, 31});
  }
  // The overrides are cleared so that the next test starts from the platform's own clock, times,
  // user and host.
  ~Console() { sysoverrides.clear(); }
};

// Unit 6 is attached to a local stream, so the picture routine's lines can be captured and
// searched for in the banner text.
std::string picture_text(void (*pic)()) {
  std::ostringstream o;
  unit_attach(6, nullptr, &o);
  pic();
  return o.str();
}
}  // namespace

// Elapsed time is the count divided by the rate, and CPU time is the end value minus the 1 s
// start. For example, 95500000 / 1000000 gives 95.5 s and 2.5 - 1.0 gives 1.5 s. At 120 s both
// stay in seconds, while 120.5 s shows as 120.5 / 60 = 2.008 mn.
TEST(EndBanner, ElapsedAndCpuLayouts) {
  struct Case {
    int count;     // clock count at the end (start is 0)
    float cpu;     // processor time at the end (start is 1 s)
    const char* elapsed;
    const char* cputime;
  } cases[] = {
      {95500000, 2.5f, " @ ELAPSED TIME =      95.500 seconds\n",
       " @ CPU TIME     =       1.500 seconds\n"},
      {120000000, 121.0f, " @ ELAPSED TIME =     120.000 seconds\n",
       " @ CPU TIME     =     120.000 seconds\n"},
      {120500000, 121.5f, " @ ELAPSED TIME =       2.008 mn\n",
       " @ CPU TIME     =       2.008 mn\n"},
  };
  for (const auto& c : cases) {
    Console con;
    smaininfo2("torvanik            ", "12.3", "2024-09-14");
    // Output written so far, including that of smaininfo2, is dropped so that only the end banner
    // is searched.
    con.take();
    // The end values are set only after smaininfo2 has recorded the start under the constructor's
    // values.
    sysoverrides.clock.set({c.count, 1000000, 2147483647});
    sysoverrides.cputime.set(c.cpu);
    sysoverrides.now.set({2024, 9, 14, 8, 7, 6});
    progtail2();
    const std::string s = con.take();
    EXPECT_NE(s.find(c.elapsed), std::string::npos) << s;
    EXPECT_NE(s.find(" @       modulo        35.791 mn\n"), std::string::npos) << s;
    EXPECT_NE(s.find(c.cputime), std::string::npos) << s;
    EXPECT_NE(s.find(" @ STARTED    ON: 2024-09-14 AT 08:05:31\n"), std::string::npos) << s;
    EXPECT_NE(s.find(" @ TERMINATED ON: 2024-09-14 AT 08:07:06\n"), std::string::npos) << s;
    // Ends in 6: the second temple.
    EXPECT_NE(s.find(picture_text(tetratemple2)), std::string::npos);
  }
}

TEST(EndBanner, PictureByLastDigitOfSeconds) {
  // The picture is chosen by the last digit of the end seconds, 50 to 59 here. Digits 4 and 9 both
  // give tetrakis.
  void (*const pics[10])() = {happyface, sator,        carmag33, endfun1, tetrakis,
                              tetratemple1, tetratemple2, graben, horst,  tetrakis};
  for (int digit = 0; digit < 10; ++digit) {
    Console con;
    smaininfo2("torvanik            ", "12.3", "2024-09-14");
    sysoverrides.now.set({2024, 9, 14, 8, 7, 50 + digit});
    con.take();
    progtail2();
    const std::string s = con.take();
    const std::string want = picture_text(pics[digit]);
    // Unit 6 is pointed back at the capture stream, because picture_text left it on its own
    // stream.
    unit_attach(6, nullptr, &con.out);
    EXPECT_NE(s.find(want), std::string::npos) << "digit " << digit;
  }
}

TEST(EndBanner, NoClock) {
  Console con;
  smaininfo2("torvanik            ", "12.3", "2024-09-14");
  // A rate of 0 makes the elapsed time impossible to compute, so the banner says so and drops the
  // modulo line, but still shows the CPU time.
  sysoverrides.clock.set({0, 0, 0});
  con.take();
  progtail2();
  const std::string s = con.take();
  EXPECT_NE(s.find(" @ Could not compute elapsed system clock time\n @ CPU TIME"),
            std::string::npos);
  EXPECT_EQ(s.find("modulo"), std::string::npos);
}

TEST(StartBanner, UserAndHostOnlyForCodes0And1) {
  for (int code = 0; code <= 3; ++code) {
    Console con("\n");
    smaininfo2("torvanik            ", "12.3", "2024-09-14");
    int c = code;
    // Mode 1 stores the run info code. Only codes 0 and 1 add the user and host lines to the start
    // banner.
    swpinfo(c, 1);
    con.take();
    progheadbc2();
    const std::string s = con.take();
    EXPECT_NE(s.find(" @       Starting on 2024-09-14 at 08:05:31\n"), std::string::npos);
    EXPECT_NE(s.find(" @                  Date: 2024-09-14\n"), std::string::npos);
    const bool shown = s.find(" @      User: geo\n @      Host: rig7\n") != std::string::npos;
    EXPECT_EQ(shown, code <= 1) << code;
  }
}

TEST(RunInfo, TraceLevelsAndErrors) {
  // The typed Return lines are there for the level warnings to read.
  Console con("\n\n\n");
  smaininfo2("torvanik            ", "12.3", "2024-09-14");
  ssubinfo2("a_long_routine_name", " 1.0", "2020-01-01");
  EXPECT_EQ(runinfo3com.level, 2);
  // Routine names are stored cut to 11 characters.
  EXPECT_EQ(runinfo3com.routname[2], "a_long_rout");
  ssubinfo2("third", " 1.0", "2020-01-01");
  con.take();
  // Only levels up to 3 are stored. Level 4 raises the count and warns, but stores no name.
  ssubinfo2("fourth", " 1.0", "2020-01-01");  // counted, not stored, warned
  EXPECT_EQ(runinfo3com.level, 4);
  std::string s = con.take();
  EXPECT_NE(s.find(" Current routine level =    4\n Can store up to level =    3\n"
                   " => Subroutine information not registered\n"),
            std::string::npos)
      << s;
  ssubexitinfo("fourth", " 1.0", "2020-01-01");
  ssubexitinfo("third", " 1.0", "2020-01-01");
  ssubexitinfo("a_long_routine_name", " 1.0", "2020-01-01");
  EXPECT_EQ(runinfo3com.level, 1);
  // Exiting lowers the level but leaves the stored names of the levels left in place.
  EXPECT_EQ(runinfo3com.routname[2], "a_long_rout");  // entries of the left level stay
  con.take();
  // An exit at level 1 cannot go lower. The level stays 1 and a warning is printed.
  ssubexitinfo("extra", " 1.0", "2020-01-01");
  EXPECT_EQ(runinfo3com.level, 1);
  s = con.take();
  EXPECT_NE(s.find(" Current routine level =    1\n Cannot decrease subroutine level\n"),
            std::string::npos);
}

TEST(RunInfo, SwpinfoModes) {
  Console con("\n");
  smaininfo2("torvanik            ", "12.3", "2024-09-14");
  int c = 5;
  // In mode 1 a code outside 0..3 is warned about, set to 0 in the caller's variable and stored.
  swpinfo(c, 1);  // out of range: warned, reset to 0, stored
  EXPECT_EQ(c, 0);
  EXPECT_EQ(runinfo3com.icode, 0);
  c = 3;
  swpinfo(c, 1);
  int r = -1;
  // Mode 3 reads the stored code back into the argument.
  swpinfo(r, 3);
  EXPECT_EQ(r, 3);
  EXPECT_EQ(runinfo3com.icode, 3);
  con.take();
  // Modes outside 0..5 store nothing and leave the argument unchanged.
  for (int bad : {6, -1}) {
    int v = 2;
    swpinfo(v, bad);
    EXPECT_EQ(v, 2);
    EXPECT_EQ(runinfo3com.icode, 3);
  }
}

// The two warning frames of the run info code: a code out of 0..3 (reset to 0) and a
// mode out of 0..5 (nothing stored).
TEST(RunInfo, SwpinfoWarningLines) {
  // Each of the two warnings ends by asking for a Return, so two typed lines are given.
  Console con("\n\n");
  smaininfo2("torvanik            ", "12.3", "2024-09-14");
  con.take();
  int c = 5;
  swpinfo(c, 1);
  EXPECT_NE(con.take().find(" RUN INFO CODE OUT OF RANGE:\n"
                            "  run info code =     5\n"
                            "  min =     0\n"
                            "  max =     3\n"
                            " ==> RESET run info code =     0\n"
                            " ===> HIT RETURN TO CONTINUE\n"),
            std::string::npos);
  c = 1;
  swpinfo(c, 6);
  EXPECT_NE(con.take().find(" inter =     6\n ===> NO ACTION\n ===> HIT RETURN TO CONTINUE\n"),
            std::string::npos);
}
