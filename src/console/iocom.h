// The shared input/output set-up and the console text helpers.
#pragma once
#include <string_view>

#include "console/farray.h"

namespace torvanik {

struct Iocom {
  int insunit;     // standard input unit (5, or the command file unit while one is open)
  int outsunit;    // standard output unit
  int inerrunit;   // error input unit (pause replies)
  int outerrunit;  // error output unit (frame borders, pause prompt)
  int icmdunit;    // command file unit (0 until a command file is first started)
  int icmdindex;   // command file input index
  int lplotopen;   // a plot file or window is open
  int lcmdopen;    // a command file is open and feeds insunit
  int lpause;      // frame tails pause for Return
  farray<int, 1, 3> lwito;  // output levels 1..3
};
extern Iocom iocom;

void initsio2(int mode);
// Sets fields 1-4 and 7-12 of iocom to their start-up values, silently (initsio2's set-up).
void iocom_startup_values();
void writesio(int unit);
void textlen(int& ifirst, int& ilast, std::string_view text);
void integlen(int& ilen, int iv);

// The text between the first and last non-blank characters; empty for a blank text.
std::string_view trimmed(std::string_view text);
// Exactly what textlen delimits: as trimmed(), but an all-blank text gives its last
// character (one blank), as the written texts of the run information show it.
std::string_view textpart(std::string_view text);

}  // namespace torvanik
