// Files that are neither regular files nor devices (named pipes, sockets): an opening by
// name would wait on a named pipe for its other end, and a socket opens not at all. The
// files that the program opens of itself (the defaults files) must never wait so, nor
// disturb another program that waits on such a file.
#pragma once
#include <sys/types.h>

#include <string>
#include <string_view>

namespace torvanik {

// True for a named pipe or a socket (a file type as stat gives it in st_mode).
bool pipe_or_socket(mode_t type);

// What such a file is, as a frame names it: "a named pipe", "a socket".
std::string_view pipe_or_socket_kind(mode_t type);

// Opens path (open's flags, and mode for a file made) without waiting on a named pipe: a
// named pipe or a socket found at the name (its symbolic links followed) is refused: -1,
// errno ENXIO, and `refused_type` receives its type (0 otherwise). Such a file is never
// opened to be read or written: a program that waits on the other end of a named pipe
// goes on waiting, and what it writes stays whole for a later reader. Any other file opens
// as a plain open opens it: a folder, a device and a missing name fail or open alike, a
// file made (O_CREAT) takes `mode`, and an opening of a regular file on which another
// program holds a lease waits for the lease to be given up. The descriptor opened reads
// and writes as any other (it is not non-blocking unless flags ask for it).
int open_no_wait(const char* path, int flags, mode_t mode, mode_t& refused_type);

// The link of descriptor fd to its file, in /proc: opening it opens that very file.
std::string fd_link(int fd);

// The name that the symbolic link `link` leads to, one step: its content, taken from the
// link's folder where it is relative. False (errno set) when `link` cannot be read as a
// link.
bool link_leads_to(const std::string& link, std::string& to);

}  // namespace torvanik
