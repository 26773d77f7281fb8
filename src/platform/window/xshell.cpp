#include "platform/window/xshell.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>
#include <cairo.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <initializer_list>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace torvanik::window {

namespace {

std::once_flag g_xinit;
std::atomic<int> g_last_error{0};

// X protocol errors are recorded, never fatal: a window that cannot be made is
// reported by create() and the run goes on.
int record_x_error(Display*, XErrorEvent* e) {
  g_last_error = e->error_code;
  return 0;
}

// A lost connection is noted by the exit handler of its display; the program goes on.
// Xlib's own default would write to the standard error and end the program from
// whichever thread met the loss.
int quiet_io_error(Display*) { return 0; }

// Returns into Xlib, which then lets the call that met the loss fail: the window is
// given up, the program goes on.
void io_error_exit(Display*, void* shell) { static_cast<XShell*>(shell)->note_lost(); }

Display* dpy(void* p) { return static_cast<Display*>(p); }

// The stop signals and SIGPIPE belong to the main thread, which waits at the console:
// the helper threads of the window never take them.
void block_console_signals() {
  sigset_t s;
  sigemptyset(&s);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&s, sig);
  pthread_sigmask(SIG_BLOCK, &s, nullptr);
}

// The screen number of a display name ("host:display.screen"), -1 when it names none.
int screen_of(const std::string& name) {
  const std::size_t colon = name.rfind(':');
  if (colon == std::string::npos) return -1;
  const std::size_t dot = name.find('.', colon);
  if (dot == std::string::npos || dot + 1 >= name.size()) return -1;
  int s = 0;
  for (std::size_t i = dot + 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9' || s > 100000) return -1;
    s = s * 10 + (name[i] - '0');
  }
  return s;
}

// One attempt to open the display, made on a helper thread: the caller waits for it
// with a deadline, and a late result is closed by the helper itself.
struct OpenAttempt {
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  bool abandoned = false;
  Display* display = nullptr;
  std::string why;
};

void open_display(const std::string& name, Display*& d, std::string& why) {
  // A server that is starting, or resetting after its last client left, refuses
  // connections for a moment: try again for up to two seconds.
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (attempt > 0) usleep(100000);
    d = XOpenDisplay(name.c_str());
    if (d) return;
    // A screen that the display does not have: no retry helps.
    const int screen = screen_of(name);
    if (screen >= 0) {
      const std::string bare = name.substr(0, name.rfind('.'));
      if (Display* b = XOpenDisplay(bare.c_str())) {
        const int n = ScreenCount(b);
        XCloseDisplay(b);
        if (screen >= n) {
          why = "display " + bare + " has no screen " + std::to_string(screen);
          return;
        }
      }
    }
  }
  why = "cannot open display " + name;
}

constexpr auto kOpenDeadline = std::chrono::seconds(5);

}  // namespace

XShell::~XShell() { dispose(); }

void XShell::note_lost() {
  const int e = errno;
  if (lost_) return;
  lost_why_ = "the connection to display " + name_ + " was lost";
  if (e != 0 && e != EAGAIN) lost_why_ += std::string(" (") + std::strerror(e) + ")";
  lost_ = true;
}

bool XShell::lost(std::string& why) const {
  if (!lost_) return false;
  why = lost_why_;
  return true;
}

bool XShell::connect(std::string& why) {
  std::call_once(g_xinit, [] {
    XInitThreads();
    XSetErrorHandler(record_x_error);
    XSetIOErrorHandler(quiet_io_error);
  });
  if (display_) return true;
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) {
    why = "no display: DISPLAY is not set";
    return false;
  }
  name_ = name;
  // The attempt runs on a helper thread: a display that accepts the connection and
  // never answers would hold XOpenDisplay for ever.
  auto a = std::make_shared<OpenAttempt>();
  std::thread([a, dname = name_] {
    block_console_signals();
    Display* d = nullptr;
    std::string w;
    open_display(dname, d, w);
    std::lock_guard<std::mutex> g(a->m);
    if (a->abandoned) {
      if (d) XCloseDisplay(d);
      return;
    }
    a->display = d;
    a->why = w;
    a->done = true;
    a->cv.notify_one();
  }).detach();
  std::unique_lock<std::mutex> l(a->m);
  if (!a->cv.wait_for(l, kOpenDeadline, [&] { return a->done; })) {
    a->abandoned = true;
    why = "display " + name_ + " does not answer";
    return false;
  }
  if (!a->display) {
    why = a->why;
    return false;
  }
  display_ = a->display;
  lost_ = false;
  XSetIOErrorExitHandler(a->display, io_error_exit, this);
  return true;
}

