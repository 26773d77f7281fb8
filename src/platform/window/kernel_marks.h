// What the kernel tells of a connection to a display and of the thread that waits on
// it: the readings that tell a slow display from a silent one (liveness.h says how they
// are used).
//
// This is the one place that asks the operating system. On Linux the readings come from
// the socket ioctls, TCP_INFO and SO_PEERNAME, from the kernel's socket diagnostics
// (netlink unix_diag), and from /proc/self/task. On another system, this file is the seam
// where its own readings plug in; each reading that cannot be had reads as 0 and costs
// only the sign of life it would have given (kernel_marks.cpp says which).
#pragma once

namespace torvanik::window {

// What has moved on a connection so far: the bytes queued either way and, on a TCP
// connection, the bytes received and the bytes that the other end acknowledged, on a
// Unix socket the bytes that the other end has not read yet; the wakes of the thread
// waiting on it; and which of the display's sockets there are (a new one is a change). A
// change is a sign of life of the link, also where the bytes were read or taken at once
// (a slow server answering, a slow link taking the requests).
struct LinkMarks {
  int in = -1, out = -1;
  unsigned long long received = 0, acked = 0;
  unsigned long long peer_unread = 0;
  unsigned long long wakes = 0;
  // The display's sockets, as the sum of their inode numbers: a socket made or closed
  // changes it, also one made under the descriptor number of one closed.
  unsigned long long sockets = 0;
  bool operator==(const LinkMarks&) const = default;
};

// The kernel's marks of socket `fd`; with a thread id, that thread's wakes too (0: none).
LinkMarks link_marks(int fd, int tid = 0);
// The wakes of thread `tid` of this process: the times it gave the processor up to wait.
unsigned long long wakes_of(int tid);
// Where thread `tid` of this process waits: a mark of the system call it is blocked in,
// with that call's arguments and the place it was made from (equal marks, the same wait),
// or 0 where it waits in none (it runs, or waits outside a system call), where it waits
// in the kernel's restart of a call that a stop interrupted, or where this cannot be read.
unsigned long long wait_of(int tid);
// Socket `fd` is one of TCP (not UDP, not a Unix socket; the program makes no raw socket).
bool is_tcp(int fd);
// The port that TCP socket `fd` is connected to, or dials while its connection is being
// made (it has no peer yet that getpeername would tell); 0 for any other socket, or where
// the kernel does not tell it.
int dialled_port(int fd);
// The kernel's id of the calling thread.
int this_thread_id();

}  // namespace torvanik::window
