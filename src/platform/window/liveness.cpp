#include "platform/window/liveness.h"

#include <X11/Xlib.h>
#include <dirent.h>
#include <netinet/in.h>
#include <pthread.h>
#include <setjmp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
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
// Why the last opening on this thread failed (errno as the X library left it).
thread_local int t_open_errno = 0;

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

// XOpenDisplay on the opening thread, left by a jump when the connection is lost under
// it (the half-opened display is then let go). An opened display gets the exit handler
// that returns.
Display* open_guarded(const char* name) {
  sigjmp_buf env;
  t_open_display = nullptr;
  if (sigsetjmp(env, 0) != 0) {
    t_open_jump = nullptr;
    t_open_errno = t_io_errno;
    if (t_open_display) keep_left_display(t_open_display);
    t_open_display = nullptr;
    return nullptr;
  }
  t_open_jump = &env;
  errno = 0;
  Display* d = XOpenDisplay(name);
  t_open_errno = errno;
  t_open_jump = nullptr;
  if (d) XSetIOErrorExitHandler(d, io_error_exit, nullptr);
  return d;
}

// The display's own connection among the sockets that the opening made (Xlib does not
// tell its socket before the connection is made): what has moved on it, and the wakes of
// the thread that waits on it, tell whether the server still answers.
class DisplaySockets {
 public:
  explicit DisplaySockets(const std::string& name) : address_(name), before_(list()) {}
  LinkMarks marks(int tid) const {
    LinkMarks sum{0, 0, 0, 0, 0, 0, 0};
    bool found = false;
    for (int fd : list()) {
      if (std::find(before_.begin(), before_.end(), fd) != before_.end()) continue;
      struct stat st;
      // A descriptor closed and made again meanwhile is only read, never changed.
      if (fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode) || !address_.is_peer(fd)) continue;
      const LinkMarks m = link_marks(fd);
      sum.in += m.in;
      sum.out += m.out;
      sum.received += m.received;
      sum.acked += m.acked;
      sum.peer_unread += m.peer_unread;
      sum.descriptor_sum += fd + 1;
      found = true;
    }
    // The opening thread's wakes count while it has a connection to wait on.
    if (found && tid > 0) sum.wakes = wakes_of(tid);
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
  DisplayName address_;
  std::vector<int> before_;
};

// One attempt to open the display, made on a helper thread (it tries again where the
// server dropped the connection): whoever opens waits for it with a deadline. An attempt
// given up goes on while the X library waits on its server (no call stops it), and the
// next opening of the same display takes it up; a late result that nobody waits for is
// closed by the helper itself.
struct OpenAttempt {
  explicit OpenAttempt(const std::string& n) : name(n), sockets(n) {}
  const std::string name;
  const DisplaySockets sockets;  // made before the helper starts
  std::atomic<int> tid{0};       // the helper's thread id
  // Looks of the waiting thread that found a connection to the display: a try whose
  // connection was found had reached the server.
  std::atomic<unsigned long> seen{0};
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  bool abandoned = false;  // nobody waits for it
  Display* display = nullptr;
  std::string why;
};

// The attempt given up last while its helper still ran (null: none).
std::mutex g_abandoned_m;
std::shared_ptr<OpenAttempt> g_abandoned;

bool abandoned(OpenAttempt& a) {
  std::lock_guard<std::mutex> g(a.m);
  return a.abandoned;
}

void try_open(OpenAttempt& a, Clock::duration silence, Display*& d, std::string& why) {
  // A server that is starting may refuse connections for a moment: a few more tries,
  // within a bound well under the half second that a display where nothing listens
  // may cost. A server that took the connection and dropped it is there: it resets
  // after its last client left (on a busy machine that takes seconds, and a connection
  // made at the wrong moment is closed), and is tried again for as long as the silence
  // allows, counted from the drop.
  const std::string& name = a.name;
  auto until = Clock::now() + milliseconds(250);
  bool dropped = false;
  const DisplayName parsed(name);
  const int screen = parsed.screen;
  for (;;) {
    const unsigned long seen_before = a.seen;
    if (screen < 0) {
      d = open_guarded(name.c_str());
      if (d) return;
    } else if (Display* b = open_guarded(parsed.without_screen.c_str())) {
      // A screen that the display does not have: no retry helps. The display itself
      // stays open meanwhile (a server whose last client leaves resets, and does not
      // answer for a while).
      if (screen >= ScreenCount(b)) {
        why = "display " + parsed.without_screen + " has no screen " + std::to_string(screen);
        XCloseDisplay(b);
        return;
      }
      d = open_guarded(name.c_str());
      XCloseDisplay(b);
      if (d) return;
    }
    // Refused: nothing listens. After a drop, that is a server that died while it took
    // the connection (a server that resets keeps listening).
    const bool refused = t_open_errno == ECONNREFUSED || t_open_errno == ENOENT;
    if (dropped && refused) break;
    // A connection dropped by its server: reset (a Unix socket, a TCP connection read
    // at once), found unconnected (a TCP connection the X library looked at after), or
    // closed in order after the server read the set-up (an end of file, which leaves no
    // errno of its own: a connection that was found made, and not refused).
    if (t_open_errno == ECONNRESET || t_open_errno == EPIPE || t_open_errno == ENOTCONN ||
        (!refused && a.seen != seen_before)) {
      dropped = true;
      until = std::max(until, Clock::now() + silence);
    }
    if (Clock::now() + milliseconds(50) >= until || stop_noted() || abandoned(a)) break;
    usleep(50000);
  }
  why = "cannot open display " + name;
}

