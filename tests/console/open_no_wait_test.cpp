// The opening that never waits on a named pipe (open_no_wait) and its callers: every kind
// of file opens or fails as a plain open has it, with /proc and without, but a named pipe or
// a socket, which is refused without ever being opened (a program waiting on the pipe's
// other end goes on waiting, its bytes whole), with no descriptor left behind; a regular
// file under another program's lease is opened once the lease is given up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/open_no_wait.h"
#include "console/units.h"
#include "file_peers.h"
#include "fs_faults.h"
#include "files_console.h"
#include "unit_files.h"

using namespace torvanik;
using files_test::bound_socket;
using files_test::in_child;
using files_test::LeaseHolder;
using files_test::open_descriptors;
using files_test::slurp;
using files_test::TempDir;
using files_test::WaitingPeer;
using files_test::without_proc;
namespace fs = std::filesystem;

namespace {

// The two ways a process may be: with /proc, and without.
struct Way {
  const char* what;
  bool proc;
};
constexpr Way kWays[] = {{"with /proc", true}, {"without /proc", false}};

// The exit status of a child whose /proc could not be taken away: the case is skipped.
constexpr int kNoOwnMounts = 77;

// `body` run in a process of its own, with /proc or without as `way` says, ended by an
// alarm after `seconds`: its exit status, or none where the process could not be without
// /proc (no mount namespace of its own: the case `what` is skipped, and said so).
template <class F>
std::optional<int> in_child_way(const Way& way, const std::string& what, unsigned seconds,
                                F body) {
  const int code = in_child([&] {
    ::alarm(seconds);
    if (!way.proc && !without_proc()) return kNoOwnMounts;
    return body();
  });
  if (code != kNoOwnMounts) return code;
  std::printf("%s: skipped, no mount namespace of the test's own\n", what.c_str());
  return std::nullopt;
}

}  // namespace

