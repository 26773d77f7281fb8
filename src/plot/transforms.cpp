#include "plot/transforms.h"

#include "plot/plt1blk.h"

namespace torvanik {

void cm2de(float*, float*, const float*, const float*, int) {}
void cm2us(float*, float*, const float*, const float*, int) {}
void us2cm(float*, float*, const float*, const float*, int) {}
void us2de(float*, float*, const float*, const float*, int) {}
void lengthcm2de(float& ldev, float lcm) { ldev = plt1blk.scale * lcm; }
void scm2us() {}
void sus2de() {}
void sus2cm1(float&, float&, float&, float&, float&, float&, int) {}
void sus2cm2(float&, float&, float&, float&, float&, float&, float&, float&, int) {}
void sus2cm3(float&, float&, float&, float&, float&, float&, float&, float&, int&, int) {}
void mus2cm1(float&, float&, float&, float&, float&, float&) {}
void mus2cm2(float&, float&, float&, float&, float&, float&, float&, float&) {}
void mus2cm3(float&, float&, float&, float&, float&, float&, float&, float&, int&) {}

}  // namespace torvanik
