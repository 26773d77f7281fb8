/*
 * Provides the shared helpers of the PostScript device tests: reading and writing files, a
 * Ghostscript check of a plot file, and a fixture that runs each test in its own folder. SetUp
 * makes a temporary folder named from the process id and test name, moves into it, fills the angle
 * tables once per process, resets the colours and clears the captured output. open_plot and
 * close_plot queue the Return answers before calling intplinit and intplend. TearDown closes any
 * open plot, goes back to the starting folder, and keeps the working folder only when the test
 * failed.
 */
#include "ps_fixture.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "device_ps/psdevice.h"
#include "numeric/angles.h"
#include "plot/device.h"
#include "plot/plt1blk.h"
#include "plot/plt2blk.h"
#include "test_colours.h"

namespace fs = std::filesystem;
using namespace torvanik;

namespace pstest {

std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  // A missing or unreadable file gives "", so a comparison against a golden file fails instead of
  // throwing.
  if (!f) return "";
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void spit(const fs::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary);
  f << text;
}

namespace {
// Runs cmd through the shell and returns its output; status gets pclose's result, or -1 when popen
// fails.
std::string run(const std::string& cmd, int& status) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) {
    status = -1;
    return out;
  }
  std::array<char, 4096> buf{};
  std::size_t n = 0;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  status = pclose(p);
  return out;
}

int count_lines_starting(const std::string& text, const std::string& prefix) {
  int n = 0;
  for (const auto& l : lines_of(text)) {
    // rfind starting at position 0 can only match at the start, so this is a prefix test.
    if (l.rfind(prefix, 0) == 0) ++n;
  }
  return n;
}
}  // namespace

void expect_valid_ps(const fs::path& p, int pages) {
  const std::string q = "'" + p.string() + "'";
  int st = 0;
  // The page count of the device, printed after the file has run.
  const std::string gs = run("timeout 60 gs -q -dSAFER -dBATCH -dNOPAUSE -sPAPERSIZE=a4 -sDEVICE=nullpage " +
                                 q + " -c 'currentpagedevice /PageCount get ==' 2>&1",
                             st);
  EXPECT_EQ(st, 0) << p << ": Ghostscript exit status\n" << gs;
  // Matching "rror" catches both "Error" and "error".
  EXPECT_EQ(gs.find("rror"), std::string::npos) << p << ":\n" << gs;
  const std::vector<std::string> out = lines_of(gs);
  ASSERT_FALSE(out.empty()) << p;
  // The last output line is the page count printed by the -c code after the file.
  EXPECT_EQ(out.back(), std::to_string(pages)) << p << ": pages shown\n" << gs;
  const std::string text = slurp(p);
  EXPECT_EQ(count_lines_starting(text, "%%Page:"), pages) << p << ": page lines";
  // The trailer must end the file: "%%Pages: N", then "%%EOF", then nothing after its newline.
  const std::regex trailer(R"(%%Pages: *([0-9]+)\n%%EOF\n$)");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, trailer)) << p << ": no trailer";
  EXPECT_EQ(std::stoi(m[1].str()), pages) << p << ": trailer count";
}

fs::path golden_dir() {
  if (const char* src = std::getenv("TORVANIK_SRC")) return fs::path(src) / "tests/device_ps/golden";
  return fs::path("golden");
}

void set_test_colours(bool colour) {
  testsupport::test_colours(colour);
  plt2blk.red[9] = plt2blk.green[9] = plt2blk.blue[9] = 0.0f;
  plt2blk.lastcolor = 1;
  plt2blk.textfont = 1;
  plt2blk.textsize = 0.5f;
  plt2blk.linewidth = 0.02f;
}

void PsTest::SetUp() {
  // Static, so trigoset runs only once per process.
  static bool angles = false;
  home_ = fs::current_path();
  const ::testing::TestInfo* ti = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string tag = std::string(ti->test_suite_name()) + "_" + ti->name();
  for (char& c : tag) {
    // Parameterised test names contain '/', which would otherwise create nested folders.
    if (c == '/') c = '_';
  }
  work_ = fs::temp_directory_path() / ("torvanik_ps_" + std::to_string(::getpid()) + "_" + tag);
  // Removes anything left over in a folder with the same name.
  fs::remove_all(work_);
  fs::create_directories(work_);
  fs::current_path(work_);
  if (!angles) {
    trigoset();
    angles = true;
  }
  set_test_colours(true);
  out.str("");
}

void PsTest::TearDown() {
  // Completes any plot still open while the working folder is still current.
  intplabort();
  fs::current_path(home_);
  if (!HasFailure()) fs::remove_all(work_);
}

void PsTest::open_plot(const std::string& name, bool colour) {
  set_test_colours(colour);
  type("\n\n");
  std::string n = name;
  intplinit(n, 2);
  ASSERT_TRUE(intplopened());
  scm2de();
  // Gives 0.02 cm in points; with the scale of 28.35 set by scm2de, that is 0.567.
  intslinewidth(0.02f * plt1blk.scale);
  intstextsize(0.5f);
  intstextfont(1);
}

void PsTest::close_plot() {
  type("\n");
  intplend();
  ASSERT_FALSE(intplopened());
}

std::vector<std::string> PsTest::body(const std::string& name) {
  std::vector<std::string> all = lines_of(slurp(work_ / name));
  std::vector<std::string> b;
  bool in = false;
  for (const auto& l : all) {
    if (l == "% Ready to go") {
      in = true;
      continue;
    }
    // Collection stops at the first showpage, so only the first page's lines are returned.
    if (l == "showpage" || l == "%%Trailer") break;
    if (in && l.rfind("%%Page:", 0) != 0) b.push_back(l);
  }
  return b;
}

}  // namespace pstest
