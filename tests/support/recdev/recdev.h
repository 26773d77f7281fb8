// The recording device: a plot device for tests. Every device call is logged with
// its arguments and the attribute values in force (read from plt2blk and plt1blk
// as a real device reads them). Tests of every folder include "recdev/recdev.h".
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace torvanik::recdev {

struct Call {
  std::string op;          // intplinit, intnewpage, intplend, intplabort, scm2de,
                           // intslinewidth, intstextfont, intstextsize, deline,
                           // depolygon, detext2
  std::vector<float> x;    // points of deline/depolygon, anchor of detext2
  std::vector<float> y;
  int n = 0;               // point count as passed
  float value = 0.0f;      // width (intslinewidth) or height (intstextsize)
  int ivalue = 0;          // font (intstextfont) or mode (intplinit)
  std::string text;        // text of detext2, name of intplinit (as passed)
  bool open = false;       // the device was open when the call arrived
  // Attributes in force at the call.
  int lcolorplot = 0, linecolor = 0, fillstyle = 0, fillcolor = 0, just = 0, textcolor = 0;
  float textangle = 0.0f, textsize = 0.0f;
  // State pushed to the device so far (by intslinewidth/intstextsize/intstextfont).
  float width = 0.0f, height = 0.0f;
  int font = 0;
  int isub = 0;            // current subplot of the plot core at the call
};

// The log since the last clear().
const std::vector<Call>& calls();
// Forget the log (the device state, open or closed, is kept).
void clear();
// Only the operation names, in order.
std::vector<std::string> ops();
// Number of logged calls of one operation.
int count(std::string_view op);
// The log as text, one line per call (for failure messages and golden checks).
std::string dump();

// Device units per cm that scm2de sets (default 28.35, as the PostScript device).
void set_scale(float s);
// When on, intplinit does not open (intplopened() is false afterwards).
void refuse_open(bool refuse);
// Whether the device is open now.
bool is_open();
// Calls that arrived in the wrong state (anything but intplinit while closed,
// intplinit while open).
int misuse();
// Everything back to the start: log, state, scale, refusal.
void reset();

}  // namespace torvanik::recdev