Rect XShell::screen_bounds() const {
  Rect r;
  if (!display_) return r;
  Display* d = dpy(display_);
  const int s = DefaultScreen(d);
  r.bottom = DisplayHeight(d, s);
  r.right = DisplayWidth(d, s);
  return r;
}

bool XShell::create(const Rect& content, std::string_view title, Painter& painter,
                    std::string& why) {
  if (!display_) {
    why = "no display";
    return false;
  }
  if (window_) {
    why = "a window is already open";
    return false;
  }
  const int w = content.right - content.left;
  const int h = content.bottom - content.top;
  if (w < 1 || h < 1 || w > 32767 || h > 32767) {
    why = "window size " + std::to_string(w) + " x " + std::to_string(h) + " pixels";
    return false;
  }
  if (!painter.ok() || painter.width() != w || painter.height() != h) {
    why = "the drawing context could not be made";
    return false;
  }
  Display* d = dpy(display_);
  const int s = DefaultScreen(d);
  g_last_error = 0;
  const Window win =
      XCreateSimpleWindow(d, RootWindow(d, s), content.left, content.top,
                          static_cast<unsigned>(w), static_cast<unsigned>(h), 0,
                          BlackPixel(d, s), WhitePixel(d, s));
  XSync(d, False);
  if (!win || g_last_error != 0) {
    why = "the window could not be made (X error " + std::to_string(g_last_error.load()) + ")";
    if (win) XDestroyWindow(d, win);
    return false;
  }
  window_ = win;

  // Fixed size at the requested place.
  XSizeHints* hints = XAllocSizeHints();
  if (hints) {
    hints->flags = USPosition | PPosition | PSize | PMinSize | PMaxSize;
    hints->x = content.left;
    hints->y = content.top;
    hints->width = hints->min_width = hints->max_width = w;
    hints->height = hints->min_height = hints->max_height = h;
    XSetWMNormalHints(d, win, hints);
    XFree(hints);
  }
  // The close button only asks; the program does not answer.
  Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
  Atom del = XInternAtom(d, "WM_DELETE_WINDOW", False);
  wm_delete_ = del;
  XChangeProperty(d, win, protocols, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&del), 1);
  // Title: UTF-8 for window managers that read it, plain ASCII otherwise.
  const std::string utf8 = utf8_text(title, 255);
  std::string ascii;
  for (char c : utf8) ascii.push_back((static_cast<unsigned char>(c) & 0x80) ? '?' : c);
  // Several continuation bytes became several '?': keep one per character.
  std::string plain;
  for (std::size_t i = 0; i < ascii.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if ((c & 0xC0) == 0x80) continue;
    plain.push_back(ascii[i]);
  }
  XStoreName(d, win, plain.c_str());
  XChangeProperty(d, win, XInternAtom(d, "_NET_WM_NAME", False),
                  XInternAtom(d, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8.data()),
                  static_cast<int>(utf8.size()));
  XSelectInput(d, win, ExposureMask | StructureNotifyMask);
  XMapRaised(d, win);
  XSync(d, False);

  // Wait (briefly) until the window is on the screen.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  XEvent ev;
  bool mapped = false;
  while (!mapped && std::chrono::steady_clock::now() < deadline) {
    if (XCheckTypedWindowEvent(d, win, MapNotify, &ev)) {
      mapped = true;
    } else {
      usleep(2000);
    }
  }

  xsurface_ = cairo_xlib_surface_create(d, win, DefaultVisual(d, s), w, h);
  if (cairo_surface_status(xsurface_) != CAIRO_STATUS_SUCCESS) {
    why = "the drawing surface of the window could not be made";
    cairo_surface_destroy(xsurface_);
    xsurface_ = nullptr;
    XDestroyWindow(d, win);
    XSync(d, False);
    window_ = 0;
    return false;
  }
  painter_ = &painter;
  if (pipe(wake_) == 0) {
    fcntl(wake_[0], F_SETFL, O_NONBLOCK);
    fcntl(wake_[1], F_SETFL, O_NONBLOCK);
  } else {
    wake_[0] = wake_[1] = -1;
  }
  flush();
  stop_ = false;
  events_ = std::thread([this] { serve_events(); });
  return true;
}

