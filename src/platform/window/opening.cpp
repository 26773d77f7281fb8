#include "platform/window/opening.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>

#include "console/write_all.h"
#include "platform/window/display_sockets.h"
#include "platform/window/stderr_catch.h"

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
// How long an opening given up waits for its dial to end once its connections are shut
// down (the X library returns at once; a look at what listens that was under way, within
// a second).
constexpr milliseconds kDialEnds{1500};
// The X library's dials of a display that cut its last one short after the set-up (each
// keeps a half-made display, about 56 kB on a server of one screen): made only once the
// program's own dial has found it answering, and at least kCutShortGap apart, so that an
// opening, dialled for one silence (10 s) from its first drop, makes at most 11 of them.
constexpr milliseconds kCutShortGap{1000};

// One attempt to open the display, made on a helper thread (it tries again where the
// server dropped the connection): whoever opens waits for it with a deadline. An attempt
// given up has its connections shut down, and its helper ends (end_dial); one whose
// helper waits on something that no connection's end reaches goes on, and the next
// opening of the same display takes it up. A late result that nobody waits for is closed
// by the helper itself.
struct OpenAttempt {
  explicit OpenAttempt(const std::string& n) : name(n), sockets(n) {}
  const std::string name;
  const DisplaySockets sockets;  // made before the helper starts
  std::atomic<int> tid{0};       // the helper's thread id
  // The connections that the server ended with no reply so far: each is a sign of life of
  // the server, heard by the waiting thread.
  std::atomic<unsigned long> drops{0};
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  bool abandoned = false;  // nobody waits for it
  // When the first connection of the opening that waits for it was ended with no reply
  // (none yet): the dialling ends one silence later. An opening that takes the attempt up
  // counts its own (`taken_up` tells the helper).
  std::optional<Clock::time_point> first_drop;
  bool taken_up = false;
  // Standard error while a dial writes it to memory: taken under `m` by the attempt's one
  // helper, and only while the attempt is not given up (so that an attempt given up never
  // takes it again); whoever gives the attempt up gives standard error back at once.
  StderrCatch stderr_catch;
  Display* display = nullptr;
  std::string why;
};

// The attempt given up last while its helper still ran, its dial not ended (null: none).
// What a helper may touch is never destroyed: a helper given up can end while the program
// exits, after the objects of static duration are gone.
std::mutex g_abandoned_m;
std::shared_ptr<OpenAttempt>& g_abandoned = *new std::shared_ptr<OpenAttempt>;

