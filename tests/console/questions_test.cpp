// Typed questions: how answers are read and classified.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "console/runstop.h"
#include "console_capture.h"

using namespace torvanik;

namespace {
// The console captured, the keyboard fed with `typed`.
struct QConsole : testsupport::ConsoleCapture {
  explicit QConsole(const std::string& typed) : ConsoleCapture(typed) {}
  int count(const std::string& s) const {
    int n = 0;
    for (std::size_t p = out.str().find(s); p != std::string::npos; p = out.str().find(s, p + 1))
      ++n;
    return n;
  }
};

// The command file `cmdfile` open on unit 15 as the input of the questions.
void open_cmdfile(std::istringstream& cmdfile) {
  unit_attach(15, &cmdfile, nullptr);
  iocom.insunit = 15;
  iocom.icmdunit = 15;
  iocom.lcmdopen = 1;
}
}  // namespace

// Each answer is followed by a pause line and a fallback answer 99, so an answer
// that is refused shows as one "could not read" frame and the value 99.
TEST(IntegerAnswers, WithDefault) {
  struct Case {
    const char* answer;
    int value;
    bool refused;
  } cases[] = {
      {"1", 1, false},
      {"-17", -17, false},
      {"+8", 8, false},
      {"", 4, false},            // empty line: the default
      {" 5", 4, false},          // a blank first: the default, even with a number after
      {",", 33, false},          // null value: the entry value
      {"/", 33, false},
      {"5,3", 5, false},         // two values: the first
      {"-6 9", -6, false},
      {"12345678901234567890123", 99, true},  // cut to 20 characters: too large
      {"2147483647", 2147483647, false},
      {"-2147483648", -2147483647 - 1, false},
      {"2147483648", 99, true},
      {"abc", 99, true},
      {"5abc", 99, true},
      {"1.5", 99, true},         // a decimal point where an integer is asked
      {"2.0", 99, true},
      {"1e3", 99, true},
      {"\t7", 7, false},         // a tab is no blank: read as a value
      {"'5'", 99, true},         // a quoted text is no number
      {"\"5\"", 99, true},
      {"2*5", 5, false},         // a repeat count: its value
      {"3*", 33, false},         // a repeated null: the entry value
  };
  for (const auto& c : cases) {
    QConsole con(std::string(c.answer) + "\n\n99\n");
    int iv = 33, ierr = 9;
    inintegdef(iv, "count", 4, ierr);
    EXPECT_EQ(iv, c.value) << '"' << c.answer << '"';
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(con.count(" could not read count\n"), c.refused ? 1 : 0) << '"' << c.answer << '"';
  }
}

TEST(IntegerAnswers, WithoutDefaultSkipEmptyLines) {
  struct Case {
    const char* typed;
    int value;
  } cases[] = {
      {" 5\n", 5},           // leading blanks skipped
      {"\n\n  \n12 x\n", 12},  // empty lines passed over, the rest of the line dropped
      {",\n", 42},           // null value: the entry value
      {"x\n\n7\n", 7},       // refused, pause, then read again
  };
  for (const auto& c : cases) {
    QConsole con(c.typed);
    int iv = 42, ierr = 9;
    ininteg1(iv, "your choice", ierr);
    EXPECT_EQ(iv, c.value) << c.typed;
  }
}

