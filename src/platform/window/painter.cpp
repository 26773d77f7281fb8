/*
 * Draws on a Cairo RGB24 image surface whose user space is flipped so that y runs upwards from the
 * lower left. Every drawing call first marks the device-space box it will ink in damage_, via
 * touch_user or touch_path, and only then draws. fill_rect, clear_rect and show_text copy the
 * pending path and put it back afterwards, so a path being built survives them. save_state keeps
 * the Painter's own fields on a stack next to cairo_save. A count of live painters lets an atexit
 * handler release Cairo's font caches once the last painter is gone.
 */
#include "platform/window/painter.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>

// Fontconfig loses a few bytes while it parses its configuration files, once per
// run; the leak checker of the sanitizer builds is told so. (Read only by the
// leak checker; without it this function is never called.)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace torvanik::window {

namespace {

// Encodes one code point in 1 to 4 bytes; for example, U+00E9 gives 0xC0|3 = 0xC3, then 0x80|0x29
// = 0xA9.
void put_utf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Length of the valid UTF-8 sequence starting at s[i] (0 when none starts there).
std::size_t valid_sequence(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return 1;
  std::size_t n;
  std::uint32_t cp;
  // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, and 0xF5 and above would
  // exceed U+10FFFF, so they fall to the reject branch.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is rejected, so each of its bytes is then handled on
  // its own.
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values beyond U+10FFFF are not valid.
  if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return n;
}

bool finite(double v) { return std::isfinite(v); }

// Cairo keeps the fonts it has looked up for the whole run. At the end of the run,
// when no painter is left, they are released, so that a leak checker finds none.
std::atomic<int> g_live{0};
// Registered with atexit by the first Painter; it resets only when no painter is still alive,
// since a live one still uses the caches.
void release_font_caches() {
  if (g_live == 0) cairo_debug_reset_static_data();
}

}  // namespace

// maxchars counts output characters, not bytes; for example, "caf\xE9" with a large limit gives c,
// a, f and then 0xE9 as Latin-1 U+00E9, four characters.
std::string utf8_text(std::string_view bytes, int maxchars) {
  std::string out;
  int count = 0;
  std::size_t i = 0;
  while (i < bytes.size() && count < maxchars) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    const std::size_t n = valid_sequence(bytes, i);
    // Checked before n because valid_sequence returns 1 for the zero byte, which would otherwise
    // be kept.
    if (c == 0) {
      put_utf8(out, 0xFFFD);
      i += 1;
    } else if (n > 0) {
      out.append(bytes.substr(i, n));
      i += n;
    } else {
      // Bytes 0x80..0x9F and stray lead or continuation bytes become U+FFFD; 0xA0..0xFF map to the
      // same code point.
      put_utf8(out, c >= 0xA0 ? c : 0xFFFD);
      i += 1;
    }
    ++count;
  }
  return out;
}

// Counts the bytes that are not continuation bytes (10xxxxxx), which is the character count only
// for valid UTF-8 such as the output of utf8_text.
int utf8_length(std::string_view utf8) {
  int n = 0;
  for (char ch : utf8)
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
  return n;
}

// For example, "Helvetica-BoldOblique" gives family Helvetica, bold and oblique; "-Bold" leaves an
// empty family, so it becomes sans-serif.
FontChoice font_choice(std::string_view name) {
  FontChoice f;
  const std::size_t dash = name.find('-');
  f.family = std::string(name.substr(0, dash));
  if (dash != std::string_view::npos) {
    const std::string_view style = name.substr(dash + 1);
    f.bold = style.find("Bold") != std::string_view::npos;
    f.italic = style.find("Italic") != std::string_view::npos;
    f.oblique = style.find("Oblique") != std::string_view::npos;
  }
  if (f.family.empty()) f.family = "sans-serif";
  return f;
}

// The static flag makes only the first call do anything, whatever name later calls pass; invisible
// mode makes show_text load the font and measure without drawing.
void load_font(std::string_view name) {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  Painter p(1, 1);
  p.select_font(name, 12.0);
  p.set_text_drawing_mode(TextMode::invisible);
  p.show_text("0");
}

Painter::Painter(int width, int height)
    : width_(width < 1 ? 1 : width), height_(height < 1 ? 1 : height) {
  // The function-local static registers the handler exactly once, before the first painter is
  // counted.
  static const bool at_exit = std::atexit(release_font_caches) == 0;
  (void)at_exit;
  ++g_live;
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
  cr_ = cairo_create(surface_);
  // A new page is white.
  cairo_set_source_rgb(cr_, 1.0, 1.0, 1.0);
  cairo_paint(cr_);
  // Device units: origin at the lower left, y upwards.
  cairo_translate(cr_, 0.0, static_cast<double>(height_));
  cairo_scale(cr_, 1.0, -1.0);
  cairo_set_line_width(cr_, 1.0);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
  cairo_set_miter_limit(cr_, 10.0);
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  // Applies the default font so that its matrix is already flipped before any text is shown.
  apply_font();
  damage_.reset(width_, height_);
}

