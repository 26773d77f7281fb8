#include "platform/window/xshell.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "platform/window/liveness.h"
#include "platform/window/opening.h"
#include "platform/window/xshm.h"

namespace torvanik::window {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

std::atomic<bool> g_offer_shm{true};
std::atomic<void (*)()> g_before_wait{nullptr};

Display* dpy(void* p) {
  return static_cast<Display*>(p);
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

// What one request costs on the wire, near enough for pacing.
constexpr long kFillBytes = 8;
constexpr long kColourBytes = 16;
constexpr long kPutHeader = 24;
constexpr long kSharedPut = 40;
constexpr long kAnswerBytes = 44;
constexpr int kMaxExposed = 32;

// A title in plain ASCII, for window managers that do not read UTF-8: one '?' for each
// character beyond ASCII.
std::string ascii_title(const std::string& utf8) {
  std::string plain;
  for (char c : utf8) {
    const unsigned char b = static_cast<unsigned char>(c);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte: its character has its '?'
    plain.push_back((b & 0x80) ? '?' : c);
  }
  return plain;
}

std::uint32_t* shadow_row(std::uint32_t* p, int stride, int y) {
  return p + static_cast<std::ptrdiff_t>(y) * stride;
}

}  // namespace

void XShell::set_stop_probe(int (*probe)()) {
  window::set_stop_probe(probe);
}
void XShell::set_before_wait(void (*hook)()) {
  g_before_wait = hook;
}
void XShell::offer_shared_memory(bool on) {
  g_offer_shm = on;
}

XShell::~XShell() {
  dispose();
}

template <typename Op>
bool XShell::guarded(Op&& op, TimePoint hard) {
  if (!display_ || lost_) return false;
  if (g_before_wait) g_before_wait();
  clear_connection_failed();
  arm_watchdog(watch_fd_, hard, kSilence);
  op();
  const CallEnd end = disarm_watchdog();
  if (end.fired) {
    give_up(*end.fired);
  } else if (connection_failed()) {
    give_up(Loss::connection, connection_errno());
  } else if (end.moved) {
    // What moved on the link while the call waited (a write that the link drained
    // slowly) is heard too: the waits that follow time the silence from it.
    heard_.heard(Clock::now());
  }
  return !lost_;
}

void XShell::give_up(Loss why, int err) {
  if (lost_) return;
  // Every later call on the connection fails at once, even where Xlib has not met the
  // loss yet (a silent server).
  if (watch_fd_ >= 0) shutdown(watch_fd_, SHUT_RDWR);
  lost_why_ = loss_text(why, name_, err);
  lost_ = true;
  loss_ = why;
}

bool XShell::lost(std::string& why) const {
  if (!lost_) return false;
  why = lost_why_;
  return true;
}

bool XShell::connect(std::string& why) {
  install_x_handlers();
  if (display_) return true;
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) {
    why = "no display: DISPLAY is not set";
    return false;
  }
  name_ = name;
  if (g_before_wait) g_before_wait();
  Display* d = dpy(open_display(name_, kSilence, kOpenCap, why));
  if (!d) return false;
  // The watchdog's own handle on the socket (see liveness.h).
  const int fd = fcntl(ConnectionNumber(d), F_DUPFD_CLOEXEC, 3);
  if (fd < 0) {
    why = std::string("display ") + name_ + ": " + std::strerror(errno);
    XCloseDisplay(d);
    return false;
  }
  display_ = d;
  watch_fd_ = fd;
  watch_shared_ = false;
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

bool XShell::make_shadow(std::string& why) {
  Display* d = dpy(display_);
  const int s = DefaultScreen(d);
  Visual* vis = DefaultVisual(d, s);
  const int depth = DefaultDepth(d, s);
  const int w = painter_->width(), h = painter_->height();
  cairo_surface_t* img = painter_->surface();
  cairo_surface_flush(img);
  shadow_stride_ = w;
  shadow_ = static_cast<std::uint32_t*>(
      std::calloc(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 4));
  if (!shadow_) {
    why = "the drawing surface of the window could not be made";
    return false;
  }
  // The shadow starts as the image: the first update sends it all (see create).
  const unsigned char* data = cairo_image_surface_get_data(img);
  const int stride = cairo_image_surface_get_stride(img);
  for (int j = 0; j < h; ++j)
    std::memcpy(shadow_row(shadow_, shadow_stride_, j),
                data + static_cast<std::ptrdiff_t>(j) * stride, static_cast<std::size_t>(w) * 4);
  // The shadow as Xlib sees it (no exchange with the server): its own pixels where the
  // visual lays them out the same, a converted copy otherwise.
  direct_ = false;
  if (depth == 24 && vis->red_mask == 0xFF0000 && vis->green_mask == 0xFF00 &&
      vis->blue_mask == 0xFF) {
    image_ = XCreateImage(d, vis, static_cast<unsigned>(depth), ZPixmap, 0,
                          reinterpret_cast<char*>(shadow_), static_cast<unsigned>(w),
                          static_cast<unsigned>(h), 32, w * 4);
    if (image_ && image_->bits_per_pixel == 32) {
      image_->byte_order = host_byte_order();
      direct_ = true;
      return true;
    }
    if (image_) {
      image_->data = nullptr;
      XDestroyImage(image_);
      image_ = nullptr;
    }
  }
  converted_image_ = XCreateImage(d, vis, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                                  static_cast<unsigned>(w), static_cast<unsigned>(h), 32, 0);
  if (converted_image_) {
    converted_ = static_cast<char*>(std::calloc(
        static_cast<std::size_t>(converted_image_->bytes_per_line), static_cast<std::size_t>(h)));
    converted_image_->data = converted_;
  }
  if (!converted_image_ || !converted_) {
    why = "the drawing surface of the window could not be made";
    return false;
  }
  return true;
}

// On a display reached through a local socket, the shadow moves into memory shared with
// the server: a rectangle then goes out as a short request. Where anything fails, the
// shadow stays where it is.
void XShell::attach_shared(TimePoint hard) {
  if (!direct_ || !g_offer_shm) return;
  Display* d = dpy(display_);
  sockaddr_storage ss{};
  socklen_t len = sizeof ss;
  if (getsockname(ConnectionNumber(d), reinterpret_cast<sockaddr*>(&ss), &len) != 0 ||
      ss.ss_family != AF_UNIX)
    return;
  int major = 0;
  if (!guarded([&] { major = xshm::query(d); }, hard) || major == 0) return;
  const int w = painter_->width(), h = painter_->height();
  const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (id < 0) return;
  void* addr = shmat(id, nullptr, 0);
  // Marked for removal at once, so that no end of the program (a kill included) leaves
  // it behind: it goes away once the program and the server have let it go. Linux lets
  // the server attach a segment so marked.
  shmctl(id, IPC_RMID, nullptr);
  if (addr == reinterpret_cast<void*>(-1)) return;
  const XID seg = XAllocID(d);
  int err = 0;
  const bool ok = guarded(
      [&] {
        clear_x_error();
        xshm::attach(d, major, seg, id, true);
        XSync(d, False);
        err = last_x_error();
      },
      hard);
  if (!ok || err != 0) {
    shmdt(addr);
    return;
  }
  // The shadow moves into the segment, rows as far apart as before.
  std::memcpy(addr, shadow_, bytes);
  std::free(shadow_);
  shadow_ = static_cast<std::uint32_t*>(addr);
  image_->data = static_cast<char*>(addr);
  shm_major_ = major;
  shm_seg_ = seg;
  shm_attached_ = true;
}

// Whether a window of the content rectangle can be made for `painter` on this display.
bool XShell::can_create(const Rect& content, const Painter& painter, std::string& why) const {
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
  if (DefaultVisual(d, DefaultScreen(d))->c_class != TrueColor) {
    why = "the display has no true-colour visual";
    return false;
  }
  return true;
}

// The window itself, titled, with its GC, in one exchange: made and on its way to the
// screen, or undone (`why` then says what failed, or why the display was lost).
bool XShell::make_window(const Rect& content, std::string_view title, TimePoint hard,
                         std::string& why) {
  Display* d = dpy(display_);
  const int s = DefaultScreen(d);
  const int w = content.right - content.left;
  const int h = content.bottom - content.top;
  // Title: UTF-8 for window managers that read it, plain ASCII otherwise.
  const std::string utf8 = utf8_text(title, 255);
  const std::string plain = ascii_title(utf8);
  Window win = 0;
  int xerr = 0;
  const bool ok = guarded(
      [&] {
        clear_x_error();
        win = XCreateSimpleWindow(d, RootWindow(d, s), content.left, content.top,
                                  static_cast<unsigned>(w), static_cast<unsigned>(h), 0,
                                  BlackPixel(d, s), WhitePixel(d, s));
        // The atoms in one exchange.
        const char* names[] = {"WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_NAME",
                               "UTF8_STRING",  "_TORVANIK_ANSWER", "_NET_FRAME_EXTENTS"};
        Atom atoms[6] = {0, 0, 0, 0, 0, 0};
        XInternAtoms(d, const_cast<char**>(names), 6, False, atoms);
        if (connection_failed()) return;
        marker_atom_ = atoms[4];
        frame_atom_ = atoms[5];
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
        XChangeProperty(d, win, atoms[0], XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&atoms[1]), 1);
        XStoreName(d, win, plain.c_str());
        XChangeProperty(d, win, atoms[2], atoms[3], 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(utf8.data()),
                        static_cast<int>(utf8.size()));
        XSelectInput(d, win, ExposureMask | StructureNotifyMask | PropertyChangeMask);
        XMapRaised(d, win);
        gc_ = XCreateGC(d, win, 0, nullptr);
        XSync(d, False);
        xerr = last_x_error();
      },
      hard);
  if (ok && (!win || xerr != 0 || !gc_)) {
    guarded(
        [&] {
          if (gc_) XFreeGC(d, static_cast<GC>(gc_));
          gc_ = nullptr;
          if (win) XDestroyWindow(d, win);
          XSync(d, False);
        },
        hard);
    why = "the window could not be made (X error " + std::to_string(xerr) + ")";
    return false;
  }
  if (!ok) {
    why = lost_why_;
    return false;
  }
  window_ = win;
  return true;
}

