// The box settings dialogue: start values by mode, the axis-number check, the menu
// with its lists, and the axis dialogue opened from it.
#include <string>

#include "axes_fixture.h"

using namespace torvanik;
using torvanik::axestest::AxesTest;

namespace {

// Holds one argument set for s1bx2d; the defaults match the values that mode 5 stores, apart from
// the label, so a default-built Bx with a corrected label serves as the expected record.
struct Bx {
  int ix = 1, iy = 2, left = 1, right = 1, bottom = 1, top = 1, clip = 0, mark = 0;
  std::string label = "log plot";
};

// The call writes back through the fields: the tests read b after the call and find the corrected
// or stored values there.
void call(Bx& b, int ibox, int inter) {
  s1bx2d(b.ix, b.iy, b.left, b.right, b.bottom, b.top, b.clip, b.mark, b.label, ibox, inter);
}

class BoxDialog : public AxesTest {
 protected:
  // The output of the setup is cleared so that says, times and text see only what the test itself
  // calls.
  void SetUp() override {
    AxesTest::SetUp();
    snaxis(5);
    out.str("");
  }
  // Compares the record of box 1 only. The border table is indexed (side, box), with sides 1 to 4
  // being left, right, bottom and top. The label is checked separately because its stored width
  // differs from the argument's.
  static void expect_stored(const Bx& b) {
    const Axisblk7a& r = axisblk7a;
    EXPECT_EQ(r.ibxaxis[1], b.ix);
    EXPECT_EQ(r.ibyaxis[1], b.iy);
    EXPECT_EQ(r.ibborder(1, 1), b.left);
    EXPECT_EQ(r.ibborder(2, 1), b.right);
    EXPECT_EQ(r.ibborder(3, 1), b.bottom);
    EXPECT_EQ(r.ibborder(4, 1), b.top);
    EXPECT_EQ(r.ibclip[1], b.clip);
    EXPECT_EQ(r.ibmark[1], b.mark);
  }
};

}  // namespace

// Mode 5 ignores the given arguments. It stores the defaults and writes them back. The returned
// label keeps the argument's width of 30, while the record holds 25 characters: "Generic box" plus
// 14 blanks.
TEST_F(BoxDialog, ModeFiveDefaults) {
  Bx b;
  b.ix = 9;
  b.left = 0;
  b.label = std::string(30, 'z');
  call(b, 1, 5);
  EXPECT_TRUE(says(" @ subroutine s1bx2d"));
  EXPECT_TRUE(says(" INITIALIZING BOX NB    1\n"));
  EXPECT_FALSE(says("SETTING BOX"));
  Bx want;
  want.label = "Generic box" + std::string(19, ' ');
  expect_stored(want);
  EXPECT_EQ(b.ix, 1);
  EXPECT_EQ(b.left, 1);
  EXPECT_EQ(b.label, want.label);
  EXPECT_EQ(axisblk7b.bblab[1], "Generic box              ");
}

// The silent store: axis numbers are checked, borders and switches are not.
TEST_F(BoxDialog, SilentStoreAndAxisNumberCheck) {
  // frames is the number of axis-number warnings expected. X outside [1,15] is reset to 1 and Y to
  // 2, so {16, 0} gives two warnings and {-4, 4} or {5, 99} give one. Borders 7 and -2 pass
  // unchanged.
  struct Case {
    int ix, iy, left, right;
    int want_ix, want_iy;
    int frames;
  } cases[] = {{3, 1, 0, 1, 3, 1, 0}, {16, 0, 1, 1, 1, 2, 2}, {15, 15, 7, -2, 15, 15, 0},
               {-4, 4, 1, 1, 1, 4, 1}, {5, 99, 1, 1, 5, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ix * 1000 + c.iy);
    out.str("");
    Bx b;
    b.ix = c.ix;
    b.iy = c.iy;
    b.left = c.left;
    b.right = c.right;
    call(b, 1, 1);
    EXPECT_EQ(b.ix, c.want_ix);
    EXPECT_EQ(b.iy, c.want_iy);
    // b already holds the corrected axis numbers, so it serves as the expected record.
    Bx want = b;
    expect_stored(want);
    EXPECT_EQ(axisblk7a.ibborder(1, 1), c.left);
    EXPECT_EQ(axisblk7a.ibborder(2, 1), c.right);
    EXPECT_EQ(times("trying to set axis nb ="), c.frames);
    if (c.frames == 0) {
      EXPECT_EQ(text(), "");
    }
  }
  out.str("");
  Bx b;
  b.ix = 16;
  b.iy = 0;
  // Mode 7 checks the axis numbers too, and the X warning comes before the Y warning.
  call(b, 1, 7);
  EXPECT_TRUE(says(" trying to set axis nb =   16\n max axis nb =   15\n ===> RESET axis nb =    1\n"));
  EXPECT_TRUE(says(" trying to set axis nb =    0\n max axis nb =   15\n ===> RESET axis nb =    2\n"));
  EXPECT_LT(text().find("=   16"), text().find("=    0"));
}

