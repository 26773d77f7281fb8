// Shared set-up of the depth-log tests: a well data set of a given type filled row by
// row by the test, and a console without pauses.
#pragma once
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "console_capture.h"
#include "depthlog/logplot.h"
#include "well/welldat.h"
#include "well_records.h"

namespace torvanik::testsupport {

// The shared console capture without the pause.
struct LogConsole : ConsoleCapture {
  explicit LogConsole(const std::string& typed = "") : ConsoleCapture(typed) { iocom.lpause = 0; }
};

inline const float kNaN = std::numeric_limits<float>::quiet_NaN();

// One row of every variable of the type, in variable order.
struct LogRow {
  float v[8];
};

// Loads a data set of type id with the given rows (values in variable order), the
// input file name and title set. The console output of the set-up is dropped.
inline void logload(int id, std::initializer_list<LogRow> rows) {
  LogConsole c;
  fresh_welldat(id);
  Welldat& w = welldat;
  int i = 0;
  for (const LogRow& r : rows) {
    ++i;
    for (int k = 1; k <= w.nvar; ++k) w.rwd1(i, w.jcol[k]) = r.v[k - 1];
  }
  loaded_welldat(i, "Test well", "test.txt");
}

// A visit's state as the driver sets it at its start.
inline Logvisit logvisit() {
  Logvisit v{};
  logpresence(v);
  v.lupdate = true;
  return v;
}

}  // namespace torvanik::testsupport
