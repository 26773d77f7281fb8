// Reading the data records of a column data file: every layout case of a record over a
// table of small files, the error path, the capacity, the column checks and the reader
// set-ups that cannot be used.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "console_capture.h"
#include "datafile/colreader.h"

using namespace torvanik;
namespace fs = std::filesystem;

namespace {

constexpr int kUnit = 12;
// Every cell of the array starts at this value, so a cell that still holds it after a read shows
// that the reader never stored there.
constexpr float kUntouched = -7.0f;
constexpr int kRows = 6;  // capacity of the test array (rows)
constexpr int kCols = 4;  // capacity of the test array (columns)

// One expected cell: the value at a 1-based row and column, or kUntouched when the cell must keep
// its starting value.
struct Cell {
  int row, col;
  float value;
};

// One parameterized case: the file's text, the reader settings that setup builds from it, the row
// capacity passed as maxlines, and the results getfreal must return.
struct Case {
  const char* name;
  const char* file;
  std::vector<int> jfcol;  // file column of each variable
  std::vector<int> jcol;   // array column of each variable
  int nfcol;
  int maxlines;
  int ierr;
  int nlines;               // -1: nlines left untouched
  std::vector<Cell> cells;  // cells stored (value) or untouched (kUntouched)
  const char* says = nullptr;  // a line the console must show
  int iskip = 2;
};

// The standard head: a title line and a column-name line.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Every case that uses HEAD has two header lines, which matches the default iskip of 2, so data
// records start on the third line.
#define HEAD "'Title of the data set'\n'a' 'b' 'c' 'd'\n"

// Each row gives the name, file text, file and array column of each variable, file columns per
// record, row capacity, expected ierr and nlines, cells, console line and header count. A record
// is nfcol values, not one text line: in five_values_continue_to_eight the first record takes 1 to
// 5 and then 6 to 8, so file column 8 gives 8. In word_in_record_3 the blank line is skipped, so
// "7 x 9" is the third record.
const std::vector<Case> kCases = {
    {"example_file",
     "'Title of the data set'\n'header1'   'header2'   'header3'\n      65.3           5         6.3\n",
     {1, 2, 3}, {1, 2, 3}, 3, kRows, 0, 1, {{1, 1, 65.3f}, {1, 2, 5}, {1, 3, 6.3f}}},
    {"plain_blanks", HEAD "1 2 3\n4 5 6\n", {1, 2, 3}, {1, 2, 3}, 3, kRows, 0, 2,
     {{1, 1, 1}, {1, 3, 3}, {2, 1, 4}, {2, 3, 6}, {1, 4, kUntouched}, {3, 1, kUntouched}}},
    {"tabs", HEAD "1\t2\t3\n\t4\t 5\t6\n", {1, 2, 3}, {1, 2, 3}, 3, kRows, 0, 2,
     {{1, 2, 2}, {2, 1, 4}, {2, 3, 6}}},
    {"commas", HEAD "1,2,3\n4 , 5 ,6\n", {1, 2, 3}, {1, 2, 3}, 3, kRows, 0, 2,
     {{1, 3, 3}, {2, 1, 4}, {2, 2, 5}, {2, 3, 6}}},
    {"repeat", HEAD "3*0.5\n1 2*7\n", {1, 2, 3}, {1, 2, 3}, 3, kRows, 0, 2,
     {{1, 1, 0.5f}, {1, 3, 0.5f}, {2, 1, 1}, {2, 2, 7}, {2, 3, 7}}},
    {"empty_field_keeps_previous", HEAD "1,2,3\n4,,6\n", {1, 2, 3}, {1, 2, 3}, 3, kRows, 0, 2,
     {{2, 1, 4}, {2, 2, 2}, {2, 3, 6}}},
    {"slash_keeps_previous", HEAD "1 2 3\n7 / 8 9\n10 11 12\n", {1, 2, 3}, {1, 2, 3}, 3, kRows,
     0, 3, {{2, 1, 7}, {2, 2, 2}, {2, 3, 3}, {3, 1, 10}}},
    {"record_over_two_lines", HEAD "1 2\n3\n4 5 6\n", {1, 2, 3}, {1, 2, 3}, 3, kRows, 0, 2,
     {{1, 3, 3}, {2, 1, 4}, {3, 1, kUntouched}}},
    {"extra_values_ignored", HEAD "1 2 3 4 5\n6 7 8 9\n", {1, 2, 3}, {1, 2, 3}, 3, kRows, 0, 2,
     {{1, 3, 3}, {2, 1, 6}, {2, 3, 8}, {1, 4, kUntouched}}},
    {"five_values_continue_to_eight", HEAD "1 2 3 4 5\n6 7 8\n11 12 13 14 15 16 17 18\n",
     {1, 8}, {1, 2}, 8, kRows, 0, 2, {{1, 1, 1}, {1, 2, 8}, {2, 1, 11}, {2, 2, 18}}},
    {"empty_lines_skipped", HEAD "\n1 2 3\n\n   \n4 5 6\n\n", {1, 2, 3}, {1, 2, 3}, 3, kRows, 0,
     2, {{1, 1, 1}, {2, 1, 4}, {3, 1, kUntouched}}},
    {"cr_lf", "'T'\r\n'a' 'b'\r\n1 2 3\r\n4 5 6\r\n", {1, 2, 3}, {1, 2, 3}, 3, kRows, 0, 2,
     {{1, 3, 3}, {2, 3, 6}}},
    {"no_final_newline", HEAD "1 2 3\n4 5 6", {1, 2, 3}, {1, 2, 3}, 3, kRows, 0, 2,
     {{2, 1, 4}, {2, 3, 6}}},
    {"word_in_record_3", HEAD "1 2 3\n\n4 5 6\n7 x 9\n1 1 1\n", {1, 2, 3}, {1, 2, 3}, 3, kRows,
     1, -1, {{1, 1, 1}, {2, 3, 6}, {3, 1, kUntouched}}, " WHILE READING   3 th DATA LINE\n"},
    {"end_inside_header", "'Only a title'\n", {1}, {1}, 1, kRows, 1, -1, {{1, 1, kUntouched}},
     " WHILE READING   2 th HEADER LINE\n"},
    {"end_inside_record", HEAD "1 2 3\n4 5\n", {1, 2, 3}, {1, 2, 3}, 3, kRows, 0, 1,
     {{1, 1, 1}, {2, 1, kUntouched}, {2, 2, kUntouched}}},
    {"empty_data_part", HEAD, {1, 2, 3}, {1, 2, 3}, 3, kRows, 0, 0, {{1, 1, kUntouched}}},
    {"capacity_exact", HEAD "1 2 3\n4 5 6\n7 8 9\n", {1, 2, 3}, {1, 2, 3}, 3, 3, 0, 3,
     {{3, 3, 9}}, " The array size has been reached\n"},
    {"capacity_short", HEAD "1 2 3\n4 5 6\n7 8 9\n1 1 1\n2 2 2\n", {1, 2, 3}, {1, 2, 3}, 3, 3, 0,
     3, {{3, 3, 9}}, " The array size has been reached\n"},
    {"capacity_zero", HEAD "1 2 3\n", {1, 2, 3}, {1, 2, 3}, 3, 0, 0, 0, {},
     " The array size has been reached\n"},
    {"capacity_negative", HEAD "1 2 3\n", {1, 2, 3}, {1, 2, 3}, 3, -4, 0, 0, {},
     " The array size has been reached\n"},
    {"two_variables_one_array_column", HEAD "1 2 3\n", {1, 3}, {2, 2}, 3, kRows, 0, 1,
     {{1, 2, 3}, {1, 1, kUntouched}}},
    {"one_file_column_two_array_columns", HEAD "1 2 3\n4 5 6\n", {2, 2}, {1, 3}, 2, kRows, 0, 2,
     {{1, 1, 2}, {1, 3, 2}, {2, 1, 5}, {2, 3, 5}, {1, 2, kUntouched}}},
    {"no_header_lines", "1 2\n3 4\n", {2}, {4}, 2, kRows, 0, 2, {{1, 4, 2}, {2, 4, 4}}, nullptr,
     0},
    {"array_column_above_capacity", HEAD "1 2\n", {1, 2}, {1, 9}, 2, kRows, 2, 1,
     {{1, 1, 1}, {1, kCols, 2}}, " ==> RESET array col nb =   4\n"},
    {"array_column_below_one", HEAD "1 2\n", {1, 2}, {0, 2}, 2, kRows, 2, 1,
     {{1, 1, 1}, {1, 2, 2}}, " ==> RESET array col nb =   1\n"},
    {"file_column_zero", HEAD "1 2\n", {0, 2}, {1, 2}, 2, kRows, 1, -1, {{1, 1, kUntouched}},
     " WRONG READER SET-UP\n"},
    {"file_column_above_nfcol", HEAD "1 2\n", {1, 3}, {1, 2}, 2, kRows, 1, -1,
     {{1, 1, kUntouched}}, " WRONG READER SET-UP\n"},
    {"nfcol_above_99", HEAD "1 2\n", {1, 2}, {1, 2}, 100, kRows, 1, -1, {{1, 1, kUntouched}},
     " WRONG READER SET-UP\n"},
};

class Getfreal : public ::testing::TestWithParam<Case>, public testsupport::ConsoleCapture {
 protected:
  fs::path dir;
  // Column-major store of the values read, kRows rows by kCols columns, filled with kUntouched
  // before each test.
  std::vector<float> rdat;

