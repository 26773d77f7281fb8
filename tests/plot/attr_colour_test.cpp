// The colour table: default set-up, number of colours, single entries and the
// colour table file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "attr_fixture.h"
#include "plot/colour_table.h"

namespace torvanik {
namespace {
using namespace attrtest;

// One expected colour table entry: its index, the name exactly as stored (8 characters,
// blank-padded) and its red, green and blue shares in percent.
struct Entry {
  int index;
  const char* name;  // 8 characters as stored
  float red, green, blue;
};

// Compares the stored name and the three shares at the entry's index; the trace names the index
// when a check fails.
void expect_entry(const Entry& e) {
  SCOPED_TRACE("colour " + std::to_string(e.index));
  EXPECT_EQ(pltcharblk.colornam[e.index], e.name);
  EXPECT_FLOAT_EQ(plt2blk.red[e.index], e.red);
  EXPECT_FLOAT_EQ(plt2blk.green[e.index], e.green);
  EXPECT_FLOAT_EQ(plt2blk.blue[e.index], e.blue);
}

// The 19 entries, indices 0 to 18, expected after start-up and after a reset; longer names show
// the cut to 8 characters, as "Chartreu".
const std::vector<Entry> kDefaultTable = {
    {0, "White-bk", 100, 100, 100}, {1, "Black   ", 0, 0, 0},     {2, "Red     ", 100, 0, 0},
    {3, "Green   ", 0, 100, 0},     {4, "Blue    ", 0, 0, 100},   {5, "Cyan    ", 0, 100, 100},
    {6, "Magenta ", 100, 0, 100},   {7, "Yellow  ", 100, 100, 0}, {8, "Grey20  ", 80, 80, 80},
    {9, "Grey30  ", 70, 70, 70},    {10, "Grey40  ", 60, 60, 60}, {11, "Grey50  ", 50, 50, 50},
    {12, "Grey70  ", 30, 30, 30},   {13, "Orange  ", 100, 50, 0}, {14, "Chartreu", 50, 100, 0},
    {15, "Spring G", 0, 100, 50},   {16, "Azure   ", 0, 50, 100}, {17, "Violet  ", 50, 0, 100},
    {18, "Rose    ", 100, 0, 50}};

TEST_F(AttrTest, DefaultTableAfterStartUp) {
  for (const Entry& e : kDefaultTable) expect_entry(e);
  // Nineteen entries, yet the stored count is 18; lcolorplot 1 marks a colour plot, and the cases
  // below show a count of 1 turns it to 0 ("Black & White plot").
  EXPECT_EQ(plt2blk.ncolor, 18);
  EXPECT_EQ(plt2blk.lcolorplot, 1);
}

TEST_F(AttrTest, ColourTableModes) {
  // Odd modes other than 5 write and change nothing.
  plt2blk.red[3] = 12.0f;
  plt2blk.ncolor = 7;
  for (int inter : {1, 3, 7, -1, -5}) {
    scolortable(inter);
    EXPECT_EQ(out.str(), "") << inter;
    EXPECT_FLOAT_EQ(plt2blk.red[3], 12.0f);
    EXPECT_EQ(plt2blk.ncolor, 7);
  }
  // 5: head and the six lines, the defaults, no menu (no answer is read).
  scolortable(5);
  expect_lines_in_order(
      out.str(),
      {" @ subroutine scolortable           v1.6 2020-10-14",
       " INITIALIZING COLOR TABLE WITH 19 COLORS", " 0/1         : BKG,WHITE / FRG,BLACK",
       " 2/3/4/5/6/7 : R/G/B/C/M/Y", " 8/9/10/11/12: GREY 20/30/40/50/70 %",
       " 13/14/15    : Orange/C Green/S Green", " 16/17/18    : Azure/Violet/Pink"},
      "scolortable 5");
  // Mode 5 must never reach the menu, whose head line is " SETTING COLOR TABLE".
  EXPECT_EQ(out.str().find("SETTING COLOR TABLE"), std::string::npos);
  // Entry 3 back at red 0 shows the table was reset to its defaults.
  EXPECT_FLOAT_EQ(plt2blk.red[3], 0.0f);
  EXPECT_EQ(plt2blk.ncolor, 18);
  // 4: the same, then the menu with its 19 rows.
  out.str("");
  plt2blk.red[3] = 12.0f;
  // Answers are queued before the call because the menu reads them during it; 99 leaves the menu
  // at once.
  typed("99\n");
  scolortable(4);
  expect_lines_in_order(
      out.str(),
      {" INITIALIZING COLOR TABLE WITH 19 COLORS", " SETTING COLOR TABLE",
       " -------------------------------------------", " Current nb of colors:   18",
       " -------------------------------------------",
       " |index|      name|   red% | green% |  blue% |",
       " |   0 |  White-bk|  100.0 |  100.0 |  100.0 |",
       " |   1 |  Black   |    0.0 |    0.0 |    0.0 |",
       " |   2 |  Red     |  100.0 |    0.0 |    0.0 |",
       " |  14 |  Chartreu|   50.0 |  100.0 |    0.0 |",
       " |  18 |  Rose    |  100.0 |    0.0 |   50.0 |",
       " -------------------------------------------", " change nb of colors ..........100   18",
       " set 1 rgb color ..............200", " read color table from file ...300",
       " -------------------------------------------", " EXIT ..........................99",
       " Enter your choice"},
      "scolortable 4");
  // Mode 4 resets the table before showing the menu, like mode 5.
  EXPECT_FLOAT_EQ(plt2blk.red[3], 0.0f);
}

// ---------------------------------------------------------------- number of colours
struct NbCase {
  // Names the case in the trace and in failure messages.
  const char* label;
  // The count handed to scolornb by reference; its value after the call is compared with
  // want_returned.
  int value;
  // The mode passed to scolornb.
  int inter;
  // Console answers queued before the call, one per line; empty when the mode reads none.
  std::string typed;
  // Expected plt2blk.ncolor after the call.
  int want_stored;
  // Expected plt2blk.lcolorplot: 1 for a colour plot, 0 for one colour.
  int want_flag;
  int want_returned;
  std::vector<std::string> want_lines;  // in order; empty: no output
  // Lines that must appear nowhere in the output.
  std::vector<std::string> absent = {};
};

TEST_F(AttrTest, NumberOfColours) {
  // The frame line printed above and below the warning for an out-of-range count or mode.
  const std::string W = " //////////////////////////////////////////////////";
  // For example "25 with 1": 25 is above the maximum 18, so the framed warning is printed and 18
  // is stored and handed back; "0 with 1" is raised to the minimum 1, which also sets lcolorplot
  // to 0; "3 returns the stored" prints nothing, changes nothing and returns 18.
  const std::vector<NbCase> cases = {
      {"25 with 1",
       25,
       1,
       "",
       18,
       1,
       18,
       {W, " trying to set nb of color  =  25", " max nb of color  =  18",
        " ===> RESET nb of color =  18", W}},
      {"0 with 1",
       0,
       1,
       "",
       1,
       0,
       1,
       {W, " trying to set nb of color  =   0", " min nb of color  = 1",
        " ===> RESET nb of color =   1", W}},
      {"1 with 1",
       1,
       1,
       "",
       1,
       0,
       1,
       {" The nb of colors has been reduced", " ==> checking current set up versus new max",
        " trying to set color nb =      8", " when max color nb      =      1",
        " ===> RESET color nb    =      1", " ==> checking done"},
       {" NB of colors", "subroutine slinecolor", "subroutine stextcolor"}},
      {"bad mode 6",
       3,
       6,
       "",
       18,
       1,
       3,
       {W, " inter =   6", " Accepted range = [0,5]", " ===> NO ACTION", W}},
      {"bad mode -1", 3, -1, "", 18, 1, 3, {" inter =  -1"}},
      {"3 returns the stored", 3, 3, "", 18, 1, 18, {}},
      {"4 then cancel keeps 4",
       9,
       4,
       "98\n",
       4,
       1,
       4,
       {" INITIALIZING NUMBER OF COLORS TO:   4",
        " SETTING THE NUMBER OF COLORS:", " max nb of colors ................  18",
        " current nb of colors ............   4", " new nb of colors to apply .....10   4",
        " CANCEL AND EXIT ...............98", " UPDATE AND EXIT ...............99"},
       {" NB of colors =   4 ==> Color plot"}},
      {"5 stores 4 without a reduction",
       9,
       5,
       "",
       4,
       1,
       4,
       {" @ subroutine scolornb              v1.6 2020-10-14",
        " INITIALIZING NUMBER OF COLORS TO:   4", " NB of colors =   4 ==> Color plot"},
       {" The nb of colors has been reduced"}},
      {"2 to black and white",
       9,
       2,
       "10\n1\n99\n",
       1,
       0,
       1,
       {" new nb of colors to apply .....10  18", " Enter new nb of colors", " inside  [1,18]",
        " new nb of colors to apply .....10   1", " NB of colors =   1 ==> Black & White plot",
        " The nb of colors has been reduced", " ==> checking current set up versus new max",
        " ==> checking done"}},
      {"0 offers the checked value",
       30,
       0,
       "\n",
       18,
       1,
       18,
       {" ===> RESET nb of color =  18", " new nb of colors to apply .....10  18",
        " NB of colors =  18 ==> Color plot"}},
      {"2 with an unknown answer shows again",
       9,
       2,
       "7\n99\n",
       18,
       1,
       18,
       {" SETTING THE NUMBER OF COLORS:", " SETTING THE NUMBER OF COLORS:",
        " NB of colors =  18 ==> Color plot"}},
  };
  for (const NbCase& k : cases) {
    SCOPED_TRACE(k.label);
    // TearDown then SetUp brings the fixture back to its start-up state between cases, closing any
    // plot left open first.
    TearDown();
    SetUp();
    // Queued before the call, since the dialogue modes read their answers during it.
    typed(k.typed);
    int v = k.value;
    scolornb(v, k.inter);
    EXPECT_EQ(plt2blk.ncolor, k.want_stored);
    EXPECT_EQ(plt2blk.lcolorplot, k.want_flag);
    EXPECT_EQ(v, k.want_returned);
    // An empty want_lines means the call must print nothing at all.
    if (k.want_lines.empty()) {
      EXPECT_EQ(out.str(), "");
    } else {
      expect_lines_in_order(out.str(), k.want_lines, k.label);
    }
    for (const std::string& a : k.absent) {
      EXPECT_EQ(out.str().find(a), std::string::npos) << a;
    }
  }
}

// Lowering the number of colours reports the stored colours above it and keeps them.
TEST_F(AttrTest, ReducingTheNumberOfColoursKeepsStoredColours) {
  // Line colour 12 lies above the new count 4; text colour 3 lies within it.
  plt2blk.linecolor = 12;
  plt2blk.textcolor = 3;
  int v = 4;
  // Lowering to 4 runs a check of the stored line and fill colours (fill still at its default 8)
  // and prints a reset value for each, while the checks below show the stored colours themselves
  // are left as they were.
  scolornb(v, 1);
  expect_lines_in_order(
      out.str(),
      {" The nb of colors has been reduced", " ==> checking current set up versus new max",
       " ///          subroutine slinecolor             ///", " trying to set color nb =     12",
       " when max color nb      =      4", " ===> RESET color nb    =      2",
       " ///          subroutine sfillcolor             ///", " trying to set color nb =      8",
       " ===> RESET color nb    =      3", " ==> checking done"},
      "reduce to 4");
  // Text colour 3 is within 0 to 4, so its setter is not reported.
  EXPECT_EQ(out.str().find("subroutine stextcolor"), std::string::npos);
  EXPECT_EQ(plt2blk.linecolor, 12);
  EXPECT_EQ(plt2blk.fillcolor, 8);
  EXPECT_EQ(plt2blk.textcolor, 3);
  // Back to 18: every entry as it was.
  out.str("");
  // Raising the count back prints nothing, and every table entry still holds its default, so
  // lowering the count hides entries without erasing them.
  v = 18;
  scolornb(v, 1);
  EXPECT_EQ(out.str(), "");
  for (const Entry& e : kDefaultTable) expect_entry(e);
}

// With one colour the table shows only its rows 0 and 1; raised again, all 19.
TEST_F(AttrTest, BlackAndWhiteTableShowsTwoRows) {
  // 100 opens the count dialogue, 10 then 1 sets one colour, 99 applies it, and the final 99
  // leaves the colour table menu shown again.
  typed("100\n10\n1\n99\n99\n");
  scolortable(2);
  const std::string text = out.str();
  // Only the last menu, shown after the change, is examined.
  const std::size_t second = text.rfind(" SETTING COLOR TABLE");
  ASSERT_NE(second, std::string::npos);
  const std::string last = text.substr(second);
  EXPECT_NE(last.find(" |   1 |  Black   |"), std::string::npos);
  // With one colour, rows 0 and 1 are still listed but row 2 and above are not.
  EXPECT_EQ(last.find(" |   2 |"), std::string::npos);
  EXPECT_NE(last.find(" change nb of colors ..........100    1"), std::string::npos);
  // One colour means a black and white plot.
  EXPECT_EQ(plt2blk.lcolorplot, 0);
  out.str("");
  // The same path raising the count to 18 brings back every row and leaves every entry unchanged.
  typed("100\n10\n18\n99\n99\n");
  scolortable(2);
  const std::string again = out.str().substr(out.str().rfind(" SETTING COLOR TABLE"));
  EXPECT_NE(again.find(" |  18 |  Rose    |  100.0 |    0.0 |   50.0 |"), std::string::npos);
  for (const Entry& e : kDefaultTable) expect_entry(e);
}

// ---------------------------------------------------------------- one entry
TEST_F(AttrTest, ColourEntry) {
  // Frame line around the index error message.
  const std::string E = " **************************************************";
  // An index outside 0..number of colours: error frame, nothing changed.
  for (int index : {19, -1}) {
    out.str("");
    std::string name = "Anything";
    float r = 1, g = 2, b = 3;
    scolorrgb(index, name, r, g, b, 1);
    expect_lines_in_order(out.str(),
                          {E, " trying to set color nb = " + fmt_i(index, 3),
                           " When color index range = [0, 18]", " ===> NO ACTION", E},
                          "bad index");
    // A rejected call leaves the caller's shares as given.
    EXPECT_FLOAT_EQ(r, 1.0f);
  }
  int four = 4;
  // With the count lowered to 4, the accepted index range shrinks to 0 to 4 and the message shows
  // the new bound.
  scolornb(four, 1);
  out.str("");
  {
    std::string name = "x";
    float r = 0, g = 0, b = 0;
    scolorrgb(5, name, r, g, b, 1);
    expect_lines_in_order(out.str(), {" When color index range = [0,  4]"}, "above 4");
    // Entry 5 lies beyond the count and keeps its default.
    expect_entry({5, "Cyan    ", 0, 100, 100});
  }
  // A bad mode.
  out.str("");
  {
    std::string name = "x";
    float r = 0, g = 0, b = 0;
    // Mode 6 is outside the accepted range 0 to 5, so nothing is stored.
    scolorrgb(2, name, r, g, b, 6);
    expect_lines_in_order(out.str(), {" inter =   6", " Accepted range = [0,5]", " ===> NO ACTION"},
                          "bad mode");
    expect_entry({2, "Red     ", 100, 0, 0});
  }
  // A long name keeps its first 8 characters.
  {
    // Sixteen characters padded to 25; only the first 8 are stored.
    std::string name = "Sixteen_char_nam";
    name.resize(25, ' ');
    float r = 10, g = 20, b = 30;
    scolorrgb(3, name, r, g, b, 1);
    expect_entry({3, "Sixteen_", 10, 20, 30});
  }
  // Mode 3 hands back the entry, the name padded to the caller's length.
  {
    // The caller's 25 blanks set the length of the name handed back.
    std::string name(25, ' ');
    float r = -1, g = -1, b = -1;
    scolorrgb(4, name, r, g, b, 3);
    // The stored "Blue    " comes back as "Blue" padded with blanks to the caller's 25 characters.
    EXPECT_EQ(name, std::string("Blue") + std::string(21, ' '));
    EXPECT_FLOAT_EQ(b, 100.0f);
    expect_entry({4, "Blue    ", 0, 0, 100});
  }
  // Mode 5: 50% grey.
  out.str("");
  {
    std::string name(25, ' ');
    float r = 0, g = 0, b = 0;
    // Mode 5 resets this single entry to 50% grey under the name "50% Grey".
    scolorrgb(1, name, r, g, b, 5);
    expect_lines_in_order(out.str(), {" INITIALIZING Color nb =   1 as 50% Grey"}, "mode 5");
    expect_entry({1, "50% Grey", 50, 50, 50});
  }
}

// Each share is clamped to 0 to 100 and each reset is reported.
TEST_F(AttrTest, ColourSharesOutsideTheirRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct ShareCase {
    float in[3];
    float want[3];
    std::vector<std::string> resets;  // the variable names reset, in order
  };
  // For example {120, -5, 50}: red becomes 100, green 0, blue stays 50, with red then green
  // reported; NaN is set to the upper end 100; infinity gives 100, minus infinity 0.
  const std::vector<ShareCase> cases = {
      {{120, -5, 50}, {100, 0, 50}, {"red", "green"}},
      {{0, 100, 100.5f}, {0, 100, 100}, {"blue"}},
      {{nan, 50, 50}, {100, 50, 50}, {"red"}},
      {{inf, -inf, 20}, {100, 0, 20}, {"red", "green"}},
  };
  for (const ShareCase& k : cases) {
    out.str("");
    std::string name = "Mixed";
    name.resize(25, ' ');
    float r = k.in[0], g = k.in[1], b = k.in[2];
    scolorrgb(2, name, r, g, b, 1);
    EXPECT_FLOAT_EQ(plt2blk.red[2], k.want[0]);
    EXPECT_FLOAT_EQ(plt2blk.green[2], k.want[1]);
    EXPECT_FLOAT_EQ(plt2blk.blue[2], k.want[2]);
    // The clamped red share is also written back to the caller's r.
    EXPECT_FLOAT_EQ(r, k.want[0]);
    // Each reset message found must come no earlier than the one before, in red, green, blue
    // order, and their count must equal the number listed in resets.
    std::size_t pos = 0;
    int nreset = 0;
    for (const char* c : {"red", "green", "blue"}) {
      const std::size_t p = out.str().find(std::string("==> RESET ") + c + " (%) =");
      if (p != std::string::npos) {
        ++nreset;
        EXPECT_GE(p, pos);
        pos = p;
      }
    }
    EXPECT_EQ(nreset, static_cast<int>(k.resets.size())) << out.str();
  }
}

TEST_F(AttrTest, ColourEntryDialogue) {
  // 20 a new name, 30 new shares (120 refused and asked again), 99 applies.
  typed("20\nA_sixteen_chars_\n30\n120\n10\n20\n30\n99\n");
  std::string name(25, ' ');
  float r = 0, g = 0, b = 0;
  scolorrgb(14, name, r, g, b, 2);
  expect_lines_in_order(out.str(),
                        {" @ subroutine scolorgb              v3.1 2024-02-13",
                         "                SETTING COLOR               ",
                         " -------------------------------------------",
                         " max nb of colors ... =  18",
                         " current nb of colors =  18",
                         " -------------------------------------------",
                         " MODIFYING SETTING FOR COLOR INDEX =  14",
                         " -------------------------------------------",
                         " Color name:",
                         " current = Chartreu",
                         " new     = Chartreu                 ",
                         " change new name........................20",
                         " -----------------------------------------",
                         " RGB components:",
                         "        |   red% | green% |  blue% |",
                         " current|   50.0 |  100.0 |    0.0 |",
                         "     new|   50.0 |  100.0 |    0.0 |",
                         " change new rgb setting ................30",
                         " -------------------------------------------",
                         " DO NOT APPLY NEW SETTINGS AND EXIT ....98",
                         " APPLY NEW SETTINGS AND EXIT ...........99",
                         " Enter your choice",
                         " Enter new color name",
                         " new     = A_sixteen_chars_         ",
                         " Enter red component (%)",
                         " Enter red component (%)",
                         " Enter green component (%)",
                         " Enter blue component (%)",
                         "     new|   10.0 |   20.0 |   30.0 |"},
                        "dialogue");
  // The stored name keeps the first 8 characters of the new name.
  expect_entry({14, "A_sixtee", 10, 20, 30});
  // The caller's name receives the whole new name padded to its 25 characters.
  EXPECT_EQ(name, "A_sixteen_chars_         ");
  // 98 leaves the entry as it was.
  out.str("");
  // 30 enters shares 1, 2 and 3, then 98 discards them, so entry 14 keeps 10, 20, 30.
  typed("30\n1\n2\n3\n98\n");
  scolorrgb(14, name, r, g, b, 2);
  expect_entry({14, "A_sixtee", 10, 20, 30});
}

// ---------------------------------------------------------------- colour table file
struct FileCase {
  const char* label;
  // Written to the file as it stands, before the call.
  std::string content;
  // Expected plt2blk.ncolor after reading.
  int want_ncolor;
  // Entries checked after reading; entries not listed are not compared.
  std::vector<Entry> want_entries;
  // Lines that must appear, in this order.
  std::vector<std::string> want_lines;
  // Lines that must appear nowhere.
  std::vector<std::string> absent = {};
};

TEST_F(AttrTest, ColourTableFile) {
  const std::string E = " **************************************************";
  // The process id in the directory name keeps parallel runs apart; the directory is removed at
  // the end.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("attr_colour_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "colours.txt").string();
  // A count of 25 followed by records 0 to 18 with shares 1, 2, 3 and names C0 to C18.
  std::string nineteen = "25\n";
  for (int i = 0; i <= 18; ++i) {
    nineteen += std::to_string(i) + " 1 2 3 C" + std::to_string(i) + "\n";
  }
  // A 20th record; since entry 5 is expected as "C5", this record must never be read.
  nineteen += "5 9 9 9 NotRead\n";

  // The good file shows values split by blanks or commas, quoted or bare names of which only the
  // first word is kept unless quoted ("Black pen" gives "Black pe"), a blank line skipped and a
  // record whose name sits on the next line; "index outside the range" shows a rejected index 7
  // still counting as a record, so "4 1 1 1 NotRead" is never read and entry 4 keeps Blue.
  const std::vector<FileCase> cases = {
      {"good file in any order",
       "4\n3 0 100 0 'Green'\n0, 100, 100, 100, White\n\n4 10.5 20 30\n"
       "Fourth extra words\n1 0 0 0 \"Black pen\"\n2 100 0 0 Red tail\n"
       "3 1 1 1 NotRead\n",
       4,
       {{3, "Green   ", 0, 100, 0},
        {0, "White   ", 100, 100, 100},
        {4, "Fourth  ", 10.5f, 20, 30},
        {1, "Black pe", 0, 0, 0},
        {2, "Red     ", 100, 0, 0},
        {5, "Cyan    ", 0, 100, 100}},
       {" @ subroutine scolortable           v1.6 2020-10-14", " Input file colours.txt is closed",
        " Could read up to:   18 DATA", " Actually read   :    4 DATA",
        " Current nb of colors:    4", " |   4 |  Fourth  |   10.5 |   20.0 |   30.0 |"}},
      {"index outside the range skipped",
       "4\n0 100 100 100 White\n7 1 2 3 Seven\n"
       "2 120 -5 50 Odd\n1 0 0 0 Black\n3 0 100 0 Green\n"
       "4 1 1 1 NotRead\n",
       4,
       {{0, "White   ", 100, 100, 100},
        {2, "Odd     ", 100, 0, 50},
        {4, "Blue    ", 0, 0, 100},
        {7, "Yellow  ", 100, 100, 0}},
       {E, " trying to set color nb =   7", " When color index range = [0,  4]", " ===> NO ACTION",
        E, " red (%) =      120.0     >      100.0    ", " ==> RESET red (%) =      100.0    ",
        " ==> RESET green (%) =      0.000    ", " Actually read   :    4 DATA"},
       {}},
      {"early end",
       "4\n0 100 100 100 White\n1 0 0 0 Black\n2 50 50 50 Half\n",
       4,
       {{2, "Half    ", 50, 50, 50}, {3, "Green   ", 0, 100, 0}},
       {E, " END OF FILE REACHED UNEXPECTEDLY", " WHILE READING LINE NUMBER     5",
        " Input file colours.txt is closed", E, " SETTING COLOR TABLE"},
       {" Actually read   :"}},
      {"unreadable value",
       "3\n0 100 100 100 White\n1 zero 0 0 Black\n2 0 0 0 NotRead\n",
       3,
       {{0, "White   ", 100, 100, 100}, {1, "Black   ", 0, 0, 0}, {2, "Red     ", 100, 0, 0}},
       {E, " WHILE READING LINE NUMBER     3", " Input file colours.txt is closed", E},
       {" END OF FILE REACHED UNEXPECTEDLY", " Actually read   :"}},
      {"unreadable count",
       "many\n0 1 1 1 NotRead\n",
       18,
       {{0, "White-bk", 100, 100, 100}},
       {E, " WHILE READING LINE NUMBER     1", " Input file colours.txt is closed", E}},
      // A line longer than the bound whose READ fails before the cut: the frame of the long
      // line, which says no value was lost, then the failure.
      {"unreadable value on a long line",
       "3\n0 100 100 100 White\n1 zero 0 0 Black" + std::string(70000, ' ') + "x\n",
       3,
       {{1, "Black   ", 0, 0, 0}},
       {" is longer than 65536 characters", " ==> THE REST OF THE LINE IS SKIPPED", E,
        " WHILE READING LINE NUMBER     3"},
       {"ARE UNKNOWN"}},
      {"unreadable count on a long line",
       "many" + std::string(70000, ' ') + "x\n0 1 1 1 NotRead\n",
       18,
       {{0, "White-bk", 100, 100, 100}},
       {" is longer than 65536 characters", " ==> THE REST OF THE LINE IS SKIPPED", E,
        " WHILE READING LINE NUMBER     1"},
       {"ARE UNKNOWN"}},
      {"empty file",
       "",
       18,
       {},
       {" END OF FILE REACHED UNEXPECTEDLY", " WHILE READING LINE NUMBER     1"}},
      {"count 25 reads 19 records",
       nineteen,
       18,
       {{0, "C0      ", 1, 2, 3}, {18, "C18     ", 1, 2, 3}, {5, "C5      ", 1, 2, 3}},
       {" trying to set nb of color  =  25", " ===> RESET nb of color =  18",
        " Actually read   :   18 DATA"}},
      {"count 0 reads 2 records",
       "0\n0 1 1 1 Zero\n1 2 2 2 One\n2 3 3 3 NotRead\n",
       1,
       {{0, "Zero    ", 1, 1, 1}, {1, "One     ", 2, 2, 2}, {2, "Red     ", 100, 0, 0}},
       {" min nb of color  = 1", " Actually read   :    1 DATA"}},
      {"not-a-number share",
       "1\n0 nan 50 50 Grey\n1 0 0 0 Black\n",
       1,
       {{0, "Grey    ", 100, 50, 50}},
       {" Problem in subroutine: scolorgb",
        " red (%) =            NaN outside [      0.000     ,      100.0     ]",
        " red (%) =            NaN >      100.0    ", " ==> RESET red (%) =      100.0    ",
        " Actually read   :    1 DATA"},
       {"is not a number"}},
  };
  // After the count is clamped to 1..18, count plus one records are read (25 gives 19, 0 gives 2),
  // while "Actually read" reports the count; that line is absent when reading stops early.
  for (const FileCase& k : cases) {
    SCOPED_TRACE(k.label);
    // Starts each case from the start-up state.
    TearDown();
    SetUp();
    {
      // Binary mode writes the content unchanged; the block closes the file before scolortable
      // opens it.
      std::ofstream f(path, std::ios::binary);
      f << k.content;
    }
    // 300 chooses reading from a file, then the path is entered, then 99 leaves the menu.
    typed("300\n" + path + "\n99\n");
    scolortable(2);
    // After a failure, entries read before it stay stored and later ones keep their defaults; an
    // unreadable count leaves 18.
    EXPECT_EQ(plt2blk.ncolor, k.want_ncolor);
    for (const Entry& e : k.want_entries) expect_entry(e);
    expect_lines_in_order(out.str(), k.want_lines, k.label);
    for (const std::string& a : k.absent) {
      EXPECT_EQ(out.str().find(a), std::string::npos) << a;
    }
    // The file's unit must be closed after every case, the failing ones included.
    EXPECT_FALSE(unit_isopen(20));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace torvanik
