// Test helper of the attribute tests: a captured console, the record at its
// start-up defaults and the recording device reset.
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/iocom.h"
#include "console_capture.h"
#include "plot/attributes.h"
#include "plot/device.h"
#include "plot/plt1blk.h"
#include "plot/plt2blk.h"
#include "plot/subplots.h"
#include "plot_records.h"
#include "recdev/recdev.h"
#include "text_lines.h"

namespace torvanik::attrtest {

constexpr float kScale = 10.0f;  // device units per cm of the recording device here

// A captured console and a record at its start-up defaults.
class AttrTest : public ::testing::Test, public testsupport::ConsoleCapture {
 protected:
  void SetUp() override {
    // Again as after start-up: tests call SetUp once more between their cases.
    testsupport::fresh_plot_records();
    iocom.lpause = 0;
    splotattributes(5);
    out.str("");
  }
  void TearDown() override {
    if (recdev::is_open()) intplabort();
  }
  void openplot() {
    recdev::set_scale(kScale);
    std::string name = "attr.ps";
    intplinit(name, 0);
    scm2de();
    iocom.lplotopen = 1;
    recdev::clear();
  }
};

using testsupport::lines_of;

// Each expected line must appear, whole, in this order.
inline void expect_lines_in_order(const std::string& text, const std::vector<std::string>& want,
                                  const std::string& label) {
  const std::vector<std::string> got = lines_of(text);
  std::size_t k = 0;
  for (const std::string& w : want) {
    while (k < got.size() && got[k] != w) ++k;
    ASSERT_LT(k, got.size()) << label << ": missing line \"" << w << "\" in order; output:\n"
                             << text;
    ++k;
  }
}

}  // namespace torvanik::attrtest
