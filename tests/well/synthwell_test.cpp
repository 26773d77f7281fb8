// The synthetic well files under examples/: the generator writes exactly the copies kept
// in the repository, and the rows follow their documented patterns.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path examples() {
  if (const char* src = std::getenv("TORVANIK_SRC")) return fs::path(src) / "examples";
  return fs::path("../../examples");
}

std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);) v.push_back(l);
  return v;
}

const char* const kTypes[5] = {"100", "110", "200", "210", "300"};

TEST(SynthWell, GeneratorReproducesTheKeptFiles) {
  const fs::path out = fs::temp_directory_path() / ("synthwell_" + std::to_string(::getpid()));
  fs::create_directories(out);
  const std::string cmd = "sh '" + (examples() / "synthwell.sh").string() + "' '" +
                          out.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  for (const char* t : kTypes) {
    const std::string name = std::string("synth") + t + ".txt";
    const std::string kept = slurp(examples() / name);
    ASSERT_FALSE(kept.empty()) << name;
    EXPECT_EQ(slurp(out / name), kept) << name << " differs from the generator's output";
  }
  fs::remove_all(out);
}

TEST(SynthWell, RowsFollowThePatterns) {
  const auto t200 = lines(slurp(examples() / "synth200.txt"));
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
  EXPECT_EQ(t210[9], t200[9] + "     29.50");   // 119.5 + 90 = 209.5 -> 29.5
  EXPECT_EQ(t210[21], t200[21] + "    143.50");  // row 20: P1Az 323.5 -> 143.5
  const auto t110 = lines(slurp(examples() / "synth110.txt"));
  EXPECT_EQ(t110[9], "   503.50    119.50     23.00     38.00     29.50");

  const auto t100 = lines(slurp(examples() / "synth100.txt"));
  EXPECT_EQ(t100[1], "Depth P1Az C1 C2");
  EXPECT_EQ(t100[2], "   500.00      0.50     22.00     21.00");

  const auto t300 = lines(slurp(examples() / "synth300.txt"));
  ASSERT_EQ(t300.size(), 202u);
  EXPECT_EQ(t300[0], "'Synthetic well type 300'");
  EXPECT_EQ(t300[1], "Depth CAL");
  EXPECT_EQ(t300[22], "   510.00     22.00");  // row 21 starts the patterns again
}

}  // namespace
