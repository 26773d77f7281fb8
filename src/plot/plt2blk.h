// The attribute record: current drawing attributes, one for the whole run.
#pragma once
#include "console/farray.h"

namespace torvanik {

struct Plt2blk {
  farray<float, 0, 18> red;    // red share of colour index 0..18, percent 0..100
  farray<float, 0, 18> green;  // green share, percent
  farray<float, 0, 18> blue;   // blue share, percent
  float linewidth;             // line thickness, cm on the page (default 0.02)
  float textsize;              // text height, cm (default 0.5)
  float textangle;             // text angle, degrees (default 0.0)
  float symbolsize;            // symbol diameter, cm (default 0.4)
  int ncolor;      // number of colours: highest usable index, 1..18 (1: black and white)
  int lastcolor;   // colour index last emitted by the PostScript device (its own)
  int lcolorplot;  // colour-plot flag (0/1): true when ncolor is not 1
  int linecolor;   // colour index of lines (default 1)
  int fillstyle;   // 0 hollow, 1 filled polygons (default 1)
  int fillcolor;   // colour index of polygon interiors (default 8)
  int just;        // text justification code, -11..11 (default -1)
  int textfont;    // font number 1..16 (default 1)
  int textcolor;   // colour index of texts (default 1)
  int symboltype;  // symbol shape code (default 1)
};
extern Plt2blk plt2blk;

}  // namespace torvanik
