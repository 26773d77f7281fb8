// The unit layer's guards: one line read is bounded, devices are not read as files, a
// file that could not be written whole is remembered, and a stop signal ends a read.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <functional>
#include <stdexcept>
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

// A line of the bound is whole, ended by LF, by CR LF (its CR past the bound), by the end
// of the file, or by a CR and the end of the file: no frame. Of a line of the bound whose
// last character is a CR, and a CR LF past it, only the CR of the CR LF is taken off, as
// of any line.
TEST(LineBound, LineOfTheBoundAndAFinalLineWithoutNewlineAreWhole) {
  Console con("");
  TempDir dir;
  const std::string path =
      dir.make("edge.txt", std::string(kBound, 'y') + "\n" + std::string(kBound, 'w') +
                               "\r\n" + std::string(kBound - 1, 'u') + "\r\r\n" +
                               std::string(kBound, 'z') + "\n" + std::string(kBound, 'v') + "\r");
  ASSERT_TRUE(unit_open(12, path, UnitMode::read));
  std::string line;
  for (const char c : {'y', 'w', 'u', 'z', 'v'}) {
    ASSERT_TRUE(rline(12, line)) << c;
    EXPECT_EQ(line, c == 'u' ? std::string(kBound - 1, 'u') + "\r" : std::string(kBound, c));
  }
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

// A line cut at the bound, in both modes of a file to be read (a data file is read twice:
// its header, then, rewound, its records): a number whose field the bound splits is
// unknown (NaN), never its first digits; so is every value that the record still takes,
// which lay in the part skipped, and the record does not run on into the next line. A
// field that ends at the bound, and blanks cut, lose nothing: a record whose line was cut
// among blanks runs on as a whole line's would; so does one cut where the record had
// already ended (its values all read, or a slash). The frame's last line names the
// character from which the values are unknown, only where a value of the record was. A
// line whose text fits the bound, its CR LF past it, is whole: no frame.
TEST(LineBound, ANumberCutAtTheBoundIsUnknownNeverItsFirstDigits) {
  // `before`, blanks up to character `at` - 1, then `field` from character `at`, `after`.
  const auto row = [](std::string before, std::size_t at, const std::string& field,
                      const std::string& after) {
    before.resize(at - 1, ' ');
    return before + field + after;
  };
  const float unknown = std::nanf("");
  struct Case {
    const char* what;
    std::string lines;          // the start of the file; "7 8 9" follows
    std::vector<float> values;  // the first record of three reals
    std::size_t lost_from;      // the character the frame names (0: nothing lost)
    bool whole = false;         // the line is not cut: no frame
  } cases[] = {
      {"a number across the bound", row("1 2", kBound, "60", "  "), {1, 2, unknown}, kBound},
      {"a number that ends at the bound", row("1 2", kBound - 1, "60", "   "), {1, 2, 60}, 0},
      {"the same, its line ended by CR LF", row("1 2", kBound - 1, "60", "\r"), {1, 2, 60}, 0,
       true},
      {"only blanks past the bound, then CR LF: the record runs on",
       "1 2" + std::string(kBound, ' ') + "\r\n3", {1, 2, 3}, 0},
      {"a CR among the blanks skipped", "1 2" + std::string(kBound, ' ') + " \r ",
       {1, 2, unknown}, kBound + 1},
      {"a CR among the blanks skipped after the record", "1 2 3" + std::string(kBound, ' ') +
       " \r ", {1, 2, 3}, 0},
      {"text skipped after the record", "1 2 3" + std::string(kBound, ' ') + "4", {1, 2, 3}, 0},
      {"text skipped after a slash", "1 2 /" + std::string(kBound, ' ') + "4", {1, 2, -1}, 0},
      {"a number wholly after the bound", row("1", kBound - 1, "60", " 3"), {1, 60, unknown},
       kBound + 1},
      {"a repeat across the bound", row("1", kBound - 2, "2*60", ""), {1, unknown, unknown},
       kBound - 2},
      {"blanks cut after the last field", "1 2 3" + std::string(kBound, ' '), {1, 2, 3}, 0},
      {"blanks cut, the record runs on", "1 2" + std::string(kBound, ' ') + "\n3", {1, 2, 3},
       0},
  };
  const auto same = [](float got, float want) {
    return std::isnan(want) ? std::isnan(got) : got == want;
  };
  for (const Case& c : cases) {
    for (const UnitMode mode : {UnitMode::read, UnitMode::reread}) {
      const bool twice = mode == UnitMode::reread;
      SCOPED_TRACE(std::string(c.what) + (twice ? ", read twice" : ", read once"));
      Console con(std::string(4, '\n'));  // the pauses of the frames
      TempDir dir;
      const std::string path = dir.make("d.txt", c.lines + "\n7 8 9\n");
      ASSERT_TRUE(unit_open(12, path, mode));
      for (int pass = 0; pass < (twice ? 2 : 1); ++pass) {
        if (pass == 1) {
          ASSERT_TRUE(unit_rewind(12));
        }
        float v[3] = {-1, -1, -1};
        {
          ListRead rd(12);
          rd(v[0])(v[1])(v[2]);
          EXPECT_EQ(rd.iostat(), 0);
        }
        for (int k = 0; k < 3; ++k)
          EXPECT_TRUE(same(v[k], c.values[static_cast<std::size_t>(k)])) << "value " << k + 1
                                                                           << ": " << v[k];
        float w[3] = {-1, -1, -1};
        ListRead rd(12);
        rd(w[0])(w[1])(w[2]);
        EXPECT_EQ(rd.iostat(), 0);
        EXPECT_EQ(w[0], 7);  // the next record, from the next line
        EXPECT_EQ(w[2], 9);
      }
      const std::string t = con.text();
      const std::string lost = " ==> THE VALUES FROM CHARACTER " +
                               std::to_string(c.lost_from) + " ON ARE UNKNOWN\n";
      const std::string frame = " line 1 of file " + path +
                                "\n is longer than 65536 characters\n"
                                " ==> THE REST OF THE LINE IS SKIPPED\n" +
                                (c.lost_from != 0 ? lost : std::string());
      std::size_t frames = 0;
      for (std::size_t p = t.find(frame); p != std::string::npos; p = t.find(frame, p + 1))
        ++frames;
      EXPECT_EQ(frames, c.whole ? 0u : twice ? 2u : 1u) << t.substr(0, 2000);
      if (c.whole) {
        EXPECT_EQ(t, "");
      }
      if (c.lost_from == 0) {
        EXPECT_EQ(t.find("ARE UNKNOWN"), std::string::npos);
      }
      unit_close(12);
    }
  }
}

// What a value cut at the bound reads as, by its kind: an integer or a logical has no
// unknown value and is unreadable, as is a real where non-finite numbers are not taken
// (an answer); a text keeps what the variable held, as for a null value.
TEST(LineBound, AValueCutAtTheBoundIsNoValueOfItsKind) {
  struct Case {
    const char* what;
    const char* field;  // from the last character kept on
    int iostat;
    std::function<void(ListRead&)> read;  // reads the field; checks the variable
  } cases[] = {
      {"an integer", "60", 1,
       [](ListRead& rd) {
         int v = 42;
         rd(v);
         EXPECT_EQ(v, 42);
       }},
      {"a real that must be finite", "60", 1,
       [](ListRead& rd) {
         float v = 42;
         rd(v);
         EXPECT_EQ(v, 42);
       }},
      {"a logical", "tf", 1,
       [](ListRead& rd) {
         bool v = false;
         rd(v);
         EXPECT_FALSE(v);
       }},
      {"a text", "ab", 0,
       [](ListRead& rd) {
         std::string v = "kept";
         rd(v);
         EXPECT_EQ(v, "kept");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Console con("\n");
    TempDir dir;
    std::string line = "5";
    line.resize(kBound - 1, ' ');
    ASSERT_TRUE(unit_open(12, dir.make("d.txt", line + c.field + "\n"), UnitMode::read));
    int first = 0;
    ListRead rd(12, std::string(c.what) != "a real that must be finite");
    rd(first);
    c.read(rd);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(rd.iostat(), c.iostat);
    EXPECT_TRUE(con.has(" ==> THE VALUES FROM CHARACTER 65536 ON ARE UNKNOWN"));
  }
}

// A quoted text that the bound cuts is lost whole, blanks within it or not: the variable
// keeps what it held, so do the ones after it in the READ, the next READ starts on the next
// line, and the frame names the character where the text starts (its repeat count
// included). So is a text whose closing quote is the last character kept and that runs on
// past the bound (that quote the first of a doubled one, or a letter after it). A text
// closed before the bound, or on its last character with a separator or the line's end
// after it, is read whole, and the frame says that no value was lost. A quote is no
// opening one within a text quoted otherwise, nor after a lone '*', which is no repeat
// count.
TEST(LineBound, AQuotedTextThatTheBoundCutsIsLostFromItsStart) {
  std::string words;  // more than the bound of "word word ..."
  while (words.size() <= 70000) words += "word ";
  const auto at = [](std::string before, std::size_t from, const std::string& rest) {
    before.resize(from - 1, ' ');
    return before + rest;
  };
  struct Case {
    const char* what;
    std::string line;
    std::vector<std::string> texts;  // two texts read, both "kept" before the READ
    std::vector<std::string> frames;
  } cases[] = {
      {"a title of words", "'" + words + "'", {"kept", "kept"}, {"line 1, unknown from 1"}},
      {"a text of words after a value", "5 '" + words + "'", {"5", "kept"},
       {"line 1, unknown from 3"}},
      {"a text of words after a repeat count", "5 12*'" + words + "'", {"5", "kept"},
       {"line 1, unknown from 3"}},
      {"a text across the bound", at("5", kBound - 1, "'ab' 6"), {"5", "kept"},
       {"line 1, unknown from 65535"}},
      {"a text open at the bound, only blanks past it",
       at("5", kBound - 1, "'a") + std::string(9000, ' '), {"5", "kept"},
       {"line 1, unknown from 65535"}},
      {"a title closed before the bound", "'Caliper log' " + words, {"Caliper log", "word"},
       {"line 1"}},
      {"a title of words with a doubled quote", "'it''s " + words, {"kept", "kept"},
       {"line 1, unknown from 1"}},
      {"a quote within a word", "5 ab'cd " + words, {"5", "ab'cd"}, {"line 1"}},
      // 'a b' closed on the last character kept, then what lies past the bound.
      {"a doubled quote across the bound", at("5", kBound - 4, "'a b''s c' 6"), {"5", "kept"},
       {"line 1, unknown from 65532"}},
      {"a letter after the closing quote", at("5", kBound - 4, "'a b'x 6"), {"5", "kept"},
       {"line 1, unknown from 65532"}},
      {"a repeated text, a doubled quote across the bound",
       at("5", kBound - 6, "2*'a b''s c' 6"), {"5", "kept"}, {"line 1, unknown from 65530"}},
      {"a blank after the closing quote", at("5", kBound - 4, "'a b' 6"), {"5", "a b"},
       {"line 1"}},
      {"a tab after the closing quote", at("5", kBound - 4, "'a b'\t6"), {"5", "a b"},
       {"line 1"}},
      {"a comma after the closing quote", at("5", kBound - 4, "'a b',6"), {"5", "a b"},
       {"line 1"}},
      {"a slash after the closing quote", at("5", kBound - 4, "'a b'/6"), {"5", "a b"},
       {"line 1"}},
      {"the CR of CR LF after the closing quote", at("5", kBound - 4, "'a b'\r"),
       {"5", "a b"}, {}},
      {"an apostrophe in a text in double quotes", "\"a 'b\" " + words, {"a 'b", "word"},
       {"line 1"}},
      {"a quote after a lone '*'", "5 *'a " + words, {"5", "*'a"}, {"line 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Console con("\n");
    TempDir dir;
    ASSERT_TRUE(unit_open(12, dir.make("t.txt", c.line + "\n7 8 9\n"), UnitMode::read));
    std::vector<std::string> texts(2, "kept");
    {
      ListRead rd(12);
      rd(texts[0])(texts[1]);
      EXPECT_EQ(rd.iostat(), 0);
    }
    EXPECT_EQ(texts, c.texts);
    int next = 0;
    EXPECT_EQ(ListRead(12)(next).iostat(), 0);
    EXPECT_EQ(next, 7);
    EXPECT_EQ(con.long_line_frames(), c.frames);
  }
}

// An exception that leaves a READ whose cut line's frame waits for the READ's end (here a
// line whose values were all read before the bound) goes on as it is: the frame, which
// may itself end the run, is not written while it passes, nor by the next READ.
TEST(LineBound, AnExceptionThatLeavesAReadWritesNoFrameOfItsLine) {
  Console con("");
  TempDir dir;
  ASSERT_TRUE(unit_open(12, dir.make("t.txt", "1 2 3" + std::string(kBound, ' ') + "4\n7\n"),
                        UnitMode::read));
  int a = 0, b = 0, c = 0;
  EXPECT_THROW(
      {
        ListRead rd(12);
        rd(a)(b)(c);
        throw std::runtime_error("left");
      },
      std::runtime_error);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(ListRead(12)(a).iostat(), 0);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(con.long_line_frames(), std::vector<std::string>{});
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
      {"a line of the bound ended by CR LF", std::string(kBound, 'y') + "\r\n 3\r\n",
       {std::string(kBound, 'y'), " 3"}, 0},
      {"a line of the bound, a CR LF past it", std::string(kBound, 'y') + "\r\r\n 3\n", {}, 1},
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
  // A run given the signals at their defaults (one given a signal ignored keeps it so).
  for (const auto& c : cases) std::signal(c.sig, SIG_DFL);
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
