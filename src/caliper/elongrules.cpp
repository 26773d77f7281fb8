// The classification rules of the eight- and seven-category elongation schemes.
#include "caliper/caliper.h"
#include "caliper/couples.h"
#include "caliper/testflags.h"

namespace torvanik {

int couplegroup(int icouple) {
  using namespace csize;
  switch (icouple) {
    case RR: case RG: case RE: case RS: return 1;
    case GG: case GE: case GS: return 2;
    case EE: case ES: case SE: return 3;
    case SS: return 4;
    default: return 0;
  }
}

int elong8code(int icouple, int idc, int irb, int icode) {
  // Codes by group (restriction, gauge, elongation) for d = 0, for d = 1 with r = 0
  // and with r = 1.
  static constexpr int kIso[4] = {0, 10, 40, 80};
  static constexpr int kAlong[4] = {0, 20, 60, 60};
  static constexpr int kOblique[4] = {0, 30, 50, 70};
  const int g = couplegroup(icouple);
  if (g == 0) return icode;
  if (g == 4) return 80;
  if (idc == testflag::failed) return kIso[g];
  if (idc != testflag::passed) return icode;
  if (irb == testflag::failed) return kAlong[g];
  if (irb == testflag::passed) return kOblique[g];
  return icode;
}

int elong7code(int icouple, int idc, int irb, int icode) {
  static constexpr int kIso[4] = {0, 10, 20, 30};
  static constexpr int kOblique[4] = {0, 50, 60, 70};
  const int g = couplegroup(icouple);
  if (g == 4) return 30;
  if (idc == testflag::failed) return g == 0 ? icode : kIso[g];
  if (irb == testflag::failed) return 40;
  return g == 0 ? icode : kOblique[g];
}

}  // namespace torvanik
