// Driver commands for the histogram routines. After each call the returned arguments
// are written on a line starting " driver:"; hst_show prints what a histogram's record
// holds (reals with nine significant digits).
#include <cstdio>
#include <string>
#include <vector>

#include "console/fmtio.h"
#include "driver/driver.h"
#include "histogram/blkhst8.h"
#include "plot/attributes.h"
#include "plot/subplots.h"
#include "plot/transforms.h"
#include "shell/runinfo.h"

using namespace torvanik;
using namespace torvanik::driver;

namespace {

void say(const std::string& s) { wline(6, " driver: " + s); }

std::string g9(float v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.9g", static_cast<double>(v));
  return b;
}

std::string i(int v) { return std::to_string(v); }

// A text argument ('~' for a blank) blank-padded or cut to len characters (0: as given).
std::string text(const Args& a, std::size_t k, int len) {
  std::string s = args(a, k);
  if (len > 0) s.resize(static_cast<std::size_t>(len), ' ');
  return s;
}

// The drivers of the routines that take only a histogram number: the call, then the
// number as the routine left it.
void onnb(const Args& a, void (*routine)(int&)) {
  int nb = argi(a, 1);
  routine(nb);
  say("nb = " + i(nb));
}

// What a per-histogram field holds for nb, 0 for a number outside the record.
int stored(const farray<int, 1, maxhst>& field, int nb) {
  return nb >= 1 && nb <= maxhst ? field[nb] : 0;
}

}  // namespace

// hst_show nb: the record of histogram nb and the bounds of its axis
TORVANIK_DRIVER(hst_show) {
  const int nb = argi(a, 1);
  const Blkhst8& h = blkhst8;
  say("nhst " + i(h.nhst));
  if (nb < 1 || nb > maxhst) return;
  say("hst " + i(nb) + " state " + i(h.itypehst0[nb]) + " axis " + i(h.ixhst0[nb]) + " ytype " +
      i(h.nyextyphst0[nb]) + " ymin " + g9(h.yminhst0[nb]) + " ymax " + g9(h.ymaxhst0[nb]) +
      " ytic " + i(h.nytichst0[nb]) + " ylab " + i(h.nylabhst0[nb]));
  say("tot " + i(h.ntothst0[nb]) + " rej " + i(h.nrejhst0[nb]) + " mode " + i(h.modehst0[nb]) +
      " mini " + i(h.minihst0[nb]) + " sum " + g9(h.sumhst0[nb]) + " avg " + g9(h.avghst0[nb]) +
      (h.nunkhst0[nb] > 0 ? " unknown " + i(h.nunkhst0[nb]) : std::string()));
  say("type " + i(h.ipltypehst0[nb]) + " style " + i(h.iplstylehst0[nb]) + " fill " +
      i(h.iplflcolhst0[nb]));
  for (int k = 1; k <= 8; ++k)
    say("label " + i(k) + " " + i(h.onlabelhst0(k, nb)) + " '" + h.labelhst0(k, nb).str() + "'");
  const int ix = h.ixhst0[nb];
  if (ix < 1 || ix > maxhstaxis) return;
  const int n = h.nbinhst0[ix];
  say("axis " + i(ix) + " nbin " + i(n) + " xtic " + i(h.nxtichst0[ix]) + " xlab " +
      i(h.nxlabhst0[ix]));
  if (n < 1 || n > maxhstbin) return;
  std::string b = "bounds";
  for (int j = 1; j <= n + 1; ++j) b += " " + g9(h.xbndhst0(j, ix));
  say(b);
  std::string c = "counts";
  for (int j = 1; j <= n; ++j) c += " " + i(h.nycthst0(j, nb));
  say(c);
}

