/*
 * Holds the one shared input/output record and the routines that set and show it, plus small
 * text-measuring helpers. initsio2 resets the record through iocom_startup_values, writes a
 * heading on the standard output unit and, for mode 0 only, lists the whole set-up through
 * writesio. textlen finds 1-based first and last non-blank positions, which trimmed and textpart
 * turn into substrings.
 */
#include "console/iocom.h"

#include <string>

#include "console/fmtio.h"
#include "console/frames.h"

namespace torvanik {

Iocom iocom{};

void initsio2(int mode) {
  iocom_startup_values();
  submenuhead("initsio2   ", " 4.0", "2012-04-25");
  wline(iocom.outsunit, Line().item("INITIALIZING INPUT/OUTPUT"));
  if (mode == 0) writesio(iocom.outsunit);
}

void iocom_startup_values() {
  iocom.insunit = 5;
  iocom.outsunit = 6;
  iocom.inerrunit = 5;
  iocom.outerrunit = 6;
  iocom.lplotopen = 0;
  iocom.lcmdopen = 0;
  iocom.lpause = 1;
  // lwito is indexed 1..3 (its farray bounds): levels 1 and 2 start on and maximum output starts
  // off; icmdunit and icmdindex are not set here.
  iocom.lwito[1] = 1;
  iocom.lwito[2] = 1;
  iocom.lwito[3] = 0;
}

void writesio(int unit) {
  submenuhead("writesio   ", " 2.0", "2024-06-05");
  auto unitline = [&](std::string_view label, int v) {
    wline(unit, Line().item(label).i(v, 2));
  };
  auto switchline = [&](std::string_view label, int v) {
    wline(unit, Line().item(label).l(v != 0, 2));
  };
  wline(unit, Line().item("INPUT/OUTPUT SET UP:"));
  unitline("standard  input unit        =", iocom.insunit);
  unitline("standard output unit        =", iocom.outsunit);
  unitline("error     input unit        =", iocom.inerrunit);
  unitline("error    output unit        =", iocom.outerrunit);
  switchline("minimum output enabled      :", iocom.lwito[1]);
  switchline("more    output enabled      :", iocom.lwito[2]);
  switchline("maximum output enabled      :", iocom.lwito[3]);
  switchline("command file open status    :", iocom.lcmdopen);
  // The command file unit and index are listed only while a command file is open.
  if (iocom.lcmdopen) {
    unitline("command file input unit     =", iocom.icmdunit);
    unitline("command file input index    =", iocom.icmdindex);
  }
  switchline("plot    file open status    :", iocom.lplotopen);
  switchline("pause after warning or error:", iocom.lpause);
  menutail();
}

// Positions are 1-based. For "  ab " the loops stop at 3..4; an all-blank text of length 3 stops
// at 3..3, and an empty text gives 1..0.
void textlen(int& ifirst, int& ilast, std::string_view text) {
  ifirst = 1;
  ilast = static_cast<int>(text.size());
  while (ifirst < ilast && text[static_cast<std::size_t>(ifirst - 1)] == ' ') ++ifirst;
  while (ilast > ifirst && text[static_cast<std::size_t>(ilast - 1)] == ' ') --ilast;
}

std::string_view trimmed(std::string_view text) {
  int a = 0, b = 0;
  textlen(a, b, text);
  if (b < a) return {};
  // One position that is a blank means the text was all blank.
  if (a == b && text[static_cast<std::size_t>(a - 1)] == ' ') return {};
  return text.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1));
}

std::string_view textpart(std::string_view text) {
  int a = 0, b = 0;
  textlen(a, b, text);
  if (b < a) return {};
  return text.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1));
}

// Widened to long long so that negating the most negative int cannot overflow; the sign counts one
// character, so -120 gives 4 and the do loop makes 0 give 1.
void integlen(int& ilen, int iv) {
  long long m = iv;
  int n = 0;
  if (m < 0) {
    n = 1;
    m = -m;
  }
  do {
    ++n;
    m /= 10;
  } while (m > 0);
  ilen = n;
}

}  // namespace torvanik
