// Where the opening of a display finds its server's sockets.
//
// The X library does not tell its socket before the connection is made: the thread that
// waits for an opening finds the display's own connection among the process's new
// descriptors by its peer (the server's Unix socket, by path or abstract name, or the
// display's TCP port), and reads the marks of that socket and of the thread that dials
// (liveness.h says what they tell). A TCP connection still being made has no peer yet:
// the opening given up knows it by the port it dials. Nor does the X library tell,
// when the opening failed with no reply, whether a connection was made at all: the
// opening dials the display's address itself to know whether something listens there,
// and, where the X library's opening was cut short after the server had answered,
// whether the server now answers a whole set-up and a request.
#pragma once
#include <sys/socket.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/window/kernel_marks.h"
#include "platform/window/liveness.h"

namespace torvanik::window {

// The sockets connected to a display that were made after this record: the opening's
// own connections.
class DisplaySockets {
 public:
  explicit DisplaySockets(const std::string& name);
  // The marks of those sockets added up (all 0 while there is none), with the wakes of
  // thread `tid` while there is one (tid 0: none); and, where `wait` is given, where that
  // thread waited while its wakes were read (wait_of; 0 where it moved meanwhile).
  LinkMarks marks(int tid, unsigned long long* wait = nullptr) const;
  // Of the sockets made after the record, shut down both ways: those connected to the
  // display's server (DisplayName::is_peer: to its Unix socket, by path or abstract name,
  // where the display is local; a TCP connection to its port, at whatever host) and,
  // where the display is dialled over TCP, the TCP connections still being made to its
  // port, at whatever host (only the opening's own dials are made after the record). A
  // call of the X library that waits on one of them returns, its connection lost. Every
  // other socket is left as it is: one made before the record; one that listens; a Unix
  // socket connected elsewhere than to a local display's own; a TCP connection made or
  // being made to another port, or being made to the display's port where the display is
  // named as a Unix socket alone; and a socket of any other kind (UDP, say), whatever it
  // is connected to. False, and nothing shut down, where the process's sockets cannot be
  // found (no /proc).
  bool shut_down() const;

  // An open socket: its descriptor and its inode number.
  struct Socket {
    int fd;
    unsigned long long inode;
  };

 private:
  std::optional<std::vector<Socket>> new_sockets() const;
  DisplayName address_;
  std::vector<unsigned long long> before_;  // the inodes of the sockets open at the record
};

// Something listens at the display's address, dialled as the X library dials it: a local
// display on its Unix socket (its abstract name, then its path) and, where the name gives
// neither protocol nor host, over TCP on this machine; any other over TCP at its host.
// The connection is closed as soon as it is made, before a byte is sent: a server counts
// no client for it. False where the name gives no address, the host is not found, or no
// connection is made within a second.
bool something_listens(const DisplayName& name);

// The display `name` (no screen) dialled through the whole exchange that opens it: the
// connection made and its set-up sent as the X library makes and sends them (through the
// connection library that the X library itself opens with: the same addresses, the same
// authorisation from the same authority file), the set-up accepted, then one request
// answered. True only then; false where no connection was made, the server ended it, or
// it refused the set-up (its reason is written on standard error, as for the X library's
// own dial). What the dial builds is freed whatever happens: it costs no memory. It waits
// on a silent server as the X library does (the opening's waiting thread gives it up).
bool answers_a_request(const std::string& name);

}  // namespace torvanik::window
