// The perspective wall plot: the driver of main menu 140, its kept settings and the
// drawing of the borehole wall of one caliper in three dimensions.
#pragma once
#include <string>

namespace torvanik {

// Kept settings of the perspective wall plot (for the run only).
struct Wallplotpar {
  std::string plotname;  // 40 characters: plot file name for commands 10 and 100
  int icaliper;          // 1 C1 (azimuth P1Az), 2 C2 (azimuth P1Az + 90)
  int icsat;             // saturation marks: 0 none, 1 saturated rows, 2 unsaturated rows
  int nholeinc;          // a drilled-hole circle every this many window rows
  bool lcurvein;         // inner curve
  bool lcurveout;        // outer curve
  bool lvectors;         // segment from the out point to the in point of every row
  bool loutpoints;       // out points as zero-length segments (when vectors are off)
  bool ldrilled;         // drilled-hole circles
  bool lframe;           // depth ticks and labels
  float ztopplot;        // m: depth placed at Z = 0
  float zscale;          // depth differences (m) to Z
  float depthinc;        // m: step between labelled depth ticks
  float dtickgap;        // depth ticks start at (1 + gap) hole radii
  float dticklen;        // ... and end at (1 + gap + length) hole radii
  float azshift;         // degrees added to every azimuth drawn
  float azfirst;         // first azimuth tick (degrees)
  float azlast;          // last azimuth tick (degrees)
  float azstep;          // step between azimuth ticks (degrees)
  float atickgap;        // gap between the hole radius and an azimuth tick, hole radii
  float aticklen;        // length of an azimuth tick, hole radii
  float dlaboffset;      // horizontal shift of a depth label, plot user units
  int marktype;          // symbol type of the saturation marks
  float marksize;        // symbol size of the saturation marks, cm
};
extern Wallplotpar wallplotpar;

// Identity texts of the driver (trace, heads and frames).
inline constexpr const char* wallplot_name = "wallplot   ";
inline constexpr const char* wallplot_vers = "10.2";
inline constexpr const char* wallplot_date = "2019-12-12";

// 5 or 6: kept settings to their defaults; any other value: data check and menu
// until 99 (the plot stays open).
void wallplot2(int inter);

// The PLOT step of command icmd (100): depth window, page frame and the wall of the
// loaded data through the current projection, in the current subplot of the open plot.
void wallplotdraw(int icmd);

}  // namespace torvanik
