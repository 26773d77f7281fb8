// The opening of a display against a server of the test's own that speaks only the
// connection set-up (and, where it accepts it, answers at most a request for the input
// focus), on the Unix socket of a free display number, at its abstract name alone, or at
// its TCP port: a server that refuses the connection has answered (no second dial, its
// reason in the text of the failure, and nothing of it on the standard error); a server
// that drops every connection, at once, after it read the set-up, after it held it a
// while, or once it answered the set-up, is dialled again within one silence counted from
// the first drop, whatever the user's home holds, and given up with one reason; one that
// answers the set-up and then closes costs one half-made display in the run, and the run
// keeps a bounded number of them whatever the server does; one that no longer listens
// after a drop is given up at once; one that starts to listen a moment late is reached; a
// server that answers the set-up without end is given up at the bound of the opening, as
// too slow, and standard error is back at once. An opening given up ends its dial, and the
// next one dials afresh. A display that opens (a real server, through a link that holds
// its answer back) passes on what was written on standard error meanwhile. The bounds are
// the test's own (a silence of 2 to 3 s, a cap of a few seconds), so that no case takes
// long.
#include "platform/window/opening.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>

#include "display_socket.h"
#include "eventually.h"
#include "holding.h"
#include "name_server.h"
#include "own_server.h"
#include "platform/window/display_sockets.h"
#include "platform/window/liveness.h"
#include "tcp_state.h"
#include "test_link.h"
#include "test_listener.h"
#include "x_front.h"
#include "x_wire.h"

namespace {

using qztest::kEstablished;
using qztest::kSynSent;
using qztest::recv_all;
using qztest::send_all;
using qztest::tcp_state;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

double seconds_since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}
double seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// An opening of the display `name`, given up after `silence` with nothing from it or
// after `cap`: its display (null on failure), why it failed, and how long it took.
struct Opened {
  void* display;
  std::string why;
  double took;
  Clock::time_point began;
};
Opened timed_open(const std::string& name, Clock::duration silence, Clock::duration cap) {
  Opened o{nullptr, "", 0, Clock::now()};
  o.display = torvanik::window::open_display(name, silence, cap, o.why);
  o.took = seconds_since(o.began);
  return o;
}

// What the server does with each connection, once it has read the set-up and `after`
// has passed since the connection was made.
enum class Way {
  refuse,        // answers Failed with `reason`, then closes
  authenticate,  // answers Authenticate with `reason`, then closes
  drop,     // closes, with no reply
  trickle,  // answers Success with a long reply, one byte every 50 ms, and closes after 6 s
  close_at_once,  // closes the connection as soon as it is made, its set-up unread
  // Closes the first connection with no reply, and holds every later one without a word
  // (a server whose reset outlasts the silence).
  drop_first,
  // Answers Success with a display of one screen, then closes at the first request (a
  // server that dies at that moment): the X library's opening leaves by its jump.
  accept_then_close,
  // The same, but answers each request for the input focus, and closes at any other
  // request: a server that answers the program's own dial and cuts the X library's short.
  accept_answering_focus,
};

// Where and when the server listens.
struct Listening {
  bool tcp = false;       // at the display's port on 127.0.0.1, not on its Unix socket
  bool abstract = false;  // at the abstract name of its Unix socket alone, no socket file
  bool local_name = false;  // over TCP, named ":N" (that number has no Unix socket)
  milliseconds from{0};   // bound at once, but listening only this long after it was made
  int connections = 0;    // no longer listening after this many connections (0: to the end)
};

// A server's answer Success to a little-endian set-up: a display of one screen
// (1024x768, depth 24, one TrueColor visual), as the X library and its connection
// library read it.
std::vector<unsigned char> success_reply() {
  std::vector<unsigned char> r;
  const auto u8 = [&](unsigned v) { r.push_back(static_cast<unsigned char>(v)); };
  const auto u16 = [&](unsigned v) { u8(v & 0xFF); u8(v >> 8); };
  const auto u32 = [&](unsigned v) { u16(v & 0xFFFF); u16(v >> 16); };
  u8(1), u8(0), u16(11), u16(0), u16(0);  // Success, 11.0, the length set below
  u32(1), u32(0x00200000), u32(0x001FFFFF), u32(0);  // release, resource ids, motion buffer
  u16(4), u16(65535), u8(1), u8(1);  // vendor's length, request length, screens, formats
  u8(0), u8(0), u8(32), u8(32), u8(8), u8(255), u32(0);  // byte orders, units, keycodes
  for (char c : std::string("test")) u8(static_cast<unsigned char>(c));
  u8(24), u8(32), u8(32), u8(0), u32(0);  // the format of depth 24
  // The screen: root, colormap, white, black, input masks, size in pixels and in mm,
  // installed maps, root visual, backing stores, save unders, root depth, depths.
  u32(0x100), u32(0x20), u32(0xFFFFFF), u32(0), u32(0);
  u16(1024), u16(768), u16(270), u16(203), u16(1), u16(1), u32(0x21);
  u8(0), u8(0), u8(24), u8(1);
  u8(24), u8(0), u16(1), u32(0);  // depth 24, one visual
  u32(0x21), u8(4), u8(8), u16(256), u32(0xFF0000), u32(0xFF00), u32(0xFF), u32(0);
  const std::size_t words = (r.size() - 8) / 4;
  r[6] = static_cast<unsigned char>(words & 0xFF);
  r[7] = static_cast<unsigned char>(words >> 8);
  return r;
}

class SetupServer {
 public:
  SetupServer(Way way, milliseconds after, std::string reason = "", Listening where = {})
      : way_(way), after_(after), reason_(std::move(reason)), where_(where),
        // Apart from the numbers of the Unix sockets: the X library tries a local display
        // over TCP too, where its Unix socket does not listen.
        listener_(where.tcp ? qztest::DisplaySocket::tcp_from(800 + static_cast<int>(getpid() % 90),
                                                              90, where.from.count() == 0,
                                                              where.local_name)
                            : qztest::DisplaySocket::listen_from(
                                  900 + static_cast<int>(getpid() % 90), 90,
                                  where.from.count() == 0, where.abstract)) {
    listener_.start([this](int k) { return take(k); }, [this](int c, int k) { serve(c, k); },
                    where_.connections,
                    where_.from.count() > 0 ? made_at_ + where_.from : Clock::time_point{});
  }
  ~SetupServer() { listener_.end(); }
  const std::string& display() const { return listener_.display(); }
  // The connections made so far, once it has taken them all and at least `at_least` have
  // come (or after testwait::kPatience: those taken then).
  int connections(int at_least = 0) const {
    testwait::eventually([&] { return listener_.caught_up() && made_ >= at_least; });
    return made_;
  }
  // When connection `k` was made (as it was taken), once it was.
  Clock::time_point made(int k) const {
    connections(k + 1);
    std::lock_guard<std::mutex> g(m_);
    return static_cast<std::size_t>(k) < made_times_.size() ? made_times_[static_cast<std::size_t>(k)]
                                                          : Clock::time_point::max();
  }
  // When it began to listen.
  Clock::time_point listening_since() const { return listener_.listening_since(); }
  // When it closed with no reply the first connection made at `t` or later (Way::drop and
  // Way::close_at_once; the time is noted before the close).
  Clock::time_point first_drop_from(Clock::time_point t) const {
    std::lock_guard<std::mutex> g(m_);
    Clock::time_point first = Clock::time_point::max();
    for (const Dropped& d : dropped_)
      if (d.made >= t) first = std::min(first, d.dropped);
    return first;
  }

