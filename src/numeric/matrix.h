// Small matrix routines of the plot transforms and projections.
// Matrices are stored column by column: element (i, j) of an n-row matrix is at
// position (j - 1) * n + (i - 1) of its storage (0-based pointer offset).
#pragma once

namespace torvanik {

// det = b(1,1) b(2,2) - b(1,2) b(2,1) of a 2 x 2 matrix b.
void m22determt(float& det, const float* b);

// a = inverse of the 2 x 2 matrix b; a may be the same storage as b.
// A zero determinant writes an error frame that asks whether to stop the run;
// when the run goes on, a is set to zeros (never a division by zero).
void m22invert(float* a, const float* b);

// v (n) = a (n x p) times w (p); v may be the same storage as w.
// n < 1 writes nothing; p < 1 writes zeros.
void mnpxvp(float* v, const float* a, const float* w, int n, int p);

// a (n x q) = b (n x p) times c (p x q); a may be the same storage as b or c.
// n or q < 1 writes nothing; p < 1 writes zeros.
void mnpxmpq(float* a, const float* b, const float* c, int n, int p, int q);

}  // namespace torvanik
