#include "platform/window/xshell.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>
#include <dirent.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <setjmp.h>
#include <sys/ioctl.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <sys/stat.h>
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

#include "platform/window/xshm.h"

namespace torvanik::window {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

std::once_flag g_xinit;
std::atomic<int> g_last_error{0};
// The last resource that a request of the program named and the server did not know (a
// window destroyed by another program): Bad Window or Bad Drawable.
std::atomic<unsigned long> g_unknown_resource{0};
std::atomic<int (*)()> g_stop_probe{nullptr};
std::atomic<bool> g_offer_shm{true};
// An opening given up while XOpenDisplay still waited on its server: its thread ends
// when the server answers or goes away. Until then no other opening is tried (it would
// only wait behind the first one, on a lock of the X library).
std::atomic<bool> g_opening_stuck{false};

bool stop_noted() {
  int (*p)() = g_stop_probe.load();
  return p && p() != 0;
}

Display* dpy(void* p) {
  return static_cast<Display*>(p);
}

// A lost connection: Xlib calls the I/O error handler, then the display's exit handler.
// Both return; Xlib then marks the display dead, and every later call on it returns at
// once. The thread that made the call finds the loss noted here.
thread_local bool t_io_error = false;
thread_local int t_io_errno = 0;
// Within XOpenDisplay, and only there, the handler cannot return: the display's own exit
// handler cannot be set before the display exists, and Xlib's default one ends the
// process. A loss in the opening therefore leaves XOpenDisplay by a jump back to the
// opening (nothing with a destructor lives between), with the half-made display noted.
thread_local sigjmp_buf* t_open_jump = nullptr;
thread_local Display* t_open_display = nullptr;

// A display left half-made by a jump out of XOpenDisplay. Xlib has no call that frees
// it: the jump left its lock taken (XCloseDisplay would wait on it for ever), and the
// calls that free a display's parts are Xlib's own. Its connection is closed here (the
// server sees the client go); its memory, a few tens of kilobytes, is kept in this list
// for the rest of the run, knowingly, and never used again.
void keep_left_display(Display* d) {
  static std::mutex m;
  static std::vector<Display*>* left = new std::vector<Display*>;  // never freed
  const int fd = ConnectionNumber(d);
  if (fd >= 0) close(fd);
  std::lock_guard<std::mutex> g(m);
  left->push_back(d);
}

// X protocol errors are recorded, never fatal: a window that cannot be made is
// reported by create() and the run goes on.
int record_x_error(Display*, XErrorEvent* e) {
  g_last_error = e->error_code;
  if (e->error_code == BadWindow || e->error_code == BadDrawable)
    g_unknown_resource = e->resourceid;
  return 0;
}

int io_error(Display* d) {
  t_io_error = true;
  t_io_errno = errno;
  if (t_open_jump) {
    t_open_display = d;
    siglongjmp(*t_open_jump, 1);
  }
  return 0;
}

void io_error_exit(Display*, void*) {}

// The stop signals and SIGPIPE belong to the main thread, which waits at the console:
// the helper threads of the window never take them.
void block_console_signals() {
  sigset_t s;
  sigemptyset(&s);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&s, sig);
  pthread_sigmask(SIG_BLOCK, &s, nullptr);
}

LinkMarks link_marks(int fd) {
  LinkMarks m;
  if (ioctl(fd, SIOCINQ, &m.in) != 0) m.in = 0;
  if (ioctl(fd, SIOCOUTQ, &m.out) != 0) m.out = 0;
  tcp_info ti{};
  socklen_t len = sizeof ti;
  if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &ti, &len) == 0 &&
      len >= offsetof(tcp_info, tcpi_bytes_received) + sizeof ti.tcpi_bytes_received) {
    m.received = ti.tcpi_bytes_received;
    m.acked = ti.tcpi_bytes_acked;
  }
  return m;
}

