// The eight-category elongation panels.
#include "caliper/caliper.h"
#include "caliper/classpanel.h"

namespace torvanik {

namespace {
const PainterId kId{"log_azcm_8hgcat_plot", "", ""};

// The categories in panel order: short code and label; the code of category k is 10 k.
constexpr ClassText kCat[8] = {
    {"R", "Isotropic restriction"},
    {"ARK", "Anisotropic restriction & Cmax // Top Hole"},
    {"AR", "Anisotropic restriction & Cmax >< Top Hole"},
    {"G", "Isotropic close to Gauge"},
    {"ASE", "Anisotropic elongation & Cmax >< Top Hole"},
    {"AEK", "Anisotropic elongation & Cmax // Top Hole"},
    {"ADE", "Anisotropic elongation & Cmax >< Top Hole"},
    {"WO", "Isotropic or undetermined elongation"},
};

// Panel table row of category k (1..8) in subplot isub.
ClassPanelRow row(int k, int isub, int iannot) {
  return {isub, iannot, 10 * k, kCat[k - 1].code, kCat[k - 1].label};
}
}  // namespace

void log_azcm_8hgcat_plot(int iwkcol, int cpcol, int idccol, int irbcol, int i1, int i2, int n,
                          int cmd) {
  if (!painterargs_ok(kId, i1, i2, n, {iwkcol, cpcol, idccol, irbcol})) return;
  classcodes(elong8code, iwkcol, cpcol, idccol, irbcol, i1, i2);
  ClassPanelRow t[8];
  int np = 0;
  if (cmd == 356) {
    // One panel per category, subplots 13 to 20; the last one annotated on its right.
    for (int k = 1; k <= 8; ++k) t[np++] = row(k, 12 + k, k == 8 ? 2 : 4);
  } else if (cmd == 357) {
    t[np++] = row(5, 33, 4);  // ASE
    t[np++] = row(7, 34, 2);  // ADE
  }
  classpanels(t, np, iwkcol, i1, n);
}

}  // namespace torvanik
