#include "platform/window/xshell.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <setjmp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace torvanik::window {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

std::once_flag g_xinit;
std::atomic<int> g_last_error{0};
std::atomic<int (*)()> g_stop_probe{nullptr};

bool stop_noted() {
  int (*p)() = g_stop_probe.load();
  return p && p() != 0;
}

Display* dpy(void* p) { return static_cast<Display*>(p); }

// Where a lost connection leaves the Xlib call that met it: set by the guard of the
// thread that makes the call (each thread only ever calls Xlib on its own displays).
thread_local sigjmp_buf* t_jump = nullptr;
thread_local int t_io_errno = 0;

// X protocol errors are recorded, never fatal: a window that cannot be made is
// reported by create() and the run goes on.
int record_x_error(Display*, XErrorEvent* e) {
  g_last_error = e->error_code;
  return 0;
}

// A lost connection: Xlib's own default would write to the standard error and end the
// program. The handlers never return into Xlib (which could then wait or retry for
// ever on the dead connection): they jump back to the guard of the call.
int io_error(Display*) {
  t_io_errno = errno;
  if (t_jump) siglongjmp(*t_jump, 1);
  return 0;
}

void io_error_exit(Display*, void*) {
  if (t_jump) siglongjmp(*t_jump, 1);
  // Not reached: every Xlib call of the program is guarded.
}

// The stop signals and SIGPIPE belong to the main thread, which waits at the console:
// the helper threads of the window never take them.
void block_console_signals() {
  sigset_t s;
  sigemptyset(&s);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&s, sig);
  pthread_sigmask(SIG_BLOCK, &s, nullptr);
}

// Shuts the socket of a guarded call down when the call takes too long or a stop signal
// came. Its thread never calls Xlib; it only ever shuts down a duplicate of the socket
// that the shell owns and closes only after disarming, so it cannot meet another file.
class Watchdog {
 public:
  static Watchdog& get() {
    static Watchdog* w = new Watchdog;  // never destroyed: its thread runs to the end
    return *w;
  }
  void arm(int fd, milliseconds limit) {
    std::lock_guard<std::mutex> g(m_);
    if (!started_) {
      started_ = true;
      std::thread([this] { run(); }).detach();
    }
    fd_ = fd;
    deadline_ = Clock::now() + limit;
    fired_ = 0;
    cv_.notify_one();
  }
  // 0 when it did not fire, 1 when the deadline passed, 2 on a stop signal.
  int disarm() {
    std::lock_guard<std::mutex> g(m_);
    fd_ = -1;
    const int f = fired_;
    fired_ = 0;
    return f;
  }

 private:
  void run() {
    block_console_signals();
    std::unique_lock<std::mutex> l(m_);
    for (;;) {
      if (fd_ < 0) {
        cv_.wait(l);
        continue;
      }
      const auto now = Clock::now();
      const int why = now >= deadline_ ? 1 : stop_noted() ? 2 : 0;
      if (why != 0) {
        shutdown(fd_, SHUT_RDWR);
        fired_ = why;
        fd_ = -1;
        continue;
      }
      cv_.wait_for(l, std::min<Clock::duration>(deadline_ - now, milliseconds(50)));
    }
  }
  std::mutex m_;
  std::condition_variable cv_;
  bool started_ = false;
  int fd_ = -1;
  Clock::time_point deadline_{};
  int fired_ = 0;
};

// Displays given up after a loss: never touched again, only kept (their memory is still
// reachable, nothing is freed that Xlib might hold).
std::vector<void*>& lost_displays() {
  static auto* v = new std::vector<void*>;
  return *v;
}

// XOpenDisplay and XCloseDisplay on the opening thread, each left by a jump when the
// connection is lost under it (a half-opened display is then let go).
Display* open_guarded(const char* name) {
  sigjmp_buf env;
  if (sigsetjmp(env, 0) != 0) {
    t_jump = nullptr;
    return nullptr;
  }
  t_jump = &env;
  Display* d = XOpenDisplay(name);
  if (d) XSetIOErrorExitHandler(d, io_error_exit, nullptr);
  t_jump = nullptr;
  return d;
}

