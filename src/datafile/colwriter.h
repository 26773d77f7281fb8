// Writers of column data files: all rows, or the rows of a search interval that pass a test.
#pragma once
#include <string>
#include <string_view>

namespace torvanik {

// rdat: maxlines x maxcols reals, column-major (row i of column j at rdat[(i-1) + (j-1)*maxlines]).
// namvar, jcol: nvarmax entries each (entry 1 first).
void writereal6(int& ifmtouta, int& ihdtouta, int& ioca, int unit, std::string& outname,
                std::string_view inname, std::string_view title, std::string_view dataname,
                std::string_view typname, int typid, const float* rdat, int maxlines,
                int maxcols, int nlines, const std::string* namvar, const int* jcol,
                int nvarmax, int nvar, int inter);

// As writereal6, for the rows ifirst..ilast whose itstdat value equals itest.
void writextreal1(int& ifmtouta, int& ihdtouta, int& ioca, int unit, std::string& outname,
                  std::string_view inname, std::string_view title, std::string_view dataname,
                  std::string_view typname, int typid, int ifirst, int ilast,
                  const int* itstdat, int itest, const float* rdat, int maxlines, int maxcols,
                  int nlines, const std::string* namvar, const int* jcol, int nvarmax,
                  int nvar, int inter);

}  // namespace torvanik
