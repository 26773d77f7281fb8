#include "console/open_no_wait.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace torvanik {

bool pipe_or_socket(mode_t type) { return S_ISFIFO(type) || S_ISSOCK(type); }

std::string_view pipe_or_socket_kind(mode_t type) {
  return S_ISSOCK(type) ? "a socket" : "a named pipe";
}

int open_no_wait(const char* path, int flags, mode_t mode, mode_t& refused_type) {
  refused_type = 0;
  // Non-blocking, the opening of a named pipe returns at once: one to be read opens, one
  // to be written with no reader fails (ENXIO), as a socket does.
  const int fd = ::open(path, flags | O_NONBLOCK, mode);
  struct stat st {};
  if (fd < 0) {
    const int e = errno;
    if (e == ENXIO && ::stat(path, &st) == 0 && pipe_or_socket(st.st_mode))
      refused_type = st.st_mode & S_IFMT;
    errno = e;
    return -1;
  }
  if (fstat(fd, &st) == 0 && pipe_or_socket(st.st_mode)) {
    refused_type = st.st_mode & S_IFMT;
    ::close(fd);
    errno = ENXIO;
    return -1;
  }
  const int fl = fcntl(fd, F_GETFL);
  if (fl >= 0 && (flags & O_NONBLOCK) == 0) fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return fd;
}

}  // namespace torvanik
