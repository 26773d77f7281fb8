// The run information written into output files and drawn on plot pages.
#pragma once
#include <string_view>

namespace torvanik {

// Half the current text height, set for the duration of a page-frame block;
// restore() sets the height in force before it back.
struct HalfHeight {
  float h = 0.0f;     // the height in force before
  float half = 0.0f;  // the half height as the text-size setter left it
  HalfHeight();
  void restore() const;
};

// Run information block at the head of an output file (or on the console unit).
void writeruninfo2(int unit);
// Plot run information with its first line at page position (x, y) cm, half text height.
void cmplotruninfo2(float x, float y);
// One caption at line iline of the same grid. The fifth argument is not read.
void cmplotcharinfo2(std::string_view text, int iline, float x, float y, int unused);

// Writes the run information block without the command line (the rule of the column
// file writers and the statistics reports): the code is raised to the next odd value
// around the call and set back afterwards.
void writeruninfo_nocmd(int unit);

}  // namespace torvanik
