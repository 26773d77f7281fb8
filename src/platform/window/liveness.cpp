#include "platform/window/liveness.h"

#include "platform/window/half_made.h"

#include <X11/Xlib.h>
#include <netinet/in.h>
#include <pthread.h>
#include <setjmp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace torvanik::window {

namespace {

using std::chrono::milliseconds;

std::atomic<int> g_last_error{0};
// The last resource that a request of the program named and the server did not know (a
// window destroyed by another program): Bad Window or Bad Drawable.
std::atomic<unsigned long> g_unknown_resource{0};
std::atomic<int (*)()> g_stop_probe{nullptr};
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
// for the rest of the run, knowingly, and never used again, and so is what the X library
// was building when the jump came (half_made.h).
std::mutex g_left_m;
std::vector<Display*>* g_left = new std::vector<Display*>;  // never freed

void keep_left_display(Display* d) {
  const int fd = ConnectionNumber(d);
  if (fd >= 0) close(fd);
  std::lock_guard<std::mutex> g(g_left_m);
  g_left->push_back(d);
}

// X protocol errors are recorded, never fatal: a window that cannot be made is
// reported by its maker and the run goes on.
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

// Shuts the socket of a running Xlib call down when nothing has moved on it for the
// silence it was armed with (see LinkMarks), when a hard time bound passed, or when a
// stop signal came. Its thread never calls Xlib; it only ever shuts down a duplicate of
// the socket that the shell owns and closes only after disarming, so it cannot meet
// another file.
class Watchdog {
 public:
  static Watchdog& get() {
    static Watchdog* w = new Watchdog;  // never destroyed: its thread runs to the end
    return *w;
  }
  void arm(int fd, int tid, Clock::time_point hard, Clock::duration silence) {
    std::lock_guard<std::mutex> g(m_);
    if (!started_) {
      started_ = true;
      start_helper([this] { run(); });
    }
    fd_ = fd;
    tid_ = tid;
    hard_ = hard;
    silence_ = silence;
    quiet_.restart(Clock::now(), LinkMarks{});
    fired_.reset();
    looks_ = 0;
    moved_ = false;
    ++armed_;
    if (idle_) cv_.notify_one();
  }
  CallEnd disarm() {
    std::lock_guard<std::mutex> g(m_);
    fd_ = -1;
    const CallEnd end{fired_, moved_};
    fired_.reset();
    return end;
  }

 private:
  // Looks at the armed call every 50 ms, the first time 50 ms after it began (most calls
  // have ended by then). The marks are read without the lock, so that arming and
  // disarming never wait for a look; a call ended or armed anew meanwhile drops the look.
  void run() {
    std::unique_lock<std::mutex> l(m_);
    for (;;) {
      if (fd_ < 0) {
        idle_ = true;
        cv_.wait(l);
        idle_ = false;
        continue;
      }
      const unsigned long armed = armed_;
      cv_.wait_for(l, milliseconds(50));
      if (fd_ < 0 || armed != armed_) continue;
      const int fd = fd_, tid = tid_;
      l.unlock();
      const LinkMarks m = link_marks(fd, tid);  // reads only: harmless on a closed fd
      const auto now = Clock::now();
      l.lock();
      if (fd_ < 0 || armed != armed_) continue;
      // The first look only sets what later looks compare with.
      const auto before = quiet_.since();
      quiet_.look(m, now);
      if (looks_++ > 0 && quiet_.since() != before) moved_ = true;
      if (stop_noted()) {
        fired_ = Loss::stop;
      } else if (now - quiet_.since() >= silence_) {
        fired_ = Loss::silence;
      } else if (now >= hard_) {
        fired_ = Loss::too_slow;
      }
      if (fired_) {
        shutdown(fd_, SHUT_RDWR);
        fd_ = -1;
      }
    }
  }
  std::mutex m_;
  std::condition_variable cv_;
  bool started_ = false;
  bool idle_ = false;
  unsigned long armed_ = 0;  // calls armed so far
  int looks_ = 0;            // looks at the call armed last
  bool moved_ = false;       // something moved on its link after the first look
  int fd_ = -1;
  int tid_ = 0;
  Clock::time_point hard_{};
  Clock::duration silence_{};
  Silence quiet_;
  std::optional<Loss> fired_;
};

}  // namespace

DisplayName::DisplayName(const std::string& name) : without_screen(name) {
  const std::size_t colon = name.rfind(':');
  if (colon == std::string::npos) return;
  const std::size_t dot = name.find('.', colon);
  if (dot != std::string::npos && dot + 1 < name.size()) {
    int s = 0;
    for (std::size_t i = dot + 1; i < name.size() && s >= 0; ++i)
      s = name[i] < '0' || name[i] > '9' || s > 100000 ? -1 : s * 10 + (name[i] - '0');
    screen = s;
    if (screen >= 0) without_screen = name.substr(0, dot);
  }
  std::size_t i = colon + 1;
  int n = 0;
  bool digits = false;
  for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && n < 100000; ++i) {
    n = n * 10 + (name[i] - '0');
    digits = true;
  }
  if (!digits) return;
  number = n;
  // The host runs to the last colon, as the X library reads it: an IPv6 address holds
  // colons of its own, and may stand in brackets.
  host = name.substr(0, colon);
  const std::size_t slash = host.rfind('/');
  if (slash != std::string::npos) {
    protocol = host.substr(0, slash);
    host.erase(0, slash + 1);
  }
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  local = protocol == "unix" || (protocol.empty() && (host.empty() || host == "unix"));
  unix_name = "/tmp/.X11-unix/X" + std::to_string(n);
  port = 6000 + n;
}

