// Test helper of the axes and boxes tests: a captured console, typed answers, fresh
// records, the recording device reset and the angle constants filled.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "axes/axes.h"
#include "console/iocom.h"
#include "console_capture.h"
#include "numeric/angles.h"
#include "plot/plt1blk.h"
#include "plot/plt2blk.h"
#include "plot/subplots.h"
#include "plot_records.h"
#include "recdev/recdev.h"

namespace torvanik::axestest {

class AxesTest : public ::testing::Test, public testsupport::ConsoleCapture {
 protected:
  void SetUp() override {
    // Again as after start-up: tests call SetUp once more between their cases.
    testsupport::fresh_plot_records();
    iocom.lpause = 0;
    axisblk7a = Axisblk7a{};
    axisblk7b = Axisblk7b{};
    trigoset();
    out.str("");
  }
  int times(const std::string& s) const {
    int n = 0;
    const std::string t = out.str();
    for (std::size_t p = t.find(s); p != std::string::npos; p = t.find(s, p + 1)) ++n;
    return n;
  }
};

}  // namespace torvanik::axestest
