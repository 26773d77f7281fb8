// The name proposed for the full output file.
#include <gtest/gtest.h>

#include <string>

#include "depthlog/logplot.h"
#include "shell/runinfo.h"

using namespace torvanik;

// The suffix ".all.out.txt" (12 characters) goes after the name with its blanks trimmed; a
// 75-character name is cut to its first 68 so the result still fits in 80.
TEST(LogFullOutput, ProposedNames) {
  const std::string s68(68, 'a');
  const std::string s75(75, 'b');
  const std::string own = std::string(68, 'c') + ".all.out.txt";  // 80 characters
  struct Case {
    std::string in, name;
  };
  const Case cases[] = {
      {"well12.txt", "well12.txt.all.out.txt"},
      {"   well12.txt  ", "well12.txt.all.out.txt"},
      {"dir/w 1.txt", "dir/w 1.txt.all.out.txt"},
      {s68, s68 + ".all.out.txt"},
      {s75, s75.substr(0, 68) + ".all.out.txt"},
      {own, std::string(67, 'c') + ".all.out.txt"},
      {"  " + own.substr(0, 78), own.substr(0, 68) + ".all.out.txt"},
  };
  for (const Case& c : cases) {
    // The name is passed as an 80-character blank-padded field, and the result must come back
    // padded to exactly 80.
    const std::string got = logfulloutname(padcut(c.in, 80));
    EXPECT_EQ(got, padcut(c.name, 80)) << "[" << c.in << "]";
    EXPECT_EQ(got.size(), 80u);
  }
}
