// Standard and circular statistics of a sample, written as console reports.
#pragma once

#include "console/frames.h"

namespace torvanik {

// Standard statistics of vx(1..n): number, extrema, quartiles (Tukey hinges), median,
// average, range, variance (n - 1 divisor) and standard deviation, reported on unit when
// inter is even. Only the known values (known.h) count; the report says how many others
// it left out, and a sample with none known is refused in a frame that names the cause.
// ixwk receives (1-based) the indices of the known values in ascending order, then those
// of the others, whenever n >= 1; vx is never changed.
void stat1d0(int* ixwk, const float* vx, int n, int unit, int inter,
             Unknowncause cause = Unknowncause::values);

// Circular statistics of the angles vx(1..n) (radians) folded with the factor K (period
// 360/K degrees): mean vector, mean angle, circular variance and standard deviation,
// reported on unit when inter is even. Only the known angles count, as in stat1d0.
void statcirc360k(const float* vx, int n, int k, int unit, int inter,
                  Unknowncause cause = Unknowncause::values);

// The computed values of the circular statistics, for the report and the tests.
struct CircStats {
  int n = 0;  // the known angles, those used
  float c = 0.0f, s = 0.0f, r = 0.0f, am0 = 0.0f, s0var = 0.0f, s0 = 0.0f;
  float am1 = 0.0f, s1var = 0.0f, s1 = 0.0f;
  bool rzero = false;
};
// Computes the circular statistics for n >= 1 and k >= 1 (nothing but the count when no
// angle is known).
CircStats circstats(const float* vx, int n, int k);

// The computed values of the standard statistics, for the report and the tests.
struct Stats1d {
  int n = 0;  // the known values, those used
  float vmin = 0.0f, vmax = 0.0f, q1 = 0.0f, med = 0.0f, q3 = 0.0f;
  float avg = 0.0f, var = 0.0f, sd = 0.0f;
};
// Computes the standard statistics for n >= 1 (ixwk receives the order), writing the
// frames of one value and of a variance that is not >= 0; nothing but the count and the
// order when no value is known.
Stats1d stat1d(int* ixwk, const float* vx, int n);

}  // namespace torvanik
