// Subplot selection, plot scaling, transform queries and the name record.
#pragma once
#include <string>

#include "console/farray.h"

namespace torvanik {

struct Pltcharblk {
  farray<std::string, 1, 40> subplotitle;  // subplot names, 20 characters, blank-padded
  farray<std::string, 0, 18> colornam;     // colour names, 8 characters (colour table)
};
extern Pltcharblk pltcharblk;

// Select the current subplot (inter 0/1: isubplot; 2/3: return the current one;
// 4 to 7: subplot 1); even inter shows the subplot box.
void ssubplot(int& isubplot, int inter);

// 4/5: reset all 40 subplot transforms and names; 7: refresh the device side of
// all subplots for an open plot. Any other inter is refused.
void splotscaling(int inter);

// Transform of the current subplot: imat 1 user-to-cm, 3 user-to-device; inter 2 or 3.
// v0tow: offset (2 reals); vtow: matrix (4 reals, column by column).
void splotunits(float* v0tow, float* vtow, int imat, int inter);

}  // namespace torvanik
