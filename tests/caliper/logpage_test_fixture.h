// Test helper of the painter tests: the fixture well loaded, the driver's work columns
// computed, the depth-log page open on the recording device (1 device unit = 1 cm) and
// a filled symbol current, so that every point drawn is one polygon.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>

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

// The console block of one panel: separator, the heading lines (each led by a blank), the
// tested and retained counts, separator.
inline std::string reportblock(const std::string& heading, int n, int m) {
  const std::string sep = " " + std::string(43, '-') + "\n";
  const std::string nn = std::to_string(n), mm = std::to_string(m);
  return sep + heading + "\n" + " Number of   tested data = " + std::string(7 - nn.size(), ' ') +
         nn + "\n" + " Number of retained data = " + std::string(7 - mm.size(), ' ') + mm +
         "\n" + sep;
}

// Page box of a well subplot of the landscape page: its x edges in cm.
inline std::pair<float, float> subplotbox(int isub) {
  float left = 0, width = 2.0f;
  if (isub >= 3 && isub <= 8) {
    width = 25.0f / 6.0f;
    left = 2.5f + width * static_cast<float>(isub - 3);
  } else if (isub >= 10 && isub <= 20) {
    left = 5.5f + 2.0f * static_cast<float>(isub - 10);
  } else {
    left = 19.5f + 2.0f * static_cast<float>(isub - 33);
  }
  return {left, left + width};
}

// The frame of a painted panel: on the page box of subplot isub (x edges within xtol), its
// right annotation present only for mode 2, no left annotation, the title among its texts.
// Returns the x edges of the box.
inline std::pair<float, float> expect_frame(const testsupport::Panel& g, int isub, int iannot,
                                            const std::string& title, double xtol) {
  const auto [left, right] = subplotbox(isub);
  EXPECT_NEAR(g.left, left, xtol);
  EXPECT_NEAR(g.right, right, xtol);
  EXPECT_NEAR(g.bottom, 2.5f, 1e-4);
  EXPECT_NEAR(g.top, 17.5f, 1e-4);
  EXPECT_TRUE(g.lefttexts.empty());
  EXPECT_EQ(g.righttexts.empty(), iannot != 2);
  EXPECT_TRUE(g.has_text(title));
  return {left, right};
}

}  // namespace torvanik::calipertest
