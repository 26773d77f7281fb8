// The couple and category painters on the fixture page: console text, panels, symbols,
// work code column and scratch columns, one table over the page commands.
#include <string>
#include <vector>

#include "caliper/caliper.h"
#include "logpage_test_fixture.h"
#include "plot/attributes.h"
#include "plot/plt1blk.h"
#include "text_lines.h"
#include "well/welldat.h"

using namespace torvanik;
using namespace torvanik::testsupport;
using namespace torvanik::calipertest;

namespace {

// One report block: short code, label, retained count.
struct Block {
  // Printed padded with spaces to three characters as the first heading line of its block, so a
  // one-letter code such as "R" appears as " R  ".
  const char* code;
  const char* label;
  // Retained count printed in the block; summed over a panel's blocks it is also the number of
  // symbols that panel must hold.
  int m;
};
// One panel: title, subplot, annotation mode, the blocks drawn into it.
struct PanelWant {
  const char* title;
  // Mapped by subplotbox to the frame's x edges: 10 to 20 give 2 cm boxes from 5.5 cm, 33 onward 2
  // cm boxes from 19.5 cm, so 35 spans 23.5 to 25.5 cm.
  int isub;
  // Only 2 expects right-hand annotation texts; most pages give it to their last panel alone,
  // while command 360 gives it to none.
  int iannot;
  std::vector<Block> blocks;
};
// Selects which of the three painters paint() calls for a case.
enum class Painter { couple, cat8, cat7 };
struct PageCase {
  // Passed unchanged to the painter, which decides from it which panels to draw.
  int cmd;
  Painter painter;
  std::vector<PanelWant> panels;
  int workcol;  // 0: the work code column is not touched; 8 or 7: that scheme's codes
};

// Couple labels: the first letter of a couple code places Cmin and the second places Cmax against
// BS+cbsmin, BS+cbsmax and the saturation values, as each label spells out.
const char* const kRR = "Cmin < Cmax <BS+cbsmin";
const char* const kRG = "Cmin <BS+cbsmin< Cmax <BS+cbsmax";
const char* const kRE = "Cmin <BS+cbsmin<BS+cbsmax< Cmax <Cmaxsat";
const char* const kRS = "Cmin <BS+cbsmin<BS+cbsmax<Cmaxsat< Cmax";
const char* const kGG = "BS+cbsmin< Cmin < Cmax <BS+cbsmax";
const char* const kGE = "BS+cbsmin< Cmin <BS+cbsmax< Cmax <Cmaxsat";
const char* const kGS = "BS+cbsmin< Cmin <BS+cbsmax<Cmaxsat< Cmax";
const char* const kEE = "BS+cbsmax< Cmin < Cmax <Cmaxsat";
const char* const kES = "BS+cbsmax< Cmin <Cminsat & Cmaxsat< Cmax";
const char* const kSE = "BS+cbsmax<Cminsat< Cmin < Cmax <Cmaxsat";
const char* const kSS = "Cminsat< Cmin & Cmaxsat< Cmax";

// Category labels; kAE serves both ASE and ADE in the eight-category scheme, while the
// seven-category cases spell out their own single and double elongation labels.
const char* const kIsoR = "Isotropic restriction";
const char* const kIsoG = "Isotropic close to Gauge";
const char* const kWO = "Isotropic or undetermined elongation";
const char* const kARK = "Anisotropic restriction & Cmax // Top Hole";
const char* const kAR = "Anisotropic restriction & Cmax >< Top Hole";
const char* const kAE = "Anisotropic elongation & Cmax >< Top Hole";
const char* const kAEK = "Anisotropic elongation & Cmax // Top Hole";
const char* const kAK = "Anisotropic deformation & Cmax // Top Hole";

// Panels of each case are listed in the order the painter draws and prints them, since both the
// console text and got[k] are compared position by position.
const std::vector<PageCase>& cases() {
  static const std::vector<PageCase> v = {
      {355, Painter::couple,
       {{"R+R", 10, 4, {{"R+R", kRR, 2}}}, {"R+G", 11, 4, {{"R+G", kRG, 2}}},
        {"R+E", 12, 4, {{"R+E", kRE, 2}}}, {"R+S", 13, 4, {{"R+S", kRS, 1}}},
        {"G+G", 14, 4, {{"G+G", kGG, 1}}}, {"G+E", 15, 4, {{"G+E", kGE, 3}}},
        {"G+S", 16, 4, {{"G+S", kGS, 1}}}, {"E+E", 17, 4, {{"E+E", kEE, 4}}},
        {"E+S", 18, 4, {{"E+S", kES, 2}}}, {"S+E", 19, 4, {{"S+E", kSE, 2}}},
        {"S+S", 20, 2, {{"S+S", kSS, 2}}}},
       0},
      {361, Painter::couple,
       {{"X+S", 35, 4, {{"R+S", kRS, 1}, {"G+S", kGS, 1}, {"E+S", kES, 2}, {"S+E", kSE, 2}}},
        {"S+S", 36, 2, {{"S+S", kSS, 2}}}},
       0},
      {356, Painter::cat8,
       {{"R", 13, 4, {{"R", kIsoR, 3}}}, {"ARK", 14, 4, {{"ARK", kARK, 2}}},
        {"AR", 15, 4, {{"AR", kAR, 2}}}, {"G", 16, 4, {{"G", kIsoG, 2}}},
        {"ASE", 17, 4, {{"ASE", kAE, 2}}}, {"AEK", 18, 4, {{"AEK", kAEK, 3}}},
        {"ADE", 19, 4, {{"ADE", kAE, 3}}}, {"WO", 20, 2, {{"WO", kWO, 6}}}},
       8},
      {357, Painter::cat8,
       {{"ASE", 33, 4, {{"ASE", kAE, 2}}}, {"ADE", 34, 2, {{"ADE", kAE, 3}}}},
       8},
      {358, Painter::cat7,
       {{"R", 13, 4, {{"R", kIsoR, 3}}}, {"G", 14, 4, {{"G", kIsoG, 2}}},
        {"WO", 15, 4, {{"WO", kWO, 6}}}, {"AK", 16, 4, {{"AK", kAK, 5}}},
        {"AR", 17, 4, {{"AR", kAR, 2}}},
        {"ASE", 18, 4, {{"ASE", "Single elongation & Cmax >< Top Hole", 2}}},
        {"ADE", 19, 2, {{"ADE", "Double elongation & Cmax >< Top Hole", 3}}}},
       7},
      {359, Painter::cat7,
       {{"ASE", 33, 4, {{"ASE", "Single elongation & Cmax >< Top Hole", 2}}},
        {"ADE", 34, 2, {{"ADE", "Double elongation & Cmax >< Top Hole", 3}}}},
       7},
      {360, Painter::cat7,
       {{"ASE", 33, 4, {{"ASE", "Single elongation & Cmax >< Top Hole", 2}}},
        {"ADE", 34, 4, {{"ADE", "Double elongation & Cmax >< Top Hole", 3}}}},
       7},
  };
  return v;
}

// resize cuts a longer string or fills a shorter one with spaces to exactly n characters, e.g. "R"
// with n 3 becomes "R  ".
std::string pad(const std::string& s, std::size_t n) {
  std::string r = s;
  r.resize(n, ' ');
  return r;
}

// Builds the two heading lines of one block, the code padded to 3 and the label to 45; n is the
// tested count, shared by every block of a page.
std::string blocktext(const Block& b, int n) {
  return reportblock(" " + pad(b.code, 3) + "\n " + pad(b.label, 45), n, b.m);
}

// The couple painter reads only the couple column; the two category painters also read the DC and
// RB flag columns and write their codes into the work column.
void paint(Painter p, int cmd, int i1, int i2, int n) {
  switch (p) {
    case Painter::couple: log_azcm_11cdcat_plot2(iwd_couple, i1, i2, n, cmd); break;
    case Painter::cat8:
      log_azcm_8hgcat_plot(iwd_work, iwd_couple, iwd_dctest, iwd_rbtest, i1, i2, n, cmd);
      break;
    case Painter::cat7:
      log_azcm_7hgcat_plot(iwd_work, iwd_couple, iwd_dctest, iwd_rbtest, i1, i2, n, cmd);
      break;
  }
}

}  // namespace