 private:
  void sleep_until(Clock::time_point t) const { listener_.sleep_until(t); }
  // Connection `k` as it is taken: when it was made.
  bool take(int k) {
    const auto now = Clock::now();
    std::lock_guard<std::mutex> g(m_);
    made_times_.resize(static_cast<std::size_t>(k) + 1, now);
    if (way_ == Way::close_at_once) dropped_.push_back({now, now});
    ++made_;
    return way_ != Way::close_at_once;
  }
  void serve(int c, int k) {
    const bool first = k == 0;
    Clock::time_point made;
    {
      std::lock_guard<std::mutex> g(m_);
      made = made_times_[static_cast<std::size_t>(k)];
    }
    const auto due = made + after_;
    if (way_ == Way::drop_first) {
      if (!first) sleep_until(Clock::now() + std::chrono::hours(1));
      shutdown(c, SHUT_RDWR);
      return;
    }
    unsigned char head[12];
    if (!recv_all(c, head, sizeof head)) return;
    // The set-up is little-endian here (the X library's, on this machine's byte order).
    std::vector<unsigned char> auth(xwire::setup_rest(head));
    if (!auth.empty() && !recv_all(c, auth.data(), auth.size())) return;
    sleep_until(due);
    if (way_ == Way::drop) {
      {
        std::lock_guard<std::mutex> g(m_);
        dropped_.push_back({made, Clock::now()});
      }
      shutdown(c, SHUT_RDWR);
      return;
    }
    if (way_ == Way::accept_then_close || way_ == Way::accept_answering_focus) {
      accept(c);
      return;
    }
    // Failed gives the reason's length in its second byte; Authenticate gives only the
    // words that follow, so that its reason is read with its padding.
    const std::size_t padded = (reason_.size() + 3) / 4 * 4;
    const bool refusal = way_ != Way::trickle;
    const unsigned words = refusal ? static_cast<unsigned>(padded / 4) : 60000u;
    unsigned char reply[8] = {static_cast<unsigned char>(way_ == Way::refuse ? 0 : way_ == Way::authenticate ? 2 : 1),
                              static_cast<unsigned char>(way_ == Way::refuse ? reason_.size() : 0),
                              11, 0, 0, 0,
                              static_cast<unsigned char>(words & 0xFF),
                              static_cast<unsigned char>(words >> 8)};
    if (!send_all(c, reply, sizeof reply)) return;
    if (refusal) {
      std::string r = reason_;
      r.resize(padded, '\0');
      send_all(c, r.data(), r.size());
      shutdown(c, SHUT_RDWR);
      return;
    }
    // The rest of a reply that does not end within the opening's bound: one byte at a
    // time, for 6 s; then the server gives the slow connection up.
    for (int k = 0; k < 120 && !listener_.ending(); ++k) {
      const char zero = 0;
      if (!send_all(c, &zero, 1)) return;
      std::this_thread::sleep_for(milliseconds(50));
    }
    shutdown(c, SHUT_RDWR);
  }

  // Success, then the requests read one by one (each is read whole): a request for the
  // input focus is answered where the server answers it, any other ends the connection.
  void accept(int c) {
    const std::vector<unsigned char> setup = success_reply();
    if (!send_all(c, setup.data(), setup.size())) return;
    for (unsigned sequence = 1;; ++sequence) {
      unsigned char head[4];
      if (!recv_all(c, head, sizeof head)) return;
      if (way_ != Way::accept_answering_focus || !xwire::bare_focus_request(head, false)) break;
      unsigned char reply[32] = {1, 0, static_cast<unsigned char>(sequence & 0xFF),
                                 static_cast<unsigned char>(sequence >> 8 & 0xFF)};
      reply[8] = 1;  // the focus: PointerRoot
      if (!send_all(c, reply, sizeof reply)) return;
    }
    shutdown(c, SHUT_RDWR);
  }

  Way way_;
  milliseconds after_;
  std::string reason_;
  Listening where_;
  const Clock::time_point made_at_ = Clock::now();
  mutable std::mutex m_;
  std::atomic<int> made_{0};
  std::vector<Clock::time_point> made_times_;  // of each connection, as it was taken
  struct Dropped {
    Clock::time_point made, dropped;
  };
  std::vector<Dropped> dropped_;
  qztest::Listener listener_;  // last: it ends before what its services use
};

// The standard error of the test process, in a file for the time of an opening.
class StderrFile {
 public:
  StderrFile() {
    std::fflush(stderr);
    char name[] = "/tmp/opening_stderr_XXXXXX";
    file_ = mkstemp(name);
    unlink(name);
    own_ = dup(2);
    dup2(file_, 2);
  }
  ~StderrFile() { give_back(); }
  // Standard error back; what was written to it meanwhile.
  std::string give_back() {
    std::string text;
    if (own_ < 0) return text;
    dup2(own_, 2);
    close(own_);
    own_ = -1;
    char buf[4096];
    ssize_t k;
    for (off_t at = 0; (k = pread(file_, buf, sizeof buf, at)) > 0; at += k) text.append(buf, k);
    close(file_);
    return text;
  }

 private:
  int file_ = -1, own_ = -1;
};

struct Refusal {
  const char* what;
  Way way;
  milliseconds after;
  std::string reason;  // as the server sends it
  std::string said;    // as the failure says it
};

TEST(Opening, ServerThatRefusesTheConnectionHasAnsweredAtOnceWithItsReason) {
  const Refusal cases[] = {
      {"at once", Way::refuse, milliseconds(0), "Maximum number of clients reached",
       "Maximum number of clients reached"},
      {"after a second", Way::refuse, milliseconds(1000), "Invalid MIT-MAGIC-COOKIE-1 key",
       "Invalid MIT-MAGIC-COOKIE-1 key"},
      // A reason is shown as one line of plain text: no control character reaches the
      // console, a byte beyond ASCII is a '?'.
      {"a reason of two lines", Way::refuse, milliseconds(0),
       std::string("Authorization required,\n\x1b[31mbut none \xc3\xa9 given\n"),
       "Authorization required, [31mbut none ?? given"},
      // Of a reason longer than a Failed reply holds, the first 255 characters.
      {"authenticate, a long reason", Way::authenticate, milliseconds(0),
       "Needs a key: " + std::string(300, 'k'), "Needs a key: " + std::string(242, 'k')},
      // A reason with nothing to show: the refusal alone.
      {"a reason of no text", Way::refuse, milliseconds(0), "\r\n", ""},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    SetupServer server(c.way, c.after, c.reason);
    ASSERT_FALSE(server.display().empty()) << "no free display number";
    StderrFile err;
    const Opened o = timed_open(server.display(), std::chrono::seconds(2), std::chrono::seconds(8));
    const std::string written = err.give_back();
    EXPECT_EQ(o.display, nullptr);
    EXPECT_EQ(o.why, "display " + server.display() + " refuses the connection" +
                         (c.said.empty() ? "" : ": " + c.said));
    EXPECT_EQ(server.connections(), 1) << "the refusal was taken for a drop";
    EXPECT_LT(o.took, std::chrono::duration<double>(c.after).count() + 0.8);
    EXPECT_EQ(written, "") << "the reason was written on the standard error";
  }
}

// The user's home and authority file pointing at nothing while it lives: the X library
// then looks for an authority file that is not there before each dial.
class NoAuthority {
 public:
  NoAuthority() {
    for (Saved& v : saved_) {
      const char* now = std::getenv(v.name);
      v.had = now != nullptr;
      if (v.had) v.value = now;
    }
    setenv("HOME", "/nonexistent", 1);
    setenv("XAUTHORITY", "/nonexistent/.Xauthority", 1);
  }
  ~NoAuthority() {
    for (const Saved& v : saved_) {
      if (v.had)
        setenv(v.name, v.value.c_str(), 1);
      else
        unsetenv(v.name);
    }
  }

 private:
  struct Saved {
    const char* name;
    bool had = false;
    std::string value;
  };
  Saved saved_[2] = {{"HOME", false, {}}, {"XAUTHORITY", false, {}}};
};

struct Closing {
  const char* what;
  Way way;
  milliseconds after;  // from the connection to its close
  Listening where;
};

