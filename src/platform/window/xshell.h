// The X11 half of the window layer: one top-level window that shows the
// painter's image.
//
// The window keeps its size (the user cannot resize it), ignores the window
// manager's close button, and repaints itself from the image on Expose.
//
// One thread owns the connection: the thread that made the shell (the main thread)
// makes every Xlib call on it. There is no event thread: the events are served while
// the program waits for console input (wait_readable), and as it draws
// (synchronize, flush). Two rules keep the program from ever hanging on a display
// that went away or stopped answering:
//  - Every Xlib call is made inside a guard. A lost connection makes Xlib call its I/O
//    error handlers, which never return into Xlib: they jump back to the guard, the
//    shell is marked lost, and that display is never touched again (its memory and its
//    socket are let go without a word to the server).
//  - While a guard is open, a watchdog thread (which never calls Xlib) shuts the
//    connection's socket down when the call takes too long or a stop signal came: the
//    call that waits then meets a lost connection, and the first rule applies.
#pragma once
#include <chrono>
#include <string>
#include <string_view>

#include "platform/window/painter.h"

typedef struct _XImage XImage;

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

  // The stop signal noted so far (0 while none): a stop ends every wait of the shell at
  // once (the connection is then given up). Set once, before the first connect.
  static void set_stop_probe(int (*probe)());

  // Opens the connection to the display named by DISPLAY. Fails at once where nothing
  // listens, after at most kOpenDeadline for a display that accepts the connection but
  // never answers, at once for a screen that the display does not have, and at once on
  // a stop signal. On failure `why` says what went wrong.
  bool connect(std::string& why);
  bool connected() const { return display_ != nullptr && !lost_; }
  // Bounds of the default screen: top 0, left 0, bottom its height, right its width.
  Rect screen_bounds() const;

  // Makes the window with the given content rectangle and title (bytes, made
  // valid UTF-8) and shows it; it shows `painter`'s image, which must outlive the
  // window.
  bool create(const Rect& content, std::string_view title, Painter& painter, std::string& why);
  bool is_open() const { return window_ != 0 && !lost_; }

  // Bounds of a region of the window in global pixels (all zero when closed or lost).
  Rect bounds(Region r);

  // The image changed: it reaches the window at the next wait for input, or now when the
  // window was last painted a while ago (pending events are served then too).
  void synchronize();
  // The image reaches the window now; returns when the server has it.
  void flush();
  // Serves the window until the descriptor can be read (or is at its end or broken), or a
  // stop signal comes: painting what changed, repainting what was exposed.
  void wait_readable(int fd);
  // Serves the window's events for about `ms` milliseconds (tests: in place of a wait
  // for input).
  void serve_for(int ms);

  // Destroys the window and closes the connection (a lost one is only let go).
  void dispose();

  unsigned long window_id() const { return window_; }

  // The connection to the display was lost (the X server went away or stopped
  // answering): nothing more reaches the window, and `why` says what happened.
  bool lost(std::string& why) const;
  bool lost() const { return lost_; }

  // How long one guarded exchange with the server may take, and the whole opening.
  static constexpr std::chrono::milliseconds kCallDeadline{10000};
  static constexpr std::chrono::milliseconds kOpenDeadline{2000};

 private:
  // Runs `op` (Xlib calls only: no object with a destructor may live in it, since a
  // lost connection leaves it by a jump) with the watchdog armed. False when the
  // connection was lost, before or during the call.
  template <typename Op>
  bool guarded(Op&& op, std::chrono::milliseconds limit = kCallDeadline);
  void mark_lost(int err, int watchdog);
  bool serve_events();            // false when the connection was lost
  void paint(int x, int y, int w, int h);
  void paint_all();
  void release_image();

  void* display_ = nullptr;          // Display*
  int watch_fd_ = -1;                // a duplicate of the connection's socket, for the watchdog
  unsigned long window_ = 0;         // Window
  void* gc_ = nullptr;               // GC
  XImage* image_ = nullptr;          // the painter's image as Xlib sees it
  char* converted_ = nullptr;        // pixels converted for a visual of another layout
  bool direct_ = false;              // image_ shows the painter's own pixels
  Painter* painter_ = nullptr;
  bool dirty_ = false;
  bool lost_ = false;
  std::chrono::steady_clock::time_point last_paint_{};
  std::string lost_why_;
  std::string name_;                 // the display name
};

}  // namespace torvanik::window