void close_guarded(Display* d) {
  sigjmp_buf env;
  if (sigsetjmp(env, 0) != 0) {
    t_jump = nullptr;
    return;
  }
  t_jump = &env;
  XCloseDisplay(d);
  t_jump = nullptr;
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
  // A server that is starting may refuse connections for a moment: a few more tries,
  // within a bound well under the half second that a display where nothing listens
  // may cost.
  const auto give_up = Clock::now() + milliseconds(250);
  const int screen = screen_of(name);
  for (;;) {
    if (screen < 0) {
      d = open_guarded(name.c_str());
      if (d) return;
    } else if (Display* b = open_guarded(name.substr(0, name.rfind('.')).c_str())) {
      // A screen that the display does not have: no retry helps. The display itself
      // stays open meanwhile (a server whose last client leaves resets, and does not
      // answer for a while).
      if (screen >= ScreenCount(b)) {
        why = "display " + name.substr(0, name.rfind('.')) + " has no screen " +
              std::to_string(screen);
        close_guarded(b);
        return;
      }
      d = open_guarded(name.c_str());
      close_guarded(b);
      if (d) return;
    }
    if (Clock::now() + milliseconds(50) >= give_up || stop_noted()) break;
    usleep(50000);
  }
  why = "cannot open display " + name;
}

// The byte order of this machine's 32-bit pixels, as Xlib names it.
int host_byte_order() {
  const std::uint32_t one = 1;
  unsigned char first;
  std::memcpy(&first, &one, 1);
  return first ? LSBFirst : MSBFirst;
}

// One 8-bit channel placed in a visual's colour mask.
unsigned long channel(unsigned v, unsigned long mask) {
  if (!mask) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  int bits = 0;
  while ((mask >> (shift + bits)) & 1) ++bits;
  const unsigned long scaled = bits >= 8 ? static_cast<unsigned long>(v) << (bits - 8)
                                         : static_cast<unsigned long>(v) >> (8 - bits);
  return (scaled << shift) & mask;
}

}  // namespace

void XShell::set_stop_probe(int (*probe)()) { g_stop_probe = probe; }

XShell::~XShell() { dispose(); }

template <typename Op>
bool XShell::guarded(Op&& op, std::chrono::milliseconds limit) {
  if (!display_ || lost_) return false;
  Watchdog& w = Watchdog::get();
  sigjmp_buf env;
  w.arm(watch_fd_, limit);
  if (sigsetjmp(env, 0) != 0) {
    t_jump = nullptr;
    const int fired = w.disarm();
    mark_lost(t_io_errno, fired);
    return false;
  }
  t_jump = &env;
  op();
  t_jump = nullptr;
  // Shut down just as the call ended: the connection is of no more use.
  if (const int fired = w.disarm()) {
    mark_lost(0, fired);
    return false;
  }
  return true;
}

void XShell::mark_lost(int err, int watchdog) {
  if (lost_) return;
  if (watchdog == 1) {
    lost_why_ = "display " + name_ + " does not answer";
  } else if (watchdog == 2) {
    lost_why_ = "the connection to display " + name_ + " was given up: the run is stopped";
  } else {
    lost_why_ = "the connection to display " + name_ + " was lost";
    // errno tells why only when it is an error of the connection itself; anything else
    // is left over from an earlier call.
    if (err == EPIPE || err == ECONNRESET || err == ECONNABORTED || err == ETIMEDOUT ||
        err == ENOTCONN || err == EIO)
      lost_why_ += std::string(" (") + std::strerror(err) + ")";
  }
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
    XSetIOErrorHandler(io_error);
  });
  if (display_) return true;
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) {
    why = "no display: DISPLAY is not set";
    return false;
  }
  name_ = name;
  // The attempt runs on a helper thread: a display that accepts the connection and
  // never answers would hold XOpenDisplay for ever. This thread only waits for it, with
  // a deadline, and stops waiting on a stop signal.
  auto a = std::make_shared<OpenAttempt>();
  std::thread([a, dname = name_] {
    block_console_signals();
    Display* d = nullptr;
    std::string w;
    open_display(dname, d, w);
    std::lock_guard<std::mutex> g(a->m);
    if (a->abandoned) {
      if (d) close_guarded(d);
      return;
    }
    a->display = d;
    a->why = w;
    a->done = true;
    a->cv.notify_one();
  }).detach();
  const auto deadline = Clock::now() + kOpenDeadline;
  std::unique_lock<std::mutex> l(a->m);
  while (!a->done) {
    const auto now = Clock::now();
    if (now >= deadline || stop_noted()) break;
    a->cv.wait_for(l, std::min<Clock::duration>(deadline - now, milliseconds(50)));
  }
  if (!a->done) {
    a->abandoned = true;
    why = stop_noted() ? "the opening of display " + name_ + " was given up: the run is stopped"
                       : "display " + name_ + " does not answer";
    return false;
  }
  if (!a->display) {
    why = a->why;
    return false;
  }
  Display* d = a->display;
  // The watchdog's own handle on the socket (see Watchdog).
  const int fd = fcntl(ConnectionNumber(d), F_DUPFD_CLOEXEC, 3);
  if (fd < 0) {
    why = std::string("display ") + name_ + ": " + std::strerror(errno);
    l.unlock();
    close_guarded(d);
    return false;
  }
  display_ = d;
  watch_fd_ = fd;
  lost_ = false;
  lost_why_.clear();
  return true;
}