// An answer line longer than the line bound is cut: a number that the bound splits is no
// answer (it is refused and asked again), at the keyboard as in a command file (whose long
// line is reported in a frame); a number that ends at the bound is the answer; a line
// whose number lies wholly past the bound is refused, not passed over as a blank one.
TEST(IntegerAnswers, WithoutDefaultANumberCutAtTheLineBoundIsRefused) {
  constexpr std::size_t kBound = 65536;
  struct Case {
    const char* what;
    std::string line;
    int value;
    bool refused;
    std::string frame;  // of the command file's line: where its values are unknown
  } cases[] = {
      {"across the bound", std::string(kBound - 2, ' ') + "123", 7, true,
       "line 1, unknown from 65535"},
      {"ending at the bound", std::string(kBound - 3, ' ') + "123  ", 123, false, "line 1"},
      {"past the bound", std::string(kBound + 10, ' ') + "123", 7, true,
       "line 1, unknown from 65537"},
      {"before text past the bound", "5" + std::string(kBound, ' ') + "x", 5, false, "line 1"},
  };
  for (const Case& c : cases) {
    for (const bool from_file : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (from_file ? ", command file" : ", keyboard"));
      // The answers, then (refused) the pause of the frame and the next answer 7; the
      // frame of the long line of a command file pauses at the keyboard.
      const std::string answers = c.line + "\n\n7\n";
      QConsole con(from_file ? "\n\n" : answers);
      std::istringstream cmdfile(from_file ? c.line + "\n7\n" : "");
      if (from_file) open_cmdfile(cmdfile);
      int iv = 42, ierr = 9;
      ininteg1(iv, "your choice", ierr);
      unit_close(15);  // its lines counted anew
      EXPECT_EQ(iv, c.value);
      EXPECT_EQ(con.count(" could not read your choice\n"), c.refused ? 1 : 0);
      EXPECT_EQ(con.long_line_frames(),
                from_file ? std::vector<std::string>{c.frame} : std::vector<std::string>{});
    }
  }
}

TEST(RealAnswers, NonFiniteAndMalformedAreRefused) {
  struct Case {
    const char* answer;
    float value;
    bool refused;
  } cases[] = {
      {"2", 2.0f, false},
      {"-0.5", -0.5f, false},
      {"1.5e3", 1500.0f, false},
      {"1.5d3", 1500.0f, false},
      {".25", 0.25f, false},
      {"0.000000000000000000001", 0.0f, false},  // cut to 20 characters
      {"", 4.5f, false},
      {",", 7.25f, false},
      {"nan", 99.0f, true},
      {"NaN", 99.0f, true},
      {"inf", 99.0f, true},
      {"-Infinity", 99.0f, true},
      {"1e39", 99.0f, true},  // beyond single precision
      {"0x10", 99.0f, true},
      {".", 99.0f, true},
      {"1.5.2", 99.0f, true},
      {"1.5+3", 1500.0f, false},  // an exponent given by its sign alone
      {"-2.5-1", -0.25f, false},
      {"1.5q3", 1500.0f, false},
      {"1.5e", 99.0f, true},
      {"'2.5'", 99.0f, true},     // a quoted text is no number
  };
  for (const auto& c : cases) {
    QConsole con(std::string(c.answer) + "\n\n99\n");
    float rv = 7.25f;
    int ierr = 9;
    inrealdef(rv, "size", 4.5f, ierr);
    EXPECT_EQ(rv, c.value) << '"' << c.answer << '"';
    EXPECT_EQ(con.count(" could not read size\n"), c.refused ? 1 : 0) << '"' << c.answer << '"';
  }
}

TEST(RealAnswers, RangeIsClosedAndNaNNeverPasses) {
  QConsole con("0\n100\n100.01\n\n-0.01\n\n50\n");
  float rv = 0.0f;
  int ierr = 9;
  inrealvindef(rv, "share", 50.0f, 0.0f, 100.0f, ierr);
  EXPECT_EQ(rv, 0.0f);
  inrealvindef(rv, "share", 50.0f, 0.0f, 100.0f, ierr);
  EXPECT_EQ(rv, 100.0f);
  inrealvindef(rv, "share", 50.0f, 0.0f, 100.0f, ierr);
  EXPECT_EQ(rv, 50.0f);
  EXPECT_EQ(con.count(" outside [   0.00, 100.00]\n"), 2);
}

// The default field is chosen by the largest of the entry value, the bounds and the
// default itself.
TEST(RealAnswers, DefaultFieldSizedByEntryValueBoundsAndDefault) {
  struct Case {
    float entry, rdef, rmin, rmax;
    const char* line;
  } cases[] = {
      {0.0f, 0.5f, 0.0f, 5.0f, " Default =  0.500\n"},
      {50.0f, 0.5f, 0.0f, 5.0f, " Default =   0.500\n"},
      {500.0f, 0.5f, 0.0f, 5.0f, " Default =    0.50\n"},
      {-2000.0f, 0.5f, 0.0f, 5.0f, " Default =              0.5    \n"},
      {0.0f, 250.0f, 0.0f, 5.0f, " Default =  250.00\n"},
      {0.0f, 0.5f, -20.0f, 5.0f, " Default =   0.500\n"},
  };
  for (const auto& c : cases) {
    QConsole con("\n\n1\n");  // a default outside the range is refused, then 1
    float rv = c.entry;
    int ierr = 9;
    inrealvindef(rv, "ratio", c.rdef, c.rmin, c.rmax, ierr);
    EXPECT_NE(con.out.str().find(c.line), std::string::npos) << c.entry << " " << c.rdef;
  }
}

