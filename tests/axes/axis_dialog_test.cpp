// The axis settings dialogue: start values by mode, the increment check, the user
// range derived by link type, the menu and its items; and the axis list menu.
#include <string>

#include "axes_fixture.h"

using namespace torvanik;
using torvanik::axestest::AxesTest;

namespace {

// The same values that snaxis(5) writes into every axis, so a call that falls back to the defaults
// leaves these fields as they were unless a test changed them.
struct Ax {
  float usa1 = 0, usa2 = 10, wau1 = 0, wau2 = 10, waud = 5, walas = 0.5f;
  std::string label = "Generic 0-10 axis";
  int nawdig = 0, nasubint = 5, nlabintk = 1;
};

void call1(Ax& a, int iaxis, int inter) {
  s1axis1(a.usa1, a.usa2, a.wau1, a.wau2, a.waud, a.walas, a.label, a.nawdig, a.nasubint,
          a.nlabintk, iaxis, inter);
}
// s1axis takes no tick-intervals-per-label argument; the variant tests check that it leaves
// nlabintk in the record alone.
void call(Ax& a, int iaxis, int inter) {
  s1axis(a.usa1, a.usa2, a.wau1, a.wau2, a.waud, a.walas, a.label, a.nawdig, a.nasubint, iaxis,
         inter);
}

class AxisDialog : public AxesTest {
 protected:
  void SetUp() override {
    AxesTest::SetUp();
    // Every axis starts at the defaults and the start-up text is discarded, so each test sees only
    // its own output.
    snaxis(5);
    out.str("");
  }
  // Stores axis i with link type t and scale s and the given annotation range.
  void setaxis(int i, int t, float s, float u1, float u2, float w1, float w2, float wd) {
    // No dialogue runs and nothing is printed, so a test can set the link type and scale that the
    // dialogues will load.
    axisblk7a.iuswdtyp[i] = t;
    axisblk7a.waous[i] = s;
    axisblk7a.usa1[i] = u1;
    axisblk7a.usa2[i] = u2;
    axisblk7a.wau1[i] = w1;
    axisblk7a.wau2[i] = w2;
    axisblk7a.waud[i] = wd;
  }
};

}  // namespace

TEST_F(AxisDialog, StartUpDefaultsOfAllAxes) {
  AxesTest::SetUp();  // records zero again
  snaxis(5);
  EXPECT_EQ(times("@ subroutine snaxis"), 1);
  EXPECT_EQ(times(" INITIALIZING AXES\n"), 1);
  EXPECT_FALSE(says("INITIALIZING AXIS NB"));
  EXPECT_FALSE(says("WARNING"));
  for (int i = 1; i <= maxaxis; ++i) {
    const Axisblk7a& r = axisblk7a;
    EXPECT_EQ(r.usa1[i], 0.0f);
    EXPECT_EQ(r.usa2[i], 10.0f);
    EXPECT_EQ(r.wau1[i], 0.0f);
    EXPECT_EQ(r.wau2[i], 10.0f);
    EXPECT_EQ(r.waud[i], 5.0f);
    EXPECT_EQ(r.walas[i], 0.5f);
    EXPECT_EQ(r.nawdig[i], 0);
    EXPECT_EQ(r.nasubint[i], 5);
    EXPECT_EQ(r.nlabintk[i], 1);
    EXPECT_EQ(r.iuswdtyp[i], 0);
    EXPECT_EQ(r.waous[i], 1.0f);
    // The label in the record is blank-padded to 30 characters, the label length shown in the menu
    // sizes.
    EXPECT_EQ(axisblk7b.walab[i], "Generic 0-10 axis             ");
  }
  // the box is not touched
  EXPECT_EQ(axisblk7a.ibxaxis[1], 0);
  EXPECT_EQ(axisblk7b.bblab[1], "");
}

TEST_F(AxisDialog, ModeFiveOnOneAxis) {
  Ax a;
  a.usa1 = 3;
  a.wau2 = 99;
  a.nlabintk = 4;
  a.label = std::string(12, 'x');
  // Mode 5 replaces every argument with the defaults and prints only the initialisation line. The
  // label comes back cut to the 12 characters that the caller's string holds.
  call1(a, 7, 5);
  EXPECT_TRUE(says(" @ subroutine s1axis1"));
  EXPECT_TRUE(says(" INITIALIZING AXIS NB    7\n"));
  EXPECT_FALSE(says("SETTING UP AXIS"));
  EXPECT_EQ(a.usa1, 0.0f);
  EXPECT_EQ(a.wau2, 10.0f);
  EXPECT_EQ(a.nlabintk, 1);
  EXPECT_EQ(a.label, "Generic 0-10");  // cut to the caller's length
  EXPECT_EQ(axisblk7b.walab[7], "Generic 0-10                  ");
}

