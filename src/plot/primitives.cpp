#include "plot/primitives.h"

namespace torvanik {

Pltbuff1 pltbuff1{};

void buffer2(float*, float*, int, int&, const float*, const float*, int, int&) {}
void cmline(const float*, const float*, int) {}
void usline(const float*, const float*, int) {}
void uspolygon(const float*, const float*, int) {}
void cmtext2(float, float, std::string_view) {}
void ustext2(float, float, std::string_view) {}

}  // namespace torvanik
