// The PostScript plot device: its record and the private writers shared by the
// device entries (file, paths, texts).
#pragma once
#include <string>
#include <string_view>

#include "console/farray.h"

namespace torvanik {

struct Psparams90 {
  int iunit;                       // output unit, 50 (plot file, or the defaults file)
  int ifont;                       // current font number 1..16
  int npage;                       // number of the current page; 1 at opening
  int isize;                       // page set-up number 1..4
  farray<int, 1, 4> isizemin;      // page width in points of each set-up
  farray<int, 1, 4> isizemax;      // page height in points of each set-up
  float htextpt;                   // current text height in points
  int lpathopen;                   // 1 while a path begun by a move is not yet stroked
  farray<std::string, 1, 16> fonts;   // PostScript font names, blank-padded to 22
  farray<std::string, 1, 4> namsize;  // page set-up names, blank-padded to 20
};
extern Psparams90 psparams_90;

// The defaults file of the page set-up (in the current directory).
inline constexpr std::string_view ps_defaults_file = "nurex9_ini.txt";

// Writes one line into the open plot file; nothing while no plot file is open, nor after
// the file failed to take what was written (the later pages are computed and dropped).
void psout(std::string_view line);
// True while the plot file is open and has taken everything written to it.
bool ps_writing();

// k: -1 black (colour 1) always, remembered; 0 the colour last sent again; 1 line,
// 2 fill, 3 text colour when it differs from the colour last sent. Nothing in
// black-and-white plots.
void psrgbcolor(int k);
// Strokes the pending path, if any, in the current line colour.
void psstrokepath();

// Clamps x and y in place into [-9.9e7, 9.9e7] (a warning frame per coordinate
// reset), strokes a pending path, then mode 1 begins a new path at the point, mode 0
// only moves the current point; any other mode writes nothing. A point that is not
// a number is never written.
void psmoveto(float& x, float& y, int mode);
// Clamps the n points in place and writes a lineto line for each (none when n < 1);
// a point that is not a number is skipped.
void pslineto(float* x, float* y, int n);

// A number of a path line: fixed point with 2 decimals, at most 10 characters.
std::string pscoord(float v);
// The text as the body of a PostScript string: a backslash before every
// parenthesis and every backslash.
std::string psescape(std::string_view text);

}  // namespace torvanik