// The increment check of the silent modes: (start, end, increment) -> stored increment.
TEST_F(AxisDialog, IncrementCheckSilent) {
  // The stored increment takes the sign of wau2 - wau1 and keeps its magnitude, so -5 becomes 5
  // for 0..10. A zero increment becomes half the range: 0..10 gives 5 and 10..0 gives -5. Equal
  // bounds keep any nonzero increment without a warning.
  struct Case {
    float w1, w2, wd;
    float want;
    bool warns;
  } cases[] = {
      {0, 10, 5, 5, false},   {0, 10, -5, 5, true},  {10, 0, 5, -5, true}, {10, 0, -5, -5, false},
      {0, 10, 0, 5, true},    {2, 12, 0, 5, true},   {10, 0, 0, -5, true}, {3, 3, 1, 1, false},
      {3, 3, -1, -1, false},  {-4, -2, -0.5f, 0.5f, true},
      // equal bounds and no increment: one warning, the zero increment is kept
      {3, 3, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w1 << " " << c.w2 << " " << c.wd);
    out.str("");
    Ax a;
    a.wau1 = c.w1;
    a.wau2 = c.w2;
    a.waud = c.wd;
    call1(a, 4, 1);
    EXPECT_EQ(a.waud, c.want);
    EXPECT_EQ(axisblk7a.waud[4], c.want);
    EXPECT_EQ(times("Inconsistent annotation increment:"), c.warns ? 1 : 0);
    if (c.warns) {
      // The warning lists the three values and the reset increment, each in F9.3.
      EXPECT_TRUE(says(" initial value      = " + fmt_f(c.w1, 9, 3) + "\n final   value      = " +
                       fmt_f(c.w2, 9, 3) + "\n increment          = " + fmt_f(c.wd, 9, 3) +
                       "\n => RESET increment = " + fmt_f(c.want, 9, 3) + "\n"))
          << text();
    }
  }
}

TEST_F(AxisDialog, IncrementCheckInTheMenu) {
  Ax a;
  a.waud = 0;
  // The first 99 runs the check and prints the warning, the menu comes back showing the corrected
  // increment, and the second 99 leaves.
  typed("99\n99\n");
  call1(a, 2, 0);
  EXPECT_EQ(times("Inconsistent annotation increment:"), 1);
  EXPECT_EQ(times("SETTING UP AXIS #    2"), 2);
  // nothing is said before the first 99; the menu comes back with 5.000
  const std::string t = text();
  const std::size_t warn = t.find("Inconsistent");
  EXPECT_LT(t.find(" increment .......................22     0.000\n"), warn);
  EXPECT_GT(t.find(" increment .......................22     5.000\n"), warn);
  EXPECT_EQ(axisblk7a.waud[2], 5.0f);

  // equal bounds: the menu comes back until the user mends the range
  out.str("");
  Ax b;
  b.wau1 = b.wau2 = 3;
  b.waud = 0;
  // With the range 3..3 and a zero increment, each 99 warns and returns to the menu. After 21 sets
  // wau2 to 4, the next 99 resets the increment to half of 3..4, that is 0.5, and warns a third
  // time. The last 99 leaves.
  typed("99\n99\n21\n4\n99\n99\n");
  call1(b, 2, 0);
  EXPECT_EQ(times("Inconsistent annotation increment:"), 3);
  EXPECT_EQ(b.waud, 0.5f);
  EXPECT_EQ(axisblk7a.wau2[2], 4.0f);
  EXPECT_EQ(unread(), "");
}

