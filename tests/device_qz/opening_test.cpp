// The opening of a display against a server of the test's own that speaks only the
// connection set-up, on the Unix socket of a free display number or at its TCP port: a
// server that refuses the connection has answered (no second dial, its reason in the text
// of the failure, and nothing of it on the standard error); a server that drops every
// connection, at once or after it read the set-up, is dialled again within one silence
// counted from the first drop, whatever the user's home holds, and given up with one
// reason; one that no longer listens after a drop is given up at once; one that starts
// to listen a moment late is reached; a server that answers the set-up without end is
// given up at the bound of the opening, as too slow, and standard error is back at once.
// A display that opens (a real server, through a link that holds its answer back) passes
// on what was written on standard error meanwhile. The bounds are the test's own (a
// silence of 2 s, a cap of a few seconds), so that no case takes long.
#include "platform/window/opening.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>

#include "display_socket.h"
#include "own_server.h"
#include "test_link.h"

namespace {

using qztest::recv_all;
using qztest::send_all;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

double seconds_since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// An opening of the display `name`, given up after `silence` with nothing from it or
// after `cap`: its display (null on failure), why it failed, and how long it took.
struct Opened {
  void* display;
  std::string why;
  double took;
  Clock::time_point began;
};
Opened timed_open(const std::string& name, std::chrono::seconds silence,
                  std::chrono::seconds cap) {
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
};

// Where and when the server listens.
struct Listening {
  bool tcp = false;       // at the display's port on 127.0.0.1, not on its Unix socket
  milliseconds from{0};   // bound at once, but listening only this long after it was made
  int connections = 0;    // no longer listening after this many connections (0: to the end)
};

class SetupServer {
 public:
  SetupServer(Way way, milliseconds after, std::string reason = "", Listening where = {})
      : way_(way), after_(after), reason_(std::move(reason)), where_(where) {
    // Apart from the numbers of the Unix sockets: the X library tries a local display
    // over TCP too, where its Unix socket does not listen.
    const int first = (where.tcp ? 800 : 900) + static_cast<int>(getpid() % 90);
    const bool now = where.from.count() == 0;
    const qztest::DisplaySocket d = where.tcp ? qztest::DisplaySocket::tcp_from(first, 90, now)
                                              : qztest::DisplaySocket::listen_from(first, 90, now);
    listen_ = d.fd;
    path_ = d.path;
    display_ = d.display;
    if (listen_ >= 0) accepter_ = std::thread([this] { accept_all(); });
  }
  ~SetupServer() {
    stopping_ = true;
    shutdown(listen_, SHUT_RDWR);
    if (accepter_.joinable()) accepter_.join();
    {
      std::lock_guard<std::mutex> g(m_);
      for (int c : clients_) shutdown(c, SHUT_RDWR);
    }
    for (std::thread& t : served_) t.join();
    for (int c : clients_) close(c);
    if (listen_ >= 0) close(listen_);
    if (!path_.empty()) unlink(path_.c_str());
  }
  const std::string& display() const { return display_; }
  int connections() const { return made_; }
  // When it began to listen.
  Clock::time_point listening_since() const {
    std::lock_guard<std::mutex> g(m_);
    return listening_since_;
  }

