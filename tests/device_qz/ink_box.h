// The bounding box of what was drawn on a page image: the pixels that are not white.
#pragma once
#include <algorithm>
#include <cstdint>

#include "platform/window/painter.h"

namespace qztest {

struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  bool empty() const { return x1 < 0; }
};

inline Box ink(const torvanik::window::Painter& p) {
  constexpr std::uint32_t white = 0xFFFFFF;
  Box b;
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x)
      if (p.pixel(x, y) != white) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
      }
  return b;
}

}  // namespace qztest
