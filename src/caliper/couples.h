// The caliper-size couple codes of the couple column (iwd1 column 2), which the depth-plot
// driver writes for the rows of the depth window and the couple, category and test
// painters read. The values of a test flag are in caliper/testflags.h.
#pragma once

namespace torvanik {

namespace csize {

// The eleven couples: first letter the class of Cmin, second that of Cmax (R restricted,
// G in gauge, E elongated, S saturated); and the codes of the rows that have none.
enum : int {
  RR = 10, RG = 20, RE = 30, RS = 40,
  GG = 50, GE = 60, GS = 70,
  EE = 80, ES = 90, SE = 100,
  SS = 110,
  // A pair with a caliper that is unknown (not a finite number): it has no Cmin and no
  // Cmax, so no test takes it, passed or failed; both category schemes hold it WO
  // (undetermined elongation).
  undetermined = 0,
  // A row whose depth or azimuth is unknown: it is tested by nothing, sorted into no
  // category and drawn in no panel.
  untested = -1,
};

// Whether a test can decide on the couple c: every code but undetermined and untested
// (a code that is none of the eleven is a couple of no class, which no test accepts).
inline bool decides(int c) { return c != undetermined && c != untested; }

}  // namespace csize

}  // namespace torvanik
