// The three projections of space points (X, Y, Z) onto the picture plane (x, y):
// axonometric, natural perspective and orthogonal, their settings dialogues, the
// choice between them and the one entry through which drawings project their points.
#pragma once
#include "console/farray.h"

namespace torvanik {

// ---------------------------------------------------------------- records
// The current projection: 1 axonometric, 2 natural perspective, 3 orthogonal;
// 0 until the start-up call of sprojxyz.
struct Projcatype {
  int iproj = 0;
};
extern Projcatype projcatype;

// Axonometric parameters as last set: angles of Ox, Oy, Oz in the picture plane
// (degrees, from the picture x axis towards the picture y axis) and their reductions.
struct Uaxon {
  farray<float, 1, 3> au;
  farray<float, 1, 3> redu;
};
extern Uaxon uaxon;

// Axonometric coefficients derived from uaxon: angles in radians,
// cosa(k) = redu(k) cos(a(k)), sina(k) = redu(k) sin(a(k)).
struct Axon {
  farray<float, 1, 3> a;
  farray<float, 1, 3> cosa;
  farray<float, 1, 3> sina;
};
extern Axon axon;

// Natural perspective parameters as last set: view direction (degrees), distance d
// from the view point to the 1:1 scale plane, view point uoepe.
struct Unape {
  float azimuth;
  float altitude;
  float d;
  farray<float, 1, 3> uoepe;
};
extern Unape unape;

// The distance d read by natpern (a copy of unape.d).
struct Nppf {
  float d;
};
extern Nppf nppf;

// Natural perspective, derived: ope, the point of the line of sight at the distance d
// from the view point, and the view matrix ep (rows: picture x, picture y, line of sight).
struct Nape {
  farray<float, 1, 3> ope;
  farray2<float, 1, 3, 1, 3> ep;
};
extern Nape nape;

// The orthogonal view: 1 along x, 2 along y, 3 along z.
struct Orthocom {
  int iortho = 3;
};
extern Orthocom orthocom;

// ---------------------------------------------------------------- choice and dispatch
// Settings of the projection choice; iproj receives the type stored.
// inter: 0/1 the caller's iproj (checked; a reset shows the menu), 2/3 the stored one,
// 4/5 the defaults of all three projections; even values show the menu.
void sprojxyz(int& iproj, int inter);

// Projects n points with the current projection (n < 1: nothing, no output changed).
// Outputs must not share storage with the inputs. drawable, when given, receives per
// point whether it can be drawn; an undrawable point has outputs 0. No output is ever
// non-finite.
void projxyzn(float* xp, float* yp, const float* X, const float* Y, const float* Z, int n,
              bool* drawable = nullptr);

// ---------------------------------------------------------------- axonometric
// aa: angles (degrees), red: reductions, itype 1..7 (1 general, 2..7 presets).
void saxono2(float* aa, float* red, int& itype, int inter);
void axonon(float* xp, float* yp, const float* X, const float* Y, const float* Z, int n,
            bool* drawable = nullptr);

// ---------------------------------------------------------------- natural perspective
// azimuth, altitude (degrees), oepe: view point (3), d: distance to the 1:1 scale plane.
void snatper(float& azimuth, float& altitude, float* oepe, float& d, int inter);
// ep (3 x 3, column by column) from angles (azimuth, altitude in radians).
void epll132(float* ep, const float* angles);
void natpern(float* xp, float* yp, const float* X, const float* Y, const float* Z, int n,
             bool* drawable = nullptr);

// ---------------------------------------------------------------- orthogonal
void sorthoproj(int& iortho, int inter);
void orthoprojn(float* xp, float* yp, const float* X, const float* Y, const float* Z, int n,
                bool* drawable = nullptr);

}  // namespace torvanik