Painter::~Painter() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
  --g_live;
}

bool Painter::ok() const {
  return surface_ && cr_ && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS &&
         cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
}

void Painter::set_antialias(bool on) {
  antialias_ = on;
  cairo_set_antialias(cr_, on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_antialias(fo, on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_set_font_options(cr_, fo);
  cairo_font_options_destroy(fo);
}

// Antialiased edges spill a pixel beyond the geometry; a margin of two covers rounding.
constexpr double kEdge = 2.0;

// All four corners are transformed because the current matrix may scale or rotate the box; their
// device-space hull, padded, is what gets marked.
void Painter::touch_user(double x0, double y0, double x1, double y1, double pad) {
  double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
  double lx = 0, ly = 0, hx = 0, hy = 0;
  for (int i = 0; i < 4; ++i) {
    cairo_user_to_device(cr_, &xs[i], &ys[i]);
    if (i == 0 || xs[i] < lx) lx = xs[i];
    if (i == 0 || xs[i] > hx) hx = xs[i];
    if (i == 0 || ys[i] < ly) ly = ys[i];
    if (i == 0 || ys[i] > hy) hy = ys[i];
  }
  damage_.touch(lx - pad, ly - pad, hx + pad, hy + pad);
}

void Painter::touch_path(double pad) {
  double x0, y0, x1, y1;
  cairo_path_extents(cr_, &x0, &y0, &x1, &y1);
  // An all-zero extent is ambiguous: it is either no path or a path lying only at the origin,
  // which the current point tells apart.
  if (x0 == 0.0 && y0 == 0.0 && x1 == 0.0 && y1 == 0.0) {
    // Empty, or a path at the origin: the box may still hold a single point.
    if (!cairo_has_current_point(cr_)) return;
  }
  touch_user(x0, y0, x1, y1, pad);
}

void Painter::begin_path() { cairo_new_path(cr_); }

void Painter::move_to(double x, double y) {
  if (finite(x) && finite(y)) cairo_move_to(cr_, x, y);
}

void Painter::line_to(double x, double y) {
  if (finite(x) && finite(y)) cairo_line_to(cr_, x, y);
}

void Painter::close_path() { cairo_close_path(cr_); }

void Painter::stroke_path() {
  // A mitre join reaches at most half the line width times the mitre limit beyond the
  // path's points.
  const double half = cairo_get_line_width(cr_) / 2.0;
  // For example, with width 1 and mitre limit 10, the pad is 0.5 * 10 + 2 = 7 pixels. The touch
  // comes before cairo_stroke, which empties the path.
  touch_path(half * std::max(cairo_get_miter_limit(cr_), 1.0) + kEdge);
  cairo_set_source_rgba(cr_, stroke_.r, stroke_.g, stroke_.b, stroke_.a);
  cairo_stroke(cr_);
}

void Painter::draw_path(PathMode mode) {
  const bool eo = mode == PathMode::eofill || mode == PathMode::eofill_stroke;
  const bool fill = mode != PathMode::stroke;
  const bool stroke =
      mode == PathMode::stroke || mode == PathMode::fill_stroke || mode == PathMode::eofill_stroke;
  if (fill) {
    cairo_set_fill_rule(cr_, eo ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_set_source_rgba(cr_, fill_.r, fill_.g, fill_.b, fill_.a);
    // Marked before filling, since cairo_fill clears the path; fill_preserve keeps it when a
    // stroke follows.
    touch_path(kEdge);
    if (stroke)
      cairo_fill_preserve(cr_);
    else
      cairo_fill(cr_);
    // The fill rule goes back to winding so that later fills do not inherit even-odd.
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  }
  if (stroke) stroke_path();
}

void Painter::set_line_width(double w) {
  if (finite(w) && w >= 0.0) cairo_set_line_width(cr_, w);
}

double Painter::line_width() const { return cairo_get_line_width(cr_); }

namespace {
// NaN and infinities become 0; other values are clamped to [0, 1].
double unit_clamp(double v) { return finite(v) ? (v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v)) : 0.0; }
}  // namespace

void Painter::set_stroke_rgb(double r, double g, double b, double a) {
  stroke_ = {unit_clamp(r), unit_clamp(g), unit_clamp(b), unit_clamp(a)};
}

void Painter::set_fill_rgb(double r, double g, double b, double a) {
  fill_ = {unit_clamp(r), unit_clamp(g), unit_clamp(b), unit_clamp(a)};
}

void Painter::clear_rect(double x, double y, double w, double h) {
  if (!(finite(x) && finite(y) && finite(w) && finite(h))) return;
  // The rectangle and its fill would otherwise replace the path being built; save and restore
  // bring back only the operator and other state, so the copied path is appended again.
  cairo_path_t* pending = cairo_copy_path(cr_);
  cairo_save(cr_);
  cairo_new_path(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr_, x, y, w, h);
  touch_user(x, y, x + w, y + h, kEdge);
  cairo_fill(cr_);
  cairo_restore(cr_);
  cairo_new_path(cr_);
  cairo_append_path(cr_, pending);
  cairo_path_destroy(pending);
}

void Painter::fill_rect(double x, double y, double w, double h) {
  if (!(finite(x) && finite(y) && finite(w) && finite(h))) return;
  // No save is needed here, because the operator is unchanged; after cairo_fill the path is empty,
  // so appending restores it exactly.
  cairo_path_t* pending = cairo_copy_path(cr_);
  cairo_new_path(cr_);
  cairo_set_source_rgba(cr_, fill_.r, fill_.g, fill_.b, fill_.a);
  cairo_rectangle(cr_, x, y, w, h);
  touch_user(x, y, x + w, y + h, kEdge);
  cairo_fill(cr_);
  cairo_append_path(cr_, pending);
  cairo_path_destroy(pending);
}

bool Painter::font_usable() const {
  // Cairo refuses a font matrix that cannot be inverted, and then stops drawing.
  return finite(font_size_) && font_size_ > 1e-3 && font_size_ < 1e6;
}

void Painter::apply_font() {
  const FontChoice f = font_choice(font_name_);
  cairo_select_font_face(cr_, f.family.c_str(),
                         f.italic    ? CAIRO_FONT_SLANT_ITALIC
                         : f.oblique ? CAIRO_FONT_SLANT_OBLIQUE
                                     : CAIRO_FONT_SLANT_NORMAL,
                         f.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  // The face is selected even at an unusable size, but the old matrix is kept then; show_text
  // refuses to draw until the size is usable.
  if (font_usable()) {
    // The user space has y upwards: the glyphs are turned upright by the font matrix.
    cairo_matrix_t m;
    // The negative y scale cancels the page flip, so glyphs stand upright; for example, size 12
    // gives the matrix (12, 0, 0, -12).
    cairo_matrix_init_scale(&m, font_size_, -font_size_);
    cairo_set_font_matrix(cr_, &m);
  }
}

void Painter::select_font(std::string_view name, double size) {
  font_name_ = std::string(name);
  font_size_ = size;
  apply_font();
}

void Painter::set_font_size(double size) {
  font_size_ = size;
  apply_font();
}

void Painter::set_text_position(double x, double y) {
  if (finite(x) && finite(y)) {
    text_x_ = x;
    text_y_ = y;
  }
}

void Painter::text_position(double& x, double& y) const {
  x = text_x_;
  y = text_y_;
}

void Painter::show_text(std::string_view bytes) {
  if (!font_usable()) return;
  const std::string s = utf8_text(bytes, std::numeric_limits<int>::max());
  if (s.empty()) return;
  cairo_text_extents_t ext;
  // Extents are taken in every mode, so that invisible text still moves the text position by its
  // advance.
  cairo_text_extents(cr_, s.c_str(), &ext);
  if (text_mode_ == TextMode::fill) {
    cairo_path_t* pending = cairo_copy_path(cr_);
    cairo_new_path(cr_);
    cairo_set_source_rgba(cr_, fill_.r, fill_.g, fill_.b, fill_.a);
    // The text starts on a fresh path at the text position; the pending path is put back after the
    // glyphs are drawn.
    cairo_move_to(cr_, text_x_, text_y_);
    // The ink of the glyphs, in user space from the text position.
    touch_user(text_x_ + ext.x_bearing, text_y_ + ext.y_bearing,
               text_x_ + ext.x_bearing + ext.width, text_y_ + ext.y_bearing + ext.height, kEdge);
    cairo_show_text(cr_, s.c_str());
    cairo_new_path(cr_);
    cairo_append_path(cr_, pending);
    cairo_path_destroy(pending);
  }
  // The advance is in user space; with the flipped font matrix y_advance is -0.
  text_x_ += ext.x_advance;
  text_y_ += ext.y_advance;
}

void Painter::show_text_at_point(double x, double y, std::string_view bytes) {
  if (!(finite(x) && finite(y))) return;
  set_text_position(x, y);
  show_text(bytes);
}

void Painter::save_state() {
  saved_.push_back({stroke_, fill_, text_mode_, font_name_, font_size_, antialias_});
  cairo_save(cr_);
}

void Painter::restore_state() {
  // An empty stack is ignored, which keeps the calls to cairo_save and cairo_restore balanced.
  if (saved_.empty()) return;
  const Saved s = saved_.back();
  saved_.pop_back();
  cairo_restore(cr_);
  stroke_ = s.stroke;
  fill_ = s.fill;
  text_mode_ = s.text_mode;
  font_name_ = s.font_name;
  font_size_ = s.font_size;
  antialias_ = s.antialias;
}

std::uint32_t Painter::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  // Flushing makes any pending drawing reach the memory that is read below.
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  // Rows are stored top first, so y = 0 is the last row; the mask drops the unused top byte of
  // RGB24.
  const int row = height_ - 1 - y;
  const auto* p = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(row) * stride);
  return p[x] & 0xFFFFFFu;
}

bool Painter::write_png(const std::string& path) const {
  // Flushed, as in pixel, so that the file holds all drawing done so far.
  cairo_surface_flush(surface_);
  return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace torvanik::window