  void SetUp() override {
    iocom.lpause = 0;
    dir = fs::temp_directory_path() / ("torvanik_getfreal_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    rdat.assign(kRows * kCols, kUntouched);
    // The reader settings are one shared global, so resetting them keeps one test's columns and
    // record values out of the next test.
    readrealsetup = Readrealsetup{};
  }
  // Closes the unit that error cases leave open before the directory that holds its file is
  // removed.
  void TearDown() override {
    unit_close(kUnit);
    fs::remove_all(dir);
  }
  // Writes in binary, so the text reaches the file byte for byte, including the carriage returns
  // of the cr_lf case.
  std::string write(const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  void setup(const std::vector<int>& jfcol, const std::vector<int>& jcol, int nfcol,
             int iskip = 2) {
    Readrealsetup& s = readrealsetup;
    s.ndisp = 3;
    s.iskip = iskip;
    s.ititle = iskip >= 1 ? 1 : 0;
    s.iheader = iskip >= 2 ? 2 : 0;
    s.nvar = static_cast<int>(jfcol.size());
    for (int k = 1; k <= s.nvar; ++k) {
      s.jfcol[k] = jfcol[static_cast<std::size_t>(k - 1)];
      s.jcol[k] = jcol[static_cast<std::size_t>(k - 1)];
    }
    s.nfcol = nfcol;
  }
  // The reader uses maxlines as the column stride, so this index must use the capacity of the
  // case: with maxlines 3, cell(3, 3) is element 2 + 2 * 3 = 8.
  float cell(int row, int col, int maxlines = kRows) const {
    return rdat[static_cast<std::size_t>((row - 1) + (col - 1) * maxlines)];
  }
};

}  // namespace

TEST_P(Getfreal, ReadsTheRecordsOfTheFile) {
  const Case& t = GetParam();
  const std::string path = write("data.txt", t.file);
  ASSERT_TRUE(unit_open(kUnit, path, UnitMode::read));
  setup(t.jfcol, t.jcol, t.nfcol, t.iskip);
  // The starting values are ones no successful path returns, so any result the reader leaves unset
  // stays visible; nlines -1 marks the cases that must not touch it.
  int ierr = -9, nlines = -1, ncol = -1;
  // maxlines and kCols tell getfreal the row and column capacity of rdat.
  getfreal(ierr, nlines, ncol, rdat.data(), t.maxlines, kCols, "data.txt", kUnit, 1);
  const std::string said = text();
  EXPECT_EQ(ierr, t.ierr) << said;
  EXPECT_EQ(nlines, t.nlines) << said;
  for (const Cell& c : t.cells)
    EXPECT_EQ(cell(c.row, c.col, t.maxlines), c.value) << "row " << c.row << " col " << c.col << "\n" << said;
  if (t.says) {
    EXPECT_TRUE(says(t.says)) << said;
  }
  // Only ierr 1 leaves the unit open and back at the file's first line; ierr 0 and ierr 2 both end
  // with the file closed and the closing message shown.
  if (t.ierr == 1) {
    // The error path leaves the file open at its first line.
    EXPECT_TRUE(unit_isopen(kUnit));
    std::string line;
    ASSERT_TRUE(rline(kUnit, line));
    EXPECT_EQ(line, std::string(t.file).substr(0, line.size()));
  } else {
    EXPECT_FALSE(unit_isopen(kUnit));
    EXPECT_TRUE(says(" input file data.txt closed\n")) << said;
  }
}

// Each instance is named after its case, so a failure points straight at its row of kCases.
INSTANTIATE_TEST_SUITE_P(Cases, Getfreal, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A value outside the float range is stored as an infinity of its sign, NaN is stored as NaN, and
// neither counts as an error.
TEST_F(Getfreal, NanAndOverflowAreStoredAsGfortranReadsThem) {
  ASSERT_TRUE(unit_open(kUnit, write("d.txt", HEAD "NaN 1e40 -1e40\n"), UnitMode::read));
  setup({1, 2, 3}, {1, 2, 3}, 3);
  int ierr = -9, nlines = -1, ncol = -1;
  getfreal(ierr, nlines, ncol, rdat.data(), kRows, kCols, "d.txt", kUnit, 1);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(nlines, 1);
  EXPECT_TRUE(std::isnan(cell(1, 1)));
  EXPECT_EQ(cell(1, 2), INFINITY);
  EXPECT_EQ(cell(1, 3), -INFINITY);
}

// The first file leaves 1, 2, 3 in the record. In the second file, the null field before the first
// comma and the field closed by the slash still read 0, not those earlier values.
TEST_F(Getfreal, ANullInTheFirstRecordOfASecondFileReadsZero) {
  ASSERT_TRUE(unit_open(kUnit, write("a.txt", HEAD "1 2 3\n"), UnitMode::read));
  setup({1, 2, 3}, {1, 2, 3}, 3);
  int ierr = -9, nlines = -1, ncol = -1;
  getfreal(ierr, nlines, ncol, rdat.data(), kRows, kCols, "a.txt", kUnit, 1);
  ASSERT_EQ(nlines, 1);
  ASSERT_TRUE(unit_open(kUnit, write("b.txt", HEAD ",5,/\n"), UnitMode::read));
  getfreal(ierr, nlines, ncol, rdat.data(), kRows, kCols, "b.txt", kUnit, 1);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(nlines, 1);
  EXPECT_EQ(cell(1, 1), 0.0f);
  EXPECT_EQ(cell(1, 2), 5.0f);
  EXPECT_EQ(cell(1, 3), 0.0f);
  // The record keeps the last values read.
  EXPECT_EQ(readrealsetup.rr[2], 5.0f);
}

// With no variables and nfcol 0, nothing is stored: three data lines give "0 lines" read and no
// capacity message, and the file is still closed.
TEST_F(Getfreal, NoVariablesStoreNothing) {
  ASSERT_TRUE(unit_open(kUnit, write("n.txt", HEAD "1\n2\n3\n"), UnitMode::read));
  setup({}, {}, 0);
  int ierr = -9, nlines = -1, ncol = -1;
  getfreal(ierr, nlines, ncol, rdat.data(), kRows, kCols, "n.txt", kUnit, 0);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(nlines, 0);
  EXPECT_EQ(ncol, 0);
  for (float v : rdat) EXPECT_EQ(v, kUntouched);
  EXPECT_FALSE(unit_isopen(kUnit));
  EXPECT_FALSE(says("array size")) << text();
  EXPECT_TRUE(says(" Actually read   :     0 lines\n")) << text();
}

TEST_F(Getfreal, AUnitWithNoFileTakesTheErrorPathAtItsFirstLine) {
  unit_close(kUnit);
  int ierr = -9, nlines = -1, ncol = -1;
  setup({1}, {1}, 1);
  getfreal(ierr, nlines, ncol, rdat.data(), kRows, kCols, "gone.txt", kUnit, 0);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(nlines, -1);
  EXPECT_TRUE(says(" WHILE READING   1 th HEADER LINE\n")) << text();
  setup({1}, {1}, 1, 0);
  getfreal(ierr, nlines, ncol, rdat.data(), kRows, kCols, "gone.txt", kUnit, 0);
  EXPECT_EQ(ierr, 1);
  EXPECT_TRUE(says(" WHILE READING   1 th DATA LINE\n")) << text();
}

// Array column 9 is beyond the four columns given, so variable 2 is moved to column 4 in the
// global settings, ierr becomes 2 and ncol reports 4. The console then asks the user to go back to
// the settings and read the file again.
TEST_F(Getfreal, ArrayColumnResetStaysInTheRecordOnlyAndNcolFollowsIt) {
  ASSERT_TRUE(unit_open(kUnit, write("c.txt", HEAD "1 2\n"), UnitMode::read));
  setup({1, 2}, {1, 9}, 2);
  int ierr = -9, nlines = -1, ncol = -1;
  getfreal(ierr, nlines, ncol, rdat.data(), kRows, kCols, "c.txt", kUnit, 0);
  EXPECT_EQ(ierr, 2);
  EXPECT_EQ(ncol, kCols);
  EXPECT_EQ(readrealsetup.jcol[2], kCols);
  const std::string want =
      "          variable nb   =   2\n"
      " array col nb to fill   =   9\n"
      " max array col nb       =   4\n"
      " ==> RESET array col nb =   4\n"
      " ==> NEED TO GO BACK TO SETTINGS\n"
      " ==> AND READ THE FILE AGAIN\n";
  EXPECT_TRUE(says(want)) << text();
}
