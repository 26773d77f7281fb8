/*
 * Loops over write until done reaches n, retrying on EINTR; a failure returns its errno, and a
 * write that took nothing returns EIO rather than spinning.
 */
#include "console/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace torvanik {

int write_all(int fd, const char* p, std::size_t n, std::size_t& done) {
  done = 0;
  while (done < n) {
    const ssize_t k = ::write(fd, p + done, n - done);
    if (k < 0 && errno == EINTR) continue;
    if (k < 0) return errno != 0 ? errno : EIO;
    if (k == 0) return EIO;
    done += static_cast<std::size_t>(k);
  }
  return 0;
}

}  // namespace torvanik
