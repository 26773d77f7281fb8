// Test helper of the histogram tests: a captured console (no pauses), the histogram
// records reset and described as at start-up, and helpers to lay out bins.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "console/iocom.h"
#include "console_capture.h"
#include "histogram/blkhst8.h"

namespace torvanik::hsttest {

class HstTest : public ::testing::Test, public testsupport::ConsoleCapture {
 protected:
  void SetUp() override {
    blkhst8 = Blkhst8{};
    ptblock = Ptblock{};
    cc2dbuff = Cc2dbuff{};
    iocom.lpause = 0;
    int imodif = 3;
    shstall(imodif, 5);
    out.str("");
  }
  // nhst histograms in use, silently
  void use(int n) {
    shstnb(n, 1);
    out.str("");
  }
  // bins of histogram nb's axis, silently
  void bins(int nb, float xmin, float xmax, int nbin) {
    int tic = 1, lab = 1;
    std::string label(25, ' ');
    label.replace(0, 5, "Xaxis");
    shstxbin2(xmin, xmax, nbin, tic, lab, label, nb, 1);
    EXPECT_EQ(out.str(), "") << "the bins were refused";
    out.str("");
  }
  int times(const std::string& s) const {
    int n = 0;
    const std::string t = out.str();
    for (std::size_t p = t.find(s); p != std::string::npos; p = t.find(s, p + 1)) ++n;
    return n;
  }
};

}  // namespace torvanik::hsttest
