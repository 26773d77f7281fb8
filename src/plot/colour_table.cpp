/*
 * Keeps the plot colour table: the colour count plt2blk.ncolor (1 to 18) and, for each index
 * 0..ncolor, red/green/blue shares in percent plus an eight-character name in pltcharblk.colornam.
 * scolortable is the entry point: it loads the built-in 19-colour table, shows the table menu, and
 * sends each choice to scolornb, scolorrgb or a file read. Both setters share one mode scheme: 0/1
 * check the caller's value, 2/3 start from the stored one, 4/5 start from a default, and only even
 * modes show a menu. scolorrgb refuses any index above the current count, so the count must be set
 * before colours are filled in.
 */
#include "plot/colour_table.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "console/fileopen.h"
#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "console/stopdecision.h"
#include "plot/attributes.h"
#include "plot/plt2blk.h"
#include "plot/setter_text.h"
#include "plot/subplots.h"

namespace torvanik {

namespace {

using namespace settertext;

// This is the highest count and the highest index, so the table has 19 slots, 0 to 18.
constexpr int kMaxColours = 18;  // the largest number of colours
// This one unit number is used by opef2, ListRead and unit_close.
constexpr int kTableUnit = 20;   // the colour table file unit

constexpr Ident kTable{"scolortable", " 1.6", "2020-10-14"};
constexpr Ident kNb{"scolornb            ", " 1.6", "2020-10-14"};
constexpr Ident kRgb{"scolorgb            ", " 3.1", "2024-02-13"};

// The frame says [0,5] but names no setter, so kNb and kRgb both use it.
void badmode(const Ident& id, int inter) {
  warnframe(id, Line().item("inter =").i(inter, 3), "Accepted range = [0,5]", "===> NO ACTION");
}

// The default table: name handed over, red, green, blue (percent).
struct DefaultColour {
  const char* name;
  float red, green, blue;
};
// Entry i is loaded into index i, and the 19 entries exactly fill indices 0..kMaxColours.
constexpr DefaultColour kDefaults[19] = {
    {"White-bkg", 100, 100, 100}, {"Black", 0, 0, 0},      {"Red", 100, 0, 0},
    {"Green", 0, 100, 0},         {"Blue", 0, 0, 100},     {"Cyan", 0, 100, 100},
    {"Magenta", 100, 0, 100},     {"Yellow", 100, 100, 0}, {"Grey20", 80, 80, 80},
    {"Grey30", 70, 70, 70},       {"Grey40", 60, 60, 60},  {"Grey50", 50, 50, 50},
    {"Grey70", 30, 30, 30},       {"Orange", 100, 50, 0},  {"Chartreuse green", 50, 100, 0},
    {"Spring Green", 0, 100, 50}, {"Azure", 0, 50, 100},   {"Violet", 50, 0, 100},
    {"Rose", 100, 0, 50}};

// Cuts to n characters, then pads with blanks to n: padded("Grey20", 8) gives "Grey20  " and
// padded("Chartreuse green", 8) gives "Chartreu".
std::string padded(std::string_view s, std::size_t n) {
  std::string t(s.substr(0, std::min(s.size(), n)));
  t.resize(n, ' ');
  return t;
}

// "|" then blank, share F6.1, blank for each of the three shares, each closed by "|".
std::string sharecells(float r, float g, float b) {
  // Each share fills six characters with one decimal, so 50 prints as "  50.0".
  return "| " + fmt_f(r, 6, 1) + " | " + fmt_f(g, 6, 1) + " | " + fmt_f(b, 6, 1) + " |";
}

void tablerow(int i) {
  // The stored name is shown at eight characters, the width kept in colornam.
  wline(iocom.outsunit, " | " + fmt_i(i, 3) + " |  " + padded(pltcharblk.colornam[i], 8) +
                            sharecells(plt2blk.red[i], plt2blk.green[i], plt2blk.blue[i]));
}

// A share given with inter 0 or 1: outside [0, 100] it is reset to the crossed bound.
// A share that is not a number is refused by the same check, as one above the range.
void checkshare(float& share, std::string_view name) {
  // ierr is never read, so only the corrected share matters here.
  int ierr = 0;
  crevin3(share, 0.0f, 100.0f, name, kRgb.name, 10, ierr);
}

// The lines that close a colour table file read.
void closedfile(const std::string& fname) {
  unit_close(kTableUnit);
  put(Line().item("Input file").item(trimmed(fname)).item("is closed"));
}

// The failure frame of a file read: iostat < 0 early end, > 0 unreadable value.
void readfailure(int iostat, int irec, const std::string& fname) {
  errorhead(kTable.name, kTable.version, kTable.date);
  // A positive iostat gets no line of its own; the line number printed next is the only detail.
  if (iostat < 0) put("END OF FILE REACHED UNEXPECTEDLY");
  put(Line().item("WHILE READING LINE NUMBER ").i(irec, 4));
  closedfile(fname);
  errortail00();
}

void readtablefile() {
  // The name starts as 80 blanks and is trimmed each time it is printed.
  std::string fname(80, ' ');
  opef2(fname, "color table input", kTableUnit, "old", 0);
  // Record 1 holds the count, so colour lines are counted from record 2.
  int irec = 1;
  int count = 0;
  // Each READ ends before what follows is written (the frame of a line cut at the line
  // bound comes at the end of its READ).
  int st = ListRead(kTableUnit)(count).iostat();
  if (st != 0) {
    readfailure(st, irec, fname);
    return;
  }
  // Mode 1 clamps the count to [1,18] with a warning and stores it, so a file count of 25 goes on
  // as 18.
  scolornb(count, 1);
  const int n = plt2blk.ncolor;
  // Reads ncolor+1 lines because indices start at 0: a count of 4 reads five lines, records 2 to
  // 6. A failure part way keeps the new count and the colours already stored.
  for (int k = 0; k <= n; ++k) {
    ++irec;
    int index = 0;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    std::string name;
    st = ListRead(kTableUnit)(index)(r)(g)(b)(name).iostat();
    if (st != 0) {
      readfailure(st, irec, fname);
      return;
    }
    name = padded(name, 25);
    // The index comes from the line, not from k. scolorrgb refuses one above ncolor with an error
    // frame, and the loop goes on.
    scolorrgb(index, name, r, g, b, 1);
  }
  unit_close(kTableUnit);
  head(kTable);
  put(Line().item("Input file").item(trimmed(fname)).item("is closed"));
  put(Line().item("Could read up to:").i(kMaxColours, 4).item("DATA"));
  put(Line().item("Actually read   :").i(plt2blk.ncolor, 4).item("DATA"));
  menutail();
}

}  // namespace

void scolortable(int inter) {
  // Mode 5 only resets the table. Mode 4 resets it and then, being even, also opens the menu
  // below.
  if (inter == 4 || inter == 5) {
    head(kTable);
    put("INITIALIZING COLOR TABLE WITH 19 COLORS");
    put("0/1         : BKG,WHITE / FRG,BLACK");
    put("2/3/4/5/6/7 : R/G/B/C/M/Y");
    put("8/9/10/11/12: GREY 20/30/40/50/70 %");
    put("13/14/15    : Orange/C Green/S Green");
    put("16/17/18    : Azure/Violet/Pink");
    // Mode 1 sets 18 without asking, which makes indices 0..18 valid for the loop below.
    int nb = kMaxColours;
    scolornb(nb, 1);
    for (int i = 0; i <= 18; ++i) {
      std::string name = padded(kDefaults[i].name, 25);
      float r = kDefaults[i].red;
      float g = kDefaults[i].green;
      float b = kDefaults[i].blue;
      scolorrgb(i, name, r, g, b, 1);
    }
  }
  // Odd modes never show the menu. This includes 1 and 3, which do nothing at all here.
  if (inter % 2 != 0) return;

  for (;;) {
    const int n = plt2blk.ncolor;
    head(kTable);
    put("SETTING COLOR TABLE");
    put(kDashes);
    put(Line().item("Current nb of colors:").i(n, 4));
    put(kDashes);
    wline(iocom.outsunit, " |index|" + fmt_a("name", 10) + "| " + fmt_a("red%", 6) + " | " +
                              "green%" + " | " + fmt_a("blue%", 6) + " |");
    // Shows indices 0..n, which is n+1 rows.
    for (int i = 0; i <= n && i <= 18; ++i) tablerow(i);
    put(kDashes);
    put(Line().item("change nb of colors ..........100").i(n, 4));
    put("set 1 rgb color ..............200");
    put("read color table from file ...300");
    put(kDashes);
    put("EXIT ..........................99");
    menutail();
    int ierr = 0;
    int ichoice = 99;
    // The default of 99 means that accepting the prompt leaves the menu.
    inintegdef(ichoice, "your choice", 99, ierr);
    switch (ichoice) {
      case 100: {
        int nb = n;
        scolornb(nb, 2);
        break;
      }
      case 200: {
        int index = 0;
        // The index is asked within [0, ncolor], the same range scolorrgb accepts.
        inintegvin1(index, "index of color to modify", 0, plt2blk.ncolor, ierr);
        // Twenty-five blanks make scolorrgb keep the name at 25 characters while it is edited.
        std::string name(25, ' ');
        float r = 0.0f;
        float g = 0.0f;
        float b = 0.0f;
        scolorrgb(index, name, r, g, b, 2);
        break;
      }
      case 300:
        readtablefile();
        break;
      case 99:
        return;
      // Any other number simply redraws the menu.
      default:
        break;
    }
  }
}

void scolornb(int& ncolor, int inter) {
  int v = ncolor;
  switch (inter) {
    case 0:
    case 1:
      // A value outside the range is moved to the nearer bound: 25 becomes 18, and 0 or -3 becomes
      // 1.
      if (v > kMaxColours || v < 1) {
        const int tried = v;
        v = v > kMaxColours ? kMaxColours : 1;
        warnframe(kNb, Line().item("trying to set nb of color  =").i(tried, 3),
                  v == 1 ? Line().item("min nb of color  = 1")
                         : Line().item("max nb of color  =").i(kMaxColours, 3),
                  Line().item("===> RESET nb of color =").i(v, 3));
      }
      break;
    case 2:
    case 3:
      // Mode 2 asks starting from the stored count. Mode 3 skips the menu, so the caller gets back
      // the stored count unchanged.
      v = plt2blk.ncolor;
      break;
    case 4:
    case 5:
      // The reset is stored at once, so cancelling from the mode 4 menu still leaves the count at
      // 4.
      v = 4;
      plt2blk.ncolor = v;
      plt2blk.lcolorplot = 1;
      head(kNb);
      put(Line().item("INITIALIZING NUMBER OF COLORS TO:").i(v, 3));
      break;
    default:
      // Returns before anything is stored, so both the caller's value and the table stay as they
      // were.
      badmode(kNb, inter);
      return;
  }
  if (inter % 2 == 0) {
    for (;;) {
      head(kNb);
      put("SETTING THE NUMBER OF COLORS:");
      put(kDashes);
      put(Line().item("max nb of colors ................").i(kMaxColours, 3));
      put(Line().item("current nb of colors ............").i(plt2blk.ncolor, 3));
      put(Line().item("new nb of colors to apply .....10").i(v, 3));
      put(kDashes);
      put("CANCEL AND EXIT ...............98");
      put("UPDATE AND EXIT ...............99");
      menutail();
      int ierr = 0;
      int ichoice = 99;
      inintegdef(ichoice, "your choice", 99, ierr);
      if (ichoice == 10) {
        int ans = v;
        // The new count is asked within [1,18] and starts from the pending value.
        inintegvindef(ans, "new nb of colors", v, 1, kMaxColours, ierr);
        v = ans;
      } else if (ichoice == 98) {
        ncolor = v;
        return;
      } else if (ichoice == 99) {
        break;
      }
    }
  }
  // A single colour is treated as black-and-white output.
  const bool colourplot = v != 1;
  plt2blk.lcolorplot = colourplot ? 1 : 0;
  // The result is announced after a menu, or after the mode 5 reset that printed no menu.
  if (inter % 2 == 0 || inter == 5) {
    put(Line()
            .item("NB of colors =")
            .i(v, 3)
            .item(colourplot ? "==> Color plot" : "==> Black & White plot"));
  }
  const int old = plt2blk.ncolor;
  // The count is stored before the checks below, so the attribute setters they call see the new
  // count.
  plt2blk.ncolor = v;
  if (v < old) {
    put("The nb of colors has been reduced");
    put("==> checking current set up versus new max");
    int scratch = 0;
    // Mode 3 returns the stored colour into scratch, and scratch is reset before each call.
    slinecolor(scratch, 3);
    scratch = 0;
    sfillcolor(scratch, 3);
    scratch = 0;
    stextcolor(scratch, 3);
    put("==> checking done");
  }
  ncolor = v;
}

void scolorrgb(int index, std::string& name, float& red, float& green, float& blue, int inter) {
  const int n = plt2blk.ncolor;
  // The limit is the current count, not kMaxColours: with ncolor 4, index 7 is refused even though
  // slot 7 exists.
  if (index < 0 || index > n) {
    errorhead(kRgb.name, kRgb.version, kRgb.date);
    put(Line().item("trying to set color nb =").i(index, 3));
    put(Line().item("When color index range = [0," + fmt_i(n, 3) + "]"));
    put("===> NO ACTION");
    errortail00();
    return;
  }
  // The name in hand keeps the length of the caller's text.
  const std::size_t nlen = name.size() < 8 ? 8 : name.size();
  std::string nm = name;
  float r = red;
  float g = green;
  float b = blue;
  switch (inter) {
    case 0:
    case 1:
      // Each out-of-range share is reset to the bound it crossed. The caller's name is kept as
      // given.
      checkshare(r, "red (%)");
      checkshare(g, "green (%)");
      checkshare(b, "blue (%)");
      break;
    case 2:
    case 3:
      r = plt2blk.red[index];
      g = plt2blk.green[index];
      b = plt2blk.blue[index];
      // The stored eight-character name is padded back to the caller's length.
      nm = padded(pltcharblk.colornam[index], nlen);
      break;
    case 4:
    case 5:
      head(kRgb);
      put(Line().item("INITIALIZING Color nb =").i(index, 3).item("as 50% Grey"));
      r = 50.0f;
      g = 50.0f;
      b = 50.0f;
      // The default is a 50% grey under the name "50% Grey".
      nm = padded("50% Grey", nlen);
      break;
    default:
      badmode(kRgb, inter);
      return;
  }
  // Only even modes edit the pending values. Choices other than 20, 30, 98 and 99 just redraw the
  // menu.
  if (inter % 2 == 0) {
    for (;;) {
      head(kRgb);
      put("               SETTING COLOR               ");
      put(kDashes);
      put(Line().item("max nb of colors ... =").i(kMaxColours, 3));
      put(Line().item("current nb of colors =").i(plt2blk.ncolor, 3));
      put(kDashes);
      put(Line().item("MODIFYING SETTING FOR COLOR INDEX =").i(index, 3));
      put(kDashes);
      put("Color name:");
      put(Line().item("current =").item(padded(pltcharblk.colornam[index], 8)));
      put(Line().item("new     =").item(nm));
      put("change new name........................20");
      put(std::string(41, '-'));
      put("RGB components:");
      wline(iocom.outsunit, " " + std::string(7, ' ') + "| " + fmt_a("red%", 6) + " | " + "green%" +
                                " | " + fmt_a("blue%", 6) + " |");
      wline(iocom.outsunit,
            " " + fmt_a("current", 7) +
                sharecells(plt2blk.red[index], plt2blk.green[index], plt2blk.blue[index]));
      wline(iocom.outsunit, " " + fmt_a("new", 7) + sharecells(r, g, b));
      put("change new rgb setting ................30");
      put(kDashes);
      put("DO NOT APPLY NEW SETTINGS AND EXIT ....98");
      put("APPLY NEW SETTINGS AND EXIT ...........99");
      menutail();
      int ierr = 0;
      int ichoice = 99;
      inintegdef(ichoice, "your choice", 99, ierr);
      if (ichoice == 20) {
        std::string ans = nm;
        inchardef(ans, "new color name", nm, ierr);
        nm = ans;
      } else if (ichoice == 30) {
        // The three shares are asked one after another, each within [0,100] and starting from its
        // pending value.
        float ans = r;
        inrealvindef(ans, "red component (%)", r, 0.0f, 100.0f, ierr);
        r = ans;
        ans = g;
        inrealvindef(ans, "green component (%)", g, 0.0f, 100.0f, ierr);
        g = ans;
        ans = b;
        inrealvindef(ans, "blue component (%)", b, 0.0f, 100.0f, ierr);
        b = ans;
      } else if (ichoice == 98) {
        // Returns without storing, so both the table and the caller's arguments keep their old
        // values.
        return;
      } else if (ichoice == 99) {
        break;
      }
    }
  }
  plt2blk.red[index] = r;
  plt2blk.green[index] = g;
  plt2blk.blue[index] = b;
  // Only the first eight characters are stored, so "Chartreuse green" becomes "Chartreu". The
  // caller still gets the full name through the argument below.
  pltcharblk.colornam[index] = padded(nm, 8);
  name = nm;
  red = r;
  green = g;
  blue = b;
}

}  // namespace torvanik