// hst_poke field index value: sets one record field (for records the settings never store)
TORVANIK_DRIVER(hst_poke) {
  const std::string f = args(a, 1);
  const int k = argi(a, 2);
  Blkhst8& h = blkhst8;
  if (f == "nhst") h.nhst = argi(a, 3);
  else if (f == "ixhst0") h.ixhst0[k] = argi(a, 3);
  else if (f == "nbinhst0") h.nbinhst0[k] = argi(a, 3);
  else if (f == "ntothst0") h.ntothst0[k] = argi(a, 3);
  else if (f == "sumhst0") h.sumhst0[k] = argf(a, 3);
  else if (f == "ipltypehst0") h.ipltypehst0[k] = argi(a, 3);
  else if (f == "iplstylehst0") h.iplstylehst0[k] = argi(a, 3);
  else if (f == "iplflcolhst0") h.iplflcolhst0[k] = argi(a, 3);
  else if (f == "yminhst0") h.yminhst0[k] = argf(a, 3);
  else if (f == "ymaxhst0") h.ymaxhst0[k] = argf(a, 3);
  else say("unknown field " + f);
}

// hstclear nb
TORVANIK_DRIVER(hstclear) { onnb(a, hstclear); }

// hstadd nb v1 v2 ... (nan, inf, -inf accepted)
TORVANIK_DRIVER(hstadd) {
  int nb = argi(a, 1);
  std::vector<float> x;
  for (std::size_t k = 2; k < a.size(); ++k) x.push_back(argf(a, k));
  hstadd(x.data(), static_cast<int>(x.size()), nb);
  say("nb = " + i(nb));
}

// hstcompend nb
TORVANIK_DRIVER(hstcompend) {
  onnb(a, [](int& nb) { hstcompend(nb); });
}

// shstlabntot k nb
TORVANIK_DRIVER(shstlabntot) { shstlabntot(argi(a, 1), argi(a, 2)); }

// ghstsize nb
TORVANIK_DRIVER(ghstsize) {
  int nb = argi(a, 1);
  float x1 = -9.0f, x2 = -9.0f, y1 = -9.0f, y2 = -9.0f;
  ghstsize(x1, x2, y1, y2, nb);
  say("xmin xmax ymin ymax = " + g9(x1) + " " + g9(x2) + " " + g9(y1) + " " + g9(y2) + " nb = " +
      i(nb));
}

// shstnb n inter
TORVANIK_DRIVER(shstnb) {
  int n = argi(a, 1);
  shstnb(n, argi(a, 2));
  say("n = " + i(n) + " nhst = " + i(blkhst8.nhst));
}

// shstxind ix nb inter
TORVANIK_DRIVER(shstxind) {
  int ix = argi(a, 1);
  int nb = argi(a, 2);
  shstxind(ix, nb, argi(a, 3));
  say("ix = " + i(ix) + " nb = " + i(nb));
}

// shstyext ymin ymax nb inter
TORVANIK_DRIVER(shstyext) {
  float y1 = argf(a, 1), y2 = argf(a, 2);
  int nb = argi(a, 3);
  shstyext(y1, y2, nb, argi(a, 4));
  say("ymin ymax = " + g9(y1) + " " + g9(y2) + " nb = " + i(nb));
}

// shstyextype type nb inter
TORVANIK_DRIVER(shstyextype) {
  int t = argi(a, 1);
  int nb = argi(a, 2);
  shstyextype(t, nb, argi(a, 3));
  say("type = " + i(t) + " nb = " + i(nb));
}

// shstall imodif inter
TORVANIK_DRIVER(shstall) {
  int m = argi(a, 1);
  shstall(m, argi(a, 2));
  say("imodif = " + i(m));
}

// shstxbin2 xmin xmax nbin nbintic nlabint label len nb inter
TORVANIK_DRIVER(shstxbin2) {
  float x1 = argf(a, 1), x2 = argf(a, 2);
  int nbin = argi(a, 3), tic = argi(a, 4), lab = argi(a, 5);
  std::string label = text(a, 6, argi(a, 7));
  int nb = argi(a, 8);
  shstxbin2(x1, x2, nbin, tic, lab, label, nb, argi(a, 9));
  say("xmin xmax = " + g9(x1) + " " + g9(x2) + " nbin tic lab = " + i(nbin) + " " + i(tic) + " " +
      i(lab) + " nb = " + i(nb));
  say("xlabel = '" + label + "'");
}

