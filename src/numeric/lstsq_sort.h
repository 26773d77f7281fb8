// Least-squares straight line and the index sort.
#pragma once

namespace torvanik {

// Fits y = a1 x + b1 to the n points (x(i), y(i)) by least squares (n >= 1). A point
// with an unknown value (known.h) is left out. When all x are equal (also n = 1) a
// warning frame is written and a1 = 1.0e10, b1 = 0 are returned; when points were left
// out and the others give no line (none, one, or all at one x), a1 and b1 are unknown
// (NaN), without a frame.
void lstsq1(float& a1, float& b1, const float* x, const float* y, int n);

// Fills ind (n entries) with a permutation of 1..n such that the indexed values
// x(ind(1)) <= x(ind(2)) <= ... ascend (up to single-precision rounding of a range's
// mean); values that are not a number come last, in no particular order; x is not
// changed. n < 1 writes nothing.
void ranind(int n, const float* x, int* ind);

// The same sort of the n indices (1-based into x) that ind already holds: on return ind
// holds them so that the values they index ascend, those that index no number last.
void ranindof(int n, const float* x, int* ind);

}  // namespace torvanik