// A server that takes each connection and closes it with no reply, however fast it
// closes, on either socket, and whatever the user's home holds: a server that is there
// (one that resets closes the connections made meanwhile), dialled again for the silence
// allowed (2 s here) from its first drop, however many drops follow, and given up with one
// reason. One that starts to listen a moment late is dialled for the silence from its
// first drop, not from the start.
TEST(Opening, ServerThatClosesEveryConnectionIsDialledForTheSilenceFromTheFirstDrop) {
  NoAuthority nothing;
  const milliseconds now(0);
  const Closing cases[] = {
      {"closed at once, Unix socket", Way::close_at_once, now, {}},
      {"closed at once, TCP", Way::close_at_once, now, {.tcp = true}},
      {"closed once the set-up was read, Unix socket", Way::drop, now, {}},
      {"closed once the set-up was read, TCP", Way::drop, now, {.tcp = true}},
      {"closed 300 ms after the set-up was read", Way::drop, milliseconds(300), {}},
      {"closed at once, listening after 100 ms", Way::close_at_once, now,
       {.from = milliseconds(100)}},
      // A local name whose Unix socket is absent is dialled over TCP too, by the X
      // library and by the program's own look at what listens.
      {"closed once the set-up was read, TCP only, named :N", Way::drop, now,
       {.tcp = true, .local_name = true}},
      // A server whose socket file was removed (a cleaner of /tmp) still listens at its
      // abstract name, which the X library tries first.
      {"closed once the set-up was read, abstract name only", Way::drop, now,
       {.abstract = true}},
  };
  for (const Closing& c : cases) {
    SCOPED_TRACE(c.what);
    SetupServer server(c.way, c.after, "", c.where);
    ASSERT_FALSE(server.display().empty()) << "no free display number";
    const Opened o = timed_open(server.display(), std::chrono::seconds(2), std::chrono::seconds(8));
    EXPECT_GE(server.connections(3), 3) << "the drops were not dialled again";
    const double first = seconds(o.began, server.first_drop_from(o.began));
    EXPECT_EQ(o.display, nullptr);
    EXPECT_EQ(o.why, "cannot open display " + server.display());
    // Dialled until one pause (50 ms) before the silence has passed since the first drop.
    EXPECT_GE(o.took, first + 1.9) << "given up before the silence had passed";
    EXPECT_LT(o.took, first + 3.5) << "the redials went on past one silence from the first drop";
  }
}

// A server that starts: nothing listens at first, and the opening dials again for a
// quarter of a second. One that listens 100 ms late is reached (here it refuses the
// connection); where nothing listens, the opening is given up after that quarter of a
// second, not at once and not much later.
TEST(Opening, ServerThatIsStartingIsDialledAgainForAQuarterOfASecond) {
  {
    SetupServer server(Way::refuse, milliseconds(0), "Maximum number of clients reached",
                       {.from = milliseconds(100)});
    ASSERT_FALSE(server.display().empty()) << "no free display number";
    const Opened o = timed_open(server.display(), std::chrono::seconds(2), std::chrono::seconds(8));
    EXPECT_EQ(o.display, nullptr);
    // A server that came to listen after the quarter of a second (a loaded machine)
    // could not be reached. (It notes when it listens just after it begins to.)
    ASSERT_TRUE(testwait::eventually([&] { return server.listening_since() != Clock::time_point{}; }));
    if (server.listening_since() - o.began < milliseconds(200)) {
      EXPECT_EQ(o.why, "display " + server.display() +
                           " refuses the connection: Maximum number of clients reached");
    }
  }
  // Three openings, the quickest of which holds the quarter of a second: a loaded
  // machine may slow one of them, not all three by as much.
  SetupServer server(Way::refuse, milliseconds(0), "", {.from = std::chrono::hours(1)});
  ASSERT_FALSE(server.display().empty()) << "no free display number";
  double quickest = 1e9;
  for (int k = 0; k < 3; ++k) {
    const Opened o = timed_open(server.display(), std::chrono::seconds(2), std::chrono::seconds(8));
    EXPECT_EQ(o.display, nullptr);
    EXPECT_EQ(o.why, "cannot open display " + server.display());
    EXPECT_GE(o.took, 0.2) << "not dialled again";
    quickest = std::min(quickest, o.took);
  }
  EXPECT_LT(quickest, 0.4) << "dialled again for long where nothing listens";
}

// A server that holds each connection a while before it closes it: the dialling ends one
// pause after the silence (3 s here) from the first drop, though a dial is still under way
// then (it is ended, as a silent server's is), with the one reason of a closing server.
// The next opening dials afresh, and is dialled for the silence from its own first drop,
// the end of its own first connection, held 2.5 s.
TEST(Opening, DialStillUnderWayOneSilenceAfterTheFirstDropIsAbandoned) {
  NoAuthority nothing;
  const milliseconds held(2500);
  {
    SetupServer server(Way::drop, held);
    ASSERT_FALSE(server.display().empty()) << "no free display number";
    const Opened o = timed_open(server.display(), std::chrono::seconds(3), std::chrono::seconds(20));
    const double first = seconds(o.began, server.first_drop_from(o.began));
    EXPECT_EQ(o.display, nullptr);
    EXPECT_EQ(o.why, "cannot open display " + server.display());
    EXPECT_GE(server.connections(2), 2) << "the drop was not dialled again";
    EXPECT_GE(o.took, first + 2.9) << "given up before the silence had passed";
    // The dial under way then would end 2 s later.
    EXPECT_LT(o.took, first + 4.0) << "the dial under way was let finish";
    // Every connection of the first opening is taken (and its time noted) before the next
    // one begins.
    const int before = server.connections();
    const Opened next = timed_open(server.display(), std::chrono::seconds(3), std::chrono::seconds(20));
    EXPECT_GE(server.connections(before + 2), before + 2) << "the next opening did not dial again";
    // Its first connection is its own, made at once (a dial left under way and taken up
    // would be dropped 2 s after it began, and only then dialled again); its first drop
    // is that connection's, 2.5 s later.
    EXPECT_LT(seconds(next.began, server.made(before)), 0.1) << "the next opening did not dial afresh";
    const double first_next = seconds(next.began, server.first_drop_from(next.began));
    EXPECT_EQ(next.display, nullptr);
    EXPECT_EQ(next.why, "cannot open display " + server.display());
    EXPECT_GE(next.took, first_next + 2.9) << "the next opening was not dialled for its silence";
    EXPECT_LT(next.took, first_next + 4.0) << "the next opening was dialled past its silence";
  }
}

// A server that answers the set-up and then closes the connection makes the X library's
// opening leave by its jump, which keeps the half-made display. The display is dialled
// again by the program itself (which keeps nothing) until it answers a request, in this
// opening and in the next ones: two openings keep one half-made display between them,
// not one per dial. Each is dialled for the silence from its first drop and given up with
// the one reason of a closing server.
TEST(Opening, ServerThatClosesOnceTheSetUpIsAnsweredCostsOneHalfMadeDisplayInTheRun) {
  torvanik::window::install_x_handlers();  // as the window does before its first opening
  NoAuthority nothing;
  for (const bool tcp : {false, true}) {
    SCOPED_TRACE(tcp ? "TCP" : "Unix socket");
    SetupServer server(Way::accept_then_close, milliseconds(0), "", {.tcp = tcp});
    ASSERT_FALSE(server.display().empty()) << "no free display number";
    const std::size_t kept = torvanik::window::half_made_kept();
    for (int k = 0; k < 2; ++k) {
      SCOPED_TRACE("opening " + std::to_string(k + 1));
      const int before = server.connections();
      const Opened o = timed_open(server.display(), std::chrono::seconds(2), std::chrono::seconds(8));
      EXPECT_EQ(o.display, nullptr);
      EXPECT_EQ(o.why, "cannot open display " + server.display());
      EXPECT_GE(server.connections(before + 3) - before, 3) << "the drops were not dialled again";
      EXPECT_GE(o.took, 1.9) << "given up before the silence had passed";
    }
    EXPECT_EQ(torvanik::window::half_made_kept(), kept + 1);
  }
}

using qztest::XFront;
using Turn = XFront::Turn;
using Asked = XFront::Asked;

// The end of the first connection of an opening that the front ended with no reply: one
// that asked for more than a set-up and was cut short, or one that it dropped.
Clock::time_point first_drop(const std::vector<XFront::Connection>& log, Clock::time_point from) {
  for (const XFront::Connection& c : log)
    if (c.made >= from && c.asked != Asked::nothing &&
        (c.turn == Turn::drop || c.turn == Turn::cut ||
         (c.turn == Turn::cut_but_focus && c.asked != Asked::focus)))
      return c.ended;
  return Clock::time_point::max();
}

