// What a window update sends: the changed pixels of the marked tiles, one colour as a
// filled rectangle.
#include "platform/window/tiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

using namespace torvanik::window;

namespace {

constexpr int kW = 70, kH = 40;  // not a whole number of tiles either way

struct Images {
  std::vector<std::uint32_t> image = std::vector<std::uint32_t>(kW * kH, 0xFFFFFFu);
  std::vector<std::uint32_t> shadow = image;
  TileMap damage;
  Images() { damage.reset(kW, kH); }
  std::uint32_t& at(int x, int y) { return image[static_cast<std::size_t>(y * kW + x)]; }
  void set(int x, int y, std::uint32_t c) {
    at(x, y) = c;
    damage.touch(x, y, x, y);
  }
  TileOps diff() {
    TileOps ops;
    diff_tiles(image.data(), kW, shadow.data(), kW, damage, ops);
    ops.finish();
    return ops;
  }
};

// What a window shows after the ops, starting from `screen`, taking the pixels of puts
// from the shadow.
void apply(const TileOps& ops, const std::vector<std::uint32_t>& shadow,
           std::vector<std::uint32_t>& screen) {
  for (const FillOp& f : ops.fills)
    for (int y = f.y; y < f.y + f.h; ++y)
      for (int x = f.x; x < f.x + f.w; ++x) screen[static_cast<std::size_t>(y * kW + x)] = f.rgb;
  for (const PutOp& p : ops.puts)
    for (int y = p.y; y < p.y + p.h; ++y)
      for (int x = p.x; x < p.x + p.w; ++x)
        screen[static_cast<std::size_t>(y * kW + x)] = shadow[static_cast<std::size_t>(y * kW + x)];
}

}  // namespace

TEST(Tiles, TouchMarksTheTilesABoxMeets) {
  TileMap m;
  m.reset(kW, kH);  // 5 x 3 tiles
  EXPECT_EQ(m.cols(), 5);
  EXPECT_EQ(m.rows(), 3);
  m.touch(15.5, 0, 16.0, 2);  // across the border of the first two columns
  EXPECT_TRUE(m.marked(0, 0));
  EXPECT_TRUE(m.marked(1, 0));
  EXPECT_FALSE(m.marked(2, 0));
  EXPECT_FALSE(m.marked(0, 1));
  m.clear();
  m.touch(-100, -100, -1, -1);  // wholly outside
  m.touch(kW, 5, kW + 9, 9);
  EXPECT_FALSE(m.any());
  m.touch(60, 35, 1e9, 1e9);  // clipped to the last tile
  EXPECT_TRUE(m.marked(4, 2));
  m.clear();
  m.touch(0, 0, std::numeric_limits<double>::quiet_NaN(), 3);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_TRUE(m.marked(c, r));
}

TEST(Tiles, SendsOnlyTheChangedBoxOfEachTile) {
  Images im;
  // A short black line in tile (1, 0) and a coloured dot in tile (4, 2), a partial tile.
  for (int x = 18; x < 25; ++x) im.set(x, 3, 0x000000);
  im.at(20, 4) = 0x102030;
  im.damage.touch(20, 4, 20, 4);
  im.set(66, 38, 0xFF0000);
  const TileOps ops = im.diff();
  ASSERT_EQ(ops.puts.size(), 1u);  // the line with its second colour
  EXPECT_EQ(ops.puts[0].x, 18);
  EXPECT_EQ(ops.puts[0].y, 3);
  EXPECT_EQ(ops.puts[0].w, 7);
  EXPECT_EQ(ops.puts[0].h, 2);
  ASSERT_EQ(ops.fills.size(), 1u);  // the dot: one colour
  EXPECT_EQ(ops.fills[0].rgb, 0xFF0000u);
  EXPECT_EQ(ops.fills[0].x, 66);
  EXPECT_EQ(ops.fills[0].w, 1);
  EXPECT_FALSE(im.damage.any());
  EXPECT_EQ(im.shadow, im.image);
  // Nothing changed since: nothing to send, also for marked tiles.
  im.damage.touch_all();
  EXPECT_TRUE(im.diff().empty());
}

TEST(Tiles, AWholeNewPageIsFewRectanglesAndTheScreenEndsEqual) {
  Images im;
  std::vector<std::uint32_t> screen = im.shadow;
  // A drawn page: a frame and a diagonal.
  for (int x = 0; x < kW; ++x) im.set(x, 10, 0x000000);
  for (int i = 0; i < kH; ++i) im.set(i, i, 0x0000FF);
  apply(im.diff(), im.shadow, screen);
  EXPECT_EQ(screen, im.image);
  // Cleared to white: every changed tile is one colour, a row of tiles one rectangle.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) im.at(x, y) = 0xFFFFFFu;
  im.damage.touch_all();
  const TileOps ops = im.diff();
  EXPECT_TRUE(ops.puts.empty());
  EXPECT_LE(ops.fills.size(), 6u);
  apply(ops, im.shadow, screen);
  EXPECT_EQ(screen, im.image);
}

TEST(Tiles, FillsGroupedByColourTheFirstColourFirst) {
  TileOps ops;
  ops.fills = {{0xFFFFFF, 0, 0, 1, 1},
               {0x00FF00, 1, 0, 1, 1},
               {0x0000FF, 2, 0, 1, 1},
               {0xFFFFFF, 3, 0, 1, 1},
               {0x00FF00, 4, 0, 1, 1}};
  ops.finish();
  const std::uint32_t order[] = {0xFFFFFF, 0xFFFFFF, 0x0000FF, 0x00FF00, 0x00FF00};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ops.fills[static_cast<std::size_t>(i)].rgb, order[i]);
  EXPECT_EQ(ops.fills[1].x, 3);  // stable within a colour
}

TEST(Tiles, PutsOfOneRowJoinedUpToTheWidestRequest) {
  std::vector<std::uint32_t> shadow(static_cast<std::size_t>(600 * 16));
  for (std::size_t i = 0; i < shadow.size(); ++i) shadow[i] = static_cast<std::uint32_t>(i % 7);
  TileOps ops;
  cover_rect(shadow.data(), 600, 600, 16, 0, 0, 600, 16, ops);
  ASSERT_EQ(ops.puts.size(), 3u);  // 256 + 256 + 88
  EXPECT_EQ(ops.puts[0].w, kMaxPutWidth);
  EXPECT_EQ(ops.puts[2].x, 512);
  EXPECT_EQ(ops.puts[2].w, 88);
}

TEST(Tiles, CoverRepaintsOnlyTheExposedRectangleClipped) {
  Images im;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      im.shadow[static_cast<std::size_t>(y * kW + x)] = (x * 3 + y) & 0xFF;
  TileOps ops;
  cover_rect(im.shadow.data(), kW, kW, kH, 60, 30, 50, 50, ops);  // beyond the corner
  std::vector<std::uint32_t> screen(static_cast<std::size_t>(kW * kH), 0xABCDEFu);
  apply(ops, im.shadow, screen);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * kW + x);
      EXPECT_EQ(screen[i], x >= 60 && y >= 30 ? im.shadow[i] : 0xABCDEFu) << x << "," << y;
    }
}
