#include "console/pictures.h"

namespace torvanik {

void carmag33() {}
void endfun1() {}
void graben() {}
void happyface() {}
void horst() {}
void sator() {}
void sorryface() {}
void tetrakis() {}
void tetratemple1() {}
void tetratemple2() {}
void endpicture(std::string_view) {}

}  // namespace torvanik
