// Driver commands for the attribute setters, the colour table and the attribute menu.
// Every setter command prints the value it got back; attr_show prints the record.
#include <string>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "driver/driver.h"
#include "plot/attributes.h"
#include "plot/colour_table.h"
#include "plot/plt2blk.h"
#include "plot/subplots.h"

using namespace torvanik;
using namespace torvanik::driver;

namespace {
// Echoes the value that a setter left in its argument, with integers in a field of 6.
void said(int v) {
  wline(iocom.outsunit, Line().item("-> returned").i(v, 6));
}
// Reals are echoed in a field of 10 with 4 decimals.
void said(float v) {
  wline(iocom.outsunit, Line().item("-> returned").f(v, 10, 4));
}
}  // namespace

// setter value inter
#define ATTR_INT_SETTER(NAME) \
  TORVANIK_DRIVER(NAME) {     \
    int v = argi(a, 1);       \
    NAME(v, argi(a, 2));      \
    said(v);                  \
  }
// v is passed as a variable, so said prints whatever the setter left in it. Argument 2 is the
// inter mode.
#define ATTR_REAL_SETTER(NAME) \
  TORVANIK_DRIVER(NAME) {      \
    float v = argf(a, 1);      \
    NAME(v, argi(a, 2));       \
    said(v);                   \
  }

// Each line defines a driver command named after its setter. The real ones take a width, size or
// angle, the rest an integer code.
ATTR_REAL_SETTER(slinewidth)
ATTR_INT_SETTER(slinestyle)
ATTR_INT_SETTER(slinecolor)
ATTR_INT_SETTER(sfillstyle)
ATTR_INT_SETTER(sfillcolor)
ATTR_REAL_SETTER(stextsize)
ATTR_INT_SETTER(stextfont)
ATTR_INT_SETTER(stextalign)
ATTR_REAL_SETTER(stextangle)
ATTR_INT_SETTER(stextcolor)
ATTR_INT_SETTER(ssymboltype)
ATTR_REAL_SETTER(ssymbolsize)
ATTR_INT_SETTER(scolornb)

TORVANIK_DRIVER(splotattributes) {
  // The only argument is the mode passed straight on.
  splotattributes(argi(a, 1));
}
TORVANIK_DRIVER(scolortable) {
  scolortable(argi(a, 1));
}

// scolorrgb index name red green blue inter (name: '~' for blanks, padded to 25)
TORVANIK_DRIVER(scolorrgb) {
  // Resizing to 25 pads a short name with blanks and cuts a longer one to 25 characters.
  std::string name = args(a, 2);
  name.resize(25, ' ');
  float r = argf(a, 3);
  float g = argf(a, 4);
  float b = argf(a, 5);
  // Argument 1 is the colour index and argument 6 the inter mode.
  scolorrgb(argi(a, 1), name, r, g, b, argi(a, 6));
  // The quotes make the trailing blanks of the padded name visible. The colour components are
  // echoed with one decimal.
  wline(iocom.outsunit,
        Line().item("-> returned").item("\"" + name + "\"").f(r, 6, 1).f(g, 6, 1).f(b, 6, 1));
}

// The attribute record, one member a line; the colour table rows 0..18 with "attr_show table".
TORVANIK_DRIVER(attr_show) {
  const int u = iocom.outsunit;
  // The record is read through a const reference, so showing it cannot change it.
  const Plt2blk& p = plt2blk;
  // The real-valued members come first, then colour and fill, then text and symbol.
  wline(u, Line()
               .item("linewidth")
               .f(p.linewidth, 10, 4)
               .item("textsize")
               .f(p.textsize, 10, 4)
               .item("textangle")
               .f(p.textangle, 10, 4)
               .item("symbolsize")
               .f(p.symbolsize, 10, 4));
  wline(u, Line()
               .item("ncolor")
               .i(p.ncolor, 4)
               .item("lcolorplot")
               .i(p.lcolorplot, 2)
               .item("linecolor")
               .i(p.linecolor, 4)
               .item("fillstyle")
               .i(p.fillstyle, 4)
               .item("fillcolor")
               .i(p.fillcolor, 4));
  wline(u, Line()
               .item("just")
               .i(p.just, 4)
               .item("textfont")
               .i(p.textfont, 4)
               .item("textcolor")
               .i(p.textcolor, 4)
               .item("symboltype")
               .i(p.symboltype, 4));
  // The colour table is listed only when the first argument is "table".
  if (args(a, 1) == "table") {
    // Rows 0 to 18 make 19 entries, each with its name in quotes and red, green and blue with two
    // decimals.
    for (int i = 0; i <= 18; ++i) {
      wline(u, Line()
                   .i(i, 3)
                   .item("\"" + pltcharblk.colornam[i] + "\"")
                   .f(p.red[i], 7, 2)
                   .f(p.green[i], 7, 2)
                   .f(p.blue[i], 7, 2));
    }
  }
}