// The pause after each dial of the X library that the server cut short: the program's own
// dial that follows it (the X library's comes at once after that one, where it is
// answered) is made a second after the cut dial ended, as the front saw it end, never
// sooner, and no more than a quarter of a second later (the dialling thread's wake and
// its connection).
void expect_a_second_after_each_cut(const std::vector<XFront::Connection>& log) {
  for (std::size_t k = 0; k < log.size(); ++k) {
    if (log[k].asked != Asked::other || log[k].turn != Turn::cut_but_focus) continue;
    const auto own =
        std::find_if(log.begin() + static_cast<std::ptrdiff_t>(k) + 1, log.end(),
                     [](const XFront::Connection& c) { return c.asked == Asked::focus; });
    if (own == log.end()) continue;  // the opening was given up in the pause
    SCOPED_TRACE("after connection " + std::to_string(k));
    EXPECT_GE(seconds(log[k].ended, own->made), 1.0) << "the next dial came too soon";
    EXPECT_LT(seconds(log[k].ended, own->made), 1.25) << "the pause outlasted its second";
  }
}

// The openings of a front of the test's own before a real X server of the test's own
// (skipped where Xvfb is not installed); DISPLAY names the real server.
class OpeningBeforeARealServer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (system("command -v Xvfb > /dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    torvanik::window::install_x_handlers();
    server_.emplace();
    ASSERT_TRUE(server_->ok()) << "no X server could be started";
  }
  std::optional<qztest::OwnServer> server_;
};

// A server that answers the program's own dial (a set-up and a request for the input
// focus) and cuts the X library's opening short each time, for ever: once the own dial is
// answered, the X library dials at once (the next connection, within 100 ms, no look at
// what listens between), but a second after its last dial that was cut short, no sooner
// and hardly later. The opening is given up one silence after its first drop, with the one
// reason of a closing server, dials nothing after that, and keeps one half-made display
// for each dial of the X library. The silence (2.3 s here) ends a third of the way into
// the dialling thread's pause after the third dial cut short: the give-up ends that
// pause, and is not put off until its end.
TEST_F(OpeningBeforeARealServer, AnsweredOwnDialIsFollowedAtOnceByTheXLibrarysDialAtMostOnceASecond) {
  XFront front(std::getenv("DISPLAY"), [](int, Clock::duration) { return Turn::cut_but_focus; });
  ASSERT_FALSE(front.display().empty()) << "no free display number";
  const std::size_t kept = torvanik::window::half_made_kept();
  const Opened o = timed_open(front.display(), milliseconds(2300), std::chrono::seconds(20));
  const Clock::time_point ended = Clock::now();
  // Every connection made by then, each as the front saw it end (the program has closed
  // them all).
  const std::vector<XFront::Connection> log = front.connections_ended();
  // The dialling ended with the opening: no dial begun after it (a dial under way at that
  // moment, and the look at what listens once it failed, may still reach the server).
  std::this_thread::sleep_for(milliseconds(1500));
  const std::vector<XFront::Connection> later = front.connections();
  for (std::size_t k = log.size(); k < later.size(); ++k)
    EXPECT_LT(seconds(ended, later[k].made), 0.5) << "dialled after the opening was given up";
  EXPECT_EQ(o.display, nullptr);
  EXPECT_EQ(o.why, "cannot open display " + front.display());
  const double first = seconds(o.began, first_drop(log, o.began));
  EXPECT_GE(o.took, first + 2.2) << "given up before the silence had passed";
  // The last connection may be the X library's dial that the opening ended as it gave up:
  // the program ended it before it had asked more than its set-up. The server cut no such
  // dial short, and it keeps a half-made display only where the server's answer to its
  // set-up had reached it.
  const bool last_given_up = !log.empty() && log.back().ended_by_client &&
                             (log.back().asked == Asked::nothing || log.back().asked == Asked::setup_only);
  std::vector<std::size_t> x_dials;  // the X library's dials that the server cut short
  for (std::size_t k = 0; k < log.size(); ++k) {
    SCOPED_TRACE("connection " + std::to_string(k));
    if (log[k].asked == Asked::other) x_dials.push_back(k);
    if (log[k].asked != Asked::focus || k + 1 == log.size()) continue;
    EXPECT_LT(seconds(log[k].ended, log[k + 1].made), 0.1) << "the X library did not dial at once";
    if (k + 2 == log.size() && last_given_up) continue;
    EXPECT_EQ(log[k + 1].asked, Asked::other) << "the own dial answered was not followed by the X library's";
  }
  EXPECT_GE(x_dials.size(), 3u) << "the X library was not dialled again";
  expect_a_second_after_each_cut(log);
  // Given up one silence after the first drop, where the dialling thread waits out the
  // second before its next dial (the give-up ends that wait).
  EXPECT_LT(o.took, first + 2.3 + 0.35) << "dialled past one silence from the first drop";
  const std::size_t half_made = torvanik::window::half_made_kept() - kept;
  if (last_given_up && log.back().answered && half_made == x_dials.size() + 1) return;
  EXPECT_EQ(half_made, x_dials.size());
}

struct Turns {
  const char* what;
  XFront::Turns turns;
  // Where the front serves at `since` (from its first connection): since when it has.
  std::function<Clock::duration(Clock::duration since)> serving_since;
  std::chrono::seconds silence;
};

// A server that cuts the X library's opening short while it answers the program's own
// dial, and then serves, or does so in turn for ever: every opening opens its window (no
// verdict on the display for the rest of the run), the X library's dial that opens it made
// within a second of the server's serving again (or of the opening's start, where it
// served then; a quarter of a second more for the own dial before it), a second after
// each dial cut short, and keeps at most three half-made displays of its own (one for
// each second that the server cut the X library short).
TEST_F(OpeningBeforeARealServer, DisplayThatCutsTheXLibraryShortAndThenServesIsOpenedByEveryOpening) {
  const milliseconds stretch(1500);
  const Turns cases[] = {
      {"cut short for 2.5 s, then served",
       [](int, Clock::duration since) {
         return since < milliseconds(2500) ? Turn::cut_but_focus : Turn::serve;
       },
       [](Clock::duration) -> Clock::duration { return milliseconds(2500); },
       std::chrono::seconds(5)},
      {"cut short for 1.5 s and served for 1.5 s in turn",
       [stretch](int, Clock::duration since) {
         return since / stretch % 2 == 0 ? Turn::cut_but_focus : Turn::serve;
       },
       [stretch](Clock::duration since) -> Clock::duration { return since / stretch * stretch; },
       std::chrono::seconds(4)},
  };
  for (const Turns& c : cases) {
    SCOPED_TRACE(c.what);
    XFront front(std::getenv("DISPLAY"), c.turns);
    ASSERT_FALSE(front.display().empty()) << "no free display number";
    for (int k = 0; k < 6; ++k) {
      SCOPED_TRACE("opening " + std::to_string(k + 1));
      const std::size_t kept = torvanik::window::half_made_kept();
      const Opened o = timed_open(front.display(), c.silence, std::chrono::seconds(20));
      const Clock::time_point ended = o.began + std::chrono::duration_cast<Clock::duration>(
                                                    std::chrono::duration<double>(o.took));
      ASSERT_NE(o.display, nullptr) << o.why;
      XCloseDisplay(static_cast<Display*>(o.display));
      EXPECT_LE(torvanik::window::half_made_kept() - kept, 3u);
      // The X library's dial that opened it: the last that the front served.
      const std::vector<XFront::Connection> log = front.connections();
      const auto opened = std::find_if(log.rbegin(), log.rend(), [](const XFront::Connection& d) {
        return d.turn == Turn::serve && d.asked == Asked::other;
      });
      ASSERT_NE(opened, log.rend()) << "no dial was served";
      ASSERT_GE(opened->made, o.began) << "no dial of this opening was served";
      const Clock::time_point serving =
          std::max(o.began, front.first() + c.serving_since(opened->made - front.first()));
      EXPECT_LT(seconds(serving, opened->made), 1.25)
          << "the X library dialled late once the server served again (opened "
          << seconds(opened->made, ended) << " s after that dial)";
      expect_a_second_after_each_cut(log);
      EXPECT_LT(seconds(opened->made, ended), 0.5) << "the opening ended late after the dial that opened it";
    }
  }
}

struct AfterTheDeadline {
  const char* what;
  Turn later;  // the turn of every connection after the first, which is dropped
  bool tcp;
  bool opens;
};

