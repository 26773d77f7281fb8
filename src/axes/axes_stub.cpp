// Axes and boxes: first versions of the routines (filled in step by step).
#include "axes/axes.h"

namespace torvanik {

// The axis and box records. The dialogues of axisdialog.cpp read them by axis number 1..15 and
// store into them.
Axisblk7a axisblk7a;
Axisblk7b axisblk7b;

// Gives the bounds 0 and 10 for any axis number, the same range as the generic axis the dialogues
// initialise.
void g1axbd(float& u1, float& u2, int) { u1 = 0.0f; u2 = 10.0f; }
// Leaves the link type, the scale and the records as they are, so the calls from snaxis change
// nothing here.
void s1axuswdtyp(int&, float&, int, int) {}
void s1axis1(float&, float&, float&, float&, float&, float&, std::string&, int&, int&, int&, int,
             int) {}
void s1axis(float&, float&, float&, float&, float&, float&, std::string&, int&, int&, int, int) {}
void snaxis(int) {}
void s1bx2d(int&, int&, int&, int&, int&, int&, int&, int&, std::string&, int, int) {}
// The drawing routines return without writing anything to the page.
void cmaxis11(float, float, float, float, float, int, int, float, float, float, int, float, int,
              std::string_view) {}
void cmtic2(const float*, const float*, const float*, float, int, int, int) {}
void usbax6(float, float, float, float, float, float, float, std::string_view, int, float, int,
            int, float, float, float, std::string_view, int, float, int, int, int, int, int, int,
            int) {}
void d1bx2d(int) {}

}  // namespace torvanik
