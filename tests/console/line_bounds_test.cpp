// The unit layer's guards: one line read is bounded, devices are not read as files, a
// file that could not be written whole is remembered, and a stop signal ends a read.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include "console/fileopen.h"
#include "console/fmtio.h"
#include "console/forcedstop.h"
#include "console/runstop.h"
#include "files_console.h"

using namespace torvanik;
using files_test::Console;
using files_test::TempDir;

namespace {
constexpr std::size_t kBound = 65536;
}

TEST(LineBound, LongerLineIsCutAndReportedWithFileAndLineNumber) {
  Console con("\n");  // the pause of the frame
  TempDir dir;
  const std::string path =
      dir.make("long.txt", "short\n" + std::string(kBound + 34464, 'x') + "\r\nafter\n");
  ASSERT_TRUE(unit_open(12, path, UnitMode::read));
  std::string line;
  ASSERT_TRUE(rline(12, line));
  EXPECT_EQ(line, "short");
  EXPECT_EQ(con.text().find("longer"), std::string::npos);
  ASSERT_TRUE(rline(12, line));
  EXPECT_EQ(line, std::string(kBound, 'x'));
  EXPECT_TRUE(con.has(" line 2 of file " + path));
  EXPECT_TRUE(con.has(" is longer than 65536 characters"));
  EXPECT_TRUE(con.has(" ==> THE REST OF THE LINE IS SKIPPED"));
  ASSERT_TRUE(rline(12, line));  // the rest of the long line was skipped
  EXPECT_EQ(line, "after");
  EXPECT_FALSE(rline(12, line));
  unit_close(12);
}

TEST(LineBound, LineOfTheBoundAndAFinalLineWithoutNewlineAreWhole) {
  Console con("");
  TempDir dir;
  const std::string path =
      dir.make("edge.txt", std::string(kBound, 'y') + "\n" + std::string(kBound, 'z'));
  ASSERT_TRUE(unit_open(12, path, UnitMode::read));
  std::string line;
  ASSERT_TRUE(rline(12, line));
  EXPECT_EQ(line, std::string(kBound, 'y'));
  ASSERT_TRUE(rline(12, line));
  EXPECT_EQ(line, std::string(kBound, 'z'));
  EXPECT_FALSE(rline(12, line));
  EXPECT_EQ(con.text(), "");
  unit_close(12);
}

TEST(LineBound, LineNumbersStartAgainAtRewind) {
  Console con("\n");
  TempDir dir;
  const std::string path = dir.make("r.txt", std::string(kBound + 1, 'q') + "\n");
  ASSERT_TRUE(unit_open(12, path, UnitMode::read));
  std::string line;
  ASSERT_TRUE(rline(12, line));
  unit_rewind(12);
  con.typed("\n");
  ASSERT_TRUE(rline(12, line));
  const std::string t = con.text();
  EXPECT_EQ(t.find(" line 2 of file"), std::string::npos);
  EXPECT_NE(t.find(" line 1 of file"), t.rfind(" line 1 of file"));  // twice line 1
  unit_close(12);
}

// A file opened read_regular (a defaults file) takes whole lines only: a line longer than
// the bound is no line, and its read fails with no frame (a frame's pause would take the
// next answer), with the reason that names the line; the unit gives no more lines. A line
// of the bound is whole; the unit opened again reads again.
TEST(LineBound, ALineTooLongOfAFileReadRegularFailsItsReadWithNoFrame) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;  // read before the read that fails
    int long_line;                   // 0: none, every line read
  } cases[] = {
      {"the first line", std::string(kBound + 1, 'x') + "\n 3\n", {}, 1},
      {"the second line, with no newline", " 3\n" + std::string(kBound + 4464, 'x'), {" 3"}, 2},
      {"a line of the bound", std::string(kBound, 'y') + "\n 3\n", {std::string(kBound, 'y'), " 3"},
       0},
  };
  for (const Case& c : cases) {
    Console con("");
    TempDir dir;
    const std::string path = dir.make("ini.txt", c.text);
    for (int twice = 0; twice < 2; ++twice) {
      ASSERT_TRUE(unit_open(50, path, UnitMode::read_regular)) << c.what;
      std::string line;
      for (const std::string& want : c.lines) {
        ASSERT_TRUE(rline(50, line)) << c.what;
        EXPECT_EQ(line, want) << c.what;
      }
      EXPECT_FALSE(rline(50, line)) << c.what;
      EXPECT_EQ(line, "") << c.what;
      EXPECT_EQ(unit_read_errno(50), c.long_line != 0 ? EOVERFLOW : 0) << c.what;
      EXPECT_EQ(unit_read_failure(50),
                c.long_line != 0
                    ? "line " + std::to_string(c.long_line) + " is longer than 65536 characters"
                    : "")
          << c.what;
      EXPECT_FALSE(rline(50, line)) << c.what << ": a line after the failed read";
      unit_close(50);
      EXPECT_EQ(unit_read_failure(50), "") << c.what << ": after the closing";
    }
    EXPECT_EQ(con.text(), "") << c.what << ": a frame";
  }
}

TEST(DevicesAsFiles, ReadRefusedWrittenAllowed) {
  Console con("");
  EXPECT_FALSE(unit_open(12, "/dev/zero", UnitMode::read));
  EXPECT_FALSE(unit_isopen(12) && unit_name(12) == "/dev/zero");
  EXPECT_TRUE(unit_open(55, "/dev/null", UnitMode::write));
  unit_close(55);
  // The file-opening dialogue refuses it as it refuses a directory.
  std::string name = "/dev/zero";
  int ierr = 0;
  opef1(name, "alternate standard input", 15, "old", "read", 7, -1, ierr);
  EXPECT_EQ(ierr, 1);
}

TEST(WriteFailure, AFileNotWrittenWholeIsRemembered) {
  Console con("");
  ASSERT_TRUE(unit_open(55, "/dev/full", UnitMode::write));
  wline(55, "a line that finds no room");
  EXPECT_FALSE(unit_good(55));
  unit_close(55);
  EXPECT_TRUE(unit_write_failed());
}

TEST(StopSignals, ASignalEndsTheNextReadAsAForcedStop) {
  struct Case {
    int sig;
    int status;
  } cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}};
  guard_run_start();
  for (const auto& c : cases) {
    Console con("an answer\n");
    std::raise(c.sig);
    EXPECT_EQ(stop_signal(), c.sig);
    std::string line;
    try {
      rline(5, line);
      ADD_FAILURE() << "signal " << c.sig << ": the read went on";
    } catch (const RunStop& s) {
      EXPECT_EQ(s.status, c.status);
      EXPECT_EQ(s.kind, RunStop::quiet);
    }
    forced_stop_reset();
    EXPECT_TRUE(rline(5, line));  // nothing pending: the read is made
    EXPECT_EQ(line, "an answer");
  }
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) std::signal(s, SIG_DFL);
}
