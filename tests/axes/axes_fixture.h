// Test helper of the axes and boxes tests: a captured console, typed answers, fresh
// records, the recording device reset and the angle constants filled.
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "axes/axes.h"
#include "console/fmtio.h"
#include "console/iocom.h"
#include "numeric/angles.h"
#include "plot/plt1blk.h"
#include "plot/plt2blk.h"
#include "plot/subplots.h"
#include "recdev/recdev.h"

namespace torvanik::axestest {

class AxesTest : public ::testing::Test {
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
    iocom.lwito[3] = 0;
    plt1blk = Plt1blk{};
    plt2blk = Plt2blk{};
    pltcharblk = Pltcharblk{};
    axisblk7a = Axisblk7a{};
    axisblk7b = Axisblk7b{};
    recdev::reset();
    trigoset();
    out.str("");
  }
  void TearDown() override {
    unit_attach(6, nullptr, nullptr);
    unit_attach(5, nullptr, nullptr);
  }
  // Lines that the next questions will read.
  void typed(const std::string& s) {
    in.clear();
    in.str(s);
  }
  // Lines typed and not read yet.
  std::string unread() {
    std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return rest;
  }
  std::string text() const { return out.str(); }
  bool says(const std::string& s) const { return out.str().find(s) != std::string::npos; }
  int times(const std::string& s) const {
    int n = 0;
    const std::string t = out.str();
    for (std::size_t p = t.find(s); p != std::string::npos; p = t.find(s, p + 1)) ++n;
    return n;
  }
};

}  // namespace torvanik::axestest
