// The well plot layout: the record of page orientation and curve colours, the 37
// well subplots of the plot core, the 15 well axis types and their settings menu,
// and the two helpers of every depth-log panel (framing and class extraction).
#pragma once
#include <string_view>

namespace torvanik {

struct Wellplot {
  bool landscape;  // true: landscape A4 page (30 x 21 cm); false: portrait (21 x 30 cm)
  int c1color;     // colour index of the C1 curve
  int c2color;     // colour index of the C2 curve
};
extern Wellplot wellplot;

// Lays out subplots 1 to 37 for the page of wellplot.landscape and leaves subplot 28
// current; subplots 38 to 40 are not touched.
void swellsubplot();

// The orientation command of the settings menus: a notice that changing the page
// resets the subplot scaling, then the yes/no question `prompt` on wellplot.landscape
// with its current value as default; a changed answer lays the subplots out again
// (swellsubplot).
void sorientation(std::string_view prompt = "to use Landscape(1) or Portrait(0) A4");

// 5: initialise (record, subplots, the 15 well axis types) silently; 4: the same with
// the link and axis dialogues of every axis; any other even value: the "MULTIPLE PLOTS
// LAYOUT" menu until 99; any other odd value: nothing.
void swellplot(int inter);

// Frames one depth-log panel: the title becomes the label of axis ixaxis, box 1 takes
// the two axes and the left/right switches of iannot (1 left, 2 right, 3 both, 4 none,
// others keep the stored ones), subplot isub is made current and scaled from the axes
// with the depth axis growing downward, and box 1 is drawn unless iannot is 0.
void slogbox(int isub, int ixaxis, int iyaxis, int iannot, std::string_view title);

// Packs the points j = 1..n whose icode(j) equals key into xo, yo (from their first
// element) and counts them in nout. Elements beyond nout are untouched; n <= 0 keeps
// nothing. The outputs may be the input arrays themselves.
void extractxy(float* xo, float* yo, int& nout, const float* x, const float* y,
               const int* icode, int n, int key);

}  // namespace torvanik