// The helper's end of an attempt: its result for whoever waits, or closed when nobody
// does.
void attempt_ended(const std::shared_ptr<OpenAttempt>& a, Display* d, const std::string& why) {
  {
    std::lock_guard<std::mutex> g(a->m);
    a->done = true;
    if (!a->abandoned) {
      a->display = d;
      a->why = why;
      a->cv.notify_one();
      return;
    }
  }
  if (d) XCloseDisplay(d);
  std::lock_guard<std::mutex> g(g_abandoned_m);
  if (g_abandoned == a) g_abandoned.reset();
}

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
  std::string host = name.substr(0, name.find(':'));
  const std::size_t slash = host.find('/');
  const std::string protocol = slash == std::string::npos ? "" : host.substr(0, slash);
  if (slash != std::string::npos) host.erase(0, slash + 1);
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
  if (ss.ss_family == AF_INET)
    return ntohs(reinterpret_cast<const sockaddr_in*>(&ss)->sin_port) == port;
  if (ss.ss_family == AF_INET6)
    return ntohs(reinterpret_cast<const sockaddr_in6*>(&ss)->sin6_port) == port;
  return false;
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

void arm_watchdog(int fd, Clock::time_point hard, Clock::duration silence) {
  Watchdog::get().arm(fd, this_thread_id(), hard, silence);
}

CallEnd disarm_watchdog() {
  return Watchdog::get().disarm();
}

void* open_display(const std::string& name, Clock::duration silence, Clock::duration cap,
                   std::string& why) {
  // An opening given up earlier whose helper still waits on the server: the same
  // display's opening takes it up (its server may have come back); another display's
  // would only wait behind it, on a lock of the X library, and fails at once.
  std::shared_ptr<OpenAttempt> a;
  {
    std::lock_guard<std::mutex> g(g_abandoned_m);
    a = g_abandoned;
  }
  if (a) {
    std::lock_guard<std::mutex> g(a->m);
    if (a->done) {
      a.reset();  // it ended meanwhile
    } else if (a->name != name) {
      why = "display " + name + " does not answer";
      return nullptr;
    } else {
      a->abandoned = false;
    }
  }
  if (!a) {
    // The attempt runs on a helper thread: a display that accepts the connection and
    // never answers would hold XOpenDisplay for ever. This thread only waits for it, with
    // a deadline, and stops waiting on a stop signal.
    a = std::make_shared<OpenAttempt>(name);
    start_helper([a, silence] {
      a->tid = this_thread_id();
      Display* d = nullptr;
      std::string w;
      try_open(*a, silence, d, w);
      attempt_ended(a, d, w);
    });
  }
  // The opening waits as long as the server is heard (up to the cap), and gives up when
  // nothing has moved on the display's connection for the silence allowed.
  const auto start = Clock::now();
  const auto end = start + cap;
  Silence quiet;
  quiet.restart(start, LinkMarks{0, 0, 0, 0, 0, 0, 0});
  std::unique_lock<std::mutex> l(a->m);
  while (!a->done) {
    const auto now = Clock::now();
    if (now >= end || now - quiet.since() >= silence || stop_noted()) break;
    a->cv.wait_for(
        l, std::min<Clock::duration>({end - now, quiet.since() + silence - now, milliseconds(50)}));
    if (a->done) break;
    const LinkMarks m = a->sockets.marks(a->tid);
    if (m.descriptor_sum != 0) ++a->seen;
    quiet.look(m, Clock::now());
  }
  if (!a->done) {
    const bool silent = Clock::now() - quiet.since() >= silence;
    a->abandoned = true;
    l.unlock();
    {
      std::lock_guard<std::mutex> g(g_abandoned_m);
      g_abandoned = a;
    }
    if (stop_noted()) {
      why = "the opening of display " + name + " was given up: the run is stopped";
    } else if (silent) {
      why = "display " + name + " does not answer";
    } else {
      why = "display " + name + " answers too slowly";  // it answered up to the cap
    }
    return nullptr;
  }
  if (!a->display) why = a->why;
  return a->display;
}

}  // namespace torvanik::window