bool abandoned(OpenAttempt& a) {
  std::lock_guard<std::mutex> g(a.m);
  return a.abandoned;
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

// The one reason of a display that could not be opened, whichever way its dialling ended.
std::string cannot_open(const std::string& name) { return "cannot open display " + name; }

// One dial of a display: by the X library, the display opened (or the opening left by a
// jump, the server having answered the set-up), or by the program itself, whether the
// server answered a whole set-up and a request; either way, whether the server refused
// the connection (with its reason: what was written on standard error, caught meanwhile,
// stderr_catch.h).
struct Dial {
  Display* display = nullptr;
  bool left_by_jump = false;
  bool answered = false;
  bool refused = false;
  std::string reason;
  bool given_up = false;  // not dialled, or ended: the attempt is given up
};

Dial dial(OpenAttempt& a, const std::string& name, bool by_x_library) {
  Dial t;
  {
    std::lock_guard<std::mutex> g(a.m);
    if (a.abandoned) {
      t.given_up = true;
      return t;
    }
    a.stderr_catch.start();
  }
  if (by_x_library) {
    t.display = static_cast<Display*>(open_guarded(name.c_str(), t.left_by_jump));
    t.answered = t.display != nullptr;
  } else {
    t.answered = answers_a_request(name);
  }
  // Nothing when the attempt was given up meanwhile (standard error is back already): the
  // dial was then ended by whoever gave it up, and tells nothing of the server.
  std::string text;
  {
    std::lock_guard<std::mutex> g(a.m);
    a.stderr_catch.give_back(&text);
    t.given_up = a.abandoned;
  }
  if (text.empty()) return t;
  if (t.answered) {
    // Not a refusal: what was said goes where it would have gone.
    std::size_t done = 0;
    write_all(2, text.data(), text.size(), done);
  } else {
    t.refused = true;
    t.reason = reason_line(text);
  }
  return t;
}

// The displays (named without a screen) whose last opening by the X library was cut
// short by a loss after the server had answered the set-up, for the rest of the run or
// until the program's own dial finds them answering (never destroyed, as g_abandoned).
std::mutex g_cut_short_m;
std::set<std::string>& g_cut_short = *new std::set<std::string>;

bool cut_short(const std::string& name) {
  std::lock_guard<std::mutex> g(g_cut_short_m);
  return g_cut_short.count(name) > 0;
}

void note_cut_short(const std::string& name, bool cut) {
  std::lock_guard<std::mutex> g(g_cut_short_m);
  if (cut) {
    g_cut_short.insert(name);
  } else {
    g_cut_short.erase(name);
  }
}

// The helper's notes of a connection ended with no reply: the first one of the opening
// that waits (`first`: none yet), and each one as a sign of life.
void note_drop(OpenAttempt& a, Clock::time_point at, bool first) {
  if (first) {
    std::lock_guard<std::mutex> g(a.m);
    a.first_drop = at;
  }
  ++a.drops;
}

// The opening that waits is not the one that started the attempt (true once).
bool newly_taken_up(OpenAttempt& a) {
  std::lock_guard<std::mutex> g(a.m);
  return std::exchange(a.taken_up, false);
}

// The display, dialled until it opens, refuses the connection or has gone, or while it
// drops the connection. A server that refuses the connection has answered: no dial
// changes its answer. Where a dial failed with no answer, the opening dials the display's
// address itself (the X library tells nothing of what became of its connection, and the
// errno it leaves is that of whatever it called last):
//  - Something listens: the server took the connection and ended it with no reply, at
//    once, after it read the set-up, or before it answered the first request. It is
//    there: it resets after its last client left (on a busy machine that takes seconds,
//    and a connection made at the wrong moment is closed), and is dialled again for as
//    long as the silence allows, counted from the first drop, however fast it closes.
//    Each drop is heard as a sign of life by the thread that waits, so that the silence
//    cannot pass before the dialling has ended; and the thread that waits gives the
//    dialling up one pause after that silence, with a dial still under way on which the
//    server has sent nothing (a dial that receives the server's bytes goes on as any
//    opening that answers: open_display).
//  - Nothing listens: a server that is starting may not listen yet, and is dialled again
//    for kServerStarting; after a drop, it is a server that died (one that resets keeps
//    listening), and no dial brings it back.
// A server that answered the set-up and ended the connection before its first request
// was answered makes the X library's opening leave by a jump, which keeps the half-made
// display (liveness.h). Such a display is not dialled again by the X library until the
// program's own dial, which keeps nothing, has found it answering a whole set-up and a
// request: until then each of those dials is a drop, or tells that nothing listens, as
// the X library's would. This holds across openings, so that a server that always
// answers the set-up and then closes costs one half-made display in the whole run. Once
// the own dial is answered, the X library dials at once, but not sooner than kCutShortGap
// after its last dial that was cut short in this opening (the own dials wait meanwhile):
// a server that answers the program's dial and cuts the X library's short costs a
// bounded memory an opening, and one that serves again is opened by the opening under
// way, or by the next one. A dial that the opening ended as it gave the attempt up tells
// nothing of the server: it is neither a drop nor a dial cut short, and nothing is dialled
// after it.
void try_open(OpenAttempt& a, Clock::duration silence, Display*& d, std::string& why) {
  const std::string& name = a.name;
  newly_taken_up(a);  // where it runs again for an opening that took it up
  auto until = Clock::now() + kServerStarting;
  bool dropped = false;
  // The end of the X library's last dial cut short in this opening (long past: none).
  Clock::time_point last_cut{};
  const DisplayName parsed(name);
  const int screen = parsed.screen;
  const std::string& server = parsed.without_screen;
  for (;;) {
    Dial t;
    if (cut_short(server)) {
      // At most a second, and no longer than the attempt is waited for: one given up
      // meanwhile dials no more (dial).
      {
        std::unique_lock<std::mutex> l(a.m);
        a.cv.wait_until(l, last_cut + kCutShortGap, [&a] { return a.abandoned; });
      }
      t = dial(a, server, false);
      if (t.answered) {
        note_cut_short(server, false);
        continue;  // the X library dials it at once
      }
    } else {
      t = dial(a, screen < 0 ? name : server, true);
      if (t.display && screen >= 0) {
        // A screen that the display does not have: no retry helps. The display itself
        // stays open meanwhile (a server whose last client leaves resets, and does not
        // answer for a while).
        Display* b = t.display;
        if (screen >= ScreenCount(b)) {
          why = "display " + server + " has no screen " + std::to_string(screen);
          XCloseDisplay(b);
          return;
        }
        t = dial(a, name, true);
        XCloseDisplay(b);
      }
      if (t.display) {
        d = t.display;
        return;
      }
      if (t.left_by_jump && !t.given_up) {
        note_cut_short(server, true);
        last_cut = Clock::now();
      }
    }
    if (t.refused) {
      why = "display " + name + " refuses the connection";
      if (!t.reason.empty()) why += ": " + t.reason;
      return;
    }
    if (t.given_up) break;
    const auto ended = Clock::now();
    if (newly_taken_up(a)) {
      // Another opening waits for this dial now: its dialling is counted afresh.
      until = ended + kServerStarting;
      dropped = false;
      last_cut = {};
    }
    const bool listens = something_listens(parsed);
    if (dropped && !listens) break;
    if (listens) {
      if (!dropped) until = std::max(until, ended + silence);
      note_drop(a, ended, !dropped);
      dropped = true;
    }
    if (Clock::now() + kRedialPause >= until || stop_noted() || abandoned(a)) break;
    std::this_thread::sleep_for(kRedialPause);
  }
  why = cannot_open(name);
}

// The helper's end of an attempt: its result for whoever waits, or closed when nobody
// does. False, and the attempt goes on, where it failed and an opening took it up after
// its last dial: that failure, or the end of dialling given up, is not the new opening's
// (the helper dials again for it).
bool attempt_ended(const std::shared_ptr<OpenAttempt>& a, Display* d, const std::string& why) {
  {
    std::lock_guard<std::mutex> g(a->m);
    if (!d && a->taken_up && !a->abandoned) return false;
    a->done = true;
    a->cv.notify_all();
    if (!a->abandoned) {
      a->display = d;
      a->why = why;
      return true;
    }
  }
  if (d) XCloseDisplay(d);
  std::lock_guard<std::mutex> g(g_abandoned_m);
  if (g_abandoned == a) g_abandoned.reset();
  return true;
}

// An attempt given up ends its dial: its connections are shut down, so that the X
// library's wait on its server returns (as the loss of the connection), and its helper,
// which dials no more, ends within kDialEnds. Its sockets are shut down again at each
// look meanwhile (one made as the first was shut down). True where it has ended; false
// where the helper still waits on something that no connection's end reaches (a look-up
// of the display's host that hangs, a server's Unix socket whose queue of connections is
// full): the attempt is then left to itself, as open_display says. Where the process's
// sockets cannot be found (no /proc), nothing is shut down and nothing is awaited: the
// attempt is left to itself at once. On a stop signal, noted before the wait or during it,
// its connections are shut down and nothing more is awaited: the run ends at once.
bool end_dial(OpenAttempt& a) {
  const auto until = Clock::now() + kDialEnds;
  std::unique_lock<std::mutex> l(a.m);
  while (!a.done) {
    l.unlock();
    const bool found = a.sockets.shut_down();
    l.lock();
    if (a.done || !found || stop_noted() || Clock::now() >= until) break;
    a.cv.wait_for(l, kLookEvery);
  }
  return a.done;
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
      a->first_drop.reset();
      a->taken_up = true;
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
      do {
        try_open(*a, silence, d, w);
      } while (!attempt_ended(a, d, w));
    });
  }
  // The opening waits as long as the server is heard (up to the cap), and gives up when
  // nothing has moved on the display's connection for the silence allowed.
  const auto start = Clock::now();
  const auto end = start + cap;
  Silence quiet;
  quiet.restart(start, LinkMarks{0, 0, 0, 0, 0, 0, 0});
  unsigned long drops = a->drops;
  std::unique_lock<std::mutex> l(a->m);
  // The dialling of a server that drops the connection ends one pause after the silence
  // from its first drop, with the dial under way then where the server has sent nothing
  // on it: a dial that receives the server's bytes goes on under the silence and the cap.
  DialHeard under_way;
  const auto dialled_out = [&] {
    return a->first_drop && !under_way.heard() ? *a->first_drop + silence + kRedialPause : end;
  };
  while (!a->done) {
    const auto now = Clock::now();
    if (now >= end || now - quiet.since() >= silence || now >= dialled_out() || stop_noted())
      break;
    a->cv.wait_for(l, std::min<Clock::duration>({end - now, quiet.since() + silence - now,
                                                 dialled_out() - now, kLookEvery}));
    if (a->done) break;
    const auto looked = Clock::now();
    unsigned long long wait = 0;
    const LinkMarks marks = a->sockets.marks(a->tid, &wait);
    quiet.look(marks, looked);
    under_way.look(marks, wait);
    if (a->drops != drops) {
      drops = a->drops;
      quiet.heard(looked);
    }
  }
  if (!a->done) {
    const auto now = Clock::now();
    const bool silent = now - quiet.since() >= silence;
    // A server that dropped the connection ends as when the dialling ends by itself,
    // whichever of its silence and the end of its dialling came first.
    const bool dropping = a->first_drop && now < end;
    a->abandoned = true;
    a->stderr_catch.give_back();
    l.unlock();
    a->cv.notify_all();  // a helper that waits out its pause between dials
    if (!end_dial(*a)) {
      std::lock_guard<std::mutex> g(g_abandoned_m);
      g_abandoned = a;
    }
    if (stop_noted()) {
      why = "the opening of display " + name + " was given up: the run is stopped";
    } else if (dropping) {
      why = cannot_open(name);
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
