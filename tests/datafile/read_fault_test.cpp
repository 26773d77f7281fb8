// A read that the system refuses (an input/output error, a descriptor that is a folder)
// is no end of the file: the list reader gives it its own status, and the header readers
// and the data reader name the cause in a frame that asks nothing; the records stored
// before it are kept. Also the notes of the load report on records that ran over more
// than one line of the file and on records that hold a value that is not a finite number.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "console/runstop.h"
#include "console_capture.h"
#include "datafile/colreader.h"
#include "datafile/fileheader.h"
#include "reader_setup.h"

using namespace torvanik;
namespace fs = std::filesystem;

namespace {

constexpr int kUnit = 12;
// /proc/self/mem opens as a regular file whose first read fails with EIO (nothing is
// mapped at address 0).
const std::string kEio = "/proc/self/mem";
const std::string kEioLine = std::string(" the file cannot be read: ") + std::strerror(EIO) + "\n";

// The console with the pause of the frame tails on: a frame that paused would take the
// line typed, which must stay unread.
struct Console : testsupport::ConsoleCapture {
  Console() : ConsoleCapture("the next answer\n") { iocom.lpause = 1; }
  ~Console() { unit_close(kUnit); }
  void expect_no_pause() {
    EXPECT_EQ(unread(), "the next answer\n") << text();
    EXPECT_EQ(text().find("HIT RETURN"), std::string::npos) << text();
  }
};

struct Files {
  fs::path dir = fs::temp_directory_path() / ("torvanik_rdfault_" + std::to_string(::getpid()));
  Files() { fs::create_directories(dir); }
  ~Files() { fs::remove_all(dir); }
  std::string write(const std::string& name, const std::string& text) const {
    const fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
};

// getfreal over a file of two header lines and `data`, nvar variables read from nfcol file
// columns into three array columns of 10 rows, at report level inter. Returns nlines; the
// read must succeed (ierr 0).
int read_records(const Files& files, const std::string& data, int nvar, int nfcol, int inter) {
  EXPECT_TRUE(unit_open(kUnit, files.write("d.txt", "'T'\n'a' 'b' 'c'\n" + data),
                        UnitMode::reread));
  set_reader(nvar, nfcol);
  std::vector<float> rdat(10 * 3, 0.0f);
  int ierr = -1, nlines = -1, ncol = -1;
  getfreal(ierr, nlines, ncol, rdat.data(), 10, 3, "d.txt", kUnit, inter);
  EXPECT_EQ(ierr, 0);
  return nlines;
}

}  // namespace

TEST(ListReadFault, AFailedReadIsNoEndOfFile) {
  Console con;
  ASSERT_TRUE(unit_open(kUnit, kEio, UnitMode::read));
  float x = 5.0f;
  {
    ListRead rd(kUnit);
    rd(x);
    EXPECT_EQ(rd.iostat(), ListRead::iostat_system_error);
    EXPECT_TRUE(rd.system_error());
    EXPECT_EQ(rd.read_errno(), EIO);
    EXPECT_FALSE(rd.ok());
    EXPECT_EQ(x, 5.0f);
  }
  // The end of a file that reads is still the end.
  Files files;
  ASSERT_TRUE(unit_open(kUnit, files.write("short.txt", "1\n"), UnitMode::read));
  ListRead rd(kUnit);
  int a = 0, b = 7;
  rd(a)(b);
  EXPECT_EQ(rd.iostat(), -1);
  EXPECT_FALSE(rd.system_error());
  EXPECT_EQ(rd.read_errno(), 0);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 7);
}

TEST(ListReadFault, LinesOfARecordAreCounted) {
  struct Case {
    const char* text;
    int items;
    int lines;
  } cases[] = {
      {"1 2 3\n", 3, 1},
      {"1 2\n3\n", 3, 2},
      {"1\n\n   \n2\n3 4 5\n", 3, 3},  // blank lines passed over are not counted
      {"1 2 / 9\n4\n", 3, 1},          // a slash ends the record on its line
      {"'a\nb' 2\n", 2, 2},            // a quoted text over two lines
      {"2*1\n", 2, 1},
  };
  Console con;
  Files files;
  for (const Case& c : cases) {
    ASSERT_TRUE(unit_open(kUnit, files.write("r.txt", c.text), UnitMode::read));
    ListRead rd(kUnit);
    std::string t;
    rd(t);
    for (int k = 2; k <= c.items; ++k) {
      float v = 0;
      rd(v);
    }
    EXPECT_EQ(rd.iostat(), 0) << c.text;
    EXPECT_EQ(rd.lines(), c.lines) << c.text;
  }
}

