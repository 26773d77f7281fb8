// The values of a test flag: the DC and RB test columns (iwd1 columns 3 and 5), which the
// depth-plot driver writes for the rows of the depth window, and the verdicts that the
// test painters write into the work code column.
#pragma once

namespace torvanik {

namespace testflag {

enum : int {
  failed = 0,
  passed = 1,
  // The test reads a value that is unknown: the row takes neither side, no panel picks it
  // and no export writes it.
  undecided = -1,
};

}  // namespace testflag

}  // namespace torvanik
