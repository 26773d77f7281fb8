// Runs a command against an X server reached through a slow link, as over a remote
// connection (the window tests and the window benchmark).
//
//   torvanik_xrelay --to DISPLAY [--rate BYTES_PER_S] [--rate-up BYTES_PER_S [--up-bytes N]]
//                   [--up-from N] [--rate-down BYTES_PER_S [--down-bytes N]] [--latency MS]
//                   [--chunk N]
//                   [--read-at-rate] [--unix] [--drop-first N]
//                   [--close-first N | --close-for S [--close-after S | --close-on-setup |
//                                                    --close-on-reply [--serve-focus]]]
//                   [--refuse-first N [--refuse-after S]] [--stall-after-bytes N] [--report FILE]
//                   -- COMMAND [ARGS...]
//   torvanik_xrelay --destroy-windows DISPLAY
//
// Listens on 127.0.0.1 at the port of a free display number (with --unix, on the Unix
// socket of a free display number, as a local server does) and passes the X protocol
// between each client and the local server DISPLAY (":N"), both ways, each chunk held back
// LATENCY ms and passed on no faster than RATE (0: no limit; --chunk N passes N bytes at a
// time, then waits as long as they take at the rate, as a link that passes its buffer in
// bursts does; --rate-up sets the rate to the
// server alone, for its first N bytes with --up-bytes N, or for N bytes after its first F
// with --up-from F as well; --rate-down the rate to the
// clients, for their first N bytes with --down-bytes N; below 64 bytes/s the bytes go one
// at a time). What a side sends is read at once, however slowly it is passed on, as a
// relay with a deep buffer does; with --read-at-rate, what a client sends is read only
// as it is passed on, through a small receive buffer, so that the client's writes block
// (no latency is added to it then). With --drop-first N, the first N connections are
// closed half a second after they are made, their set-up unread, as a server that resets after
// its last client left does with a connection made at that moment (the client meets a
// reset). With --close-first N, the first N connections are read (the set-up) and closed
// in order S seconds after they were made (half a second by default; with --close-on-setup,
// as soon as their set-up is read whole): the client meets an end of file, as a server
// that resets does to a connection whose set-up it had read; with --close-on-reply, the
// set-up is passed to the server and its reply back, and the connection is closed at the
// client's next request (within a second), as a server that dies at that moment, unless,
// with --serve-focus, that request is a bare request for the input focus (a round trip
// that asks nothing more), which is served as by a server that lives. With
// --close-for S in place of --close-first N, the connections made in the first S seconds
// of the command are closed so. With --refuse-first N, the first N connections (after
// those dropped or closed) are read and refused S seconds after they were made (at once by
// default): a set-up reply that says Failed, with the reason "Maximum number of clients
// reached", then the end. With --stall-after-bytes N, nothing more is passed once N
// bytes have passed to the server (the link hangs, the server lives on). COMMAND runs with DISPLAY naming the relay; its standard
// streams are the relay's own. When it ends, the bytes passed each way and its wall time are
// written to FILE (or nowhere), with the bytes of each connection, the time from a stall to the
// end and the peak memory of COMMAND (its largest resident set), and the relay exits with
// COMMAND's status (128 + the signal that ended it).
//
// With --destroy-windows, it is instead another client of the local server DISPLAY that
// destroys every top-level window there (as some window managers and tools do), and says
// how many; exit status 1 when there was none. It speaks the protocol itself: no X library.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/resource.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "x_wire.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double g_rate = 0.0;                   // bytes per second, 0: no limit
double g_rate_up = -1.0;               // to the server, -1: g_rate
unsigned long long g_up_bytes = 0;     // bytes to the server at g_rate_up, 0: all
unsigned long long g_up_from = 0;      // bytes to the server before those at g_rate_up
double g_rate_down = -1.0;             // to the clients, -1: g_rate
unsigned long long g_down_bytes = 0;   // bytes to the clients at g_rate_down, 0: all
bool g_read_at_rate = false;           // a client's bytes are read as they are passed on
int g_drop_first = 0;                  // connections closed unread, as a resetting server does
int g_close_first = 0;                 // connections read and closed in order
double g_close_for = 0.0;              // seconds from the start in which they are closed so
double g_close_after = 0.5;            // seconds from a connection to its close in order
bool g_close_on_setup = false;         // closed in order as soon as its set-up is read
bool g_close_on_reply = false;         // closed once the server's set-up reply is passed on
bool g_serve_focus = false;            // ...unless the first request asks for the input focus
int g_refuse_first = 0;                // connections refused, as a full server does
double g_refuse_after = 0.0;           // seconds from a connection to its refusal
double g_latency = 0.0;                // seconds
std::size_t g_chunk = 0;               // bytes passed at once on a slow way, 0: as the rate says
unsigned long long g_stall_bytes = 0;  // bytes to the server, 0: never
Clock::time_point g_start;
std::atomic<unsigned long long> g_to_server{0}, g_to_client{0};
std::atomic<double> g_stalled_at{-1.0};  // seconds after the start, -1: not stalled
char g_socket_file[sizeof(sockaddr_un::sun_path)];  // the relay's Unix socket file, if any
volatile sig_atomic_t g_has_socket_file = 0;

