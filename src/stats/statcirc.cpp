// Circular statistics of angles folded with a factor K (period 360/K degrees).
#include <cmath>

#include "numeric/angles.h"
#include "numeric/known.h"
#include "stats/statistics.h"
#include "stats/statreport.h"

namespace torvanik {

namespace {

constexpr const char* kName = "statcirc360";
constexpr const char* kVersion = " 1.0";
constexpr const char* kDate = "2016-12-20";

// Standard deviation from the mean module: sqrt(-2 ln R), 0 (never -0) where rounding
// took R to 1 or above; a NaN module stays NaN.
float circ_sd(float r) {
  // For R in (0,1] the logarithm is at most 0, so t is not negative: R=0.5 gives t≈1.386 and a
  // deviation of ≈1.177 rad.
  const float l = std::log(r);
  const float t = -2.0f * l;
  if (std::isnan(t)) return t;
  if (t > 0.0f) return std::sqrt(t);
  return 0.0f;
}

float degrees(float rad) {
  float d = 0.0f;
  // The conversion works on arrays; here it converts one value.
  rad2deg(&d, &rad, 1);
  return d;
}

}  // namespace

CircStats circstats(const float* vx, int n, int k) {
  CircStats cs;
  const float fk = static_cast<float>(k);
  float c = 0.0f;
  float s = 0.0f;
  for (int i = 0; i < n; ++i) {
    if (!known(vx[i])) continue;
    // Multiplying by k maps the period 2π/k onto a full turn, so angles half a period apart cancel
    // for k=2; for k=1 the multiply is skipped.
    const float t = (k == 1) ? vx[i] : fk * vx[i];
    c = std::cos(t) + c;
    s = std::sin(t) + s;
    ++cs.n;
  }
  // With no known angle, only the count is returned.
  if (cs.n < 1) return cs;
  const float fn = static_cast<float>(cs.n);
  cs.c = c / fn;
  cs.s = s / fn;
  xy2rt(&cs.r, &cs.am0, &cs.c, &cs.s, 1);
  // The circular variance is 1 - R: 0 when every angle points the same way, up to 1 when they
  // cancel.
  cs.s0var = 1.0f - cs.r;
  // With R exactly 0 the mean angle has no meaning and log(0) has no finite value, so s0 takes
  // 9999.99 and rzero makes the report print a warning.
  if (cs.r == 0.0f) {
    cs.s0 = 9999.99f;
    cs.rzero = true;
  } else {
    cs.s0 = circ_sd(cs.r);
  }
  if (k != 1) {
    // The folded mean is brought back to the data's period, e.g. k=2 and am0=π give am1=π/2 (90°)
    // on the 180° period.
    cs.am1 = cs.am0 / fk;
    const float e = 1.0f / (fk * fk);
    // Since 1 - S0 is R, S1 is 1 - R^(1/k²): k=2 and R=0.81 give 1 - 0.9487 ≈ 0.051.
    cs.s1var = 1.0f - std::pow(1.0f - cs.s0var, e);
    cs.s1 = cs.s0 / fk;
  }
  return cs;
}

void statcirc360k(const float* vx, int n, int k, int unit, int inter, Unknowncause cause) {
  if (n < 1) {
    statreport_refusal(kName, kVersion, kDate, "NO DATA:", "Nb of data =", n);
    return;
  }
  // k=0 would divide by zero in the unfolding and in the 360/K line.
  if (k < 1) {
    statreport_refusal(kName, kVersion, kDate, "K > 0 required for folding in 360/K", "K =", k);
    return;
  }
  const CircStats cs = circstats(vx, n, k);
  if (cs.n < 1) {
    statreport_refusal(kName, kVersion, kDate, "NO DATA:", "Nb of data =", 0, n, cause);
    return;
  }
  // An odd inter computes silently, as in stat1d0.
  if (inter % 2 != 0) return;
  const float fk = static_cast<float>(k);
  statreport_head(unit, "CIRCULAR STATISTICS [360/K]");
  statreport_count(unit, "K", k);
  statreport_value(unit, "360/K", 360.0f / fk);
  statreport_dashes(unit);
  // With k=1 there is one block; otherwise the folded results come first and the unfolded ones
  // follow.
  statreport_text(unit, k != 1 ? "1- Intermediate results modulo [360]"
                               : "Computations results modulo [360]");
  statreport_dashes(unit);
  statreport_text(unit, "S0 = 1-R");
  statreport_text(unit, "s0 = sqrt (-2.0*log(R))");
  statreport_count(unit, "Number of data", cs.n);
  statreport_unknown(unit, n - cs.n);
  statreport_value(unit, "Xmean (C)", cs.c);
  statreport_value(unit, "Ymean (S)", cs.s);
  statreport_value(unit, "Mean module (R)", cs.r);
  // The warning block follows the R line it explains.
  if (cs.rzero) {
    statreport_text(unit, "********************************");
    statreport_text(unit, "WARNING:  Module = 0");
    statreport_text(unit, "Mean angle         = +pi/2");
    statreport_text(unit, "Standard deviation = 9999.99");
    statreport_text(unit, "  are arbitrary and meaningless");
    statreport_text(unit, "********************************");
  }
  statreport_value(unit, "Variance (S0)", cs.s0var);
  statreport_value(unit, "Mean angle (Am0) (radians)", cs.am0);
  statreport_value(unit, "Mean angle (Am0) (degrees)", degrees(cs.am0));
  statreport_value(unit, "Standard deviation (s0) (rad)", cs.s0);
  statreport_value(unit, "Standard deviation (s0) (deg)", degrees(cs.s0));
  if (k != 1) {
    statreport_dashes(unit);
    statreport_text(unit, "2- Final results modulo [360/K]");
    statreport_dashes(unit);
    statreport_text(unit, "Am1 = Am0 / K");
    statreport_text(unit, "S1 = 1-(1-S0)**(1/(K**2))");
    statreport_text(unit, "s1 = s0/K");
    statreport_value(unit, "Variance (S1)", cs.s1var);
    statreport_value(unit, "Mean angle (Am1) (radians)", cs.am1);
    statreport_value(unit, "Mean angle (Am1) (degrees)", degrees(cs.am1));
    statreport_value(unit, "Standard deviation (s1) (rad)", cs.s1);
    statreport_value(unit, "Standard deviation (s1) (deg)", degrees(cs.s1));
  }
  statreport_dashes(unit);
}

}  // namespace torvanik