TEST_F(LogPageTest, FramesDrawNoPolygon) {
  // With every code absent nothing but frames is drawn: the polygons of the other tests
  // are the points and nothing else.
  for (int i = win.i1; i <= win.i2; ++i) welldat.iwd1(i, iwd_couple) = 0;
  // Command 355 draws the whole couple page, so frames and lines still appear although no row
  // falls in any couple.
  log_azcm_11cdcat_plot2(iwd_couple, win.i1, win.i2, win.n, 355);
  EXPECT_GT(recdev::count("deline"), 0);
  EXPECT_EQ(recdev::count("depolygon"), 0);
}

TEST_F(LogPageTest, PagesOfEveryCommand) {
  const auto& rows = logfixture();
  for (const PageCase& pc : cases()) {
    SCOPED_TRACE("command " + std::to_string(pc.cmd));
    // Called again for each case so every command starts from the fixture page, fresh columns and
    // an empty capture.
    SetUp();
    int isym0 = 0, icol0 = 0;
    float size0 = 0;
    // The symbol type, size and line colour taken in mode 3 here are compared with the same reads
    // after painting.
    ssymboltype(isym0, 3);
    ssymbolsize(size0, 3);
    slinecolor(icol0, 3);
    paint(pc.painter, pc.cmd, win.i1, win.i2, win.n);

    // Console text, byte for byte.
    // Tested: the rows whose couple or category was decided. The pair of j 22 has an
    // unknown caliper: its couple is undetermined (in no couple's count), its category WO.
    const int tested = pc.painter == Painter::couple ? kFixN - 1 : kFixN;
    // Blocks are concatenated panel by panel in case order, each carrying the same tested count.
    std::string want;
    for (const PanelWant& p : pc.panels)
      for (const Block& b : p.blocks) want += blocktext(b, tested);
    EXPECT_EQ(text(), want);

    // Panels: frame on the page box, annotation, title, symbols.
    const auto got = panels();
    // A wrong panel count stops the case here, before got[k] could be indexed past its end.
    ASSERT_EQ(got.size(), pc.panels.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
      const PanelWant& w = pc.panels[k];
      const Panel& g = got[k];
      SCOPED_TRACE(w.title);
      const auto [left, right] = expect_frame(g, w.isub, w.iannot, w.title, 1e-4);
      int m = 0;
      // For the X+S panel of 361 this sums 1 + 1 + 2 + 2 = 6 expected symbols.
      for (const Block& b : w.blocks) m += b.m;
      EXPECT_EQ(static_cast<int>(g.symbols.size()), m);
      for (std::size_t s = 0; s < g.symbols.size(); ++s) {
        EXPECT_GT(g.symbols[s].x, left);
        EXPECT_LT(g.symbols[s].x, right);
        // Deeper rows lower on the page (within one class: the single-class panels).
        if (w.blocks.size() == 1 && s > 0) {
          EXPECT_LT(g.symbols[s].y, g.symbols[s - 1].y);
        }
      }
    }

    // The work code column.
    for (int i = 1; i <= kFixRows; ++i) {
      const LogFixRow& f = rows[static_cast<std::size_t>(i - 1)];
      // Couple pages (workcol 0) must leave the fixture's sentinel in place; category pages must
      // write the fixture's expected code of that scheme.
      const int want_code = pc.workcol == 8 ? f.cat8 : pc.workcol == 7 ? f.cat7 : kSentinel;
      EXPECT_EQ(welldat.iwd1(i, iwd_work), want_code) << "row " << i;
    }

    // The attributes are as before.
    int isym = 0, icol = 0;
    float size = 0;
    ssymboltype(isym, 3);
    ssymbolsize(size, 3);
    slinecolor(icol, 3);
    EXPECT_EQ(isym, isym0);
    EXPECT_EQ(size, size0);
    EXPECT_EQ(icol, icol0);
  }
}

