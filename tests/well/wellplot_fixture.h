// Test helper of the well plot layout tests: the axes tests' start (captured console
// without the pause, fresh plot and axis records, angle constants) and the layout
// record at its built-in values.
#pragma once
#include "../axes/axes_fixture.h"
#include "well/wellplot.h"

namespace torvanik::welltest {

class WellPlotTest : public axestest::AxesTest {
 protected:
  void SetUp() override {
    AxesTest::SetUp();
    wellplot = Wellplot{true, 2, 4};
  }
};

}  // namespace torvanik::welltest
