// Axes and boxes: the records of the 15 annotated axes and of box 1, their settings
// dialogues, and the drawing of one annotated axis and of a four-sided box.
#pragma once
#include <string>
#include <string_view>

#include "console/farray.h"

namespace torvanik {

inline constexpr int maxaxis = 15;      // axes 1..15
inline constexpr int maxbox = 1;        // box 1 only
inline constexpr int axlablen = 30;     // length of an axis label (walab)
inline constexpr int bxlablen = 25;     // length of the box label (bblab)

// Numbers of the axes (indexed by axis number) and of the box (indexed by box number).
struct Axisblk7a {
  farray<float, 1, maxaxis> usa1;      // user-space start value
  farray<float, 1, maxaxis> usa2;      // user-space end value
  farray<float, 1, maxaxis> wau1;      // annotation start value (first tick)
  farray<float, 1, maxaxis> wau2;      // annotation end value
  farray<float, 1, maxaxis> waud;      // annotation increment between two ticks
  farray<float, 1, maxaxis> walas;     // annotation size, cm (title; labels 0.8 of it)
  farray<float, 1, maxaxis> waous;     // annotation/user scale of link type 2
  farray<int, 1, maxaxis> nawdig;      // digits after the point of the tick labels
  farray<int, 1, maxaxis> nasubint;    // sub-tick intervals per tick interval
  farray<int, 1, maxaxis> nlabintk;    // tick intervals per label
  farray<int, 1, maxaxis> iuswdtyp;    // link type: 0 independent, 1 equal, 2 scaled
  farray<int, 1, maxbox> ibxaxis;      // axis number of the box's x axis
  farray<int, 1, maxbox> ibyaxis;      // axis number of the box's y axis
  farray<int, 1, maxbox> ibclip;       // clipping switch (stored and shown only)
  farray<int, 1, maxbox> ibmark;       // 1 draws the x = 0 and y = 0 mark lines
  farray2<int, 1, 6, 1, maxbox> ibborder;  // border type: 1 left, 2 right, 3 bottom, 4 top
};
extern Axisblk7a axisblk7a;

// Texts of the axes and of the box, blank-padded to their lengths once stored.
struct Axisblk7b {
  farray<std::string, 1, maxaxis> walab;  // axis label, 30 characters
  farray<std::string, 1, maxbox> bblab;   // box label, 25 characters
};
extern Axisblk7b axisblk7b;

// ---------------------------------------------------------------- records
// User-space bounds of axis iaxis (outside 1..15: error frame, 0 and 10).
void g1axbd(float& u1, float& u2, int iaxis);
// Link type (0..2) and annotation/user scale of axis iaxis: silent or by dialogue.
void s1axuswdtyp(int& itype, float& scale, int iaxis, int inter);

// ---------------------------------------------------------------- axis dialogues
// Reads, checks and stores one axis (label: the caller's length; stored as 30).
void s1axis1(float& usa1, float& usa2, float& wau1, float& wau2, float& waud, float& walas,
             std::string& label, int& nawdig, int& nasubint, int& nlabintk, int iaxis,
             int inter);
// The same without the tick-intervals-per-label item (the box dialogue's axis editor).
void s1axis(float& usa1, float& usa2, float& wau1, float& wau2, float& waud, float& walas,
            std::string& label, int& nawdig, int& nasubint, int iaxis, int inter);
// 4/5 set all 15 axes to the generic axis; even modes run the list-and-edit menu.
void snaxis(int inter);

// ---------------------------------------------------------------- box dialogue
// Reads, checks and stores box ibox (only 1); label: the caller's length, stored as 25.
void s1bx2d(int& ixaxis, int& iyaxis, int& ileft, int& iright, int& ibottom, int& itop,
            int& iclip, int& imark, std::string& label, int ibox, int inter);

// ---------------------------------------------------------------- drawing
// One annotated axis from (x1, y1) to (x2, y2) in page cm. angle: outward direction
// of ticks, labels and title from the axis direction (degrees); ilabdir 2 writes the
// labels along the axis, any other value across it.
void cmaxis11(float x1, float y1, float x2, float y2, float angle, int nsubint, int nlabintk,
              float wau1, float wau2, float waud, int nawdig, float walas, int ilabdir,
              std::string_view title);
// Ticks and sub-ticks: origin, tick step and tick vector are 2 reals each (cm).
void cmtic2(const float* origin, const float* step, const float* ticvec, float subratio,
            int ntics, int nsubint, int nleft);
// A box in user units of the current subplot from explicit values.
void usbax6(float xus1, float xus2, float yus1, float yus2, float xwau1, float xwau2,
            float xwaud, std::string_view xtitle, int xnawdig, float xwalas, int xnasubint,
            int xnlabintk, float ywau1, float ywau2, float ywaud, std::string_view ytitle,
            int ynawdig, float ywalas, int ynasubint, int ynlabintk, int imark, int itop,
            int ibottom, int ileft, int iright);
// Box ibox (only 1) from the records.
void d1bx2d(int ibox);

}  // namespace torvanik
