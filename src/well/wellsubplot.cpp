// The well subplots: where subplots 1 to 37 lie on a landscape or portrait page.
#include "plot/subplots.h"
#include "plot/transforms.h"
#include "well/wellplot.h"

namespace torvanik {

namespace {

// A depth-log box: from y = 2.5 to H - 3.5, user x 0..50, user depth 1000 (bottom)
// to 0 (top).
void logbox(int k, float x0, float width, float h) {
  ssubplot(k, 1);
  float xcm0 = x0, ycm0 = 2.5f, xl = width, yl = h - 6.0f;
  float xu1 = 0.0f, xu2 = 50.0f, yu1 = 1000.0f, yu2 = 0.0f;
  int iso = 0;
  sus2cm3(xcm0, ycm0, xl, yl, xu1, xu2, yu1, yu2, iso, 1);
}

// A 6 x 6 cm statistics panel with user ranges 0..1.
void statbox(int k, float x0, float y0) {
  ssubplot(k, 1);
  float xcm0 = x0, ycm0 = y0, xl = 6.0f, yl = 6.0f;
  float xu1 = 0.0f, xu2 = 1.0f, yu1 = 0.0f, yu2 = 1.0f;
  int iso = 0;
  sus2cm3(xcm0, ycm0, xl, yl, xu1, xu2, yu1, yu2, iso, 1);
}

}  // namespace

void swellsubplot() {
  const bool land = wellplot.landscape;
  const float w = land ? 30.0f : 21.0f;
  const float h = land ? 21.0f : 30.0f;

  // 1: the whole page, 0.8 cm a user unit around a point near the top centre.
  int k = 1;
  ssubplot(k, 1);
  float xcm0 = w / 2.0f, ycm0 = h - 3.5f, xu0 = 0.0f, yu0 = 0.0f;
  float m11 = 0.8f, m12 = 0.0f, m21 = 0.0f, m22 = 0.8f;
  sus2cm2(xcm0, ycm0, xu0, yu0, m11, m12, m21, m22, 1);

  // 2: the one wide box; 3 to 8: six boxes side by side.
  logbox(2, 2.5f, w - 5.0f, h);
  const float w6 = (w - 5.0f) / 6.0f;
  for (k = 3; k <= 8; ++k) logbox(k, 2.5f + static_cast<float>(k - 3) * w6, w6, h);

  // 9, 21, 22: the wider boxes; 10 to 20: the narrow ones after 9.
  const float w9 = land ? 3.0f : 1.8f;
  logbox(9, 2.5f, w9, h);
  for (k = 21; k <= 22; ++k) logbox(k, 2.5f + static_cast<float>(k - 20) * w9, w9, h);
  const float w10 = land ? 2.0f : 1.2f;
  for (k = 10; k <= 20; ++k) logbox(k, 2.5f + w9 + static_cast<float>(k - 10) * w10, w10, h);

  // 29 to 32 wide, 33 to 36 narrow, 37 over the places of 32 to 34.
  const float w29 = land ? 4.25f : 2.5f;
  for (k = 29; k <= 32; ++k) logbox(k, 2.5f + static_cast<float>(k - 29) * w29, w29, h);
  const float w33 = land ? 2.0f : 1.25f;
  for (k = 33; k <= 36; ++k)
    logbox(k, 2.5f + 4.0f * w29 + static_cast<float>(k - 33) * w33, w33, h);
  logbox(37, 2.5f + 3.0f * w29, land ? 8.25f : 5.0f, h);

  // 23 to 28: the statistics panels, 28 left current.
  for (k = 23; k <= 28; ++k) {
    if (land) {
      const int d = 28 - k;
      statbox(k, 4.0f + 8.0f * static_cast<float>(d % 3), 3.0f + 8.0f * static_cast<float>(d / 3));
    } else {
      const int d = k - 23;
      statbox(k, 3.5f + 8.0f * static_cast<float>(d / 3), 3.5f + 8.0f * static_cast<float>(d % 3));
    }
  }
}

}  // namespace torvanik
