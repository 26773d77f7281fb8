// The synthetic well files under examples/: the generator writes exactly the copies kept
// in the repository, and the rows follow their documented patterns.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The examples folder is taken from the TORVANIK_SRC source root when that variable is set, and
// otherwise from two levels above the working directory, so without the variable these tests
// depend on the folder they are run from.
fs::path examples() {
  if (const char* src = std::getenv("TORVANIK_SRC")) return fs::path(src) / "examples";
  return fs::path("../../examples");
}

// The whole file is read in binary mode so line endings are compared byte for byte; a file that
// cannot be opened gives an empty string, which is why the callers assert that the kept copy is
// not empty.
std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Splits on newlines with getline; a final newline adds no empty entry, so a title, a header and N
// rows give N + 2 lines.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);) v.push_back(l);
  return v;
}

// The five type ids; for each one the generator writes, and the repository keeps, a file named
// synth<id>.txt.
const char* const kTypes[5] = {"100", "110", "200", "210", "300"};

TEST(SynthWell, GeneratorReproducesTheKeptFiles) {
  // The process id in the folder name keeps runs that happen at the same time apart.
  const fs::path out = fs::temp_directory_path() / ("synthwell_" + std::to_string(::getpid()));
  fs::create_directories(out);
  // The script path and the output folder are each wrapped in single quotes, so spaces in them
  // reach the script unbroken.
  const std::string cmd = "sh '" + (examples() / "synthwell.sh").string() + "' '" +
                          out.string() + "'";
  // std::system returns 0 only when the shell ran and the script ended with status 0.
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  for (const char* t : kTypes) {
    const std::string name = std::string("synth") + t + ".txt";
    const std::string kept = slurp(examples() / name);
    ASSERT_FALSE(kept.empty()) << name;
    // The generated file must match the kept copy exactly, byte for byte, whitespace included.
    EXPECT_EQ(slurp(out / name), kept) << name << " differs from the generator's output";
  }
  // The scratch folder is removed only when no ASSERT has ended the test earlier.
  fs::remove_all(out);
}

TEST(SynthWell, DemoModeReproducesTheKeptDemoWell) {
  const fs::path out = fs::temp_directory_path() / ("demowell_" + std::to_string(::getpid()));
  fs::create_directories(out);
  // The word demo, given before the output folder, selects the demo mode of the same script.
  const std::string cmd = "sh '" + (examples() / "synthwell.sh").string() + "' demo '" +
                          out.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  const std::string kept = slurp(examples() / "demowell.txt");
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(slurp(out / "demowell.txt"), kept) << "demowell.txt differs from the generator's output";
  EXPECT_FALSE(fs::exists(out / "synth200.txt")) << "the demo mode writes the demo well only";
  fs::remove_all(out);
}

// The demo well's intervals, read back from the kept file: row i (1-based) is at depth
// 1000 + 0.2(i-1); the values are checked against the intervals the generator documents.
TEST(SynthWell, DemoWellHoldsItsIntervals) {
  const auto rows = lines(slurp(examples() / "demowell.txt"));
  // 3002 lines: the title, the header and 3000 rows, with depths from 1000.0 to 1599.8 in steps of
  // 0.2.
  ASSERT_EQ(rows.size(), 3002u);
  EXPECT_EQ(rows[1], "Depth P1Az C1 C2 RB DEVI HAZI");
  struct Row { float z, p1, c1, c2, rb, devi, hazi; };
  auto row = [&](float z) {
    Row r{};
    // The row index is rounded rather than truncated so that float error in the division cannot
    // land one row short. For example, z = 1120 gives 120 / 0.2 = 600, plus 0.5 truncates to 600,
    // and plus 2 for the title and header gives rows[602]. The at() call throws for a depth past
    // the end.
    const std::size_t i = static_cast<std::size_t>((z - 1000.0f) / 0.2f + 0.5f) + 2;
    std::istringstream s(rows.at(i));
    s >> r.z >> r.p1 >> r.c1 >> r.c2 >> r.rb >> r.devi >> r.hazi;
    return r;
  };
  const float bs = 21.6f;
  struct Case { float z; float c1lo, c1hi, c2lo, c2hi; float p1; const char* what; };
  // The bounds are offsets from the bit size bs. A p1 of -1 means P1Az is not checked; saturated
  // pads read exactly 37, so both bounds are equal there.
  const Case cases[] = {
      {1050, bs - 0.2f, bs + 0.3f, bs - 0.2f, bs + 0.2f, -1, "gauge hole"},
      {1120, bs + 4.3f, bs + 4.7f, bs + 0.1f, bs + 0.5f, 55, "first breakout, tool stopped"},
      {1295, bs + 3.6f, bs + 4.0f, bs + 0.1f, bs + 0.5f, 235, "second breakout, tool stopped"},
      {1215, bs + 6.3f, bs + 6.7f, bs + 5.6f, bs + 6.0f, -1, "washout"},
      {1395, bs + 5.0f, bs + 5.4f, bs + 0.2f, bs + 0.6f, 141, "key seat on the high side"},
      {1465, 37, 37, bs + 2.8f, bs + 3.2f, -1, "C1 saturated"},
      {1480, 37, 37, 37, 37, -1, "both saturated"},
      {1535, bs - 1.6f, bs - 1.2f, bs - 1.6f, bs - 1.2f, -1, "under gauge"},
  };
  for (const Case& c : cases) {
    const Row r = row(c.z);
    EXPECT_NEAR(r.z, c.z, 0.001f) << c.what;
    EXPECT_GE(r.c1, c.c1lo) << c.what;
    EXPECT_LE(r.c1, c.c1hi) << c.what;
    EXPECT_GE(r.c2, c.c2lo) << c.what;
    EXPECT_LE(r.c2, c.c2hi) << c.what;
    if (c.p1 >= 0) {
      EXPECT_NEAR(r.p1, c.p1, 0.5f) << c.what;
    }
  }
  // The tool turns in the gauge hole, and stands still in a breakout.
  EXPECT_GT(std::abs(row(1050.2f).p1 - row(1050).p1), 2.0f);
  // One 0.2 step inside the breakout moves P1Az by less than 1, while in the gauge hole it moves
  // by more than 2.
  EXPECT_LT(std::abs(row(1120.2f).p1 - row(1120).p1), 1.0f);
  // The key seat lies in the deviated section, pad 1 near the high side (RB about 6).
  const Row k = row(1395);
  EXPECT_NEAR(k.devi, 5.2f, 0.1f);
  EXPECT_NEAR(k.rb, 6.0f, 1.0f);
  EXPECT_NEAR(row(1200).devi, 1.2f, 0.1f);
}

