// The file-opening dialogues and the base-name rule.
#include <gtest/gtest.h>

#include <string>

#include "console/fileopen.h"
#include "console/fmtio.h"
#include "console/iocom.h"
#include "console/runstop.h"
#include "files_console.h"

using namespace torvanik;
using files_test::Console;
using files_test::TempDir;

TEST(Path2basename, Table) {
  struct Case {
    std::string path, base;
    int nbase;
  } cases[] = {
      {"abc", "abc", 3},
      {"/abc", "abc", 3},
      {" x/y ", "y", 1},
      {"/", "/", 1},
      {"     ", " ", 1},
      {"dir/sub/", "sub/", 4},
      {"plots/2024/well.ps", "well.ps", 7},
      {"a", "a", 1},
      {"  a  ", "a", 1},
      {"  ab/cd  ", "cd", 2},
      {"//", "/", 1},           // the last "/" is not a separator; the first one is
      {"a/", "a/", 2},
      {"  /tmp/x.txt    ", "x.txt", 5},
      {"name with blanks/f", "f", 1},
  };
  for (const auto& c : cases) {
    int n = -1;
    std::string base;  // empty: receives the base name as it is
    path2basename(n, base, c.path);
    EXPECT_EQ(n, c.nbase) << '"' << c.path << '"';
    EXPECT_EQ(base, c.base) << '"' << c.path << '"';
  }
}

TEST(Path2basename, FixedLengthOutText) {
  int n = 0;
  std::string base(10, '#');
  path2basename(n, base, "dir/well.ps");
  EXPECT_EQ(n, 7);
  EXPECT_EQ(base, "well.ps   ");
  std::string shortbase(4, '#');
  path2basename(n, shortbase, "dir/abcdefgh");
  EXPECT_EQ(n, 8);
  EXPECT_EQ(shortbase, "abcd");
}

