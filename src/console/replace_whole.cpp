#include "console/replace_whole.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "console/write_all.h"

namespace torvanik {

namespace {

// The file that `path` names once its symbolic links are followed, also where the last
// one leads to no file yet. False (errno ELOOP) for links without end.
bool follow_links(const std::string& path, std::string& target) {
  target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::vector<char> to(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 2);
    const ssize_t n = readlink(target.c_str(), to.data(), to.size());
    if (n < 0 || static_cast<std::size_t>(n) >= to.size()) return true;  // the system tells
    std::string next(to.data(), static_cast<std::size_t>(n));
    if (next.empty() || next[0] != '/') {
      const std::size_t slash = target.rfind('/');
      next = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + next;
    }
    target = next;
  }
  errno = ELOOP;
  return false;
}

// The folder of a file is synced, so that a rename in it outlasts a power loss (a folder
// that cannot be synced is left as the system keeps it).
void sync_folder(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);
  ::close(fd);
}

// The new file takes the old one's owner and group (where the system lets it: a user who
// may not give a file away keeps his own), then its permissions.
bool keep_owner_and_mode(int fd, const struct stat& old) {
  if (fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM) return false;
  return fchmod(fd, old.st_mode & 07777) == 0 || errno == EPERM;
}

}  // namespace

int Replacement::open(const std::string& path) {
  way_ = Way::none;
  temp_.clear();
  kept_ = false;
  if (!follow_links(path, target_)) return -1;
  struct stat st {};
  const bool exists = stat(target_.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return -1;
  if (exists) {
    if (S_ISDIR(st.st_mode)) {
      errno = EISDIR;
      return -1;
    }
    if (!S_ISREG(st.st_mode)) {
      way_ = Way::as_is;
      return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    }
    // A file that could not be written in place is not replaced either.
    if (faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) return -1;
    // A rename would part the file from its other names.
    if (st.st_nlink > 1) return open_in_place();
  }
  for (int k = 0; k < 100; ++k) {
    temp_ = target_ + ".tmp" + std::to_string(getpid()) + (k ? "." + std::to_string(k) : "");
    const int fd = ::open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd >= 0 && (!exists || keep_owner_and_mode(fd, st))) {
      way_ = Way::beside;
      return fd;
    }
    const int e = errno;
    if (fd >= 0) {
      ::close(fd);
      ::unlink(temp_.c_str());
    }
    temp_.clear();
    // A folder that takes no new file, holding a file that can be written.
    if (fd < 0 && exists && (e == EACCES || e == EPERM)) return open_in_place();
    errno = e;
    return -1;
  }
  temp_.clear();
  errno = EEXIST;
  return -1;
}

int Replacement::open_in_place() {
  way_ = Way::in_place;
  return ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
}

// The text written beside (descriptor `from`) is written over the file replaced, which is
// then cut to its length. 0, or the error met (kept_: nothing reached the file).
int Replacement::copy_in_place(int from) {
  const int to = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
  if (to < 0) {
    kept_ = true;
    return errno;
  }
  char buf[8192];
  off_t at = 0;
  int e = 0;
  for (;;) {
    const ssize_t n = pread(from, buf, sizeof buf, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) e = errno;
    if (n <= 0) break;
    std::size_t done = 0;
    e = write_all(to, buf, static_cast<std::size_t>(n), done);
    at += static_cast<off_t>(done);
    if (e != 0) break;
  }
  if (e == 0 && ftruncate(to, at) != 0) e = errno;
  if (e == 0 && fsync(to) != 0) e = errno;
  kept_ = e != 0 && at == 0;
  ::close(to);
  return e;
}

int Replacement::finish(std::FILE* fp, int error) {
  const int fd = fileno(fp);
  int e = error;
  bool renamed = false;
  switch (way_) {
    case Way::beside:
      // On the disk before it replaces the old file.
      if (e == 0 && fsync(fd) != 0) e = errno;
      if (e == 0 && !(renamed = std::rename(temp_.c_str(), target_.c_str()) == 0)) {
        e = errno;
        if (e == EBUSY || e == EXDEV) {
          e = copy_in_place(fd);
          break;
        }
      }
      kept_ = e != 0;
      break;
    case Way::in_place: {
      const off_t at = lseek(fd, 0, SEEK_CUR);
      if (e == 0 && at < 0) e = errno;
      if (e == 0 && ftruncate(fd, at) != 0) e = errno;
      if (e == 0 && fsync(fd) != 0) e = errno;
      kept_ = e != 0 && at == 0;
      break;
    }
    case Way::as_is:
    case Way::none:
      break;
  }
  if (std::fclose(fp) != 0 && e == 0) e = errno;
  if (way_ == Way::beside) {
    if (renamed)
      sync_folder(target_);
    else
      ::unlink(temp_.c_str());
  }
  way_ = Way::none;
  temp_.clear();
  return e;
}

void Replacement::abandon() {
  if (way_ == Way::beside) ::unlink(temp_.c_str());
  way_ = Way::none;
  temp_.clear();
}

}  // namespace torvanik