Rect XShell::screen_bounds() const {
  Rect r;
  if (!display_ || lost_) return r;
  Display* d = dpy(display_);
  const int s = DefaultScreen(d);
  r.bottom = DisplayHeight(d, s);
  r.right = DisplayWidth(d, s);
  return r;
}

bool XShell::create(const Rect& content, std::string_view title, Painter& painter,
                    std::string& why) {
  if (!display_ || lost_) {
    why = lost_ ? lost_why_ : "no display";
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
  Visual* vis = DefaultVisual(d, s);
  const int depth = DefaultDepth(d, s);
  if (vis->c_class != TrueColor) {
    why = "the display has no true-colour visual";
    return false;
  }

  // The image as Xlib sees it (no exchange with the server): the painter's own pixels
  // where the visual lays them out the same, a converted copy otherwise.
  cairo_surface_t* img = painter.surface();
  cairo_surface_flush(img);
  direct_ = false;
  if (depth == 24 && vis->red_mask == 0xFF0000 && vis->green_mask == 0xFF00 &&
      vis->blue_mask == 0xFF) {
    image_ = XCreateImage(d, vis, static_cast<unsigned>(depth), ZPixmap, 0,
                          reinterpret_cast<char*>(cairo_image_surface_get_data(img)),
                          static_cast<unsigned>(w), static_cast<unsigned>(h), 32,
                          cairo_image_surface_get_stride(img));
    if (image_ && image_->bits_per_pixel == 32) {
      image_->byte_order = host_byte_order();
      direct_ = true;
    } else if (image_) {
      image_->data = nullptr;
      XDestroyImage(image_);
      image_ = nullptr;
    }
  }
  if (!image_) {
    image_ = XCreateImage(d, vis, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                          static_cast<unsigned>(w), static_cast<unsigned>(h), 32, 0);
    if (image_) {
      converted_ = static_cast<char*>(
          std::calloc(static_cast<std::size_t>(image_->bytes_per_line), static_cast<std::size_t>(h)));
      image_->data = converted_;
    }
    if (!image_ || !converted_) {
      release_image();
      why = "the drawing surface of the window could not be made";
      return false;
    }
  }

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

  Window win = 0;
  int xerr = 0;
  const bool ok = guarded([&] {
    g_last_error = 0;
    win = XCreateSimpleWindow(d, RootWindow(d, s), content.left, content.top,
                              static_cast<unsigned>(w), static_cast<unsigned>(h), 0,
                              BlackPixel(d, s), WhitePixel(d, s));
    XSync(d, False);
    xerr = g_last_error;
    if (!win || xerr != 0) {
      if (win) XDestroyWindow(d, win);
      XSync(d, False);
      return;
    }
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
    XChangeProperty(d, win, protocols, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&del), 1);
    XStoreName(d, win, plain.c_str());
    XChangeProperty(d, win, XInternAtom(d, "_NET_WM_NAME", False),
                    XInternAtom(d, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()),
                    static_cast<int>(utf8.size()));
    XSelectInput(d, win, ExposureMask | StructureNotifyMask);
    XMapRaised(d, win);
    gc_ = XCreateGC(d, win, 0, nullptr);
    XSync(d, False);
  });
  if (ok && (!win || xerr != 0)) {
    why = "the window could not be made (X error " + std::to_string(xerr) + ")";
    release_image();
    return false;
  }
  if (ok) window_ = win;

  // Wait (briefly) until the window is on the screen.
  const auto deadline = Clock::now() + std::chrono::seconds(3);
  bool mapped = false;
  while (ok && !mapped && !lost_ && Clock::now() < deadline && !stop_noted()) {
    XEvent ev;
    if (!guarded([&] { mapped = XCheckTypedWindowEvent(d, win, MapNotify, &ev); })) break;
    if (!mapped) {
      pollfd p{ConnectionNumber(d), POLLIN, 0};
      poll(&p, 1, 5);
    }
  }
  if (lost_) {
    why = lost_why_;
    window_ = 0;
    gc_ = nullptr;
    release_image();
    return false;
  }
  painter_ = &painter;
  dirty_ = true;
  flush();
  if (lost_) {
    why = lost_why_;
    window_ = 0;
    gc_ = nullptr;
    painter_ = nullptr;
    release_image();
    return false;
  }
  return true;
}