TEST(Opef1, Mode7OpensSilentlyAndGivesTheBaseName) {
  TempDir d;
  std::filesystem::create_directories(d.path / "plots" / "2024");
  Console c;
  std::string fname = d.file("plots/2024/well.ps");
  fname.resize(250, ' ');
  int ierr = -1;
  opef1(fname, "plot", 50, "unknown", "write", 7, 0, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(std::string(trimmed(fname)), "well.ps");
  EXPECT_EQ(fname.size(), 250u);
  EXPECT_EQ(c.text(), "");
  EXPECT_TRUE(unit_isopen(50));
  EXPECT_EQ(unit_name(50), d.file("plots/2024/well.ps"));
  wline(50, " hello");
  unit_close(50);
  EXPECT_EQ(files_test::slurp(d.file("plots/2024/well.ps")), " hello\n");
}

TEST(Opef1, OtherModesWriteHeadAndOpeningLineWithoutAsking) {
  TempDir d;
  d.make("in.txt", "first\n");
  Console c;  // nothing typed: a question would end the run
  std::string fname = d.file("in.txt");
  int ierr = -1;
  opef1(fname, "  color table input ", 20, "old", "read", 1, 0, ierr);
  EXPECT_EQ(ierr, 0);
  // fname keeps its length: the base name blank-padded to it
  EXPECT_EQ(fname, "in.txt" + std::string(d.file("in.txt").size() - 6, ' '));
  EXPECT_EQ(c.text(),
            " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n"
            " @ subroutine opef1                 v1.0 2024-03-06\n"
            " @=================================================\n"
            " OPENING color table input FILE\n"
            " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n");
  std::string line;
  ASSERT_TRUE(rline(20, line));
  EXPECT_EQ(line, "first");
}

// Open statuses: old must exist, new must not exist, unknown creates or replaces;
// a directory never opens. Mode 1 with decision level 3 reports and returns.
TEST(Opef1, Statuses) {
  TempDir d;
  struct Case {
    std::string name, status, action;
    bool exists;
    int ierr;
  } cases[] = {
      {"a.txt", "old", "read", true, 0},      {"b.txt", "old", "read", false, 1},
      {"c.txt", "new", "write", true, 1},     {"d.txt", "new", "write", false, 0},
      {"e.txt", "unknown", "write", true, 0}, {"f.txt", "unknown", "write", false, 0},
      {"g.txt", "OLD", "read", true, 0},      {"h.txt", "unknown", "read", false, 1},
      {"old.txt", "old", "write", true, 0},
  };
  for (const auto& k : cases) {
    if (k.exists) d.make(k.name, "previous\n");
    Console c;
    std::string fname = d.file(k.name);
    const std::string before = fname;
    int ierr = -1;
    opef1(fname, "test", 55, k.status, k.action, 1, 3, ierr);
    EXPECT_EQ(ierr, k.ierr) << k.name;
    if (k.ierr == 0) {
      EXPECT_EQ(std::string(trimmed(fname)), k.name);
      if (k.action == "write") {
        wline(55, " new");
        unit_close(55);
        EXPECT_EQ(files_test::slurp(d.file(k.name)), " new\n") << k.name;
      }
    } else {
      EXPECT_EQ(fname, before) << "a failed open leaves the name unchanged";
      EXPECT_TRUE(c.has(" FAILED TO OPEN test FILE")) << c.text();
      EXPECT_TRUE(c.has(" for unit =   55"));
      if (k.exists) {
        EXPECT_EQ(files_test::slurp(d.file(k.name)), "previous\n");
      }
    }
    unit_close(55);
  }
  std::filesystem::create_directories(d.path / "adir");
  Console c;
  std::string fname = d.file("adir");
  int ierr = -1;
  opef1(fname, "test", 55, "old", "read", 1, 3, ierr);
  EXPECT_EQ(ierr, 1);
  fname = "   ";
  opef1(fname, "test", 55, "unknown", "write", 7, 3, ierr);
  EXPECT_EQ(ierr, 1) << "a blank name never opens";
}

// Mode 0: the name typed with the working name as default; a failed open shows the
// warning with the whole 250-character working name and asks the retry question;
// "no" with decision level 3 returns ierr 1 with the name unchanged.
TEST(Opef1, Mode0RetryThenGiveUp) {
  TempDir d;
  const std::string missing = d.file("missing.txt");
  // typed name, pause of the warning, retry yes, Return (default = last answer),
  // pause, retry no
  Console c(missing + "\n\ny\n\n\nn\n");
  std::string fname = "proposed.txt";
  fname.resize(80, ' ');
  int ierr = -1;
  opef1(fname, "alternate standard input", 15, "old", "read", 0, 3, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(std::string(trimmed(fname)), "proposed.txt");
  std::string working = missing;
  working.resize(250, ' ');
  EXPECT_TRUE(c.has(" File name = " + working)) << c.text();
  EXPECT_TRUE(c.has(" Default = proposed.txt"));
  EXPECT_TRUE(c.has(" Default = " + missing)) << "the retry offers the last answer";
  EXPECT_TRUE(c.has(" ===> RETRYING TO OPEN THE FILE"));
  EXPECT_TRUE(c.has(" Retry (1) or proceed without retrying (0) ?"));
  EXPECT_TRUE(c.has(" FAILED TO OPEN alternate standard input FILE"));
  EXPECT_FALSE(unit_isopen(15));
}

TEST(Opef1, Mode0RetrySucceeds) {
  TempDir d;
  const std::string good = d.make("good.txt", "x\n");
  Console c(d.file("bad.txt") + "\n\ny\n" + good + "\n");
  std::string fname(20, ' ');
  int ierr = -1;
  opef1(fname, "data", 12, "old", "read", 0, 1, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(fname, "good.txt            ");
  EXPECT_TRUE(unit_isopen(12));
}

// The keyboard closed at the retry question: the run ends instead of looping.
TEST(Opef1, EndOfKeyboardAtRetryEndsTheRun) {
  TempDir d;
  Console c(d.file("bad.txt") + "\n\n");
  std::string fname(20, ' ');
  int ierr = -1;
  try {
    opef1(fname, "data", 12, "old", "read", 0, 1, ierr);
    FAIL() << "the run should end";
  } catch (const RunStop& s) {
    EXPECT_EQ(s.status, 1);
  }
}

// Decision level 1 at the final failure: "STOP" (default yes) ends the run.
TEST(Opef1, FinalFailureStopDecision) {
  TempDir d;
  Console c("\n\n");
  std::string fname = d.file("none.txt");
  int ierr = -1;
  EXPECT_THROW(opef1(fname, "plot init", 50, "old", "read", 1, 1, ierr), RunStop);
}

TEST(Opef1, LongTitleGivesPromptCutTo40) {
  TempDir d;
  const std::string good = d.make("t.txt", "");
  Console c(good + "\n");
  std::string fname(20, ' ');
  int ierr = -1;
  opef1(fname, "  colour table for the second plot ", 12, "old", "read", 0, 1, ierr);
  EXPECT_EQ(ierr, 0);
  // "colour table for the second plot file name" cut to 40 characters
  EXPECT_TRUE(c.has(" Enter colour table for the second plot file na")) << c.text();
  EXPECT_TRUE(c.has(" OPENING colour table for the second plot FILE"));
}

// While a command file is open the name is a line of the file; the pauses and the
// retry question read the keyboard.
TEST(Opef1, CommandFileGivesNameKeyboardAnswersRetry) {
  TempDir d;
  const std::string good = d.make("good.txt", "");
  const std::string cmd = d.make("cmd.txt", d.file("bad.txt") + "\n" + good + "\n");
  Console c("\ny\n");  // keyboard: Return for the pause, yes to retry
  ASSERT_TRUE(unit_open(15, cmd, UnitMode::read));
  iocom.insunit = 15;
  iocom.icmdunit = 15;
  iocom.lcmdopen = 1;
  iocom.lwito[2] = 0;
  std::string fname(20, ' ');
  int ierr = -1;
  opef1(fname, "data", 12, "old", "read", 0, 1, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(fname, "good.txt            ");
  EXPECT_TRUE(c.has(" ===> HIT RETURN TO RESUME COMMANDS"));
  std::string rest;
  EXPECT_FALSE(rline(5, rest)) << "the keyboard answered the pause and the retry";
}

TEST(Opef2, Mode1OpensOrStopsTheRun) {
  TempDir d;
  const std::string good = d.make("w.txt", "1 2 3\n");
  {
    Console c;
    std::string fname = good;
    opef2(fname, "well data", 12, "old", 1);
    EXPECT_EQ(std::string(trimmed(fname)), "w.txt");
    EXPECT_TRUE(c.has(" @ subroutine opef2                 v5.2 2023-04-25"));
    EXPECT_TRUE(c.has(" OPENING well data FILE"));
  }
  {
    Console c("\n");  // Return for the pause
    std::string fname = good;
    try {
      opef2(fname, "WELL data output", 55, "new", 1);
      FAIL() << "an existing file cannot be opened new";
    } catch (const RunStop& s) {
      EXPECT_EQ(s.status, 1);
    }
    const std::string t = c.text();
    const auto p = t.find(" ===> STOPPING EXECUTION\n");
    ASSERT_NE(p, std::string::npos) << t;
    EXPECT_NE(t.find(" COULD NOT OPEN WELL data output FILE"), std::string::npos);
    EXPECT_NE(t.find(" ===> HIT RETURN TO CONTINUE", p), std::string::npos);
    EXPECT_EQ(files_test::slurp(good), "1 2 3\n") << "the existing file is untouched";
  }
}

TEST(Opef2, Mode0AsksAgainUntilOpen) {
  TempDir d;
  const std::string good = d.make("w.txt", "");
  Console c(d.file("a.txt") + "\n\n" + d.file("b.txt") + "\n\n" + good + "\n");
  std::string fname(80, ' ');
  opef2(fname, "well data", 12, "old", 0);
  EXPECT_EQ(std::string(trimmed(fname)), "w.txt");
  const std::string t = c.text();
  int retries = 0;
  for (auto p = t.find(" ===> RETRYING\n"); p != std::string::npos;
       p = t.find(" ===> RETRYING\n", p + 1))
    ++retries;
  EXPECT_EQ(retries, 2);
}

TEST(Opef2, Mode0EndOfKeyboardEndsTheRun) {
  TempDir d;
  Console c(d.file("a.txt") + "\n\n");
  std::string fname(80, ' ');
  EXPECT_THROW(opef2(fname, "well data", 12, "old", 0), RunStop);
}
