// The tail of the frames that an unknown value of the data can bring about.
#include <gtest/gtest.h>

#include <string>

#include "console/frames.h"
#include "console/iocom.h"
#include "console_capture.h"

using namespace torvanik;

// A frame that comes only because every value it needed was unknown asks nothing and
// reads no line; any other pauses and takes one, as errortail00 and warningtail00 do. Each
// closes with the line of its kind of frame, asterisks or slashes.
TEST(UnknownTail, PausesUnlessEveryValueWasUnknown) {
  const std::string stars = " " + std::string(50, '*') + "\n";
  const std::string slashes = " " + std::string(50, '/') + "\n";
  const std::string pause = " ===> HIT RETURN TO CONTINUE\n";
  struct Case {
    bool allunknown, warning;
    std::string text;  // what the tail writes
    std::string left;  // the lines typed that are left
  } cases[] = {
      {true, false, stars, "\nnext answer\n"},
      {true, true, slashes, "\nnext answer\n"},
      {false, false, pause + stars, "next answer\n"},
      {false, true, pause + slashes, "next answer\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.allunknown) + std::to_string(c.warning));
    testsupport::ConsoleCapture con("\nnext answer\n");
    unknowntail(c.allunknown, c.warning);
    EXPECT_EQ(con.text(), c.text);
    EXPECT_EQ(con.unread(), c.left);
  }
  // The other frames' tails, which it stands for.
  for (bool warning : {false, true}) {
    testsupport::ConsoleCapture con("\nnext answer\n");
    warning ? warningtail00() : errortail00();
    EXPECT_EQ(con.text(), pause + (warning ? slashes : stars));
  }
}