TEST_F(LogPageTest, ScratchColumnsAfterTheCouplePanels) {
  log_azcm_11cdcat_plot2(iwd_couple, win.i1, win.i2, win.n, 355);
  // S+S (j 17, 18) last, over the S+E rows (j 15, 16); row 4 keeps the third of the four
  // E+E rows (j 10, 11, 12, 21). The undetermined pair of j 22 is in no couple.
  EXPECT_EQ(welldat.rwd1(2, rwd_panelx), 127.5f);
  EXPECT_EQ(welldat.rwd1(2, rwd_panely), 530.0f);
  EXPECT_EQ(welldat.rwd1(3, rwd_panelx), 135.0f);
  EXPECT_EQ(welldat.rwd1(3, rwd_panely), 535.0f);
  EXPECT_EQ(welldat.rwd1(4, rwd_panelx), 90.0f);
  EXPECT_EQ(welldat.rwd1(4, rwd_panely), 505.0f);
  // Row 1 holds -1 in both scratch columns after the couple panels, unlike rows 2 to 4.
  EXPECT_EQ(welldat.rwd1(1, rwd_panelx), -1.0f);
  EXPECT_EQ(welldat.rwd1(1, rwd_panely), -1.0f);
}

TEST_F(LogPageTest, ShortWindowsGiveEmptyFrames) {
  struct Case {
    int i1, n;
    std::vector<int> retained;  // the eight panels of 356
  };
  // Windows i1 to i1 + n - 1: rows 2 to 4 fill the first three panels with one point each; row 8
  // alone fills only the fifth.
  for (const Case& c : {Case{2, 3, {1, 1, 1, 0, 0, 0, 0, 0}},     // rows j 1 to 3
                        Case{8, 1, {0, 0, 0, 0, 1, 0, 0, 0}}}) {  // row j 7 alone: ASE
    SCOPED_TRACE(c.i1);
    SetUp();
    log_azcm_8hgcat_plot(iwd_work, iwd_couple, iwd_dctest, iwd_rbtest, c.i1, c.i1 + c.n - 1, c.n,
                         356);
    const auto got = panels();
    ASSERT_EQ(got.size(), 8u);
    int empty = 0;
    for (std::size_t k = 0; k < 8; ++k) {
      EXPECT_TRUE(got[k].framed);
      EXPECT_EQ(static_cast<int>(got[k].symbols.size()), c.retained[k]) << k;
      if (got[k].symbols.empty()) ++empty;
    }
    // Follows from the retained lists: three filled of eight leaves 5 empty, one filled leaves 7.
    EXPECT_EQ(empty, c.n == 3 ? 5 : 7);
    const auto lines = lines_of(text());
    int zeros = 0;
    // Each empty panel still prints its block, so the count of zero retained lines must equal the
    // empty frames.
    for (const auto& l : lines) zeros += l == " Number of retained data =       0";
    EXPECT_EQ(zeros, empty);
    // Only the window rows get a code.
    EXPECT_EQ(welldat.iwd1(c.i1 + c.n, iwd_work), kSentinel);
  }
}

