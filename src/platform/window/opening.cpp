#include "platform/window/opening.h"

#include <X11/Xlib.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace torvanik::window {

namespace {

using std::chrono::milliseconds;

// The bounds of the opening's tries. A server that is starting may refuse connections
// for a moment: it is dialled again for kServerStarting, well under the half second that
// a display where nothing listens may cost; the tries are kRedialPause apart. The
// waiting thread looks at the connection every kLookEvery.
constexpr milliseconds kServerStarting{250};
constexpr milliseconds kRedialPause{50};
constexpr milliseconds kLookEvery{50};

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
  auto until = Clock::now() + kServerStarting;
  bool dropped = false;
  const DisplayName parsed(name);
  const int screen = parsed.screen;
  for (;;) {
    const unsigned long seen_before = a.seen;
    int err = 0;
    if (screen < 0) {
      d = static_cast<Display*>(open_guarded(name.c_str(), err));
      if (d) return;
    } else if (Display* b =
                   static_cast<Display*>(open_guarded(parsed.without_screen.c_str(), err))) {
      // A screen that the display does not have: no retry helps. The display itself
      // stays open meanwhile (a server whose last client leaves resets, and does not
      // answer for a while).
      if (screen >= ScreenCount(b)) {
        why = "display " + parsed.without_screen + " has no screen " + std::to_string(screen);
        XCloseDisplay(b);
        return;
      }
      d = static_cast<Display*>(open_guarded(name.c_str(), err));
      XCloseDisplay(b);
      if (d) return;
    }
    // Refused: nothing listens. After a drop, that is a server that died while it took
    // the connection (a server that resets keeps listening).
    const bool refused = err == ECONNREFUSED || err == ENOENT;
    if (dropped && refused) break;
    // A connection dropped by its server: reset (a Unix socket, a TCP connection read
    // at once), found unconnected (a TCP connection the X library looked at after), or
    // closed in order after the server read the set-up (an end of file, which leaves no
    // errno of its own: a connection that was found made, and not refused).
    if (err == ECONNRESET || err == EPIPE || err == ENOTCONN ||
        (!refused && a.seen != seen_before)) {
      dropped = true;
      until = std::max(until, Clock::now() + silence);
    }
    if (Clock::now() + kRedialPause >= until || stop_noted() || abandoned(a)) break;
    std::this_thread::sleep_for(kRedialPause);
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
        l, std::min<Clock::duration>({end - now, quiet.since() + silence - now, kLookEvery}));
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