void XShell::serve_events() {
  block_console_signals();
  Display* d = dpy(display_);
  pollfd fds[2];
  fds[0].fd = ConnectionNumber(d);
  fds[0].events = POLLIN;
  fds[1].fd = wake_[0];
  fds[1].events = POLLIN;
  const nfds_t nfds = wake_[0] >= 0 ? 2 : 1;
  while (!stop_ && !lost_) {
    // A short timeout also picks up events that another Xlib call has queued
    // and the image changes of synchronize().
    poll(fds, nfds, 25);
    if (wake_[0] >= 0) {
      char buf[16];
      while (read(wake_[0], buf, sizeof buf) > 0) {
      }
    }
    if (stop_ || lost_) break;
    bool expose = false;
    while (!lost_ && XPending(d) > 0) {
      XEvent ev;
      XNextEvent(d, &ev);
      if (ev.type == Expose) expose = true;
      // ClientMessage WM_DELETE_WINDOW: the close button is ignored.
    }
    if (lost_) break;
    if (expose || dirty_.exchange(false)) {
      std::lock_guard<std::mutex> g(image_mutex_);
      paint_locked();
    }
  }
}

void XShell::paint_locked() {
  if (!xsurface_ || !painter_ || lost_) return;
  cairo_surface_t* img = painter_->surface();
  cairo_surface_flush(img);
  cairo_t* c = cairo_create(xsurface_);
  cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(c, img, 0.0, 0.0);
  cairo_paint(c);
  cairo_destroy(c);
  cairo_surface_flush(xsurface_);
  XFlush(dpy(display_));
}

void XShell::synchronize() { dirty_ = true; }

void XShell::flush() {
  if (!window_ || lost_) return;
  std::lock_guard<std::mutex> g(image_mutex_);
  dirty_ = false;
  paint_locked();
  if (!lost_) XSync(dpy(display_), False);
}

Rect XShell::bounds(Region r) const {
  Rect b;
  if (!window_ || lost_) return b;
  Display* d = dpy(display_);
  const Window win = window_;
  XWindowAttributes wa;
  if (!XGetWindowAttributes(d, win, &wa)) return b;
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(d, win, wa.root, 0, 0, &x, &y, &child);
  b = {y, x, y + wa.height, x + wa.width};
  if (r == Region::content || r == Region::port) return b;
  // The frame that a window manager puts around the content, if it says so.
  long ext[4] = {0, 0, 0, 0};  // left, right, top, bottom
  Atom type;
  int format;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, win, XInternAtom(d, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                         XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
      data) {
    if (type == XA_CARDINAL && format == 32 && n == 4) {
      const long* v = reinterpret_cast<const long*>(data);
      for (int i = 0; i < 4; ++i) ext[i] = v[i];
    }
    XFree(data);
  }
  const Rect frame = {b.top - static_cast<int>(ext[2]), b.left - static_cast<int>(ext[0]),
                      b.bottom + static_cast<int>(ext[3]), b.right + static_cast<int>(ext[1])};
  if (r == Region::structure) return frame;
  return {frame.top, frame.left, b.top, frame.right};  // title bar
}

void XShell::dispose() {
  if (events_.joinable()) {
    stop_ = true;
    if (wake_[1] >= 0) {
      const char c = 0;
      (void)!write(wake_[1], &c, 1);
    }
    // No thread joins itself.
    if (events_.get_id() == std::this_thread::get_id())
      events_.detach();
    else
      events_.join();
  }
  for (int& fd : wake_) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  if (display_ && lost_) {
    // The connection is gone: nothing more is sent on it (the surface and the display
    // are let go without a word to the server).
    xsurface_ = nullptr;
  } else if (display_) {
    Display* d = dpy(display_);
    if (xsurface_) {
      cairo_surface_finish(xsurface_);
      cairo_surface_destroy(xsurface_);
      xsurface_ = nullptr;
    }
    if (window_) XDestroyWindow(d, window_);
    XSync(d, False);
    XCloseDisplay(d);
  }
  window_ = 0;
  display_ = nullptr;
  painter_ = nullptr;
}

}  // namespace torvanik::window
