/*
 * Keeps a grid of tile marks and turns marked or exposed areas into window requests. touch marks
 * the tiles a drawing box meets. diff_tiles then scans only marked tiles, copies the box of
 * changed pixels into the shadow, passes it to emit and clears the marks. cover_rect passes
 * tile-sized pieces of a rectangle to emit straight from the shadow. emit lists a piece as a fill
 * when it is one colour, or as a put otherwise, and widens the previous entry where it can; finish
 * then sorts the fills by colour.
 */
#include "platform/window/tiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace torvanik::window {

namespace {

constexpr std::uint32_t kRgb = 0xFFFFFFu;

const std::uint32_t* row_of(const std::uint32_t* p, int stride, int y) {
  return p + static_cast<std::ptrdiff_t>(y) * stride;
}
std::uint32_t* row_of(std::uint32_t* p, int stride, int y) {
  return p + static_cast<std::ptrdiff_t>(y) * stride;
}

// One colour over the whole rectangle (the unused top byte aside)?
bool uniform(const std::uint32_t* px, int stride, int x, int y, int w, int h, std::uint32_t& rgb) {
  rgb = row_of(px, stride, y)[x] & kRgb;
  for (int j = y; j < y + h; ++j) {
    const std::uint32_t* r = row_of(px, stride, j);
    for (int i = x; i < x + w; ++i)
      if ((r[i] & kRgb) != rgb) return false;
  }
  return true;
}

// Lists one rectangle of the shadow, joined to the rectangle listed just before where the
// two make one row of the same height.
void emit(const std::uint32_t* shadow, int stride, int x, int y, int w, int h, TileOps& ops) {
  std::uint32_t rgb;
  if (uniform(shadow, stride, x, y, w, h, rgb)) {
    if (!ops.fills.empty()) {
      FillOp& f = ops.fills.back();
      // Joins only the entry just before: a fill at x 0, w 16, then one at x 16 with the same y, h
      // and colour, becomes one fill of w 32.
      if (f.rgb == rgb && f.y == y && f.h == h && f.x + f.w == x) {
        f.w += w;
        return;
      }
    }
    ops.fills.push_back({rgb, x, y, w, h});
    return;
  }
  if (!ops.puts.empty()) {
    PutOp& p = ops.puts.back();
    // Joining stops at kMaxPutWidth: 240 + 16 joins into 256, but 256 + 16 starts a new put.
    if (p.y == y && p.h == h && p.x + p.w == x && p.w + w <= kMaxPutWidth) {
      p.w += w;
      return;
    }
  }
  ops.puts.push_back({x, y, w, h});
}

int floor_px(double v) {
  return static_cast<int>(std::floor(v));
}

}  // namespace

void TileMap::reset(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Rounds up, so a partial tile counts: width 100 gives (100 + 15) / 16 = 7 columns.
  cols_ = (width_ + kSize - 1) / kSize;
  rows_ = (height_ + kSize - 1) / kSize;
  bits_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), 0);
  marked_ = 0;
}

void TileMap::touch(double x0, double y0, double x1, double y1) {
  if (cols_ == 0 || rows_ == 0) return;
  // Cairo draws in fixed point: far off the image (about 2^23 pixels) its coordinates
  // wrap round and may land on it. Such a box marks every tile, as one that is not finite.
  constexpr double kFar = 1 << 22;
  const auto near = [](double v) { return std::isfinite(v) && std::fabs(v) < kFar; };
  if (!(near(x0) && near(y0) && near(x1) && near(y1))) {
    touch_all();
    return;
  }
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  // A box wholly off the image marks nothing.
  if (x1 < 0.0 || y1 < 0.0 || x0 >= width_ || y0 >= height_) return;
  const int c0 = floor_px(std::max(x0, 0.0)) / kSize;
  const int r0 = floor_px(std::max(y0, 0.0)) / kSize;
  // Clamping to the last pixel keeps x1 = width in range: width 100 gives min(100, 99) / 16 = 6,
  // the last column.
  const int c1 = std::min(floor_px(std::min(x1, width_ - 1.0)) / kSize, cols_ - 1);
  const int r1 = std::min(floor_px(std::min(y1, height_ - 1.0)) / kSize, rows_ - 1);
  for (int r = r0; r <= r1; ++r) {
    unsigned char* b = &bits_[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_)];
    for (int c = c0; c <= c1; ++c) {
      if (!b[c]) {
        b[c] = 1;
        ++marked_;
      }
    }
  }
}

