// The histogram listing: a text report of a range of histograms with the run
// information, their set-up, counts, summaries, labels and bin tables.
#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "histogram/blkhst8.h"
#include "shell/runinfo.h"
#include "shell/runinfo_out.h"

namespace torvanik {

using namespace hst;

namespace {

constexpr Ident kWrite{"hstwrite", " 3.0", "2012-04-27"};

void out(int unit, const Line& l) { wline(unit, l); }
void out(int unit, std::string_view text) { wline(unit, Line().item(text)); }

// Separators are 30 characters of c.
void separator(int unit, char c) { out(unit, std::string(30, c)); }

void section(int unit, int nb) {
  const Blkhst8& h = blkhst8;
  int ix = 0, n = 0;
  // When the axis lies outside the record, the bin count is listed as 0 and the bin table stops
  // after its header.
  const bool ok = axisof(nb, ix, n);
  separator(unit, '=');
  out(unit, Line().item("Histogram number   =").i(nb, 3));
  out(unit, Line().item("Histogram type     =").i(h.itypehst0[nb], 3));
  out(unit, Line().item("X axis label       =").item(h.labelhst0(5, nb).sv()));
  out(unit, Line().item("Number of Bins     =").i(ok ? n : 0, 3));
  out(unit, Line().item("Y axis label       =").item(h.labelhst0(8, nb).sv()));
  out(unit, Line().item("Y axis min         =").f(h.yminhst0[nb], 10, 3));
  out(unit, Line().item("Y axis max         =").f(h.ymaxhst0[nb], 10, 3));
  out(unit, Line().item("Number of data     =").i(h.ntothst0[nb], 7));
  out(unit, Line().item("Rejected data      =").i(h.nrejhst0[nb], 7));
  if (h.nunkhst0[nb] > 0) out(unit, Line().item("Unknown data       =").i(h.nunkhst0[nb], 7));
  out(unit, Line().item("Mode               =").i(h.modehst0[nb], 7));
  out(unit, Line().item("Minimum            =").i(h.minihst0[nb], 7));
  out(unit, Line().item("Sum                =").f(h.sumhst0[nb], 10, 3));
  out(unit, Line().item("Average            =").f(h.avghst0[nb], 10, 3));
  separator(unit, '-');
  out(unit, Line().a("label #", 7).a("label", 25));
  for (int k = 1; k <= 8; ++k) {
    Line l;
    l.raw("    ").raw(fmt_i(k, 1)).raw("    ").raw(h.labelhst0(k, nb).sv());
    out(unit, l);
  }
  separator(unit, '-');
  out(unit, "N STANDARD (NO WEIGHTING)");
  separator(unit, '-');
  out(unit, Line().a("Xmin", 10).raw("\t").raw(fmt_a("< Xmax", 10)).raw("\t").raw(fmt_a("N", 8)));
  if (!ok) return;
  for (int j = 1; j <= n; ++j) {
    Line l;
    l.raw(" ").raw(fmt_f(h.xbndhst0(j, ix), 10, 3)).raw("\t");
    l.raw(fmt_f(h.xbndhst0(j + 1, ix), 10, 3)).raw("\t").raw(fmt_i(h.nycthst0(j, nb), 8));
    out(unit, l);
  }
}

void listing(int unit, int nbi, int nbf) {
  separator(unit, '=');
  out(unit, "SOFTWARE / HARDWARE");
  // The command information is set before the run information is written.
  scmndinfo(100);
  writeruninfo2(unit);
  separator(unit, '=');
  out(unit, Line().item("Maximum number of Histograms =").i(maxhst, 3));
  out(unit, Line().item("Current number of Histograms =").i(blkhst8.nhst, 3));
  out(unit, Line().item("Maximum number of Bins       =").i(maxhstbin, 3));
  const int first = nbi;
  const int last = nbf;
  for (int nb = first; nb <= last; ++nb) {
    // The loop can still list numbers above the count in use, but only those that lie within the
    // record.
    if (nb < 1 || nb > maxhst) continue;  // never outside the record
    section(unit, nb);
  }
  separator(unit, '=');
}


}  // namespace

void hstwrite(int unit, int& nbi, int& nbf, int mode) {
  ssubinfo2(kWrite.name, kWrite.version, kWrite.date);
  const int nhst = blkhst8.nhst;
  bool nooutput = false;
  // A start outside [1, nhst] becomes 1, even when no histogram is in use.
  if (nbi < 1 || nbi > nhst) {
    errhead(kWrite);
    putiv("maximum number of histograms =", maxhst);
    putiv("current number of histograms =", nhst);
    putiv("histogram init nb            =", nbi);
    put(Line().item("nb is outside [").i(1, 3).item(",").i(nhst, 3).item("]"));
    nbi = 1;
    putiv("==> RESET init histogram nb =", nbi);
    errortail00();
  }
  // With nbf below nbi, only the direct listing is cancelled; the menu is still shown. The else
  // branch means an end above the count is clamped only when it is not below the start. With nhst
  // = 3, nbi = 5 and nbf = 7, the start becomes 1 and the end becomes 3.
  if (nbf < nbi) {
    warnhead(kWrite);
    putiv("maximum number of histograms =", maxhst);
    putiv("current number of histograms =", nhst);
    putiv("histogram init nb            =", nbi);
    putiv("histogram final nb           =", nbf);
    put("Final < Initial ==> NO OUTPUT ");
    warningtail00();
    nooutput = true;
  } else if (nbf > nhst) {
    errhead(kWrite);
    putiv("maximum number of histograms =", maxhst);
    putiv("current number of histograms =", nhst);
    putiv("histogram final nb           =", nbf);
    put(Line().item("nb is outside [").i(nbi, 3).item(",").i(nhst, 3).item("]"));
    nbf = nhst;
    putiv("==> RESET final histogram nb =", nbf);
    errortail00();
  }
  // An odd mode lists at once; an even mode opens the menu.
  if (odd(mode)) {
    if (!nooutput) listing(unit, nbi, nbf);
  } else {
    int choice = 100;
    for (;;) {
      menuhead(kWrite);
      // written whatever the output levels
      put(std::string(43, '-'));
      put("READY TO WRITE HISTOGRAMS TO FILE");
      put("Current histogram set up ..10");
      putiv("initial histogram .........11", nbi);
      putiv("final   histogram .........12", nbf);
      put(std::string(43, '-'));
      put("WRITE ....................100");
      put("EXIT ......................99");
      menutail();
      int ierr = 0;
      // The first default is 100, to write. Later defaults repeat the last answer, and after a
      // write the default is 99, to exit.
      const int dflt = choice;
      inintegdef(choice, "your choice", dflt, ierr);
      if (choice == 99) break;
      if (choice == 10) {
        int imodif = 0;
        shstall(imodif, 2);
      } else if (choice == 11) {
        // an empty range (no histogram in use) asks nothing
        if (blkhst8.nhst >= 1)
          inintegvindef(nbi, "initial histogram to write", nbi, 1, blkhst8.nhst, ierr);
      } else if (choice == 12) {
        // The end is asked only when some histogram lies at or above the start, and it stays
        // within [nbi, nhst].
        if (blkhst8.nhst >= nbi)
          inintegvindef(nbf, "final histogram to write", nbf, nbi, blkhst8.nhst, ierr);
      } else if (choice == 100) {
        // The menu write ignores the earlier no-output case; with nbf below nbi only the head and
        // the closing separator are written.
        listing(unit, nbi, nbf);
        choice = 99;
      }
    }
  }
  // Every path reaches this exit report, which pairs with the entry report at the top.
  ssubexitinfo(kWrite.name, kWrite.version, kWrite.date);
}

}  // namespace torvanik