// A relay ended by a signal (as a test's time limit ends it) removes its socket file
// first, as it does when its command ends.
extern "C" void remove_socket_file_and_end(int sig) {
  if (g_has_socket_file) unlink(g_socket_file);
  signal(sig, SIG_DFL);
  raise(sig);
}

struct Chunk {
  Clock::time_point at;
  std::vector<char> bytes;  // empty: the end of the stream
};

bool send_all(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t k = send(fd, p, n, MSG_NOSIGNAL);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return false;
    p += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

double seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The rate of one direction now, and the bytes that may go at once (at most `n`): past
// its first bytes, a slow way is as fast as the other; a slow link passes a twentieth of
// a second's bytes at a time (one byte at a time below 64 bytes/s). The slow way to the
// server may begin after its first bytes (--up-from).
double rate_now(const std::atomic<unsigned long long>* moved, std::size_t& n) {
  const bool up = moved == &g_to_server;
  const double own = up ? g_rate_up : g_rate_down;
  const unsigned long long from = up ? g_up_from : 0;
  const unsigned long long first = up ? g_up_bytes : g_down_bytes;
  const unsigned long long now = *moved;
  if (own >= 0.0 && now < from) n = std::min<std::size_t>(n, static_cast<std::size_t>(from - now));
  const bool slow = own >= 0.0 && now >= from && (first == 0 || now < from + first);
  const double r = slow ? own : g_rate;
  if (slow && first > 0)
    n = std::min<std::size_t>(n, static_cast<std::size_t>(from + first - now));
  if (r > 0.0)
    n = std::min<std::size_t>(n, g_chunk > 0 ? g_chunk
                                             : std::max<std::size_t>(r < 64.0 ? 1 : 64,
                                                                     static_cast<std::size_t>(r / 20)));
  return r;
}

// A client's bytes to the server, read only as they are passed on.
void pump_paced(int src, int dst, std::shared_ptr<std::atomic<unsigned long long>> conn) {
  std::vector<char> buf(4096);
  Clock::time_point free_at = Clock::now();
  for (;;) {
    if (g_stall_bytes > 0 && g_to_server >= g_stall_bytes) {
      double none = -1.0;
      g_stalled_at.compare_exchange_strong(none, seconds(Clock::now() - g_start));
      for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
    }
    std::size_t n = buf.size();
    if (g_stall_bytes > 0)
      n = std::min<std::size_t>(n, static_cast<std::size_t>(g_stall_bytes - g_to_server));
    const double r = rate_now(&g_to_server, n);
    std::this_thread::sleep_until(free_at);
    const ssize_t k = recv(src, buf.data(), n, 0);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0 || !send_all(dst, buf.data(), static_cast<std::size_t>(k))) break;
    if (r > 0.0)
      free_at = std::max(Clock::now(), free_at) +
                std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(static_cast<double>(k) / r));
    g_to_server += static_cast<unsigned long long>(k);
    *conn += static_cast<unsigned long long>(k);
  }
  shutdown(src, SHUT_RDWR);
  shutdown(dst, SHUT_RDWR);
}

// One direction: a reader takes all that comes, a sender passes it on.
// Bytes to the server of each connection, in the order they were made.
std::mutex g_conn_m;
std::vector<std::shared_ptr<std::atomic<unsigned long long>>> g_conn;

