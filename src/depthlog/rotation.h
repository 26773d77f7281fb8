// Tool rotation rate panels of the depth-log pages: the unwrapped pad-1 azimuth and
// the rotation rate (minus the change of azimuth per metre of depth) by simple
// differences and by least squares over a rotation window.
#pragma once

namespace torvanik {

// Rotation rate panels for the plot commands 302 and 353 (forward rotation over nfwd
// intervals) and 303, 304, 305 (central rotation over ncen intervals) on the rows
// i1..i2 of the depth window. Writes the unwrapped pad-1 azimuth into rwd1 column 9
// and the rates into column 10; refuses in a warning frame what it cannot compute.
void log_rot_plot(int i1, int i2, int nfwd, int ncen, int cmd);

}  // namespace torvanik
