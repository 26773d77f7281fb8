// The error frame of a file that could not be written whole, shared by the plot devices and
// the column writers.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "console/frames.h"
#include "console/iocom.h"
#include "console_capture.h"

using namespace torvanik;

namespace {
// The nine head lines of an error frame naming the routine (13 columns).
std::string head(const std::string& name13) {
  const std::string stars = " " + std::string(50, '*') + "\n";
  const std::string side = " ***" + std::string(44, ' ') + "***\n";
  return stars + stars + side + " ***          subroutine " + name13 + "          ***\n" + side +
         " ***                   ERROR                    ***\n" + side + stars + stars;
}
const std::string kTail = " ===> HIT RETURN TO CONTINUE\n " + std::string(50, '*') + "\n";
}  // namespace

TEST(IncompleteFrame, WholeFrameLineForLine) {
  struct Case {
    const char* name;
    std::initializer_list<std::string_view> lines;
    const char* what;  // nullptr: the default
    std::string body;
  } cases[] = {
      {"intplinit  ", {"Plot defaults file /tmp/x/nurex9_ini.txt"}, nullptr,
       " Plot defaults file /tmp/x/nurex9_ini.txt\n"
       " could not be written whole\n"
       " ==> THE FILE IS INCOMPLETE\n"},
      {"intplend   ", {"PostScript plot file well.ps"}, "PLOT FILE",
       " PostScript plot file well.ps\n"
       " could not be written whole\n"
       " ==> THE PLOT FILE IS INCOMPLETE\n"},
      {"writereal6",
       {"output file status:", "file name: out.txt   ", "unit     :     12"},
       "FILE",
       " output file status:\n"
       " file name: out.txt   \n"  // the name in its own length: trailing blanks stay
       " unit     :     12\n"
       " could not be written whole\n"
       " ==> THE FILE IS INCOMPLETE\n"},
  };
  for (const Case& c : cases) {
    testsupport::ConsoleCapture con("\nnext answer\n");
    if (c.what)
      incompleteframe(c.name, " 1.0", "2024-01-01", c.lines, c.what);
    else
      incompleteframe(c.name, " 1.0", "2024-01-01", c.lines);
    // The name in 13 columns, right-justified as A13 puts a shorter text.
    const std::string name13 = std::string(13 - std::string(c.name).size(), ' ') + c.name;
    EXPECT_EQ(con.text(), head(name13) + c.body + kTail) << c.name;
    // The pause took one line, and one only.
    EXPECT_EQ(con.unread(), "next answer\n") << c.name;
  }
}

// Without the pause switch the tail reads nothing; at the end of the input the pause counts
// as Return.
TEST(IncompleteFrame, PauseFollowsTheSwitch) {
  {
    testsupport::ConsoleCapture con("kept\n");
    iocom.lpause = 0;
    incompleteframe("intplinit  ", "", "", {"Plot defaults file kaden1_ini.txt"});
    EXPECT_EQ(con.text().substr(con.text().size() - 52), " " + std::string(50, '*') + "\n");
    EXPECT_EQ(con.text().find("HIT RETURN"), std::string::npos);
    EXPECT_EQ(con.unread(), "kept\n");
  }
  {
    testsupport::ConsoleCapture con("");
    incompleteframe("intplinit  ", "", "", {"Plot defaults file kaden1_ini.txt"});
    const std::string t = con.text();
    EXPECT_EQ(t.substr(t.size() - kTail.size()), kTail);
  }
}
