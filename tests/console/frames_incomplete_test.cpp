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
// A failure of the machine asks nothing: the tail is the closing line of stars alone.
const std::string kTail = " " + std::string(50, '*') + "\n";
}  // namespace

// The frames of a file not written whole (incomplete, or left as it was with the reason
// why), and of a lent file that another program changed.
TEST(IncompleteFrame, WholeFrameLineForLine) {
  using Lines = std::initializer_list<std::string_view>;
  struct Case {
    const char* name;
    Lines lines;
    void (*frame)(Lines);
    std::string body;
  } cases[] = {
      {"intplinit  ", {"Plot defaults file /tmp/x/nurex9_ini.txt"},
       [](Lines l) { incompleteframe("intplinit  ", " 1.0", "2024-01-01", l, "File too large"); },
       " Plot defaults file /tmp/x/nurex9_ini.txt\n"
       " could not be written whole\n"
       " File too large\n"
       " ==> THE FILE IS INCOMPLETE\n"},
      {"intplend   ", {"PostScript plot file well.ps"},
       [](Lines l) {
         incompleteframe("intplend   ", " 1.0", "2024-01-01", l, "No space left on device",
                         "PLOT FILE");
       },
       " PostScript plot file well.ps\n"
       " could not be written whole\n"
       " No space left on device\n"
       " ==> THE PLOT FILE IS INCOMPLETE\n"},
      {"writereal6", {"output file status:", "file name: out.txt   ", "unit     :     12"},
       [](Lines l) { incompleteframe("writereal6", " 1.0", "2024-01-01", l, "Input/output error"); },
       " output file status:\n"
       " file name: out.txt   \n"  // the name in its own length: trailing blanks stay
       " unit     :     12\n"
       " could not be written whole\n"
       " Input/output error\n"
       " ==> THE FILE IS INCOMPLETE\n"},
      // A file replaced whole whose new text could not be written.
      {"qzinitdevice", {"Plot defaults file kaden1_ini.txt"},
       [](Lines l) { keptframe("qzinitdevice", " 1.0", "2024-01-01", l, "File too large"); },
       " Plot defaults file kaden1_ini.txt\n"
       " could not be written whole\n"
       " File too large\n"
       " ==> THE FILE IS LEFT AS IT WAS\n"},
      // A lent file that another program changed.
      {"wline", {"File name = log.ps", "for unit =   50"},
       [](Lines l) { changedframe("wline", "", "", l); },
       " File name = log.ps\n"
       " for unit =   50\n"
       " was deleted, replaced or changed by another program while its descriptor was lent\n"
       " ==> NOTHING MORE IS WRITTEN INTO IT\n"},
  };
  for (const Case& c : cases) {
    testsupport::ConsoleCapture con("\nnext answer\n");
    c.frame(c.lines);
    // The name in 13 columns, right-justified as A13 puts a shorter text.
    const std::string name13 = std::string(13 - std::string(c.name).size(), ' ') + c.name;
    EXPECT_EQ(con.text(), head(name13) + c.body + kTail) << c.name;
    // No answer was taken: the answers stay in step.
    EXPECT_EQ(con.unread(), "\nnext answer\n") << c.name;
  }
}

// The frame reads nothing whatever the pause switch, in a command file too, and at the end
// of the input.
TEST(IncompleteFrame, NeverTakesAnAnswer) {
  struct Case {
    int lpause;
    int lcmdopen;
    const char* input;
  } cases[] = {{1, 0, "kept\n"}, {0, 0, "kept\n"}, {1, 1, "kept\n"}, {1, 0, ""}};
  for (const Case& c : cases) {
    testsupport::ConsoleCapture con(c.input);
    iocom.lpause = c.lpause;
    iocom.lcmdopen = c.lcmdopen;
    incompleteframe("intplinit  ", "", "", {"Plot defaults file kaden1_ini.txt"}, "File too large");
    const std::string t = con.text();
    EXPECT_EQ(t.substr(t.size() - kTail.size()), kTail) << c.lpause << c.lcmdopen;
    EXPECT_EQ(t.find("HIT RETURN"), std::string::npos) << c.lpause << c.lcmdopen;
    EXPECT_EQ(con.unread(), c.input) << c.lpause << c.lcmdopen;
    iocom.lcmdopen = 0;
  }
}
