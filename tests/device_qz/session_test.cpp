// A whole torvanik_qz run that opens a plot where no display can be opened: the window
// device reports it in a frame that takes no answer, the plot takes its close as with a
// window, and the run goes on to its end, which then has exit status 1 (a plot that
// could not be shown).
#include <sys/wait.h>

#include <fstream>

#include "qz_fixture.h"

using namespace qztest;

namespace {

std::filesystem::path program() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path() / "torvanik_qz";
}

std::string slurp(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace

TEST(QzSession, NoDisplayReportsTheErrorAndFailsTheRun) {
  const auto prog = program();
  if (prog.empty() || !std::filesystem::exists(prog))
    GTEST_SKIP() << "torvanik_qz is not built next to this test program";
  ScratchDir dir;
  {
    // Return to the banner; 10 open plot: defaults, title; 20 close: its Return; 9999.
    std::ofstream in("typed");
    in << "\n10\ny\n\n20\n\n9999\n";
  }
  const std::string cmd = "env -u DISPLAY '" + prog.string() + "' < typed > console 2>&1";
  const int st = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 1);
  const std::string out = slurp("console");
  EXPECT_TRUE(has_in_order(out, {" OPENING QUARTZ WINDOW", " COULD NOT OPEN THE PLOT WINDOW",
                                 " => no display: DISPLAY is not set",
                                 " ===> NO PLOT: nothing will be drawn",
                                 " Ready to close the Quartz plot window",
                                 " The plot is closed: it had no window, nothing was drawn",
                                 " New value =          9999",
                                 " @ PROGRAM torvanik"}))
      << out;
  EXPECT_EQ(out.find("Bounds in pixels"), std::string::npos);
  EXPECT_EQ(out.find("===> HIT RETURN"), std::string::npos);
  EXPECT_EQ(out.find("already closed"), std::string::npos);
  EXPECT_EQ(slurp("kaden1_ini.txt"), " 1 1\n \n");
}
