// Test helper of the attribute tests: a captured console, the record at its
// start-up defaults and the recording device reset.
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "plot/attributes.h"
#include "plot/device.h"
#include "plot/plt1blk.h"
#include "plot/plt2blk.h"
#include "plot/subplots.h"
#include "recdev/recdev.h"

namespace torvanik::attrtest {

constexpr float kScale = 10.0f;  // device units per cm of the recording device here

// A captured console and a record at its start-up defaults.
class AttrTest : public ::testing::Test {
 protected:
  std::ostringstream out;
  std::istringstream in;

  void SetUp() override {
    unit_attach(6, nullptr, &out);
    unit_attach(5, &in, nullptr);
    iocom = Iocom{};
    iocom.insunit = 5;
    iocom.outsunit = 6;
    iocom.inerrunit = 5;
    iocom.outerrunit = 6;
    iocom.lpause = 0;
    iocom.lwito[1] = iocom.lwito[2] = 1;
    plt1blk = Plt1blk{};
    plt2blk = Plt2blk{};
    pltcharblk = Pltcharblk{};
    recdev::reset();
    splotattributes(5);
    out.str("");
  }
  void TearDown() override {
    if (recdev::is_open()) intplabort();
    unit_attach(6, nullptr, nullptr);
    unit_attach(5, nullptr, nullptr);
  }
  void typed(const std::string& s) {
    in.clear();
    in.str(s);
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

inline std::vector<std::string> lines_of(const std::string& s) {
  std::vector<std::string> v;
  std::istringstream is(s);
  std::string l;
  while (std::getline(is, l)) v.push_back(l);
  return v;
}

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
