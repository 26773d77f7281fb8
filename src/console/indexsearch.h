// Index searches over arrays.
#pragma once

namespace torvanik {

// In the monotonic array rdat(1..n) (rdat points at rdat(1)), the index window i1..i2
// of the search range istart..iend whose values lie in the closed interval [rmin, rmax]
// (both ranges may come in any order).
// ierr: 0 window found; 1 search range outside the array or search failed (i1 = i2);
// 2 all data beyond one bound, a single index chosen. A value that is not a finite number
// is unknown: it lies in no interval, and the window begins and ends at known values. A
// range whose every value is unknown fails (ierr 1) in an error frame that asks nothing.
// inter even: head, direction line and result table when output level 1 is on.
void inval2inind2(int& ierr, int& i1, int& i2, float rmin, float rmax, int istart, int iend,
                  const float* rdat, int n, int inter);

// The first index i in imin..imax with iarray(i) == ival (iarray points at iarray(imin)).
// ierr 0 found; ierr 1 and ind 1 when not found. Writes nothing.
void ival2ind1(int& ind, int ival, const int* iarray, int imin, int imax, int& ierr);

}  // namespace torvanik