void TileMap::touch_all() {
  std::fill(bits_.begin(), bits_.end(), 1);
  marked_ = static_cast<long>(bits_.size());
}

void TileMap::clear() {
  // marked_ counts the set bytes, so a clean map skips the fill.
  if (marked_ == 0) return;
  std::fill(bits_.begin(), bits_.end(), 0);
  marked_ = 0;
}

void TileOps::finish() {
  if (fills.empty()) return;
  // The colour of the first fill (the page's background, mostly) first, then the others
  // in order of colour: one change of the foreground a colour.
  const std::uint32_t first = fills.front().rgb;
  std::stable_sort(fills.begin(), fills.end(), [first](const FillOp& a, const FillOp& b) {
    // Fills of the first colour sort before all others; the stable sort keeps their order within
    // each colour.
    if ((a.rgb == first) != (b.rgb == first)) return a.rgb == first;
    return a.rgb < b.rgb;
  });
}

void diff_tiles(const std::uint32_t* image, int image_stride, std::uint32_t* shadow,
                int shadow_stride, TileMap& damage, TileOps& ops) {
  const int k = TileMap::kSize;
  const int width = damage.width(), height = damage.height();
  if (!damage.any()) return;
  for (int r = 0; r < damage.rows(); ++r) {
    // The last row of tiles may be shorter: height 100 gives y 96 and h 4 in row 6.
    const int y = r * k, h = std::min(k, height - y);
    for (int c = 0; c < damage.cols(); ++c) {
      if (!damage.marked(c, r)) continue;
      const int x = c * k, w = std::min(k, width - x);
      // The box of the pixels that changed.
      int bx0 = w, bx1 = -1, by0 = h, by1 = -1;
      for (int j = 0; j < h; ++j) {
        const std::uint32_t* a = row_of(image, image_stride, y + j) + x;
        const std::uint32_t* s = row_of(shadow, shadow_stride, y + j) + x;
        // Compares whole words, the top byte included. When the row differs, both scans below stop
        // at a differing pixel.
        if (std::memcmp(a, s, static_cast<std::size_t>(w) * 4) == 0) continue;
        int i0 = 0, i1 = w - 1;
        while (a[i0] == s[i0]) ++i0;
        while (a[i1] == s[i1]) --i1;
        bx0 = std::min(bx0, i0);
        bx1 = std::max(bx1, i1);
        by0 = std::min(by0, j);
        by1 = j;
      }
      // A tile that was marked but has no changed pixels sends nothing.
      if (bx1 < 0) continue;
      // The shadow takes the image's pixels over the box first, because emit reads the shadow.
      for (int j = by0; j <= by1; ++j)
        std::memcpy(row_of(shadow, shadow_stride, y + j) + x + bx0,
                    row_of(image, image_stride, y + j) + x + bx0,
                    static_cast<std::size_t>(bx1 - bx0 + 1) * 4);
      emit(shadow, shadow_stride, x + bx0, y + by0, bx1 - bx0 + 1, by1 - by0 + 1, ops);
    }
  }
  damage.clear();
}

void cover_rect(const std::uint32_t* shadow, int shadow_stride, int width, int height, int x, int y,
                int w, int h, TileOps& ops) {
  const int k = TileMap::kSize;
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  // A negative w or h counts as 0; the rectangle is clipped to the image.
  const int x1 = std::min(x + std::max(w, 0), width), y1 = std::min(y + std::max(h, 0), height);
  if (x1 <= x0 || y1 <= y0) return;
  // Starts at the tile boundary at or above y0: y0 20 starts at 16, so the pieces match the tiles
  // that diff_tiles uses.
  for (int ty = y0 / k * k; ty < y1; ty += k) {
    const int a = std::max(ty, y0), b = std::min(ty + k, y1);
    for (int tx = x0 / k * k; tx < x1; tx += k) {
      const int l = std::max(tx, x0), rr = std::min(tx + k, x1);
      emit(shadow, shadow_stride, l, a, rr - l, b - a, ops);
    }
  }
}

}  // namespace torvanik::window
