// The dialogue pass shared by the histogram settings menus: the menu head on every
// pass, the body and the tail at output level 2 only, then "your choice" with the
// default 99. 99 ends the dialogue; every other answer goes to act().
#pragma once
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "histogram/blkhst8.h"

namespace torvanik::hst {

template <typename Body, typename Act>
void dialogue(const Ident& id, Body body, Act act) {
  for (;;) {
    menuhead(id);
    if (iocom.lwito[2] != 0) {
      body();
      menutail();
    }
    int ans = 99;
    int ierr = 0;
    inintegdef(ans, "your choice", ans, ierr);
    if (ans == 99) return;
    act(ans);
  }
}

// The lines of 43 and 32 dashes of the histogram menus.
inline void dashes43() { put(std::string(43, '-')); }
inline void dashes32() { put(std::string(32, '-')); }

// The lines on a modification switch outside [0, 3], which then becomes 1.
inline void resetswitch(int& imodif) {
  putiv("modification switch min      =", 0);
  putiv("modification switch max      =", 3);
  putiv("modification switch          =", imodif);
  put(Line().item("is outside [").i(0, 3).item(",").i(3, 3).item("]"));
  imodif = 1;
  putiv("==> RESET switch             =", imodif);
}

// The top of the menus on one histogram: the title between lines of dashes, then the
// histogram's number (after numtext), the number in use and the capacity.
inline void menutop(std::string_view title, std::string_view numtext, int nb) {
  dashes43();
  put(title);
  dashes43();
  putiv(numtext, nb);
  putiv("Current nb of histograms:", blkhst8.nhst);
  putiv("Maximum nb of histograms:", maxhst);
}

}  // namespace torvanik::hst