// Each kind of file, opened without waiting: what a plain open gives (the file opened, with
// the lowest descriptor free, not non-blocking; or the same error), but for a named pipe or
// a socket, which is refused (ENXIO, its type said) and never opened: a reader holding the
// pipe sees no writer come and go. Where a file is opened, what is written lands where a
// plain open puts it (written over, cut, appended, made with its mode, made at the end of a
// link that leads nowhere). Every descriptor but the one opened is closed again. Each case
// runs in a process of its own, with /proc and without; the user of the last is not root.
TEST(OpenNoWait, EveryKindOfFileOpensAsAPlainOpenHasItButANamedPipeOrASocket) {
  struct Case {
    const char* what;
    std::function<void(const TempDir&)> make;  // the files at the start
    std::string name;  // in the folder ("/..." as it is)
    int flags;
    int error = 0;       // 0: opened
    mode_t refused = 0;  // the type refused
    std::string file = {};   // where the "new" written lands ("": nothing written)
    std::string after = {};  // what that file then holds
    mode_t made = 0;     // its permissions, where it was made (umask 027)
    bool not_root = false;
  };
  const auto file = [](const char* name, const char* text) {
    return [=](const TempDir& d) { d.make(name, text); };
  };
  const auto none = [](const TempDir&) {};
  const auto fifo = [](const TempDir& d) { ::mkfifo(d.file("p").c_str(), 0644); };
  const auto socket = [](const TempDir& d) { bound_socket(d.file("s")); };
  const auto loop = [](const TempDir& d) {
    fs::create_symlink("l2", d.path / "l1");
    fs::create_symlink("l1", d.path / "l2");
  };
  const auto folder = [](const TempDir& d) { fs::create_directory(d.path / "f"); };
  // Links l0, l1, ... in turn, `n` of them, the last to t.txt, which is missing.
  const auto chain = [](int n) {
    return [n](const TempDir& d) {
      for (int k = 0; k < n; ++k)
        fs::create_symlink(k + 1 < n ? "l" + std::to_string(k + 1) : std::string("t.txt"),
                           d.path / ("l" + std::to_string(k)));
    };
  };
  const Case cases[] = {
      {.what = "a regular file, read", .make = file("a.txt", "old\n"), .name = "a.txt",
       .flags = O_RDONLY},
      {.what = "written over from its start", .make = file("a.txt", "old\n"), .name = "a.txt",
       .flags = O_WRONLY, .file = "a.txt", .after = "new\n"},
      {.what = "cut and written", .make = file("a.txt", "older\n"), .name = "a.txt",
       .flags = O_WRONLY | O_TRUNC, .file = "a.txt", .after = "new"},
      {.what = "appended", .make = file("a.txt", "old\n"), .name = "a.txt",
       .flags = O_WRONLY | O_APPEND, .file = "a.txt", .after = "old\nnew"},
      {.what = "made where missing", .make = none, .name = "a.txt",
       .flags = O_WRONLY | O_CREAT | O_TRUNC, .file = "a.txt", .after = "new", .made = 0640},
      {.what = "missing, not made", .make = none, .name = "a.txt", .flags = O_RDONLY,
       .error = ENOENT},
      {.what = "in a missing folder", .make = none, .name = "no/a.txt",
       .flags = O_WRONLY | O_CREAT, .error = ENOENT},
      {.what = "a link that leads nowhere: its target made",
       .make = [](const TempDir& d) { fs::create_symlink("t.txt", d.path / "l"); }, .name = "l",
       .flags = O_WRONLY | O_CREAT | O_TRUNC, .file = "t.txt", .after = "new", .made = 0640},
      {.what = "links that lead nowhere in turn, one in a folder of its own",
       .make =
           [](const TempDir& d) {
             fs::create_directory(d.path / "sub");
             fs::create_symlink("sub/l2", d.path / "l1");
             fs::create_symlink("t.txt", d.path / "sub/l2");
           },
       .name = "l1", .flags = O_WRONLY | O_CREAT, .file = "sub/t.txt", .after = "new",
       .made = 0640},
      {.what = "as many links that lead nowhere in turn as the system follows",
       .make = chain(40), .name = "l0", .flags = O_WRONLY | O_CREAT, .file = "t.txt",
       .after = "new", .made = 0640},
      {.what = "one link more", .make = chain(41), .name = "l0", .flags = O_WRONLY | O_CREAT,
       .error = ELOOP},
      {.what = "a link not to be followed, not one",
       .make = file("a.txt", "old\n"), .name = "a.txt", .flags = O_RDONLY | O_NOFOLLOW},
      {.what = "links without end, made", .make = loop, .name = "l1",
       .flags = O_WRONLY | O_CREAT, .error = ELOOP},
      {.what = "links without end, read", .make = loop, .name = "l1", .flags = O_RDONLY,
       .error = ELOOP},
      {.what = "a link not to be followed",
       .make =
           [](const TempDir& d) {
             d.make("a.txt", "old\n");
             fs::create_symlink("a.txt", d.path / "l");
           },
       .name = "l", .flags = O_RDONLY | O_NOFOLLOW, .error = ELOOP},
      {.what = "a new file only, where one is", .make = file("a.txt", "old\n"), .name = "a.txt",
       .flags = O_WRONLY | O_CREAT | O_EXCL, .error = EEXIST},
      {.what = "a new file only, made", .make = none, .name = "a.txt",
       .flags = O_WRONLY | O_CREAT | O_EXCL, .file = "a.txt", .after = "new", .made = 0640},
      {.what = "a folder, read", .make = folder, .name = "f", .flags = O_RDONLY},
      {.what = "a folder, written", .make = folder, .name = "f", .flags = O_WRONLY,
       .error = EISDIR},
      {.what = "a device, written as it is", .make = none, .name = "/dev/null",
       .flags = O_WRONLY | O_CREAT | O_TRUNC},
      {.what = "a file its user may not read", .make = file("a.txt", "old\n"), .name = "a.txt",
       .flags = O_RDONLY, .error = EACCES, .not_root = true},
      {.what = "a named pipe, read", .make = fifo, .name = "p", .flags = O_RDONLY,
       .error = ENXIO, .refused = S_IFIFO},
      {.what = "a named pipe, written", .make = fifo, .name = "p", .flags = O_WRONLY,
       .error = ENXIO, .refused = S_IFIFO},
      {.what = "a named pipe, made where missing", .make = fifo, .name = "p",
       .flags = O_WRONLY | O_CREAT | O_TRUNC, .error = ENXIO, .refused = S_IFIFO},
      {.what = "a link to a named pipe, appended",
       .make =
           [&](const TempDir& d) {
             fifo(d);
             fs::create_symlink("p", d.path / "l");
           },
       .name = "l", .flags = O_WRONLY | O_APPEND, .error = ENXIO, .refused = S_IFIFO},
      {.what = "a socket, read", .make = socket, .name = "s", .flags = O_RDONLY, .error = ENXIO,
       .refused = S_IFSOCK},
      {.what = "a socket, made where missing", .make = socket, .name = "s",
       .flags = O_WRONLY | O_CREAT | O_TRUNC, .error = ENXIO, .refused = S_IFSOCK},
  };
  for (const Way& way : kWays) {
    for (const Case& c : cases) {
      TempDir d;
      c.make(d);
      if (c.not_root) ::chmod(d.file("a.txt").c_str(), 0);
      const std::string path = c.name[0] == '/' ? c.name : d.file(c.name);
      const std::string what = std::string(way.what) + ", " + c.what;
      const std::optional<int> code = in_child_way(way, what, 10, [&] {
        if (c.not_root && !files_test::as_one_who_is_not_root()) return 2;
        ::umask(027);
        // A reader holds the named pipe open: it must see no writer come and go.
        const int reader = c.refused == S_IFIFO
                               ? ::open(d.file("p").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)
                               : -1;
        const std::vector<int> before = open_descriptors();
        const int lowest = ::open("/dev/null", O_RDONLY);
        ::close(lowest);
        mode_t refused = 1;
        errno = 0;
        const int fd = open_no_wait(path.c_str(), c.flags | O_CLOEXEC, 0666, refused);
        const int e = errno;
        if (c.error != 0 && (fd >= 0 || e != c.error)) {
          std::printf("%s: %d, %s\n", c.what, fd, std::strerror(e));
          return 3;
        }
        if (c.error == 0 && (fd != lowest || (::fcntl(fd, F_GETFL) & O_NONBLOCK) != 0 ||
                             (::fcntl(fd, F_GETFD) & FD_CLOEXEC) == 0))
          return 4;
        if (refused != c.refused) return 5;
        if (reader >= 0) {
          pollfd p{reader, POLLIN, 0};
          if (::poll(&p, 1, 0) != 0) return 6;  // a writer came and went
        }
        if (!c.file.empty() && ::write(fd, "new", 3) != 3) return 7;
        if (fd >= 0) ::close(fd);
        return open_descriptors() == before ? 0 : 8;
      });
      if (!code) continue;
      EXPECT_EQ(*code, 0) << what;
      if (!c.file.empty()) {
        EXPECT_EQ(slurp(d.file(c.file)), c.after) << what;
      }
      if (c.made != 0) {
        EXPECT_EQ(files_test::stat_of(d.file(c.file)).st_mode & 07777, c.made) << what;
      }
      if (c.refused == S_IFIFO) {
        EXPECT_TRUE(fs::is_fifo(d.path / "p")) << what;
      }
      if (c.name == "l" && c.error == 0) {
        EXPECT_TRUE(fs::is_symlink(d.path / "l")) << what << ": the link stays";
      }
    }
  }
}

