// The header readers go back to the start of the file after each look at it, and say so
// only when that was done: a file that cannot go back is closed and the line says that.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "console_capture.h"
#include "datafile/fileheader.h"

using namespace torvanik;

namespace {

// Each run gets its own capture, with the pause turned off so the output does not wait on input;
// closing unit 12 on the way out keeps a unit left open by a file run from reaching the next run.
struct Console : testsupport::ConsoleCapture {
  Console() { iocom.lpause = 0; }
  ~Console() { unit_close(12); }
};

// Three lines: a title, the column names "A B C", then one row of data; the title and name steps
// check their results against these.
const std::string kContent = "title\nA B C\n1 2 3\n";

// Opens unit 12 on the content: a regular file, or the read end of a pipe.
struct Source {
  bool pipe;
  std::string path;
  int fd = -1;
  explicit Source(bool is_pipe) : pipe(is_pipe) {
    if (pipe) {
      int p[2];
      // If the pipe cannot be made, fd stays -1 and path stays empty, so the unit_open assertion
      // fails the run.
      if (::pipe(p) != 0) return;
      (void)!::write(p[1], kContent.data(), kContent.size());
      ::close(p[1]);
      fd = p[0];
      // The /dev/fd name lets unit_open reach the open read end by a path; a pipe cannot go back
      // to its start, so the pipe run exercises the failed rewind.
      path = "/dev/fd/" + std::to_string(fd);
    } else {
      // The process id in the name keeps test processes running at the same time off each other's
      // file.
      path = ::testing::TempDir() + "rewind_" + std::to_string(::getpid()) + ".txt";
      std::FILE* f = std::fopen(path.c_str(), "wb");
      if (!f) return;
      std::fputs(kContent.c_str(), f);
      std::fclose(f);
    }
  }
  ~Source() {
    if (fd >= 0) ::close(fd);
    if (!pipe) std::remove(path.c_str());
  }
};

}  // namespace

TEST(HeaderRewind, SaidOnlyWhenDone) {
  struct Step {
    const char* what;
    std::function<void(const std::string&)> call;
  };
  // Three names of 11 blanks, captured by reference by the getfnamcol step; after the call,
  // names[2] holds the third column name, "C".
  std::vector<std::string> names(3, std::string(11, ' '));
  const Step steps[] = {
      {"showfhead1",
       [](const std::string& f) {
         int ierr = -1;
         showfhead1(ierr, f, 12, 2, 2, 1, 2);
       }},
      {"showfhead1 at the end of the file",
       [](const std::string& f) {
         int ierr = -1;
         showfhead1(ierr, f, 12, 5, 2, 1, 2);
         EXPECT_EQ(ierr, 1);
       }},
      {"getftitle1 with its report",
       [](const std::string& f) {
         int ierr = -1;
         std::string title(20, ' ');
         getftitle1(ierr, title, f, 12, 1, 0);
         EXPECT_EQ(std::string(trimmed(title)), "title");
       }},
      {"getftitle1 silent on success",
       [](const std::string& f) {
         int ierr = -1;
         std::string title(20, ' ');
         getftitle1(ierr, title, f, 12, 1, 1);
       }},
      {"getfnamcol",
       [&names](const std::string& f) {
         int ierr = -1;
         getfnamcol(ierr, names.data(), 3, 3, f, 12, 2, 0);
         EXPECT_EQ(ierr, 0);
         EXPECT_EQ(std::string(trimmed(names[2])), "C");
       }},
  };
  // Every step runs once on a regular file and once on a pipe, each with a fresh console and
  // source.
  for (const Step& s : steps) {
    for (bool pipe : {false, true}) {
      Console con;
      Source src(pipe);
      ASSERT_TRUE(unit_open(12, src.path, UnitMode::read)) << s.what;
      s.call(src.path);
      const std::string t = con.text();
      const std::string what = std::string(s.what) + (pipe ? " (pipe)" : " (file)");
      // On a pipe the line must not claim a rewind, must say the unit was closed, and unit 12 must
      // really be closed.
      if (pipe) {
        EXPECT_EQ(t.find("IS REWOUND"), std::string::npos) << what << "\n" << t;
        EXPECT_NE(t.find(" COULD NOT BE REWOUND: IT IS CLOSED\n"), std::string::npos)
            << what << "\n"
            << t;
        EXPECT_FALSE(unit_isopen(12)) << what;
      } else {
        EXPECT_EQ(t.find("COULD NOT BE REWOUND"), std::string::npos) << what;
        // Back at the start.
        std::string line;
        ASSERT_TRUE(rline(12, line)) << what;
        EXPECT_EQ(line, "title") << what;
      }
    }
  }
}
