// The plot device interface: ten operations that the plot device of each
// program provides (PostScript file or window) and that only the plot core calls.
// Points are in device units; texts carry their declared length.
#pragma once
#include <string>
#include <string_view>

namespace torvanik {

void intplinit(std::string& name, int mode);  // open a plot (name may be replaced)
void intnewpage();                            // end the page, start an empty one
void intplend();                              // wait for Return, complete and close
void scm2de();                                // set scale, cmtode, cm0tode in plt1blk
void intslinewidth(float width);              // device units
void intstextfont(int ifont);                 // 1..16
void intstextsize(float height);              // cm
void deline(const float* xdev, const float* ydev, int n);
void depolygon(const float* xdev, const float* ydev, int n);
void detext2(float xdev, float ydev, std::string_view text);

// True when the last intplinit opened its file or window (the plot core marks the
// plot open only then).
bool intplopened();

// Completes and closes an open plot without waiting for Return (used when the
// run is stopped); the device's file or window is released.
void intplabort();

}  // namespace torvanik