// A new window: nothing sent to it yet, nothing known of it.
void XShell::start_counts() {
  clear_unknown_resource();
  geometry_known_ = false;
  foreground_set_ = false;
  sent_ = marked_ = answered_ = 0;
  pacing_.reset();
  exposed_.clear();
}

// Waits (briefly) until the window is on the screen.
void XShell::wait_mapped(TimePoint hard) {
  Display* d = dpy(display_);
  const Window win = window_;
  const TimePoint map_until = std::min(hard, Clock::now() + milliseconds(1000));
  bool mapped = false;
  while (!mapped && !lost_ && Clock::now() < map_until && !stop_noted()) {
    XEvent ev;
    if (!guarded([&] { mapped = XCheckTypedWindowEvent(d, win, MapNotify, &ev); }, hard)) break;
    if (!mapped) {
      pollfd p{ConnectionNumber(d), POLLIN, 0};
      poll(&p, 1, 5);
    }
  }
}

// The first picture: the whole window, sent as any update is. What the first mapping
// exposed is covered by it: exposures that the server made before its first request are
// not served again.
void XShell::first_picture() {
  painter_->damage().clear();
  first_serial_ = NextRequest(dpy(display_));
  add_exposed(0, 0, painter_->width(), painter_->height());
  update(true);
}

