#include "plot/attributes.h"

#include "plot/plt2blk.h"

namespace torvanik {

void slinestyle(int&, int) {}
void slinewidth(float&, int) {}
void slinecolor(int&, int) {}
void sfillstyle(int&, int) {}
void sfillcolor(int&, int) {}
void stextsize(float&, int) {}
void stextfont(int&, int) {}
void stextalign(int&, int) {}
void stextangle(float&, int) {}
void stextcolor(int&, int) {}
void ssymboltype(int&, int) {}
void ssymbolsize(float&, int) {}
void splotattributes(int) {}

}  // namespace torvanik
