// The attribute setters: stored value, returned value, device calls and frame texts
// for each setter in each mode, with the plot open and closed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "attr_fixture.h"
#include "console/fmtio.h"
#include "console/iocom.h"
#include "plot/attributes.h"
#include "plot/device.h"
#include "plot/plt1blk.h"
#include "plot/plt2blk.h"
#include "plot/subplots.h"
#include "recdev/recdev.h"

namespace torvanik {
namespace {
using namespace attrtest;

// Non-finite inputs: in the table the four float setters replace NaN and infinities with a default
// and report a reset. For example, a NaN width is stored and returned as 0.02, and a NaN text
// angle becomes 0.000.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// ---------------------------------------------------------------- the setter table
enum class Setter {
  // The four float setters (linewidth, textsize, textangle, symbolsize) take a float argument, and
  // the other seven take an int; call and stored hide that difference so one table row type serves
  // both.
  linewidth,
  linecolor,
  fillstyle,
  fillcolor,
  textsize,
  textfont,
  textalign,
  textangle,
  textcolor,
  symboltype,
  symbolsize
};

// Calls the setter with a value given as float (integers converted), returns the value
// argument after the call.
float call(Setter s, float value, int inter) {
  // Truncates toward zero (2.7 would become 2); every int-setter value in the table is a whole
  // number, so the conversion is exact there.
  int iv = static_cast<int>(value);
  // The setters can rewrite their argument: with a reset value, a typed answer, or nothing in the
  // modes that leave it alone. Each call therefore gets its own local, and call reports that local
  // after the setter returns.
  float rv = value;
  // Float setters return inside their own case; int setters break out and share the conversion at
  // the end.
  switch (s) {
    case Setter::linewidth:
      slinewidth(rv, inter);
      return rv;
    case Setter::textsize:
      stextsize(rv, inter);
      return rv;
    case Setter::textangle:
      stextangle(rv, inter);
      return rv;
    case Setter::symbolsize:
      ssymbolsize(rv, inter);
      return rv;
    case Setter::linecolor:
      slinecolor(iv, inter);
      break;
    case Setter::fillstyle:
      sfillstyle(iv, inter);
      break;
    case Setter::fillcolor:
      sfillcolor(iv, inter);
      break;
    case Setter::textfont:
      stextfont(iv, inter);
      break;
    case Setter::textalign:
      stextalign(iv, inter);
      break;
    case Setter::textcolor:
      stextcolor(iv, inter);
      break;
    case Setter::symboltype:
      ssymboltype(iv, inter);
      break;
  }
  // Converting the int result back to float lets Case compare returned values of both kinds with
  // one field.
  return static_cast<float>(iv);
}

// Reads back the plt2blk member that each setter writes; the text-alignment setter's value lives
// in the member just, not in a member named after the setter.
float stored(Setter s) {
  const Plt2blk& p = plt2blk;
  switch (s) {
    case Setter::linewidth:
      return p.linewidth;
    case Setter::textsize:
      return p.textsize;
    case Setter::textangle:
      return p.textangle;
    case Setter::symbolsize:
      return p.symbolsize;
    case Setter::linecolor:
      return static_cast<float>(p.linecolor);
    case Setter::fillstyle:
      return static_cast<float>(p.fillstyle);
    case Setter::fillcolor:
      return static_cast<float>(p.fillcolor);
    case Setter::textfont:
      return static_cast<float>(p.textfont);
    case Setter::textalign:
      return static_cast<float>(p.just);
    case Setter::textcolor:
      return static_cast<float>(p.textcolor);
    case Setter::symboltype:
      return static_cast<float>(p.symboltype);
  }
  // Never reached for a valid Setter, since the switch covers all eleven enumerators; it only
  // gives the function a value on every path.
  return 0.0f;
}

// One expected call on the recording device, matched against recdev::calls() by position.
struct DevCall {
  // The device entry name as the recorder stores it, such as intslinewidth or intstextfont.
  std::string op;
  float value;  // width or height; the font as a number
};

// One table row: which setter, which mode, whether a plot is open, the input, and everything the
// call must leave behind.
struct Case {
  const char* label;
  Setter setter;
  // The mode argument passed to the setter. Values outside [0,7] produce badmode_frame for most
  // setters, and the table also tries -1, 8 and 9.
  int inter;
  // When true, openplot() runs before the call, so setters that push to the device produce
  // recorded calls.
  bool open;
  float value;  // the caller's value
  // Compared with stored(setter) after the call. It can differ from want_returned, as in mode 7,
  // where the argument is left alone but the stored value is not touched.
  float want_stored;
  float want_returned;  // NaN: the returned value must be NaN
  // The exact list of device calls, in order; the loop requires the count to match before it
  // compares entries.
  std::vector<DevCall> want_calls;
  std::vector<std::string> want_lines;  // whole lines, in order; empty: no output at all
  // Console input queued before the call for the dialogue modes. An empty string queues nothing.
  std::string typed = "";
  std::function<void()> prep = nullptr;  // state before the call
};

const std::string W = " //////////////////////////////////////////////////";  // warning border

// The frame printed when a setter in mode 6 or 7 finds no open plot; in these rows nothing is
// stored and the argument comes back unchanged.
std::vector<std::string> closed_frame() {
  return {W, " TRYING TO PROPAGATE PLOT ATTRIBUTE", "  WITH CLOSED PLOT FILE", " ===> NO ACTION",
          W};
}
// The frame for a mode outside [0,7]. The mode is formatted by fmt_i with width 6, so the expected
// text follows that formatter exactly.
std::vector<std::string> badmode_frame(int inter) {
  return {W, " inter = " + fmt_i(inter, 6), " Accepted range = [0,7]", " ===> NO ACTION", W};
}
// Appends b to a copy of a. It serves rows where a setter prints its own range report before the
// closed-plot frame.
std::vector<std::string> cat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// clang-format off
std::vector<Case> cases() {
  // The default line width of 0.02 cm as the device receives it. Widths go to intslinewidth
  // multiplied by kScale (0.5 cm is sent as 0.5f * kScale), while text heights go to intstextsize
  // unscaled (0.3 is sent as 0.3).
  const float w02 = 0.02f * kScale;
  // The rows show a common pattern. Mode 1 range-checks, stores, returns and, if open, pushes the
  // value. Mode 3 keeps and returns the stored value. Mode 5 resets to the default, prints an
  // INITIALISING line and pushes if open. Mode 7 with an open plot pushes the stored value and
  // leaves the argument. Modes 6 and 7 with a closed plot print closed_frame. Modes 0, 2 and 4
  // hold a dialogue fed by typed. A bad mode prints badmode_frame and changes nothing.
  std::vector<Case> c = {
      // ----------------------------------------------------------- line thickness
      {"width 1 closed", Setter::linewidth, 1, false, 0.5f, 0.5f, 0.5f, {}, {}},
      {"width 1 open", Setter::linewidth, 1, true, 0.5f, 0.5f, 0.5f,
       {{"intslinewidth", 0.5f * kScale}}, {}},
      {"width 1 at 0.01", Setter::linewidth, 1, false, 0.01f, 0.02f, 0.02f, {},
       {W, " LINE THICKNESS OUT OF RANGE:", "  line thickness (cm) =    0.010",
        "  min =    0.010", "  max = 1000.000", " ==> RESET line thickness =    0.020", W}},
      {"width 1 at 1000", Setter::linewidth, 1, false, 1000.0f, 1000.0f, 1000.0f, {}, {}},
      {"width 1 above 1000", Setter::linewidth, 1, false, 1000.5f, 0.02f, 0.02f, {},
       {" LINE THICKNESS OUT OF RANGE:", " ==> RESET line thickness =    0.020"}},
      {"width 1 NaN", Setter::linewidth, 1, true, kNaN, 0.02f, 0.02f,
       {{"intslinewidth", w02}},
       {" LINE THICKNESS OUT OF RANGE:", "  line thickness (cm) =      NaN",
        " ==> RESET line thickness =    0.020"}},
      {"width 1 infinite", Setter::linewidth, 1, false, kInf, 0.02f, 0.02f, {},
       {" ==> RESET line thickness =    0.020"}},
      {"width 3 open", Setter::linewidth, 3, true, 9.0f, 0.3f, 0.3f, {}, {},
       "", [] { plt2blk.linewidth = 0.3f; }},
      {"width 5 open", Setter::linewidth, 5, true, 9.0f, 0.02f, 0.02f, {{"intslinewidth", w02}},
       {" @ subroutine slinewidth            v7.0 2020-10-11",
        " INITIALISING LINE THICKNESS TO:    0.020 cm"},
       "", [] { plt2blk.linewidth = 0.3f; }},
      {"width 7 open sends the stored", Setter::linewidth, 7, true, 9.0f, 0.3f, 9.0f,
       {{"intslinewidth", 0.3f * kScale}}, {}, "", [] { plt2blk.linewidth = 0.3f; }},
      {"width 6 open", Setter::linewidth, 6, true, 9.0f, 0.02f, 9.0f, {{"intslinewidth", w02}},
       {}},
      {"width 7 closed", Setter::linewidth, 7, false, 9.0f, 0.02f, 9.0f, {}, closed_frame()},
      {"width 6 closed", Setter::linewidth, 6, false, 9.0f, 0.02f, 9.0f, {}, closed_frame()},
      {"width 8", Setter::linewidth, 8, true, 9.0f, 0.02f, 9.0f, {}, badmode_frame(8)},
      {"width -1", Setter::linewidth, -1, false, 9.0f, 0.02f, 9.0f, {}, badmode_frame(-1)},
      {"width 0 reset offered", Setter::linewidth, 0, true, 0.005f, 0.02f, 0.02f,
       {{"intslinewidth", w02}},
       {" ==> RESET line thickness =    0.020", " @ subroutine slinewidth            v7.0 2020-10-11",
        " -------------------------------------------", "           LINE THICKNESS",
        " -------------------------------------------",
        " present value in cm .......     0.020", " Enter line thickness in cm"},
       "\n"},
      {"width 2 answer on the bound", Setter::linewidth, 2, false, 9.0f, 0.01f, 0.01f, {},
       {" present value in cm .......     0.020"}, "0.01\n"},
      {"width 4 from the default", Setter::linewidth, 4, false, 9.0f, 3.0f, 3.0f, {},
       {" present value in cm .......     0.020"}, "3\n", [] { plt2blk.linewidth = 0.3f; }},
      // ----------------------------------------------------------- text height
      {"height 1 at 0.02", Setter::textsize, 1, false, 0.02f, 0.02f, 0.02f, {},
       {W, " TEXT HEIGHT (cm) OUT OF RANGE:", "  text height =    0.020",
        "  min         =    0.020", "  max         = 1000.000", " ==> RESET text height =    0.020",
        W}},
      {"height 1 at 0.01", Setter::textsize, 1, false, 0.01f, 0.02f, 0.02f, {},
       {" ==> RESET text height =    0.020"}},
      {"height 1 at 5000", Setter::textsize, 1, false, 5000.0f, 0.5f, 0.5f, {},
       {" ==> RESET text height =    0.500"}},
      {"height 1 at 1000", Setter::textsize, 1, false, 1000.0f, 1000.0f, 1000.0f, {}, {}},
      {"height 1 NaN", Setter::textsize, 1, false, kNaN, 0.5f, 0.5f, {},
       {" ==> RESET text height =    0.500"}},
      {"height 1 minus infinity", Setter::textsize, 1, false, -kInf, 0.02f, 0.02f, {},
       {" ==> RESET text height =    0.020"}},
      {"height 1 open", Setter::textsize, 1, true, 0.3f, 0.3f, 0.3f, {{"intstextsize", 0.3f}},
       {}},
      {"height 3 open", Setter::textsize, 3, true, 9.0f, 0.5f, 0.5f, {}, {}},
      {"height 7 open", Setter::textsize, 7, true, 9.0f, 0.7f, 9.0f, {{"intstextsize", 0.7f}},
       {}, "", [] { plt2blk.textsize = 0.7f; }},
      {"height 7 closed", Setter::textsize, 7, false, 9.0f, 0.5f, 9.0f, {}, closed_frame()},
      {"height 5", Setter::textsize, 5, false, 9.0f, 0.5f, 0.5f, {},
       {" INITIALISING TEXT SIZE TO:    0.500 cm"}},
      {"height 2 dialogue", Setter::textsize, 2, true, 9.0f, 1.25f, 1.25f,
       {{"intstextsize", 1.25f}},
       {"                 TEXT SIZE", " present value in cm ..........     0.500",
        " Enter text height in cm"},
       "1.25\n"},
      // ----------------------------------------------------------- font
      {"font 1 at 0", Setter::textfont, 1, false, 0, 1, 1, {},
       {W, " trying to set font number =      0", " font number must be in [1,16]",
        " ===> RESET font number =      1", W}},
      {"font 1 at 17", Setter::textfont, 1, false, 17, 1, 1, {},
       {" trying to set font number =     17"}},
      {"font 1 at 16 open", Setter::textfont, 1, true, 16, 16, 16, {{"intstextfont", 16}}, {}},
      {"font 7 open", Setter::textfont, 7, true, 3, 5, 3, {{"intstextfont", 5}}, {}, "",
       [] { plt2blk.textfont = 5; }},
      {"font 7 closed", Setter::textfont, 7, false, 3, 1, 3, {}, closed_frame()},
      {"font 5", Setter::textfont, 5, false, 3, 1, 1, {},
       {" INITIALISING TEXT FONT TO: 1 = Helvetica"}},
      {"font 9", Setter::textfont, 9, true, 3, 1, 3, {}, badmode_frame(9)},
      // ----------------------------------------------------------- justification
      {"just 1 at 12", Setter::textalign, 1, false, 12, -1, -1, {},
       {W, " trying to set justif =     12", " justif must be in [-11,11]",
        " ===> RESET justif =     -1", W}},
      {"just 1 at 4", Setter::textalign, 1, false, 4, 1, 1, {},
       {W, " just =      4", " ===> RESET just =      1", W}},
      {"just 1 at -8", Setter::textalign, 1, false, -8, -1, -1, {},
       {" just =     -8", " ===> RESET just =     -1"}},
      {"just 1 at 0", Setter::textalign, 1, false, 0, -1, -1, {},
       {" just =      0", " ===> RESET just =     -1"}},
      {"just 1 at 8", Setter::textalign, 1, false, 8, 1, 1, {}, {" ===> RESET just =      1"}},
      {"just 1 at -11", Setter::textalign, 1, true, -11, -11, -11, {}, {}},
      {"just 2 answer 8 asks again", Setter::textalign, 2, false, 0, 1, 1, {},
       {"           SETTING TEXT ALIGNMENT           ", " currently stored   :     -1",
        " suggested new value:     -1", " Enter value of just", " just =      8",
        " ===> RESET just =      1", "           SETTING TEXT ALIGNMENT           ",
        " suggested new value:      1", " Enter value of just"},
       "8\n\n"},
      {"just 3 stored code 4", Setter::textalign, 3, false, 0, 4, 1, {},
       {" ===> RESET just =      1"}, "", [] { plt2blk.just = 4; }},
      {"just 6 closed leaves the value", Setter::textalign, 6, false, 4, -1, 4, {},
       closed_frame()},
      {"just 5", Setter::textalign, 5, false, 3, -1, -1, {},
       {" INITIALISING TEXT ALIGNMENT TO: -1", " =====> left-bottom trimmed"},
       "", [] { plt2blk.just = 6; }},
      // ----------------------------------------------------------- angle
      {"angle 1 at -720", Setter::textangle, 1, false, -720.0f, -720.0f, -720.0f, {}, {}},
      {"angle 1 at 1e6", Setter::textangle, 1, true, 1.0e6f, 1.0e6f, 1.0e6f, {}, {}},
      {"angle 1 NaN", Setter::textangle, 1, false, kNaN, 0.0f, 0.0f, {},
       {" ===> RESET text angle =    0.000"}},
      {"angle 1 infinite", Setter::textangle, 1, false, kInf, 0.0f, 0.0f, {},
       {" ===> RESET text angle =    0.000"}},
      {"angle 7 closed", Setter::textangle, 7, false, 30.0f, 0.0f, 30.0f, {}, closed_frame()},
      {"angle 7 open", Setter::textangle, 7, true, 30.0f, 0.0f, 30.0f, {}, {}},
      {"angle 5", Setter::textangle, 5, false, 30.0f, 0.0f, 0.0f, {},
       {" INITIALISING TEXT ANGLE TO: 0.0"}, "", [] { plt2blk.textangle = 45.0f; }},
      {"angle 2 dialogue", Setter::textangle, 2, false, 0.0f, -30.5f, -30.5f, {},
       {"          TEXT ANGLE (degrees)", " currently stored   :   45.000",
        " suggested new value:   45.000", " Enter text angle in degrees"},
       "-30.5\n", [] { plt2blk.textangle = 45.0f; }},
      // ----------------------------------------------------------- fill style
      {"style 1 at 3", Setter::fillstyle, 1, false, 3, 1, 1, {},
       {W, " trying to set style nb =      3", " max style nb =      1",
        " ===> RESET style nb =      1", W}},
      {"style 1 at 2", Setter::fillstyle, 1, false, 2, 0, 0, {}, {" ===> RESET style nb =      0"}},
      {"style 1 at -1", Setter::fillstyle, 1, false, -1, 1, 1, {},
       {W, " trying to set nb of style  =     -1", " min style nb = 0",
        " ===> RESET style nb =      1", W}},
      {"style 1 at 0", Setter::fillstyle, 1, true, 0, 0, 0, {}, {}},
      {"style 7 closed", Setter::fillstyle, 7, false, 0, 1, 0, {}, closed_frame()},
      {"style 5", Setter::fillstyle, 5, false, 0, 1, 1, {},
       {" INITIALISING FILL STYLE TO: filled"}, "", [] { plt2blk.fillstyle = 0; }},
      {"style 4 dialogue", Setter::fillstyle, 4, false, 0, 0, 0, {},
       {"      POLYGON FILL STYLES", " currently stored   :      1",
        " suggested new value:      1", " hollow ....................0",
        " filled ....................1", " Enter your choice"},
       "0\n"},
      // ----------------------------------------------------------- colours
      {"line colour 1 at 19", Setter::linecolor, 1, false, 19, 1, 1, {},
       {W, " trying to set color nb =     19", " when max color nb      =     18",
        " ===> RESET color nb    =      1", W}},
      {"line colour 1 at 25", Setter::linecolor, 1, false, 25, 6, 6, {},
       {" ===> RESET color nb    =      6"}},
      {"fill colour 1 at -3", Setter::fillcolor, 1, false, -3, 1, 1, {},
       {W, " trying to set color nb =     -3", " when min color nb      = 0",
        " ===> RESET color nb    =      1", W}},
      {"text colour 1 at 19", Setter::textcolor, 1, false, 19, 1, 1, {},
       {" ===> RESET color nb    =      1"}},
      {"text colour 1 at 18", Setter::textcolor, 1, true, 18, 18, 18, {}, {}},
      {"line colour 3 above a reduced count", Setter::linecolor, 3, false, 0, 12, 2, {},
       {" trying to set color nb =     12", " when max color nb      =      4",
        " ===> RESET color nb    =      2"},
       "", [] { plt2blk.linecolor = 12; plt2blk.ncolor = 4; }},
      {"fill colour 3 above count 1", Setter::fillcolor, 3, false, 0, 8, 1, {},
       {" ===> RESET color nb    =      1"}, "", [] { plt2blk.ncolor = 1; }},
      {"text colour 7 closed tests first", Setter::textcolor, 7, false, 30, 1, 11, {},
       cat({" trying to set color nb =     30", " ===> RESET color nb    =     11"},
           closed_frame())},
      {"line colour 7 open", Setter::linecolor, 7, true, 5, 1, 5, {}, {}},
      {"fill colour 6 closed asks", Setter::fillcolor, 6, false, 3, 8, 6, {},
       cat({"      FILL COLOR", " current value:      8", " new     value:      3",
            " White-bk.................  0", " Black   .................  1",
            " Rose    ................. 18", " Enter your choice", " inside  [0,18]"},
           closed_frame()),
       "6\n"},
      {"line colour 2 with 4 colours", Setter::linecolor, 2, false, 0, 4, 4, {},
       {"      LINE COLOR", " Blue    .................  4", " Enter color number",
        " inside  [0,4]"},
       "4\n", [] { plt2blk.ncolor = 4; }},
      {"text colour 5", Setter::textcolor, 5, false, 9, 1, 1, {},
       {" @ subroutine stextcolor            v2.5 2020-10-12", " INITIALISING TEXT COLOR TO: Black   "},
       "", [] { plt2blk.textcolor = 7; }},
      {"fill colour 5", Setter::fillcolor, 5, false, 9, 8, 8, {},
       {" INITIALISING FILL COLOR TO: Grey20  "}},
      {"text colour 4 title", Setter::textcolor, 4, false, 9, 2, 2, {},
       {" TEXT COLOR                                 ", " Enter your choice"}, "2\n"},
      {"line colour 8", Setter::linecolor, 8, false, 5, 1, 5, {}, badmode_frame(8)},
      // ----------------------------------------------------------- symbols
      {"symbol type 1 at -5", Setter::symboltype, 1, false, -5, -5, -5, {}, {}},
      {"symbol type 1 at 99", Setter::symboltype, 1, false, 99, 99, 99, {}, {}},
      {"symbol type 7 open", Setter::symboltype, 7, true, 4, 1, 4, {},
       {W, " inter =    7", " ===> NO ACTION", W}},
      {"symbol type 3", Setter::symboltype, 3, false, 4, 6, 6, {}, {}, "",
       [] { plt2blk.symboltype = 6; }},
      {"symbol type 5", Setter::symboltype, 5, false, 4, 1, 1, {},
       {" @ subroutine ssymboltype           v2.6 2019-10-04",
        " INITIALISING SYMBOL TYPE =    1"},
       "", [] { plt2blk.symboltype = 6; }},
      {"symbol type 6 asks, then refuses", Setter::symboltype, 6, false, 4, 1, 13, {},
       {" ready to  store  type =    4", " Enter symbol number", " inter =    6",
        " ===> NO ACTION"},
       "13\n"},
      {"symbol size 1 at -1", Setter::symbolsize, 1, false, -1.0f, -1.0f, -1.0f, {}, {}},
      {"symbol size 1 at 0", Setter::symbolsize, 1, true, 0.0f, 0.0f, 0.0f, {}, {}},
      {"symbol size 1 NaN", Setter::symbolsize, 1, false, kNaN, 0.4f, 0.4f, {},
       {" ===> RESET symbol size =    0.400"}},
      {"symbol size 7 closed", Setter::symbolsize, 7, false, 2.0f, 0.4f, 2.0f, {},
       {W, " inter =      7", " ===> NO ACTION", W}},
      {"symbol size 5", Setter::symbolsize, 5, false, 2.0f, 0.4f, 0.4f, {},
       {" INITIALISING SYMBOL SIZE (cm) =    0.400"}, "", [] { plt2blk.symbolsize = 1.0f; }},
      {"symbol size 2 dialogue", Setter::symbolsize, 2, false, 2.0f, 0.25f, 0.25f, {},
       {" SYMBOL SIZE (cm):", " currently stored size =    0.400",
        " ready to  store  size =    0.400", " Enter symbol size in cm"},
       "0.25\n"},
  };
  // Exceptions to the common pattern are pinned by their own rows. The symbol setters refuse modes
  // 6 and 7 with their own narrower frame. Text colour in mode 7 range-checks first, so 30 is
  // reset to 11 before the closed frame. Fill colour in mode 6 asks a question before finding the
  // plot closed. Symbol type and size in mode 1 accept any value, such as -5, 99 and -1.
  return c;
}
// clang-format on

TEST_F(AttrTest, SetterTable) {
  // All rows run inside one TEST_F, so each row must rebuild the fixture itself.
  for (const Case& k : cases()) {
    // Tags every failure in this pass with the row label, so a failed expectation names the row.
    SCOPED_TRACE(k.label);
    // Tearing down before setting up clears the previous row's open plot, typed input and stored
    // values. Without it, a row would see what the row before it left behind.
    TearDown();
    SetUp();
    // prep runs before openplot, so a plot opened by this row starts with the prepared values
    // already in plt2blk.
    if (k.prep) k.prep();
    if (k.open) openplot();
    // Drops whatever openplot printed, so only the setter's own output is compared.
    out.str("");
    typed(k.typed);
    const float got = call(k.setter, k.value, k.inter);
    // NaN never compares equal to itself, so a NaN expectation is checked with isnan instead of
    // EXPECT_FLOAT_EQ.
    if (std::isnan(k.want_returned)) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      EXPECT_FLOAT_EQ(got, k.want_returned);
    }
    EXPECT_FLOAT_EQ(stored(k.setter), k.want_stored);
    const auto& calls = recdev::calls();
    // ASSERT rather than EXPECT, because the loop below indexes both lists by the recorded count.
    // A mismatch ends the whole test, skipping the rows after it, and prints the device log.
    ASSERT_EQ(calls.size(), k.want_calls.size()) << recdev::dump();
    for (std::size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].op, k.want_calls[i].op);
      // intstextfont records its font in ivalue rather than value, which is why DevCall.value
      // holds the font as a number.
      const float v =
          calls[i].op == "intstextfont" ? static_cast<float>(calls[i].ivalue) : calls[i].value;
      EXPECT_FLOAT_EQ(v, k.want_calls[i].value);
    }
    // The recorder counts calls it considers misuse; every row must leave that count at zero.
    EXPECT_EQ(recdev::misuse(), 0);
    // An empty line list means the setter must print nothing at all, not merely print no
    // particular line.
    if (k.want_lines.empty()) {
      EXPECT_EQ(out.str(), "") << "unexpected output";
    } else {
      expect_lines_in_order(out.str(), k.want_lines, k.label);
    }
  }
}

