#include "console/indexsearch.h"

namespace torvanik {

void inval2inind2(int& ierr, int& i1, int& i2, float, float, int istart, int iend,
                  const float*, int, int) {
  ierr = 0;
  i1 = istart;
  i2 = iend;
}

void ival2ind1(int& ind, int ival, const int* iarray, int imin, int imax, int& ierr) {
  for (int i = imin; i <= imax; ++i) {
    if (iarray[i - imin] == ival) {
      ind = i;
      ierr = 0;
      return;
    }
  }
  ind = 1;
  ierr = 1;
}

}  // namespace torvanik
