// Folding periodic values (angles in degrees) into one period, element by element.
// out may be the same array as in; n < 1 does nothing.
#pragma once

namespace torvanik {

// out(i) = in(i) folded into [origin, origin + period).
void modulro(float* out, const float* in, float period, float origin, int n);

// out(i) = in(i) folded into (-period/2, period/2].
void moducr(float* out, const float* in, float period, int n);

}  // namespace torvanik
