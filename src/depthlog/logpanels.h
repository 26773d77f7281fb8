// The depth-log page frame and the basic-data and pad-1 azimuth panels.
#pragma once

namespace torvanik {

struct Logvisit;

// The frame of a page command's page: the depth and AzCmax axes, the plot run
// information, the data information lines and the caption lines.
void logpageframe(int cmd, const Logvisit& v);

// Basic-data panels of the depth window i1..i2 (AzCmax, calipers, Cmin/Cmax, cross
// section, differences, deviation, bearings) and the AzCmax-DC cross plot, as the
// command and the presence flags select them.
void log_dat_plot3(int i1, int i2, bool ldatok, bool lc12az, bool lazcm, bool lrb, int cmd);

// Pad-1 azimuth panels of the depth window i1..i2: folded into quarter turns (302, 303),
// into half turns from the AzCmax origin (361, 362), into full turns from the azimuth
// origin (301 to 305, 353, 357, 359, 360).
void log_p1az_plot(int i1, int i2, int cmd);

}  // namespace torvanik
