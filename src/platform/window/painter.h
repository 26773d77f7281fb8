// The drawing half of the window layer: an off-screen Cairo image with the
// drawing conventions of the window device.
//
// - Units are pixels of the window content, origin at its lower left corner,
//   x to the right and y upwards.
// - Stroke and fill colours are kept apart; both start as opaque black. The
//   line width starts at 1 pixel, with butt caps and mitre joins.
// - One current path, built with begin_path/move_to/line_to/close_path and
//   consumed by stroke_path or draw_path.
// - Texts are drawn at a text position with a selected font and size; the text
//   position moves on by the width of each text shown. Texts are handed to
//   Cairo as valid UTF-8 only (see utf8_text).
// - Non-finite coordinates and sizes are never handed to Cairo: a Cairo context
//   that meets one stops drawing for good.
//
// Nothing here needs a display; the X11 half (xshell.h) shows the image.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/tiles.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace torvanik::window {

// Path drawing modes (the numbers are those the device passes).
enum class PathMode { fill = 0, eofill = 1, stroke = 2, fill_stroke = 3, eofill_stroke = 4 };
// Text drawing modes: fill draws, invisible only moves the text position.
enum class TextMode { fill = 0, invisible = 3 };

struct Rgba {
  double r = 0.0, g = 0.0, b = 0.0, a = 1.0;
};

// The bytes of a text as valid UTF-8 of at most maxchars characters. Valid UTF-8
// sequences are kept; a byte that starts no valid sequence is taken as a Latin-1
// character (0xA0..0xFF) or shown as U+FFFD (other bytes); a zero byte becomes
// U+FFFD too. The cut never splits a character.
std::string utf8_text(std::string_view bytes, int maxchars);

// Number of characters of a valid UTF-8 text.
int utf8_length(std::string_view utf8);

// A font name of the device ("Helvetica-BoldOblique", "Times-Roman", "Geneva")
// split into the family, slant and weight that Cairo selects by.
struct FontChoice {
  std::string family;
  bool italic = false;
  bool oblique = false;
  bool bold = false;
};
FontChoice font_choice(std::string_view name);

// Loads the system's font set-up and the font of a device name once for the run, on an
// image of its own: the set-up opens a folder and a file in it at once, so this is done
// while descriptors are free (before a window's connection takes two), not at the first
// text, when none may be left.
void load_font(std::string_view name);

class Painter {
 public:
  // A white page of width x height pixels (both at least 1).
  Painter(int width, int height);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  bool ok() const;  // the image and the context were made and are usable
  int width() const { return width_; }
  int height() const { return height_; }

  void set_antialias(bool on);

  void begin_path();
  void move_to(double x, double y);
  void line_to(double x, double y);
  void close_path();
  void stroke_path();
  void draw_path(PathMode mode);

  void set_line_width(double w);
  void set_stroke_rgb(double r, double g, double b, double a);
  void set_fill_rgb(double r, double g, double b, double a);
  Rgba stroke_colour() const { return stroke_; }
  Rgba fill_colour() const { return fill_; }
  double line_width() const;

  // Rectangles at (x, y) lower left, of width w and height h.
  void clear_rect(double x, double y, double w, double h);  // to black, the image has no alpha
  void fill_rect(double x, double y, double w, double h);   // in the fill colour

  // Font by device name at a size in pixels; set_font_size keeps the font.
  void select_font(std::string_view name, double size);
  void set_font_size(double size);
  double font_size() const { return font_size_; }
  const std::string& font_name() const { return font_name_; }

  void set_text_drawing_mode(TextMode m) { text_mode_ = m; }
  TextMode text_drawing_mode() const { return text_mode_; }
  void set_text_position(double x, double y);
  void text_position(double& x, double& y) const;
  // Shows the text at the text position (bytes made valid UTF-8 first).
  void show_text(std::string_view bytes);
  void show_text_at_point(double x, double y, std::string_view bytes);

  // The graphics state (colours, line width, font, text mode, antialiasing).
  void save_state();
  void restore_state();

  // The image, for the X11 half and for tests.
  cairo_surface_t* surface() const { return surface_; }
  // The tiles of the image that drawing touched since the X11 half last took them.
  TileMap& damage() { return damage_; }
  // Colour of the pixel at (x, y), y upwards, as 0xRRGGBB.
  std::uint32_t pixel(int x, int y) const;
  bool write_png(const std::string& path) const;

 private:
  struct Saved {
    Rgba stroke, fill;
    TextMode text_mode;
    std::string font_name;
    double font_size;
    bool antialias;
  };
  void apply_font();
  bool font_usable() const;
  // Marks the tiles under a box of user space, widened by `pad` pixels.
  void touch_user(double x0, double y0, double x1, double y1, double pad);
  void touch_path(double pad);  // the current path's box

  int width_;
  int height_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  Rgba stroke_;
  Rgba fill_;
  TextMode text_mode_ = TextMode::fill;
  std::string font_name_ = "Helvetica";
  double font_size_ = 12.0;
  bool antialias_ = true;
  double text_x_ = 0.0;
  double text_y_ = 0.0;
  std::vector<Saved> saved_;
  TileMap damage_;
};

}  // namespace torvanik::window
