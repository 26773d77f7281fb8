// Files that are neither regular files nor devices (named pipes, sockets): an opening by
// name would wait on a named pipe for its other end, and a socket opens not at all. The
// files that the program opens of itself (the defaults files) must never wait so.
#pragma once
#include <sys/types.h>

#include <string_view>

namespace torvanik {

// True for a named pipe or a socket (a file type as stat gives it in st_mode).
bool pipe_or_socket(mode_t type);

// What such a file is, as a frame names it: "a named pipe", "a socket".
std::string_view pipe_or_socket_kind(mode_t type);

// Opens path (open's flags, and mode for a file made) without waiting on a named pipe: a
// named pipe or a socket found at the name, at the opening or once opened, is refused: -1,
// errno ENXIO, and `refused_type` receives its type (0 otherwise). The descriptor opened then
// reads and writes as any other (it does not stay non-blocking).
int open_no_wait(const char* path, int flags, mode_t mode, mode_t& refused_type);

}  // namespace torvanik
