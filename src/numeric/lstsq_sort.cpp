#include "numeric/lstsq_sort.h"
namespace torvanik {
void lstsq1(float& a1, float& b1, const float*, const float*, int) { a1 = 0; b1 = 0; }
void ranind(int, const float*, int*) {}
}  // namespace torvanik
