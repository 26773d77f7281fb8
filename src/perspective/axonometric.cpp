// The axonometric projection: each space axis drawn as a direction of the picture
// plane, shortened by its own reduction.
#include <cmath>
#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "numeric/angles.h"
#include "perspective/projection.h"
#include "perspective/projpoint.h"
#include "perspective/projtext.h"

namespace torvanik {

// Start-up values: the isometric type.
Uaxon uaxon{{30.0f, 150.0f, 90.0f}, {0.82f, 0.82f, 0.82f}};
// These are the derived values: a[k] holds the radians, and cosa[k] and sina[k] hold the reduced
// axis directions, for k = 1..3. They are written only in step 6 of saxono2 and read by axonon.
Axon axon;

namespace {

using projtext::item;
using projtext::put;

void head() { submenuhead("saxono2    ", " 4.2", "2020-09-03"); }

// A preset is one menu line plus the angles in degrees and the reduction of each axis.
struct Preset {
  const char* line;
  float aa[3];
  float red[3];
};

// Types 1 to 7; type 1 (general) keeps what was set.
const Preset kTypes[7] = {
    {"Axonometric general ....................1 ", {0, 0, 0}, {0, 0, 0}},
    {"cavaliere fuite x ......................2 ", {45.0f, 180.0f, 90.0f}, {0.5f, 1.0f, 1.0f}},
    {"cavaliere fuite y ......................3 ", {0.0f, 45.0f, 90.0f}, {1.0f, 0.5f, 1.0f}},
    {"isometric ..............................4 ", {30.0f, 150.0f, 90.0f}, {0.82f, 0.82f, 0.82f}},
    {"trimetric ..............................5 ", {30.0f, 165.0f, 90.0f}, {0.65f, 0.86f, 0.92f}},
    {"dimetric ...............................6 ", {41.5f, 138.5f, 90.0f}, {0.94f, 0.94f, 0.0f}},
    {"dimetric upturned ......................7 ", {15.0f, 165.0f, 90.0f}, {0.73f, 0.73f, 0.96f}},
};

void typemenu(int& itype) {
  const std::string dashes(42, '-');
  head();
  put(dashes);
  put("AVAILABLE AXONOMETRIC PROJECTIONS:        ");
  put(dashes);
  for (const Preset& p : kTypes) put(p.line);
  menutail();
  int ierr = 0;
  // The current itype is offered as the default, and the answer is kept within 1..7.
  inintegvindef(itype, "projection number", itype, 1, 7, ierr);
}

void parameters(float* aa, float* red) {
  // The loop redisplays the values after each edit until choice 99. Any other choice outside 1..6
  // just redisplays.
  for (;;) {
    head();
    projtext::paramtitle();
    item(" Ox angle.....................1", aa[0]);
    item(" Oy angle.....................2", aa[1]);
    item(" Oz angle.....................3", aa[2]);
    item(" Ox reduction.................4", red[0]);
    item(" Oy reduction.................5", red[1]);
    item(" Oz reduction.................6", red[2]);
    const int choice = projtext::paramchoice();
    if (choice == 99) return;
    int ierr = 0;
    if (choice >= 1 && choice <= 3) {
      float& v = aa[choice - 1];
      inrealdef(v, "angle in degrees", v, ierr);
    } else if (choice >= 4 && choice <= 6) {
      float& v = red[choice - 4];
      inrealdef(v, "reduction", v, ierr);
    }
  }
}

}  // namespace

void saxono2(float* aa, float* red, int& itype, int inter) {
  // 1. Mode.
  if (inter == 2 || inter == 3) {
    // Stored values are loaded and the type is forced to 1, so the presets of step 4 cannot
    // overwrite them.
    itype = 1;
    for (int k = 0; k < 3; ++k) {
      aa[k] = uaxon.au[k + 1];
      red[k] = uaxon.redu[k + 1];
    }
  } else if (inter == 4 || inter == 5) {
    head();
    put(" INITIALIZING AXONOMETRIC PROJECTION");
    put(" TO: isometric");
    // Type 4 makes step 4 write the isometric preset.
    itype = 4;
  }
  // 2, 3. Type menu and, for the general type, the parameter dialogue.
  if (inter == 0 || inter == 2 || inter == 4) {
    // Only modes 0, 2 and 4 ask questions. Modes 1, 3 and 5 run silently, and mode 1 keeps the
    // caller's itype and arrays.
    typemenu(itype);
    if (itype == 1) parameters(aa, red);
  }
  // 4. Presets, whatever the mode.
  if (itype >= 2 && itype <= 7) {
    const Preset& p = kTypes[itype - 1];
    for (int k = 0; k < 3; ++k) {
      aa[k] = p.aa[k];
      red[k] = p.red[k];
    }
    // These overrides replace table entries. Type 6 gets red[2] = 0.94 × 0.5 = 0.47 instead of the
    // 0 in the table.
    if (itype == 2) red[2] = red[1];
    if (itype == 3) red[2] = red[0];
    if (itype == 6) red[2] = red[0] * 0.5f;
  }
  // 5. Store.
  for (int k = 0; k < 3; ++k) {
    uaxon.au[k + 1] = aa[k];
    uaxon.redu[k + 1] = red[k];
  }
  // 6. Derive.
  deg2rad(axon.a.data(), aa, 3);
  for (int k = 1; k <= 3; ++k) {
    // Isometric example: an angle of 30° with reduction 0.82 gives cosa ≈ 0.710 and sina = 0.41.
    axon.cosa[k] = red[k - 1] * std::cos(axon.a[k]);
    axon.sina[k] = red[k - 1] * std::sin(axon.a[k]);
  }
}

void axonon(float* xp, float* yp, const float* X, const float* Y, const float* Z, int n,
            bool* drawable) {
  const Axon& c = axon;
  for (int i = 0; i < n; ++i) {
    // Each space coordinate shifts the picture point along its axis direction. At 90°, Z moves the
    // point mostly upward.
    const float x = c.cosa[1] * X[i] + c.cosa[2] * Y[i] + c.cosa[3] * Z[i];
    const float y = c.sina[1] * X[i] + c.sina[2] * Y[i] + c.sina[3] * Z[i];
    projpoint(xp, yp, drawable, i, x, y);
  }
}

}  // namespace torvanik