void pump(int src, int dst, std::atomic<unsigned long long>* moved,
          std::shared_ptr<std::atomic<unsigned long long>> conn) {
  auto q = std::make_shared<std::deque<Chunk>>();
  auto m = std::make_shared<std::mutex>();
  auto cv = std::make_shared<std::condition_variable>();
  std::thread([=] {
    std::vector<char> buf(65536);
    for (;;) {
      const ssize_t k = recv(src, buf.data(), buf.size(), 0);
      if (k < 0 && errno == EINTR) continue;
      std::lock_guard<std::mutex> g(*m);
      if (k <= 0) {
        q->push_back({Clock::now(), {}});
        cv->notify_one();
        return;
      }
      q->push_back({Clock::now(), std::vector<char>(buf.begin(), buf.begin() + k)});
      cv->notify_one();
    }
  }).detach();
  Clock::time_point free_at = Clock::now();
  for (;;) {
    Chunk c;
    {
      std::unique_lock<std::mutex> l(*m);
      cv->wait(l, [&] { return !q->empty(); });
      c = std::move(q->front());
      q->pop_front();
    }
    if (c.bytes.empty()) break;
    for (std::size_t i = 0; i < c.bytes.size();) {
      if (g_stall_bytes > 0 && g_to_server >= g_stall_bytes) {
        double none = -1.0;
        g_stalled_at.compare_exchange_strong(none, seconds(Clock::now() - g_start));
        for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
      }
      std::size_t n = std::min<std::size_t>(4096, c.bytes.size() - i);
      if (g_stall_bytes > 0 && moved == &g_to_server && g_to_server < g_stall_bytes)
        n = std::min<std::size_t>(n, static_cast<std::size_t>(g_stall_bytes - g_to_server));
      const double r = rate_now(moved, n);
      const auto due = std::max(c.at + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(g_latency)),
                                free_at);
      std::this_thread::sleep_until(due);
      if (!send_all(dst, c.bytes.data() + i, n)) goto done;
      if (r > 0.0)
        free_at = std::max(Clock::now(), free_at) +
                  std::chrono::duration_cast<Clock::duration>(
                      std::chrono::duration<double>(static_cast<double>(n) / r));
      *moved += n;
      if (conn) *conn += n;
      i += n;
    }
  }
done:
  shutdown(src, SHUT_RDWR);
  shutdown(dst, SHUT_RDWR);
}

int usage() {
  std::fprintf(stderr,
               "usage: torvanik_xrelay --to DISPLAY [--rate B/S] [--rate-up B/S [--up-bytes N]] "
               "[--up-from N] [--rate-down B/S [--down-bytes N]] [--latency MS] [--chunk N] "
               "[--read-at-rate] [--unix] "
               "[--drop-first N] [--close-first N | --close-for S "
               "[--close-after S | --close-on-setup | --close-on-reply [--serve-focus]]] "
               "[--refuse-first N [--refuse-after S]] [--stall-after-bytes N] "
               "[--report FILE] -- COMMAND [ARGS...]\n"
               "       torvanik_xrelay --destroy-windows DISPLAY\n");
  return 2;
}

