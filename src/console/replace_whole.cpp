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

// The folder of a file is synced, so that a rename in it outlasts a power loss. 0, or the
// system's error number of a sync that failed (a folder that cannot be opened, or whose
// file system syncs no folder, is left as the system keeps it).
int sync_folder(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  int e = fsync(fd) == 0 ? 0 : errno;
  if (e == EINVAL || e == EROFS || e == ENOTSUP) e = 0;
  ::close(fd);
  return e;
}

// The new file takes the old one's owner and group, then its permissions. 0, or the
// system's error number (EPERM: a user who may not give a file away, or not to that group).
int keep_owner_and_mode(int fd, const struct stat& old) {
  if (fchown(fd, old.st_uid, old.st_gid) != 0) return errno;
  return fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

// No new file beside the old one can take its place, which is written over instead: the
// folder takes no new file (EACCES, EPERM), or has no inode or no room left for one
// (ENOSPC, EDQUOT), or the new file cannot be given the old one's owner, group or
// permissions (EPERM).
bool no_file_beside(int e) { return e == EACCES || e == EPERM || e == ENOSPC || e == EDQUOT; }

// The rename over the old file is refused, which is written over instead: a file mounted on
// its own (EBUSY, EXDEV), a folder where only a file's owner may replace it (a sticky
// folder: EPERM, EACCES).
bool rename_refused(int e) { return e == EBUSY || e == EXDEV || e == EPERM || e == EACCES; }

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
    const int e = fd < 0 ? errno : exists ? keep_owner_and_mode(fd, st) : 0;
    if (e == 0) {
      way_ = Way::beside;
      return fd;
    }
    if (fd >= 0) {
      ::close(fd);
      ::unlink(temp_.c_str());
    }
    temp_.clear();
    // Renamed, the new file would not be what the old one was.
    if (exists && no_file_beside(e)) return open_in_place();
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

// The writing over the old file (descriptor fd) ends: the file is cut to the new text's
// length `at` and synced. `error`: a failure met before (0: none); `reached`: some of the
// new text reached the file. 0, or the error met; kept_ tells whether the old file was left
// as it was (nothing reached it, and it was not cut).
int Replacement::end_in_place(int fd, off_t at, bool reached, int error) {
  int e = error;
  bool cut = false;
  if (e == 0) {
    cut = ftruncate(fd, at) == 0;
    if (!cut) e = errno;
  }
  if (e == 0 && fsync(fd) != 0) e = errno;
  kept_ = e != 0 && !reached && !cut;
  return e;
}

// The text written beside (descriptor `from`) is written over the file replaced, which is
// then cut to its length. 0, or the error met.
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
  e = end_in_place(to, at, at > 0, e);
  ::close(to);
  return e;
}

int Replacement::finish(std::FILE* fp, int error, bool reached) {
  const int fd = fileno(fp);
  int e = error;
  bool renamed = false;
  switch (way_) {
    case Way::beside:
      // On the disk before it replaces the old file.
      if (e == 0 && fsync(fd) != 0) e = errno;
      if (e == 0 && !(renamed = std::rename(temp_.c_str(), target_.c_str()) == 0)) {
        e = errno;
        if (rename_refused(e)) {
          e = copy_in_place(fd);
          break;
        }
      }
      kept_ = e != 0;
      break;
    case Way::in_place: {
      const off_t at = lseek(fd, 0, SEEK_CUR);
      if (e == 0 && at < 0) e = errno;
      e = end_in_place(fd, at, reached, e);
      break;
    }
    case Way::as_is:
    case Way::none:
      break;
  }
  if (std::fclose(fp) != 0 && e == 0) e = errno;
  if (way_ == Way::beside) {
    // In place; a folder that could not store the rename leaves it unsure.
    if (const int s = renamed ? sync_folder(target_) : 0; s != 0 && e == 0) e = s;
    if (!renamed) ::unlink(temp_.c_str());
  }
  way_ = Way::none;
  temp_.clear();
  return e;
}

bool Replacement::untouched(bool reached) const {
  return way_ == Way::beside || (way_ == Way::in_place && !reached);
}

void Replacement::abandon() {
  if (way_ == Way::beside) ::unlink(temp_.c_str());
  way_ = Way::none;
  temp_.clear();
}

}  // namespace torvanik