bool DisplayName::is_peer(int fd) const {
  sockaddr_storage ss{};
  socklen_t len = sizeof ss;
  if (number < 0 || getpeername(fd, reinterpret_cast<sockaddr*>(&ss), &len) != 0) return false;
  if (ss.ss_family == AF_UNIX) {
    const auto* u = reinterpret_cast<const sockaddr_un*>(&ss);
    const std::size_t path = offsetof(sockaddr_un, sun_path);
    if (len <= path) return false;
    std::string peer(u->sun_path, len - path);
    if (!peer.empty() && peer[0] == '\0') peer.erase(0, 1);  // an abstract name
    peer = peer.c_str();                                     // a path ends at its NUL
    return local && peer == unix_name;
  }
  // Over the internet families, a TCP connection to the display's port (a UDP socket
  // connected there is none).
  if (!is_tcp(fd)) return false;
  if (ss.ss_family == AF_INET)
    return ntohs(reinterpret_cast<const sockaddr_in*>(&ss)->sin_port) == port;
  if (ss.ss_family == AF_INET6)
    return ntohs(reinterpret_cast<const sockaddr_in6*>(&ss)->sin6_port) == port;
  return false;
}

std::string loss_text(Loss why, const std::string& display, int err) {
  switch (why) {
    case Loss::destroyed:
      return "the plot window was closed by another program";
    case Loss::silence:
      return "display " + display + " does not answer";
    case Loss::too_slow:
      return "display " + display + " answers too slowly";
    case Loss::stop:
      return "the connection to display " + display + " was given up: the run is stopped";
    case Loss::connection:
      break;
  }
  std::string text = "the connection to display " + display + " was lost";
  // errno tells why only when it is an error of the connection itself; anything else is
  // left over from an earlier call.
  if (err == EPIPE || err == ECONNRESET || err == ECONNABORTED || err == ETIMEDOUT ||
      err == ENOTCONN || err == EIO)
    text += std::string(" (") + std::strerror(err) + ")";
  return text;
}

void install_x_handlers() {
  static std::once_flag once;
  std::call_once(once, [] {
    XInitThreads();
    XSetErrorHandler(record_x_error);
    XSetIOErrorHandler(io_error);
  });
}

int last_x_error() {
  return g_last_error;
}
void clear_x_error() {
  g_last_error = 0;
}
unsigned long unknown_resource() {
  return g_unknown_resource;
}
void clear_unknown_resource() {
  g_unknown_resource = 0;
}
bool connection_failed() {
  return t_io_error;
}
int connection_errno() {
  return t_io_errno;
}
void clear_connection_failed() {
  t_io_error = false;
}

void set_stop_probe(int (*probe)()) {
  g_stop_probe = probe;
}
bool stop_noted() {
  int (*p)() = g_stop_probe.load();
  return p && p() != 0;
}

void start_helper(std::function<void()> body) {
  sigset_t s, old;
  sigemptyset(&s);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&s, sig);
  pthread_sigmask(SIG_BLOCK, &s, &old);
  struct Restore {
    const sigset_t& old;
    ~Restore() { pthread_sigmask(SIG_SETMASK, &old, nullptr); }
  } restore{old};
  std::thread(std::move(body)).detach();
}

void* open_guarded(const char* name, bool& left_by_jump) {
  sigjmp_buf env;
  t_open_display = nullptr;
  left_by_jump = false;
  if (sigsetjmp(env, 0) != 0) {
    t_open_jump = nullptr;
    half_made::keep();
    if (t_open_display) keep_left_display(t_open_display);
    t_open_display = nullptr;
    left_by_jump = true;
    return nullptr;
  }
  t_open_jump = &env;
  half_made::begin();
  Display* d = XOpenDisplay(name);
  half_made::end();
  t_open_jump = nullptr;
  if (d) XSetIOErrorExitHandler(d, io_error_exit, nullptr);
  return d;
}

std::size_t half_made_kept() {
  std::lock_guard<std::mutex> g(g_left_m);
  return g_left->size();
}

void arm_watchdog(int fd, Clock::time_point hard, Clock::duration silence) {
  Watchdog::get().arm(fd, this_thread_id(), hard, silence);
}

CallEnd disarm_watchdog() {
  return Watchdog::get().disarm();
}

}  // namespace torvanik::window
