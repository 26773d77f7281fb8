#include "console/numtext.h"

namespace torvanik {

void intg2char(std::string& text, int& nchar, int, int) { nchar = 0; (void)text; }
void real2charf1(std::string& text, int& nchar, int, int, float) { nchar = 0; (void)text; }
void careafmpn(std::string&, int, int, float) {}

}  // namespace torvanik
