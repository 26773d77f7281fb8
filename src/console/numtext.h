// Numbers turned into the shortest text that holds them, for labels and titles.
// The size of `text` on entry is its declared length (callers pass a blank-padded
// string of that length); it is kept.
#pragma once
#include <string>

namespace torvanik {

// The integer right-justified in the first nchar characters, the rest blank; when it
// needs more than nmax characters the text begins with nmax '9's and nchar = nmax.
void intg2char(std::string& text, int& nchar, int nmax, int value);
// The real in fixed-point form with ndec decimals (fewer when nmax forces it).
void real2charf1(std::string& text, int& nchar, int ndec, int nmax, float value);
// The size that real2charf1 gives a finite value: nint integer digits, nchar characters
// and d decimals; d < 0 when nmax leaves no room for the integer part. Otherwise the text
// is the F edit of width nchar and d decimals (for nchar up to 99).
void real2charf1_size(int ndec, int nmax, float value, int& nint, int& nchar, int& d);
// The same numbers as texts of exactly the characters they need (at most nmax).
std::string realtext(float value, int ndec, int nmax);
std::string integtext(int value, int nmax);

// The real written with the fixed-point edit of width m and n decimals.
void careafmpn(std::string& text, int m, int n, float value);

}  // namespace torvanik
