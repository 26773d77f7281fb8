// Test helper: captures what the console units write and feeds typed lines.
#pragma once
#include <sstream>
#include <string>

#include "console/fmtio.h"
#include "console/iocom.h"

namespace torvanik::testing_numeric {

struct Console {
  std::ostringstream out;
  std::istringstream in;
  explicit Console(const std::string& typed = "", bool pause = false) : in(typed) {
    unit_attach(6, nullptr, &out);
    unit_attach(5, &in, nullptr);
    iocom = Iocom{};
    iocom.insunit = 5;
    iocom.outsunit = 6;
    iocom.inerrunit = 5;
    iocom.outerrunit = 6;
    iocom.lpause = pause ? 1 : 0;
    iocom.lwito[1] = iocom.lwito[2] = iocom.lwito[3] = 1;
  }
  ~Console() {
    unit_attach(6, nullptr, nullptr);
    unit_attach(5, nullptr, nullptr);
  }
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
};

}  // namespace torvanik::testing_numeric