 private:
  void accept_all() {
    if (where_.from.count() > 0) {
      sleep_until(made_at_ + where_.from);
      if (stopping_ || listen(listen_, 8) != 0) return;
    }
    {
      std::lock_guard<std::mutex> g(m_);
      listening_since_ = Clock::now();
    }
    for (;;) {
      const int c = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) return;
      std::lock_guard<std::mutex> g(m_);
      if (stopping_) {
        close(c);
        return;
      }
      ++made_;
      if (way_ == Way::close_at_once) {
        close(c);
      } else {
        clients_.push_back(c);
        served_.emplace_back([this, c] { serve(c); });
      }
      if (made_ == where_.connections) {
        shutdown(listen_, SHUT_RDWR);  // nothing listens from now on
        return;
      }
    }
  }
  // Waits until `t`, or the end of the test.
  void sleep_until(Clock::time_point t) const {
    while (!stopping_ && Clock::now() < t) std::this_thread::sleep_for(milliseconds(10));
  }
  void serve(int c) {
    const auto due = Clock::now() + after_;
    unsigned char head[12];
    if (!recv_all(c, head, sizeof head)) return;
    // The set-up is little-endian here (the X library's, on this machine's byte order).
    std::vector<unsigned char> auth(static_cast<std::size_t>(((head[6] | head[7] << 8) + 3) / 4 * 4 +
                                                             ((head[8] | head[9] << 8) + 3) / 4 * 4));
    if (!auth.empty() && !recv_all(c, auth.data(), auth.size())) return;
    sleep_until(due);
    if (way_ == Way::drop) {
      shutdown(c, SHUT_RDWR);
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
    // time, for 6 s.
    for (int k = 0; k < 120 && !stopping_; ++k) {
      const char zero = 0;
      if (!send_all(c, &zero, 1)) return;
      std::this_thread::sleep_for(milliseconds(50));
    }
  }

  Way way_;
  milliseconds after_;
  std::string reason_;
  Listening where_;
  const Clock::time_point made_at_ = Clock::now();
  int listen_ = -1;
  std::string path_, display_;
  std::thread accepter_;
  mutable std::mutex m_;
  std::vector<int> clients_;
  std::vector<std::thread> served_;
  std::atomic<int> made_{0};
  std::atomic<bool> stopping_{false};
  Clock::time_point listening_since_{};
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
  };
  for (const Closing& c : cases) {
    SCOPED_TRACE(c.what);
    SetupServer server(c.way, c.after, "", c.where);
    ASSERT_FALSE(server.display().empty()) << "no free display number";
    const Opened o = timed_open(server.display(), std::chrono::seconds(2), std::chrono::seconds(8));
    const double first =
        std::chrono::duration<double>(server.listening_since() + c.after - o.began).count();
    EXPECT_EQ(o.display, nullptr);
    EXPECT_EQ(o.why, "cannot open display " + server.display());
    EXPECT_GE(server.connections(), 3) << "the drops were not dialled again";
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
    // could not be reached.
    if (server.listening_since() - o.began < milliseconds(200)) {
      EXPECT_EQ(o.why, "display " + server.display() +
                           " refuses the connection: Maximum number of clients reached");
    }
  }
  SetupServer server(Way::refuse, milliseconds(0), "", {.from = std::chrono::hours(1)});
  ASSERT_FALSE(server.display().empty()) << "no free display number";
  const Opened o = timed_open(server.display(), std::chrono::seconds(2), std::chrono::seconds(8));
  EXPECT_EQ(o.display, nullptr);
  EXPECT_EQ(o.why, "cannot open display " + server.display());
  EXPECT_GE(o.took, 0.2) << "not dialled again";
  EXPECT_LT(o.took, 1.5) << "dialled again for long where nothing listens";
}

// A server that dropped a connection and then no longer listens has died (one that
// resets keeps listening): the opening is given up at once, not dialled for the silence
// (5 s here).
TEST(Opening, ServerThatNoLongerListensAfterADropIsGivenUpAtOnce) {
  for (const bool tcp : {false, true}) {
    SCOPED_TRACE(tcp ? "TCP" : "Unix socket");
    SetupServer server(Way::drop, milliseconds(0), "", {.tcp = tcp, .connections = 2});
    ASSERT_FALSE(server.display().empty()) << "no free display number";
    const Opened o = timed_open(server.display(), std::chrono::seconds(5), std::chrono::seconds(8));
    EXPECT_EQ(o.display, nullptr);
    EXPECT_EQ(o.why, "cannot open display " + server.display());
    EXPECT_EQ(server.connections(), 2);
    EXPECT_LT(o.took, 2.5) << "dialled again after the server had gone";
  }
}

// The server answers the set-up one byte every 50 ms, without end: it is heard all the
// time, and the opening is given up at its bound (3 s here) as too slow. Standard error
// is back at once, though the opening given up still waits on its server.
TEST(Opening, ServerThatAnswersUntilTheBoundAnswersTooSlowly) {
  Opened o{};
  {
    SetupServer server(Way::trickle, milliseconds(0));
    ASSERT_FALSE(server.display().empty()) << "no free display number";
    StderrFile err;
    o = timed_open(server.display(), std::chrono::seconds(2), std::chrono::seconds(3));
    const char line[] = "after the opening\n";
    EXPECT_EQ(write(2, line, sizeof line - 1), static_cast<ssize_t>(sizeof line - 1));
    EXPECT_EQ(err.give_back(), line) << "standard error was not given back";
    EXPECT_EQ(o.display, nullptr);
    EXPECT_EQ(o.why, "display " + server.display() + " answers too slowly");
  }
  EXPECT_GE(o.took, 3.0);
  EXPECT_LT(o.took, 4.0);
  // The opening given up ends once its server has gone.
  std::this_thread::sleep_for(milliseconds(300));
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

}  // namespace
