// The plot attribute menu: its modes, the order of its resets and its menu.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "attr_fixture.h"

namespace torvanik {
namespace {
using namespace attrtest;

// Lines that are menu heads (" @ subroutine NAME ..."): the routine names, in order.
std::vector<std::string> heads(const std::string& text) {
  std::vector<std::string> v;
  for (const std::string& l : lines_of(text)) {
    // A head begins with " @ subroutine "; the name runs from the 15th character to the next
    // blank, e.g. "scolortable".
    if (l.rfind(" @ subroutine ", 0) == 0) {
      std::string name = l.substr(14);
      v.push_back(name.substr(0, name.find(' ')));
    }
  }
  return v;
}

// Moves each attribute and one table share away from the start-up values, so any reset or change
// shows in plt2blk.
void change_everything() {
  plt2blk.linewidth = 0.3f;
  plt2blk.textsize = 0.9f;
  plt2blk.textfont = 7;
  plt2blk.linecolor = 5;
  plt2blk.fillcolor = 2;
  plt2blk.fillstyle = 0;
  plt2blk.just = 6;
  plt2blk.textangle = 30.0f;
  plt2blk.textcolor = 4;
  plt2blk.symboltype = 9;
  plt2blk.symbolsize = 1.5f;
  plt2blk.red[2] = 33.0f;
}

TEST_F(AttrTest, MenuOddModesDoNothing) {
  openplot();
  change_everything();
  // Copy of the whole record, compared byte for byte with memcmp after the calls.
  const Plt2blk before = plt2blk;
  for (int inter : {1, 3, 9, -1}) {
    splotattributes(inter);
  }
  EXPECT_EQ(out.str(), "");
  EXPECT_TRUE(recdev::calls().empty());
  EXPECT_EQ(std::memcmp(&before, &plt2blk, sizeof before), 0);
}

// No plot is opened here, so mode 7 finds the plot file closed.
TEST_F(AttrTest, MenuSevenWithClosedPlot) {
  change_everything();
  const Plt2blk before = plt2blk;
  splotattributes(7);
  const std::string E = " **************************************************";
  expect_lines_in_order(
      out.str(),
      {E, " TRYING TO PROPAGATE PLOT ATTRIBUTES", "  WITH CLOSED PLOT FILE", " ===> NO ACTION", E},
      "closed");
  // The closed-plot case prints only the error frame, with no menu head.
  EXPECT_TRUE(heads(out.str()).empty());
  EXPECT_EQ(std::memcmp(&before, &plt2blk, sizeof before), 0);
  EXPECT_TRUE(recdev::calls().empty());
}

TEST_F(AttrTest, MenuSevenSendsTheThreePushedAttributes) {
  openplot();
  change_everything();
  const Plt2blk before = plt2blk;
  // With a plot open, mode 7 only pushes line width, text size and text font to the device, in
  // that order, and leaves the record unchanged.
  splotattributes(7);
  EXPECT_EQ(lines_of(out.str()),
            (std::vector<std::string>{" @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@",
                                      " @ subroutine splotattributes       v1.0 2020-10-16",
                                      " @=================================================",
                                      " UPDATING PLOT ATTRIBUTESS"}));
  EXPECT_EQ(recdev::ops(),
            (std::vector<std::string>{"intslinewidth", "intstextsize", "intstextfont"}));
  const auto& c = recdev::calls();
  ASSERT_EQ(c.size(), 3u);
  // The width goes out in device units, 0.3 cm × 10 = 3; size and font are sent as stored.
  EXPECT_FLOAT_EQ(c[0].value, 0.3f * kScale);
  EXPECT_FLOAT_EQ(c[1].value, 0.9f);
  EXPECT_EQ(c[2].ivalue, 7);
  EXPECT_EQ(std::memcmp(&before, &plt2blk, sizeof before), 0);
}

TEST_F(AttrTest, MenuFiveResetsEverythingInOrder) {
  openplot();
  change_everything();
  splotattributes(5);
  // Mode 5 resets in this order: colour table first, then each setter, each printing its head.
  EXPECT_EQ(heads(out.str()),
            (std::vector<std::string>{"splotattributes", "scolortable", "slinecolor", "stextalign",
                                      "stextangle", "stextcolor", "sfillcolor", "sfillstyle",
                                      "ssymbolsize", "ssymboltype", "slinewidth", "stextsize",
                                      "stextfont"}));
  EXPECT_NE(out.str().find(" INITIALIZING PLOT ATTRIBUTESS"), std::string::npos);
  // Every attribute is back at its start-up value, including red of entry 2.
  EXPECT_FLOAT_EQ(plt2blk.linewidth, 0.02f);
  EXPECT_FLOAT_EQ(plt2blk.textsize, 0.5f);
  EXPECT_EQ(plt2blk.textfont, 1);
  EXPECT_EQ(plt2blk.linecolor, 1);
  EXPECT_EQ(plt2blk.fillcolor, 8);
  EXPECT_EQ(plt2blk.fillstyle, 1);
  EXPECT_EQ(plt2blk.just, -1);
  EXPECT_FLOAT_EQ(plt2blk.textangle, 0.0f);
  EXPECT_EQ(plt2blk.textcolor, 1);
  EXPECT_EQ(plt2blk.symboltype, 1);
  EXPECT_FLOAT_EQ(plt2blk.symbolsize, 0.4f);
  EXPECT_FLOAT_EQ(plt2blk.red[2], 100.0f);
  EXPECT_EQ(plt2blk.ncolor, 18);
  // After the reset the same three attributes are pushed, width 0.02 × 10 = 0.2 units.
  EXPECT_EQ(recdev::ops(),
            (std::vector<std::string>{"intslinewidth", "intstextsize", "intstextfont"}));
  EXPECT_FLOAT_EQ(recdev::calls()[0].value, 0.02f * kScale);
}

TEST_F(AttrTest, MenuEvenModesShowTheMenuAtOnce) {
  openplot();
  change_everything();
  const Plt2blk before = plt2blk;
  // Even modes show the attribute menu at once; 99 leaves it without a device call or a change.
  for (int inter : {0, 2, 6, -2}) {
    out.str("");
    typed("99\n");
    splotattributes(inter);
    EXPECT_EQ(heads(out.str()), std::vector<std::string>{"splotattributes"}) << inter;
    expect_lines_in_order(out.str(),
                          {" -------------------------------------------",
                           "          SETTING PLOT ATTRIBUTES",
                           " -------------------------------------------",
                           " GET SETTINGS",
                           "  from currently stored..... 1 T",
                           "  from initialisation....... 1 F",
                           " -------------------------------------------",
                           " LINE ATTRIBUTES:",
                           "  thickness ................10",
                           "  style ....................11",
                           "  color ....................12",
                           " POLYGON FILL ATTRIBUTES:",
                           "  interior style ...........20",
                           "  interior color ...........21",
                           " TEXT ATTRIBUTES:",
                           "  font .....................30",
                           "  size .....................31",
                           "  justification ............32",
                           "  angle ....................33",
                           "  color ....................34",
                           " SYMBOL ATTRIBUTES:",
                           "  type .....................40",
                           "  size .....................41",
                           " COLOR:",
                           "  color table ..............50",
                           " -------------------------------------------",
                           " EXIT THIS SET UP  .........99",
                           " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@",
                           " Enter your choice"},
                          "menu");
  }
  EXPECT_TRUE(recdev::calls().empty());
  EXPECT_EQ(std::memcmp(&before, &plt2blk, sizeof before), 0);
}

TEST_F(AttrTest, MenuFourAsksEverySetterInResetOrder) {
  change_everything();
  // The colour table menu is left with 99, then eleven dialogues take their defaults,
  // then the attribute menu is left with 99.
  std::string answers = "99\n";
  for (int i = 0; i < 11; ++i) answers += "\n";
  typed(answers + "99\n");
  splotattributes(4);
  // Each of the eleven setters prints its head in reset order; the last head is the attribute menu
  // shown again before the final 99.
  EXPECT_EQ(heads(out.str()),
            (std::vector<std::string>{"splotattributes", "scolortable", "scolortable", "slinecolor",
                                      "stextalign", "stextangle", "stextcolor", "sfillcolor",
                                      "sfillstyle", "ssymbolsize", "ssymboltype", "slinewidth",
                                      "stextsize", "stextfont", "splotattributes"}));
  EXPECT_NE(out.str().find(" SETTING COLOR TABLE"), std::string::npos);
  // Empty answers left each dialogue at its reset default.
  EXPECT_FLOAT_EQ(plt2blk.linewidth, 0.02f);
  EXPECT_EQ(plt2blk.just, -1);
  EXPECT_FLOAT_EQ(plt2blk.symbolsize, 0.4f);
  EXPECT_FLOAT_EQ(plt2blk.red[2], 100.0f);
}

TEST_F(AttrTest, MenuWithoutLevelTwo) {
  // With level 2 of lwito off, only the head and the prompt are printed, not the menu body.
  iocom.lwito[2] = 0;
  // 34 chooses text colour, 5 is the new colour, 99 leaves.
  typed("34\n5\n99\n");
  splotattributes(2);
  const auto l = lines_of(out.str());
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(l[1], " @ subroutine splotattributes       v1.0 2020-10-16");
  EXPECT_EQ(l[3], " Enter your choice");
  EXPECT_EQ(out.str().find("SETTING PLOT ATTRIBUTES"), std::string::npos);
  EXPECT_EQ(plt2blk.textcolor, 5);
}

TEST_F(AttrTest, MenuInitialSettingsChoice) {
  plt2blk.textsize = 2.0f;
  // 1 "no": initial settings; 31 then starts from the default size; 11 writes nothing.
  typed("1\nn\n31\n\n11\n99\n");
  splotattributes(0);
  const std::string text = out.str();
  expect_lines_in_order(text,
                        {"  from currently stored..... 1 T", "  from initialisation....... 1 F",
                         "  from currently stored..... 1 F", "  from initialisation....... 1 T",
                         " present value in cm ..........     0.500"},
                        "initial");
  // The stored 2.0 is replaced by the default 0.5, since the dialogue starts from the initial
  // settings and an empty answer keeps that value.
  EXPECT_FLOAT_EQ(plt2blk.textsize, 0.5f);
  // Command 11 adds nothing between two menus: the menu is shown four times, with the
  // text size dialogue's head in between, and no other head.
  EXPECT_EQ(heads(text),
            (std::vector<std::string>{"splotattributes", "splotattributes", "stextsize",
                                      "splotattributes", "splotattributes"}));
}

}  // namespace
}  // namespace torvanik