// Another program puts a named pipe at the name just after the file there was looked at:
// the file opened is the one looked at (through its link in /proc), or, without /proc,
// the pipe is found at the opening by name and refused; never is a descriptor of the
// pipe handed on.
TEST(OpenNoWait, ANamedPipePutAtTheNameAfterTheLookIsNeverHandedOn) {
  for (const Way& way : kWays) {
    TempDir d;
    const std::string p = d.make("ini.txt", " 3\n");
    const std::optional<int> code = in_child_way(way, way.what, 10, [&] {
      fs_faults::fifo_after_look = p.c_str();
      mode_t refused = 0;
      const int fd = open_no_wait(p.c_str(), O_RDONLY | O_CLOEXEC, 0, refused);
      struct stat st {};
      if (!S_ISFIFO(files_test::stat_of(p).st_mode)) return 3;  // no pipe was put there
      if (way.proc) return fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? 0 : 4;
      return fd < 0 && errno == ENXIO && refused == S_IFIFO ? 0 : 5;
    });
    if (!code) continue;
    EXPECT_EQ(*code, 0) << way.what;
  }
}

// Nothing at the name when it is looked at, and another program makes a named pipe there
// just after: an opening that makes no file fails as the look found (ENOENT), and the pipe
// made meanwhile is never opened (an opening to be read or written would wait on it for
// its other end). With /proc and without.
TEST(OpenNoWait, ANamedPipeMadeAtAMissingNameAfterTheLookIsNotOpened) {
  struct Case {
    const char* what;
    int flags;
  } cases[] = {{"read", O_RDONLY}, {"appended", O_WRONLY | O_APPEND}, {"read and written", O_RDWR}};
  for (const Way& way : kWays) {
    for (const Case& c : cases) {
      TempDir d;
      const std::string p = d.file("ini.txt");
      const std::string what = std::string(way.what) + ", " + c.what;
      const std::optional<int> code = in_child_way(way, what, 3, [&] {
        const std::vector<int> before = open_descriptors();
        fs_faults::fifo_after_look = p.c_str();
        mode_t refused = 1;
        const int fd = open_no_wait(p.c_str(), c.flags | O_CLOEXEC, 0, refused);
        const int e = errno;
        if (!S_ISFIFO(files_test::stat_of(p).st_mode)) return 3;  // no pipe was put there
        if (fd >= 0 || e != ENOENT || refused != 0) return 4;
        return open_descriptors() == before ? 0 : 5;
      });
      if (!code) continue;
      EXPECT_EQ(*code, 0) << what;
    }
  }
}

