// Test helper: the shared console capture with the numeric tests' switches (all three
// output levels on, the pause only when asked for).
#pragma once
#include <string>

#include "../support/console_capture.h"

namespace torvanik::testing_numeric {

struct Console : testsupport::ConsoleCapture {
  explicit Console(const std::string& typed = "", bool pause = false) : ConsoleCapture(typed) {
    iocom.lpause = pause ? 1 : 0;
    iocom.lwito[3] = 1;
  }
};

}  // namespace torvanik::testing_numeric
