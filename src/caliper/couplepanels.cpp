// The caliper-size couple panels: AzCmax against depth for the rows of each couple.
#include "caliper/caliper.h"
#include "caliper/classpanel.h"
#include "caliper/couples.h"

namespace torvanik {

namespace {
const PainterId kId{"log_azcm_11cdcat_plot2", "", ""};

// The eleven couples in code order: short code and label.
constexpr ClassText kCouples[11] = {
    {"R+R", "Cmin < Cmax <BS+cbsmin"},
    {"R+G", "Cmin <BS+cbsmin< Cmax <BS+cbsmax"},
    {"R+E", "Cmin <BS+cbsmin<BS+cbsmax< Cmax <Cmaxsat"},
    {"R+S", "Cmin <BS+cbsmin<BS+cbsmax<Cmaxsat< Cmax"},
    {"G+G", "BS+cbsmin< Cmin < Cmax <BS+cbsmax"},
    {"G+E", "BS+cbsmin< Cmin <BS+cbsmax< Cmax <Cmaxsat"},
    {"G+S", "BS+cbsmin< Cmin <BS+cbsmax<Cmaxsat< Cmax"},
    {"E+E", "BS+cbsmax< Cmin < Cmax <Cmaxsat"},
    {"E+S", "BS+cbsmax< Cmin <Cminsat & Cmaxsat< Cmax"},
    {"S+E", "BS+cbsmax<Cminsat< Cmin < Cmax <Cmaxsat"},
    {"S+S", "Cminsat< Cmin & Cmaxsat< Cmax"},
};
// The texts of a couple code (codes in steps of R+R, from R+R).
const ClassText& couple(int key) { return kCouples[key / csize::RR - 1]; }

}  // namespace

void log_azcm_11cdcat_plot2(int cpcol, int i1, int i2, int n, int cmd) {
  if (cmd != 355 && cmd != 361) return;
  if (!painterargs_ok(kId, i1, i2, n, {cpcol})) return;
  if (cmd == 355) {
    // One panel per couple, subplots 10 to 20; the last one annotated on its right.
    for (int k = 1; k <= 11; ++k) {
      const ClassText& c = kCouples[k - 1];  // code k R+R: 10 k
      classpanel(k + 9, 14, k == 11 ? 2 : 4, c.code, c.label, Codes::couples, cpcol, csize::RR * k,
                 i1, n);
    }
    return;
  }
  // The couples with exactly one diameter saturated share one frame; S+S has its own.
  classframe(35, 14, 4, "X+S");
  for (int key : {csize::RS, csize::GS, csize::ES, csize::SE})
    classcoded(couple(key).code, couple(key).label, Codes::couples, cpcol, key, i1, n);
  const int ss = csize::SS;
  classpanel(36, 14, 2, couple(ss).code, couple(ss).label, Codes::couples, cpcol, ss, i1, n);
}

}  // namespace torvanik
