// Column data file writers: the records of both layouts, long records, the header with
// the run information, the checks of counts and columns, and a file that fails.
#include "datafile/colwriter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "console/fmtio.h"
#include "console_capture.h"
#include "fixed_machine.h"
#include "console/iocom.h"
#include "platform/sysplatform.h"
#include "shell/runinfo.h"

using namespace torvanik;

namespace {

constexpr int kFileUnit = 44;

class ColWriter : public ::testing::Test, public testsupport::ConsoleCapture {
 protected:
  std::ostringstream file;
  void SetUp() override {
    iocom.lpause = 0;
    testsupport::fixed_machine();
    smaininfo2("torvanik   ", " 1.0", "2024-06-07");
    unit_attach(kFileUnit, nullptr, &file);
    out.str("");
  }
  void TearDown() override {
    unit_attach(kFileUnit, nullptr, nullptr);
    unit_close(kFileUnit);
    sysoverrides.clear();
  }
};

// A data set of nrows x ncols, variable k in column k, names "v1".."vn" of 16 characters.
struct Set {
  int nrows, ncols;
  std::vector<float> rdat;
  std::vector<std::string> names;
  std::vector<int> jcol;
  Set(int r, int c) : nrows(r), ncols(c), rdat(static_cast<std::size_t>(r * c)) {
    for (int k = 1; k <= c; ++k) {
      names.push_back(padcut("v" + std::to_string(k), 16));
      jcol.push_back(k);
      for (int i = 1; i <= r; ++i) at(i, k) = static_cast<float>(k) + 0.5f * static_cast<float>(i);
    }
  }
  float& at(int i, int j) { return rdat[static_cast<std::size_t>((i - 1) + (j - 1) * nrows)]; }
};

// writereal6 silently (inter 1) into the attached file unit with ioca 0.
void write6(Set& s, int ifmt, int ihdt, std::string_view title, int nlines, int nvar,
            int nvarmax = -1, int unit = kFileUnit) {
  int ioca = 0;
  std::string outname(80, ' ');
  writereal6(ifmt, ihdt, ioca, unit, outname, "in.txt", title, "WELL", "Depth,C1", 100,
             s.rdat.data(), s.nrows, s.ncols, nlines, s.names.data(), s.jcol.data(),
             nvarmax < 0 ? s.ncols : nvarmax, nvar, 1);
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream is(text);
  std::string l;
  while (std::getline(is, l)) v.push_back(l);
  return v;
}

}  // namespace

// The two record layouts byte for byte: title, names and rows, with values that need
// the whole field, do not fit it, are negative zero or not a number.
TEST_F(ColWriter, RecordsOfBothLayouts) {
  Set s(3, 4);
  s.names[0] = padcut("Depth", 16);
  s.names[1] = padcut("C1", 16);
  s.names[2] = "RBCmax_relative1";
  s.names[3] = padcut("P1Az", 16);
  const float vals[3][4] = {{1234.5f, 21.34f, 1.0e10f, -0.00001f},
                            {-1234.5f, 99999999.0f, -1.0e9f, 0.00005f},
                            {0.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f, -21.34f}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 4; ++j) s.at(i, j) = vals[i - 1][j - 1];
  struct Case {
    int ifmt;
    std::string text;
  } cases[] = {
      {1,
       " 'A title,  two blanks'\n"
       " 'Depth           '\t'C1              '\t'RBCmax_relative1'\t'P1Az            '\t\n"
       "       1234.5000\t        21.3400\t***************\t        -0.0000\t\n"
       "      -1234.5000\t 100000000.0000\t***************\t         0.0000\t\n"
       "          0.0000\t            NaN\t         1.0000\t       -21.3400\t\n"},
      {2,
       " 'A title,  two blanks'\n"
       " Depth           C1              RBCmax_relative P1Az           \n"
       "       1234.5000         21.3400 ***************         -0.0000\n"
       "      -1234.5000  100000000.0000 ***************          0.0000\n"
       "          0.0000             NaN          1.0000        -21.3400\n"},
  };
  for (const Case& c : cases) {
    file.str("");
    write6(s, c.ifmt, 1, padcut("     A title,  two blanks  ", 80), 3, 4);
    EXPECT_EQ(file.str(), c.text) << "layout " << c.ifmt;
  }
  // A title of blanks only: one blank between the apostrophes; no row, no name.
  file.str("");
  write6(s, 1, 1, std::string(80, ' '), 0, 0);
  EXPECT_EQ(file.str(), " ' '\n \n");
  file.str("");
  write6(s, 2, 1, std::string(80, ' '), 0, 0);
  EXPECT_EQ(file.str(), " ' '\n\n");
}

