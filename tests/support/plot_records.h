// Plot tests start from the records as after start-up: iocom at its start-up values,
// the transform, attribute and name records zeroed, the recording device reset.
#pragma once
#include "console/iocom.h"
#include "plot/plt1blk.h"
#include "plot/plt2blk.h"
#include "plot/subplots.h"
#include "recdev/recdev.h"

namespace torvanik::testsupport {

inline void fresh_plot_records() {
  iocom = Iocom{};
  iocom_startup_values();
  plt1blk = Plt1blk{};
  plt2blk = Plt2blk{};
  pltcharblk = Pltcharblk{};
  recdev::reset();
}

}  // namespace torvanik::testsupport
