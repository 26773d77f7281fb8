/*
 * Points descriptor 2 at an anonymous memory file in start and restores the saved descriptor in
 * give_back, which can first read up to 64 kB written there from offset zero.
 */
#include "platform/window/stderr_catch.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>


namespace torvanik::window {

void StderrCatch::start() {
  if (own_ >= 0) return;
  const int mem = memfd_create("x-setup-reason", MFD_CLOEXEC);
  if (mem < 0) return;
  // The saved copy is placed at descriptor 3 or above, so it never takes the place of 0, 1 or 2.
  const int own = fcntl(2, F_DUPFD_CLOEXEC, 3);
  if (own < 0 || dup2(mem, 2) < 0) {
    if (own >= 0) close(own);
    close(mem);
    return;
  }
  close(mem);
  own_ = own;
}

void StderrCatch::give_back(std::string* text) {
  if (own_ < 0) return;
  if (text) {
    char buf[4096];
    for (off_t at = 0; at < static_cast<off_t>(64 * 1024);) {
      const ssize_t k = pread(2, buf, sizeof buf, at);
      if (k <= 0) break;
      text->append(buf, static_cast<std::size_t>(k));
      at += k;
    }
  }
  dup2(own_, 2);
  close(own_);
  own_ = -1;
}

}  // namespace torvanik::window