// The opening of the file looked at through its descriptor's link fails: where that is
// for want of /proc (ENOENT) or of a descriptor (EMFILE for the process, ENFILE for the
// system: the look took the last one), the file is opened by its name, as a plain open
// has it (the lowest descriptor free, not non-blocking, its text); any other failure is
// the opening's.
TEST(OpenNoWait, AnOpeningThroughTheLinkThatFindsNoDescriptorIsMadeByTheName) {
  struct Case {
    int link_error;
    int error;  // 0: opened
  } cases[] = {{ENOENT, 0}, {EMFILE, 0}, {ENFILE, 0}, {EIO, EIO}};
  for (const Case& c : cases) {
    TempDir d;
    const std::string p = d.make("ini.txt", " 3\n");
    const int code = in_child([&] {
      ::alarm(10);
      const int lowest = ::open("/dev/null", O_RDONLY);
      ::close(lowest);
      fs_faults::fd_link_error = c.link_error;
      mode_t refused = 1;
      const int fd = open_no_wait(p.c_str(), O_RDONLY | O_CLOEXEC, 0, refused);
      const int e = errno;
      fs_faults::fd_link_error = 0;
      if (refused != 0) return 3;
      if (c.error != 0) return fd < 0 && e == c.error ? 0 : 4;
      if (fd != lowest || (::fcntl(fd, F_GETFL) & O_NONBLOCK) != 0 ||
          (::fcntl(fd, F_GETFD) & FD_CLOEXEC) == 0)
        return 5;
      char buf[8] = {};
      return ::read(fd, buf, sizeof buf) == 3 && std::string(buf) == " 3\n" ? 0 : 6;
    });
    EXPECT_EQ(code, 0) << std::strerror(c.link_error);
  }
}

// Another program puts a new file at the name just after every look at it. With /proc the
// file opened is the one looked at (removed from the name since); without, the file opened
// by name is never the one looked at, and the opening gives up after as many turns as the
// system follows links: EAGAIN, no descriptor left behind.
TEST(OpenNoWait, ANameRenewedAfterEveryLookIsGivenUp) {
  for (const Way& way : kWays) {
    TempDir d;
    const std::string p = d.make("ini.txt", " 3\n");
    const std::optional<int> code = in_child_way(way, way.what, 10, [&] {
      const std::vector<int> before = open_descriptors();
      fs_faults::renewed_after_look = p.c_str();
      mode_t refused = 1;
      const int fd = open_no_wait(p.c_str(), O_RDONLY | O_CLOEXEC, 0, refused);
      const int e = errno;
      fs_faults::renewed_after_look = nullptr;
      if (refused != 0) return 3;
      if (way.proc) {
        struct stat st {};
        char buf[8] = {};
        if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_nlink != 0) return 4;
        return ::read(fd, buf, sizeof buf) == 3 && std::string(buf) == " 3\n" ? 0 : 5;
      }
      if (fd >= 0 || e != EAGAIN) return 6;
      return open_descriptors() == before ? 0 : 7;
    });
    if (!code) continue;
    EXPECT_EQ(*code, 0) << way.what;
  }
}

