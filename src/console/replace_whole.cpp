#include "console/replace_whole.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "console/write_all.h"
#include "console/xattrs.h"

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

// The folder that holds a file.
std::string folder_of(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
}

// The folder of a file is synced, so that a rename in it outlasts a power loss. 0, or the
// system's error number of a sync that failed (a folder that cannot be opened, or whose
// file system syncs no folder, is left as the system keeps it).
int sync_folder(const std::string& file) {
  const int fd = ::open(folder_of(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  int e = fsync(fd) == 0 ? 0 : errno;
  if (e == EINVAL || e == EROFS || e == ENOTSUP) e = 0;
  ::close(fd);
  return e;
}

// The link of a descriptor to its file, through which a file with no name is given one by
// a user without the privilege of linking a descriptor itself.
std::string fd_link(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// The file with no name of descriptor fd is given the name `name`. 0, or the system's
// error number (EEXIST: the name is taken).
int give_name(int fd, const std::string& name) {
  if (linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
  if (errno != ENOENT && errno != EPERM) return errno;  // ENOENT: not this user's privilege
  return linkat(AT_FDCWD, fd_link(fd).c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0
             ? 0
             : errno;
}

// A system or file system that makes no file without a name (O_TMPFILE): EOPNOTSUPP; a
// kernel that does not know the flag takes the folder for the file (EISDIR).
bool no_unnamed_files(int e) { return e == EOPNOTSUPP || e == EISDIR || e == EINVAL; }

// No new file beside the old one can take its place, which is written over instead: the
// folder takes no new file (EACCES, EPERM), or has no inode or no room left for one
// (ENOSPC, EDQUOT), at its making or at its naming.
bool no_file_beside(int e) { return e == EACCES || e == EPERM || e == ENOSPC || e == EDQUOT; }

// The rename over the old file is refused, which is written over instead: a file mounted on
// its own (EBUSY, EXDEV), a folder where only a file's owner may replace it (a sticky
// folder: EPERM, EACCES).
bool rename_refused(int e) { return e == EBUSY || e == EXDEV || e == EPERM || e == EACCES; }

}  // namespace

int Replacement::open(const std::string& path) {
  way_ = Way::none;
  temp_.clear();
  unnamed_ = false;
  kept_ = false;
  attrs_.clear();
  if (!follow_links(path, target_)) return -1;
  exists_ = stat(target_.c_str(), &old_) == 0;
  if (!exists_ && errno != ENOENT) return -1;
  if (exists_) {
    if (S_ISDIR(old_.st_mode)) {
      errno = EISDIR;
      return -1;
    }
    if (!S_ISREG(old_.st_mode)) {
      way_ = Way::as_is;
      return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    }
    // A file that could not be written in place is not replaced either.
    if (faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) return -1;
    // A rename would part the file from its other names; attributes that cannot be read
    // could not be carried over.
    if (old_.st_nlink > 1 || xattrs_of(target_, attrs_) != 0) return open_in_place();
  }
  int fd = open_unnamed();
  if (fd < 0 && no_unnamed_files(errno)) fd = open_named();
  const int e = fd < 0 ? errno : carry_over(fd);
  if (e == 0) {
    way_ = Way::beside;
    return fd;
  }
  if (fd >= 0) {
    ::close(fd);
    if (!temp_.empty()) ::unlink(temp_.c_str());
  }
  temp_.clear();
  unnamed_ = false;
  // Renamed, the new file would not be what the old one was.
  if (exists_ && (fd >= 0 || no_file_beside(e))) return open_in_place();
  errno = e;
  return -1;
}

std::string Replacement::temp_name(int k) const {
  return target_ + ".tmp" + std::to_string(getpid()) + (k ? "." + std::to_string(k) : "");
}

int Replacement::open_unnamed() {
  const int fd = ::open(folder_of(target_).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  // It could be named only through its link, where the user may not link a descriptor
  // himself: without that link (no /proc), a file with a name is made instead.
  struct stat st {};
  if (lstat(fd_link(fd).c_str(), &st) != 0) {
    ::close(fd);
    errno = EOPNOTSUPP;
    return -1;
  }
  unnamed_ = true;
  return fd;
}

int Replacement::open_named() {
  for (int k = 0; k < 100; ++k) {
    temp_ = temp_name(k);
    const int fd = ::open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool Replacement::carries(int fd) const {
  struct stat st {};
  Xattrs has;
  return fstat(fd, &st) == 0 && st.st_uid == old_.st_uid && st.st_gid == old_.st_gid &&
         (st.st_mode & 07777) == (old_.st_mode & 07777) && xattrs_of(fd, has) == 0 &&
         has == attrs_;
}

// The owner and group first: giving a file away takes its set-user-ID bits and its
// capabilities. The permissions last: with an ACL, the group bits are its mask.
int Replacement::carry_over(int fd) const {
  if (!exists_) return 0;
  if (fchown(fd, old_.st_uid, old_.st_gid) != 0) return errno;
  if (const int e = give_xattrs(fd, attrs_)) return e;
  if (fchmod(fd, old_.st_mode & 07777) != 0) return errno;
  return carries(fd) ? 0 : ENOTSUP;
}

int Replacement::name_beside(int fd) {
  int e = EEXIST;
  for (int k = 0; k < 100 && e == EEXIST; ++k) e = give_name(fd, temp_ = temp_name(k));
  if (e != 0)
    temp_.clear();
  else
    unnamed_ = false;
  return e;
}

bool Replacement::name_before_lending(int fd) {
  return way_ != Way::beside || !unnamed_ || name_beside(fd) == 0;
}

int Replacement::take_place(int fd, bool& refused) {
  refused = false;
  if (unnamed_ && !exists_) {
    // No file to replace: the new one is named at once, unless another program made one
    // meanwhile, which is then replaced.
    const int e = give_name(fd, target_);
    if (e != EEXIST) return e;
  }
  // Named only now that it is whole, and renamed at once.
  if (const int e = unnamed_ ? name_beside(fd) : 0) {
    refused = no_file_beside(e);
    return e;
  }
  if (std::rename(temp_.c_str(), target_.c_str()) == 0) return 0;
  const int e = errno;
  refused = rename_refused(e);
  return e;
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
    case Way::beside: {
      // What the writing took from the new file (a set-user-ID bit, a capability) is given
      // back; one that cannot carry all that the old one has does not replace it. Then it
      // is on the disk before it replaces the old file.
      bool refused = e == 0 && carry_over(fd) != 0;
      if (e == 0 && !refused && fsync(fd) != 0) e = errno;
      if (e == 0 && !refused) {
        e = take_place(fd, refused);
        renamed = e == 0;
      }
      // Nothing is left beside, also where the copy below is cut short.
      if (!renamed && !temp_.empty()) ::unlink(temp_.c_str());
      temp_.clear();
      if (refused) {
        e = copy_in_place(fd);
        break;
      }
      kept_ = e != 0;
      break;
    }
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
  // In place; a folder that could not store the rename leaves it unsure.
  if (const int s = renamed ? sync_folder(target_) : 0; s != 0 && e == 0) e = s;
  way_ = Way::none;
  unnamed_ = false;
  return e;
}

bool Replacement::untouched(bool reached) const {
  return way_ == Way::beside || (way_ == Way::in_place && !reached);
}

void Replacement::abandon() {
  if (way_ == Way::beside && !temp_.empty()) ::unlink(temp_.c_str());
  way_ = Way::none;
  temp_.clear();
  unnamed_ = false;
}

}  // namespace torvanik