bool XShell::create(const Rect& content, std::string_view title, Painter& painter,
                    std::string& why) {
  if (!can_create(content, painter, why)) return false;
  // The window's own exchange: the server is given up when it is silent for kSilence,
  // or when the exchange passes kOpenCap however it answers.
  const TimePoint hard = Clock::now() + kOpenCap;
  painter_ = &painter;
  if (!make_shadow(why) || !make_window(content, title, hard, why)) {
    drop_window();
    return false;
  }
  start_counts();
  wait_mapped(hard);
  if (!lost_) attach_shared(hard);
  if (!lost_) first_picture();
  if (lost_) {
    why = lost_why_;
    drop_window();
    return false;
  }
  return true;
}

void XShell::drop_window() {
  // A lost display takes no more requests; the GC's memory is the program's own.
  if (gc_ && display_) XFreeGC(dpy(display_), static_cast<GC>(gc_));
  gc_ = nullptr;
  window_ = 0;
  painter_ = nullptr;
  release_image();
}

void XShell::release_image() {
  if (image_) {
    image_->data = nullptr;  // the shadow, freed below
    XDestroyImage(image_);   // memory only: no exchange with the server
    image_ = nullptr;
  }
  if (converted_image_) {
    converted_image_->data = nullptr;
    XDestroyImage(converted_image_);
    converted_image_ = nullptr;
  }
  std::free(converted_);
  converted_ = nullptr;
  if (shm_attached_) {
    shmdt(shadow_);
  } else {
    std::free(shadow_);
  }
  shadow_ = nullptr;
  shm_attached_ = false;
  direct_ = false;
}