// Each header reader, on a file whose every read fails: its own status, the cause named,
// never the end of the file, no pause, the run failed.
TEST(HeaderReadersFault, TheCauseIsNamedAndNothingIsAsked) {
  struct Step {
    const char* what;
    std::function<int()> call;
    const char* says;
  };
  const Step steps[] = {
      {"showfhead1",
       [] {
         int ierr = -1;
         showfhead1(ierr, kEio, kUnit, 3, 2, 1, 2);
         return ierr;
       },
       " WHILE READING   1 th LINE\n IN FILE: /proc/self/mem\n"},
      {"getftitle1, the title line",
       [] {
         int ierr = -1;
         std::string title(20, ' ');
         getftitle1(ierr, title, kEio, kUnit, 1, 0);
         EXPECT_EQ(std::string(title, 0, 8), "Untitled");
         return ierr;
       },
       " WHILE TRYING TO READ TITLE IN   1 th LINE\n"},
      {"getftitle1, a line before the title",
       [] {
         int ierr = -1;
         std::string title(20, ' ');
         getftitle1(ierr, title, kEio, kUnit, 2, 1);
         return ierr;
       },
       " READING ERROR WHILE SKIPPING   1 th LINE\n"},
      {"getfnamcol, the name line",
       [] {
         int ierr = -1;
         std::vector<std::string> names(3, std::string(11, ' '));
         getfnamcol(ierr, names.data(), 3, 3, kEio, kUnit, 1, 0);
         EXPECT_EQ(names[0], "File.col.1 ");
         return ierr;
       },
       " WHILE TRYING TO READ HEADERS IN   1 th LINE\n IN FILE: /proc/self/mem\n"},
      {"getfnamcol, a line before the names",
       [] {
         int ierr = -1;
         std::vector<std::string> names(3, std::string(11, ' '));
         getfnamcol(ierr, names.data(), 3, 3, kEio, kUnit, 2, 0);
         return ierr;
       },
       " WHILE SKIPPING   1 th LINE\n IN FILE: /proc/self/mem\n"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Console con;
    ASSERT_TRUE(unit_open(kUnit, kEio, UnitMode::reread));
    EXPECT_EQ(s.call(), ierr_file_unreadable);
    EXPECT_TRUE(con.says(std::string(s.says))) << con.text();
    EXPECT_TRUE(con.says(kEioLine)) << con.text();
    EXPECT_TRUE(con.says(" ***                   ERROR                    ***\n")) << con.text();
    EXPECT_FALSE(con.says("END OF FILE")) << con.text();
    con.expect_no_pause();
    EXPECT_TRUE(run_failed());
  }
}

// The content of a file that reads keeps the paths of the file's own faults: the end of
// the file within the lines shown is still a warning that pauses.
TEST(HeaderReadersFault, TheEndOfAFileThatReadsIsStillItsEnd) {
  Console con;
  Files files;
  ASSERT_TRUE(unit_open(kUnit, files.write("two.txt", "'T'\n'a'\n"), UnitMode::reread));
  int ierr = -1;
  showfhead1(ierr, "two.txt", kUnit, 3, 2, 1, 2);
  EXPECT_EQ(ierr, 1);
  EXPECT_TRUE(con.says(" REACHED END OF FILE\n")) << con.text();
  EXPECT_FALSE(con.says("cannot be read")) << con.text();
  EXPECT_EQ(con.unread(), "");  // the warning's pause took the line
}

TEST(GetfrealFault, AnIoErrorInTheHeaderLinesStoresNothingAndAsksNothing) {
  Console con;
  ASSERT_TRUE(unit_open(kUnit, kEio, UnitMode::reread));
  set_reader(2, 2);
  std::vector<float> rdat(4 * 2, -7.0f);
  int ierr = -1, nlines = -1, ncol = -1;
  getfreal(ierr, nlines, ncol, rdat.data(), 4, 2, "mem", kUnit, 0);
  EXPECT_EQ(ierr, ierr_file_unreadable);
  EXPECT_EQ(nlines, 0);
  EXPECT_TRUE(con.says(" WHILE READING   1 th HEADER LINE\n IN FILE: mem\n" + kEioLine +
                       " ==> THE DATA ARE INCOMPLETE:     0 records stored\n"
                       " input file mem closed\n"))
      << con.text();
  EXPECT_FALSE(con.says("END OF FILE")) << con.text();
  EXPECT_FALSE(con.says("Actually read")) << con.text();
  EXPECT_FALSE(unit_isopen(kUnit));
  con.expect_no_pause();
}

// The descriptor of the unit becomes a folder once the first block of the file has been
// read (the wait before each read of the descriptor is the moment; the title read, which
// rewinds, makes the first one): the read that follows fails with EISDIR in the middle of
// the data.
namespace {
int g_waits = 0;
int g_folder = -1;
void folder_after_first_block(int fd) {
  if (++g_waits == 3) ::dup2(g_folder, fd);
}
}  // namespace

TEST(GetfrealFault, AFolderMidReadKeepsTheRecordsBeforeItAndIsNoEnd) {
  Console con;
  Files files;
  constexpr int kRecords = 2000;  // far more than one block of the stream
  std::string text = "'Title'\n'a' 'b'\n";
  for (int i = 1; i <= kRecords; ++i) text += std::to_string(i) + " 0.5\n";
  ASSERT_TRUE(unit_open(kUnit, files.write("big.txt", text), UnitMode::reread));
  g_folder = ::open(files.dir.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(g_folder, 0);
  g_waits = 0;
  set_input_wait(folder_after_first_block);
  set_reader(2, 2);
  std::vector<float> rdat(kRecords * 2, -7.0f);
  int ierr = -1, nlines = -1, ncol = -1;
  getfreal(ierr, nlines, ncol, rdat.data(), kRecords, 2, "big.txt", kUnit, 0);
  set_input_wait(nullptr);
  ::close(g_folder);
  EXPECT_EQ(ierr, ierr_file_unreadable);
  EXPECT_GT(nlines, 0);
  EXPECT_LT(nlines, kRecords);
  for (int i = 1; i <= nlines; ++i) ASSERT_EQ(rdat[static_cast<std::size_t>(i - 1)], i);
  const std::string next = std::to_string(nlines + 1);
  EXPECT_TRUE(con.says(" WHILE READING" + std::string(next.size() < 3 ? 3 - next.size() : 0, ' ') +
                       " " + next + " th DATA LINE\n IN FILE: big.txt\n the file cannot be read: " +
                       std::strerror(EISDIR) + "\n"))
      << con.text();
  EXPECT_FALSE(con.says("Actually read")) << con.text();
  EXPECT_FALSE(unit_isopen(kUnit));
  con.expect_no_pause();
}

TEST(GetfrealReport, NotesOnLongRecordsAndOnValuesThatAreNotFinite) {
  const std::string finite = " a value that is not a finite number: check the file\n";
  struct Case {
    const char* name;
    const char* data;
    int nvar, nfcol;
    int nlines;
    std::string notes;  // the report's notes before its closing line; empty: none
  } cases[] = {
      {"one line each", "1 2 3\n4 5 6\n", 3, 3, 2, ""},
      {"every record over two lines", "1 2\n3 4\n5 6\n7 8\n", 3, 3, 2,
       " each record ran over 2 lines: check the file columns\n"},
      {"the last line cut short is no record", "1 2\n3 4\n5 6\n", 3, 3, 1,
       " each record ran over 2 lines: check the file columns\n"},
      {"every record over three lines", "1\n2\n3\n4\n5\n6\n", 3, 3, 2,
       " each record ran over 3 lines: check the file columns\n"},
      {"some records", "1 2 3\n4 5\n6\n7 8 9\n", 3, 3, 3,
       " 1 of 3 records ran over more than one line: check the file columns\n"},
      {"over two and over three lines", "1 2\n3\n4\n5\n6\n", 3, 3, 2,
       " 2 of 2 records ran over more than one line: check the file columns\n"},
      {"blank lines between records", "1 2 3\n\n4 5 6\n\n", 3, 3, 2, ""},
      {"finite values", "1 2 3\n4 5 6\n3.4e38 -3.4e38 1e-45\n", 3, 3, 3, ""},
      {"one NaN", "1 NaN 3\n4 5 6\n", 3, 3, 2, " 1 of 2 records holds" + finite},
      {"every spelling", "nan 2 3\nInf 5 6\n7 8 -Infinity\n1 2 3\n", 3, 3, 4,
       " 3 of 4 records hold" + finite},
      {"beyond single precision", "1 1e39 3\n4 5 -1e39\n7 8 9\n", 3, 3, 3,
       " 2 of 3 records hold" + finite},
      {"in a file column that is not stored", "1 2 NaN\n4 5 Inf\n", 2, 3, 2, ""},
      {"over two lines and not finite", "1 2\nNaN\n", 3, 3, 1,
       " each record ran over 2 lines: check the file columns\n 1 of 1 records holds" + finite},
  };
  Files files;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int inter : {0, 1}) {
      Console con;
      iocom.lpause = 0;
      EXPECT_EQ(read_records(files, c.data, c.nvar, c.nfcol, inter), c.nlines);
      if (!c.notes.empty()) {
        // In the report, before the closing line, with no pause.
        EXPECT_TRUE(con.says(c.notes + " input file d.txt closed\n")) << con.text();
      } else {
        EXPECT_FALSE(con.says("check the file")) << con.text();
      }
      EXPECT_FALSE(con.says("HIT RETURN")) << con.text();
    }
  }
}
