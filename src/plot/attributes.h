// The attribute setters and the plot attribute menu. Every setter takes the
// attribute value (in and out) and the mode `inter`:
//   0 test the caller's value, ask, store, push     1 test, store, push
//   2 ask from the stored value, store, push        3 return the stored value
//   4 ask from the default, store, push             5 announce and store the default, push
//   6/7 push the stored value to an open plot (warning when none is open)
// The symbol setters use their own set (even modes ask, 3 reads, others store).
#pragma once

namespace torvanik {

void slinestyle(int& istyle, int inter);   // does nothing (no line styles)
void slinewidth(float& width, int inter);  // line thickness, cm
void slinecolor(int& icolor, int inter);   // line colour index
void sfillstyle(int& istyle, int inter);   // 0 hollow, 1 filled
void sfillcolor(int& icolor, int inter);   // fill colour index

void stextsize(float& height, int inter);  // text height, cm
void stextfont(int& ifont, int inter);     // font number 1..16
void stextalign(int& ijust, int inter);    // justification code -11..11
void stextangle(float& angle, int inter);  // text angle, degrees
void stextcolor(int& icolor, int inter);   // text colour index

void ssymboltype(int& itype, int inter);   // symbol shape code
void ssymbolsize(float& size, int inter);  // symbol size, cm

// The plot attribute menu: 5 resets every attribute, 7 re-sends the pushed ones to
// an open plot, 4 resets and asks every one, even values show the menu.
void splotattributes(int inter);

}  // namespace torvanik