// A server that drops the connections for 1.5 s and then answers the next one slowly (its
// reply to the set-up, some 9 kB, takes 3 s at 3,000 bytes/s: a slow link after a
// reset), on either socket: the dial that receives its bytes outlives the silence (2 s
// here) from the first drop, and the window opens. One that holds the next connection
// without a word is given up one silence after the first drop (not one silence after the
// last drop), with the one reason of a closing server.
TEST_F(OpeningBeforeARealServer, DialThatReceivesTheServersBytesOutlivesTheSilenceFromTheFirstDrop) {
  const AfterTheDeadline cases[] = {
      {"answering slowly, Unix socket", Turn::slow, false, true},
      {"answering slowly, TCP", Turn::slow, true, true},
      {"holding, Unix socket", Turn::hold, false, false},
      {"holding, TCP", Turn::hold, true, false},
  };
  for (const AfterTheDeadline& c : cases) {
    SCOPED_TRACE(c.what);
    {
      XFront front(
          std::getenv("DISPLAY"),
          [&c](int k, Clock::duration since) {
            return k == 0 || since < milliseconds(1500) ? Turn::drop : c.later;
          },
          c.tcp, 3000);
      ASSERT_FALSE(front.display().empty()) << "no free display number";
      const Opened o = timed_open(front.display(), std::chrono::seconds(2), std::chrono::seconds(30));
      const double first = seconds(o.began, first_drop(front.connections(), o.began));
      if (c.opens) {
        ASSERT_NE(o.display, nullptr) << o.why;
        XCloseDisplay(static_cast<Display*>(o.display));
        EXPECT_GT(o.took, first + 2.5) << "the answer came before the silence had passed";
      } else {
        EXPECT_EQ(o.display, nullptr);
        EXPECT_EQ(o.why, "cannot open display " + front.display());
        EXPECT_GE(o.took, first + 1.9) << "given up before the silence had passed";
        EXPECT_LT(o.took, first + 2.6) << "the dial held was let go on";
      }
    }
  }
}

using qztest::back_to;
using qztest::holding;
using qztest::Holding;
using qztest::threads_once;

struct Reopening {
  const char* what;
  XFront::Turns turns;
  Clock::duration hold_for;  // a connection held is closed by the front after this
  std::vector<bool> opens;   // the window of each opening, in turn
};

// Openings one after another, at a front where a connection is held without a word
// (never answered, or answered at its set-up and never after; held for ever, or past two
// silences), then served, or held for ever: an opening given up (a silence, 2 s here)
// ends its dial. The program closes its connection as it gives up (the front sees the
// client end it), and holds no more descriptors or threads than before the opening; the
// next opening dials afresh, one connection each, and opens its window where the server
// serves it.
TEST_F(OpeningBeforeARealServer, OpeningGivenUpEndsItsDialAndTheNextOneDialsAfresh) {
  const auto forever = std::chrono::hours(1);
  const Reopening cases[] = {
      {"the first never answered, then served",
       [](int k, Clock::duration) { return k == 0 ? Turn::hold : Turn::serve; }, forever,
       {false, true, true, true}},
      {"served, then one answered at its set-up alone, then served",
       [](int k, Clock::duration) { return k == 1 ? Turn::setup_only : Turn::serve; }, forever,
       {true, false, true, true}},
      {"the first held past two silences, then served",
       [](int k, Clock::duration) { return k == 0 ? Turn::hold : Turn::serve; },
       std::chrono::seconds(5), {false, true, true, true}},
      {"never answered", [](int, Clock::duration) { return Turn::hold; }, forever,
       {false, false, false, false}},
  };
  for (const Reopening& c : cases) {
    SCOPED_TRACE(c.what);
    XFront front(std::getenv("DISPLAY"), c.turns, false, 0, c.hold_for);
    ASSERT_FALSE(front.display().empty()) << "no free display number";
    for (std::size_t k = 0; k < c.opens.size(); ++k) {
      SCOPED_TRACE("opening " + std::to_string(k + 1));
      const Holding before = holding();
      const Opened o = timed_open(front.display(), std::chrono::seconds(2), std::chrono::seconds(20));
      const Clock::time_point ended = o.began + std::chrono::duration_cast<Clock::duration>(
                                                    std::chrono::duration<double>(o.took));
      if (o.display) XCloseDisplay(static_cast<Display*>(o.display));
      EXPECT_EQ(o.display != nullptr, c.opens[k]) << o.why;
      const Holding after = back_to(before);
      EXPECT_LE(after.descriptors, before.descriptors) << "a descriptor was left behind";
      EXPECT_LE(after.threads, before.threads) << "a thread was left behind";
      // Each connection as the front saw it end (the program closed its own, given up or
      // opened).
      const std::vector<XFront::Connection> log = front.connections_ended();
      ASSERT_EQ(log.size(), k + 1) << "not one connection for each opening";
      if (c.opens[k]) continue;
      EXPECT_EQ(o.why, "display " + front.display() + " does not answer");
      EXPECT_GE(o.took, 1.9) << "given up before the silence had passed";
      EXPECT_LT(o.took, 2.5) << "given up late";
      EXPECT_TRUE(log[k].ended_by_client) << "the program did not close the connection it gave up";
      EXPECT_LT(seconds(ended, log[k].ended), 0.5) << "the connection given up was closed late";
    }
  }
}

// A stop signal during an opening at a server that holds the connection without a word:
// the opening is given up within a look, says why, and closes its connection.
std::atomic<bool> g_stopped{false};
int stop_probe() { return g_stopped ? 15 : 0; }
TEST_F(OpeningBeforeARealServer, StopSignalEndsTheOpeningAndItsDialAtOnce) {
  XFront front(std::getenv("DISPLAY"), [](int, Clock::duration) { return Turn::hold; });
  ASSERT_FALSE(front.display().empty()) << "no free display number";
  torvanik::window::set_stop_probe(stop_probe);
  Clock::time_point stopped_at;
  std::thread stopper([&stopped_at] {
    std::this_thread::sleep_for(milliseconds(1000));
    stopped_at = Clock::now();
    g_stopped = true;
  });
  const Opened o = timed_open(front.display(), std::chrono::seconds(5), std::chrono::seconds(20));
  const Clock::time_point ended = Clock::now();
  stopper.join();
  torvanik::window::set_stop_probe(nullptr);
  g_stopped = false;
  EXPECT_EQ(o.display, nullptr);
  EXPECT_EQ(o.why, "the opening of display " + front.display() + " was given up: the run is stopped");
  EXPECT_LT(seconds(stopped_at, ended), 0.3) << "the stop was not taken within a look";
  // The connection as the front saw it end.
  const std::vector<XFront::Connection> log = front.connections_ended();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].ended_by_client) << "the program did not close the connection it gave up";
  EXPECT_LT(seconds(ended, log[0].ended), 0.3) << "the connection given up was closed late";
}

// A stop and continue of the program during an opening at a server that dropped the
// first connection and holds the next without a word, on its Unix socket: the dialling
// thread's wakes then are the program's own, not the server's bytes, and the opening is
// given up one silence (3 s here) after the first drop, plus at most the time stopped.
TEST_F(OpeningBeforeARealServer, StopAndContinueOfTheProgramIsNotTheServersAnswer) {
  XFront front(std::getenv("DISPLAY"),
               [](int k, Clock::duration) { return k == 0 ? Turn::drop : Turn::hold; });
  ASSERT_FALSE(front.display().empty()) << "no free display number";
  const milliseconds stopped(500);
  const pid_t self = getpid();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only what is safe after a fork of a process with threads.
    const timespec at{1, 500000000}, stop{0, 500000000};
    nanosleep(&at, nullptr);
    kill(self, SIGSTOP);
    nanosleep(&stop, nullptr);
    kill(self, SIGCONT);
    _exit(0);
  }
  const Opened o = timed_open(front.display(), std::chrono::seconds(3), std::chrono::seconds(20));
  int status = 0;
  waitpid(child, &status, 0);
  const double first = seconds(o.began, first_drop(front.connections(), o.began));
  EXPECT_EQ(o.display, nullptr);
  EXPECT_EQ(o.why, "cannot open display " + front.display());
  EXPECT_GE(o.took, first + 2.9) << "given up before the silence had passed";
  EXPECT_LT(o.took, first + 3.5 + std::chrono::duration<double>(stopped).count())
      << "the stop and continue was taken for the server's answer";
}

