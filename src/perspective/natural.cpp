// The natural perspective: points seen from a view point along a view direction,
// at scale 1:1 on the plane at the distance d from the view point.
#include <cmath>
#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "numeric/angles.h"
#include "numeric/matrix.h"
#include "perspective/projection.h"
#include "perspective/projpoint.h"
#include "perspective/projtext.h"

namespace torvanik {

// Start-up values: azimuth and altitude -45, view point (-10, -10, 10),
// d = the length of the view point vector, sqrt(300).
Unape unape{-45.0f, -45.0f, 17.320509f, {-10.0f, -10.0f, 10.0f}};
Nppf nppf{17.320509f};
Nape nape;

namespace {

const char* const kName = "snatper    ";
using projtext::item;
using projtext::put;

void head() { submenuhead(kName, " 3.3", "2020-09-03"); }

float length(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// The distance is used as a divisor and to place the 1:1 plane: it must be a positive
// finite number.
bool distance_ok(float d) { return d > 0.0f && std::isfinite(d); }

// Reports a refused distance; the kept one stays in place.
void refuse(float wanted, float kept) {
  errorhead(kName, " 3.3", "2020-09-03");
  wline(iocom.outsunit, Line().item("distance to 1:1 scale plane =").g(wanted, 12, 6));
  put("d > 0 required");
  wline(iocom.outsunit, Line().item("==> d kept =").g(kept, 12, 6));
  errortail00();
}

void dialogue(float& azimuth, float& altitude, float* oepe, float& d) {
  for (;;) {
    head();
    projtext::paramtitle();
    put("View direction angles (in degrees):");
    item(" azimuth......................1", azimuth);
    item(" altitude.....................2", altitude);
    put("View point cartesian coordinates in E:");
    item(" X............................3", oepe[0]);
    item(" Y............................4", oepe[1]);
    item(" Z............................5", oepe[2]);
    put("Distance to 1:1 scale plane:");
    item(" Distance.....................6", d);
    item(" Set scale 1:1 at Oe..........7", d);
    const int choice = projtext::paramchoice();
    if (choice == 99) return;
    int ierr = 0;
    if (choice == 1) {
      inrealdef(azimuth, "azimuth in degrees", azimuth, ierr);
    } else if (choice == 2) {
      inrealdef(altitude, "altitude in degrees", altitude, ierr);
    } else if (choice >= 3 && choice <= 5) {
      float& v = oepe[choice - 3];
      inrealdef(v, "cartesian coordinate in E", v, ierr);
    } else if (choice == 6 || choice == 7) {
      float wanted = d;
      if (choice == 6)
        inrealdef(wanted, "distance to 1:1 scale plane", d, ierr);
      else
        wanted = length(oepe);
      if (distance_ok(wanted))
        d = wanted;
      else
        refuse(wanted, d);
    }
  }
}

}  // namespace

void snatper(float& azimuth, float& altitude, float* oepe, float& d, int inter) {
  // 1. Mode.
  if (inter == 2 || inter == 3) {
    azimuth = unape.azimuth;
    altitude = unape.altitude;
    d = unape.d;
    for (int j = 0; j < 3; ++j) oepe[j] = unape.uoepe[j + 1];
  } else if (inter == 4 || inter == 5) {
    head();
    put(" INITIALIZING NATURAL PERSPECTIVE");
    azimuth = -45.0f;
    altitude = -45.0f;
    oepe[0] = -10.0f;
    oepe[1] = -10.0f;
    oepe[2] = 10.0f;
    d = length(oepe);
  } else if (!distance_ok(d)) {
    // The caller's values are taken as they are, but never a distance that is not
    // a positive number: the stored one is kept.
    refuse(d, unape.d);
    d = unape.d;
  }
  // 2. Dialogue.
  if (inter == 0 || inter == 2 || inter == 4) dialogue(azimuth, altitude, oepe, d);
  // 3. Store.
  unape.azimuth = azimuth;
  unape.altitude = altitude;
  unape.d = d;
  for (int j = 0; j < 3; ++j) unape.uoepe[j + 1] = oepe[j];
  nppf.d = d;
  // 4. Derive.
  float angles[2];
  deg2rad1(angles[0], azimuth);
  deg2rad1(angles[1], altitude);
  epll132(nape.ep.data(), angles);
  for (int j = 1; j <= 3; ++j) nape.ope[j] = oepe[j - 1] + d * nape.ep(3, j);
}

void epll132(float* ep, const float* angles) {
  const float c1 = std::cos(angles[0]);
  const float s1 = std::sin(angles[0]);
  const float c2 = std::cos(angles[1]);
  const float s2 = std::sin(angles[1]);
  // Column by column: ep[(j - 1) * 3 + (i - 1)] is row i, column j.
  ep[0] = -s1;
  ep[1] = -c1 * s2;
  ep[2] = c1 * c2;
  ep[3] = c1;
  ep[4] = -s1 * s2;
  ep[5] = s1 * c2;
  ep[6] = 0.0f;
  ep[7] = c2;
  ep[8] = s2;
}

void natpern(float* xp, float* yp, const float* X, const float* Y, const float* Z, int n,
             bool* drawable) {
  const float d = nppf.d;
  for (int i = 0; i < n; ++i) {
    float w[3] = {X[i] - nape.ope[1], Y[i] - nape.ope[2], Z[i] - nape.ope[3]};
    mnpxvp(w, nape.ep.data(), w, 3, 3);
    // t > 0: the point lies in front of the plane of the view point.
    const float t = w[2] / d + 1.0f;
    const bool front = t > 0.0f;
    const float h = front ? 1.0f / t : 0.0f;
    projpoint(xp, yp, drawable, i, h * w[0], h * w[1], front);
  }
}

}  // namespace torvanik
