// A row of a well data file longer than the line bound, read through the well data input
// (main menu 100) as each data type: a number that the bound cuts is read as unknown,
// never as its first digits; the values wholly before it keep theirs, those after it are
// unknown too, and the next row is read from its own line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/iocom.h"
#include "console_capture.h"
#include "datafile/colreader.h"
#include "reader_setup.h"
#include "well/readwell.h"
#include "well/welldat.h"

using namespace torvanik;
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBound = 65536;

struct Console : testsupport::ConsoleCapture {
  explicit Console(const std::string& typed) : ConsoleCapture(typed) { iocom.lpause = 0; }
};

// Row r (1..3) of variable k: a number of its own, 60 where the bound cuts it.
float value(int r, int k) { return static_cast<float>(100 * r + k); }

TEST(LongRows, ANumberCutAtTheLineBoundIsUnknownInEveryDataType) {
  struct Case {
    int type;
    int nvar;  // variables of the type, file columns 1..nvar
    int cut;   // the variable whose number the bound cuts, on row 2
  } cases[] = {
      {100, 4, 2},  // P1Az; C1 and C2 lie past it
      {110, 5, 5},  // AzCmax, the last
      {200, 7, 4},  // C2; RB, DEVI, HAZI past it
      {210, 8, 8},  // AzCmax, the last
      {300, 2, 2},  // CAL, the last
  };
  const fs::path path =
      fs::temp_directory_path() / ("longrows_" + std::to_string(::getpid()) + ".txt");
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    // Row 2: the numbers before the cut one, blanks up to the bound, then "60" from the
    // last character kept (its "0" is the first one skipped), then the others.
    std::string row2;
    for (int k = 1; k < c.cut; ++k) row2 += " " + std::to_string(static_cast<int>(value(2, k)));
    row2.resize(kBound - 1, ' ');
    row2 += "60";
    for (int k = c.cut + 1; k <= c.nvar; ++k)
      row2 += " " + std::to_string(static_cast<int>(value(2, k)));
    row2 += std::string(70000 - row2.size(), ' ');
    std::string text = "'Long row'\n";
    for (int k = 1; k <= c.nvar; ++k) text += " v" + std::to_string(k);
    text += "\n";
    for (int r = 1; r <= 3; ++r) {
      if (r == 2) {
        text += row2 + "\n";
        continue;
      }
      for (int k = 1; k <= c.nvar; ++k) text += " " + std::to_string(static_cast<int>(value(r, k)));
      text += "\n";
    }
    std::ofstream(path, std::ios::binary) << text;

    {
      Console con("");
      welldat = Welldat{};
      int id = 0;
      wdtype(id, 5);
      readwell2(5);
    }
    // Change the type, read the file, the header set-up and the correspondence as they
    // stand, read, leave.
    Console con("100\n" + std::to_string(c.type) + "\n99\n1000\n" + path.string() +
                "\n99\n99\n1000\n99\n");
    readwell2(2);
    ASSERT_EQ(welldat.idtypwd[welldat.itypwd], c.type);
    EXPECT_EQ(welldat.ndat, 3);
    for (int k = 1; k <= c.nvar; ++k) {
      const float* col = welldat.rwd1.col(welldat.jcol[k]);
      EXPECT_EQ(col[0], value(1, k)) << "row 1, variable " << k;
      if (k < c.cut)
        EXPECT_EQ(col[1], value(2, k)) << "row 2, variable " << k;
      else
        EXPECT_TRUE(std::isnan(col[1])) << "row 2, variable " << k << ": " << col[1];
      EXPECT_EQ(col[2], value(3, k)) << "row 3, variable " << k;
    }
    EXPECT_TRUE(con.says(" line 4 of file " + path.string() +
                         "\n is longer than 65536 characters\n"
                         " ==> THE REST OF THE LINE IS SKIPPED\n"
                         " ==> THE VALUES FROM CHARACTER 65536 ON ARE UNKNOWN\n"))
        << con.text();
    EXPECT_TRUE(con.says(" 1 of 3 records holds a value that is not a finite number"));
  }
  fs::remove(path);
}

// Header lines longer than the bound, read by the data reader (title on line 1, three
// lines skipped, two rows of two values): a line from which no value is read, such as a
// LAS ~Other line, or a title followed by more text, loses no value, and its frame says
// none; a quoted title that the bound cuts is lost from its first character (the title
// stays Untitled), also one whose closing quote is the last character kept but is the
// first of a doubled one. The skip of the header reads line 1 again.
TEST(LongRows, AHeaderLineLongerThanTheBoundLosesNoValueButATitleCut) {
  std::string words;  // more than the bound of "word word ..."
  while (words.size() <= 70000) words += "word ";
  std::string caliper = "'Caliper log";  // then g up to the last character but one kept
  caliper.resize(kBound - 1, 'g');
  struct Case {
    const char* what;
    std::string head;  // three lines
    std::string title;
    std::vector<std::string> frames;
  } cases[] = {
      {"a LAS ~Other line", "'Caliper log'\n'a' 'b'\n~Other " + words + "\n", "Caliper log",
       {"line 3"}},
      {"a title of words", "'" + words + "'\n'a' 'b'\n~Other\n", "Untitled",
       {"line 1, unknown from 1", "line 1"}},
      {"a title, more text past the bound", "'Caliper log' " + words + "\n'a' 'b'\n~Other\n",
       "Caliper log", {"line 1", "line 1"}},
      {"a title closed on the last character kept, a doubled quote across the bound",
       caliper + "''s second half'\n'a' 'b'\n~Other\n", "Untitled",
       {"line 1, unknown from 1", "line 1"}},
      // Read whole: its first 50 characters, as long as the reader's title.
      {"the same title, a blank after its closing quote",
       caliper + "' 's second half'\n'a' 'b'\n~Other\n", caliper.substr(1, 50),
       {"line 1", "line 1"}},
  };
  const fs::path path =
      fs::temp_directory_path() / ("longhead_" + std::to_string(::getpid()) + ".txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(path, std::ios::binary) << c.head << "1 2\n3 4\n";
    Console con("");
    ASSERT_TRUE(unit_open(12, path.string(), UnitMode::read));
    set_reader(2, 2, 3);
    std::vector<float> rdat(2 * 4, -1.0f);
    int ierr = -9, nlines = -1, ncol = -1;
    getfreal(ierr, nlines, ncol, rdat.data(), 4, 2, path.string(), 12, 1);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(nlines, 2);
    EXPECT_EQ(rdat, (std::vector<float>{1, 3, -1, -1, 2, 4, -1, -1}));
    EXPECT_TRUE(con.says(" Read title from header: " + c.title + "\n"))
        << con.text().substr(0, 3000);
    EXPECT_EQ(con.long_line_frames(), c.frames);
  }
  fs::remove(path);
}

}  // namespace