struct AfterDrop {
  const char* what;
  Way way;
  Listening where;
  std::chrono::seconds silence;
  int connections;   // the server's, the opening's look at what listens included
  double at_least;   // the time the opening takes, in seconds
  double below;
};

// A server that dropped a connection and then no longer listens has died (one that resets
// keeps listening): the opening is given up at once, not dialled for the silence (5 s
// here). One that drops the first connection and then says nothing on the next (its reset
// outlasts the silence) is given up one silence (2 s here) after the drop, with the one
// reason of a closing server, whichever of the silence and the end of the dialling comes
// first.
TEST(Opening, ServerThatDropsAConnectionAndThenNoLongerAnswersIsGivenUpAsAClosingServer) {
  NoAuthority nothing;
  const milliseconds now(0);
  const AfterDrop cases[] = {
      {"no longer listening, Unix socket", Way::drop, {.connections = 2}, std::chrono::seconds(5),
       2, 0.0, 2.5},
      {"no longer listening, TCP", Way::drop, {.tcp = true, .connections = 2},
       std::chrono::seconds(5), 2, 0.0, 2.5},
      // The dial dropped, the look at what listens, the dial held.
      {"saying nothing on the next connection", Way::drop_first, {}, std::chrono::seconds(2), 3,
       1.9, 3.5},
  };
  for (const AfterDrop& c : cases) {
    SCOPED_TRACE(c.what);
    {
      SetupServer server(c.way, now, "", c.where);
      ASSERT_FALSE(server.display().empty()) << "no free display number";
      const Opened o = timed_open(server.display(), c.silence, std::chrono::seconds(8));
      EXPECT_EQ(o.display, nullptr);
      EXPECT_EQ(o.why, "cannot open display " + server.display());
      EXPECT_EQ(server.connections(c.connections), c.connections);
      EXPECT_GE(o.took, c.at_least) << "given up before the silence had passed";
      EXPECT_LT(o.took, c.below) << "dialled on after the server had gone, or past the silence";
    }
  }
}