// slinestyle has no member and writes nothing in any mode.
TEST_F(AttrTest, LineStyleDoesNothing) {
  // The plot is opened so that any device call slinestyle made would show in the recorder.
  openplot();
  // A full copy of the block, taken before any call, to compare against at the end.
  const Plt2blk before = plt2blk;
  // Covers every valid mode and three invalid ones on each side of [0,7].
  for (int inter : {-3, 0, 1, 2, 3, 4, 5, 6, 7, 8}) {
    int v = 42;
    slinestyle(v, inter);
    EXPECT_EQ(v, 42);
  }
  EXPECT_EQ(out.str(), "");
  EXPECT_TRUE(recdev::calls().empty());
  // A byte-for-byte comparison with the snapshot, so a write to any member of plt2blk would show.
  EXPECT_EQ(std::memcmp(&before, &plt2blk, sizeof before), 0);
}

// The symbol setters' listings depend on output level 2; the question does not.
TEST_F(AttrTest, SymbolDialoguesWithoutLevelTwo) {
  // Output level 2 is switched off; the listings need it and the questions do not.
  iocom.lwito[2] = 0;
  // One empty answer for each of the two dialogues that follow.
  typed("\n\n");
  int t = 0;
  ssymboltype(t, 2);
  float s = 0.0f;
  ssymbolsize(s, 2);
  const std::string text = out.str();
  EXPECT_EQ(text.find("SYMBOL TYPE:"), std::string::npos);
  EXPECT_EQ(text.find("SYMBOL SIZE (cm):"), std::string::npos);
  // A border line of @ followed directly by another border means a listing block was printed; with
  // level 2 off, none may appear.
  EXPECT_EQ(text.find(" @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n @@@@"),
            std::string::npos);
  // Head (three lines), then at once the question.
  const auto l = lines_of(text);
  // At least four lines must exist before l[1] and l[3] are read.
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(l[1], " @ subroutine ssymboltype           v2.6 2019-10-04");
  // The question follows the three-line head directly, with no listing between them.
  EXPECT_EQ(l[3], " Enter symbol number");
  // Empty answers keep the suggested values, 1 for the type and 0.4 for the size, as the mode-2
  // rows of the table show.
  EXPECT_EQ(t, 1);
  EXPECT_FLOAT_EQ(s, 0.4f);
}

}  // namespace
}  // namespace torvanik
