// What the window must be sent to show the painter's image: the image is cut into
// square tiles; the painter marks the tiles that each drawing call touched, and at a
// flush only those tiles are compared with a copy of what the window was last sent
// (the shadow). A tile that changed goes out as the rectangle of its changed pixels:
// a filled rectangle where that rectangle is one colour, its pixels otherwise.
//
// Pixels are those of a Cairo RGB24 image (0x00RRGGBB in a 32-bit word, the top byte
// unused); rows are `stride` pixels apart, y downwards. Nothing here needs a display.
#pragma once
#include <cstdint>
#include <vector>

namespace torvanik::window {

class TileMap {
 public:
  static constexpr int kSize = 16;  // pixels on a side of a tile

  void reset(int width, int height);  // no tile marked
  // Marks every tile that the box [x0, x1] x [y0, y1] (pixels, y downwards) meets; a box
  // with a coordinate that is not finite, or far off the image, marks them all.
  void touch(double x0, double y0, double x1, double y1);
  void touch_all();
  void clear();
  bool any() const { return marked_ > 0; }
  bool marked(int col, int row) const {
    return bits_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
                 static_cast<std::size_t>(col)] != 0;
  }
  int cols() const { return cols_; }
  int rows() const { return rows_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_ = 0, height_ = 0, cols_ = 0, rows_ = 0;
  long marked_ = 0;
  std::vector<unsigned char> bits_;
};

struct FillOp {
  std::uint32_t rgb;  // 0xRRGGBB
  int x, y, w, h;
};
struct PutOp {
  int x, y, w, h;
};

// The requests of one update: filled rectangles (grouped by colour once `finish` ran)
// and rectangles of pixels taken from the shadow. No two of them overlap within one
// call of diff_tiles; cover_rect may list again what diff_tiles listed (the same pixels).
struct TileOps {
  std::vector<FillOp> fills;
  std::vector<PutOp> puts;
  void clear() {
    fills.clear();
    puts.clear();
  }
  void finish();  // fills in colour order, the first colour first
  bool empty() const { return fills.empty() && puts.empty(); }
};

// The widest rectangle of pixels that one request carries: a request stays small, so
// that a slow link answers it well within the silence that counts as a lost display.
constexpr int kMaxPutWidth = 256;

// Brings the shadow up to the image over the marked tiles, lists what the window must be
// sent for it, and clears the marks.
void diff_tiles(const std::uint32_t* image, int image_stride, std::uint32_t* shadow,
                int shadow_stride, TileMap& damage, TileOps& ops);

// Lists what repaints the rectangle (x, y, w, h) of the window from the shadow (an
// exposed part of the window): tile by tile, as diff_tiles sends a tile.
void cover_rect(const std::uint32_t* shadow, int shadow_stride, int width, int height, int x, int y,
                int w, int h, TileOps& ops);

}  // namespace torvanik::window
