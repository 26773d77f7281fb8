// Test helper of the painter tests: the fixture well loaded, the driver's work columns
// computed, the depth-log page open on the recording device (1 device unit = 1 cm) and
// a filled symbol current, so that every point drawn is one polygon.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "axes/axes.h"
#include "console/iocom.h"
#include "console_capture.h"
#include "logpage_fixture.h"
#include "numeric/angles.h"
#include "panel_split.h"
#include "plot/attributes.h"
#include "plot_records.h"
#include "recdev/recdev.h"
#include "shell/runinfo.h"
#include "well/wellplot.h"

namespace torvanik::calipertest {

class LogPageTest : public ::testing::Test, public testsupport::ConsoleCapture {
 protected:
  testsupport::LogWindow win;

  void SetUp() override {
    testsupport::fresh_plot_records();
    iocom.lpause = 0;
    axisblk7a = Axisblk7a{};
    axisblk7b = Axisblk7b{};
    wellplot = Wellplot{true, 2, 4};
    runinfo3com = Runinfo3com{};
    runinfo3com.level = 1;
    anglerad = Anglerad{};  // the page set-up fills the angle constants itself
    recdev::set_scale(1);
    testsupport::load_logfixture();
    win = testsupport::driver_columns();
    testsupport::open_logpage("log.ps", 355);
    filled();
    recdev::clear();
    out.str("");
  }
  // The driver's symbol type, filled.
  static void filled() {
    int t = -5;
    ssymboltype(t, 1);
  }
  static std::vector<testsupport::Panel> panels() {
    return testsupport::split_panels(recdev::calls());
  }
};

}  // namespace torvanik::calipertest
