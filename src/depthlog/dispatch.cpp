// The panel dispatch of the depth-log driver: after every answer but 99 (and but a page
// command that stopped before its page), the painters are called in a fixed order, each
// with the command number; each draws only for the numbers that it serves.
#include "caliper/caliper.h"
#include "depthlog/logpanels.h"
#include "depthlog/logplot.h"
#include "depthlog/rotation.h"
#include "well/welldat.h"

namespace torvanik {

void logdispatch(int cmd, const Logvisit& v) {
  // The basic-data, pad-1 azimuth and rotation panels come first; the classification
  // and test painters of the AzCmax pages follow, only when AzCmax is present.
  log_dat_plot3(v.i1, v.i2, v.ldatok, v.lc12az, v.lazcm, v.lrb, cmd);
  if (v.lc12az) log_p1az_plot(v.i1, v.i2, cmd);
  if (v.lc12az && (cmd == 302 || cmd == 303 || cmd == 304 || cmd == 305 || cmd == 353))
    log_rot_plot(v.i1, v.i2, logkept.nrotf, logkept.nrotc, cmd);
  if (v.lazcm) {
    if (cmd == 355 || cmd == 361) log_azcm_11cdcat_plot2(iwd_couple, v.i1, v.i2, v.n, cmd);
    if (v.lrb && (cmd == 356 || cmd == 357)) {
      log_azcm_8hgcat_plot(iwd_work, iwd_couple, iwd_dctest, iwd_rbtest, v.i1, v.i2, v.n, cmd);
    } else if (v.lrb && cmd >= 358 && cmd <= 362) {
      log_azcm_7hgcat_plot(iwd_work, iwd_couple, iwd_dctest, iwd_rbtest, v.i1, v.i2, v.n, cmd);
    } else {
      const int jc[2] = {v.jc[1], v.jc[2]};
      log_azcm_tst_plot(iwd_work, iwd_couple, iwd_dctest, iwd_rbtest, v.i1, v.i2, v.n, jc,
                        v.lrb, cmd);
    }
    if (cmd == 360 || cmd == 362) log_azcm_select_plot();
  }
}

}  // namespace torvanik
