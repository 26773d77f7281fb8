// How the window layer tells a slow display from a lost one.
//
// A display is lost when its connection fails, or when something is awaited from it and
// nothing has come from it for a silence (XShell::kSilence, the opening included),
// however long the whole exchange takes while it answers. A server that resets after its
// last client left, or one on a loaded machine, may be silent for seconds: no shorter
// bound could tell it from a hung one.
//
// What counts as "something came" (LinkMarks, read in kernel_marks.cpp): what the kernel
// tells of the display's own connection (the bytes queued either way; over TCP, the bytes
// received and the bytes the other end acknowledged; on a Unix socket, the bytes that the
// other end has not read yet, asked of the kernel's socket diagnostics), and the wakes of
// the thread that waits inside Xlib. Xlib takes each byte of the server as it comes, and the kernel
// keeps no byte count of a Unix socket: there a slow server moves no queue, but each of its bytes
// wakes the thread that waits for it in the X library, and the kernel counts these wakes
// (the thread's voluntary context switches). That thread waits on nothing but the
// connection, so a wake is the server's doing (or a stop signal, which ends the wait
// anyway).
//
//  - A lost connection makes Xlib call its I/O error handler, which returns: Xlib marks
//    the display dead and every later call on it returns at once. The calling thread
//    finds the loss noted (connection_failed).
//  - While an Xlib call runs, a watchdog thread (which never calls Xlib) shuts the
//    connection's socket down when nothing has moved for the silence allowed, when a hard
//    time bound passed, or when a stop signal came; the call that waits then meets a lost
//    connection.
//  - The opening runs XOpenDisplay on a helper thread, which may stay behind on a server
//    that never answers (opening.h).
#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/window/kernel_marks.h"

namespace torvanik::window {

using Clock = std::chrono::steady_clock;

// The clock of a silence: it starts again whenever something is heard, or the marks
// differ from those seen last.
class Silence {
 public:
  void restart(Clock::time_point now, const LinkMarks& m) {
    marks_ = m;
    since_ = now;
  }
  void heard(Clock::time_point now) { since_ = now; }
  void look(const LinkMarks& m, Clock::time_point now) {
    if (!(m == marks_)) restart(now, m);
  }
  Clock::time_point since() const { return since_; }

 private:
  LinkMarks marks_;
  Clock::time_point since_{};
};

// Whether the server has sent anything on the connection of an opening's dial under way
// (the opening's sockets, as each look at their marks finds them, and where the dialling
// thread waits then: wait_of, 0 where it is not known): bytes received or waiting to be
// read, or, on a Unix socket, whose bytes the kernel does not count, a wake of the
// dialling thread between two looks that find it in the same wait (it woke there and
// came back to it: the X library took what the server sent, and waits for more). The
// thread's other wakes are the program's own: its going to wait, a read of a file, a stop
// and continue of the program (the wait it is interrupted in is then the kernel's restart
// of the call, which counts as none). A new set of sockets (the next dial, whatever the
// numbers of its descriptors) starts unheard.
class DialHeard {
 public:
  void look(const LinkMarks& m, unsigned long long wait) {
    if (m.sockets != sockets_) {
      sockets_ = m.sockets;
      heard_ = false;
    } else if (sockets_ != 0 && wait != 0 && wait == wait_ && m.wakes > wakes_) {
      heard_ = true;
    }
    if (sockets_ != 0 && (m.received > 0 || m.in > 0)) heard_ = true;
    wait_ = wait;
    wakes_ = m.wakes;
  }
  bool heard() const { return heard_; }

 private:
  unsigned long long sockets_ = 0;
  unsigned long long wait_ = 0;
  unsigned long long wakes_ = 0;
  bool heard_ = false;
};

// Why a display is given up.
enum class Loss {
  connection,  // the connection failed (the server went away)
  silence,     // nothing came for the silence allowed
  too_slow,    // the hard bound of an exchange passed while the server still answered
  stop,        // a stop signal came
  destroyed,   // the window was destroyed by another program
};

// What a display given up for `why` is told as ("display :0 does not answer"); `err`, the
// errno of a failed connection, is named where it is an error of the connection itself.
std::string loss_text(Loss why, const std::string& display, int err = 0);

// A display's name, "[protocol/][host]:[:]N[.S]": where its server listens (its Unix
// socket's name on this machine, or its TCP port elsewhere), and the screen it names.
struct DisplayName {
  int number = -1;  // the display's number, < 0 when the name gives none
  int screen = -1;  // the screen's number, < 0 when the name names none
  bool local = false;
  // As the name gives them ("" where it gives none); an IPv6 address without its brackets.
  std::string protocol, host;
  std::string unix_name;       // "/tmp/.X11-unix/XN": the path, or an abstract name
  int port = 0;                // 6000 + N
  std::string without_screen;  // the name less its ".S"
  explicit DisplayName(const std::string& name);
  // The socket `fd` is connected to this display's server: a Unix socket connected to its
  // path or abstract name (a local display), or a TCP connection to its port, at whatever
  // host.
  bool is_peer(int fd) const;
};

// Starts a helper thread, detached. The stop signals and SIGPIPE belong to the main
// thread: the helper is made with them blocked (a thread takes the signal mask of its
// maker), so that none of them is ever delivered to it, not even before its first line.
void start_helper(std::function<void()> body);

// Xlib's handlers: protocol errors recorded, never fatal; a lost connection noted for the
// thread that met it. Installed once, before the first opening.
void install_x_handlers();
// The last protocol error (0: none since cleared), and the last resource that a request
// named and the server did not know (a window destroyed by another program).
int last_x_error();
void clear_x_error();
unsigned long unknown_resource();
void clear_unknown_resource();
// This thread met a lost connection since it was cleared (and errno then).
bool connection_failed();
int connection_errno();
void clear_connection_failed();

// The stop signal noted so far (0 while none).
void set_stop_probe(int (*probe)());
bool stop_noted();

// The watchdog of one Xlib call on socket `fd` by the calling thread: armed before the
// call, disarmed after it; disarming tells what made it shut the socket down, if it did,
// and whether it saw the link move while the call lasted (it looks at a call from 50 ms
// after it began).
struct CallEnd {
  std::optional<Loss> fired;
  bool moved = false;
};
void arm_watchdog(int fd, Clock::time_point hard, Clock::duration silence);
CallEnd disarm_watchdog();

// XOpenDisplay (an Xlib Display*, null on failure), under the handlers: a connection lost
// while the display is made leaves the call by a jump (`left_by_jump`), and the
// half-made display is let go (its memory kept, its connection closed). A display opened
// gets the exit handler that returns. What errno holds after a failure is whatever the X
// library's last call left (a look for an authority file that is not there, say), not
// why it failed.
void* open_guarded(const char* name, bool& left_by_jump);
// The half-made displays kept so far in the run (a few tens of kilobytes each).
std::size_t half_made_kept();

}  // namespace torvanik::window
