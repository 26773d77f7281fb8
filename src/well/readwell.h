// The well data input dialogue: choice of the data type, the read of a well data
// file into welldat and the report of the rows and ranges read.
#pragma once

namespace torvanik {

// inter 4/5: set the kept header settings of well data files (lines shown 4, header
// lines 2, title line 1, column-name line 2) and return. Any other value: the menu
// (100 change type, 1000 read the file) until the answer 99.
void readwell2(int inter);

}  // namespace torvanik