TEST_F(BoxDialog, ModeThreeReturnsStored) {
  Bx b;
  b.ix = 3;
  b.iy = 6;
  b.left = 0;
  b.top = 4;
  b.mark = 1;
  b.label = "A box label longer than twenty-five";
  call(b, 1, 1);
  // The record keeps only the first 25 characters of the label.
  EXPECT_EQ(axisblk7b.bblab[1], "A box label longer than t");
  Bx r;
  r.label = std::string(20, ' ');
  // In mode 3 the returned label is cut to the argument's width, here 20 characters.
  call(r, 1, 3);
  EXPECT_EQ(r.ix, 3);
  EXPECT_EQ(r.iy, 6);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 4);
  EXPECT_EQ(r.mark, 1);
  EXPECT_EQ(r.label, "A box label longer t");
  EXPECT_EQ(axisblk7b.bblab[1], "A box label longer t     ");  // stored back through the cut
  Bx want = b;
  want.ix = 3;
  expect_stored(want);
}

// Boxes 0 and 2 are refused with a maximum of 1 in every mode tried. The typed "99" stays unread,
// so no menu was opened, and box 1 keeps what was stored first.
TEST_F(BoxDialog, RefusedBoxNumbers) {
  Bx stored;
  call(stored, 1, 1);
  for (int ibox : {0, 2}) {
    for (int inter : {0, 1, 3, 5}) {
      out.str("");
      Bx b;
      b.ix = 7;
      typed("99\n");
      call(b, ibox, inter);
      EXPECT_EQ(b.ix, 7);
      EXPECT_TRUE(says(" trying to set box nb = " + fmt_i(ibox, 4) +
                       "\n max box nb =    1\n ===> NO ACTION\n"));
      EXPECT_EQ(unread(), "99\n");
      expect_stored(stored);
    }
  }
}

// The menu is still shown with level 2 switched off. Its box label line prints the argument in
// full, while the record receives the 25-character cut.
TEST_F(BoxDialog, MenuLayoutAtEveryLevel) {
  Bx b;
  call(b, 1, 1);
  out.str("");
  iocom.lwito[2] = 0;
  Bx c;
  c.label = "A box label longer than twenty-five";
  typed("99\n");
  call(c, 1, 0);
  const std::string menu =
      " SETTING BOX #    1\n"
      " -------------------------------------------\n"
      " X axis label: Generic 0-10 axis             \n"
      " X axis nb........................10    1\n"
      " X axis params ...................11\n"
      " -----------------------------------\n"
      " Y axis label: Generic 0-10 axis             \n"
      " Y axis nb........................20    2\n"
      " Y axis params ...................21\n"
      " -------------------------------------------\n"
      " Border types:\n"
      " left ............................30    1\n"
      " right ...........................31    1\n"
      " bottom ..........................32    1\n"
      " top .............................33    1\n"
      " -------------------------------------------\n"
      " Box label   : A box label longer than twenty-five\n"
      " Clipping ........................40    0\n"
      " X=0 & Y=0 mark line .............50    0\n"
      " Change box label ................60\n"
      " -------------------------------------------\n"
      " EXIT.............................99\n"
      " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n";
  EXPECT_TRUE(says(menu)) << text();
  EXPECT_EQ(axisblk7b.bblab[1], "A box label longer than t");
}