TEST(SynthWell, RowsFollowThePatterns) {
  const auto t200 = lines(slurp(examples() / "synth200.txt"));
  // 202 lines: the title, the header and 200 rows of depth 500 + 0.5(i-1); t200[9] is row 8, at
  // depth 503.5.
  ASSERT_EQ(t200.size(), 202u);
  EXPECT_EQ(t200[0], "'Synthetic well type 200'");
  EXPECT_EQ(t200[1], "Depth P1Az C1 C2 RB DEVI HAZI");
  // Row 1, pattern 0; row 8, pattern 7 (C2 above C1); row 200, pattern 19.
  EXPECT_EQ(t200[2], "   500.00      0.50     22.00     21.00     45.00      1.00    200.00");
  EXPECT_EQ(t200[9], "   503.50    119.50     23.00     38.00     85.00      1.07    201.75");
  EXPECT_EQ(t200[201], "   599.50    143.50     42.00     38.00    100.00      2.99    249.75");

  // AzCmax: P1Az when C1 >= C2, P1Az + 90 otherwise, modulo 180.
  const auto t210 = lines(slurp(examples() / "synth210.txt"));
  ASSERT_EQ(t210.size(), 202u);
  EXPECT_EQ(t210[1], "Depth P1Az C1 C2 RB DEVI HAZI AzCmax");
  // In row 8, C2 (38) exceeds C1 (23), so AzCmax is 119.5 + 90 = 209.5, which modulo 180 gives
  // 29.5.
  EXPECT_EQ(t210[9], t200[9] + "     29.50");   // 119.5 + 90 = 209.5 -> 29.5
  EXPECT_EQ(t210[21], t200[21] + "    143.50");  // row 20: P1Az 323.5 -> 143.5
  const auto t110 = lines(slurp(examples() / "synth110.txt"));
  // Type 110 rows keep Depth, P1Az, C1 and C2 and add AzCmax, without the RB, DEVI and HAZI
  // columns of type 210.
  EXPECT_EQ(t110[9], "   503.50    119.50     23.00     38.00     29.50");

  const auto t100 = lines(slurp(examples() / "synth100.txt"));
  EXPECT_EQ(t100[1], "Depth P1Az C1 C2");
  EXPECT_EQ(t100[2], "   500.00      0.50     22.00     21.00");

  const auto t300 = lines(slurp(examples() / "synth300.txt"));
  ASSERT_EQ(t300.size(), 202u);
  EXPECT_EQ(t300[0], "'Synthetic well type 300'");
  EXPECT_EQ(t300[1], "Depth CAL");
  // t300[22] is row 21, at depth 500 + 0.5 × 20 = 510.
  EXPECT_EQ(t300[22], "   510.00     22.00");  // row 21 starts the patterns again
}

}  // namespace
