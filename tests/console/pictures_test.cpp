// Text pictures: framing lines, widths and indents, and the choice of the end picture.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "console/pictures.h"
#include "console_capture.h"

using namespace torvanik;

namespace {
std::vector<std::string> written(void (*routine)()) {
  testsupport::ConsoleCapture con;
  iocom.lpause = 0;
  iocom.lwito[1] = iocom.lwito[2] = 0;  // no output level gates the pictures: all switches off
  routine();
  std::vector<std::string> lines;
  std::istringstream in(con.text());
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}
}  // namespace

TEST(Pictures, FramedByTwoBlanksWithIndentAndFullWidth) {
  struct Case {
    void (*routine)();
    const char* name;
    std::size_t lines, width, indent;
  } cases[] = {
      {carmag33, "carmag33", 7, 13, 19},        {endfun1, "endfun1", 8, 44, 4},
      {graben, "graben", 8, 40, 6},             {happyface, "happyface", 18, 36, 8},
      {horst, "horst", 8, 40, 6},               {sator, "sator", 5, 9, 21},
      {sorryface, "sorryface", 18, 36, 8},      {tetrakis, "tetrakis", 4, 13, 19},
      {tetratemple1, "tetratemple1", 12, 21, 15}, {tetratemple2, "tetratemple2", 16, 26, 13},
  };
  for (const auto& c : cases) {
    const auto l = written(c.routine);
    ASSERT_EQ(l.size(), c.lines + 2) << c.name;
    EXPECT_EQ(l.front(), "  ") << c.name;
    EXPECT_EQ(l.back(), "  ") << c.name;
    for (std::size_t k = 1; k <= c.lines; ++k) {
      EXPECT_EQ(l[k].size(), c.indent + c.width) << c.name << " line " << k;
      EXPECT_EQ(l[k].find_first_not_of(' ') >= c.indent, true) << c.name << " line " << k;
    }
  }
  const auto t2 = written(tetratemple2);
  EXPECT_EQ(t2[5], std::string(13, ' ') + "     /     O           / /");
  EXPECT_EQ(t2[11], std::string(13, ' ') + "    | |   | |   | | ||===/");
}

TEST(Pictures, EndPictureByLastCharacterOfTheTime) {
  struct Case {
    const char* time;
    void (*routine)();
  } cases[] = {
      {"10:20:30", happyface},  {"10:20:31", sator},        {"10:20:32", carmag33},
      {"10:20:33", endfun1},    {"10:20:34", tetrakis},     {"10:20:35", tetratemple1},
      {"10:20:36", tetratemple2}, {"10:20:37", graben},     {"10:20:38", horst},
      {"10:20:39", tetrakis},   {"10:20:3x", endfun1},      {"", endfun1},
  };
  for (const auto& c : cases) {
    static std::string time;
    time = c.time;
    const auto got = written([] { endpicture(time); });
    EXPECT_EQ(got, written(c.routine)) << c.time;
  }
}

// Every byte of every picture, against the hand-checked text of the pictures transcript
// (read unmasked here, whatever the transcript masking does with end pictures).
TEST(Pictures, EveryByte) {
  std::ifstream f("../transcripts/questions_pictures/expected");
  ASSERT_TRUE(f.good());
  std::vector<std::string> want;
  for (std::string l; std::getline(f, l);) want.push_back(l);
  std::vector<std::string> got;
  for (auto* r : {carmag33, endfun1, graben, happyface, horst, sator, sorryface, tetrakis,
                  tetratemple1, tetratemple2}) {
    const auto l = written(r);
    got.insert(got.end(), l.begin(), l.end());
  }
  ASSERT_LE(got.size(), want.size());
  for (std::size_t k = 0; k < got.size(); ++k) EXPECT_EQ(got[k], want[k]) << "line " << k + 1;
}

// The transcript masking hides an end picture only when it is one of the pictures of
// tests/support/end_pictures.txt, whole: they must be exactly the pictures that the end
// banner can write, for every last character of the time.
TEST(Pictures, MaskingListHoldsEveryEndPicture) {
  std::ifstream f("../support/end_pictures.txt");
  ASSERT_TRUE(f.good());
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> listed;
  for (std::string l; std::getline(f, l);) {
    if (l.rfind("<picture ", 0) == 0 && l.back() == '>') {
      names.push_back(l.substr(9, l.size() - 10));
      listed.emplace_back();
    } else if (!listed.empty()) {
      listed.back().push_back(l);
    }
  }
  struct Named {
    const char* name;
    void (*routine)();
  } const ends[] = {{"happyface", happyface}, {"sator", sator},
                    {"carmag33", carmag33},   {"tetrakis", tetrakis},
                    {"tetratemple1", tetratemple1}, {"tetratemple2", tetratemple2},
                    {"graben", graben},       {"horst", horst},
                    {"endfun1", endfun1}};
  ASSERT_EQ(names.size(), std::size(ends));
  for (std::size_t k = 0; k < names.size(); ++k) {
    EXPECT_EQ(names[k], ends[k].name);
    EXPECT_EQ(listed[k], written(ends[k].routine)) << ends[k].name;
  }
  // Every choice of the clock is in the list, and every listed picture is chosen.
  std::vector<bool> chosen(listed.size(), false);
  for (const char* time : {"10:20:30", "10:20:31", "10:20:32", "10:20:33", "10:20:34",
                           "10:20:35", "10:20:36", "10:20:37", "10:20:38", "10:20:39",
                           "10:20:3x"}) {
    static std::string t;
    t = time;
    const auto got = written([] { endpicture(t); });
    bool found = false;
    for (std::size_t k = 0; k < listed.size(); ++k) {
      if (listed[k] == got) found = chosen[k] = true;
    }
    EXPECT_TRUE(found) << time;
  }
  for (std::size_t k = 0; k < listed.size(); ++k) EXPECT_TRUE(chosen[k]) << names[k];
}