TEST(RealAnswers, NullAnswerCannotKeepANaN) {
  QConsole con(",\n\n5\n");
  float rv = std::nanf("");
  int ierr = 9;
  inrealvindef(rv, "share", 50.0f, 0.0f, 100.0f, ierr);
  EXPECT_EQ(rv, 5.0f);
  EXPECT_EQ(con.count(" outside [   0.00, 100.00]\n"), 1);
}

TEST(YesNo, EveryAnswerClass) {
  struct Case {
    const char* answer;
    bool def;
    bool value;
    int helps;    // help tables shown before the answer "y"
    int refused;  // "incorrect answer" frames
  } cases[] = {
      {"y", false, true, 0, 0},   {"Y", false, true, 0, 0},   {"1", false, true, 0, 0},
      {"Yes please", false, true, 0, 0},
      {"n", true, false, 0, 0},   {"N", true, false, 0, 0},   {"0", true, false, 0, 0},
      {"no", true, false, 0, 0},
      {"", true, true, 0, 0},     {"", false, false, 0, 0},   {" y", false, false, 0, 0},
      {"h\ny", false, true, 1, 0},  {"Help\ny", false, true, 1, 0},
      {"x\n\ny", false, true, 1, 1}, {"2\n\ny", false, true, 1, 1},
  };
  for (const auto& c : cases) {
    QConsole con(std::string(c.answer) + "\n");
    bool lv = !c.value;
    int ierr = 9;
    inlogicdef(lv, "Use default settings", c.def, ierr);
    EXPECT_EQ(lv, c.value) << '"' << c.answer << '"';
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(con.count(" answer Yes    y or Y or 1    \n"), c.helps) << '"' << c.answer << '"';
    EXPECT_EQ(con.count(" incorrect answer:"), c.refused) << '"' << c.answer << '"';
    EXPECT_EQ(con.count(c.value ? " New value =  Yes\n" : " New value =  No \n"), 1);
  }
}

TEST(YesNo, OnGivenUnitsTheKeyboardAnswersWhileACommandFileIsOpen) {
  QConsole con("n\n");
  std::istringstream cmdfile("y\n");
  open_cmdfile(cmdfile);
  bool lv = true;
  int ierr = 9;
  inlogicdef2(lv, "RESUME", true, 5, 6, ierr);
  unit_attach(15, nullptr, nullptr);
  EXPECT_FALSE(lv);
  std::string rest;
  std::getline(cmdfile, rest);
  EXPECT_EQ(rest, "y");  // the command file was not read
}

TEST(EndOfInput, KeyboardClosedEndsTheRun) {
  QConsole con("");
  int iv = 0, ierr = 0;
  try {
    inintegdef(iv, "count", 4, ierr);
    FAIL() << "returned";
  } catch (const RunStop& s) {
    EXPECT_EQ(s.status, 1);
  }
}

TEST(EndOfInput, CommandFileEndedAsksTheKeyboard) {
  QConsole con("\n6\n");  // the pause of the warning frame, then the answer
  std::istringstream cmdfile("");
  open_cmdfile(cmdfile);
  int iv = 0, ierr = 0;
  inintegdef(iv, "count", 4, ierr);
  unit_attach(15, nullptr, nullptr);
  EXPECT_EQ(iv, 6);
  EXPECT_EQ(iocom.insunit, 5);
}