TEST_F(LogPageTest, RowsWithoutAFiniteAzCmaxOrDepthAreCountedNotDrawn) {
  // Both rows stay R+R: the count below stays 2 while the R+R panel draws no point.
  welldat.rwd1(2, welldat.jcol[welldat.islot[islot_azcmax]]) = kFixNaN;  // j 1, R+R
  welldat.rwd1(20, welldat.jcol[welldat.islot[islot_depth]]) = kFixNaN;  // j 19, R+R
  log_azcm_11cdcat_plot2(iwd_couple, win.i1, win.i2, win.n, 355);
  const auto lines = lines_of(text());
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[1], " R+R");
  EXPECT_EQ(lines[4], " Number of retained data =       2");
  const auto got = panels();
  ASSERT_EQ(got.size(), 11u);
  EXPECT_TRUE(got[0].symbols.empty());
  EXPECT_EQ(got[1].symbols.size(), 2u);
  // No coordinate handed to the recording device is NaN or infinite.
  EXPECT_TRUE(all_finite(recdev::calls()));
}

TEST_F(LogPageTest, ClassificationWrittenStraightFromTheWorkColumns) {
  // Rows 2..9 with codes and flags written directly, old work codes 99.
  struct Row {
    int c, d, r, want8, want7;
  };
  const Row rows[] = {
      {110, 1, 1, 80, 30}, {15, 0, 1, 99, 99}, {15, 1, 0, 99, 40}, {60, 2, 0, 99, 40},
      {60, 1, 2, 99, 60},  {30, 0, 9, 10, 10}, {100, 1, 1, 70, 70}, {50, 1, 0, 60, 40},
  };
  const auto fill = [&] {
    int i = 2;
    for (const Row& r : rows) {
      welldat.iwd1(i, iwd_couple) = r.c;
      welldat.iwd1(i, iwd_dctest) = r.d;
      welldat.iwd1(i, iwd_rbtest) = r.r;
      welldat.iwd1(i, iwd_work) = 99;
      ++i;
    }
  };
  // The eight-category painter classifies for any command; 0 draws and writes nothing.
  fill();
  // Command 0 still writes every window row's code but prints and draws nothing.
  log_azcm_8hgcat_plot(iwd_work, iwd_couple, iwd_dctest, iwd_rbtest, 2, 9, 8, 0);
  for (int i = 2; i <= 9; ++i) EXPECT_EQ(welldat.iwd1(i, iwd_work), rows[i - 2].want8) << i;
  // Row 10 is just past the window 2 to 9 and keeps the sentinel.
  EXPECT_EQ(welldat.iwd1(10, iwd_work), kSentinel);
  EXPECT_EQ(text(), "");
  EXPECT_TRUE(recdev::calls().empty());
  // The seven-category painter classifies only for 358 to 362.
  for (int cmd : {357, 363, 0}) {
    fill();
    // 357, 363 and 0 each leave all eight old codes 99 in place.
    log_azcm_7hgcat_plot(iwd_work, iwd_couple, iwd_dctest, iwd_rbtest, 2, 9, 8, cmd);
    for (int i = 2; i <= 9; ++i) EXPECT_EQ(welldat.iwd1(i, iwd_work), 99) << cmd;
  }
  EXPECT_EQ(text(), "");
  EXPECT_TRUE(recdev::calls().empty());
  fill();
  log_azcm_7hgcat_plot(iwd_work, iwd_couple, iwd_dctest, iwd_rbtest, 2, 9, 8, 358);
  for (int i = 2; i <= 9; ++i) EXPECT_EQ(welldat.iwd1(i, iwd_work), rows[i - 2].want7) << i;
  // The couple painter answers 355 and 361 only.
  take();
  recdev::clear();
  // 356 is neither of the couple commands, so neither text nor lines may appear.
  log_azcm_11cdcat_plot2(iwd_couple, 2, 9, 8, 356);
  EXPECT_EQ(text(), "");
  EXPECT_EQ(recdev::count("deline"), 0);
}

