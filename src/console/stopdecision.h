// The stop decision that closes the frame of a grave failure, and the range checks
// by gravity.
#pragma once
#include <string_view>

namespace torvanik {

// Closes an error frame in place of errortail00.
//  0: asks RESUME (default yes; no stops the run)
//  1: sorry face, asks STOP (default yes; yes stops the run)
//  2: sorry face, the run stops
//  any other level: returns at once and writes nothing.
// A stop throws RunStop{1, RunStop::quiet} after the error tail (and its pause).
void errortailstop(int ilevel);

// Checks value against [vmin, vmax]. gravity 0 warns, 1 reports an error, 2..4 report
// an error closed by errortailstop(gravity-2); 10..14 the same with the value reset to
// the crossed bound; any other gravity is reported and then acts as 3.
// ierr: 0 inside, 1 below vmin, 2 above vmax.
void cinvin3(int& value, int vmin, int vmax, std::string_view name, std::string_view caller,
             int gravity, int& ierr);
void crevin3(float& value, float vmin, float vmax, std::string_view name,
             std::string_view caller, int gravity, int& ierr);

}  // namespace torvanik