TEST(Texts, DefaultsCutsAndBlanks) {
  struct Case {
    bool with_default;
    std::size_t len;
    std::string answer;
    std::string value;
    bool ichar;
  } cases[] = {
      {true, 10, "abc", "abc       ", false},
      {true, 10, "", "defaultval", true},
      {true, 6, " abc", "defaul", true},           // a blank first takes the default, cut
      {true, 100, std::string(100, 'q'), std::string(80, 'q') + std::string(20, ' '), false},
      {false, 8, "", std::string(8, ' '), false},
      {false, 8, "  ab", "  ab    ", false},        // leading blanks kept
      {false, 4, "abcdefgh", "abcd", false},
  };
  for (const auto& c : cases) {
    QConsole con(c.answer + "\n");
    std::string cv(c.len, '#');
    int ierr = 9;
    if (c.with_default)
      inchardef(cv, "file name", "defaultvalue", ierr);
    else
      inchar1(cv, "file name", ierr);
    EXPECT_EQ(cv, c.value) << c.answer;
    EXPECT_EQ(con.count(" ichar =  32 => use default value\n"), c.ichar ? 1 : 0) << c.answer;
    EXPECT_EQ(con.count(" New value = " + c.value + "\n"), 1) << c.answer;
  }
}

TEST(Texts, AllBlankDefaultShownAsOneBlank) {
  QConsole con("x\n");
  std::string cv(20, ' ');
  int ierr = 9;
  inchardef(cv, "file name", std::string(20, ' '), ierr);
  EXPECT_EQ(con.count("\n Default =  \n"), 1);
  EXPECT_EQ(con.count("\n Default = \n"), 0);
}

// A NUL byte in a text answer is kept in the value and shown as ^@ on the console, which
// stays a text file; every other byte is echoed as it is (a caret too).
TEST(Texts, NulBytesAreEchoedVisibly) {
  using namespace std::string_literals;
  struct Case {
    std::string answer;
    std::string echo;
  } cases[] = {
      {"ab\0cd"s, "ab^@cd"},
      {"\0"s, "^@"},
      {"a\0\0b"s, "a^@^@b"},
      {"x^@y\t\x01\xff"s, "x^@y\t\x01\xff"},
  };
  for (const Case& c : cases) {
    for (bool with_default : {false, true}) {
      QConsole con(c.answer + "\n");
      std::string cv(c.answer.size(), '#');
      int ierr = 9;
      if (with_default)
        inchardef(cv, "file name", "dflt", ierr);
      else
        inchar1(cv, "file name", ierr);
      EXPECT_EQ(cv, c.answer);
      EXPECT_EQ(con.count(" New value = " + c.echo + "\n"), 1) << con.text();
    }
  }
  // A stored value shown as the default of the next question.
  QConsole con("x\n");
  std::string cv(6, ' ');
  int ierr = 9;
  inchardef(cv, "file name", "old\0er"s, ierr);
  EXPECT_EQ(con.count(" Default = old^@er\n"), 1) << con.text();
  EXPECT_EQ(con.text().find('\0'), std::string::npos);
}

TEST(YesNo, HintsReturnWhenACommandFileEndsWhileTheQuestionWaits) {
  // The command file is empty: the question is asked first without hints (level 2 off),
  // then, after the warning frame and its pause, at the keyboard with them.
  QConsole con("\ny\n");
  std::istringstream cmdfile("");
  open_cmdfile(cmdfile);
  iocom.lwito[2] = 0;
  bool lv = false;
  int ierr = 9;
  inlogicdef(lv, "Use default settings", false, ierr);
  unit_attach(15, nullptr, nullptr);
  EXPECT_TRUE(lv);
  EXPECT_EQ(con.count(" Use default settings ?\n"), 2);
  EXPECT_EQ(con.count(" Enter (0/1)(n/y)(N/Y) to answer\n"), 1);
  EXPECT_EQ(con.count(" or return for default value or h for help\n"), 1);
  EXPECT_EQ(con.count(" Default = No \n"), 1);
}

TEST(WaitForReturn, EndOfKeyboardInputCountsAsReturn) {
  QConsole con("");
  std::string cv(1, '#');
  int ierr = 9;
  EXPECT_NO_THROW(inchar1wait(cv, "CR = Return to close", ierr));
  EXPECT_EQ(cv, " ");
  EXPECT_EQ(ierr, 0);
}

TEST(WaitForReturn, CommandFileEndedWaitsAtTheKeyboard) {
  QConsole con("\nz\n");  // the pause of the warning frame, then the answer
  std::istringstream cmdfile("");
  open_cmdfile(cmdfile);
  std::string cv(1, '#');
  int ierr = 9;
  inchar1wait(cv, "CR = Return to close", ierr);
  unit_attach(15, nullptr, nullptr);
  EXPECT_EQ(cv, "z");
  EXPECT_EQ(iocom.insunit, 5);
}