// Records longer than 20 (TAB) or 100 (blank) items go on in continuation records:
// without the leading blank in the TAB layout, with it in the blank layout.
TEST_F(ColWriter, LongRecordsContinue) {
  struct Case {
    int ifmt, nvar, per;
  } cases[] = {{1, 21, 20}, {1, 40, 20}, {1, 45, 20}, {2, 101, 100}, {2, 100, 100}};
  for (const Case& c : cases) {
    Set s(2, c.nvar);
    file.str("");
    write6(s, c.ifmt, 1, "t", 2, c.nvar);
    const auto l = lines(file.str());
    const int per_rec = (c.nvar + c.per - 1) / c.per;
    ASSERT_EQ(l.size(), static_cast<std::size_t>(1 + 3 * per_rec)) << c.ifmt << " " << c.nvar;
    for (int rec = 0; rec < 3; ++rec) {
      int k = 0;  // items seen so far in this logical record
      for (int part = 0; part < per_rec; ++part) {
        const std::string& t = l[static_cast<std::size_t>(1 + rec * per_rec + part)];
        const int items = std::min(c.per, c.nvar - k);
        std::string want = c.ifmt == 1 && part == 0 ? " " : "";
        for (int m = 0; m < items; ++m) {
          const int var = k + m + 1;
          if (rec == 0) {
            want += c.ifmt == 1 ? "'" + s.names[static_cast<std::size_t>(var - 1)] + "'\t"
                                : " " + fmt_a(s.names[static_cast<std::size_t>(var - 1)], 15);
          } else {
            const std::string f = fmt_f(s.at(rec, var), 15, 4);
            want += c.ifmt == 1 ? f + "\t" : " " + f;
          }
        }
        EXPECT_EQ(t, want) << "layout " << c.ifmt << " nvar " << c.nvar << " record " << rec
                           << " part " << part;
        k += items;
      }
    }
  }
}

