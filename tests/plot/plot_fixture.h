// Test helper of the plot core tests: a captured console, fresh records and the
// recording device reset.
#pragma once
#include <gtest/gtest.h>

#include "console_capture.h"
#include "numeric/angles.h"
#include "plot/plt1blk.h"
#include "plot/plt2blk.h"
#include "plot/subplots.h"
#include "plot_records.h"
#include "recdev/recdev.h"

namespace torvanik::plottest {

class PlotTest : public ::testing::Test, public testsupport::ConsoleCapture {
 protected:
  void SetUp() override {
    // Again as after start-up: tests call SetUp once more between their cases.
    testsupport::fresh_plot_records();
    trigoset();
    out.str("");
  }
};

}  // namespace torvanik::plottest
