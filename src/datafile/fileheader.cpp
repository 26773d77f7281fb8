#include "datafile/fileheader.h"
namespace torvanik {
void showfhead1(int& ierr, std::string_view, int, int, int, int, int) { ierr = 0; }
void getftitle1(int& ierr, std::string&, std::string_view, int, int, int) { ierr = 0; }
void getfnamcol(int& ierr, std::string*, int, int, std::string_view, int, int, int) { ierr = 0; }
}  // namespace torvanik
