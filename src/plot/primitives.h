// Polylines, polygons and texts in page centimetres or user units.
#pragma once
#include <string_view>

#include "console/farray.h"

namespace torvanik {

inline constexpr int pltbuffmax = 501;  // chunk length of every polyline and polygon

struct Pltbuff1 {
  farray<float, 1, pltbuffmax> xdevbuff;
  farray<float, 1, pltbuffmax> ydevbuff;
};
extern Pltbuff1 pltbuff1;

// Copies points is..min(is+nbufmax-1, nx) of xin/yin to xbuf/ybuf (nbuf of them,
// from element 0); is returns the index of the last point copied. is > nx:
// error frame, nothing changed.
void buffer2(float* xbuf, float* ybuf, int nbufmax, int& nbuf, const float* xin,
             const float* yin, int nx, int& is);

void cmline(const float* xcm, const float* ycm, int n);
void usline(const float* xu, const float* yu, int n);
void uspolygon(const float* xu, const float* yu, int n);
void cmtext2(float xcm, float ycm, std::string_view text);
void ustext2(float xu, float yu, std::string_view text);

}  // namespace torvanik
