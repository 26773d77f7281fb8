// Placeholder device entries until the qz device lands.
#include "plot/device.h"

namespace torvanik {

void intplinit(std::string&, int) {}
void intnewpage() {}
void intplend() {}
void scm2de() {}
void intslinewidth(float) {}
void intstextfont(int) {}
void intstextsize(float) {}
void deline(const float*, const float*, int) {}
void depolygon(const float*, const float*, int) {}
void detext2(float, float, std::string_view) {}
void intplabort() {}
bool intplopened() { return true; }

}  // namespace torvanik
