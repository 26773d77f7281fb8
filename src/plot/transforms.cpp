// Conversions between user units, page centimetres and device units; the
// derived transforms; the three user-to-cm set-ups and their dialogues.
#include "plot/transforms.h"

#include <cmath>
#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "numeric/matrix.h"
#include "plot/plt1blk.h"

namespace torvanik {

namespace {

// One affine map applied to n points; both outputs of a point are computed
// before either is stored (conversion in place allowed).
void affine(float* xo, float* yo, const float* xi, const float* yi, int n, const mat22& m,
            float o1, float o2) {
  for (int i = 0; i < n; ++i) {
    const float x = xi[i];
    const float y = yi[i];
    // Element (i, j) is row i, column j, so with a unit matrix and offsets (10, 10) the user point
    // (2, 3) becomes (12, 13) cm.
    const float rx = m(1, 1) * x + m(1, 2) * y + o1;
    const float ry = m(2, 1) * x + m(2, 2) * y + o2;
    xo[i] = rx;
    yo[i] = ry;
  }
}

// A device coordinate: NaN when the point given was not finite, otherwise the
// value saturated at +-devmax.
float devclamp(float v, bool finite_in) {
  // A finite input whose result overflows to an infinity is clamped to the device edge, not
  // dropped; a NaN result, for example from a NaN in the matrix, stays NaN so callers skip the
  // point.
  if (!finite_in || std::isnan(v)) return std::nanf("");
  if (v > devmax) return devmax;
  if (v < -devmax) return -devmax;
  return v;
}

void affine_dev(float* xo, float* yo, const float* xi, const float* yi, int n, const mat22& m,
                float o1, float o2) {
  for (int i = 0; i < n; ++i) {
    const float x = xi[i];
    const float y = yi[i];
    // Finiteness is judged on the input: an infinite coordinate would otherwise saturate to the
    // device edge and be drawn there.
    const bool fin = std::isfinite(x) && std::isfinite(y);
    const float rx = m(1, 1) * x + m(1, 2) * y + o1;
    const float ry = m(2, 1) * x + m(2, 2) * y + o2;
    xo[i] = devclamp(rx, fin);
    yo[i] = devclamp(ry, fin);
  }
}

// Inverts user-to-cm: if cm = A*u + c then u = inv(A)*cm - inv(A)*c. For A = diag(2, 2) and c =
// (10, 10): cmtous = diag(0.5, 0.5) and cm0tous = (-5, -5), so cm (12, 10) maps back to user (1,
// 0).
void scm2us_k(int k) {
  Plt1blk& p = plt1blk;
  mat22 a = p.ustocm[k];
  float c[2] = {p.us0tocm(1, k), p.us0tocm(2, k)};
  m22invert(a.data(), a.data());
  mnpxvp(c, a.data(), c, 2, 2);
  p.cm0tous(1, k) = -c[0];
  p.cm0tous(2, k) = -c[1];
  p.cmtous[k] = a;
}

// Composes cm-to-device after user-to-cm: ustode = cmtode*ustocm, us0tode = cmtode*us0tocm +
// cm0tode(k). With cmtode = diag(10, 10), cm0tode = 0 and us0tocm = (10, 10), us0tode is (100,
// 100).
void sus2de_k(int k) {
  Plt1blk& p = plt1blk;
  mat22 a = p.ustocm[k];
  float v[2] = {p.us0tocm(1, k), p.us0tocm(2, k)};
  mnpxvp(v, p.cmtode.data(), v, 2, 2);
  v[0] = v[0] + p.cm0tode(1, k);
  v[1] = v[1] + p.cm0tode(2, k);
  // a was copied from ustocm, so only the copy is overwritten with the product and ustocm itself
  // stays as the set-up stored it.
  mnpxmpq(a.data(), p.cmtode.data(), a.data(), 2, 2, 2);
  p.us0tode(1, k) = v[0];
  p.us0tode(2, k) = v[1];
  p.ustode[k] = a;
}

// The device side is recomputed only while a plot is open, since cmtode comes from the device
// through scm2de; splotscaling(7) brings it up to date after a later opening.
void derive_k(int k) {
  scm2us_k(k);
  if (iocom.lplotopen) sus2de_k(k);
}

// The argument names follow row and column: xx (1,1), xy (1,2), yx (2,1), yy (2,2).
void store_matrix(int k, float xx, float xy, float yx, float yy) {
  mat22& m = plt1blk.ustocm[k];
  m(1, 1) = xx;
  m(1, 2) = xy;
  m(2, 1) = yx;
  m(2, 2) = yy;
}

void load_matrix(int k, float& xx, float& xy, float& yx, float& yy) {
  const mat22& m = plt1blk.ustocm[k];
  xx = m(1, 1);
  xy = m(1, 2);
  yx = m(2, 1);
  yy = m(2, 2);
}

// The start-up matrix of the first two set-ups: no rotation, 1 cm a user unit.
void unit_matrix(float& xx, float& xy, float& yx, float& yy) {
  xx = 1.0f;
  xy = 0.0f;
  yx = 0.0f;
  yy = 1.0f;
}

// Even inter values run the dialogue; negative even values count too, since for example -2 % 2 is
// 0.
bool is_even(int inter) { return inter % 2 == 0; }

// Subplots a set-up treats: all 40 with 6/7, otherwise the current one.
void subplot_range(int inter, int& k1, int& k2) {
  // Any other inter, including 0..5, treats only the subplot given by cursub().
  if (inter == 6 || inter == 7) {
    k1 = 1;
    k2 = nsubplots;
  } else {
    k1 = k2 = cursub();
  }
}

// A longer string is kept whole, not cut to w.
std::string pad(std::string_view s, std::size_t w) {
  std::string t(s);
  if (t.size() < w) t.resize(w, ' ');
  return t;
}

void pic(std::string_view text) { wline(iocom.outsunit, Line().item(text)); }

const std::string kEq(42, '=');
const std::string kDash(42, '-');

void askreal(float& v, std::string_view name) {
  int ierr = 0;
  // The current value is passed as the default, so the answer starts from what is stored.
  inrealdef(v, pad(name, 25), v, ierr);
}

bool askalter() {
  bool l = false;
  int ierr = 0;
  // The default answer is no, which leaves every value as it was.
  inlogicdef(l, "Do you want to alter this", false, ierr);
  return l;
}

}  // namespace

// The matrix cmtode is shared by all subplots; only the offset cm0tode depends on the subplot.
void cm2de(float* xdev, float* ydev, const float* xcm, const float* ycm, int n) {
  const int k = cursub();
  affine_dev(xdev, ydev, xcm, ycm, n, plt1blk.cmtode, plt1blk.cm0tode(1, k),
             plt1blk.cm0tode(2, k));
}

// No clamping and no finiteness test here: non-finite values pass straight through.
void cm2us(float* xu, float* yu, const float* xcm, const float* ycm, int n) {
  const int k = cursub();
  affine(xu, yu, xcm, ycm, n, plt1blk.cmtous[k], plt1blk.cm0tous(1, k), plt1blk.cm0tous(2, k));
}

void us2cm(float* xcm, float* ycm, const float* xu, const float* yu, int n) {
  const int k = cursub();
  affine(xcm, ycm, xu, yu, n, plt1blk.ustocm[k], plt1blk.us0tocm(1, k), plt1blk.us0tocm(2, k));
}

void us2de(float* xdev, float* ydev, const float* xu, const float* yu, int n) {
  const int k = cursub();
  affine_dev(xdev, ydev, xu, yu, n, plt1blk.ustode[k], plt1blk.us0tode(1, k),
             plt1blk.us0tode(2, k));
}

// A length, not a point: no offset and no clamping, for example scale 10 and 0.4 cm give 4 device
// units.
void lengthcm2de(float& ldev, float lcm) { ldev = plt1blk.scale * lcm; }

void scm2us() { scm2us_k(cursub()); }

void sus2de() { sus2de_k(cursub()); }

// ------------------------------------------------------------------ set-ups

void sus2cm1(float& xcm0, float& ycm0, float& xx, float& xy, float& yx, float& yy, int inter) {
  // inter 2/3 start from the stored values, 4..7 from origin (10, 10) and the unit matrix, and any
  // other inter from the caller's values; an even inter lets the dialogue change them, then they
  // are stored and the derived transforms rebuilt.
  int k1, k2;
  subplot_range(inter, k1, k2);
  for (int k = k1; k <= k2; ++k) {
    Plt1blk& p = plt1blk;
    if (inter == 2 || inter == 3) {
      xcm0 = p.us0tocm(1, k);
      ycm0 = p.us0tocm(2, k);
      load_matrix(k, xx, xy, yx, yy);
      // A pure query: the outputs hold the current subplot's values and nothing is stored or
      // derived.
      if (inter == 3) return;
    } else if (inter >= 4 && inter <= 7) {
      xcm0 = 10.0f;
      ycm0 = 10.0f;
      unit_matrix(xx, xy, yx, yy);
    }
    if (is_even(inter)) mus2cm1(xcm0, ycm0, xx, xy, yx, yy);
    p.us0tocm(1, k) = xcm0;
    p.us0tocm(2, k) = ycm0;
    store_matrix(k, xx, xy, yx, yy);
    // Rebuilt after each subplot, so the inverse and the device side never lag behind the stored
    // matrix.
    derive_k(k);
  }
}

// Same as sus2cm1 except that the caller gives the cm position (xcm0, ycm0) of a reference user
// point (xu0, yu0) instead of the cm position of user (0, 0).
void sus2cm2(float& xcm0, float& ycm0, float& xu0, float& yu0, float& xx, float& xy, float& yx,
             float& yy, int inter) {
  int k1, k2;
  subplot_range(inter, k1, k2);
  for (int k = k1; k <= k2; ++k) {
    Plt1blk& p = plt1blk;
    if (inter == 2 || inter == 3) {
      xcm0 = p.usmintocm(1, k);
      ycm0 = p.usmintocm(2, k);
      // The reference point shares the minimum slots of usextr with sus2cm3's xumin and yumin, so
      // either set-up reads what the other stored.
      xu0 = p.usextr[k](1, 1);
      yu0 = p.usextr[k](1, 2);
      load_matrix(k, xx, xy, yx, yy);
      if (inter == 3) return;
    } else if (inter >= 4 && inter <= 7) {
      xcm0 = 10.0f;
      ycm0 = 10.0f;
      xu0 = 0.0f;
      yu0 = 0.0f;
      unit_matrix(xx, xy, yx, yy);
    }
    if (is_even(inter)) mus2cm2(xcm0, ycm0, xu0, yu0, xx, xy, yx, yy);
    p.usmintocm(1, k) = xcm0;
    p.usmintocm(2, k) = ycm0;
    p.usextr[k](1, 1) = xu0;
    p.usextr[k](1, 2) = yu0;
    store_matrix(k, xx, xy, yx, yy);
    // cm = M*(u - u0) + cm0, so the offset is cm0 - M*u0. With a unit matrix, cm0 (10, 10) and u0
    // (3, 4), us0tocm is (7, 6).
    p.us0tocm(1, k) = xcm0 - xx * xu0 - xy * yu0;
    p.us0tocm(2, k) = ycm0 - yx * xu0 - yy * yu0;
    derive_k(k);
  }
}

// Fits the user rectangle xumin..xumax by yumin..yumax into a box of xlcm by ylcm cm whose lower
// left corner is at (xcm0, ycm0), with no rotation.
void sus2cm3(float& xcm0, float& ycm0, float& xlcm, float& ylcm, float& xumin, float& xumax,
             float& yumin, float& yumax, int& isoxy, int inter) {
  int k1, k2;
  subplot_range(inter, k1, k2);
  for (int k = k1; k <= k2; ++k) {
    Plt1blk& p = plt1blk;
    if (inter == 2 || inter == 3) {
      xumin = p.usextr[k](1, 1);
      xumax = p.usextr[k](2, 1);
      yumin = p.usextr[k](1, 2);
      yumax = p.usextr[k](2, 2);
      xlcm = p.cmaxlength(1, k);
      ylcm = p.cmaxlength(2, k);
      xcm0 = p.usmintocm(1, k);
      ycm0 = p.usmintocm(2, k);
      isoxy = p.isoxy[k];
      if (inter == 3) return;
    } else if (inter >= 4 && inter <= 7) {
      // Defaults: user -10..10 on both axes into a 15 cm square at (2, 2) cm with equal scales.
      xcm0 = 2.0f;
      ycm0 = 2.0f;
      xlcm = 15.0f;
      ylcm = 15.0f;
      xumin = -10.0f;
      yumin = -10.0f;
      xumax = 10.0f;
      yumax = 10.0f;
      isoxy = 1;
    }
    if (is_even(inter)) mus2cm3(xcm0, ycm0, xlcm, ylcm, xumin, xumax, yumin, yumax, isoxy);

    // A zero (or not finite) user range gives no scale: the subplot keeps its transform.
    const bool xbad = !std::isfinite(xumax - xumin) || xumax - xumin == 0.0f;
    const bool ybad = !std::isfinite(yumax - yumin) || yumax - yumin == 0.0f;
    if (xbad || ybad) {
      warninghead("sus2cm3    ", " 4.5", "2019-10-02");
      if (xbad)
        wline(iocom.outsunit,
              Line().item("no x user range: xumin =").g(xumin, 15, 6).item("xumax =").g(xumax, 15, 6));
      if (ybad)
        wline(iocom.outsunit,
              Line().item("no y user range: yumin =").g(yumin, 15, 6).item("yumax =").g(yumax, 15, 6));
      wline(iocom.outsunit, Line().item("==> transform of subplot").i(k, 3).item("left unchanged"));
      warningtail00();
      // With inter 6/7 the loop goes on with the next subplot; nothing of this subplot, limits
      // included, has been stored.
      continue;
    }

    // Centimetres per user unit, for example 15 cm over -10..10 gives 0.75; a reversed range gives
    // a negative scale and a mirrored axis.
    float sx = xlcm / (xumax - xumin);
    float sy = ylcm / (yumax - yumin);
    // With isoxy 1 the scale of larger magnitude drops to the smaller one, keeping its own sign,
    // so both lengths still hold the data: sx 0.75 and sy 1.5 give sy 0.75. Any other isoxy keeps
    // independent scales.
    if (isoxy == 1) {
      if (std::fabs(sx) > std::fabs(sy)) {
        sx = sx >= 0.0f ? std::fabs(sy) : -std::fabs(sy);
      } else {
        sy = sy >= 0.0f ? std::fabs(sx) : -std::fabs(sx);
      }
    }
    p.usextr[k](1, 1) = xumin;
    p.usextr[k](2, 1) = xumax;
    p.usextr[k](1, 2) = yumin;
    p.usextr[k](2, 2) = yumax;
    p.cmaxlength(1, k) = xlcm;
    p.cmaxlength(2, k) = ylcm;
    p.usmintocm(1, k) = xcm0;
    p.usmintocm(2, k) = ycm0;
    p.isoxy[k] = isoxy;
    store_matrix(k, sx, 0.0f, 0.0f, sy);
    // Puts xumin at xcm0: with sx 0.75, xumin -10 and xcm0 2 the offset is 9.5, and xumax 10 lands
    // at 17 cm, which is xcm0 + xlcm.
    p.us0tocm(1, k) = xcm0 - sx * xumin;
    p.us0tocm(2, k) = ycm0 - sy * yumin;
    derive_k(k);
  }
}

// ------------------------------------------------------------------ dialogues

namespace {

void pic_head_lines(std::string_view l4, std::string_view l5, std::string_view l6,
                    std::string_view l8, std::string_view l9, std::string_view l10) {
  pic(kEq);
  pic("          CONVERSION SET UP               ");
  pic(kEq);
  pic(l4);
  pic(l5);
  pic(l6);
  pic(" ");
  pic(l8);
  pic(l9);
  pic(l10);
}

// The head of the second and third set-ups (the wider arrows).
void pic_head_wide() {
  pic_head_lines("|  cm  |                     |user units|",
                 "|  on  | <------------------ |   used   |",
                 "| plot |                     | in calls |",
                 " |xcm|                           |xu|",
                 " |   | <------------------------ |  |",
                 " |ycm|                           |yu|");
}

void pic_current_setup() {
  pic(kEq);
  pic("            Current set up:");
  pic(kEq);
}

// The origin in cm and the matrix, asked in this order by the first two set-ups.
void ask_origin_and_matrix(float& xcm0, float& ycm0, float& xx, float& xy, float& yx,
                           float& yy) {
  askreal(xcm0, "xcm0");
  askreal(ycm0, "ycm0");
  askreal(xx, "xx");
  askreal(xy, "xy");
  askreal(yx, "yx");
  askreal(yy, "yy");
}

std::string f73(float v) { return fmt_f(v, 7, 3); }
std::string f93(float v) { return fmt_f(v, 9, 3); }

}  // namespace

void mus2cm1(float& xcm0, float& ycm0, float& xx, float& xy, float& yx, float& yy) {
  submenuhead(pad("mus2cm1", 20), " 6.6", "2019-10-02");
  // The diagram appears only when iocom.lwito[2] is set; the question below is asked either way.
  if (iocom.lwito[2]) {
    pic_head_lines("|  cm  |                   |user units|", "|  on  | <---------------- |   used   |",
                   "| plot |                   | in calls |", " |xcm|                         |xu|",
                   " |   | <---------------------- |  |", " |ycm|                         |yu|");
    pic(" ");
    pic(" |xcm|     |xx   xy|   |xu|   |xcm0|");
    pic(" |   |  =  |       | * |  | + |    |");
    pic(" |ycm|     |yx   yy|   |yu|   |ycm0|");
    pic_current_setup();
    // Each value takes 7 columns, so the two matrix columns plus their separator fill the 15
    // blanks of the middle line.
    pic("|xcm|   |" + f73(xx) + " " + f73(xy) + "|   |xu|   |" + f73(xcm0) + "|");
    pic("|   | = |" + std::string(15, ' ') + "| * |  | + |" + std::string(7, ' ') + "|");
    pic("|ycm|   |" + f73(yx) + " " + f73(yy) + "|   |yu|   |" + f73(ycm0) + "|");
    pic(kEq);
  }
  if (!askalter()) return;
  ask_origin_and_matrix(xcm0, ycm0, xx, xy, yx, yy);
}

void mus2cm2(float& xcm0, float& ycm0, float& xu0, float& yu0, float& xx, float& xy, float& yx,
             float& yy) {
  submenuhead(pad("mus2cm2", 20), " 7.6", "2019-10-02");
  if (iocom.lwito[2]) {
    pic_head_wide();
    pic(" ");
    pic(" |xcm|   |xx   xy|   |xu-xu0|   |xcm0|");
    pic(" |   | = |       | * |      | + |    |");
    pic(" |ycm|   |yx   yy|   |yu-yu0|   |ycm0|");
    pic_current_setup();
    pic("|xcm|   |" + f73(xx) + " " + f73(xy) + "|   |xu-" + f73(xu0) + "|   |" + f73(xcm0) + "|");
    // The 10 blanks match the width of "xu-" followed by a 7-column value.
    pic("|   | = |" + std::string(15, ' ') + "| * |" + std::string(10, ' ') + "| + |" +
        std::string(7, ' ') + "|");
    pic("|ycm|   |" + f73(yx) + " " + f73(yy) + "|   |yu-" + f73(yu0) + "|   |" + f73(ycm0) + "|");
    pic(kEq);
  }
  if (!askalter()) return;
  ask_origin_and_matrix(xcm0, ycm0, xx, xy, yx, yy);
  // The reference point is asked after the origin and matrix, the same order in which sus2cm2
  // stores them.
  pic("USER COORDINATES xu0, yu0 OF THE POINT ");
  pic("THAT WILL BE AT  xcm0,ycm0:");
  askreal(xu0, "xu0");
  askreal(yu0, "yu0");
}

void mus2cm3(float& xcm0, float& ycm0, float& xlcm, float& ylcm, float& xumin, float& xumax,
             float& yumin, float& yumax, int& isoxy) {
  submenuhead(pad("mus2cm3", 20), " 4.5", "2019-10-02");
  if (iocom.lwito[2]) {
    pic_head_wide();
    pic_current_setup();
    pic(kDash);
    pic("     1 - USER UNITS IN USER SPACE         ");
    pic(kDash);
    pic("   _|_________________|_  yumax = " + f93(yumax));
    pic("    |                 |");
    pic("    |                 |");
    pic("   _|_________________|_  yumin = " + f93(yumin));
    pic("    |                 |");
    pic("  xumin             xumax");
    wline(iocom.outsunit, "  " + f93(xumin) + std::string(9, ' ') + f93(xumax));
    wline(iocom.outsunit, " ");
    pic(" user limits:          xu,yu in user units");
    pic(" xumin = " + f93(xumin) + " " + " yumin = " + f93(yumin));
    pic(" xumax = " + f93(xumax) + " " + " yumax = " + f93(yumax));
    pic(kDash);
    pic("     2 - CM UNITS ON PLOT                 ");
    pic(kDash);
    pic("   _|_________________|_  ");
    pic("    |                 |  |");
    pic("    |                 |  | ylcm = " + f93(ylcm));
    pic("   _|_________________|_ | _ ycm0 = " + f93(ycm0));
    pic("    |                 |");
    pic("    <---- xlcm -------> ");
    pic("    |   " + f93(xlcm));
    pic("  xcm0 = " + f93(xcm0));
    wline(iocom.outsunit, " ");
    pic(" paper limits:               xcm,ycm in cm");
    pic(" xlcm  = " + f93(xlcm) + " " + " ylcm  = " + f93(ylcm));
    pic(" xcm0  = " + f93(xcm0) + " " + " ycm0  = " + f93(ycm0));
    pic(kDash);
    if (isoxy == 1) {
      pic("X & Y scale imposed equal");
    } else if (isoxy == 0) {
      pic("X & Y scale will adjust xlcm & ylcm");
    } else {
      // sus2cm3 equalises scales only for isoxy 1, so every other value acts like 0.
      pic("WARNING: ixy =  " + fmt_i(isoxy, 8) + "  neither 0 nor 1");
      pic("      will have same effect as ixy = 0");
    }
    pic(kDash);
  }
  if (!askalter()) return;
  // The order is user limits, then cm origin, then box lengths, then the equal-scales switch.
  askreal(xumin, "xumin");
  askreal(xumax, "xumax");
  askreal(yumin, "yumin");
  askreal(yumax, "yumax");
  askreal(xcm0, "xcm0");
  askreal(ycm0, "ycm0");
  askreal(xlcm, "xlcm");
  askreal(ylcm, "ylcm");
  int ierr = 0;
  // The answer is bounded to 0..1 and defaults to the current isoxy.
  inintegvindef(isoxy, "Whether X scale = Y scale (0/1) ?", isoxy, 0, 1, ierr);
}

}  // namespace torvanik
