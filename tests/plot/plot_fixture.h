// Test helper of the plot core tests: a captured console, fresh records and the
// recording device reset.
#pragma once
#include <gtest/gtest.h>

#include "console_capture.h"
#include "numeric/angles.h"
#include "plot/plt1blk.h"
#include "plot/plt2blk.h"
#include "plot/subplots.h"
#include "recdev/recdev.h"

namespace torvanik::plottest {

class PlotTest : public ::testing::Test, public testsupport::ConsoleCapture {
 protected:
  void SetUp() override {
    // Again as after start-up: tests call SetUp once more between their cases.
    iocom = Iocom{};
    iocom_startup_values();
    plt1blk = Plt1blk{};
    plt2blk = Plt2blk{};
    pltcharblk = Pltcharblk{};
    recdev::reset();
    trigoset();
    out.str("");
  }
};

}  // namespace torvanik::plottest
