#include "numeric/angles.h"

namespace torvanik {
Anglerad anglerad;
Angleradi angleradi;
Anglerads anglerads;
void trigoset() {}
float deg(float x) { return x; }
float rad(float x) { return x; }
void deg2rad(float*, const float*, int) {}
void deg2rad1(float&, float) {}
void rad2deg(float*, const float*, int) {}
void rt2xy(float*, float*, const float*, const float*, int) {}
void xy2rt(float*, float*, const float*, const float*, int) {}
void xy2t(float*, const float*, const float*, int) {}
void circle(float*, float*, int, float, float, float) {}
void arcirclerad(float*, float*, int, float, float, float, float, float) {}
}  // namespace torvanik
