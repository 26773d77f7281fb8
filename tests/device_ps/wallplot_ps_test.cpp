// The perspective wall plot written as PostScript: a synthetic well of 15000 rows
// drawn once per projection, every file accepted by Ghostscript.
#include <cmath>
#include <string>

#include "perspective/projection.h"
#include "perspective/wallplot.h"
#include "plot/attributes.h"
#include "plot/plotopen.h"
#include "plot/subplots.h"
#include "ps_fixture.h"
#include "shell/runinfo.h"
#include "well/welldat.h"
#include "well/wellpara.h"
#include "well/wellplot.h"

using namespace torvanik;

namespace {

// 15000 rows every 0.1 m: the azimuth turns 0.7 degree a row (through several
// half-turns), the caliper swells and shrinks, one row in 500 is saturated.
void synthetic_well() {
  int id = 0;
  wdtype(id, 5);
  id = 100;
  wdtype(id, 1);
  Welldat& w = welldat;
  w.ndat = nwdrows;
  for (int i = 1; i <= nwdrows; ++i) {
    const float f = static_cast<float>(i - 1);
    w.rwd1(i, 1) = 0.1f * f;
    w.rwd1(i, 2) = std::fmod(0.7f * f, 360.0f) - 90.0f;
    w.rwd1(i, 3) = i % 500 == 0 ? 38.0f : 27.0f + 4.0f * std::sin(0.01f * f);
    w.rwd1(i, 4) = 26.0f;
  }
}

class WallPs : public pstest::PsTest {};

TEST_F(WallPs, OnePagePerProjection) {
  splotattributes(5);
  swellparam(5);
  swellplot(5);
  wallplot2(5);
  int iproj = 0;
  sprojxyz(iproj, 5);
  synthetic_well();
  wellpara.zbot = 1500.0f;
  Wallplotpar& p = wallplotpar;
  p.zscale = 0.01f;
  p.nholeinc = 500;
  p.depthinc = 100.0f;
  p.icsat = 1;
  p.loutpoints = true;
  struct View {
    const char* file;
    int proj, sub;  // projection; axonometric type or orthogonal view
  };
  const View views[] = {{"iso.ps", 1, 4},  {"general.ps", 1, 1}, {"natural.ps", 2, 0},
                        {"ortho1.ps", 3, 1}, {"ortho2.ps", 3, 2}, {"ortho3.ps", 3, 3}};
  for (const View& v : views) {
    int proj = v.proj;
    sprojxyz(proj, 1);
    if (v.proj == 1) {
      float aa[3] = {20.0f, 160.0f, 85.0f}, red[3] = {0.9f, 0.7f, 1.0f};
      int itype = v.sub;
      saxono2(aa, red, itype, 1);
    }
    if (v.proj == 3) {
      int view = v.sub;
      sorthoproj(view, 1);
    }
    type("\n\n");
    std::string name = padcut(v.file, 40);
    plinit(name, 2);
    ASSERT_TRUE(iocom.lplotopen) << v.file;
    int isub = 1;
    ssubplot(isub, 1);
    wallplotdraw(100);
    type("\n");
    plend();
    pstest::expect_valid_ps(work_ / v.file, 1);
  }
}

}  // namespace
