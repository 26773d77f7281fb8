// The caliper-size couple codes of the couple column (iwd1 column 2), which the depth-plot
// driver writes for the rows of the depth window and the couple, category and test
// painters read, and the values of a test flag (the DC and RB test columns, the flags of
// the work code column).
#pragma once

namespace torvanik {

namespace csize {

// The eleven couples: first letter the class of Cmin, second that of Cmax (R restricted,
// G in gauge, E elongated, S saturated).
inline constexpr int RR = 10;
inline constexpr int RG = 20;
inline constexpr int RE = 30;
inline constexpr int RS = 40;
inline constexpr int GG = 50;
inline constexpr int GE = 60;
inline constexpr int GS = 70;
inline constexpr int EE = 80;
inline constexpr int ES = 90;
inline constexpr int SE = 100;
inline constexpr int SS = 110;

// A pair with a caliper that is unknown (not a finite number): it has no Cmin and no
// Cmax, so no test takes it, passed or failed; both category schemes hold it WO
// (undetermined elongation).
inline constexpr int undetermined = 0;
// A row whose depth or azimuth is unknown: it is tested by nothing, sorted into no
// category and drawn in no panel.
inline constexpr int untested = -1;

// Whether a test can decide on the couple c: every code but undetermined and untested
// (a code that is none of the eleven is a couple of no class, which no test accepts).
inline bool decides(int c) { return c != undetermined && c != untested; }

}  // namespace csize

namespace testflag {

inline constexpr int failed = 0;
inline constexpr int passed = 1;
// The test reads a value that is unknown: the row takes neither side, no panel picks it
// and no export writes it.
inline constexpr int undecided = -1;

}  // namespace testflag

}  // namespace torvanik
