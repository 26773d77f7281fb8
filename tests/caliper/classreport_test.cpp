// The report block of a class and the check of the rows and columns handed to a painter.
#include <gtest/gtest.h>

#include <string>

#include "caliper/classpanel.h"
#include "console/iocom.h"
#include "console_capture.h"
#include "text_lines.h"
#include "well/welldat.h"

using namespace torvanik;

TEST(Classreport, CoupleBlockByteForByte) {
  testsupport::ConsoleCapture c;
  classreport_coded("R+R", "Cmin < Cmax <BS+cbsmin", 23, 2);
  // The separator is one space and 43 dashes, and it frames the block above and below.
  const std::string sep = " " + std::string(43, '-');
  // The 22-character label is padded with 23 spaces to 45 columns, and each count is right-aligned
  // in 8 columns after the "=".
  EXPECT_EQ(c.text(), sep + "\n R+R\n Cmin < Cmax <BS+cbsmin" + std::string(23, ' ') +
                          "\n Number of   tested data =      23\n"
                          " Number of retained data =       2\n" +
                          sep + "\n");
}

TEST(Classreport, ShortCodePaddedLabelWrittenWholeAndLargeCounts) {
  testsupport::ConsoleCapture c;
  iocom.lwito[1] = iocom.lwito[2] = iocom.lwito[3] = false;  // written at every level
  classreport_coded("R", "Isotropic restriction", 1250, 0);
  const auto l = testsupport::lines_of(c.text());
  ASSERT_EQ(l.size(), 6u);
  // A short code is padded to three columns after the leading space, so "R" becomes " R  ".
  EXPECT_EQ(l[1], " R  ");
  // The label line is one space plus the label padded to 45 columns.
  EXPECT_EQ(l[2].size(), 46u);
  EXPECT_EQ(l[3], " Number of   tested data =    1250");
  EXPECT_EQ(l[4], " Number of retained data =       0");
  // A label longer than 45 characters is cut to 45.
  c.take();
  classreport_coded("ADE", std::string(50, 'x'), 1, 1);
  EXPECT_EQ(testsupport::lines_of(c.text())[2], " " + std::string(45, 'x'));
}

TEST(Classreport, DescriptionLinesOfTheTestPanels) {
  testsupport::ConsoleCapture c;
  classreport({"one description line"}, 5, 3);
  const auto l = testsupport::lines_of(c.text());
  // There are five lines: separator, description, the two counts and the closing separator.
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[1], " one description line");
}

namespace {
struct ArgCase {
  int i1, i2, n;
  int iwd, rwd;
  bool ok;
};
}  // namespace

TEST(Painterargs, RowsAndColumnsCheckedBeforeUse) {
  // Depth sits in slot 1 and AzCmax in slot 8, and each data column maps to itself, so only the
  // arguments decide the outcome.
  welldat.islot[islot_depth] = 1;
  welldat.islot[islot_azcmax] = 8;
  for (int k = 1; k <= nwdvar; ++k) welldat.jcol[k] = k;
  // Accepted rows lie in 1..15000 with n equal to i2 - i1 + 1; 14999..15000 with n = 3 is refused
  // on the count alone. Work and real columns must lie in 1..5 and 1..15.
  const ArgCase cases[] = {
      {2, 24, 23, 1, 10, true},   {1, 15000, 15000, 5, 15, true}, {0, 5, 5, 1, 10, false},
      {-3, 5, 9, 1, 10, false},   {2, 15001, 3, 1, 10, false},    {14999, 15000, 3, 1, 10, false},
      {2, 24, 2147483647, 1, 10, false}, {2, 24, 23, 0, 10, false}, {2, 24, 23, 6, 10, false},
      {2, 24, 23, 1, 0, false},   {2, 24, 23, 1, 16, false},
  };
  const PainterId id{"log_azcm_8hgcat_plot", "", ""};
  for (const ArgCase& t : cases) {
    testsupport::ConsoleCapture c;
    iocom.lpause = false;
    EXPECT_EQ(painterargs_ok(id, t.i1, t.i2, t.n, {1, t.iwd}, {t.rwd}), t.ok)
        << t.i1 << " " << t.i2 << " " << t.n << " " << t.iwd << " " << t.rwd;
    if (t.ok) {
      EXPECT_EQ(c.text(), "");
    } else {
      // The refusal message names the painter on its first line.
      EXPECT_TRUE(c.says(" log_azcm_8hgcat_plot\n")) << c.text();
      EXPECT_TRUE(c.says(" ROWS OR COLUMNS OUT OF RANGE\n")) << c.text();
      EXPECT_TRUE(c.says(" ==> NOTHING DRAWN\n")) << c.text();
    }
  }
  // A data column of AzCmax outside rwd1 is refused as well.
  testsupport::ConsoleCapture c;
  iocom.lpause = false;
  welldat.jcol[8] = 16;
  EXPECT_FALSE(painterargs_ok(id, 2, 24, 23, {1}));
  welldat.jcol[8] = 8;
  // An AzCmax slot of 0 is refused too, and the slot is put back to 8 afterwards.
  welldat.islot[islot_azcmax] = 0;
  EXPECT_FALSE(painterargs_ok(id, 2, 24, 23, {1}));
  welldat.islot[islot_azcmax] = 8;
}
