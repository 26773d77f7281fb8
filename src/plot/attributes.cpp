/*
 * Sets the line, fill, text and symbol attributes kept in the shared record plt2blk, each setter
 * steered by a mode `inter` from 0 to 7. The mode picks where the working value comes from: the
 * caller's value for 0, 1, 6 and 7, the stored one for 2 and 3, and the default for 4 and 5. It
 * also decides whether a menu asks for the value, whether the value is stored, and whether the
 * stored value is sent to an open plot. Most setters run through plainset or colourset, while
 * alignment and symbols keep their own forms of the contract. splotattributes initialises all of
 * them and runs the menu that calls each one.
 */
#include "plot/attributes.h"

#include <cmath>
#include <string>
#include <string_view>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "plot/colour_table.h"
#include "plot/device.h"
#include "plot/plt2blk.h"
#include "plot/setter_text.h"
#include "plot/subplots.h"
#include "plot/transforms.h"

namespace torvanik {

namespace {

using namespace settertext;

// Each Ident gives the name, version and date that the setter's frames show.
constexpr Ident kLineWidth{"slinewidth ", " 7.0", "2020-10-11"};
constexpr Ident kLineColor{"slinecolor          ", " 3.0", "2020-10-12"};
constexpr Ident kFillColor{"sfillcolor          ", " 3.0", "2020-10-16"};
constexpr Ident kFillStyle{"sfillstyle          ", " 4.0", "2020-10-12"};
constexpr Ident kTextSize{"stextsize  ", " 8.0", "2020-10-12"};
constexpr Ident kTextFont{"stextfont           ", " 4.0", "2020-10-13"};
constexpr Ident kTextAlign{"stextalign          ", " 3.0", "2020-10-12"};
constexpr Ident kTextAngle{"stextangle          ", " 3.0", "2020-10-12"};
constexpr Ident kTextColor{"stextcolor          ", " 2.5", "2020-10-12"};
constexpr Ident kSymbolType{"ssymboltype         ", " 2.6", "2019-10-04"};
constexpr Ident kSymbolSize{"ssymbolsize         ", " 3.0", "2020-10-14"};
constexpr Ident kPlotAttr{"splotattributes     ", " 1.0", "2020-10-16"};

// The frame for a mode outside 0..7.
void badmode(const Ident& id, int inter) {
  warnframe(id, Line().item("inter =").i(inter, 6), "Accepted range = [0,7]", "===> NO ACTION");
}

// The frame for modes 6 and 7 with no plot open.
void closedplot(const Ident& id) {
  warnframe(id, "TRYING TO PROPAGATE PLOT ATTRIBUTE", " WITH CLOSED PLOT FILE", "===> NO ACTION");
}

// The modes whose value is written to the record; 3, 6 and 7 leave the record unchanged.
bool stores(int inter) {
  return inter == 0 || inter == 1 || inter == 2 || inter == 4 || inter == 5;
}
// The modes that show a menu and take its answer: 0, 2 and 4.
bool asks(int inter) {
  return inter == 0 || inter == 2 || inter == 4;
}
// The stored value goes to the plot only while one is open, and in every mode but 3, so 6 and 7
// send it without changing it.
bool pushes(int inter) {
  return iocom.lplotopen != 0 && inter != 3;
}
// Modes 6 and 7 with no plot open still run to the end; only this frame marks that nothing was
// sent.
void closedcheck(const Ident& id, int inter) {
  if ((inter == 6 || inter == 7) && iocom.lplotopen == 0) closedplot(id);
}

// The answer to a question with a default and a range.
int askint(std::string_view question, int v, int lo, int hi) {
  int ierr = 0;
  // ans starts at the default v, so v stands if the asking call leaves ans as it is.
  int ans = v;
  inintegvindef(ans, question, v, lo, hi, ierr);
  return ans;
}
float askreal(std::string_view question, float v, float lo, float hi) {
  int ierr = 0;
  float ans = v;
  inrealvindef(ans, question, v, lo, hi, ierr);
  return ans;
}

// ------------------------------------------------------------------ colour setters
struct ColourSetter {
  // One colour attribute for colourset. member points at its field in plt2blk, and dflt is the
  // colour index taken in modes 4 and 5. initline leads the mode-5 line, title heads the menu, and
  // question is the prompt.
  Ident id;
  int Plt2blk::*member;
  int dflt;
  std::string_view initline;
  std::string_view title;
  std::string_view question;
};

// The colour test on the working value against the number of colours.
void colourtest(const Ident& id, int& v) {
  // Zero is in range. A value above the last index n wraps modulo n + 1, and a wrap to 0 becomes
  // 1: with n = 15, 20 gives 4 and 16 gives 1. A negative value becomes 1.
  const int n = plt2blk.ncolor;
  if (v > n) {
    const int tried = v;
    // With n + 1 not positive there is nothing to wrap into, so the value ends at 0 and then 1.
    v = (n + 1) > 0 ? v % (n + 1) : 0;
    if (v == 0) v = 1;
    warnframe(id, Line().item("trying to set color nb =").i(tried, 6),
              Line().item("when max color nb      =").i(n, 6),
              Line().item("===> RESET color nb    =").i(v, 6));
  } else if (v < 0) {
    const int tried = v;
    v = 1;
    warnframe(id, Line().item("trying to set color nb =").i(tried, 6),
              Line().item("when min color nb      = 0"),
              Line().item("===> RESET color nb    =").i(v, 6));
  }
}

void colourname(int i, Line& l) {
  // The name is formatted to eight characters, to follow the mode-5 line's text.
  l.item(fmt_a(pltcharblk.colornam[i], 8));
}

// The colour form of the contract. It has the same sources as source(), but every source is put
// through the colour test, not only the caller's value. The menu comes on every even mode, 6
// included. Nothing is pushed, and the value in hand always goes back to the caller. Mode 5 writes
// the default colour's name under the head.
void colourset(const ColourSetter& s, int& value, int inter) {
  int v = value;
  int& stored = plt2blk.*s.member;
  switch (inter) {
    case 0:
    case 1:
    case 6:
    case 7:
      v = value;
      break;
    case 2:
    case 3:
      v = stored;
      break;
    case 4:
      v = s.dflt;
      break;
    case 5: {
      v = s.dflt;
      head(s.id);
      Line l;
      l.item(s.initline);
      colourname(s.dflt, l);
      put(l);
      break;
    }
    default:
      badmode(s.id, inter);
      return;
  }
  colourtest(s.id, v);
  if (inter % 2 == 0) {
    const int n = plt2blk.ncolor;
    titled(s.id, s.title);
    put(Line().item("current value:").i(stored, 6));
    put(Line().item("new     value:").i(v, 6));
    // At most the first 19 names (indices 0 to 18) are listed, but the answer may be any index
    // from 0 to n.
    for (int i = 0; i <= n && i <= 18; ++i) {
      put(Line().item(fmt_a(pltcharblk.colornam[i], 8) + std::string(17, '.') + fmt_i(i, 3)));
    }
    menutail();
    v = askint(s.question, v, 0, n);
  }
  // The record takes the value as it stands after the colour test and any answer.
  if (stores(inter)) stored = v;
  closedcheck(s.id, inter);
  value = v;
}

// Line and text colours default to index 1, and fill colour to index 8.
const ColourSetter kLineColourSetter{
    kLineColor,        &Plt2blk::linecolor, 1, "INITIALISING LINE COLOR TO:",
    "     LINE COLOR", "color number"};
const ColourSetter kFillColourSetter{
    kFillColor,        &Plt2blk::fillcolor, 8, "INITIALISING FILL COLOR TO:",
    "     FILL COLOR", "your choice"};
const ColourSetter kTextColourSetter{kTextColor,
                                     &Plt2blk::textcolor,
                                     1,
                                     "INITIALISING TEXT COLOR TO:",
                                     "TEXT COLOR                                 ",
                                     "your choice"};

// Source of the working value for the setters of the plain contract (modes 0..7).
// Returns false (after the frame) for a mode outside 0..7.
template <typename T>
bool source(const Ident& id, int inter, T& v, T value, T stored, T dflt) {
  switch (inter) {
    case 0:
    case 1:
    case 6:
    case 7:
      v = value;
      return true;
    case 2:
    case 3:
      v = stored;
      return true;
    case 4:
    case 5:
      v = dflt;
      return true;
    default:
      badmode(id, inter);
      return false;
  }
}

// Whether the value in hand goes back to the caller in modes 6 and 7.
enum class Back { always, not_when_pushing };

// The plain contract of a setter (modes 0..7) on one member of the record: check
// tests the caller's value (modes 0 and 1), init writes the lines under the head of
// mode 5, ask shows the menu and returns the answer, push sends the stored value to
// the open plot (none for the attributes that are not pushed).
template <typename T, typename Check, typename Init, typename Ask>
void plainset(const Ident& id, T Plt2blk::*member, T dflt, T& value, int inter, Back back,
              Check check, Init init, Ask ask, void (*push)()) {
  T& stored = plt2blk.*member;
  T v{};
  if (!source(id, inter, v, value, stored, dflt)) return;
  // Only the caller's value in modes 0 and 1 goes through check; the stored value and the default
  // are taken as they are.
  if (inter == 0 || inter == 1) {
    check(v);
  } else if (inter == 5) {
    head(id);
    init(v);
  }
  if (asks(inter)) v = ask(v);
  if (stores(inter)) stored = v;
  // The push runs after the store and reads the record, so modes 6 and 7 send the stored value,
  // never the caller's.
  if (push && pushes(inter)) push();
  closedcheck(id, inter);
  // With Back::not_when_pushing the caller's variable is left as it was in modes 6 and 7, where v
  // is the caller's own value anyway.
  if (back == Back::always || (inter != 6 && inter != 7)) value = v;
}

void pushlinewidth() {
  float ldev = 0.0f;
  // The stored width in cm goes through lengthcm2de into ldev, and ldev is what intslinewidth
  // receives.
  lengthcm2de(ldev, plt2blk.linewidth);
  intslinewidth(ldev);
}
void pushtextsize() { intstextsize(plt2blk.textsize); }
void pushtextfont() { intstextfont(plt2blk.textfont); }

// Font names numbered 1 to 16, the range that stextfont's check and menu accept.
constexpr const char* kFonts[16] = {
    "Helvetica...............................1", "Helvetica-Bold..........................2",
    "Helvetica-Oblique.......................3", "Helvetica-BoldOblique...................4",
    "Times-Roman.............................5", "Times-Bold..............................6",
    "Times-Italic............................7", "Times-BoldItalic........................8",
    "Courier.................................9", "Courier-Bold...........................10",
    "Courier-Oblique........................11", "Courier-BoldOblique....................12",
    "Symbol.................................13", "Symbol-Bold............................14",
    "Symbol-Oblique.........................15", "Symbol-BoldOblique.....................16"};

// The menu picture of stextalign: codes 9 to 11 sit on the top of the text's box, 5 to 7 across
// its middle, and 1 to 3 on its bottom.
constexpr const char* kAlignPicture[15] = {
    "-------------------------------------------", "          SETTING TEXT ALIGNMENT           ",
    "-------------------------------------------", " |just| indicates where the x,y point      ",
    "      is relative to the textstring        ", " if just < 0 leading and trailing blanks   ",
    "      will be ignored                      ", "                                           ",
    "   9              10              11       ", "   |---------------|---------------|       ",
    "   5<==textstring==6==============>7       ", "   |---------------|---------------|       ",
    "   1               2               3       ", "                                           ",
    "-------------------------------------------"};

// The menu list of ssymboltype; the number asked for is not bounded by it, and the last line
// stands for every number not named.
constexpr const char* kSymbolTypes[24] = {
    "circle   .................. 0", "circle   .................. 1",
    "circle   .................. 2", "triangle .................. 3",
    "square   .................. 4", "pentagon .................. 5",
    "hexagon  .................. 6", "heptagon .................. 7",
    "octogon  .................. 8", "enneagon .................. 9",
    "   .     ................. 10", "   -     ................. 11",
    "   |     ................. 12", "   +     ................. 13",
    "   x     ................. 14", "   *     ................. 15",
    "   *     ................. 16", "   *     ................. 17",
    "circle . ................. 20", "circle - ................. 21",
    "circle | ................. 22", "circle + ................. 23",
    "square   ..................40", "circle   ....... other values"};

}  // namespace

// ------------------------------------------------------------------ line and fill

void slinestyle(int&, int) {}

void slinewidth(float& width, int inter) {
  const Ident& id = kLineWidth;
  // An example of the check: 0.005 or 1500 cm gives 0.02 with a warning. The width is pushed, so
  // modes 6 and 7 resend the stored width and leave the caller's variable alone.
  plainset(
      id, &Plt2blk::linewidth, 0.02f, width, inter, Back::not_when_pushing,
      [&](float& v) {
        // A width that is not a finite number is refused like one out of range.
        if (!(v > 0.01f && v <= 1000.0f)) {
          const float tried = v;
          v = 0.02f;
          warnframe(id, "LINE THICKNESS OUT OF RANGE:",
                    Line().item(" line thickness (cm) =").f(tried, 8, 3),
                    Line().item(" min =").f(0.01f, 8, 3), Line().item(" max =").f(1000.0f, 8, 3),
                    Line().item("==> RESET line thickness =").f(v, 8, 3));
        }
      },
      [](float v) { put(Line().item("INITIALISING LINE THICKNESS TO:").f(v, 8, 3).item("cm")); },
      [&](float v) {
        titled(id, "          LINE THICKNESS");
        put(Line().item("present value in cm ....... ").f(v, 8, 3));
        menutail();
        return askreal("line thickness in cm", v, 0.01f, 1000.0f);
      },
      pushlinewidth);
}

void slinecolor(int& icolor, int inter) {
  colourset(kLineColourSetter, icolor, inter);
}

void sfillstyle(int& istyle, int inter) {
  const Ident& id = kFillStyle;
  plainset(
      id, &Plt2blk::fillstyle, 1, istyle, inter, Back::always,
      [&](int& v) {
        // A style above 1 keeps its parity (5 gives 1, 4 gives 0), and a negative style becomes 1,
        // filled. The style is not pushed, and always goes back to the caller.
        const int tried = v;
        if (v > 1) {
          v = v % 2;
          warnframe(id, Line().item("trying to set style nb =").i(tried, 6),
                    Line().item("max style nb =").i(1, 6),
                    Line().item("===> RESET style nb =").i(v, 6));
        } else if (v < 0) {
          v = 1;
          warnframe(id, Line().item("trying to set nb of style  =").i(tried, 6),
                    Line().item("min style nb = 0"), Line().item("===> RESET style nb =").i(v, 6));
        }
      },
      [](int) { put("INITIALISING FILL STYLE TO: filled"); },
      [&](int v) {
        titled(id, "     POLYGON FILL STYLES");
        // The record's value is shown beside the suggestion, which in mode 4 is the default 1.
        put(Line().item("currently stored   :").i(plt2blk.fillstyle, 6));
        put(Line().item("suggested new value:").i(v, 6));
        put("hollow ....................0");
        put("filled ....................1");
        menutail();
        return askint("your choice", v, 0, 1);
      },
      nullptr);
}

void sfillcolor(int& icolor, int inter) {
  colourset(kFillColourSetter, icolor, inter);
}

// ------------------------------------------------------------------ text

void stextsize(float& height, int inter) {
  const Ident& id = kTextSize;
  plainset(
      id, &Plt2blk::textsize, 0.5f, height, inter, Back::not_when_pushing,
      [&](float& v) {
        // For example, 0.01 gives 0.02 and 2000 gives 0.5; the size is pushed to an open plot.
        if (!(v > 0.02f && v <= 1000.0f)) {
          const float tried = v;
          // Too small gives the minimum; too large, or not a number, gives the default.
          v = (v <= 0.02f) ? 0.02f : 0.5f;
          warnframe(id, "TEXT HEIGHT (cm) OUT OF RANGE:",
                    Line().item(" text height =").f(tried, 8, 3),
                    Line().item(" min         =").f(0.02f, 8, 3),
                    Line().item(" max         =").f(1000.0f, 8, 3),
                    Line().item("==> RESET text height =").f(v, 8, 3));
        }
      },
      [](float v) { put(Line().item("INITIALISING TEXT SIZE TO:").f(v, 8, 3).item("cm")); },
      [&](float v) {
        titled(id, "                TEXT SIZE");
        put(Line().item("present value in cm .......... ").f(v, 8, 3));
        menutail();
        return askreal("text height in cm", v, 0.02f, 1000.0f);
      },
      pushtextsize);
}

void stextfont(int& ifont, int inter) {
  const Ident& id = kTextFont;
  plainset(
      id, &Plt2blk::textfont, 1, ifont, inter, Back::not_when_pushing,
      [&](int& v) {
        // A font outside 1 to 16 falls back to 1, the first entry of kFonts; the stored font is
        // pushed.
        if (v < 1 || v > 16) {
          const int tried = v;
          v = 1;
          warnframe(id, Line().item("trying to set font number =").i(tried, 6),
                    Line().item("font number must be in [1,16]"),
                    Line().item("===> RESET font number =").i(v, 6));
        }
      },
      [](int) { put("INITIALISING TEXT FONT TO: 1 = Helvetica"); },
      [&](int v) {
        titled(id, "                 TEXT FONT");
        put(Line().item("present value.=").i(v, 6));
        for (const char* f : kFonts) put(f);
        menutail();
        return askint("your choice", v, 1, 16);
      },
      pushtextfont);
}

void stextalign(int& ijust, int inter) {
  // Plain contract with default -1, but with a loop. A code with no position is replaced, and in
  // an asking mode it is asked for again. Nothing is pushed, and the value in hand always goes
  // back to the caller.
  const Ident& id = kTextAlign;
  int v = 0;
  if (!source(id, inter, v, ijust, plt2blk.just, -1)) return;
  if (inter == 0 || inter == 1) {
    if (v < -11 || v > 11) {
      const int tried = v;
      v = -1;
      warnframe(id, Line().item("trying to set justif =").i(tried, 6),
                Line().item("justif must be in [-11,11]"),
                Line().item("===> RESET justif =").i(v, 6));
    }
  } else if (inter == 5) {
    head(id);
    put("INITIALISING TEXT ALIGNMENT TO: -1");
    put("=====> left-bottom trimmed");
  }
  for (;;) {
    if (asks(inter)) {
      head(id);
      for (const char* l : kAlignPicture) put(l);
      put(Line().item("currently stored   :").i(plt2blk.just, 6));
      put(Line().item("suggested new value:").i(v, 6));
      menutail();
      v = askint("value of just", v, -11, 11);
    }
    // Modes 6 and 7, and any mode outside 0..5, keep the code as it is, with no test for the
    // missing positions.
    if (inter < 0 || inter > 5) break;
    if (v != 0 && v != 4 && v != -4 && v != 8 && v != -8) break;
    // The codes with no position on the text's box.
    const int tried = v;
    // 4 and 8 become 1, and -4 and -8 become -1; 0 is not positive, so it becomes -1.
    v = (v > 0) ? 1 : -1;
    warnframe(id, Line().item("just =").i(tried, 6), Line().item("===> RESET just =").i(v, 6));
    // An asking mode shows the menu again with the reset code as its suggestion, until a code with
    // a position is chosen.
    if (!asks(inter)) break;
  }
  if (stores(inter)) plt2blk.just = v;
  closedcheck(id, inter);
  ijust = v;
}

void stextangle(float& angle, int inter) {
  const Ident& id = kTextAngle;
  // The angle is not pushed, and always goes back to the caller. The menu's answer is asked with
  // no bounds and no finite test; only the caller's value in modes 0 and 1 gets that test.
  plainset(
      id, &Plt2blk::textangle, 0.0f, angle, inter, Back::always,
      [&](float& v) {
        // Every finite angle is accepted; one that is not a finite number would reach the
        // device, so it is refused and the default taken.
        if (!std::isfinite(v)) {
          const float tried = v;
          v = 0.0f;
          warnframe(id, Line().item("trying to set text angle =").f(tried, 8, 3),
                    Line().item("text angle must be a finite number"),
                    Line().item("===> RESET text angle =").f(v, 8, 3));
        }
      },
      [](float) { put("INITIALISING TEXT ANGLE TO: 0.0"); },
      [&](float v) {
        titled(id, "         TEXT ANGLE (degrees)");
        put(Line().item("currently stored   :").f(plt2blk.textangle, 8, 3));
        put(Line().item("suggested new value:").f(v, 8, 3));
        menutail();
        int ierr = 0;
        float ans = v;
        inrealdef(ans, "text angle in degrees", v, ierr);
        return ans;
      },
      nullptr);
}

void stextcolor(int& icolor, int inter) {
  colourset(kTextColourSetter, icolor, inter);
}

// ------------------------------------------------------------------ symbols

void ssymboltype(int& itype, int inter) {
  const Ident& id = kSymbolType;
  // Own form of the contract, with sources as in source() and a default of 1. A question comes on
  // every even mode, with its explanatory lines only when iocom.lwito[2] is set. The value is
  // stored in every mode 0..5, mode 3 included, while other modes only warn. The value in hand
  // always goes back to the caller.
  int v = itype;
  if (inter == 2 || inter == 3) {
    v = plt2blk.symboltype;
  } else if (inter == 4 || inter == 5) {
    v = 1;
    if (inter == 5) {
      head(id);
      put(Line().item("INITIALISING SYMBOL TYPE =").i(v, 4));
    }
  }
  if (inter % 2 == 0) {
    head(id);
    if (iocom.lwito[2]) {
      put(kDashes);
      put("SYMBOL TYPE:");
      put(" Negative number => filled symbol");
      put(" N.B. Symbols also depend on");
      put("      polygon & line attributes");
      put(kDashes);
      put(Line().item("currently stored type =").i(plt2blk.symboltype, 4));
      put(Line().item("ready to  store  type =").i(v, 4));
      put(kDashes);
      put("Symbol type ... symbol number");
      for (const char* l : kSymbolTypes) put(l);
      menutail();
    }
    int ierr = 0;
    int ans = v;
    inintegdef(ans, "symbol number", v, ierr);
    v = ans;
  }
  if (inter >= 0 && inter <= 5) {
    plt2blk.symboltype = v;
  } else {
    warnframe(id, Line().item("inter =").i(inter, 4), "===> NO ACTION");
  }
  itype = v;
}

void ssymbolsize(float& size, int inter) {
  const Ident& id = kSymbolSize;
  // The same form as ssymboltype, with a default of 0.4 cm. The finite test runs after the
  // question, so it covers an answer as well as the caller's value.
  float v = size;
  if (inter == 2 || inter == 3) {
    v = plt2blk.symbolsize;
  } else if (inter == 4 || inter == 5) {
    v = 0.4f;
    if (inter == 5) {
      head(id);
      put(Line().item("INITIALISING SYMBOL SIZE (cm) =").f(v, 8, 3));
    }
  }
  if (inter % 2 == 0) {
    head(id);
    if (iocom.lwito[2]) {
      put(kDashes);
      put("SYMBOL SIZE (cm):");
      put(kDashes);
      put(Line().item("currently stored size =").f(plt2blk.symbolsize, 8, 3));
      put(Line().item("ready to  store  size =").f(v, 8, 3));
      menutail();
    }
    int ierr = 0;
    float ans = v;
    inrealdef(ans, "symbol size in cm", v, ierr);
    v = ans;
  }
  if (inter >= 0 && inter <= 5) {
    // Any finite size is stored as given; one that is not a finite number would reach
    // the device through the symbol drawing, so the default is kept in its place.
    if (!std::isfinite(v)) {
      const float tried = v;
      v = 0.4f;
      warnframe(id, Line().item("trying to set symbol size =").f(tried, 8, 3),
                Line().item("symbol size must be a finite number"),
                Line().item("===> RESET symbol size =").f(v, 8, 3));
    }
    plt2blk.symbolsize = v;
  } else {
    warnframe(id, Line().item("inter =").i(inter, 6), "===> NO ACTION");
  }
  size = v;
}

// ------------------------------------------------------------------ attribute menu

void splotattributes(int inter) {
  const Ident& id = kPlotAttr;
  // Mode 7 with no plot open stops here with an error frame, before anything is initialised or
  // sent.
  if (inter == 7 && iocom.lplotopen == 0) {
    errorhead(id.name, id.version, id.date);
    put("TRYING TO PROPAGATE PLOT ATTRIBUTES");
    put(" WITH CLOSED PLOT FILE");
    put("===> NO ACTION");
    errortail00();
    return;
  }
  if (inter == 4 || inter == 5 || inter == 7) {
    head(id);
    put(inter == 7 ? "UPDATING PLOT ATTRIBUTESS" : "INITIALIZING PLOT ATTRIBUTESS");
    int iv = 0;
    float rv = 0.0f;
    if (inter != 7) {
      // Modes 4 and 5 set the colour table and each of these attributes from its default, and mode
      // 4 asks for each in turn. iv and rv are not read in these modes, as every source here is
      // the default.
      int m = inter;
      scolortable(m);
      slinestyle(iv, m);
      slinecolor(iv, m);
      stextalign(iv, m);
      stextangle(rv, m);
      stextcolor(iv, m);
      sfillcolor(iv, m);
      sfillstyle(iv, m);
      ssymbolsize(rv, m);
      ssymboltype(iv, m);
    }
    // The three pushed attributes run in all three modes, so mode 7 sends the stored line width,
    // text size and font to the open plot without changing them.
    int m = inter;
    slinewidth(rv, m);
    stextsize(rv, m);
    stextfont(iv, m);
  }
  // Odd modes end here; 1 and 3 have done nothing. Modes 0, 2, 4 and 6 go on to the menu.
  if (inter % 2 != 0) return;

  // mode is the one passed to each setter: 2 suggests the stored value and stores the answer, and
  // 4 does the same from the default. Choice 1 switches between the two.
  int mode = 2;
  bool current = true;
  for (;;) {
    head(id);
    if (iocom.lwito[2]) {
      put(kDashes);
      put("         SETTING PLOT ATTRIBUTES");
      put(kDashes);
      put("GET SETTINGS");
      // Both lines carry the number 1; the flag after them marks which source is in use.
      put(Line().item(" from currently stored..... 1").item(current ? "T" : "F"));
      put(Line().item(" from initialisation....... 1").item(current ? "F" : "T"));
      put(kDashes);
      put("LINE ATTRIBUTES:");
      put(" thickness ................10");
      put(" style ....................11");
      put(" color ....................12");
      put("POLYGON FILL ATTRIBUTES:");
      put(" interior style ...........20");
      put(" interior color ...........21");
      put("TEXT ATTRIBUTES:");
      put(" font .....................30");
      put(" size .....................31");
      put(" justification ............32");
      put(" angle ....................33");
      put(" color ....................34");
      put("SYMBOL ATTRIBUTES:");
      put(" type .....................40");
      put(" size .....................41");
      put("COLOR:");
      put(" color table ..............50");
      put(kDashes);
      put("EXIT THIS SET UP  .........99");
      menutail();
    }
    int ierr = 0;
    int ichoice = 99;
    // The default answer is 99, which leaves the menu; a number the menu does not list shows it
    // again.
    inintegdef(ichoice, "your choice", 99, ierr);
    int iv = 0;
    float rv = 0.0f;
    switch (ichoice) {
      case 1: {
        bool ans = current;
        inlogicdef(ans, "whether to use current(1) or initial(0) parameters", current, ierr);
        current = ans;
        mode = current ? 2 : 4;
        break;
      }
      case 10:
        slinewidth(rv, mode);
        break;
      case 11:
        slinestyle(iv, mode);
        break;
      case 12:
        slinecolor(iv, mode);
        break;
      case 20:
        sfillstyle(iv, mode);
        break;
      case 21:
        sfillcolor(iv, mode);
        break;
      case 30:
        stextfont(iv, mode);
        break;
      case 31:
        stextsize(rv, mode);
        break;
      case 32:
        stextalign(iv, mode);
        break;
      case 33:
        stextangle(rv, mode);
        break;
      case 34:
        stextcolor(iv, mode);
        break;
      case 40:
        ssymboltype(iv, mode);
        break;
      case 41:
        ssymbolsize(rv, mode);
        break;
      case 50:
        scolortable(mode);
        break;
      case 99:
        return;
      default:
        break;
    }
  }
}

}  // namespace torvanik