TEST_F(BoxDialog, MenuItems) {
  Bx b;
  call(b, 1, 1);
  out.str("");
  axisblk7b.walab[3] = "Third axis" + std::string(20, ' ');
  Bx c;
  c.label = std::string(25, ' ');
  // Trace of the input: 10 refuses 16 then takes 3, and 20 refuses 0 then takes 5. Items 30 to 33
  // set the borders, with 30 refusing 0 before 2. 40 sets clipping to 1, 50 refuses 2 before 1,
  // and 60 reads the new label, which is padded to the argument's 25 characters.
  typed("10\n16\n3\n20\n0\n5\n30\n0\n2\n31\n3\n32\n4\n33\n5\n40\n1\n50\n2\n1\n60\nnew label\n99\n");
  call(c, 1, 2);
  EXPECT_EQ(c.ix, 3);
  EXPECT_EQ(c.iy, 5);
  EXPECT_EQ(c.left, 2);
  EXPECT_EQ(c.right, 3);
  EXPECT_EQ(c.bottom, 4);
  EXPECT_EQ(c.top, 5);
  EXPECT_EQ(c.clip, 1);
  EXPECT_EQ(c.mark, 1);
  EXPECT_EQ(c.label, "new label                ");
  expect_stored(c);
  EXPECT_EQ(axisblk7b.bblab[1], "new label                ");
  EXPECT_EQ(unread(), "");
  // the lists before the questions
  const std::string axes =
      std::string(" -------------------------------------------\n") +
      " Available axes:\n"
      " label: nb\n"
      " -------------------------------------------\n"
      " Generic 0-10 axis             " + fmt_i(1, 5) + "\n" +
      " Generic 0-10 axis             " + fmt_i(2, 5) + "\n" +
      " Third axis                    " + fmt_i(3, 5) + "\n";
  // The axis list is printed once before each axis-number question, so once for item 10 and once
  // for item 20.
  EXPECT_EQ(times(axes), 2) << text();
  EXPECT_TRUE(says(" Generic 0-10 axis             " + fmt_i(15, 5) + "\n -------------------------------------------\n"
                   " ..........................................\n Enter X axis nb\n inside  [1,15]\n"));
  const std::string borders =
      " -------------------------------------------\n"
      " Border types:\n"
      " line+tics+ticmarks+axelabel.......1\n"
      " line+tics+ticmarks................2\n"
      " line+tics.........................3\n"
      " line..............................4\n"
      " nothing...........................5\n"
      " -------------------------------------------\n"
      " ..........................................\n"
      " Enter right border type\n"
      " inside  [1,5]\n";
  EXPECT_TRUE(says(borders)) << text();
  // The border list precedes each of the four border questions.
  EXPECT_EQ(times(" Border types:\n line+tics+ticmarks+axelabel"), 4);
  // the axis label line follows the axis number as soon as it is chosen
  EXPECT_TRUE(says(" X axis label: Third axis                    \n X axis nb........................10    3\n"));
  // refused answers asked again: 16 for the axis, 0 for the border, 2 for the switch
  EXPECT_EQ(times("outside ["), 4);
}

// Items 11 and 21 open the axis dialogue without the label intervals; the axis is
// stored at once, whether or not the box menu is left with 99 afterwards.
TEST_F(BoxDialog, AxisDialogueFromTheBox) {
  Bx b;
  call(b, 1, 1);
  out.str("");
  Bx c;
  // Here 10 and 3 make axis 3 the X axis, and 11 opens its dialogue, where 21 and 20 set wau2[3].
  // Later 21 in the box menu opens axis 2, where 22 and 1 set waud[2]. The final 99 leaves the box
  // menu.
  typed("10\n3\n11\n21\n20\n27\n99\n21\n22\n1\n99\n99\n");
  call(c, 1, 2);
  EXPECT_EQ(axisblk7a.wau2[3], 20.0f);
  EXPECT_EQ(axisblk7a.waud[2], 1.0f);
  EXPECT_TRUE(says(" @ subroutine s1axis "));
  EXPECT_TRUE(says(" SETTING UP AXIS #    3\n"));
  EXPECT_FALSE(says("nb of tics intervals for label"));
  // the axis label is handed over in 35 characters
  EXPECT_TRUE(says(" axis label ......................26 Generic 0-10 axis" + std::string(18, ' ') + "\n"));
  EXPECT_EQ(axisblk7a.ibxaxis[1], 3);
  EXPECT_EQ(unread(), "");
}

// A box loaded before it was ever stored has no axes: blank labels in the menu, and
// its axis dialogues refuse the axis number.
TEST_F(BoxDialog, LoadedBeforeStored) {
  // A box never stored shows axis nb 0 with a blank label. Item 11 is therefore refused with NO
  // ACTION, and 99 leaves the menu, so all input is consumed.
  Bx c;
  typed("11\n99\n");
  call(c, 1, 2);
  EXPECT_TRUE(says(" X axis label: " + std::string(30, ' ') + "\n X axis nb........................10    0\n"));
  EXPECT_TRUE(says(" trying to set axis nb =    0\n max axis nb =   15\n ===> NO ACTION\n"));
  EXPECT_EQ(unread(), "");
}
