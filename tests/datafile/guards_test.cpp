// Counts and columns handed to the data set routines are checked before any array
// is indexed: an error frame, and nothing read or written out of bounds.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "console_capture.h"
#include "datafile/datastatus.h"
#include "datafile/fileheader.h"
#include "datafile/typeselect.h"

using namespace torvanik;

namespace {
// The shared console capture without the pause.
struct Console : testsupport::ConsoleCapture {
  explicit Console(const std::string& typed = "") : ConsoleCapture(typed) { iocom.lpause = 0; }
};
}  // namespace

TEST(Getfnamcol, MoreColumnsThanTheTableNamesOnlyTheTable) {
  Console c;
  ASSERT_TRUE(unit_open(12, "six_names.txt", UnitMode::read));
  // A table of 3 entries (heap storage of exactly 3, so an overrun shows under the
  // sanitizers); the file has 6 names.
  std::vector<std::string> names(3, std::string(11, '?'));
  int ierr = -1;
  getfnamcol(ierr, names.data(), 3, 6, "six_names.txt", 12, 2, 0);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(names[0], "A          ");
  EXPECT_EQ(names[2], "C          ");
  const std::string s = c.out.str();
  EXPECT_NE(s.find(" NUMBER OF FILE COLUMNS =      6\n"), std::string::npos) << s;
  EXPECT_EQ(s.find("Name of column   4"), std::string::npos) << s;
  // The file is rewound.
  std::string line;
  ASSERT_TRUE(rline(12, line));
  EXPECT_EQ(line, "title");
  unit_close(12);
}

TEST(Getfnamcol, NamesAreCutToTheirDeclaredLength) {
  Console c;
  ASSERT_TRUE(unit_open(12, "six_names.txt", UnitMode::read));
  std::vector<std::string> names(2, std::string(3, '?'));
  int ierr = -1;
  getfnamcol(ierr, names.data(), 2, 2, "six_names.txt", 12, 0, 1);
  EXPECT_EQ(names[0], "Fil");  // the default cut to 3 characters
  unit_close(12);
}

TEST(Typeselect1, NoTableReadsNothing) {
  Console c;
  int index = 9, id = 100;
  const std::string names[1] = {"NONE"};
  const int ids[1] = {0};
  typeselect1(index, id, "WELL", names, ids, -1, 36, 1, 0);
  EXPECT_EQ(index, 0);
  EXPECT_NE(c.out.str().find(" MAXIMUM TYPE INDEX =   -1\n"), std::string::npos) << c.out.str();
}

TEST(Dat1astatus1, VariableCountAboveCapacityListsTheCapacity) {
  Console c;
  const std::vector<std::string> namvar = {"Depth", "C1"};
  const std::vector<int> jcol = {1, 2};
  const std::vector<std::string> namcol = {"d", "c"};
  int ilist = 1;
  dat1astatus1("WELL", "X", 1, "f", "t", 2, 100, namvar.data(), 5, 2, jcol.data(), namcol.data(),
               2, 2, ilist, 1);
  const std::string s = c.out.str();
  EXPECT_NE(s.find(" nb of variables =      5 > max =      2\n"), std::string::npos) << s;
  EXPECT_NE(s.find("| 2|" + std::string(15, ' ') + "C1|1| 2|" + std::string(14, ' ') + "c|"), std::string::npos) << s;
  EXPECT_EQ(s.find("| 3|"), std::string::npos) << s;
}