bool read_all(int fd, unsigned char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t k = recv(fd, p, n, 0);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return false;
    p += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

// Reads a client's set-up whole (its head, the authorisation's name and data); false when
// the connection ended first. `msb`: the client's byte order is most significant first.
// The bytes read are left in `raw` where it is given.
bool read_setup(int c, bool& msb, std::vector<unsigned char>* raw = nullptr) {
  unsigned char head[12];
  if (!read_all(c, head, sizeof head)) return false;
  msb = xwire::msb_first(head);
  std::vector<unsigned char> auth(xwire::setup_rest(head));
  if (!auth.empty() && !read_all(c, auth.data(), auth.size())) return false;
  if (raw) {
    raw->assign(head, head + sizeof head);
    raw->insert(raw->end(), auth.begin(), auth.end());
  }
  return true;
}

// The X protocol passed between the client `c` and the server `u`, both ways, each on a
// thread of its own.
void serve(int c, int u) {
  auto conn = std::make_shared<std::atomic<unsigned long long>>(0);
  {
    std::lock_guard<std::mutex> g(g_conn_m);
    g_conn.push_back(conn);
  }
  if (g_read_at_rate) {
    std::thread(pump_paced, c, u, conn).detach();
  } else {
    std::thread(pump, c, u, &g_to_server, conn).detach();
  }
  std::thread(pump, u, c, &g_to_client, nullptr).detach();
}

// A server that answers a client's set-up and dies before its first request is answered:
// the set-up goes to the server at `target` (a Unix socket), its reply comes back whole,
// and the connection is closed at the client's next request, or after a second.
void close_on_reply(int c, const std::string& target) {
  bool msb = false;
  std::vector<unsigned char> setup;
  const int u = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un ua{};
  ua.sun_family = AF_UNIX;
  std::snprintf(ua.sun_path, sizeof ua.sun_path, "%s", target.c_str());
  unsigned char head[8];
  if (read_setup(c, msb, &setup) &&
      connect(u, reinterpret_cast<sockaddr*>(&ua), sizeof ua) == 0 &&
      send_all(u, reinterpret_cast<const char*>(setup.data()), setup.size()) &&
      read_all(u, head, sizeof head)) {
    std::vector<unsigned char> reply(head, head + sizeof head);
    reply.resize(sizeof head + xwire::setup_reply_rest(head, msb));
    if (read_all(u, reply.data() + sizeof head, reply.size() - sizeof head) &&
        send_all(c, reinterpret_cast<const char*>(reply.data()), reply.size())) {
      pollfd p{c, POLLIN, 0};
      unsigned char req[4];
      if (poll(&p, 1, 1000) == 1 && g_serve_focus &&
          recv(c, req, sizeof req, MSG_PEEK | MSG_WAITALL) == sizeof req &&
          xwire::bare_focus_request(req, msb)) {
        serve(c, u);  // the request, still unread, goes to the server first
        return;
      }
    }
  }
  close(u);
  close(c);
}

// Reads a client's set-up and, --refuse-after seconds after the connection was made,
// answers it with a Failed reply in the client's byte order, then closes the connection.
void refuse(int c) {
  const auto at = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(g_refuse_after));
  bool msb = false;
  if (!read_setup(c, msb)) {
    close(c);
    return;
  }
  std::this_thread::sleep_until(at);
  const std::string reason = "Maximum number of clients reached";
  const std::size_t padded = (reason.size() + 3) / 4 * 4;
  std::vector<unsigned char> reply(8 + padded, 0);
  reply[0] = 0;  // Failed
  reply[1] = static_cast<unsigned char>(reason.size());
  const auto put16 = [&](std::size_t k, unsigned v) {
    reply[k + (msb ? 0 : 1)] = static_cast<unsigned char>(v >> 8);
    reply[k + (msb ? 1 : 0)] = static_cast<unsigned char>(v & 0xFF);
  };
  put16(2, 11);  // the protocol, 11.0
  put16(4, 0);
  put16(6, static_cast<unsigned>(padded / 4));
  std::copy(reason.begin(), reason.end(), reply.begin() + 8);
  send_all(c, reinterpret_cast<const char*>(reply.data()), reply.size());
  close(c);
}

std::uint32_t u32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t u16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
void put32(std::vector<unsigned char>& v, std::uint32_t x) {
  for (int k = 0; k < 4; ++k) v.push_back(static_cast<unsigned char>(x >> (8 * k)));
}