// Shuts the socket of a running Xlib call down when nothing has moved on it for the
// silence it was armed with (see LinkMarks), when a hard time bound passed, or when a
// stop signal came. Its thread never calls Xlib; it
// only ever shuts down a duplicate of the socket that the shell owns and closes only
// after disarming, so it cannot meet another file.
class Watchdog {
 public:
  static Watchdog& get() {
    static Watchdog* w = new Watchdog;  // never destroyed: its thread runs to the end
    return *w;
  }
  void arm(int fd, Clock::time_point hard, Clock::duration silence) {
    std::lock_guard<std::mutex> g(m_);
    if (!started_) {
      started_ = true;
      std::thread([this] { run(); }).detach();
    }
    fd_ = fd;
    hard_ = hard;
    silence_ = silence;
    quiet_since_ = Clock::now();
    marks_ = LinkMarks{};
    fired_ = 0;
    cv_.notify_one();
  }
  // 0 when it did not fire, 1 on silence or the hard bound, 2 on a stop signal.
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
      const LinkMarks m = link_marks(fd_);
      if (!(m == marks_)) {
        marks_ = m;
        quiet_since_ = now;
      }
      const int why = stop_noted() ? 2 : now - quiet_since_ >= silence_ || now >= hard_ ? 1 : 0;
      if (why != 0) {
        shutdown(fd_, SHUT_RDWR);
        fired_ = why;
        fd_ = -1;
        continue;
      }
      cv_.wait_for(l, milliseconds(50));
    }
  }
  std::mutex m_;
  std::condition_variable cv_;
  bool started_ = false;
  int fd_ = -1;
  Clock::time_point hard_{};
  Clock::duration silence_{};
  Clock::time_point quiet_since_{};
  LinkMarks marks_;
  int fired_ = 0;
};

// XOpenDisplay on the opening thread, left by a jump when the connection is lost under
// it (the half-opened display is then let go). An opened display gets the exit handler
// that returns.
Display* open_guarded(const char* name) {
  sigjmp_buf env;
  t_open_display = nullptr;
  if (sigsetjmp(env, 0) != 0) {
    t_open_jump = nullptr;
    if (t_open_display) keep_left_display(t_open_display);
    t_open_display = nullptr;
    return nullptr;
  }
  t_open_jump = &env;
  Display* d = XOpenDisplay(name);
  t_open_jump = nullptr;
  if (d) XSetIOErrorExitHandler(d, io_error_exit, nullptr);
  return d;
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

// The sockets that an opening made, found among the process's descriptors (Xlib does not
// tell its socket before the connection is made): what has moved on them together tells
// whether the server still answers.
class NewSockets {
 public:
  NewSockets() { before_ = list(); }
  LinkMarks marks() {
    LinkMarks sum{0, 0, 0, 0};
    for (int fd : list()) {
      if (std::find(before_.begin(), before_.end(), fd) != before_.end()) continue;
      struct stat st;
      if (fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
      // A descriptor closed and made again meanwhile is only read, never changed.
      const LinkMarks m = link_marks(fd);
      sum.in += m.in + fd;  // a new socket counts as a change
      sum.out += m.out;
      sum.received += m.received;
      sum.acked += m.acked;
    }
    return sum;
  }

 private:
  static std::vector<int> list() {
    std::vector<int> v;
    if (DIR* dir = opendir("/proc/self/fd")) {
      const int own = dirfd(dir);
      while (dirent* e = readdir(dir)) {
        if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
        const int fd = std::atoi(e->d_name);
        if (fd != own) v.push_back(fd);
      }
      closedir(dir);
    }
    return v;
  }
  std::vector<int> before_;
};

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
        XCloseDisplay(b);
        return;
      }
      d = open_guarded(name.c_str());
      XCloseDisplay(b);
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

// What one request costs on the wire, near enough for pacing.
constexpr long kFillBytes = 8;
constexpr long kColourBytes = 16;
constexpr long kPutHeader = 24;
constexpr long kSharedPut = 40;
constexpr long kAnswerBytes = 44;
constexpr int kMaxExposed = 32;

std::uint32_t* shadow_row(std::uint32_t* p, int stride, int y) {
  return p + static_cast<std::ptrdiff_t>(y) * stride;
}

}  // namespace

