// The borehole parameters: defaults in single precision, the silent modes, the menu
// commands storing what is typed without range checks.
#include <gtest/gtest.h>

#include <string>

#include "console_capture.h"
#include "well/wellpara.h"

using namespace torvanik;

namespace {

// Each capture zeroes iocom.lpause; the typed string is the console input that the menu reads, one
// answer per line.
struct Console : testsupport::ConsoleCapture {
  explicit Console(const std::string& typed = "") : ConsoleCapture(typed) { iocom.lpause = 0; }
};

// Every one of the 14 values differs from its start-up default (ztop -5 against 0, zbot 7 against
// 1000, and so on), so a reset or a stray write to any field shows up in same().
Wellpara changed() {
  return Wellpara{-5.0f, 7.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f,
                  6.0f,  8.0f, 9.0f, 11.0f, 12.0f, 13.0f, 14.0f};
}

// The 14 parameters in their documented order.
float Wellpara::*const kField[14] = {
    &Wellpara::ztop,     &Wellpara::zbot,   &Wellpara::bitsize,  &Wellpara::c1sat,
    &Wellpara::c2sat,    &Wellpara::cdiff,  &Wellpara::cbsmin,   &Wellpara::cbsmax,
    &Wellpara::rbcmxthr, &Wellpara::azorig, &Wellpara::azcmxorig, &Wellpara::haziorig,
    &Wellpara::rborig,   &Wellpara::rbcmxorig};

// Compares by exact float equality, field by field through kField, so the comparison covers only
// the 14 listed members.
bool same(const Wellpara& a, const Wellpara& b) {
  for (auto f : kField)
    if (a.*f != b.*f) return false;
  return true;
}

TEST(Wellpara, StartUpDefaultsInOrder) {
  Console c;
  wellpara = changed();
  // Mode 5 replaces every changed value with its default and prints the head block and one message
  // line.
  swellparam(5);
  const Wellpara want{0.0f, 1000.0f, 25.0825f, 37.0f, 37.0f, 2.9f, -1.0f,
                      1.0f, 10.0f,   0.0f,     0.0f,  0.0f,  0.0f, 0.0f};
  EXPECT_TRUE(same(wellpara, want));
  EXPECT_EQ(c.text(),
            " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n"
            " @ subroutine swellparam            v2.2 2019-07-29\n"
            " @=================================================\n"
            " INITIALIZING BOREHOLE PARAMETERS\n");
  // The record is 14 reals in the documented order, nothing else.
  EXPECT_EQ(sizeof(Wellpara), 14 * sizeof(float));
}

TEST(Wellpara, OddModesAndListingChangeNothing) {
  // These modes print nothing and leave the record alone; mode 10 may print, so for it only the
  // values are checked.
  for (int mode : {1, 3, 7, 9, 11, -1, 10}) {
    Console c;
    wellpara = changed();
    swellparam(mode);
    EXPECT_TRUE(same(wellpara, changed())) << "mode " << mode;
    if (mode != 10) {
      EXPECT_EQ(c.text(), "") << "mode " << mode;
    }
  }
}

TEST(Wellpara, EveryCommandStoresItsParameterUnchecked) {
  const int commands[14] = {101, 102, 103, 104, 105, 106, 107,
                            108, 109, 201, 202, 203, 204, 205};
  for (int k = 0; k < 14; ++k) {
    // Script: the command, then -123.5 as the new value, then 99 to leave the menu; commands[k] is
    // expected to write kField[k] and no other field.
    Console c(std::to_string(commands[k]) + "\n-123.5\n99\n");
    wellpara = changed();
    swellparam(0);
    Wellpara want = changed();
    want.*kField[k] = -123.5f;
    EXPECT_TRUE(same(wellpara, want)) << "command " << commands[k];
  }
}

TEST(Wellpara, EmptyAnswerKeepsTheValueAndOtherNumbersRedisplay) {
  // An empty answer after 103 keeps bitsize; 0 and 110 are not commands, so each only shows the
  // menu again.
  Console c("103\n\n0\n110\n99\n");
  wellpara = changed();
  swellparam(2);
  EXPECT_TRUE(same(wellpara, changed()));
  // Four menus: the first, after 103, after 0 and after 110; no message.
  std::size_t heads = 0;
  // ++p steps past each match so find() does not stop on the same head twice.
  for (std::size_t p = 0; (p = c.text().find("@ subroutine swellparam", p)) != std::string::npos;
       ++p)
    ++heads;
  EXPECT_EQ(heads, 4u);
  EXPECT_FALSE(c.says("WARNING"));
}

TEST(Wellpara, CaliperSaturationByNumber) {
  wellpara = changed();
  // In changed(), c1sat is 2 and c2sat is 3; writing through csat(2) reaches c2sat, so csat
  // returns a reference to the member.
  EXPECT_EQ(wellpara.csat(1), 2.0f);
  EXPECT_EQ(wellpara.csat(2), 3.0f);
  wellpara.csat(2) = 36.0f;
  EXPECT_EQ(wellpara.c2sat, 36.0f);
}

}  // namespace
