#include "console/questions.h"

namespace torvanik {

void ininteg1(int&, std::string_view, int& ierr) { ierr = 0; }
void inintegdef(int& iv, std::string_view, int idef, int& ierr) { iv = idef; ierr = 0; }
void inintegvin1(int& iv, std::string_view, int ivmin, int, int& ierr) { iv = ivmin; ierr = 0; }
void inintegvindef(int& iv, std::string_view, int idef, int, int, int& ierr) { iv = idef; ierr = 0; }
void inrealdef(float& rv, std::string_view, float rdef, int& ierr) { rv = rdef; ierr = 0; }
void inrealvindef(float& rv, std::string_view, float rdef, float, float, int& ierr) { rv = rdef; ierr = 0; }
void inchar1(std::string&, std::string_view, int& ierr) { ierr = 0; }
void inchardef(std::string& cv, std::string_view, std::string_view, int& ierr) { ierr = 0; (void)cv; }
void inlogicdef(bool& lv, std::string_view, bool ldef, int& ierr) { lv = ldef; ierr = 0; }
void inlogicdef2(bool& lv, std::string_view, bool ldef, int, int, int& ierr) { lv = ldef; ierr = 0; }

}  // namespace torvanik