// Mode 3 stores back what it loads, the user range derived by the link type.
TEST_F(AxisDialog, ModeThreeByLinkType) {
  struct Case {
    int link;
    float scale;
    float stored_u1, stored_u2;
  } cases[] = {{0, 1.0f, -1.0f, 4.0f}, {1, 1.0f, 0.0f, 10.0f}, {2, 2.0f, 0.0f, 5.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    setaxis(6, c.link, c.scale, -1.0f, 4.0f, 0.0f, 10.0f, 5.0f);
    Ax a;
    a.usa1 = 77;
    a.label = std::string(20, '?');
    call1(a, 6, 3);
    EXPECT_EQ(a.usa1, -1.0f);  // the loaded values come back
    EXPECT_EQ(a.usa2, 4.0f);
    EXPECT_EQ(a.wau2, 10.0f);
    // The label comes back at the caller's 20 characters: 17 characters of default label and three
    // blanks.
    EXPECT_EQ(a.label, "Generic 0-10 axis   ");
    EXPECT_EQ(axisblk7a.usa1[6], c.stored_u1);
    EXPECT_EQ(axisblk7a.usa2[6], c.stored_u2);
    EXPECT_EQ(axisblk7a.waud[6], 5.0f);
  }
  EXPECT_EQ(text(), "");
}

TEST_F(AxisDialog, MenuUnderLinkTwo) {
  setaxis(3, 2, 2.0f, 0.0f, 10.0f, 0.0f, 10.0f, 5.0f);
  Ax a;
  // Under link type 2, items 1 and 2 ask for the user range. The arguments get -2..8, but the
  // record gets the range derived from the annotation, 0..10 divided by 2.
  typed("1\n-2\n2\n8\n99\n");
  call1(a, 3, 2);
  EXPECT_EQ(a.usa1, -2.0f);
  EXPECT_EQ(a.usa2, 8.0f);
  EXPECT_EQ(axisblk7a.usa1[3], 0.0f);
  EXPECT_EQ(axisblk7a.usa2[3], 5.0f);
  EXPECT_TRUE(says(" user space:\n initial value ....................1    -2.000\n"));

  // the variant keeps the user range shown in its menu under link type 2
  out.str("");
  Ax b;
  // In the variant, item 21 sets wau2 to 20, yet usa2 stays at the loaded 5 and is not derived
  // again as 10.
  typed("21\n20\n99\n");
  call(b, 3, 2);
  EXPECT_EQ(axisblk7a.wau2[3], 20.0f);
  EXPECT_EQ(axisblk7a.usa1[3], 0.0f);
  EXPECT_EQ(axisblk7a.usa2[3], 5.0f);  // as loaded
  EXPECT_TRUE(says(" @ subroutine s1axis "));
  EXPECT_FALSE(says("nb of tics intervals for label"));
}

TEST_F(AxisDialog, MenuUnderLinkOne) {
  setaxis(1, 1, 1.0f, 0.0f, 10.0f, 0.0f, 10.0f, 5.0f);
  Ax a;
  // The answers are items 1 and 2, then item 20 with -10, then 99; the menu is shown before each
  // of the four commands.
  typed("1\n2\n20\n-10\n99\n");
  call1(a, 1, 2);
  EXPECT_EQ(times("Enter user"), 0);  // 1 and 2 ask nothing
  EXPECT_EQ(times("SETTING UP AXIS #    1"), 4);
  EXPECT_TRUE(says(" -------------\n user space = annotation\n initial value ...................20"));
  EXPECT_FALSE(says("user space:"));
  EXPECT_EQ(axisblk7a.usa1[1], -10.0f);
  EXPECT_EQ(axisblk7a.usa2[1], 10.0f);
  EXPECT_EQ(a.usa1, 0.0f);  // the argument keeps its value
}

// Every item, and the exact menu body.
TEST_F(AxisDialog, MenuItemsAndLayout) {
  Ax a;
  a.label = std::string("Depth") + std::string(30, ' ');  // 35 characters
  // Items 20 to 27 in turn, then items 1 and 2 for the user range: 27 is answered 3, 1 is answered
  // 2 and 2 is answered 7.
  typed("20\n1.5\n21\n-4.25\n22\n-0.5\n23\n0.3\n24\n2\n25\n4\n26\nA label that is longer than thirty\n"
        "27\n3\n1\n2\n2\n7\n99\n");
  call1(a, 12, 0);
  EXPECT_EQ(a.wau1, 1.5f);
  EXPECT_EQ(a.wau2, -4.25f);
  EXPECT_EQ(a.waud, -0.5f);
  EXPECT_EQ(a.walas, 0.3f);
  EXPECT_EQ(a.nawdig, 2);
  EXPECT_EQ(a.nasubint, 4);
  EXPECT_EQ(a.nlabintk, 3);
  EXPECT_EQ(a.usa1, 2.0f);
  EXPECT_EQ(a.usa2, 7.0f);
  // The argument keeps the caller's 35 characters, the 34 typed characters plus one blank, while
  // the record cuts the label to 30.
  EXPECT_EQ(a.label, "A label that is longer than thirty ");
  EXPECT_EQ(axisblk7b.walab[12], "A label that is longer than th");
  EXPECT_EQ(axisblk7a.nlabintk[12], 3);
  EXPECT_EQ(axisblk7a.usa2[12], 7.0f);
  const std::string body =
      " Sizes:\n"
      " max nb of axis    =   15\n"
      " axis label length =   30\n"
      " -------------------------------------------\n"
      " SETTING UP AXIS #   12\n"
      " -------------\n"
      " user space:\n"
      " initial value ....................1     2.000\n"
      " final   value ....................2     7.000\n"
      " -------------\n"
      " annotation:\n"
      " initial value ...................20     1.500\n"
      " final   value ...................21    -4.250\n"
      " increment .......................22    -0.500\n"
      " size in cm ......................23     0.300\n"
      " nb of digits after dec. point ...24    2\n"
      " nb of subtics intervals..........25    4\n"
      " axis label ......................26 A label that is longer than thirty \n"
      " nb of tics intervals for label ..27    3\n"
      " -------------------------------------------\n"
      " EXIT.............................99\n"
      " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n";
  EXPECT_TRUE(says(body)) << text();
  // The first display shows the caller's label at its full 35 characters.
  EXPECT_TRUE(says(" axis label ......................26 Depth                              \n"));
}

TEST_F(AxisDialog, RefusedAxisNumbers) {
  const Axisblk7a before = axisblk7a;
  // 0 and 16 lie outside 1..maxaxis. The refusal reads no answer, leaves the 99 unread, and
  // changes neither the argument nor the record.
  for (int iaxis : {0, 16}) {
    out.str("");
    Ax a;
    a.wau1 = 42;
    typed("99\n");
    call1(a, iaxis, 0);
    EXPECT_EQ(a.wau1, 42.0f);
    EXPECT_TRUE(says(" trying to set axis nb = " + fmt_i(iaxis, 4) +
                     "\n max axis nb =   15\n ===> NO ACTION\n"));
    EXPECT_TRUE(says("s1axis1"));
    EXPECT_EQ(unread(), "99\n");
    out.str("");
    call(a, iaxis, 1);
    EXPECT_TRUE(says("s1axis "));
    EXPECT_TRUE(says("===> NO ACTION"));
  }
  for (int i = 1; i <= maxaxis; ++i) EXPECT_EQ(axisblk7a.wau1[i], before.wau1[i]);
}

TEST_F(AxisDialog, MenuWithoutLevelTwo) {
  iocom.lwito[2] = 0;
  Ax a;
  typed("22\n2\n99\n");
  // With level 2 off, only the subroutine header appears, once for each of the two commands read.
  call1(a, 5, 2);
  EXPECT_EQ(axisblk7a.waud[5], 2.0f);
  EXPECT_EQ(times("@ subroutine s1axis1"), 2);
  EXPECT_FALSE(says("SETTING UP AXIS"));
  EXPECT_FALSE(says("EXIT"));
}

// Modes told apart by parity: 10 as 2, 7 as 1, -2 as 0, -1 as 1.
TEST_F(AxisDialog, ModesByParity) {
  setaxis(8, 0, 1.0f, 1.0f, 2.0f, 1.0f, 2.0f, 0.5f);
  struct Case {
    int inter;
    bool menu;
    float want_wau2;  // 2 when the stored values are loaded, 30 when the arguments are taken
  } cases[] = {{10, true, 2.0f}, {7, false, 30.0f}, {-2, true, 30.0f}, {-1, false, 30.0f},
               {2, true, 2.0f},  {6, true, 30.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inter);
    setaxis(8, 0, 1.0f, 1.0f, 2.0f, 1.0f, 2.0f, 0.5f);
    out.str("");
    Ax a;
    a.wau2 = 30;
    typed("99\n");
    call1(a, 8, c.inter);
    EXPECT_EQ(says("SETTING UP AXIS"), c.menu);
    EXPECT_EQ(axisblk7a.wau2[8], c.want_wau2);
    EXPECT_EQ(a.wau2, c.want_wau2);
  }
}

// The variant neither loads, defaults nor stores the tick intervals per label.
TEST_F(AxisDialog, VariantLeavesLabelIntervals) {
  axisblk7a.nlabintk[4] = 3;
  Ax a;
  // Item 27 is not in the variant's menu, so it is ignored and the menu is shown again without
  // reading a value.
  typed("27\n99\n");
  call(a, 4, 4);
  EXPECT_EQ(axisblk7a.nlabintk[4], 3);
  EXPECT_EQ(times("SETTING UP AXIS #    4"), 2);  // 27 shows the menu again, asks nothing
  EXPECT_EQ(unread(), "");
  call(a, 4, 1);
  EXPECT_EQ(axisblk7a.nlabintk[4], 3);
}

// ---------------------------------------------------------------- axis list menu

TEST_F(AxisDialog, ListMenuLayout) {
  // The list shows each label cut to 20 characters.
  axisblk7b.walab[2] = "A very long axis label for me ";
  typed("99\n");
  snaxis(0);
  const std::string menu =
      " AXIS SET UP\n"
      " -------------------------------------------\n"
      " axis label                  axis nb\n"
      " -----------------------------------\n"
      " Generic 0-10 axis    ............ 1\n"
      " A very long axis lab ............ 2\n";
  EXPECT_TRUE(says(menu)) << text();
  EXPECT_TRUE(says(" Generic 0-10 axis    ............15\n"
                   " -------------------------------------------\n"
                   " Go through all axes.............100\n"
                   " EXIT.............................99\n"));
  EXPECT_FALSE(says("INITIALIZING"));
}

TEST_F(AxisDialog, ListMenuModes) {
  struct Case {
    int inter;
    bool init, menu;
  } cases[] = {{1, false, false}, {3, false, false}, {5, true, false}, {4, true, true},
               {0, false, true},  {2, false, true},  {-3, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inter);
    axisblk7a.waud[1] = 2.0f;
    out.str("");
    typed("99\n");
    snaxis(c.inter);
    EXPECT_EQ(says("INITIALIZING AXES"), c.init);
    EXPECT_EQ(says("AXIS SET UP"), c.menu);
    EXPECT_EQ(axisblk7a.waud[1], c.init ? 5.0f : 2.0f);
    if (!c.init && !c.menu) {
      EXPECT_EQ(text(), "");
    }
  }
}

// One axis edited from the list; modes of 10 and above run the link dialogue first,
// so the axis stored afterwards has its user range from the new link.
TEST_F(AxisDialog, ListMenuEditsOneAxis) {
  // Axis 3 is chosen, item 20 is set to -5, the first 99 leaves the axis and the second leaves the
  // list; mode 0 runs no link dialogue.
  typed("3\n20\n-5\n99\n99\n");
  snaxis(0);
  EXPECT_EQ(axisblk7a.wau1[3], -5.0f);
  EXPECT_FALSE(says("s1axuswdtyp"));

  out.str("");
  // Mode 10 picks axis 3 and runs the link dialogue first, where item 10 is set to 1 and 99
  // leaves. The axis dialogue then sets wau2 to 50, and under link 1 the stored user range becomes
  // -5..50.
  typed("3\n10\n1\n99\n21\n50\n99\n99\n");
  snaxis(10);
  EXPECT_EQ(axisblk7a.iuswdtyp[3], 1);
  EXPECT_EQ(axisblk7a.usa1[3], -5.0f);
  EXPECT_EQ(axisblk7a.usa2[3], 50.0f);
  EXPECT_LT(text().find("s1axuswdtyp"), text().find("s1axis1"));
  EXPECT_EQ(unread(), "");
}

TEST_F(AxisDialog, ListMenuGoesThroughAllAxes) {
  // 100 opens the dialogue of each axis from 1 to 15 in order. Each one sets walas to its own axis
  // number and leaves with 99, and the final 99 leaves the list.
  std::string answers = "100\n";
  for (int i = 1; i <= maxaxis; ++i) answers += "23\n" + std::to_string(i) + "\n99\n";
  answers += "99\n";
  typed(answers);
  snaxis(0);
  for (int i = 1; i <= maxaxis; ++i) {
    EXPECT_EQ(axisblk7a.walas[i], static_cast<float>(i));
    EXPECT_TRUE(says("SETTING UP AXIS #" + fmt_i(i, 5)));
  }
  EXPECT_FALSE(says("s1axuswdtyp"));
  EXPECT_EQ(unread(), "");
}

TEST_F(AxisDialog, ListMenuWithoutLevelTwo) {
  iocom.lwito[2] = 0;
  // The header is printed twice, once for the axis choice and once for the final 99, while the
  // list body stays hidden.
  typed("7\n25\n2\n99\n99\n");
  snaxis(2);
  EXPECT_EQ(axisblk7a.nasubint[7], 2);
  EXPECT_EQ(times("@ subroutine snaxis"), 2);
  EXPECT_FALSE(says("AXIS SET UP"));
  EXPECT_FALSE(says("Go through all axes"));
}
