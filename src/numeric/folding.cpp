#include "numeric/folding.h"
namespace torvanik {
void modulro(float*, const float*, float, float, int) {}
void moducr(float*, const float*, float, int) {}
}  // namespace torvanik
