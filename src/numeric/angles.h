// Angle constants and the small angle routines that use them: degree/radian
// conversion, cartesian/polar conversion, points on circles and arcs.
// All arithmetic is single precision, each operation rounded in the order given.
#pragma once
#include "console/farray.h"

namespace torvanik {

// The angle constants, filled once by trigoset.
//  word 1 pi/4, 2 pi/3, 3 pi/2, 4 3pi/4, 5 pi, 6 3pi/2, 7 2pi,
//  8 degrees-to-radians factor, 9 radians-to-degrees factor.
struct Anglerad {
  farray<float, 1, 9> word;
};
extern Anglerad anglerad;

// Words 1..7 of anglerad, each plus -1e-5 (a band just below each angle).
struct Angleradi {
  farray<float, 1, 7> word;
};
extern Angleradi angleradi;

// Words 1..7 of anglerad, each plus 1e-5 (a band just above each angle).
struct Anglerads {
  farray<float, 1, 7> word;
};
extern Anglerads anglerads;

// Fills anglerad, angleradi and anglerads; writes its sub-menu head and the line
// " Initializing /anglerad/ block" (at every output level).
void trigoset();

// x (radians) times the radians-to-degrees factor.
float deg(float x);
// x (degrees) times the degrees-to-radians factor.
float rad(float x);

// Array routines: element i (0..n-1 here, 1..n in the documented numbering) is
// computed from the input elements of index i only, all read before any output
// element of index i is written, so outputs may share storage with inputs
// (also crossed). n < 1 leaves every output untouched.

// out(i) = in(i) * degrees-to-radians factor.
void deg2rad(float* out, const float* in, int n);
// out = in * degrees-to-radians factor.
void deg2rad1(float& out, float in);
// out(i) = in(i) * radians-to-degrees factor.
void rad2deg(float* out, const float* in, int n);
// Polar (r, t in radians) to cartesian: x(i) = cos(t(i)) r(i), y(i) = sin(t(i)) r(i).
void rt2xy(float* x, float* y, const float* r, const float* t, int n);
// Cartesian to polar: r(i) = sqrt(x x + y y), t(i) in (-pi, pi] (the origin gives pi/2).
void xy2rt(float* r, float* t, const float* x, const float* y, int n);
// Angle only of cartesian points, as xy2rt.
void xy2t(float* t, const float* x, const float* y, int n);
// n points (n >= 2) of a full counter-clockwise circle, starting at angle 0.
void circle(float* x, float* y, int n, float xc, float yc, float r);
// n points (n >= 2) of an arc from t1 to t2 (radians), clockwise when t2 < t1.
void arcirclerad(float* x, float* y, int n, float xc, float yc, float r, float t1, float t2);

}  // namespace torvanik
