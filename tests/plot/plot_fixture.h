// Test helper of the plot core tests: a captured console, fresh records and the
// recording device reset.
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "numeric/angles.h"
#include "plot/plt1blk.h"
#include "plot/plt2blk.h"
#include "plot/subplots.h"
#include "recdev/recdev.h"

namespace torvanik::plottest {

class PlotTest : public ::testing::Test {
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
    iocom.lpause = 1;
    iocom.lwito[1] = iocom.lwito[2] = 1;
    iocom.lwito[3] = 0;
    plt1blk = Plt1blk{};
    plt2blk = Plt2blk{};
    pltcharblk = Pltcharblk{};
    recdev::reset();
    trigoset();
    out.str("");
  }
  void TearDown() override {
    unit_attach(6, nullptr, nullptr);
    unit_attach(5, nullptr, nullptr);
  }
  // Lines that the next questions and pauses will read.
  void typed(const std::string& s) {
    in.clear();
    in.str(s);
  }
  std::string text() const { return out.str(); }
  bool says(const std::string& s) const { return out.str().find(s) != std::string::npos; }
};

}  // namespace torvanik::plottest
