// The well data input: what it keeps between calls and what lives for one call only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "console_capture.h"
#include "well/readwell.h"
#include "well/welldat.h"

using namespace torvanik;
namespace fs = std::filesystem;

namespace {

struct Console : testsupport::ConsoleCapture {
  explicit Console(const std::string& typed = "") : ConsoleCapture(typed) { iocom.lpause = 0; }
};

// A small well file of type 100 (four records by default) in a scratch folder.
struct WellFile {
  fs::path path;
  explicit WellFile(const std::string& records = "10.0 5.0 22.0 21.0\n10.5 6.0 22.0 21.0\n"
                                                 "11.0 7.0 22.0 21.0\n11.5 8.0 22.0 21.0\n") {
    path = fs::temp_directory_path() / ("readwell_" + std::to_string(::getpid()) + ".txt");
    std::ofstream f(path);
    f << "'Four rows'\nDepth P1Az C1 C2\n" << records;
  }
  ~WellFile() { fs::remove(path); }
};

void startup() {
  Console c;
  welldat = Welldat{};
  int id = 0;
  wdtype(id, 5);
  readwell2(5);
}

// Answers that read the file as type 100: change type to 100, read, the file name, then
// the header set-up answers given, the correspondence, read, and leave.
std::string read100(const WellFile& f, const std::string& header_answers) {
  return "100\n100\n99\n1000\n" + f.path.string() + "\n" + header_answers + "99\n1000\n99\n";
}

TEST(Readwell, HeaderSettingsAreKeptUntilModeFourOrFive) {
  WellFile f;
  startup();
  {
    // Four lines shown by default; the user lowers it to 2.
    Console c(read100(f, "100\n2\n99\n"));
    readwell2(2);
    EXPECT_TRUE(c.says("==>Line nb:   4 = Data"));
    EXPECT_EQ(welldat.ndat, 4);
  }
  {
    // The next call shows two lines only.
    Console c(read100(f, "99\n"));
    readwell2(2);
    EXPECT_TRUE(c.says("==>Line nb:   2 = Header: Column names"));
    EXPECT_FALSE(c.says("==>Line nb:   3"));
  }
  {
    Console c(read100(f, "99\n"));
    readwell2(4);  // back to 4, 2, 1, 2 and nothing else
    EXPECT_EQ(c.text(),
              " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n"
              " @ subroutine readwell              v5.1 2019-07-26\n"
              " @=================================================\n"
              " INITIALIZING WELL DATA INPUT\n");
    readwell2(2);
    EXPECT_TRUE(c.says("==>Line nb:   4 = Data"));
  }
}

TEST(Readwell, TypeChosenAndLeftUnreadIsForgotten) {
  startup();
  {
    Console c("100\n300\n99\n99\n");
    readwell2(2);
    EXPECT_TRUE(c.says(" Type name    : Depth,CAL\n"));
  }
  Console c("99\n");
  readwell2(2);
  // Nothing loaded: the type ready to read is 200 again; the data set is untouched.
  EXPECT_TRUE(c.says(" CURRENT DEFAULT TYPE:\n Type name    : Depth,P1Az,C1,C2,RB,DEVI,HAZI\n"));
  EXPECT_EQ(welldat.itypwd, 0);
}

TEST(Readwell, LoadedTypeIsOfferedAndAFailedReadEmptiesTheSet) {
  WellFile f;
  startup();
  {
    Console c(read100(f, "99\n"));
    readwell2(2);
    ASSERT_EQ(welldat.idtypwd[welldat.itypwd], 100);
    ASSERT_EQ(welldat.ndat, 4);
  }
  // The next call starts from the loaded type and proposes the loaded file; leaving the
  // reader without reading resets the set to NONE.
  Console c("1000\n" + f.path.string() + "\n99\n99\n99\n99\n");
  readwell2(2);
  EXPECT_TRUE(c.says(" CURRENT DEFAULT TYPE:\n Type name    : Depth,P1Az,C1,C2\n"));
  EXPECT_TRUE(c.says(" Default = " + f.path.filename().string() + "\n"));
  EXPECT_TRUE(c.says("INPUT FILE HAS NOT BEEN READ"));
  EXPECT_EQ(welldat.itypwd, 0);
  EXPECT_EQ(welldat.ndat, 0);
}

TEST(Readwell, ColumnNamesAreStoredInSixteenCharacters) {
  WellFile f;
  startup();
  Console c(read100(f, "99\n"));
  readwell2(2);
  ASSERT_EQ(welldat.ndat, 4);
  const char* names[] = {"Depth", "P1Az", "C1", "C2"};
  for (int j = 1; j <= nwdrcol; ++j) {
    std::string want = j <= 4 ? names[j - 1] : "Nodata." + std::to_string(j);
    want.resize(16, ' ');
    EXPECT_EQ(welldat.namcol[j], want) << j;
  }
}

}  // namespace

// The minimum and maximum of Depth and P1Az in the report after the read are those of the
// known values: no spelling of a value that is not a finite number takes a side.
TEST(Readwell, RangeReportOverTheKnownValues) {
  for (const char* s : {"NaN", "-nan", "Inf", "-Inf", "1e39", "-1e39"}) {
    SCOPED_TRACE(s);
    const std::string u(s);
    WellFile f(u + " 5.0 22.0 21.0\n10.5 " + u + " 22.0 21.0\n11.0 7.0 22.0 21.0\n" + u +
               " 8.0 22.0 21.0\n12.0 " + u + " 22.0 21.0\n12.5 9.5 22.0 21.0\n");
    startup();
    Console c(read100(f, "99\n"));
    readwell2(2);
    EXPECT_EQ(welldat.ndat, 6);
    EXPECT_TRUE(c.says(" | Depth    |   10.50 | |   12.50 |\n")) << c.text();
    EXPECT_TRUE(c.says(" | P1Az     |    5.00 | |    9.50 |\n")) << c.text();
  }
}
