// One frame label of a histogram: its text and its drawing switch.
#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "histogram/blkhst8.h"
#include "histogram/hstdialog.h"

namespace torvanik {

using namespace hst;

namespace {

// Sets frame label k of histogram nb: its text, fitted to the length of the string passed in, and
// its 0/1 drawing switch. Mode 2 or 3 reads both from blkhst8, 4 or 5 from the default table, and
// other modes check the switch passed in. An even mode then opens a menu where index, text and
// switch can be changed. The label at the final index is stored and all three values are returned.
constexpr Ident kLabel{"shstlabel", " 2.1", "2015-02-17"};

struct LabelDefault {
  const char* text;
  int on;
};
// Defaults are indexed by label number minus one: label 1 is East and drawn, label 5 is the x axis
// and drawn.
constexpr LabelDefault kDefaults[8] = {{"East", 1}, {"North", 1}, {"---", 0},    {"---", 0},
                                       {"X-Axis", 1}, {"---", 0},  {"---", 0}, {"N", 0}};

// Shows where each label index is drawn, both for the rose diagram and for the X-Y box.
constexpr const char* kPicture[10] = {
    "| ROSE DIAGRAM: |    X-Y BOX:   |", "| 7     2     6 |       6       |",
    "|       |       |   |-------|   |", "|  3----|----1  | 8 |       | 8 |",
    "|       |       |   |-------|   |", "| 8     4     5 |       5       |",
    "|                               |", "|          5: X axis            |",
    "|          8: Y axis            |", "|          6: N = Ntotal        |"};

}  // namespace

void shstlabel(std::string& text, int& idraw, int& k, int& nb, int inter) {
  int nbc = nb;
  if (nbcheck(nbc, kLabel, NbOrder::count_capacity_number, NbReact::noaction) != NbResult::ok)
    return;
  Blkhst8& h = blkhst8;
  int mode = inter;
  // kk is a working copy; k is only written back at the end.
  int kk = k;
  if (kk < 1 || kk > 8) {
    errhead(kLabel);
    putiv("histogram nb =", nb);
    putiv("label number =", kk);
    put(Line().item("outside [").i(1, 3).item(",").i(8, 3).item("]"));
    // A bad index becomes 6 and the mode becomes 2, so the stored label 6 is read and the menu
    // opens.
    kk = 6;
    putiv("==> label number reset to =", kk);
    mode = 2;
    errortail00();
  }
  const std::size_t len = text.size();
  std::string t = text;
  int on = idraw;
  if (mode == 2 || mode == 3) {
    // fixlen keeps the working text at the length of the caller's string, whatever the length of
    // the stored label.
    t = fixlen(h.labelhst0(kk, nb).sv(), len);
    // Any nonzero stored switch reads as 1.
    on = h.onlabelhst0(kk, nb) != 0 ? 1 : 0;
  } else if (mode == 4 || mode == 5) {
    menuhead(kLabel);
    put("INITIALIZING HISTOGRAM FRAME: label");
    t = fixlen(kDefaults[kk - 1].text, len);
    on = kDefaults[kk - 1].on;
  } else if (on < 0 || on > 1) {
    errhead(kLabel);
    putiv("histogram nb   =", nb);
    putiv("label number   =", kk);
    putiv("drawing switch =", on);
    put("should be in [0,1]");
    on = 0;
    putiv("==>reset to =", on);
    // Mode 2 here only opens the menu. The stored values are read only in the branch above, which
    // this one excludes, so the passed text stays.
    mode = 2;
    errortail00();
  }
  if (!odd(mode)) {
    dialogue(
        kLabel,
        [&] {
          dashes43();
          put("HISTOGRAM LABELS SETTING");
          dashes43();
          putiv("histogram nb =", nb);
          putiv("current number of histograms =", h.nhst);
          putiv("maximum number of histograms =", maxhst);
          dashes43();
          put("POSITIONS <-> INDEX:");
          dashes43();
          for (const char* l : kPicture) put(l);
          dashes43();
          putiv("label index...........1", kk);
          put(Line().item("label text............2").item(t));
          putiv("draw label (0/1)......3", on);
          dashes43();
          put("EXIT ................99");
        },
        [&](int ans) {
          int ierr = 0;
          if (ans == 1) {
            // Changing the index does not reload text and switch, so the values on screen are
            // stored under the new index.
            inintegvindef(kk, "label index", kk, 1, 8, ierr);
          } else if (ans == 2) {
            const std::string dflt = t;
            inchardef(t, "text to draw", dflt, ierr);
          } else if (ans == 3) {
            inintegvindef(on, "whether to draw label (0=no/1=yes)", on, 0, 1, ierr);
          }
        });
  }
  // Only 1 stores a drawn label; the menu limits the switch to 0 and 1.
  h.onlabelhst0(kk, nb) = on == 1 ? 1 : 0;
  h.labelhst0(kk, nb).set(t);
  text = t;
  idraw = on;
  k = kk;
}

}  // namespace torvanik
