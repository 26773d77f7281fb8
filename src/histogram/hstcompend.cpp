// Completion of a histogram (mode, minimum count, average, y limits, count label)
// and the count label itself.
#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/numtext.h"
#include "histogram/blkhst8.h"

namespace torvanik {

using namespace hst;

namespace {
constexpr Ident kCompend{"hstcompend", " 2.0", "2013-05-02"};
constexpr Ident kLabntot{"shstlabntot", " 1.0", "2013-04-30"};
}  // namespace

void hstcompend(int& nb, Unknowncause cause) {
  if (nbcheck(nb, kCompend, NbOrder::capacity_count_number, NbReact::exiting) != NbResult::ok)
    return;
  int ix = 0, nbin = 0;
  if (!axisof(nb, ix, nbin)) return;
  Blkhst8& h = blkhst8;
  int mini = h.nycthst0(1, nb);
  for (int j = 1; j <= nbin; ++j) {
    const int c = h.nycthst0(j, nb);
    if (c > h.modehst0[nb]) h.modehst0[nb] = c;
    if (c < mini) mini = c;
  }
  h.minihst0[nb] = mini;
  if (h.ntothst0[nb] > 0) {
    h.avghst0[nb] = h.sumhst0[nb] / static_cast<float>(h.ntothst0[nb]);
  } else {
    // A histogram that holds no value only because every value given to it is unknown:
    // an answers file cannot foresee that, so the frame says so and takes no line of it.
    const bool allunknown = h.nrejhst0[nb] == 0 && h.nunkhst0[nb] > 0;
    errhead(kCompend);
    put(Line().item("histogram nb           =").i(nb, 3));
    put(Line().item("nb of retained data    =").i(h.ntothst0[nb], 3));
    put(Line().item("nb of rejected data    =").i(h.nrejhst0[nb], 3));
    if (h.nunkhst0[nb] > 0) put(Line().item("nb of unknown data     =").i(h.nunkhst0[nb], 5));
    if (allunknown) put(unknownsaid(cause));
    h.avghst0[nb] = 0.0f;
    put(Line().item("==> SETTING AVERAGE    =").f(h.avghst0[nb], 12, 3));
    unknowntail(allunknown);
  }
  switch (h.nyextyphst0[nb]) {
    case 1: h.ymaxhst0[nb] = static_cast<float>(h.modehst0[nb]); break;
    case 2: h.yminhst0[nb] = static_cast<float>(h.minihst0[nb]); break;
    case 3:
      h.yminhst0[nb] = static_cast<float>(h.minihst0[nb]);
      h.ymaxhst0[nb] = static_cast<float>(h.modehst0[nb]);
      break;
    default: break;
  }
  shstlabntot(6, nb);
  h.itypehst0[nb] = 2;
}

void shstlabntot(int k, int nb) {
  if (nbcheck(nb, kLabntot, NbOrder::count_capacity_number, NbReact::noaction) != NbResult::ok)
    return;
  if (k < 1 || k > 8) {
    errhead(kLabntot);
    put(Line().item("histogram nb =").i(nb, 3));
    put(Line().item("label number =").i(k, 3));
    put(Line().item("outside [").i(1, 3).item(",").i(8, 3).item("]"));
    put("==> NO ACTION");
    errortail00();
    return;
  }
  std::string digits(21, ' ');
  int nchar = 0;
  intg2char(digits, nchar, 21, blkhst8.ntothst0[nb]);
  blkhst8.labelhst0(k, nb).set("N = " + digits.substr(0, static_cast<std::size_t>(nchar)));
}

}  // namespace torvanik
