#include "plot/plotopen.h"

namespace torvanik {

void plinit(std::string&, int) {}
void plend() {}
void newpage() {}

}  // namespace torvanik