// The server answers the set-up one byte every 50 ms, without end: it is heard all the
// time, and the opening is given up at its bound as too slow, also where the server closed
// a slow connection meanwhile (after 6 s) and the bound comes before the silence from
// that drop has passed. Standard error is back at once, and the dial given up is ended.
TEST(Opening, ServerThatAnswersUntilTheBoundAnswersTooSlowly) {
  struct Case {
    const char* what;
    std::chrono::seconds cap;
  } cases[] = {{"no connection closed", std::chrono::seconds(3)},
               {"a connection closed before the bound", std::chrono::seconds(7)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Opened o{};
    {
      SetupServer server(Way::trickle, milliseconds(0));
      ASSERT_FALSE(server.display().empty()) << "no free display number";
      StderrFile err;
      o = timed_open(server.display(), std::chrono::seconds(2), c.cap);
      const char line[] = "after the opening\n";
      EXPECT_EQ(write(2, line, sizeof line - 1), static_cast<ssize_t>(sizeof line - 1));
      EXPECT_EQ(err.give_back(), line) << "standard error was not given back";
      EXPECT_EQ(o.display, nullptr);
      EXPECT_EQ(o.why, "display " + server.display() + " answers too slowly");
    }
    EXPECT_GE(o.took, c.cap.count());
    EXPECT_LT(o.took, c.cap.count() + 1.0);
  }
}

// The threads of the process once they are back to `threads`, or as many as there still
// are after testwait::kPatience; meanwhile the connections that come to `listening` (a
// server whose queue was full; -1: none) are taken and closed: a dial left to itself ends
// once it is let in (or its look-up answered).
int threads_once_let_in(int threads, int listening) {
  int now = 0;
  testwait::eventually(
      [&] {
        now = holding().threads;
        return now <= threads;
      },
      testwait::kPatience,
      [listening] {
        pollfd p{listening, POLLIN, 0};  // a negative descriptor: a pause alone
        if (poll(&p, 1, 20) == 1) close(accept4(listening, nullptr, nullptr, SOCK_CLOEXEC));
      });
  return now;
}

// A display whose Unix socket has a full queue of connections (a server that takes none):
// the X library's dial waits to be let in, on a connection not yet made, which no shutdown
// ends. The opening is given up after its silence (1 s here), waits a moment for the dial
// to end, and leaves it to itself; the next opening of the display takes it up (no second
// dial waits beside it), and a stop signal gives that one up at once, without waiting for
// the dial. Once the server takes the connections, the dial ends.
TEST(Opening, DialThatNoShutdownEndsIsTakenUpAndAStopDoesNotWaitForIt) {
  const qztest::DisplaySocket d =
      qztest::DisplaySocket::listen_from(700 + static_cast<int>(getpid() % 90), 90);
  const qztest::ClosedAtEnd end{d};
  ASSERT_GE(d.fd, 0) << "no free display number";
  ASSERT_EQ(listen(d.fd, 0), 0);
  const int queued = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  const sockaddr_un a = qztest::unix_address(d.path);
  ASSERT_EQ(connect(queued, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0);
  const Holding before = holding();

  const Opened first = timed_open(d.display, std::chrono::seconds(1), std::chrono::seconds(20));
  EXPECT_EQ(first.display, nullptr);
  EXPECT_EQ(first.why, "display " + d.display + " does not answer");
  EXPECT_LT(first.took, 3.0);
  EXPECT_EQ(threads_once(before.threads + 1), before.threads + 1) << "the dial left to itself has ended";

  torvanik::window::set_stop_probe(stop_probe);
  Clock::time_point stopped_at;
  std::thread stopper([&stopped_at] {
    std::this_thread::sleep_for(milliseconds(500));
    stopped_at = Clock::now();
    g_stopped = true;
  });
  const Opened next = timed_open(d.display, std::chrono::seconds(5), std::chrono::seconds(20));
  const Clock::time_point next_ended = Clock::now();
  stopper.join();
  torvanik::window::set_stop_probe(nullptr);
  g_stopped = false;
  EXPECT_EQ(next.display, nullptr);
  EXPECT_EQ(next.why, "the opening of display " + d.display + " was given up: the run is stopped");
  EXPECT_LT(seconds(stopped_at, next_ended), 0.3) << "the stop waited for the dial";
  // The stopper is joined: its thread goes, and the one left is the dial's.
  EXPECT_EQ(threads_once(before.threads + 1), before.threads + 1) << "not the dial left behind, taken up";

  // The server takes the connections, and closes them: the dial ends.
  EXPECT_LE(threads_once_let_in(before.threads, d.fd), before.threads)
      << "the dial did not end once let in";
  close(queued);
}

// Standard error is an opening's file in memory (stderr_catch.h): a dial is under way, and
// the opening that waits for it has not been given up.
bool stderr_caught() {
  char link[256];
  const ssize_t n = readlink("/proc/self/fd/2", link, sizeof link - 1);
  return n > 0 && std::string(link, static_cast<std::size_t>(n)).rfind("/memfd:", 0) == 0;
}

// A stop signal that comes just after an opening was given up (its silence, 1 s here,
// passed), while it waits for its dial to end, at a dial that no shutdown ends: the X
// library's connection waiting to be let in at a Unix socket whose queue of connections is
// full (at its path, or at its abstract name alone), or its look-up of the display's host
// that hangs. The opening ends within a look of the stop, not once its wait for the dial
// is over, and leaves the dial to itself; let in, or answered, the dial ends.
TEST(Opening, StopJustAfterAGiveUpEndsTheWaitForTheDialAtOnce) {
  enum class At { path, abstract_name, look_up };
  const struct {
    const char* what;
    At at;
  } cases[] = {{"a full queue at the socket's path", At::path},
               {"a full queue at the abstract name alone", At::abstract_name},
               {"a look-up of the host that hangs", At::look_up}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Holding before = holding();
    const int from = static_cast<int>(getpid() % 90);
    // Nothing listens at the port of the look-up's display: the dial, once answered, fails.
    const qztest::DisplaySocket d =
        c.at == At::look_up
            ? qztest::DisplaySocket::tcp_from(800 + from, 90, false)
            : qztest::DisplaySocket::listen_from(700 + from, 90, true, c.at == At::abstract_name);
    const qztest::ClosedAtEnd end{d};
    int queued = -1;
    ASSERT_GE(d.fd, 0) << "no free display number";
    const std::string number = d.display.substr(d.display.rfind(':') + 1);
    std::string name = d.display;
    if (c.at == At::look_up) {
      name = "localhost:" + number;
    } else {
      ASSERT_EQ(listen(d.fd, 0), 0);
      socklen_t len = sizeof(sockaddr_un);
      const sockaddr_un a = c.at == At::abstract_name
                                ? qztest::abstract_address(std::stoi(number), len)
                                : qztest::unix_address(d.path);
      queued = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
      ASSERT_EQ(connect(queued, reinterpret_cast<const sockaddr*>(&a), len), 0);
    }

    qztest::name_server_silent(c.at == At::look_up);
    torvanik::window::set_stop_probe(stop_probe);
    Clock::time_point stopped_at = Clock::time_point::max();
    std::thread stopper([&stopped_at] {
      // The dial under way, then the opening given up: standard error is given back.
      if (!testwait::eventually(stderr_caught) ||
          !testwait::eventually([] { return !stderr_caught(); }, testwait::kPatience,
                                [] { std::this_thread::sleep_for(milliseconds(1)); }))
        return;
      stopped_at = Clock::now();
      g_stopped = true;
    });
    const Opened o = timed_open(name, std::chrono::seconds(1), std::chrono::seconds(20));
    const Clock::time_point ended = Clock::now();
    stopper.join();
    torvanik::window::set_stop_probe(nullptr);
    g_stopped = false;
    qztest::name_server_silent(false);
    EXPECT_EQ(o.display, nullptr);
    ASSERT_NE(stopped_at, Clock::time_point::max()) << "the opening was not seen given up";
    EXPECT_EQ(o.why, "the opening of display " + name + " was given up: the run is stopped");
    EXPECT_LT(seconds(stopped_at, ended), 0.25) << "the stop waited for the dial";

    // The server takes the connections and closes them, or the look-up is answered: the
    // dial ends.
    EXPECT_LE(threads_once_let_in(before.threads, queued >= 0 ? d.fd : -1), before.threads)
        << "the dial did not end once let in or answered";
    if (queued >= 0) close(queued);
  }
}

// A dial whose look-up of the display's host ends only after the opening was given up
// (a slow name server; the silence is 1 s here, the look-up takes 1.4 s), at a server that
// then takes the connection and holds it without a word: the connection made once the
// opening had given up is ended all the same, so that no dial is left to itself and the
// opening of another display is not failed at once behind it.
TEST(Opening, DialWhoseLookUpEndsAfterTheOpeningWasGivenUpIsEndedAllTheSame) {
  SetupServer server(Way::drop, std::chrono::hours(1), "", {.tcp = true});
  ASSERT_FALSE(server.display().empty()) << "no free display number";
  qztest::hold_next_lookup(1400);
  const Opened o = timed_open(server.display(), std::chrono::seconds(1), std::chrono::seconds(20));
  qztest::hold_next_lookup(0);
  EXPECT_EQ(o.display, nullptr);
  EXPECT_EQ(o.why, "display " + server.display() + " does not answer");
  EXPECT_LT(o.took, 2.2) << "the opening waited for a dial it could end";
  // The dial made once the look-up ended, and nothing after it.
  EXPECT_EQ(server.connections(1), 1);
  SetupServer other(Way::refuse, milliseconds(0), "Maximum number of clients reached");
  ASSERT_FALSE(other.display().empty()) << "no free display number";
  const Opened next = timed_open(other.display(), std::chrono::seconds(2), std::chrono::seconds(8));
  EXPECT_EQ(next.why, "display " + other.display() +
                          " refuses the connection: Maximum number of clients reached")
      << "the dial given up was left to itself";
}

// A display that opens: what was written on the standard error while it opened (here by
// another thread, while the server's answer to the set-up is held back a second) is
// passed on, not taken for a reason.
TEST(Opening, WhatIsWrittenWhileADisplayOpensReachesTheStandardError) {
  if (system("command -v Xvfb > /dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  qztest::OwnServer server;
  ASSERT_TRUE(server.ok()) << "no X server could be started";
  qztest::TestLink link(std::getenv("DISPLAY"));
  link.delay_down(milliseconds(1000), 1);
  link.start();
  ASSERT_FALSE(link.display().empty()) << "no free display number for the link";
  std::string why;
  StderrFile err;
  const char line[] = "written while the display opens\n";
  std::thread writer([&] {
    std::this_thread::sleep_for(milliseconds(300));
    (void)!write(2, line, sizeof line - 1);
  });
  void* d = torvanik::window::open_display(link.display(), std::chrono::seconds(5),
                                           std::chrono::seconds(20), why);
  writer.join();
  const std::string written = err.give_back();
  ASSERT_NE(d, nullptr) << why;
  XCloseDisplay(static_cast<Display*>(d));
  EXPECT_EQ(written, line);
}

// A socket connected to `path`, or -1.
int dial_unix(const std::string& path) {
  const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un a = qztest::unix_address(path);
  if (connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) return s;
  close(s);
  return -1;
}

// The connections of an opening to its display, as the opening finds them among the
// process's sockets made after its record: a new connection is a new set of sockets
// though it takes the descriptor number of one closed; shut down, they are ended both
// ways (the server reads their end, the client can send no more); a socket connected
// elsewhere, one that listens, a TCP connection being made to another address (those to
// the display's own: display_sockets_test.cpp), and one made before the record are left
// as they are.
TEST(DisplaySockets, TheOpeningsConnectionsAreToldApartAndShutDown) {
  const qztest::DisplaySocket d =
      qztest::DisplaySocket::listen_from(700 + static_cast<int>(getpid() % 90), 90);
  const qztest::ClosedAtEnd end{d};
  ASSERT_GE(d.fd, 0) << "no free display number";
  const int earlier = dial_unix(d.path);
  ASSERT_GE(earlier, 0);
  const int earlier_server = accept4(d.fd, nullptr, nullptr, SOCK_CLOEXEC);
  const int spare = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(spare, 0);
  const torvanik::window::DisplaySockets opening(d.display);
  EXPECT_EQ(opening.marks(0).sockets, 0u) << "a connection made before the record was counted";

  int first = dial_unix(d.path);
  ASSERT_GE(first, 0);
  int server_end = accept4(d.fd, nullptr, nullptr, SOCK_CLOEXEC);
  const unsigned long long first_dial = opening.marks(0).sockets;
  EXPECT_NE(first_dial, 0u);
  close(first);
  close(server_end);
  EXPECT_EQ(opening.marks(0).sockets, 0u);
  const int next = dial_unix(d.path);
  ASSERT_EQ(next, first) << "the next dial did not take the number of the first";
  server_end = accept4(d.fd, nullptr, nullptr, SOCK_CLOEXEC);
  EXPECT_NE(opening.marks(0).sockets, 0u);
  EXPECT_NE(opening.marks(0).sockets, first_dial) << "the next dial was taken for the first";
  // A descriptor open at the record, closed since: a dial that takes its number is the
  // opening's own.
  const unsigned long long two_dials = opening.marks(0).sockets;
  close(spare);
  const int reused = dial_unix(d.path);
  ASSERT_EQ(reused, spare) << "the dial did not take the number of the closed descriptor";
  const int reused_server = accept4(d.fd, nullptr, nullptr, SOCK_CLOEXEC);
  EXPECT_NE(opening.marks(0).sockets, two_dials) << "a dial on a number open at the record was missed";

  // Beside it: a pair connected elsewhere, a TCP socket that listens with a full queue
  // of connections, and a TCP connection that it leaves unanswered (being made, to a
  // port that is not the display's).
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
  const int listening = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t alen = sizeof a;
  ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(listen(listening, 0), 0);
  ASSERT_EQ(getsockname(listening, reinterpret_cast<sockaddr*>(&a), &alen), 0);
  const int queued = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_EQ(connect(queued, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  const int making = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  EXPECT_EQ(connect(making, reinterpret_cast<sockaddr*>(&a), sizeof a), -1);
  std::this_thread::sleep_for(milliseconds(100));
  const bool being_made = tcp_state(making) == kSynSent;

  opening.shut_down();
  char b = 0;
  pollfd p{server_end, POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 1000), 1);
  EXPECT_EQ(recv(server_end, &b, 1, MSG_DONTWAIT), 0) << "the server did not read the end";
  EXPECT_EQ(send(next, "x", 1, MSG_NOSIGNAL), -1) << "the connection still sends";
  EXPECT_EQ(send(reused, "x", 1, MSG_NOSIGNAL), -1)
      << "the connection on a number open at the record still sends";
  EXPECT_EQ(send(earlier, "x", 1, MSG_NOSIGNAL), 1) << "a connection made before was ended";
  EXPECT_EQ(send(pair[0], "y", 1, MSG_NOSIGNAL), 1) << "a socket connected elsewhere was ended";
  EXPECT_EQ(recv(pair[1], &b, 1, 0), 1);
  int accepting = 0;
  socklen_t n = sizeof accepting;
  ASSERT_EQ(getsockopt(listening, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &n), 0);
  EXPECT_EQ(accepting, 1) << "a socket that listens was shut down";
  EXPECT_EQ(tcp_state(queued), kEstablished) << "a TCP connection made elsewhere was ended";
  if (being_made) {
    EXPECT_EQ(tcp_state(making), kSynSent) << "a TCP connection being made elsewhere was ended";
  }
  for (int fd : {earlier, earlier_server, reused, reused_server, next, server_end, pair[0], pair[1], listening,
                 queued, making})
    close(fd);
}

// A thread that waits for one byte at a time from a pipe, each in a poll of a place of
// its own choosing: `places[k]` for byte k (equal places, the same call with the same
// arguments; it ends after the last).
class Sitter {
 public:
  explicit Sitter(std::vector<int> places) : places_(std::move(places)), polls_(places_.size()) {
    if (pipe2(pipe_, O_CLOEXEC) != 0) pipe_[0] = pipe_[1] = -1;
    thread_ = std::thread([this] { run(); });
    while (tid_ == 0) std::this_thread::yield();
  }
  ~Sitter() {
    close(pipe_[1]);
    thread_.join();
    close(pipe_[0]);
  }
  int tid() const { return tid_; }
  // Sends it on from the wait it is in.
  void send_on() const {
    const char b = 0;
    (void)!write(pipe_[1], &b, 1);
  }
  // It sits in the wait for byte k (false where it is not there within testwait::kPatience).
  bool sits_at(int k) const {
    return testwait::eventually([&] { return at_ == k && sleeping(); }, testwait::kPatience,
                              [] { std::this_thread::sleep_for(std::chrono::microseconds(50)); });
  }
  // It sleeps (as the kernel's state of the thread tells it).
  bool sleeping() const {
    char path[64], buf[512];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/stat", tid_.load());
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const ssize_t n = read(fd, buf, sizeof buf - 1);
    close(fd);
    if (n <= 0) return false;
    buf[n] = '\0';
    const char* p = std::strrchr(buf, ')');
    return p && p[1] == ' ' && p[2] == 'S';
  }

 private:
  void run() {
    tid_ = torvanik::window::this_thread_id();
    for (std::size_t k = 0; k < places_.size(); ++k) {
      pollfd& p = polls_[places_[k]];
      p = {pipe_[0], POLLIN, 0};
      at_ = static_cast<int>(k);
      char b;
      if (poll(&p, 1, -1) != 1 || read(pipe_[0], &b, 1) != 1) break;
    }
    at_ = -1;
  }
  const std::vector<int> places_;
  std::vector<pollfd> polls_;
  int pipe_[2] = {-1, -1};
  std::atomic<int> tid_{0}, at_{-1};
  std::thread thread_;
};

// Where a thread waits: a poll made again from the same place with the same arguments is
// the same wait, one of another place is another; a poll that a stop and continue of the
// program interrupted, and which the kernel then restarts, is none; the next poll is
// known again.
TEST(ThreadWaits, TheSamePollIsTheSameWaitAndOneRestartedAfterAStopIsNone) {
  using torvanik::window::wait_of;
  const Sitter s({0, 0, 1, 1, 1});
  ASSERT_TRUE(s.sits_at(0));
  const unsigned long long first = wait_of(s.tid());
  EXPECT_NE(first, 0u) << "a thread in a poll waits in none";
  EXPECT_EQ(wait_of(s.tid()), first) << "a wait read twice differs";
  s.send_on();
  ASSERT_TRUE(s.sits_at(1));
  EXPECT_EQ(wait_of(s.tid()), first) << "the same poll again is another wait";
  s.send_on();
  ASSERT_TRUE(s.sits_at(2));
  const unsigned long long other = wait_of(s.tid());
  EXPECT_NE(other, 0u);
  EXPECT_NE(other, first) << "a poll of another place is the same wait";

  const pid_t self = getpid();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only what is safe after a fork of a process with threads.
    const timespec stop{0, 200000000};
    kill(self, SIGSTOP);
    nanosleep(&stop, nullptr);
    kill(self, SIGCONT);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(testwait::eventually([&] { return s.sleeping(); }, testwait::kPatience,
                                 [] { std::this_thread::sleep_for(milliseconds(1)); }));
  EXPECT_EQ(wait_of(s.tid()), 0u) << "the poll restarted after a stop is taken for a wait";
  s.send_on();
  ASSERT_TRUE(s.sits_at(3));
  EXPECT_EQ(wait_of(s.tid()), other) << "the poll after the restarted one is not known";
  s.send_on();
}

// The looks at an opening's connection while the dialling thread is sent on from its
// wait at any moment of a look (the moves fall before, between and after the reads of
// where it waits and of its wakes): a thread that never waits twice in the same place is
// never taken for one woken where it waits, whatever a look's reads straddle; one woken
// again and again in the same wait is.
TEST(DisplaySockets, TheDiallingThreadsWakesCountOnlyInTheWaitTheyWereReadIn) {
  const qztest::DisplaySocket d =
      qztest::DisplaySocket::listen_from(700 + static_cast<int>(getpid() % 90), 90);
  const qztest::ClosedAtEnd end{d};
  ASSERT_GE(d.fd, 0) << "no free display number";
  const torvanik::window::DisplaySockets opening(d.display);
  const int dialled = dial_unix(d.path);
  ASSERT_GE(dialled, 0);
  const int server_end = accept4(d.fd, nullptr, nullptr, SOCK_CLOEXEC);
  constexpr int kMoves = 4000;
  struct Case {
    const char* what;
    bool one_place;
    bool heard;
  } cases[] = {{"a new place for each wait", false, false}, {"one place", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> places(kMoves + 1);
    for (int k = 0; k <= kMoves; ++k) places[k] = c.one_place ? 0 : k;
    const Sitter s(places);
    // The sender sends the sitter on a set time after it is told to (up to 200 us, a
    // look's length or so), while this thread looks.
    std::binary_semaphore told(0), sent(0);
    std::atomic<int> after_us{-1};
    std::thread sender([&] {
      for (;;) {
        told.acquire();
        const int us = after_us;
        if (us < 0) return;
        const auto at = Clock::now() + std::chrono::microseconds(us);
        while (Clock::now() < at) {
        }
        s.send_on();
        sent.release();
      }
    });
    torvanik::window::DialHeard heard;
    const auto look = [&] {
      unsigned long long wait = 0;
      const torvanik::window::LinkMarks m = opening.marks(s.tid(), &wait);
      heard.look(m, wait);
    };
    int moves = 0;
    for (; moves < kMoves && !heard.heard(); ++moves) {
      if (!s.sits_at(moves)) break;
      look();
      after_us = moves * 37 % 200;
      told.release();
      look();
      sent.acquire();
    }
    after_us = -1;
    told.release();
    sender.join();
    EXPECT_EQ(heard.heard(), c.heard) << "after " << moves << " moves";
    s.send_on();
  }
  for (int fd : {dialled, server_end}) close(fd);
}

}  // namespace
