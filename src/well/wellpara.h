// The borehole parameters: depth window, drill-bit size, caliper saturation values,
// the thresholds of the caliper tests and the origins of the angle windows.
#pragma once

namespace torvanik {

struct Wellpara {
  float ztop;       // m, top of the depth window
  float zbot;       // m, bottom of the depth window
  float bitsize;    // cm, drill-bit diameter
  float c1sat;      // cm, saturation value of caliper 1
  float c2sat;      // cm, saturation value of caliper 2
  float cdiff;      // cm, threshold of the DC test on |C1 - C2|
  float cbsmin;     // cm, lower tolerance added to the bit size (C-BS mini)
  float cbsmax;     // cm, upper tolerance added to the bit size (C-BS maxi)
  float rbcmxthr;   // deg, RBCmax threshold of the RB test
  float azorig;     // deg, origin of the P1Az window (period 360)
  float azcmxorig;  // deg, origin of the AzCmax window (period 180)
  float haziorig;   // deg, origin of the HAZI window (period 360)
  float rborig;     // deg, origin of the RB window (period 360)
  float rbcmxorig;  // deg, origin of the RBCmax window (period 180)

  // Saturation value of caliper k (1: C1sat, 2: C2sat), read or written in place.
  float& csat(int k) { return k == 2 ? c2sat : c1sat; }
  const float& csat(int k) const { return k == 2 ? c2sat : c1sat; }
};
extern Wellpara wellpara;

// Borehole parameters. inter: 4 defaults (with the initialisation lines) then the
// menu; 5 defaults with the initialisation lines (start-up); 10 the listing only;
// any other even value the menu; any other odd value nothing.
void swellparam(int inter);

// The nine borehole geometry lines (Ztop to RBCmax threshold), each the 18-character
// label, one blank and the value in F10.3, written on the unit.
void writewellgeometry(int unit);

}  // namespace torvanik
