// The transform record of the plot core: the three coordinate layers (user units
// of a subplot, centimetres on the page, device units) and the 40 subplots.
// Every transform is affine: out = m * in + off, m a 2x2 matrix stored column by
// column ((1,1), (2,1), (1,2), (2,2)), off a 2-vector.
#pragma once
#include "console/farray.h"

namespace torvanik {

inline constexpr int nsubplots = 40;  // number of subplots

// A 2x2 matrix, element (i, j) = row i, column j; data() gives the four reals in
// column-major order.
using mat22 = farray2<float, 1, 2, 1, 2>;

struct Plt1blk {
  farray2<float, 1, 2, 1, nsubplots> cm0tode;  // cm-to-device offset of each subplot (device)
  mat22 cmtode;                                // cm-to-device matrix, all subplots (device)
  float scale;                                 // device units per cm (device)
  farray2<float, 1, 2, 1, nsubplots> us0tode;  // user-to-device offset
  farray<mat22, 1, nsubplots> ustode;          // user-to-device matrix: ustode[k](i, j)
  farray2<float, 1, 2, 1, nsubplots> us0tocm;  // user-to-cm offset (cm of user point 0,0)
  farray<mat22, 1, nsubplots> ustocm;          // user-to-cm matrix (cm per user unit)
  farray2<float, 1, 2, 1, nsubplots> cm0tous;  // cm-to-user offset
  farray<mat22, 1, nsubplots> cmtous;          // cm-to-user matrix
  farray2<float, 1, 2, 1, nsubplots> usmintocm;  // cm of the reference user point (sus2cm2/3)
  // User limits: (1,1) x minimum, (2,1) x maximum, (1,2) y minimum, (2,2) y maximum.
  farray<mat22, 1, nsubplots> usextr;
  farray2<float, 1, 2, 1, nsubplots> cmaxlength;  // box lengths along x and y, cm
  farray<int, 1, nsubplots> isoxy;                // equal-scales switch of the last sus2cm3
  int isub;                                       // current subplot (0: none selected yet)
};
extern Plt1blk plt1blk;

// The subplot that the conversions act on: the current one, or subplot 1 while
// none has been selected yet.
int cursub();

}  // namespace torvanik