void XShell::set_stop_probe(int (*probe)()) {
  g_stop_probe = probe;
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
  Watchdog& w = Watchdog::get();
  t_io_error = false;
  w.arm(watch_fd_, hard, silence());
  op();
  const int fired = w.disarm();
  if (fired != 0 || t_io_error) {
    give_up(fired, t_io_error ? t_io_errno : 0);
    return false;
  }
  return true;
}

void XShell::give_up(int watchdog, int err) {
  if (lost_) return;
  // Every later call on the connection fails at once, even where Xlib has not met the
  // loss yet (a silent server).
  if (watch_fd_ >= 0) shutdown(watch_fd_, SHUT_RDWR);
  if (watchdog == 3) {
    lost_why_ = "the plot window was closed by another program";
  } else if (watchdog == 1) {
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
  if (g_opening_stuck) {
    why = "display " + name_ + " does not answer";
    return false;
  }
  // The attempt runs on a helper thread: a display that accepts the connection and
  // never answers would hold XOpenDisplay for ever. This thread only waits for it, with
  // a deadline, and stops waiting on a stop signal.
  auto a = std::make_shared<OpenAttempt>();
  NewSockets new_sockets;
  std::thread([a, dname = name_] {
    block_console_signals();
    Display* d = nullptr;
    std::string w;
    open_display(dname, d, w);
    std::lock_guard<std::mutex> g(a->m);
    if (a->abandoned) {
      if (d) XCloseDisplay(d);
      g_opening_stuck = false;
      return;
    }
    a->display = d;
    a->why = w;
    a->done = true;
    a->cv.notify_one();
  }).detach();
  // The opening waits as long as the server answers (up to kOpenCap), and gives up when
  // nothing has moved on the new connection for kOpenSilence.
  const auto start = Clock::now();
  const auto cap = start + kOpenCap;
  auto heard = start;
  LinkMarks last{0, 0, 0, 0};
  std::unique_lock<std::mutex> l(a->m);
  while (!a->done) {
    const auto now = Clock::now();
    if (now >= cap || now - heard >= kOpenSilence || stop_noted()) break;
    a->cv.wait_for(
        l, std::min<Clock::duration>({cap - now, heard + kOpenSilence - now, milliseconds(50)}));
    if (a->done) break;
    const LinkMarks m = new_sockets.marks();
    if (!(m == last)) {
      last = m;
      heard = Clock::now();
    }
  }
  if (!a->done) {
    a->abandoned = true;
    g_opening_stuck = true;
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
    XCloseDisplay(d);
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
        g_last_error = 0;
        xshm::attach(d, major, seg, id, true);
        XSync(d, False);
        err = g_last_error;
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
  if (DefaultVisual(d, s)->c_class != TrueColor) {
    why = "the display has no true-colour visual";
    return false;
  }
  // The window's own exchange: the server is given up when it is silent for
  // kOpenSilence, or when the exchange passes kOpenCap however it answers.
  const TimePoint hard = Clock::now() + kOpenCap;
  opening_ = true;
  painter_ = &painter;
  if (!make_shadow(why)) {
    drop_window();
    return false;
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
  const bool ok = guarded(
      [&] {
        g_last_error = 0;
        win = XCreateSimpleWindow(d, RootWindow(d, s), content.left, content.top,
                                  static_cast<unsigned>(w), static_cast<unsigned>(h), 0,
                                  BlackPixel(d, s), WhitePixel(d, s));
        // The atoms in one exchange.
        const char* names[] = {"WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_NAME",
                               "UTF8_STRING",  "_TORVANIK_ANSWER", "_NET_FRAME_EXTENTS"};
        Atom atoms[6] = {0, 0, 0, 0, 0, 0};
        XInternAtoms(d, const_cast<char**>(names), 6, False, atoms);
        if (t_io_error) return;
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
        xerr = g_last_error;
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
    drop_window();
    return false;
  }
  if (ok) window_ = win;
  g_unknown_resource = 0;
  geometry_known_ = false;
  foreground_set_ = false;
  sent_ = marked_ = answered_ = 0;
  asked_.clear();
  batch_ = kMinBatch;
  last_answer_ = TimePoint{};
  exposed_.clear();

  // Wait (briefly) until the window is on the screen.
  const TimePoint map_until = std::min(hard, Clock::now() + milliseconds(1000));
  bool mapped = false;
  while (ok && !mapped && !lost_ && Clock::now() < map_until && !stop_noted()) {
    XEvent ev;
    if (!guarded([&] { mapped = XCheckTypedWindowEvent(d, win, MapNotify, &ev); }, hard)) break;
    if (!mapped) {
      pollfd p{ConnectionNumber(d), POLLIN, 0};
      poll(&p, 1, 5);
    }
  }
  if (!lost_) attach_shared(hard);
  opening_ = false;
  // The first picture: the whole window, sent as any update is. What the first mapping
  // exposed is covered by it: exposures that the server made before its first request
  // are not served again.
  if (!lost_) {
    painter.damage().clear();
    first_serial_ = NextRequest(d);
    add_exposed(0, 0, w, h);
    update(true);
  }
  if (lost_) {
    why = lost_why_;
    drop_window();
    return false;
  }
  return true;
}

void XShell::drop_window() {
  opening_ = false;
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
  TimePoint began = TimePoint::max();
  guarded([&] {
    while (!t_io_error && XPending(d) > 0) {
      XEvent ev;
      XNextEvent(d, &ev);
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
        if (n > answered_ && n <= marked_) {
          while (!asked_.empty() && asked_.front().upto <= n) {
            began = std::min(began, asked_.front().began);
            asked_.erase(asked_.begin());
          }
          answered_ = n;
        }
      }
      // ClientMessage WM_DELETE_WINDOW: the close button is ignored.
    }
  });
  if (answered_ > before) paced(answered_ - before, began);
  // The window destroyed by another program: its DestroyNotify, or the error of a
  // request on it (the answers asked of it would never come).
  if (!lost_ && (destroyed || g_unknown_resource.load() == win)) give_up(3);
  return !lost_;
}

// The server has handled `bytes` more, sent from `began` on: the pace of the link sets
// the next batch to what the server handles in about kAnswerEvery. Answers read late (the
// program was busy) only make the pace seem slower.
void XShell::paced(unsigned long long bytes, TimePoint began) {
  const TimePoint now = Clock::now();
  if (began != TimePoint::max()) {
    // The server worked on these bytes from when they went out or the previous answer
    // came, whichever was later.
    const auto took = now - std::max(began, last_answer_);
    const double s = std::max(std::chrono::duration<double>(took).count(), 0.001);
    const double every = std::chrono::duration<double>(kAnswerEvery).count();
    batch_ =
        static_cast<long>(std::clamp(static_cast<double>(bytes) / s * every,
                                     static_cast<double>(kMinBatch), static_cast<double>(kBatch)));
  }
  last_answer_ = now;
}

// Bytes that moved on the connection either way since it was last looked at (the
// server took requests, or sent what was not read yet) count as a sign of life.
void XShell::heard_on_link() {
  if (watch_fd_ < 0) return;
  const LinkMarks m = link_marks(watch_fd_);
  if (!(m == link_marks_)) {
    link_marks_ = m;
    last_heard_ = Clock::now();
  }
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

// One rectangle of the shadow's pixels (within a guarded call).
void XShell::put(int x, int y, int w, int h) {
  Display* d = dpy(display_);
  GC gc = static_cast<GC>(gc_);
  const unsigned uw = static_cast<unsigned>(w), uh = static_cast<unsigned>(h);
  if (shm_attached_) {
    xshm::put(d, shm_major_, window_, gc, shadow_stride_, painter_->height(), x, y, w, h,
              image_->depth, shm_seg_);
    sent_ += kSharedPut;
  } else if (direct_) {
    XPutImage(d, window_, gc, image_, x, y, x, y, uw, uh);
    sent_ += kPutHeader + 4L * w * h;
  } else {
    for (int j = y; j < y + h; ++j) {
      const std::uint32_t* row = shadow_row(shadow_, shadow_stride_, j);
      for (int i = x; i < x + w; ++i)
        XPutPixel(converted_image_, i, j, pixel_of(row[i] & 0xFFFFFFu));
    }
    XPutImage(d, window_, gc, converted_image_, x, y, x, y, uw, uh);
    sent_ += kPutHeader + static_cast<long>(converted_image_->bits_per_pixel) / 8 * w * h;
  }
}

// Asks the server for an answer once it has handled all that was sent (within a guarded
// call): an event sent to the window itself comes back to its maker. `began`: when the
// batch that it closes started to go out.
bool XShell::send_marker(TimePoint began) {
  Display* d = dpy(display_);
  const Window win = window_;
  const Atom answer = marker_atom_;
  if (awaited() == 0) {  // the wait for the server starts now
    last_heard_ = Clock::now();
    link_marks_ = link_marks(watch_fd_);
  }
  sent_ += kAnswerBytes;
  const unsigned long long n = sent_;
  marked_ = n;
  asked_.push_back({n, began});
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
      give_up(2);
      return false;
    }
    if (now - last_heard_ >= silence() || now >= hard) {
      give_up(1);
      return false;
    }
    const auto left =
        std::min<Clock::duration>({last_heard_ + silence() - now, hard - now, milliseconds(50)});
    pollfd p{ConnectionNumber(dpy(display_)), POLLIN, 0};
    const int n =
        poll(&p, 1, static_cast<int>(std::chrono::duration_cast<milliseconds>(left).count()) + 1);
    if (n > 0) {
      last_heard_ = Clock::now();
      if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) {
        // The connection is closed: serving meets the loss; were it not met, the display
        // is given up all the same, so that no wait turns round on a dead socket.
        serve_events();
        give_up(0);
        return false;
      }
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
  // In batches, each followed by the question of its answer, with at most kWindow bytes
  // on their way.
  const std::size_t nf = ops_.fills.size(), np = ops_.puts.size();
  std::size_t fi = 0, pi = 0;
  while (fi < nf || pi < np) {
    const unsigned long long until = sent_ + static_cast<unsigned long long>(batch_);
    const TimePoint began = Clock::now();
    if (!guarded(
            [&] {
              for (; fi < nf && sent_ < until && !t_io_error; ++fi) {
                const FillOp& f = ops_.fills[fi];
                fill(f.rgb, f.x, f.y, f.w, f.h);
              }
              for (; fi == nf && pi < np && sent_ < until && !t_io_error; ++pi) {
                const PutOp& p = ops_.puts[pi];
                put(p.x, p.y, p.w, p.h);
              }
            },
            hard))
      return false;
    if (!send_marker(began)) return false;
    if (!wait_answers(static_cast<unsigned long long>(kWindow), hard)) return false;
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
      const auto left = std::clamp<Clock::duration>(last_heard_ + kSilence - Clock::now(),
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
      if (owed && Clock::now() - last_heard_ >= kSilence) give_up(1);
      continue;
    }
    if (p[0].revents) return;
    if (x && p[1].revents) {
      last_heard_ = Clock::now();
      if (p[1].revents & (POLLERR | POLLHUP | POLLNVAL)) {
        // The connection is closed: serving meets the loss. Were it not met, the shell is
        // given up all the same, so that this wait never turns round on a dead socket.
        serve_events();
        if (!lost_) give_up(0);
      }
    }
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
      last_heard_ = Clock::now();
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
  // same.
  Watchdog& w = Watchdog::get();
  if (d) w.arm(watch_fd_, Clock::now() + kSilence, kSilence);
  drop_window();  // a GC that a loss left is freed here
  if (d) {
    XCloseDisplay(d);
    w.disarm();
  }
  if (watch_fd_ >= 0) close(watch_fd_);  // the watchdog is disarmed: no call is watched
  watch_fd_ = -1;
  display_ = nullptr;
  exposed_.clear();
  sent_ = marked_ = answered_ = 0;
}

}  // namespace torvanik::window
