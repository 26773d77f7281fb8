// Test helper of the well plot layout tests: a captured console without the pause,
// fresh plot and axis records, the angle constants filled and the layout record at
// its built-in values.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "axes/axes.h"
#include "console/iocom.h"
#include "console_capture.h"
#include "numeric/angles.h"
#include "plot_records.h"
#include "well/wellplot.h"

namespace torvanik::welltest {

class WellPlotTest : public ::testing::Test, public testsupport::ConsoleCapture {
 protected:
  void SetUp() override {
    testsupport::fresh_plot_records();
    iocom.lpause = 0;
    axisblk7a = Axisblk7a{};
    axisblk7b = Axisblk7b{};
    wellplot = Wellplot{true, 2, 4};
    trigoset();
    out.str("");
  }
};

}  // namespace torvanik::welltest
