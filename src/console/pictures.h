// Small text pictures written on the console (end banner, sorry face).
#pragma once
#include <string_view>

namespace torvanik {

void carmag33();
void endfun1();
void graben();
void happyface();
void horst();
void sator();
void sorryface();
void tetrakis();
void tetratemple1();
void tetratemple2();

// The end picture of a run, chosen by the last character of the end time "hh:mm:ss"
// (the units digit of the seconds); an empty text or a non-digit gives endfun1.
void endpicture(std::string_view time8);

}  // namespace torvanik
