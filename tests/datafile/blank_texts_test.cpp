// Texts that hold blanks only: a composed line shows what the text-length routine
// delimits, that is the text's last character, one blank, after the label's own blank.
#include <gtest/gtest.h>

#include <string>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "console_capture.h"
#include "datafile/datastatus.h"
#include "datafile/fileheader.h"
#include "datafile/typeselect.h"

using namespace torvanik;

namespace {
struct Console : testsupport::ConsoleCapture {
  explicit Console(const std::string& typed = "") : ConsoleCapture(typed) { iocom.lpause = 0; }
};

bool has_line(const std::string& out, const std::string& line) {
  return out.find("\n" + line + "\n") != std::string::npos;
}
}  // namespace

TEST(BlankTexts, StatusLinesKeepOneBlankOfTheText) {
  Console c;
  const std::string blank80(80, ' ');
  const std::string namvar[1] = {std::string(16, ' ')};
  const int jcol[1] = {1};
  const std::string namcol[1] = {std::string(16, ' ')};
  int ilist = 0;
  dat1astatus1("WELL", std::string(36, ' '), 0, blank80, blank80, 0, 15000, namvar, 0, 1, jcol,
               namcol, 0, 1, ilist, 1);
  typestatus1("SELECTED", "WELL", std::string(36, ' '), 0, 0, 5, iocom.outsunit, 7);
  const std::string s = c.out.str();
  EXPECT_TRUE(has_line(s, " type name      :  ")) << s;
  EXPECT_TRUE(has_line(s, " input file name:  ")) << s;
  EXPECT_TRUE(has_line(s, " title          :  ")) << s;
  EXPECT_TRUE(has_line(s, " Type name    :  ")) << s;
}

TEST(BlankTexts, TypeMenuLineOfABlankName) {
  // The blank name counts one character: one blank, that blank, one blank, 36 dots and
  // the id, 42 columns as every item line.
  Console c("99\n");
  const std::string table[2] = {"NONE" + std::string(32, ' '), std::string(36, ' ')};
  const int ids[2] = {0, 100};
  int index = -1, id = 100;
  typeselect1(index, id, "WELL", table, ids, 1, 36, 2, 0);
  const std::string s = c.out.str();
  EXPECT_TRUE(has_line(s, "   " + std::string(36, '.') + "100")) << s;
  EXPECT_EQ(index, 1);
}

TEST(BlankTexts, HeaderReaderFrameWithABlankFileName) {
  Console c;
  std::string title(80, ' ');
  int ierr = -1;
  getftitle1(ierr, title, std::string(80, ' '), 12, 0, 0);
  const std::string s = c.out.str();
  EXPECT_TRUE(has_line(s, " Input file name  :  ")) << s;
  EXPECT_TRUE(has_line(s, " INPUT FILE   UNTOUCHED")) << s;
  EXPECT_EQ(ierr, 0);
}