void XShell::add_exposed(int x, int y, int w, int h) {
  exposed_.push_back({y, x, y + h, x + w});
  if (static_cast<int>(exposed_.size()) <= kMaxExposed) return;
  // Many small parts: their box, once.
  Rect b = exposed_.front();
  for (const Rect& r : exposed_) {
    b.top = std::min(b.top, r.top);
    b.left = std::min(b.left, r.left);
    b.bottom = std::max(b.bottom, r.bottom);
    b.right = std::max(b.right, r.right);
  }
  exposed_.assign(1, b);
}

bool XShell::serve_events() {
  if (!is_open()) return false;
  Display* d = dpy(display_);
  const Window win = window_;
  const Atom answer = marker_atom_;
  bool destroyed = false;
  const unsigned long long before = answered_;
  int events = 0;
  guarded([&] {
    while (!connection_failed() && XPending(d) > 0) {
      XEvent ev;
      XNextEvent(d, &ev);
      ++events;
      if (ev.type == Expose && ev.xexpose.window == win) {
        // An exposure made before the first picture's first request is covered by it.
        if (static_cast<long>(ev.xexpose.serial - first_serial_) >= 0)
          add_exposed(ev.xexpose.x, ev.xexpose.y, ev.xexpose.width, ev.xexpose.height);
      } else if (ev.type == DestroyNotify && ev.xdestroywindow.window == win) {
        destroyed = true;
      } else if (((ev.type == ConfigureNotify || ev.type == ReparentNotify ||
                   ev.type == MapNotify || ev.type == GravityNotify) &&
                  ev.xany.window == win) ||
                 (ev.type == PropertyNotify && ev.xproperty.window == win &&
                  ev.xproperty.atom == frame_atom_)) {
        geometry_known_ = false;  // moved, or framed anew
      } else if (ev.type == ClientMessage && ev.xclient.window == win &&
                 ev.xclient.message_type == answer && ev.xclient.format == 32) {
        // The server has handled every request up to this answer's byte count.
        const unsigned long long n =
            (static_cast<unsigned long long>(ev.xclient.data.l[0]) & 0xFFFFFFFFull) |
            ((static_cast<unsigned long long>(ev.xclient.data.l[1]) & 0xFFFFFFFFull) << 32);
        if (n > answered_ && n <= marked_) answered_ = n;
      }
      // ClientMessage WM_DELETE_WINDOW: the close button is ignored.
    }
  });
  // Events that the X library read while it waited to write count as heard too.
  if (events > 0) heard_.heard(Clock::now());
  if (answered_ > before) pacing_.answered(answered_, answered_ - before);
  // The window destroyed by another program: its DestroyNotify, or the error of a
  // request on it (the answers asked of it would never come).
  if (!lost_ && (destroyed || unknown_resource() == win)) give_up(Loss::destroyed);
  return !lost_;
}

// Something came on the connection, as a wait for it was told (`revents` of its poll).
// A closed connection is met by serving its events; were the loss not met there, the
// display is given up all the same, so that no wait turns round on a dead socket.
bool XShell::came(short revents) {
  heard_.heard(Clock::now());
  if (revents & (POLLERR | POLLHUP | POLLNVAL)) {
    serve_events();
    give_up(Loss::connection);
  }
  return !lost_;
}

// Bytes that moved on the connection either way since it was last looked at (the
// server took requests, or sent what was not read yet) count as a sign of life.
void XShell::heard_on_link() {
  if (watch_fd_ >= 0) heard_.look(link_marks(watch_fd_), Clock::now());
}

unsigned long XShell::pixel_of(std::uint32_t rgb) const {
  if (direct_) return rgb;
  const Visual* vis = DefaultVisual(dpy(display_), DefaultScreen(dpy(display_)));
  return channel((rgb >> 16) & 0xFF, vis->red_mask) | channel((rgb >> 8) & 0xFF, vis->green_mask) |
         channel(rgb & 0xFF, vis->blue_mask);
}

