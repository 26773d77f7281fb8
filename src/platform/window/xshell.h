// The X11 half of the window layer: one top-level window that shows the
// painter's image.
//
// The window keeps its size (the user cannot resize it), ignores the window
// manager's close button, and repaints itself from the image on every Expose,
// also while the program waits at the console: a helper thread serves the X
// events. Whoever draws into the image holds lock() while doing so.
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/window/painter.h"

namespace torvanik::window {

// A screen rectangle in global pixels, y downwards: top, left, bottom, right.
struct Rect {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
};

// Regions of a window, by the codes the device uses.
enum class Region { title_bar = 0, structure = 32, content = 33, port = 40 };

class XShell {
 public:
  XShell() = default;
  ~XShell();
  XShell(const XShell&) = delete;
  XShell& operator=(const XShell&) = delete;

  // Opens the connection to the display named by DISPLAY, giving up after a few
  // seconds (a display that accepts the connection but never answers) and at once
  // for a screen that the display does not have. On failure `why` says what went
  // wrong.
  bool connect(std::string& why);
  bool connected() const { return display_ != nullptr; }
  // Bounds of the default screen: top 0, left 0, bottom its height, right its width.
  Rect screen_bounds() const;

  // Makes the window with the given content rectangle and title (bytes, made
  // valid UTF-8), shows it and starts serving its events; it shows `painter`'s
  // image, which must outlive the window.
  bool create(const Rect& content, std::string_view title, Painter& painter, std::string& why);
  bool is_open() const { return window_ != 0; }

  // Bounds of a region of the window in global pixels (all zero when closed).
  Rect bounds(Region r) const;

  // The image changed: it reaches the window within a short time.
  void synchronize();
  // The image reaches the window now; returns when the server has it.
  void flush();
  // Held while drawing into the painter's image.
  std::mutex& lock() { return image_mutex_; }

  // Stops serving events, destroys the window and closes the connection.
  void dispose();

  unsigned long window_id() const { return window_; }

  // The connection to the display was lost (the X server went away): nothing more
  // reaches the window, and `why` says what happened. Noted by Xlib's I/O error
  // handlers, which return instead of ending the program.
  bool lost(std::string& why) const;
  // Called by the I/O error exit handler of the display (on whichever thread met the
  // loss); errno then tells why.
  void note_lost();

 private:
  void serve_events();
  void paint_locked();  // copies the image to the window; image_mutex_ held

  void* display_ = nullptr;          // Display*
  unsigned long window_ = 0;         // Window
  cairo_surface_t* xsurface_ = nullptr;
  Painter* painter_ = nullptr;
  unsigned long wm_delete_ = 0;      // Atom WM_DELETE_WINDOW
  int wake_[2] = {-1, -1};           // pipe that wakes the event thread
  std::thread events_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> dirty_{false};
  std::atomic<bool> lost_{false};
  std::string lost_why_;              // set before lost_
  std::string name_;                  // the display name
  std::mutex image_mutex_;
};

}  // namespace torvanik::window
