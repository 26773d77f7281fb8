// The recording device (see recdev.h): implements the device interface by
// logging every call.
#include "recdev/recdev.h"

#include <cmath>
#include <sstream>

#include "plot/device.h"
#include "plot/plt1blk.h"
#include "plot/plt2blk.h"

namespace torvanik {

namespace {

// One device state per process, built on first use by st(). "opened" is the result of the last
// intplinit and is not cleared by intplend or intplabort, while "open" is. reset() replaces the
// whole state.
struct State {
  std::vector<recdev::Call> log;
  bool open = false;
  bool opened = false;
  bool refuse = false;
  float scale = 28.35f;
  int misuse = 0;
  float width = 0.0f, height = 0.0f;
  int font = 0;
};

State& st() {
  static State s;
  return s;
}

// Counts a misuse when the open state differs from wants_open, then copies the attributes in force
// into the new entry. The returned reference points into the log vector and lasts only until the
// next push_back, so callers fill their fields at once.
recdev::Call& rec(std::string_view op, bool wants_open = true) {
  State& s = st();
  if (s.open != wants_open) ++s.misuse;
  recdev::Call c;
  c.op = std::string(op);
  c.open = s.open;
  c.lcolorplot = plt2blk.lcolorplot;
  c.linecolor = plt2blk.linecolor;
  c.fillstyle = plt2blk.fillstyle;
  c.fillcolor = plt2blk.fillcolor;
  c.just = plt2blk.just;
  c.textcolor = plt2blk.textcolor;
  c.textangle = plt2blk.textangle;
  c.textsize = plt2blk.textsize;
  c.width = s.width;
  c.height = s.height;
  c.font = s.font;
  c.isub = plt1blk.isub;
  s.log.push_back(std::move(c));
  return s.log.back();
}

// Stores n as passed but copies only positive counts of points. dump prints points only when x is
// not empty.
void points(recdev::Call& c, const float* x, const float* y, int n) {
  c.n = n;
  for (int i = 0; i < n; ++i) {
    c.x.push_back(x[i]);
    c.y.push_back(y[i]);
  }
}

}  // namespace

// With refuse_open(true), the call is still logged, but opened becomes false and open stays false.
void intplinit(std::string& name, int mode) {
  recdev::Call& c = rec("intplinit", false);
  c.text = name;
  c.ivalue = mode;
  State& s = st();
  s.opened = !s.refuse;
  if (s.opened) s.open = true;
}

bool intplopened() { return st().opened; }

void intnewpage() { rec("intnewpage"); }

void intplend() {
  rec("intplend");
  st().open = false;
}

void intplabort() {
  rec("intplabort");
  st().open = false;
}

// Makes cm-to-device a diagonal matrix and zeroes each subplot's origin, k from 1 to nsubplots. At
// the default 28.35, 1 cm becomes 28.35 device units on both axes.
void scm2de() {
  rec("scm2de");
  const float sc = st().scale;
  plt1blk.scale = sc;
  plt1blk.cmtode(1, 1) = sc;
  plt1blk.cmtode(2, 1) = 0.0f;
  plt1blk.cmtode(1, 2) = 0.0f;
  plt1blk.cmtode(2, 2) = sc;
  for (int k = 1; k <= nsubplots; ++k) {
    plt1blk.cm0tode(1, k) = 0.0f;
    plt1blk.cm0tode(2, k) = 0.0f;
  }
}

// The entry is logged before the state changes, so it shows the width in force before this call.
void intslinewidth(float width) {
  rec("intslinewidth").value = width;
  st().width = width;
}

void intstextfont(int ifont) {
  rec("intstextfont").ivalue = ifont;
  st().font = ifont;
}

void intstextsize(float height) {
  rec("intstextsize").value = height;
  st().height = height;
}

void deline(const float* xdev, const float* ydev, int n) { points(rec("deline"), xdev, ydev, n); }

void depolygon(const float* xdev, const float* ydev, int n) {
  points(rec("depolygon"), xdev, ydev, n);
}

// The anchor is logged as one point (n=1).
void detext2(float xdev, float ydev, std::string_view text) {
  recdev::Call& c = rec("detext2");
  points(c, &xdev, &ydev, 1);
  c.text = std::string(text);
}

namespace recdev {

const std::vector<Call>& calls() { return st().log; }
// Open state, scale, refusal and misuse count are kept.
void clear() { st().log.clear(); }

std::vector<std::string> ops() {
  std::vector<std::string> v;
  for (const Call& c : st().log) v.push_back(c.op);
  return v;
}

int count(std::string_view op) {
  int k = 0;
  for (const Call& c : st().log)
    if (c.op == op) ++k;
  return k;
}

// For example, "intslinewidth 0.5 [lc=1 fs=1 fc=8 tc=1 just=-1 w=0 h=0 font=0]" is printed. CLOSED
// marks calls that arrived while the device was closed.
std::string dump() {
  std::ostringstream o;
  for (const Call& c : st().log) {
    o << c.op;
    if (c.op == "intplinit") o << " '" << c.text << "' " << c.ivalue;
    if (c.op == "intslinewidth" || c.op == "intstextsize") o << ' ' << c.value;
    if (c.op == "intstextfont") o << ' ' << c.ivalue;
    if (c.op == "detext2") o << " '" << c.text << "'";
    if (!c.x.empty()) {
      o << " n=" << c.n << ':';
      for (std::size_t i = 0; i < c.x.size(); ++i) o << " (" << c.x[i] << ',' << c.y[i] << ')';
    }
    o << " [lc=" << c.linecolor << " fs=" << c.fillstyle << " fc=" << c.fillcolor
      << " tc=" << c.textcolor << " just=" << c.just << " w=" << c.width << " h=" << c.height
      << " font=" << c.font << (c.open ? "" : " CLOSED") << "]\n";
  }
  return o.str();
}

void set_scale(float s) { st().scale = s; }
void refuse_open(bool refuse) { st().refuse = refuse; }
bool is_open() { return st().open; }
int misuse() { return st().misuse; }

void reset() { st() = State{}; }

}  // namespace recdev

}  // namespace torvanik
