#include "plot/colour_table.h"

#include "plot/plt2blk.h"

namespace torvanik {

void scolortable(int) {}
void scolornb(int&, int) {}
void scolorrgb(int, std::string&, float&, float&, float&, int) {}

}  // namespace torvanik