// One filled rectangle (within a guarded call).
void XShell::fill(std::uint32_t rgb, int x, int y, int w, int h) {
  Display* d = dpy(display_);
  GC gc = static_cast<GC>(gc_);
  const unsigned long px = pixel_of(rgb);
  if (!foreground_set_ || px != foreground_) {
    XSetForeground(d, gc, px);
    foreground_ = px;
    foreground_set_ = true;
    sent_ += kColourBytes;
  }
  XFillRectangle(d, window_, gc, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
  sent_ += kFillBytes;
}

// The bytes that one rectangle of the shadow's pixels costs on the wire.
long XShell::put_bytes(int w, int h) const {
  if (shm_attached_) return kSharedPut;
  const long per_pixel = direct_ ? 4 : static_cast<long>(converted_image_->bits_per_pixel) / 8;
  return kPutHeader + per_pixel * w * h;
}

// One rectangle of the shadow's pixels (within a guarded call).
void XShell::put(int x, int y, int w, int h) {
  Display* d = dpy(display_);
  GC gc = static_cast<GC>(gc_);
  const unsigned uw = static_cast<unsigned>(w), uh = static_cast<unsigned>(h);
  if (shm_attached_) {
    xshm::put(d, shm_major_, window_, gc, shadow_stride_, painter_->height(), x, y, w, h,
              image_->depth, shm_seg_);
  } else if (direct_) {
    XPutImage(d, window_, gc, image_, x, y, x, y, uw, uh);
  } else {
    for (int j = y; j < y + h; ++j) {
      const std::uint32_t* row = shadow_row(shadow_, shadow_stride_, j);
      for (int i = x; i < x + w; ++i)
        XPutPixel(converted_image_, i, j, pixel_of(row[i] & 0xFFFFFFu));
    }
    XPutImage(d, window_, gc, converted_image_, x, y, x, y, uw, uh);
  }
  sent_ += static_cast<unsigned long long>(put_bytes(w, h));
}

// Asks the server for an answer once it has handled all that was sent (within a guarded
// call): an event sent to the window itself comes back to its maker. `began`: when the
// batch that it closes started to go out.
bool XShell::send_marker(TimePoint began) {
  Display* d = dpy(display_);
  const Window win = window_;
  const Atom answer = marker_atom_;
  const bool idle = awaited() == 0;
  if (idle) {  // the wait for the server starts now
    heard_.restart(Clock::now(), link_marks(watch_fd_));
  }
  sent_ += kAnswerBytes;
  const unsigned long long n = sent_;
  marked_ = n;
  pacing_.asked(n, began, idle);
  return guarded([&] {
    XEvent ev;
    std::memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = win;
    ev.xclient.message_type = answer;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(n & 0xFFFFFFFFull);
    ev.xclient.data.l[1] = static_cast<long>(n >> 32);
    XSendEvent(d, win, False, NoEventMask, &ev);
    XFlush(d);
  });
}

// Waits until at most `allowed` bytes sent are not yet handled by the server. The
// display is given up when nothing comes from it for kSilence (or by `hard`), or on a
// stop signal.
bool XShell::wait_answers(unsigned long long allowed, TimePoint hard) {
  while (!lost_ && awaited() > allowed) {
    if (!serve_events()) return false;
    if (awaited() <= allowed) break;
    const auto now = Clock::now();
    if (stop_noted()) {
      give_up(Loss::stop);
      return false;
    }
    if (now - heard_.since() >= kSilence || now >= hard) {
      give_up(now - heard_.since() >= kSilence ? Loss::silence : Loss::too_slow);
      return false;
    }
    const auto left =
        std::min<Clock::duration>({heard_.since() + kSilence - now, hard - now, milliseconds(50)});
    pollfd p{ConnectionNumber(dpy(display_)), POLLIN, 0};
    const int n =
        poll(&p, 1, static_cast<int>(std::chrono::duration_cast<milliseconds>(left).count()) + 1);
    if (n > 0) {
      if (!came(p.revents)) return false;
    } else {
      heard_on_link();
    }
  }
  return !lost_;
}

bool XShell::update(bool drain, TimePoint hard) {
  if (!is_open() || !painter_) return false;
  cairo_surface_t* img = painter_->surface();
  cairo_surface_flush(img);
  const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(img));
  const int stride = cairo_image_surface_get_stride(img) / 4;
  ops_.clear();
  diff_tiles(pixels, stride, shadow_, shadow_stride_, painter_->damage(), ops_);
  for (const Rect& r : exposed_)
    cover_rect(shadow_, shadow_stride_, painter_->width(), painter_->height(), r.left, r.top,
               r.right - r.left, r.bottom - r.top, ops_);
  exposed_.clear();
  ops_.finish();
  // In batches, each followed by the question of its answer, with at most on_their_way_
  // bytes on their way once a batch is sent.
  const std::size_t nf = ops_.fills.size(), np = ops_.puts.size();
  std::size_t fi = 0, pi = 0;
  while (fi < nf || pi < np) {
    const long batch = pacing_.batch();
    const auto room =
        static_cast<unsigned long long>(std::max(pacing_.on_their_way() - batch, 0L));
    if (!wait_answers(room, hard)) return false;
    const unsigned long long until = sent_ + static_cast<unsigned long long>(batch);
    const TimePoint began = Clock::now();
    if (!guarded(
            [&] {
              for (; fi < nf && sent_ < until && !connection_failed(); ++fi) {
                const FillOp& f = ops_.fills[fi];
                fill(f.rgb, f.x, f.y, f.w, f.h);
              }
              while (fi == nf && pi < np && sent_ < until && !connection_failed()) {
                // A rectangle larger than a batch goes out in bands of rows, a batch at most.
                PutOp& p = ops_.puts[pi];
                int rows = p.h;
                if (put_bytes(p.w, p.h) > batch) {
                  const long row = put_bytes(p.w, 1) - kPutHeader;
                  rows = static_cast<int>(
                      std::clamp((batch - kPutHeader) / row, 1L, static_cast<long>(p.h)));
                }
                put(p.x, p.y, p.w, rows);
                p.y += rows;
                p.h -= rows;
                if (p.h == 0) ++pi;
              }
            },
            hard))
      return false;
    if (!send_marker(began)) return false;
  }
  // A drain always hears from the server: a display that fell silent is found here,
  // where the program waits anyway, not later.
  if (drain && awaited() == 0 && !send_marker(Clock::now())) return false;
  if (drain && !wait_answers(0, hard)) return false;
  last_paint_ = Clock::now();
  return !lost_;
}

