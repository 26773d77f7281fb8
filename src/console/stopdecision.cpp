#include "console/stopdecision.h"

namespace torvanik {

void errortailstop(int) {}
void cinvin3(int&, int, int, std::string_view, std::string_view, int, int& ierr) { ierr = 0; }
void crevin3(float&, float, float, std::string_view, std::string_view, int, int& ierr) { ierr = 0; }

}  // namespace torvanik
