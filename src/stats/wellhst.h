// The five well histograms of the statistics plots and their set-up.
#pragma once

namespace torvanik {

// Numbers of the five well histograms.
struct Wellhisblk {
  int nbcaliper = 0;
  int nbdc = 0;
  int nbangle360 = 0;
  int nbangle180 = 0;
  int nbdevi90 = 0;
};
extern Wellhisblk wellhisblk;

// Modes 4 and 5 initialise the histogram descriptions and the five well histograms
// (4 with the global dialogues); even modes then run the histogram layout menu.
void swellhst(int inter);

}  // namespace torvanik
