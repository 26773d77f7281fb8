#include "numeric/matrix.h"
namespace torvanik {
void m22determt(float& det, const float*) { det = 0; }
void m22invert(float*, const float*) {}
void mnpxvp(float*, const float*, const float*, int, int) {}
void mnpxmpq(float*, const float*, const float*, int, int, int) {}
}  // namespace torvanik
