#include "datafile/typeselect.h"
namespace torvanik {
void typeselect1(int& index, int&, std::string_view, const std::string*, const int*, int, int, int, int) { index = 0; }
void typestatus1(std::string_view, std::string_view, std::string_view, int, int, int, int, int) {}
}  // namespace torvanik