void XShell::synchronize() {
  if (!is_open()) return;
  // While the program draws for long, the window follows now and then.
  if (Clock::now() - last_paint_ < milliseconds(150)) return;
  if (!serve_events()) return;
  update(false);
}

void XShell::serve_and_update() {
  if (serve_events() && (!exposed_.empty() || painter_->damage().any())) update(false);
}

void XShell::flush() {
  if (!is_open()) return;
  if (!serve_events()) return;
  update(true);
}

void XShell::wait_readable(int fd) {
  sigset_t stops, old;
  sigemptyset(&stops);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, sig);
  for (;;) {
    if (is_open()) serve_and_update();
    const bool x = is_open();
    // While the server owes an answer, its silence is timed.
    const bool owed = x && awaited() > 0;
    timespec limit{0, 0};
    if (owed) {
      // The link is looked at now and then: bytes still leaving count as life too.
      const auto left = std::clamp<Clock::duration>(heard_.since() + kSilence - Clock::now(),
                                                    Clock::duration(0), milliseconds(500));
      const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
      limit.tv_sec = static_cast<time_t>(ns / 1000000000);
      limit.tv_nsec = static_cast<long>(ns % 1000000000);
    }
    pollfd p[2] = {{fd, POLLIN, 0}, {x ? ConnectionNumber(dpy(display_)) : -1, POLLIN, 0}};
    // A stop signal is taken either before the wait or during it, never just between
    // the look and the wait.
    pthread_sigmask(SIG_BLOCK, &stops, &old);
    if (stop_noted()) {
      pthread_sigmask(SIG_SETMASK, &old, nullptr);
      return;
    }
    const int n = ppoll(p, x ? 2 : 1, owed ? &limit : nullptr, &old);
    const int err = errno;
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (n < 0) {
      if (err == EINTR) continue;  // a stop signal is seen at the top of the loop
      return;                      // the read will tell what is wrong
    }
    if (n == 0) {
      if (owed) heard_on_link();
      if (owed && Clock::now() - heard_.since() >= kSilence) give_up(Loss::silence);
      continue;
    }
    if (p[0].revents) return;
    if (x && p[1].revents) came(p[1].revents);
  }
}

