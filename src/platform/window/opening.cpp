#include "platform/window/opening.h"

#include <X11/Xlib.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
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
  // Standard error's own file while a dial writes its standard error to memory (-1:
  // none); whoever gives the attempt up gives standard error back at once.
  int own_stderr = -1;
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

// ---- what a server that refuses the connection says
// A server that refuses the connection answers its set-up with a reply that says Failed
// or Authenticate, and a reason ("Authorization required, but no authorization protocol
// specified", "Invalid MIT-MAGIC-COOKIE-1 key", "Maximum number of clients reached"). The
// X library writes that reason on standard error and fails as it fails for a connection
// that ended with no reply at all (a server that resets): the reason is the one thing
// that tells them apart. While the X library opens a display, standard error is a file
// in memory (all the program's threads wait meanwhile); what the X library wrote there
// is the server's reason when the opening failed, and is passed on to standard error when
// it succeeded.

// Standard error to a file in memory, under the attempt's lock, by the attempt's one
// helper (so that an attempt given up never takes it again). Left as it is when no
// descriptor is left: a refusal then looks like a drop.
void stderr_to_memory(OpenAttempt& a) {
  const int mem = memfd_create("x-setup-reason", MFD_CLOEXEC);
  if (mem < 0) return;
  const int own = fcntl(2, F_DUPFD_CLOEXEC, 3);
  if (own < 0 || dup2(mem, 2) < 0) {
    if (own >= 0) close(own);
    close(mem);
    return;
  }
  close(mem);
  a.own_stderr = own;
}

// Standard error given back (under the attempt's lock), where it is in memory; with
// `text`, what was written there meanwhile.
void stderr_given_back(OpenAttempt& a, std::string* text = nullptr) {
  if (a.own_stderr < 0) return;
  if (text) {
    char buf[4096];
    for (off_t at = 0; at < static_cast<off_t>(64 * 1024);) {
      const ssize_t k = pread(2, buf, sizeof buf, at);
      if (k <= 0) break;
      text->append(buf, static_cast<std::size_t>(k));
      at += k;
    }
  }
  dup2(a.own_stderr, 2);
  close(a.own_stderr);
  a.own_stderr = -1;
}

// The reason of a refusal as one line of plain text: a control character, or a run of
// them (the line ends), is one blank; a byte beyond ASCII is '?'. At most 255 characters,
// as a Failed reply holds.
std::string reason_line(const std::string& text) {
  std::string r;
  for (char c : text) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) {
      if (!r.empty() && r.back() != ' ') r.push_back(' ');
    } else {
      r.push_back(b >= 0x80 ? '?' : c);
    }
  }
  while (!r.empty() && r.back() == ' ') r.pop_back();
  if (r.size() > 255) r.resize(255);
  return r;
}

// One dial of a display by the X library: the display opened, or the errno it left, and
// whether the server refused the connection (with its reason).
struct Dial {
  Display* display = nullptr;
  int err = 0;
  bool refused = false;
  std::string reason;
  bool given_up = false;  // not dialled: the attempt is given up
};

Dial dial(OpenAttempt& a, const std::string& name) {
  Dial t;
  {
    std::lock_guard<std::mutex> g(a.m);
    if (a.abandoned) {
      t.given_up = true;
      return t;
    }
    stderr_to_memory(a);
  }
  t.display = static_cast<Display*>(open_guarded(name.c_str(), t.err));
  // Nothing when the attempt was given up meanwhile (standard error is back already).
  std::string text;
  {
    std::lock_guard<std::mutex> g(a.m);
    stderr_given_back(a, &text);
  }
  if (text.empty()) return t;
  if (t.display) {
    // Not a refusal: what the X library said goes where it would have gone.
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t k = write(2, text.data() + done, text.size() - done);
      if (k < 0 && errno == EINTR) continue;
      if (k <= 0) break;
      done += static_cast<std::size_t>(k);
    }
  } else {
    t.refused = true;
    t.reason = reason_line(text);
  }
  return t;
}

// The display, dialled until it opens, refuses the connection or has gone, or while it
// drops the connection. A server that is starting may not listen yet: it is dialled again
// for kServerStarting. A server that refuses the connection has answered: no dial changes its
// answer. A server that took the connection and ended it with no reply is there: it
// resets after its last client left (on a busy machine that takes seconds, and a
// connection made at the wrong moment is closed), and is dialled again for as long as
// the silence allows, counted from the first drop.
void try_open(OpenAttempt& a, Clock::duration silence, Display*& d, std::string& why) {
  const std::string& name = a.name;
  auto until = Clock::now() + kServerStarting;
  bool dropped = false;
  const DisplayName parsed(name);
  const int screen = parsed.screen;
  for (;;) {
    const unsigned long seen_before = a.seen;
    Dial t = dial(a, screen < 0 ? name : parsed.without_screen);
    if (t.display && screen >= 0) {
      // A screen that the display does not have: no retry helps. The display itself
      // stays open meanwhile (a server whose last client leaves resets, and does not
      // answer for a while).
      Display* b = t.display;
      if (screen >= ScreenCount(b)) {
        why = "display " + parsed.without_screen + " has no screen " + std::to_string(screen);
        XCloseDisplay(b);
        return;
      }
      t = dial(a, name);
      XCloseDisplay(b);
    }
    if (t.display) {
      d = t.display;
      return;
    }
    if (t.refused) {
      why = "display " + name + " refuses the connection";
      if (!t.reason.empty()) why += ": " + t.reason;
      return;
    }
    if (t.given_up) break;
    // Nothing listens. After a drop, that is a server that died while it took the
    // connection (a server that resets keeps listening).
    const bool nothing_listens = t.err == ECONNREFUSED || t.err == ENOENT;
    if (dropped && nothing_listens) break;
    // A connection dropped by its server: reset (a Unix socket, a TCP connection read
    // at once), found unconnected (a TCP connection the X library looked at after), or
    // closed in order after the server read the set-up (an end of file, which leaves no
    // errno of its own: a connection that was found made, where something listened).
    if (t.err == ECONNRESET || t.err == EPIPE || t.err == ENOTCONN ||
        (!nothing_listens && a.seen != seen_before)) {
      if (!dropped) until = std::max(until, Clock::now() + silence);
      dropped = true;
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
      why = loss_text(Loss::silence, name);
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
    stderr_given_back(*a);
    l.unlock();
    {
      std::lock_guard<std::mutex> g(g_abandoned_m);
      g_abandoned = a;
    }
    if (stop_noted()) {
      why = "the opening of display " + name + " was given up: the run is stopped";
    } else {
      // Silent, or it answered up to the cap.
      why = loss_text(silent ? Loss::silence : Loss::too_slow, name);
    }
    return nullptr;
  }
  if (!a->display) why = a->why;
  return a->display;
}

}  // namespace torvanik::window
