// Least-squares straight line and the index sort.
#pragma once

namespace torvanik {

// Fits y = a1 x + b1 to the n points (x(i), y(i)) by least squares (n >= 1).
// When all x are equal (also n = 1) a warning frame is written and a1 = 1.0e10,
// b1 = 0 are returned.
void lstsq1(float& a1, float& b1, const float* x, const float* y, int n);

// Fills ind (n entries) with a permutation of 1..n such that the indexed values
// x(ind(1)) <= x(ind(2)) <= ... ascend (up to single-precision rounding of a range's
// mean); x is not changed. n < 1 writes nothing.
void ranind(int n, const float* x, int* ind);

}  // namespace torvanik