void XShell::serve_for(int ms) {
  const auto until = Clock::now() + milliseconds(ms);
  for (;;) {
    if (!is_open()) return;
    serve_and_update();
    const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now()).count();
    if (left <= 0 || !is_open()) return;
    pollfd p{ConnectionNumber(dpy(display_)), POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(std::min<long long>(left, 10))) > 0)
      heard_.heard(Clock::now());
  }
}

Rect XShell::bounds(Region r) {
  // The window's place and its frame are asked of the server once, and again only after
  // the server told of a change (a move, a new frame): on a distant display every
  // question costs a round trip.
  if (!serve_events() || !is_open()) return Rect{};
  if (!geometry_known_) {
    Display* d = dpy(display_);
    const Window win = window_;
    const Atom extents = frame_atom_;
    bool got = false;
    Rect b;
    long ext[4] = {0, 0, 0, 0};  // left, right, top, bottom
    const bool ok = guarded([&] {
      XWindowAttributes wa;
      if (!XGetWindowAttributes(d, win, &wa)) return;
      int x = 0, y = 0;
      Window child;
      XTranslateCoordinates(d, win, wa.root, 0, 0, &x, &y, &child);
      b = {y, x, y + wa.height, x + wa.width};
      got = true;
      // The frame that a window manager puts around the content, if it says so.
      Atom type;
      int format;
      unsigned long n = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(d, win, extents, 0, 4, False, XA_CARDINAL, &type, &format, &n, &after,
                             &data) == Success &&
          data) {
        if (type == XA_CARDINAL && format == 32 && n == 4) {
          const long* v = reinterpret_cast<const long*>(data);
          for (int i = 0; i < 4; ++i) ext[i] = v[i];
        }
        XFree(data);
      }
    });
    if (!ok || !got) return Rect{};
    content_box_ = b;
    frame_box_ = {b.top - static_cast<int>(ext[2]), b.left - static_cast<int>(ext[0]),
                  b.bottom + static_cast<int>(ext[3]), b.right + static_cast<int>(ext[1])};
    geometry_known_ = true;
  }
  if (r == Region::content || r == Region::port) return content_box_;
  if (r == Region::structure) return frame_box_;
  return {frame_box_.top, frame_box_.left, content_box_.top, frame_box_.right};  // title bar
}

bool XShell::give_up_watch_descriptor() {
  if (!display_ || watch_fd_ < 0 || watch_shared_) return false;
  close(watch_fd_);  // outside every call: the watchdog is not armed
  watch_fd_ = ConnectionNumber(dpy(display_));
  watch_shared_ = true;
  return true;
}

void XShell::dispose() {
  Display* d = dpy(display_);
  if (d && !lost_) {
    const bool shared = shm_attached_;
    const int major = shm_major_;
    const XID seg = shm_seg_;
    guarded([&] {
      if (shared) xshm::detach(d, major, seg);
      if (gc_) XFreeGC(d, static_cast<GC>(gc_));
      gc_ = nullptr;
      if (window_) XDestroyWindow(d, window_);
      XFlush(d);  // closing waits for the server to have handled all of it
    });
  }
  // Closing frees all that Xlib holds for the display. After a loss the connection is
  // shut down and marked dead: the calls return at once; the watchdog stands by all the
  // same, on a duplicate again where one can be had (the closing closes the connection's
  // own descriptor under it).
  if (d && watch_shared_) {
    const int fd = fcntl(ConnectionNumber(d), F_DUPFD_CLOEXEC, 3);
    if (fd >= 0) {
      watch_fd_ = fd;
      watch_shared_ = false;
    }
  }
  if (d) arm_watchdog(watch_fd_, Clock::now() + kSilence, kSilence);
  drop_window();  // a GC that a loss left is freed here
  if (d) {
    XCloseDisplay(d);
    disarm_watchdog();
  }
  // The watchdog is disarmed: no call is watched.
  if (watch_fd_ >= 0 && !watch_shared_) close(watch_fd_);
  watch_fd_ = -1;
  watch_shared_ = false;
  display_ = nullptr;
  exposed_.clear();
  sent_ = marked_ = answered_ = 0;
}

}  // namespace torvanik::window
