// Symbols centred on points given in user units of the current subplot; type and
// size (diameter, cm) come from the attribute record.
#pragma once

namespace torvanik {

void ussymbol(const float* xu, const float* yu, int n);

}  // namespace torvanik