// scptnp np inter
TORVANIK_DRIVER(scptnp) {
  int np = argi(a, 1);
  scptnp(np, argi(a, 2));
  say("np = " + i(np) + " stored " + i(ptblock.np));
}

// shstlabel text len idraw k nb inter
TORVANIK_DRIVER(shstlabel) {
  std::string t = text(a, 1, argi(a, 2));
  int idraw = argi(a, 3), k = argi(a, 4), nb = argi(a, 5);
  shstlabel(t, idraw, k, nb, argi(a, 6));
  say("text = '" + t + "' idraw = " + i(idraw) + " k = " + i(k) + " nb = " + i(nb));
}

// shstplotype type nb inter
TORVANIK_DRIVER(shstplotype) {
  int t = argi(a, 1), nb = argi(a, 2);
  shstplotype(t, nb, argi(a, 3));
  say("type = " + i(t) + " stored " + i(stored(blkhst8.ipltypehst0, nb)));
}

// shstplotstyle style nb inter
TORVANIK_DRIVER(shstplotstyle) {
  int s = argi(a, 1), nb = argi(a, 2);
  shstplotstyle(s, nb, argi(a, 3));
  say("style = " + i(s) + " stored " + i(stored(blkhst8.iplstylehst0, nb)));
}

// shstfillcolor colour nb inter (also shows the plot core's fill colour after the call)
TORVANIK_DRIVER(shstfillcolor) {
  int c = argi(a, 1), nb = argi(a, 2);
  shstfillcolor(c, nb, argi(a, 3));
  int cur = 0;
  sfillcolor(cur, 3);
  say("colour = " + i(c) + " stored " + i(stored(blkhst8.iplflcolhst0, nb)) +
      " plot fill colour " + i(cur));
}

// hstfrmplt nb / hstvalplt nb
TORVANIK_DRIVER(hstfrmplt) { onnb(a, hstfrmplt); }
TORVANIK_DRIVER(hstvalplt) { onnb(a, hstvalplt); }

// hst_draw nb: the subplot scaled as the statistics panels scale it (X-Y: the
// histogram's limits; rose: -ymax..ymax on both axes), then the frame and the values.
// Arguments: nb subplot x0cm y0cm widthcm heightcm
TORVANIK_DRIVER(hst_draw) {
  int nb = argi(a, 1);
  int k = argi(a, 2, 1);
  ssubplot(k, 1);
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  ghstsize(x1, x2, y1, y2, nb);
  if (nb < 1) return;
  if (blkhst8.ipltypehst0[nb] >= 2 && blkhst8.ipltypehst0[nb] <= 9) {
    x1 = -y2;
    x2 = y2;
    y1 = -y2;
  }
  float xc = argf(a, 3), yc = argf(a, 4), w = argf(a, 5), hgt = argf(a, 6);
  int iso = 0;
  sus2cm3(xc, yc, w, hgt, x1, x2, y1, y2, iso, 1);
  hstfrmplt(nb);
  hstvalplt(nb);
}

// shst1 ihst imodif inter
TORVANIK_DRIVER(shst1) {
  int nb = argi(a, 1), m = argi(a, 2);
  shst1(nb, m, argi(a, 3));
  say("ihst = " + i(nb) + " imodif = " + i(m));
}

// hstwrite unit nbi nbf mode
TORVANIK_DRIVER(hstwrite) {
  int nbi = argi(a, 2), nbf = argi(a, 3);
  hstwrite(argi(a, 1), nbi, nbf, argi(a, 4));
  say("nbi = " + i(nbi) + " nbf = " + i(nbf));
}

// hst_maininfo: the driver registers itself as the main program of the routine trace,
// as the program does at start-up (so that a routine entering and leaving the trace
// finds level 1 taken).
TORVANIK_DRIVER(hst_maininfo) { smaininfo2("torvanik_driver", " 1.0", "2026-12-12"); }