TEST_F(LogPageTest, RowsOrColumnsOutOfRangeAreRefusedBeforeAnyUse) {
  struct Case {
    int painter;  // 11, 8 or 7
    int col, i1, i2, n;
  };
  // Each case has one bad value against a working call: a column of 6 or 0, a first row of 0 or
  // -5, a last row of 15001, or n of 23 for the eleven rows 14990 to 15000.
  for (const Case& c : {Case{11, 6, 2, 24, 23}, Case{11, 2, 0, 24, 25}, Case{8, 1, 2, 15001, 23},
                        Case{8, 0, 2, 24, 23}, Case{7, 1, 14990, 15000, 23},
                        Case{7, 1, -5, 24, 30}}) {
    SCOPED_TRACE(std::to_string(c.painter) + " " + std::to_string(c.i1));
    SetUp();
    if (c.painter == 11) log_azcm_11cdcat_plot2(c.col, c.i1, c.i2, c.n, 355);
    if (c.painter == 8) log_azcm_8hgcat_plot(c.col, 2, 3, 5, c.i1, c.i2, c.n, 356);
    if (c.painter == 7) log_azcm_7hgcat_plot(c.col, 2, 3, 5, c.i1, c.i2, c.n, 361);
    EXPECT_TRUE(says(" ROWS OR COLUMNS OUT OF RANGE\n")) << text();
    EXPECT_TRUE(says(c.painter == 11 ? " log_azcm_11cdcat_plot2\n"
                                     : c.painter == 8 ? " log_azcm_8hgcat_plot\n"
                                                      : " log_azcm_7hgcat_plot\n"));
    EXPECT_FALSE(says("Number of"));
    EXPECT_TRUE(recdev::calls().empty());
    // The sentinel in every fixture row shows the refusal came before any work code was written.
    for (int i = 1; i <= kFixRows; ++i) EXPECT_EQ(welldat.iwd1(i, iwd_work), kSentinel);
  }
}