// Another client of the server: lists the root window's children (QueryTree) and destroys
// each (DestroyWindow), then waits for the server to have done it (GetInputFocus).
int destroy_windows(const std::string& display) {
  const int u = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un ua{};
  ua.sun_family = AF_UNIX;
  std::snprintf(ua.sun_path, sizeof ua.sun_path, "/tmp/.X11-unix/X%s",
                display.substr(1, display.find('.') - 1).c_str());
  if (connect(u, reinterpret_cast<sockaddr*>(&ua), sizeof ua) != 0) {
    std::fprintf(stderr, "torvanik_xrelay: cannot connect to %s\n", display.c_str());
    return 2;
  }
  // Set-up, little-endian, protocol 11.0, no authorisation.
  const unsigned char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  unsigned char head[8];
  if (!send_all(u, reinterpret_cast<const char*>(setup), sizeof setup) || !read_all(u, head, 8) ||
      head[0] != 1) {
    std::fprintf(stderr, "torvanik_xrelay: the server refused the connection\n");
    return 2;
  }
  std::vector<unsigned char> info(static_cast<std::size_t>(u16(head + 6)) * 4);
  if (!read_all(u, info.data(), info.size())) return 2;
  // The first screen's root: after the fixed part, the vendor and the pixmap formats.
  const std::size_t vendor = u16(info.data() + 16);
  const std::size_t at = 32 + (vendor + 3) / 4 * 4 + 8 * std::size_t{info[21]};
  if (at + 4 > info.size()) return 2;
  const std::uint32_t root = u32(info.data() + at);
  std::vector<unsigned char> req = {15, 0, 2, 0};  // QueryTree
  put32(req, root);
  unsigned char rep[32];
  if (!send_all(u, reinterpret_cast<const char*>(req.data()), req.size()) ||
      !read_all(u, rep, 32) || rep[0] != 1)
    return 2;
  std::vector<unsigned char> kids(static_cast<std::size_t>(u32(rep + 4)) * 4);
  if (!read_all(u, kids.data(), kids.size())) return 2;
  const int n = u16(rep + 16);
  req.clear();
  for (int k = 0; k < n; ++k) {
    req.insert(req.end(), {4, 0, 2, 0});  // DestroyWindow
    put32(req, u32(kids.data() + 4 * k));
  }
  req.insert(req.end(), {xwire::kGetInputFocus, 0, 1, 0});  // its reply follows the rest
  if (!send_all(u, reinterpret_cast<const char*>(req.data()), req.size())) return 2;
  for (;;) {
    if (!read_all(u, rep, 32)) return 2;
    if (rep[0] == 1) break;  // the reply (errors and events before it are passed over)
  }
  close(u);
  std::printf("%d windows destroyed\n", n);
  return n > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string to, report;
  if (argc == 3 && std::strcmp(argv[1], "--destroy-windows") == 0) {
    signal(SIGPIPE, SIG_IGN);
    return destroy_windows(argv[2]);
  }
  bool on_unix = false;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--") {
      ++i;
      break;
    }
    // The options that take no value.
    const std::pair<const char*, bool*> flags[] = {{"--read-at-rate", &g_read_at_rate},
                                                   {"--unix", &on_unix},
                                                   {"--close-on-setup", &g_close_on_setup},
                                                   {"--close-on-reply", &g_close_on_reply},
                                                   {"--serve-focus", &g_serve_focus}};
    bool flag = false;
    for (const auto& [name, on] : flags) {
      if (a == name) *on = flag = true;
    }
    if (flag) continue;
    if (i + 1 >= argc) return usage();
    if (a == "--to") {
      to = argv[++i];
    } else if (a == "--rate") {
      g_rate = std::atof(argv[++i]);
    } else if (a == "--rate-up") {
      g_rate_up = std::atof(argv[++i]);
    } else if (a == "--up-bytes") {
      g_up_bytes = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--drop-first") {
      g_drop_first = std::atoi(argv[++i]);
    } else if (a == "--chunk") {
      g_chunk = static_cast<std::size_t>(std::strtoull(argv[++i], nullptr, 10));
    } else if (a == "--close-first") {
      g_close_first = std::atoi(argv[++i]);
    } else if (a == "--close-for") {
      g_close_for = std::atof(argv[++i]);
    } else if (a == "--close-after") {
      g_close_after = std::atof(argv[++i]);
    } else if (a == "--refuse-first") {
      g_refuse_first = std::atoi(argv[++i]);
    } else if (a == "--refuse-after") {
      g_refuse_after = std::atof(argv[++i]);
    } else if (a == "--up-from") {
      g_up_from = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--rate-down") {
      g_rate_down = std::atof(argv[++i]);
    } else if (a == "--down-bytes") {
      g_down_bytes = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--latency") {
      g_latency = std::atof(argv[++i]) / 1000.0;
    } else if (a == "--stall-after-bytes") {
      g_stall_bytes = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--report") {
      report = argv[++i];
    } else {
      return usage();
    }
  }
  if (i >= argc || to.size() < 2 || to[0] != ':') return usage();
  signal(SIGPIPE, SIG_IGN);
  for (int sig : {SIGTERM, SIGINT, SIGHUP})
    if (signal(sig, remove_socket_file_and_end) == SIG_IGN) signal(sig, SIG_IGN);  // kept so
  const std::string target = "/tmp/.X11-unix/X" + to.substr(1, to.find('.') - 1);

  // A free display number, far above those that servers choose for themselves.
  int ls = -1, num = 0;
  std::string unix_path;
  for (int n = 300 + static_cast<int>(getpid() % 300), tries = 0; tries < 400; ++tries, ++n) {
    if (n >= 700) n = 300;
    if (on_unix) {
      // The server's socket as a local client looks for it: its abstract name first (the
      // number is taken when something answers there), then its path.
      const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
      sockaddr_un ua{};
      ua.sun_family = AF_UNIX;
      std::snprintf(ua.sun_path + 1, sizeof ua.sun_path - 1, "%s", path.c_str());
      const socklen_t alen =
          static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
      const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      const bool taken = connect(probe, reinterpret_cast<sockaddr*>(&ua), alen) == 0;
      close(probe);
      if (taken || access(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), F_OK) == 0)
        continue;
      const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un pa{};
      pa.sun_family = AF_UNIX;
      std::snprintf(pa.sun_path, sizeof pa.sun_path, "%s", path.c_str());
      if (bind(s, reinterpret_cast<sockaddr*>(&pa), sizeof pa) == 0 && listen(s, 16) == 0) {
        std::memcpy(g_socket_file, pa.sun_path, sizeof g_socket_file);
        g_has_socket_file = 1;
        ls = s;
        num = n;
        unix_path = path;
        break;
      }
      close(s);
      continue;
    }
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<unsigned short>(6000 + n));
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A small receive buffer, set before the connections are made: a client that sends
    // more than the link passes waits in its writes.
    if (g_read_at_rate) {
      const int small = 2048, segment = 1024;
      setsockopt(s, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
      // Small segments too: the client's send buffer, which grows with the segments it
      // may have in flight, stays small, as on a real slow link.
      setsockopt(s, IPPROTO_TCP, TCP_MAXSEG, &segment, sizeof segment);
    }
    if (bind(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0 && listen(s, 16) == 0) {
      ls = s;
      num = n;
      break;
    }
    close(s);
  }
  if (ls < 0) {
    std::fprintf(stderr, "torvanik_xrelay: no free port\n");
    return 2;
  }
  g_start = Clock::now();
  std::thread([ls, target, unix_path] {
    for (int made = 0;; ++made) {
      const int c = accept4(ls, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (made < g_drop_first) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        close(c);
        continue;
      }
      if (made < g_drop_first + g_close_first || seconds(Clock::now() - g_start) < g_close_for) {
        // All that the client sends is read, so that the close is an end of file.
        std::thread([c, target] {
          bool msb = false;
          if (g_close_on_reply) {
            close_on_reply(c, target);
            return;
          }
          if (g_close_on_setup) {
            read_setup(c, msb);
            close(c);
            return;
          }
          const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(g_close_after));
          char buf[4096];
          for (auto now = Clock::now(); now < end; now = Clock::now()) {
            pollfd p{c, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
            if (poll(&p, 1, static_cast<int>(left.count()) + 1) > 0 &&
                recv(c, buf, sizeof buf, 0) <= 0)
              break;
          }
          close(c);
        }).detach();
        continue;
      }
      if (made < g_drop_first + g_close_first + g_refuse_first) {
        std::thread(refuse, c).detach();
        continue;
      }
      const int one = 1;
      if (unix_path.empty()) setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      const int u = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un ua{};
      ua.sun_family = AF_UNIX;
      std::snprintf(ua.sun_path, sizeof ua.sun_path, "%s", target.c_str());
      if (connect(u, reinterpret_cast<sockaddr*>(&ua), sizeof ua) != 0) {
        close(u);
        close(c);
        continue;
      }
      serve(c, u);
    }
  }).detach();

  const std::string disp =
      (unix_path.empty() ? "DISPLAY=127.0.0.1:" : "DISPLAY=:") + std::to_string(num);
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "DISPLAY=", 8) != 0) env.push_back(*e);
  env.push_back(const_cast<char*>(disp.c_str()));
  env.push_back(nullptr);
  const auto t0 = Clock::now();
  pid_t pid;
  if (posix_spawnp(&pid, argv[i], nullptr, nullptr, argv + i, env.data()) != 0) {
    std::fprintf(stderr, "torvanik_xrelay: cannot run %s\n", argv[i]);
    return 127;
  }
  int status = 0;
  rusage used{};
  while (wait4(pid, &status, 0, &used) < 0 && errno == EINTR) {
  }
  const double wall = seconds(Clock::now() - t0);
  g_has_socket_file = 0;
  if (!unix_path.empty()) unlink(unix_path.c_str());
  if (!report.empty()) {
    if (std::FILE* f = std::fopen(report.c_str(), "w")) {
      std::fprintf(f, "%.1f s; %llu bytes to the server, %llu to the client\n", wall,
                   g_to_server.load(), g_to_client.load());
      {
        std::lock_guard<std::mutex> g(g_conn_m);
        for (std::size_t k = 0; k < g_conn.size(); ++k)
          std::fprintf(f, "connection %zu: %llu bytes to the server\n", k + 1, g_conn[k]->load());
      }
      // The command's time after the link hung.
      if (g_stalled_at >= 0.0)
        std::fprintf(f, "stalled %.1f s before the end\n",
                     seconds(Clock::now() - g_start) - g_stalled_at);
      std::fprintf(f, "peak memory %ld kB\n", used.ru_maxrss);
      std::fclose(f);
    }
  }
  std::fflush(stdout);
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}