void XShell::release_image() {
  if (image_) {
    image_->data = nullptr;  // the painter's pixels, or converted_
    XDestroyImage(image_);   // memory only: no exchange with the server
    image_ = nullptr;
  }
  std::free(converted_);
  converted_ = nullptr;
  direct_ = false;
}

bool XShell::serve_events() {
  if (!is_open()) return false;
  Display* d = dpy(display_);
  const Window win = window_;
  int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
  const bool ok = guarded([&] {
    while (XPending(d) > 0) {
      XEvent ev;
      XNextEvent(d, &ev);
      if (ev.type == Expose && ev.xexpose.window == win) {
        x0 = std::min(x0, ev.xexpose.x);
        y0 = std::min(y0, ev.xexpose.y);
        x1 = std::max(x1, ev.xexpose.x + ev.xexpose.width);
        y1 = std::max(y1, ev.xexpose.y + ev.xexpose.height);
      }
      // ClientMessage WM_DELETE_WINDOW: the close button is ignored.
    }
  });
  if (!ok) return false;
  if (x1 > x0 && y1 > y0) paint(x0, y0, x1 - x0, y1 - y0);
  return !lost_;
}

void XShell::paint(int x, int y, int w, int h) {
  if (!is_open() || !image_ || !painter_) return;
  x = std::max(x, 0);
  y = std::max(y, 0);
  w = std::min(w, image_->width - x);
  h = std::min(h, image_->height - y);
  if (w <= 0 || h <= 0) return;
  cairo_surface_t* img = painter_->surface();
  cairo_surface_flush(img);
  if (!direct_) {
    const unsigned char* data = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    const Visual* vis = DefaultVisual(dpy(display_), DefaultScreen(dpy(display_)));
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) {
        std::uint32_t p;
        std::memcpy(&p, data + static_cast<std::ptrdiff_t>(j) * stride + 4 * i, 4);
        XPutPixel(image_, i, j,
                  channel((p >> 16) & 0xFF, vis->red_mask) |
                      channel((p >> 8) & 0xFF, vis->green_mask) |
                      channel(p & 0xFF, vis->blue_mask));
      }
    }
  }
  Display* d = dpy(display_);
  const Window win = window_;
  GC gc = static_cast<GC>(gc_);
  XImage* im = image_;
  guarded([&] {
    XPutImage(d, win, gc, im, x, y, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
    XFlush(d);
  });
  last_paint_ = Clock::now();
}

void XShell::paint_all() {
  if (!image_) return;
  dirty_ = false;
  paint(0, 0, image_->width, image_->height);
}

