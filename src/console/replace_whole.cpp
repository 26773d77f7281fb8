#include "console/replace_whole.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <vector>

#include "console/open_no_wait.h"
#include "console/write_all.h"
#include "console/xattrs.h"

namespace torvanik {

namespace {

// The file that `path` names once its symbolic links are followed, also where the last
// one leads to no file yet. False (errno ELOOP) for links without end.
bool follow_links(const std::string& path, std::string& target) {
  target = path;
  for (int hops = 0; hops < 40; ++hops) {
    std::string next;
    // No link (or one that cannot be read, which the opening then tells).
    if (!link_leads_to(target, next)) return true;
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

// The file with no name of descriptor fd (`link`: its link in /proc, through which a user
// without the privilege of linking a descriptor himself names it) is given the name
// `name`. 0, or the system's error number (EEXIST: the name is taken).
int give_name(int fd, const char* link, const char* name) {
  if (linkat(fd, "", AT_FDCWD, name, AT_EMPTY_PATH) == 0) return 0;
  if (errno != ENOENT && errno != EPERM) return errno;  // ENOENT: not this user's privilege
  return linkat(AT_FDCWD, link, AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

// It is given the first of `names` that no file holds, names[at]. 0, or the system's error
// number (EEXIST: every one is taken).
int give_free_name(int fd, const char* link, const std::vector<std::string>& names,
                   std::size_t& at) {
  int e = EEXIST;
  for (at = 0; at < names.size(); ++at)
    if ((e = give_name(fd, link, names[at].c_str())) != EEXIST) break;
  return e;
}

// What became of the naming beside and the rename over the old file: the step that failed
// and the system's error number.
enum class Failed { none, naming, rename };
struct Moved {
  Failed step;
  int error;
};

// The new file with no name (descriptor fd, `link` in /proc) is named beside the old one,
// under the first of `names` that is free, and renamed over `target`; a name it was given
// is removed where the rename fails. Only calls that a child forked from threads may make
// (strings, vector: read, not made).
Moved name_and_rename(int fd, const char* link, const std::vector<std::string>& names,
                      const char* target) {
  std::size_t at = 0;
  if (const int e = give_free_name(fd, link, names, at)) return {Failed::naming, e};
  if (::rename(names[at].c_str(), target) == 0) return {Failed::none, 0};
  const int e = errno;
  ::unlink(names[at].c_str());
  return {Failed::rename, e};
}

// The child that makes the pair tells how it went through a pipe: the step and the error
// number, each a whole int (a write this short to an empty pipe is made whole or not at
// all). Then it ends.
[[noreturn]] void tell_and_end(int to, Moved m) {
  const int told[2] = {static_cast<int>(m.step), m.error};
  _exit(::write(to, told, sizeof told) == static_cast<ssize_t>(sizeof told) ? 0 : 1);
}

// What the child told (descriptor `from`: the pipe's end to read), read until it is whole
// or the child has ended. False when it told nothing whole.
bool told_by(int from, Moved& m) {
  int told[2] = {};
  std::size_t got = 0;
  while (got < sizeof told) {
    const ssize_t n = ::read(from, reinterpret_cast<char*>(told) + got, sizeof told - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  m = {static_cast<Failed>(told[0]), told[1]};
  return true;
}

// While it lives, SIGCHLD has its default disposition, so that a child's end can be
// waited for: one ignored (inherited so from the program that started this one) would
// have the system reap the child itself, and its wait fail (ECHILD). The disposition that
// was is given back at the end.
class ChildEndsWaitable {
 public:
  ChildEndsWaitable() {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(SIGCHLD, &dfl, &was_);
  }
  ~ChildEndsWaitable() { sigaction(SIGCHLD, &was_, nullptr); }
  ChildEndsWaitable(const ChildEndsWaitable&) = delete;
  ChildEndsWaitable& operator=(const ChildEndsWaitable&) = delete;

 private:
  struct sigaction was_ {};
};

// The child ended without telling how the pair went: the files tell how far it came. The
// new file (descriptor fd) under the old one's name has replaced it; else a name it was
// given beside is removed, and the old file is as it was. The reason: the child was killed
// (EINTR), or its wait failed (`wait_error`), or it ended without a word (EIO).
Moved untold(int fd, const std::vector<std::string>& names, const std::string& target,
             int wait_error, int status) {
  struct stat made {}, st {};
  const auto is_made = [&](const std::string& name) {
    return lstat(name.c_str(), &st) == 0 && st.st_dev == made.st_dev && st.st_ino == made.st_ino;
  };
  if (fstat(fd, &made) != 0) return {Failed::rename, errno};
  if (is_made(target)) return {Failed::none, 0};
  for (const std::string& name : names)
    if (is_made(name)) ::unlink(name.c_str());
  if (wait_error != 0) return {Failed::rename, wait_error};
  return {Failed::rename, WIFSIGNALED(status) ? EINTR : EIO};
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

// The naming beside and the rename are made by a child that holds back every signal it
// may (all but SIGKILL and SIGSTOP): this process may then be killed at any moment, the
// child still ends the pair, and leaves no name beside; this process waits for it. Where
// no child can be made (or no pipe through which it tells), the pair is made here.
// (`names`, `target` as for name_and_rename.)
Moved name_and_rename_apart(int fd, const std::vector<std::string>& names,
                            const std::string& target) {
  const std::string link = fd_link(fd);
  const auto here = [&] { return name_and_rename(fd, link.c_str(), names, target.c_str()); };
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) return here();
  Moved m{Failed::none, 0};
  bool whole = false;
  int wait_error = 0, status = 0;
  {
    const ChildEndsWaitable waitable;
    sigset_t all, was;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &was);
    const pid_t child = fork();
    if (child == 0) tell_and_end(pipe_ends[1], here());
    pthread_sigmask(SIG_SETMASK, &was, nullptr);
    ::close(pipe_ends[1]);
    if (child < 0) {
      ::close(pipe_ends[0]);
      return here();
    }
    pid_t waited;
    while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    if (waited < 0) wait_error = errno;
    // Once the child has ended, what it told is in the pipe; where its wait failed, the
    // reading waits for its end.
    whole = told_by(pipe_ends[0], m);
    ::close(pipe_ends[0]);
  }
  return whole ? m : untold(fd, names, target, wait_error, status);
}

}  // namespace

int Replacement::open(const std::string& path) {
  way_ = Way::none;
  temp_.clear();
  unnamed_ = false;
  kept_ = false;
  refused_type_ = 0;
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
      // A device is written as it is; a named pipe, which would wait for a reader, or a
      // socket is refused, and left as it is.
      way_ = Way::as_is;
      return open_no_wait(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666,
                          refused_type_);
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

std::vector<std::string> Replacement::temp_names() const {
  const std::string first = target_ + ".tmp" + std::to_string(getpid());
  std::vector<std::string> names{first};
  for (int k = 1; k < 100; ++k) names.push_back(first + "." + std::to_string(k));
  return names;
}

// A new file beside an old one is made open to no one but this process's user: it takes
// the old one's owner, attributes and permissions before any of the new text is written,
// and is open to no one else until then (one who opened it meanwhile would keep his
// descriptor). A file that did not exist is made as any new file (0666 less the umask).
mode_t Replacement::made_mode() const { return exists_ ? 0600 : 0666; }

int Replacement::open_unnamed() {
  const int fd = ::open(folder_of(target_).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, made_mode());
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
  for (const std::string& name : temp_names()) {
    temp_ = name;
    const int fd = ::open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, made_mode());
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

bool Replacement::name_before_lending(int fd) {
  if (way_ != Way::beside || !unnamed_) return true;
  const std::vector<std::string> names = temp_names();
  std::size_t at = 0;
  if (give_free_name(fd, fd_link(fd).c_str(), names, at) != 0) return false;
  temp_ = names[at];
  unnamed_ = false;
  return true;
}

int Replacement::take_place(int fd, bool& refused) {
  refused = false;
  if (unnamed_ && !exists_) {
    // No file to replace: the new one is named at once, unless another program made one
    // meanwhile, which is then replaced.
    const int e = give_name(fd, fd_link(fd).c_str(), target_.c_str());
    if (e != EEXIST) return e;
  }
  // Named only now that it is whole, and renamed at once; a file named already is renamed.
  Moved m{Failed::none, 0};
  if (unnamed_)
    m = name_and_rename_apart(fd, temp_names(), target_);
  else if (::rename(temp_.c_str(), target_.c_str()) != 0)
    m = {Failed::rename, errno};
  refused = m.step == Failed::naming ? no_file_beside(m.error) : rename_refused(m.error);
  return m.error;
}

// The old file, written over: opened without waiting, should another program have put a
// named pipe in its place since it was looked at.
int Replacement::open_old() {
  return open_no_wait(target_.c_str(), O_WRONLY | O_CLOEXEC, 0, refused_type_);
}

int Replacement::open_in_place() {
  way_ = Way::in_place;
  return open_old();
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
  const int to = open_old();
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