// A named pipe refused where the unit table takes a regular file (a defaults file read or
// saved, a data file read twice, a save through a link), while another program waits on
// its other end, to write into it or to read from it: the refusal does not let it go; it
// goes on waiting, and what it writes, or is given, goes through whole once a reader or a
// writer comes.
TEST(OpenNoWait, AProgramWaitingOnARefusedNamedPipeGoesOnWaiting) {
  using Role = WaitingPeer::Role;
  using R = UnitOpen::Refusal;
  struct Case {
    const char* what;
    UnitMode mode;
    Role peer;
    bool link;  // the name opened is a link to the pipe
    R refusal;
  } cases[] = {
      {"a defaults file read, a writer waiting", UnitMode::read_regular, Role::writer, false,
       R::pipe_or_socket},
      {"a data file read twice, a writer waiting", UnitMode::reread, Role::writer, false,
       R::not_rereadable},
      {"a defaults file saved, a reader waiting", UnitMode::replace, Role::reader, false,
       R::pipe_or_socket},
      {"a link to it saved, a reader waiting", UnitMode::replace, Role::reader, true,
       R::pipe_or_socket},
  };
  for (const Case& c : cases) {
    TempDir d;
    const std::string fifo = d.file("ini.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    if (c.link) fs::create_symlink("ini.txt", d.path / "link.txt");
    WaitingPeer peer(fifo, c.peer);
    ASSERT_TRUE(peer.waiting()) << c.what << ": the peer does not wait";
    const int code = in_child([&] {
      ::alarm(10);
      const UnitOpen r = unit_open(50, c.link ? d.file("link.txt") : fifo, c.mode);
      return !r && r.refusal() == c.refusal ? 0 : 3;
    });
    EXPECT_EQ(code, 0) << c.what;
    EXPECT_TRUE(peer.waiting()) << c.what << ": the peer was let go";
    EXPECT_TRUE(peer.whole()) << c.what << ": its bytes did not go through whole";
  }
}

// A regular file on which another program holds a lease (a file server that lets a client
// cache it): the opening asks for the lease, waits until it is given up, and opens the file,
// as a plain opening does: a defaults file read, a data file read twice, a defaults file
// written in place (it has a second name). With /proc and without; skipped where the
// machine gives no lease.
TEST(OpenNoWait, ALeasedFileIsOpenedOnceTheLeaseIsGivenUp) {
  const std::string text = " 3 'Landscape A4'\n \n";
  struct Case {
    const char* what;
    UnitMode mode;
  } cases[] = {{"a defaults file read", UnitMode::read_regular},
               {"a data file read twice", UnitMode::reread},
               {"a defaults file written in place", UnitMode::replace}};
  for (const Way& way : kWays) {
    for (const Case& c : cases) {
      TempDir d;
      const std::string p = d.make("ini.txt", text);
      const bool in_place = c.mode == UnitMode::replace;
      if (in_place) {
        ASSERT_EQ(::link(p.c_str(), d.file("other.txt").c_str()), 0);
      }
      LeaseHolder holder(p);
      if (!holder.held()) {
        std::printf("%s: skipped, the machine gives no lease here\n", c.what);
        continue;
      }
      const std::string what = std::string(way.what) + ", " + c.what;
      const std::optional<int> code = in_child_way(way, what, 20, [&] {
        const UnitOpen r = unit_open(50, p, c.mode);
        if (!r) {
          std::printf("%s, %s: %s\n", way.what, c.what, r.reason().c_str());
          return 3;
        }
        if (in_place) {
          if (unit_writes_beside(50)) return 4;
          wline(50, " 1 'Portrait A4'");
          return unit_close(50) ? 0 : 5;
        }
        std::string line;
        return rline(50, line) && line == " 3 'Landscape A4'" ? 0 : 6;
      });
      if (!code) continue;
      EXPECT_EQ(*code, 0) << what;
      EXPECT_TRUE(holder.given_up()) << what << ": the lease was not asked for";
      EXPECT_EQ(slurp(p), in_place ? " 1 'Portrait A4'\n" : text) << what;
    }
  }
}
