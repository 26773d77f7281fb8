// The axis records: user bounds of an axis and the link between user range and
// annotation range, silently and through its dialogue.
#include <string>

#include "axes_fixture.h"

using namespace torvanik;
using torvanik::axestest::AxesTest;

namespace {

class Records : public AxesTest {
 protected:
  void SetUp() override {
    AxesTest::SetUp();
    snaxis(5);
    out.str("");
  }
};

}  // namespace

TEST_F(Records, BoundsOfEveryAxisAndRefusedNumbers) {
  axisblk7a.usa1[1] = -3.5f;
  axisblk7a.usa2[1] = 7.25f;
  axisblk7a.usa1[15] = 100.0f;
  axisblk7a.usa2[15] = -1.0f;
  struct Case {
    int iaxis;
    float u1, u2;
    bool frame;
  } cases[] = {{1, -3.5f, 7.25f, false}, {15, 100.0f, -1.0f, false}, {8, 0.0f, 10.0f, false},
               {0, 0.0f, 10.0f, true},   {16, 0.0f, 10.0f, true},    {-7, 0.0f, 10.0f, true}};
  for (const Case& c : cases) {
    out.str("");
    float u1 = 99.0f, u2 = 99.0f;
    g1axbd(u1, u2, c.iaxis);
    EXPECT_EQ(u1, c.u1) << c.iaxis;
    EXPECT_EQ(u2, c.u2) << c.iaxis;
    if (c.frame) {
      EXPECT_TRUE(says(" trying to get bounds of axis nb = " + fmt_i(c.iaxis, 4) + "\n"));
      EXPECT_TRUE(says(" max axis nb =   15\n ===> RETURNING [0, 10]\n"));
      EXPECT_TRUE(says("g1axbd"));
    } else {
      EXPECT_EQ(text(), "") << c.iaxis;
    }
  }
}

// Silent modes: what is stored and returned, and which message comes.
TEST_F(Records, LinkSilentModes) {
  struct Case {
    int itype;
    float scale;
    int inter;
    int want_type;
    float want_scale;
    const char* message;  // "" for none
  } cases[] = {
      {1, 3.0f, 1, 1, 3.0f, ""},
      {2, 2.0f, 1, 2, 2.0f, ""},
      {0, 0.0f, 1, 0, 0.0f, ""},  // the scale is not used by link 0
      {1, 0.0f, 7, 1, 0.0f, ""},
      // link 2 by scale 0 would divide by zero when the axis is stored
      {2, 0.0f, 1, 2, 1.0f, " trying to set wd/us scaling =   0.00000    \n ==> RESET SCALING =   1.00000    \n"},
      {3, 2.0f, 1, 0, 2.0f, " trying to set us/wd type =    3\n UNKNOWN TYPE\n ==> RESET TYPE =    0\n"},
      {-1, 2.0f, -1, 0, 2.0f, "UNKNOWN TYPE"},
      {7, 5.0f, 5, 0, 1.0f, " INITIALIZING US-WD FOR AXIS NB    5\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.itype * 100 + c.inter);
    out.str("");
    int t = c.itype;
    float s = c.scale;
    s1axuswdtyp(t, s, 5, c.inter);
    EXPECT_EQ(t, c.want_type);
    EXPECT_EQ(s, c.want_scale);
    EXPECT_EQ(axisblk7a.iuswdtyp[5], c.want_type);
    EXPECT_EQ(axisblk7a.waous[5], c.want_scale);
    if (std::string(c.message).empty()) {
      EXPECT_EQ(text(), "");
    } else {
      EXPECT_TRUE(says(c.message)) << text();
    }
    EXPECT_EQ(axisblk7a.iuswdtyp[4], 0);  // other axes untouched
  }
}

TEST_F(Records, LinkModeThreeReturnsStoredValues) {
  axisblk7a.iuswdtyp[9] = 2;
  axisblk7a.waous[9] = 0.25f;
  int t = 1;
  float s = 7.0f;
  s1axuswdtyp(t, s, 9, 3);
  EXPECT_EQ(t, 2);
  EXPECT_EQ(s, 0.25f);
  EXPECT_EQ(axisblk7a.iuswdtyp[9], 2);
  EXPECT_EQ(axisblk7a.waous[9], 0.25f);
  EXPECT_EQ(text(), "");
}

TEST_F(Records, LinkRefusesAxisNumbers) {
  for (int iaxis : {0, 16}) {
    out.str("");
    int t = 2;
    float s = 3.0f;
    typed("10\n1\n99\n");
    s1axuswdtyp(t, s, iaxis, 2);
    EXPECT_EQ(t, 2);
    EXPECT_EQ(s, 3.0f);
    EXPECT_TRUE(says(" trying to set axis nb = " + fmt_i(iaxis, 4) + "\n max axis nb =   15\n ===> NO ACTION\n"));
    EXPECT_EQ(unread(), "10\n1\n99\n");  // nothing asked
  }
  for (int i = 1; i <= maxaxis; ++i) EXPECT_EQ(axisblk7a.iuswdtyp[i], 0);
}

// The dialogue: the link type and the scale, and the zero scale answered at once.
TEST_F(Records, LinkDialogue) {
  int t = 0;
  float s = 1.0f;
  typed("10\n2\n20\n0\n20\n2.5\n99\n");
  s1axuswdtyp(t, s, 3, 2);
  EXPECT_EQ(t, 2);
  EXPECT_EQ(s, 2.5f);
  EXPECT_EQ(axisblk7a.iuswdtyp[3], 2);
  EXPECT_EQ(axisblk7a.waous[3], 2.5f);
  EXPECT_EQ(times("trying to set wd/us scaling ="), 1);
  EXPECT_EQ(times("SETTING UP AXIS #    3"), 4);
  // status lines by link type: 0 at first, none for 2
  EXPECT_EQ(times("user space and annotations independent"), 1);
  EXPECT_EQ(times(" user space versus annotations ...10    2\n"), 3);
  EXPECT_TRUE(says(" annotations/user scaling  .......20   2.50000    \n"));
  EXPECT_TRUE(says(" link between user units and annotations:\n annotation & user independent ....0\n"
                   " annotation = user ................1\n annotation = user * scale ........2\n"));
  EXPECT_EQ(unread(), "");
}

// Even modes never keep a zero scale; the arguments are the start values in mode 0.
TEST_F(Records, LinkZeroScaleInEvenModes) {
  int t = 2;
  float s = 0.0f;
  typed("99\n");
  s1axuswdtyp(t, s, 5, 0);
  EXPECT_EQ(t, 2);
  EXPECT_EQ(s, 1.0f);
  EXPECT_EQ(times("==> RESET SCALING =   1.00000    "), 1);
  // the warning comes before the menu
  EXPECT_LT(text().find("RESET SCALING"), text().find("SETTING UP AXIS"));
}

TEST_F(Records, LinkMenuWithoutLevelTwo) {
  iocom.lwito[2] = 0;
  int t = 0;
  float s = 1.0f;
  typed("10\n1\n99\n");
  s1axuswdtyp(t, s, 2, 4);
  EXPECT_EQ(t, 1);
  EXPECT_FALSE(says("SETTING UP AXIS"));
  EXPECT_EQ(times("@ subroutine s1axuswdtyp"), 3);  // init line head and two menu heads
  EXPECT_TRUE(says(" INITIALIZING US-WD FOR AXIS NB    2\n"));
  EXPECT_TRUE(says(" annotation = user * scale ........2\n"));  // whatever the level
}
