// The selection file overlay on the recording device: where its points lie, and what it
// writes into the well data set.
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "caliper/caliper.h"
#include "logpage_test_fixture.h"
#include "well/welldat.h"

using namespace torvanik;
using namespace torvanik::testsupport;
using torvanik::calipertest::LogPageTest;

namespace {

// A selection file of the given rows (depth, AzCmax), eight columns, in /tmp.
std::string selfile(const std::string& tag, const std::vector<std::pair<float, float>>& rows) {
  const std::string name = "/tmp/tvk_cal_" + std::to_string(getpid()) + "_" + tag + ".txt";
  std::ofstream f(name);
  f << "'selection " << tag << "'\nDEPT C1 C2 P1AZ RB DEVI HAZI AZCMAX\n";
  for (const auto& r : rows) f << r.first << " 25 24 0 45 2 100 " << r.second << "\n";
  return name;
}

// The answers of one selection: file name, the two set-up menus left, read.
std::string answers(const std::string& file) { return file + "\n99\n99\n1000\n"; }

}  // namespace

TEST_F(LogPageTest, SelectionPointsAreDrawnAtTheirOwnValues) {
  const std::string bo = selfile("bo", {{350, 10}, {450, 20}, {500, 200}, {550, 40}, {650, 50}});
  typed(answers(bo) + answers(bo));
  log_azcm_select_plot();
  const auto got = panels();
  ASSERT_EQ(got.size(), 2u);
  // BO in subplot 35 (23.5 to 25.5 cm), its rows 2 to 4; POW (the same file) in 36.
  EXPECT_NEAR(got[0].left, 23.5f, 1e-4);
  EXPECT_NEAR(got[0].right, 25.5f, 1e-4);
  EXPECT_TRUE(got[0].righttexts.empty());
  EXPECT_FALSE(got[1].righttexts.empty());
  EXPECT_TRUE(got[0].has_text("BO"));
  EXPECT_TRUE(got[1].has_text("POW"));
  ASSERT_EQ(got[0].symbols.size(), 3u);
  // AzCmax 200 is not folded: right of the frame, at 200 on the 0..180 axis.
  EXPECT_GT(got[0].symbols[1].x, got[0].right);
  EXPECT_NEAR(got[0].symbols[1].x, 23.5f + 200.0f / 180.0f * 2.0f, 1e-4);
  EXPECT_NEAR(got[0].symbols[0].x, 23.5f + 20.0f / 180.0f * 2.0f, 1e-4);
  // Depth 450 of the window 400..600 lies a quarter of the way down the box.
  EXPECT_NEAR(got[0].symbols[0].y, 17.5f - 0.25f * 15.0f, 1e-4);
  std::remove(bo.c_str());
}

TEST_F(LogPageTest, SelectionLongerThanTheWellWritesOnlyItsOwnColumns) {
  std::vector<std::pair<float, float>> rows;
  for (int i = 0; i < 30; ++i) rows.push_back({400.0f + 5.0f * static_cast<float>(i), 1.0f * i});
  const std::string f = selfile("long", rows);
  const auto saved = std::make_unique<Welldat>(welldat);
  const Welldat& before = *saved;
  typed(answers(f) + answers(f));
  log_azcm_select_plot();
  EXPECT_TRUE(says(" Total Number of data   =     30\n")) << text();
  for (int i = 26; i <= 30; ++i) {
    EXPECT_EQ(welldat.rwd1(i, rwd_seldepth), 400.0f + 5.0f * static_cast<float>(i - 1));
    EXPECT_EQ(welldat.rwd1(i, rwd_selaz), static_cast<float>(i - 1));
  }
  EXPECT_EQ(welldat.rwd1(31, rwd_seldepth), -1.0f);
  EXPECT_EQ(welldat.ndat, before.ndat);
  EXPECT_EQ(welldat.ncol, before.ncol);
  EXPECT_EQ(welldat.nvar, before.nvar);
  for (int k = 1; k <= nwdvar; ++k) {
    EXPECT_EQ(welldat.jcol[k], before.jcol[k]);
    EXPECT_EQ(welldat.jfcol[k], before.jfcol[k]);
    EXPECT_EQ(welldat.namvar[k], before.namvar[k]);
  }
  for (int k = 1; k <= nwdrcol; ++k) EXPECT_EQ(welldat.namcol[k], before.namcol[k]);
  // The well's own columns are untouched.
  for (int i = 1; i <= 30; ++i)
    for (int c = 1; c <= 8; ++c) {
      const float a = welldat.rwd1(i, c), b = before.rwd1(i, c);
      EXPECT_TRUE(a == b || (std::isnan(a) && std::isnan(b))) << i << " " << c;
    }
  std::remove(f.c_str());
}

// A selection file whose every Depth is unknown has nothing to place: the search says so,
// and the frame that skips the panel asks nothing either, so that the answers stay in
// step; nothing is drawn. A file with a known Depth keeps the frames it had: rows inside
// the window are drawn, known depths beyond it bring the frames that wait, as the same
// file without its unknown rows does. Each file holds two rows or more, so that the
// header display of the reader (four lines) ends within it.
TEST_F(LogPageTest, SelectionWithNoKnownDepthSkipsThePanelWithoutAPause) {
  struct Case {
    const char* what;
    std::vector<std::string> depths;
    int returns;  // lines the frames of one selection take
    int drawn;    // points drawn for one selection
    bool allunknown;
  } cases[] = {
      {"every depth unknown", {"NaN", "-nan", "Inf", "-Inf", "1e39"}, 0, 0, true},
      {"two rows, both unknown", {"NaN", "Infinity"}, 0, 0, true},
      {"one depth known, in the window", {"NaN", "450", "Inf"}, 0, 1, false},
      {"the known depths beyond Zbot", {"NaN", "700", "800"}, 2, 0, false},
      {"the known depths beyond Zbot, no unknown one", {"700", "800"}, 2, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const std::string name = "/tmp/tvk_cal_" + std::to_string(getpid()) + "_nodepth.txt";
    {
      std::ofstream f(name);
      f << "'picks'\nDEPT C1 C2 P1AZ RB DEVI HAZI AZCMAX\n";
      for (const std::string& d : c.depths) f << d << " 25 24 0 45 2 100 55\n";
    }
    iocom.lpause = 1;
    const std::string returns(static_cast<std::size_t>(c.returns), '\n');
    typed(answers(name) + returns + answers(name) + returns + "next answer\n");
    log_azcm_select_plot();
    EXPECT_EQ(unread(), "next answer\n") << text();
    const std::string t = text();
    auto times = [&](const std::string& s) {
      int k = 0;
      for (auto p = t.find(s); p != std::string::npos; p = t.find(s, p + 1)) ++k;
      return k;
    };
    EXPECT_EQ(times("HIT RETURN"), 2 * c.returns) << t;
    EXPECT_EQ(times(" INDICES PROBLEM OR FAILED SEARCH\n ==> ALL DEPTHS UNKNOWN\n"
                    " => SKIPPING PLOT\n"),
              c.allunknown ? 2 : 0)
        << t;
    EXPECT_EQ(times("ALL DEPTHS UNKNOWN"), c.allunknown ? 2 : 0);
    const auto got = panels();
    int points = 0;
    for (const auto& p : got) points += static_cast<int>(p.symbols.size());
    EXPECT_EQ(points, 2 * c.drawn);
    EXPECT_EQ(got.size(), c.drawn ? 2u : 0u);
    std::remove(name.c_str());
  }
}