// Records written into a file, edited in place in the buffer of its unit, are the records
// written through a stream: both layouts, continued records, more rows than the buffer
// holds, values of every sign and size.
TEST_F(ColWriter, RecordsInAFileAreTheRecordsOfAStream) {
  namespace fs = std::filesystem;
  const fs::path p =
      fs::temp_directory_path() / ("torvanik_colrows_" + std::to_string(::getpid()) + ".txt");
  Set s(300, 130);
  for (int i = 1; i <= s.nrows; ++i)
    for (int j = 1; j <= s.ncols; ++j)
      s.at(i, j) = static_cast<float>((i * 131 + j * 7) % 2001) * 0.37f - 370.0f;
  s.at(1, 1) = -0.0f;
  s.at(2, 2) = 1.0e12f;
  s.at(3, 3) = std::numeric_limits<float>::quiet_NaN();
  s.at(4, 4) = -99999.99995f;
  for (int ifmt : {1, 2}) {
    file.str("");
    write6(s, ifmt, 1, "t", s.nrows, s.ncols);
    const std::string streamed = file.str();
    unit_attach(kFileUnit, nullptr, nullptr);
    ASSERT_TRUE(unit_open(kFileUnit, p.string(), UnitMode::write));
    write6(s, ifmt, 1, "t", s.nrows, s.ncols);
    unit_close(kFileUnit);
    unit_attach(kFileUnit, nullptr, &file);
    std::ifstream f(p, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_GT(written.size(), UnitOut::size);
    EXPECT_EQ(written, streamed) << "layout " << ifmt;
  }
  fs::remove(p);
}

// The full header: run information without the command line (the code is set back),
// the data information, separators; the user line only for the codes 0 and 1.
TEST_F(ColWriter, FullHeaderDropsTheCommandLine) {
  ssubinfo2("logplot    ", " 4.2", "2024-05-30");
  scmndinfo(500);
  Set s(1, 1);
  s.names[0] = padcut("Depth", 16);
  s.at(1, 1) = 1234.5f;
  const std::string sep = " " + std::string(43, '-') + "\n";
  const std::string tail = sep +
                           " WELL DATA\n"
                           " type name       : Depth,C1\n"
                           " type id         :    100\n"
                           " input file name : in.txt\n"
                           " output file name:  \n"
                           " title           : T\n"
                           " nb of variables :      1\n"
                           " nb of data      :      1\n" +
                           sep + " 'T'\n 'Depth           '\t\n       1234.5000\t\n";
  const std::string head = sep + " Run on 2024-09-14 at 08:05:31\n";
  const std::string prog =
      " Main program : torvanik v1.0 on 2024-06-07\n"
      " Subroutine 1 : logplot v4.2 on 2024-05-30\n";
  // The "output file name:" line shows the name the unit's file has: the attached
  // unit of the test has none.
  for (int code = 0; code <= 3; ++code) {
    int c = code;
    swpinfo(c, 1);
    file.str("");
    write6(s, 1, 2, "T", 1, 1);
    const std::string user = code <= 1 ? " By geo on rig7\n" : "";
    const std::string sys = lines(file.str()).at(code <= 1 ? 3 : 2) + "\n";
    EXPECT_EQ(sys.rfind(" System : Linux", 0), 0u) << sys;
    EXPECT_EQ(file.str(), head + user + sys + prog + tail) << "code " << code;
    int now = -1;
    swpinfo(now, 3);
    EXPECT_EQ(now, code);
  }
}

// Counts and columns outside the caller's arrays: an error frame, nothing written, no
// array element read (the sanitizer build catches any read outside).
TEST_F(ColWriter, OutOfBoundsNothingWritten) {
  struct Case {
    const char* why;
    int nlines, nvar, nvarmax, badcol;
  } cases[] = {
      {"line count pb", 4, 2, 3, 0},     {"line count pb", -1, 2, 3, 0},
      {"variable count pb", 3, 4, 3, 0}, {"variable count pb", 3, -1, 3, 0},
      {"column pb", 3, 3, 3, 4},         {"column pb", 3, 3, 3, -2},
  };
  for (const Case& c : cases) {
    Set s(3, 3);
    s.jcol.resize(3);
    if (c.badcol != 0) s.jcol[2] = c.badcol;
    file.str("");
    out.str("");
    write6(s, 1, 2, "t", c.nlines, c.nvar, c.nvarmax);
    EXPECT_EQ(file.str(), "") << c.why;
    EXPECT_NE(out.str().find(std::string(" ") + c.why + "\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(" ==> NOTHING WRITTEN\n"), std::string::npos);
    EXPECT_EQ(out.str().find("WRITING COMPLETED"), std::string::npos);
  }
  // The extracted-rows writer: a search interval outside the rows of the array.
  Set s(3, 2);
  const int test[3] = {1, 1, 1};
  for (auto [first, last] : {std::pair{0, 2}, std::pair{2, 4}, std::pair{-5, 9}}) {
    int ifmt = 1, ihdt = 3, ioca = 0;
    std::string outname(80, ' ');
    file.str("");
    out.str("");
    writextreal1(ifmt, ihdt, ioca, kFileUnit, outname, "in.txt", "t", "WELL", "x", 1, first, last,
                 test, 1, s.rdat.data(), 3, 2, 3, s.names.data(), s.jcol.data(), 2, 2, 1);
    EXPECT_EQ(file.str(), "");
    EXPECT_NE(out.str().find(" search interval pb\n"), std::string::npos);
  }
}

// The extracted rows: the rows of the interval whose test value matches, in order, and
// the counts of the parameters block and of the summary.
TEST_F(ColWriter, ExtractedRowsAndCounts) {
  Set s(6, 1);
  const int test[6] = {1, 0, 1, 1, 0, 1};
  struct Case {
    int first, last, itest;
    std::vector<int> rows;
  } cases[] = {{1, 6, 1, {1, 3, 4, 6}}, {2, 5, 1, {3, 4}}, {2, 5, 0, {2, 5}},
               {1, 6, 7, {}},           {4, 3, 1, {}},     {6, 6, 1, {6}}};
  for (const Case& c : cases) {
    int ifmt = 2, ihdt = 3, ioca = 0;
    std::string outname(80, ' ');
    file.str("");
    out.str("");
    writextreal1(ifmt, ihdt, ioca, kFileUnit, outname, "in.txt", "t", "WELL", "x", 1, c.first,
                 c.last, test, c.itest, s.rdat.data(), 6, 1, 6, s.names.data(), s.jcol.data(), 1, 1,
                 1);
    const auto l = lines(file.str());
    ASSERT_EQ(l.size(), 21 + c.rows.size());
    EXPECT_EQ(l[19], " 't'");
    for (std::size_t k = 0; k < c.rows.size(); ++k)
      EXPECT_EQ(l[21 + k], " " + fmt_f(s.at(c.rows[k], 1), 15, 4));
    const std::string n = fmt_i(static_cast<int>(c.rows.size()), 6);
    const std::string searched = fmt_i(c.last - c.first + 1, 6);
    EXPECT_EQ(l[16], " Number of searched data  = " + searched);
    EXPECT_EQ(l[17], " Number of extracted data = " + n);
    EXPECT_NE(out.str().find("\n   SAVED                 = " + n + "\n"), std::string::npos);
    EXPECT_NE(out.str().find("\n   IN SEARCH INTERVAL    = " + searched + "\n"), std::string::npos);
  }
}

// A count of 10000 does not fit the four columns of the summary.
TEST_F(ColWriter, LargeCountInTheSummary) {
  Set s(10000, 1);
  write6(s, 2, 1, "t", 10000, 1);
  EXPECT_EQ(lines(file.str()).size(), 10002u);
  EXPECT_NE(out.str().find("\n NUMBER OF SAVED LINES   = ****\n"), std::string::npos);
}

// A unit that refuses the records: an error frame, no claim of success, the data in
// memory unchanged.
TEST_F(ColWriter, FailedWriteIsNoSuccess) {
  std::ostream refusing(nullptr);  // every write fails
  unit_attach(kFileUnit, nullptr, &refusing);
  Set s(3, 2);
  const std::vector<float> before = s.rdat;
  write6(s, 1, 2, "t", 3, 2);
  EXPECT_EQ(s.rdat, before);
  const std::string o = out.str();
  EXPECT_NE(o.find(" could not be written whole\n Input/output error\n ==> THE FILE IS INCOMPLETE\n"),
            std::string::npos)
      << o;
  EXPECT_NE(o.find(" WRITING FAILED\n"), std::string::npos);
  EXPECT_EQ(o.find("WRITING COMPLETED"), std::string::npos);
  EXPECT_EQ(o.find("NUMBER OF SAVED"), std::string::npos);
}