void XShell::synchronize() {
  if (!is_open()) return;
  dirty_ = true;
  // While the program draws for long, the window follows now and then.
  if (Clock::now() - last_paint_ < milliseconds(150)) return;
  if (!serve_events()) return;
  if (dirty_) paint_all();
}

void XShell::flush() {
  if (!is_open()) return;
  paint_all();
  Display* d = dpy(display_);
  guarded([&] { XSync(d, False); });
}

void XShell::wait_readable(int fd) {
  sigset_t stops, old;
  sigemptyset(&stops);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, sig);
  for (;;) {
    if (is_open()) {
      serve_events();
      if (dirty_) paint_all();
    }
    const bool x = is_open();
    pollfd p[2] = {{fd, POLLIN, 0}, {x ? ConnectionNumber(dpy(display_)) : -1, POLLIN, 0}};
    // A stop signal is taken either before the wait or during it, never just between
    // the look and the wait.
    pthread_sigmask(SIG_BLOCK, &stops, &old);
    if (stop_noted()) {
      pthread_sigmask(SIG_SETMASK, &old, nullptr);
      return;
    }
    const int n = ppoll(p, x ? 2 : 1, nullptr, &old);
    const int err = errno;
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (n < 0) {
      if (err == EINTR) continue;  // a stop signal is seen at the top of the loop
      return;                      // the read will tell what is wrong
    }
    if (p[0].revents) return;
    if (x && (p[1].revents & (POLLERR | POLLHUP | POLLNVAL))) {
      // The connection is closed: serving meets the loss. Were it not met, the shell is
      // given up all the same, so that this wait never turns round on a dead socket.
      serve_events();
      if (!lost_) mark_lost(0, 0);
    }
  }
}

void XShell::serve_for(int ms) {
  const auto until = Clock::now() + milliseconds(ms);
  for (;;) {
    if (!is_open()) return;
    serve_events();
    if (dirty_) paint_all();
    const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now()).count();
    if (left <= 0 || !is_open()) return;
    pollfd p{ConnectionNumber(dpy(display_)), POLLIN, 0};
    poll(&p, 1, static_cast<int>(std::min<long long>(left, 10)));
  }
}

Rect XShell::bounds(Region r) {
  Rect b;
  if (!is_open()) return b;
  Display* d = dpy(display_);
  const Window win = window_;
  bool got = false;
  long ext[4] = {0, 0, 0, 0};  // left, right, top, bottom
  const bool ok = guarded([&] {
    XWindowAttributes wa;
    if (!XGetWindowAttributes(d, win, &wa)) return;
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(d, win, wa.root, 0, 0, &x, &y, &child);
    b = {y, x, y + wa.height, x + wa.width};
    got = true;
    if (r == Region::content || r == Region::port) return;
    // The frame that a window manager puts around the content, if it says so.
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
  });
  if (!ok || !got) return Rect{};
  if (r == Region::content || r == Region::port) return b;
  const Rect frame = {b.top - static_cast<int>(ext[2]), b.left - static_cast<int>(ext[0]),
                      b.bottom + static_cast<int>(ext[3]), b.right + static_cast<int>(ext[1])};
  if (r == Region::structure) return frame;
  return {frame.top, frame.left, b.top, frame.right};  // title bar
}

void XShell::dispose() {
  if (display_ && !lost_) {
    Display* d = dpy(display_);
    const Window win = window_;
    GC gc = static_cast<GC>(gc_);
    if (guarded([&] {
          if (gc) XFreeGC(d, gc);
          if (win) XDestroyWindow(d, win);
          XSync(d, False);
        })) {
      // XCloseDisplay frees the display; a loss in its last exchange leaves it by the
      // jump, before anything is freed.
      bool closed = false;
      guarded([&] {
        XCloseDisplay(d);
        closed = true;
      });
      if (closed) display_ = nullptr;
    }
  }
  if (display_) lost_displays().push_back(display_);  // lost: let go, never touched again
  release_image();
  if (watch_fd_ >= 0) close(watch_fd_);  // the watchdog is disarmed: no guard is open
  watch_fd_ = -1;
  display_ = nullptr;
  window_ = 0;
  gc_ = nullptr;
  painter_ = nullptr;
  dirty_ = false;
}

}  // namespace torvanik::window
