// Status display of a data set held in one real array.
#pragma once
#include <string>
#include <string_view>

namespace torvanik {

// namvar and jcol point at their entry 1 (entries 1..nvarmax); namcol1 at entry 1
// (entries 1..ncolmax). ilist (in/out): 0 basic block, 1 + variable table, 2 + array
// column list, 3 all. inter: 0/1 use ilist (checked), 2/3 the last level, 4/5
// initialise, other values ilist unchecked; even modes show a menu to change the level.
void dat1astatus1(std::string_view dataname, std::string_view typname, int typid,
                  std::string_view filename, std::string_view title, int ndat, int ndatmax,
                  const std::string* namvar, int nvar, int nvarmax, const int* jcol,
                  const std::string* namcol1, int ncol, int ncolmax, int& ilist, int inter);

}  // namespace torvanik
