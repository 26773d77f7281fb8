// The opening of units: what unit_open answers (a refusal with the system's error, or the
// unit table's own), which failures are the machine's, the files replaced whole, the
// units opened on no file, and the dialogues after a failure of the machine.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/fileopen.h"
#include "console/fmtio.h"
#include "console/frames.h"
#include "console/lending.h"
#include "console/runstop.h"
#include "console/open_no_wait.h"
#include "file_peers.h"
#include "files_console.h"
#include "fs_faults.h"
#include "unit_files.h"

using namespace torvanik;
using namespace std::string_literals;
using files_test::Console;
using files_test::TempDir;
using files_test::in_child;
using files_test::kNobody;
using files_test::kNogroup;
using files_test::names_in;
using files_test::no_file_size;
using files_test::replace_with;
using files_test::stat_of;
namespace fs = std::filesystem;

namespace {

// From now on this process can open no more descriptor (EMFILE).
void no_more_descriptors() {
  const int fd = ::open("/dev/null", O_RDONLY);
  ::close(fd);
  const rlimit r{static_cast<rlim_t>(fd), static_cast<rlim_t>(fd)};
  ::setrlimit(RLIMIT_NOFILE, &r);
}

// Two files being written on 50 and 55 ("a" and "x" waiting for them), then no
// descriptor left; false when they did not open.
bool two_written_then_no_descriptor(const std::string& out, const std::string& log,
                                    UnitMode second) {
  if (!unit_open(50, out, UnitMode::write) || !unit_open(55, log, second)) return false;
  wline(50, "a");
  wline(55, "x");
  no_more_descriptors();
  return true;
}

// The sanitizers' runtime opens files of its own while it checks (it then fails where no
// descriptor is left): the tests that leave none run in the plain build only.
#if defined(__SANITIZE_ADDRESS__)
#define SKIP_WITHOUT_DESCRIPTORS() GTEST_SKIP() << "no descriptor left for the sanitizers"
constexpr bool kSanitizers = true;
#else
#define SKIP_WITHOUT_DESCRIPTORS() (void)0
constexpr bool kSanitizers = false;
#endif
// A case of a table that leaves no descriptor is skipped under the sanitizers (said so).
bool skipped_without_descriptors(const char* what) {
  if (kSanitizers) std::printf("%s: skipped, no descriptor left for the sanitizers\n", what);
  return kSanitizers;
}

// The exit status of a case run in a process of its own (in_child) said in words: one that
// an alarm ended waited where it should not have.
std::string waited_or(int code) {
  return code == 128 + SIGALRM ? "it waited (ended by its alarm)" : std::to_string(code);
}

}  // namespace

// A name that cannot be opened, mode by mode: the refusal, the system's error and the
// line that says why; nothing is made and the unit stays closed.
TEST(UnitOpen, RefusalsOfTheUserAreNamedAndNoneIsTheMachines) {
  unit_forget_write_failures();  // whatever ran before in this process
  TempDir d;
  const std::string file = d.make("old.txt", "old\n");
  fs::create_directory(d.path / "folder");
  const std::string folder = d.file("folder");
  const std::string fifo = d.file("pipe.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  using R = UnitOpen::Refusal;
  struct Case {
    const char* what;
    std::string path;
    UnitMode mode;
    R refusal;
    int error;
    const char* reason;
  } cases[] = {
      {"missing folder, read", d.file("no/such.txt"), UnitMode::read, R::system, ENOENT,
       "No such file or directory"},
      {"missing folder, write", d.file("no/such.txt"), UnitMode::write, R::system, ENOENT,
       "No such file or directory"},
      {"missing folder, replace", d.file("no/such.txt"), UnitMode::replace, R::system, ENOENT,
       "No such file or directory"},
      {"missing file, old", d.file("none.txt"), UnitMode::read, R::system, ENOENT,
       "No such file or directory"},
      {"missing file, rewrite", d.file("none.txt"), UnitMode::rewrite, R::system, ENOENT,
       "No such file or directory"},
      {"a file as a folder", file + "/x.txt", UnitMode::write, R::system, ENOTDIR,
       "Not a directory"},
      {"a folder, read", folder, UnitMode::read, R::system, EISDIR, "Is a directory"},
      {"a folder, write", folder, UnitMode::write, R::system, EISDIR, "Is a directory"},
      {"a folder, append", folder, UnitMode::append, R::system, EISDIR, "Is a directory"},
      {"a folder, replace", folder, UnitMode::replace, R::system, EISDIR, "Is a directory"},
      {"a folder, read twice", folder, UnitMode::reread, R::system, EISDIR, "Is a directory"},
      {"exists, new", file, UnitMode::create, R::system, EEXIST, "File exists"},
      {"NUL, read", file + "\0.x"s, UnitMode::read, R::nul_in_name, 0,
       "the name holds a NUL byte: no file has that name"},
      {"NUL, new", d.file("n.txt") + "\0"s, UnitMode::create, R::nul_in_name, 0,
       "the name holds a NUL byte: no file has that name"},
      {"NUL, replace", file + "\0"s, UnitMode::replace, R::nul_in_name, 0,
       "the name holds a NUL byte: no file has that name"},
      {"a device, read", "/dev/zero", UnitMode::read, R::device, 0,
       "is a device, not a text file to read"},
      {"a FIFO, read twice", fifo, UnitMode::reread, R::not_rereadable, 0,
       "is not a regular file: it cannot be read twice"},
      {"no name", "", UnitMode::write, R::system, ENOENT, "No such file or directory"},
      {"links without end, replace", d.file("loop1.txt"), UnitMode::replace, R::system, ELOOP,
       "Too many levels of symbolic links"},
      {"links without end, write", d.file("loop1.txt"), UnitMode::write, R::system, ELOOP,
       "Too many levels of symbolic links"},
  };
  fs::create_symlink("loop2.txt", d.path / "loop1.txt");
  fs::create_symlink("loop1.txt", d.path / "loop2.txt");
  const std::vector<std::string> before = names_in(d.path);
  for (const Case& c : cases) {
    const UnitOpen r = unit_open(55, c.path, c.mode);
    EXPECT_FALSE(r) << c.what;
    EXPECT_EQ(r.refusal(), c.refusal) << c.what;
    EXPECT_EQ(r.error(), c.error) << c.what;
    EXPECT_EQ(r.reason(), c.reason) << c.what;
    EXPECT_FALSE(r.machine()) << c.what;
    EXPECT_FALSE(unit_isopen(55)) << c.what;
    EXPECT_EQ(unit_name(55), "") << c.what;
  }
  EXPECT_EQ(names_in(d.path), before) << "a refused opening makes no file";
  EXPECT_EQ(files_test::slurp(file), "old\n");
  EXPECT_FALSE(unit_write_failed()) << "the user's faults are no failed writes";
}

// A named pipe or a socket where only a regular file is taken (a defaults file, read or
// replaced): refused at once, before anything waits on it (a named pipe opened by name
// would wait for its other end), with a reason that says what it is, and left as it is;
// nothing is made beside it, and no descriptor is left open. A device is still refused as a
// device; a file read twice still says that it cannot be. Each case runs in a process of
// its own that an alarm ends where it would wait. A regular file opens in that mode as in
// any.
TEST(UnitOpen, ANamedPipeOrASocketIsRefusedAtOnceWhereARegularFileIsTaken) {
  TempDir d;
  const std::string fifo = d.file("pipe"), sock = d.file("sock"), link = d.file("link");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  ASSERT_TRUE(files_test::bound_socket(sock));
  fs::create_symlink("pipe", link);
  using R = UnitOpen::Refusal;
  struct Case {
    const char* what;
    std::string path;
    UnitMode mode;
    R refusal;
    const char* reason;
    bool reader = false;  // a reader holds the named pipe open (a writer's opening goes on)
  } cases[] = {
      {"a named pipe, read", fifo, UnitMode::read_regular, R::pipe_or_socket,
       "is a named pipe, not a text file to read"},
      {"a named pipe with a reader, replaced", fifo, UnitMode::replace, R::pipe_or_socket,
       "is a named pipe, not a text file to write", true},
      {"a link to a named pipe, read", link, UnitMode::read_regular, R::pipe_or_socket,
       "is a named pipe, not a text file to read"},
      {"a socket, read", sock, UnitMode::read_regular, R::pipe_or_socket,
       "is a socket, not a text file to read"},
      {"a named pipe, replaced", fifo, UnitMode::replace, R::pipe_or_socket,
       "is a named pipe, not a text file to write"},
      {"a link to a named pipe, replaced", link, UnitMode::replace, R::pipe_or_socket,
       "is a named pipe, not a text file to write"},
      {"a socket, replaced", sock, UnitMode::replace, R::pipe_or_socket,
       "is a socket, not a text file to write"},
      {"a named pipe, read twice", fifo, UnitMode::reread, R::not_rereadable,
       "is not a regular file: it cannot be read twice"},
      {"a socket, read twice", sock, UnitMode::reread, R::not_rereadable,
       "is not a regular file: it cannot be read twice"},
      {"a device, read", "/dev/null", UnitMode::read_regular, R::device,
       "is a device, not a text file to read"},
  };
  const std::vector<std::string> before = names_in(d.path);
  for (const Case& c : cases) {
    const int code = in_child([&] {
      ::alarm(10);
      if (c.reader && ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) < 0) return 6;
      const std::vector<int> descriptors = files_test::open_descriptors();
      const UnitOpen r = unit_open(55, c.path, c.mode);
      if (r || r.refusal() != c.refusal || r.error() != 0 || r.machine()) return 3;
      if (r.reason() != c.reason) {
        std::printf("%s: %s\n", c.what, r.reason().c_str());
        return 4;
      }
      if (files_test::open_descriptors() != descriptors) return 7;  // one left open
      return unit_isopen(55) || unit_write_failed() ? 5 : 0;
    });
    EXPECT_EQ(code, 0) << c.what << ": " << waited_or(code);
  }
  EXPECT_EQ(names_in(d.path), before) << "nothing made beside";
  EXPECT_TRUE(S_ISFIFO(stat_of(fifo).st_mode));
  EXPECT_TRUE(S_ISSOCK(stat_of(sock).st_mode));
  EXPECT_TRUE(fs::is_symlink(link));
  const std::string file = d.make("ini.txt", " 3\n");
  ASSERT_TRUE(unit_open(55, file, UnitMode::read_regular));
  std::string line;
  EXPECT_TRUE(rline(55, line));
  EXPECT_EQ(line, " 3");
  unit_close(55);
}

// What opens without waiting on a named pipe then reads and writes as any descriptor: it
// does not stay non-blocking (a terminal or another device would otherwise refuse a read
// or a write that has to wait).
TEST(UnitOpen, ADescriptorOpenedWithoutWaitingWaitsAsAnyOther) {
  TempDir d;
  const std::string file = d.make("ini.txt", "old\n");
  for (const auto& [path, flags] : {std::pair{file, O_RDONLY}, std::pair{file, O_WRONLY},
                                    std::pair{std::string("/dev/null"), O_WRONLY}}) {
    mode_t refused_type = 1;
    const int fd = open_no_wait(path.c_str(), flags | O_CLOEXEC, 0, refused_type);
    ASSERT_GE(fd, 0) << path;
    EXPECT_EQ(refused_type, 0u) << path;
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << path;
    ::close(fd);
  }
}

// A named pipe that another program puts in place of a defaults file just before it is
// opened to be written over (a file with another name, written in place; a link to a
// device, written as it is; a rename refused, whose text is then copied over the old file):
// the opening does not wait for a reader, the refusal or the closing says why, and the
// pipe is left as it is.
TEST(UnitOpen, ANamedPipePutInTheFilesPlaceIsNotWaitedOn) {
  struct Case {
    const char* what;
    bool linked;        // the file has another name
    bool device;        // the name is a link to /dev/null
    int rename_error;   // the rename refused: opened at the closing
  } cases[] = {{"a file with another name, written in place", true, false, 0},
               {"a link to a device, written as it is", false, true, 0},
               {"a rename refused, copied over the old file", false, false, EBUSY}};
  for (const Case& c : cases) {
    TempDir d;
    const std::string p = d.file("ini.txt");
    if (c.device)
      fs::create_symlink("/dev/null", p);
    else
      d.make("ini.txt", "old\n");
    if (c.linked) fs::create_hard_link(p, d.path / "other.txt");
    const std::vector<std::string> names = names_in(d.path);
    const int code = in_child([&] {
      ::alarm(10);
      fs_faults::fifo_before_open = p.c_str();
      fs_faults::rename_error = c.rename_error;
      const UnitOpen r = unit_open(50, p, UnitMode::replace);
      if (c.rename_error == 0)
        return !r && r.reason() == "is a named pipe, not a text file to write" ? 0 : 3;
      if (!r) return 4;
      wline(50, "new");
      if (unit_close(50)) return 5;
      return unit_fault(50).error == ENXIO && unit_fault(50).kept ? 0 : 6;
    });
    EXPECT_EQ(code, 0) << c.what << ": " << waited_or(code);
    struct stat st {};
    EXPECT_TRUE(::lstat(p.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) << c.what;
    EXPECT_EQ(names_in(d.path), names) << c.what;
  }
}

// The machine's failures: no room, too many open files, an input/output error, no memory.
TEST(UnitOpen, FailuresOfTheMachine) {
  using R = UnitOpen::Refusal;
  for (int e : {ENOSPC, EDQUOT, EMFILE, ENFILE, EIO, ENOMEM})
    EXPECT_TRUE(UnitOpen::refused(R::system, e).machine()) << std::strerror(e);
  for (int e : {ENOENT, EACCES, EISDIR, ENOTDIR, EEXIST, EROFS, ENAMETOOLONG, ELOOP, ETXTBSY})
    EXPECT_FALSE(UnitOpen::refused(R::system, e).machine()) << std::strerror(e);
  for (R r : {R::nul_in_name, R::not_rereadable, R::device, R::pipe_or_socket})
    EXPECT_FALSE(UnitOpen::refused(r).machine());
  EXPECT_TRUE(UnitOpen());
  EXPECT_FALSE(UnitOpen().machine());
  EXPECT_EQ(UnitOpen::refused(R::system, ENOSPC).reason(), "No space left on device");
}

// The modes that open: what the file holds afterwards.
TEST(UnitOpen, WrittenModes) {
  TempDir d;
  struct Case {
    const char* what;
    UnitMode mode;
    bool exists;
    const char* after;
  } cases[] = {
      {"write, new", UnitMode::write, false, "line\n"},
      {"write, emptied", UnitMode::write, true, "line\n"},
      {"append", UnitMode::append, true, "old\nline\n"},
      {"append, new", UnitMode::append, false, "line\n"},
      {"create", UnitMode::create, false, "line\n"},
      {"rewrite", UnitMode::rewrite, true, "line\n"},
      {"replace", UnitMode::replace, true, "line\n"},
      {"replace, new", UnitMode::replace, false, "line\n"},
  };
  for (const Case& c : cases) {
    const std::string p = d.file("f.txt");
    fs::remove(p);
    if (c.exists) d.make("f.txt", "old\n");
    ASSERT_TRUE(unit_open(55, p, c.mode)) << c.what;
    EXPECT_EQ(unit_name(55), p);
    EXPECT_EQ(unit_writes_beside(55), c.mode == UnitMode::replace) << c.what;
    wline(55, "line");
    EXPECT_TRUE(unit_close(55)) << c.what;
    EXPECT_EQ(files_test::slurp(p), c.after) << c.what;
    EXPECT_EQ(names_in(d.path), std::vector<std::string>{"f.txt"}) << c.what;
  }
}

// A file replaced whole: until the closing the old one is in place; it keeps its
// permissions; through a symbolic link the file linked to is replaced and the link stays;
// a device is written in place.
TEST(UnitOpen, ReplacedWhole) {
  TempDir d;
  const std::string p = d.make("ini.txt", "old\n");
  ASSERT_EQ(::chmod(p.c_str(), 0640), 0);
  ASSERT_TRUE(unit_open(50, p, UnitMode::replace));
  wline(50, "new");
  ASSERT_TRUE(unit_good(50));
  EXPECT_EQ(files_test::slurp(p), "old\n") << "replaced only at the closing";
  EXPECT_EQ(names_in(d.path), std::vector<std::string>{"ini.txt"})
      << "the file written beside has no name until it is whole";
  EXPECT_TRUE(unit_close(50));
  EXPECT_EQ(files_test::slurp(p), "new\n");
  EXPECT_EQ(fs::status(p).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(names_in(d.path), std::vector<std::string>{"ini.txt"});

  fs::create_directory(d.path / "real");
  const std::string real = d.make("real/ini.txt", "old\n");
  fs::create_symlink(real, d.path / "link.txt");
  EXPECT_TRUE(replace_with(d.file("link.txt"), "through the link"));
  EXPECT_TRUE(fs::is_symlink(d.path / "link.txt"));
  EXPECT_EQ(files_test::slurp(real), "through the link\n");
  EXPECT_EQ(names_in(d.path / "real"), std::vector<std::string>{"ini.txt"});

  ASSERT_TRUE(unit_open(50, "/dev/null", UnitMode::replace));
  EXPECT_FALSE(unit_writes_beside(50));
  wline(50, "gone");
  EXPECT_TRUE(unit_close(50));
}

// What the file named is, and what replacing it keeps: a link that leads nowhere yet
// makes its target (a relative one from the link's folder) and stays a link; a file with
// a second name is written over, so that both names show the new text, and cut to its
// length.
TEST(UnitOpen, ReplacedWholeKeepsLinks) {
  TempDir d;
  fs::create_directory(d.path / "sub");
  fs::create_directory(d.path / "cfg");
  fs::create_symlink("sub/target.txt", d.path / "dangling.txt");
  fs::create_symlink("../sub/second.txt", d.path / "cfg" / "relative.txt");
  const std::string linked = d.make("linked.txt", "a longer old text\n");
  ASSERT_EQ(::link(linked.c_str(), d.file("other.txt").c_str()), 0);
  const ino_t ino = stat_of(linked).st_ino;

  EXPECT_TRUE(replace_with(d.file("dangling.txt"), "made through the link"));
  EXPECT_TRUE(fs::is_symlink(d.path / "dangling.txt"));
  EXPECT_EQ(files_test::slurp(d.file("sub/target.txt")), "made through the link\n");
  EXPECT_TRUE(replace_with(d.file("cfg/relative.txt"), "relative"));
  EXPECT_TRUE(fs::is_symlink(d.path / "cfg" / "relative.txt"));
  EXPECT_EQ(files_test::slurp(d.file("sub/second.txt")), "relative\n");
  EXPECT_EQ(names_in(d.path / "sub"), (std::vector<std::string>{"second.txt", "target.txt"}));

  ASSERT_TRUE(unit_open(50, linked, UnitMode::replace));
  EXPECT_FALSE(unit_writes_beside(50)) << "a file with two names is written in place";
  wline(50, "new");
  EXPECT_TRUE(unit_close(50));
  EXPECT_EQ(files_test::slurp(linked), "new\n");
  EXPECT_EQ(files_test::slurp(d.file("other.txt")), "new\n");
  EXPECT_EQ(stat_of(linked).st_ino, ino);
  EXPECT_EQ(names_in(d.path), (std::vector<std::string>{"cfg", "dangling.txt", "linked.txt",
                                                        "other.txt", "sub"}));
}

// Replaced by root, a file of another user keeps its owner and group.
TEST(UnitOpen, ReplacedWholeKeepsTheOwner) {
  TempDir d;
  const std::string p = d.make("ini.txt", "old\n");
  if (::chown(p.c_str(), kNobody, kNogroup) != 0)
    GTEST_SKIP() << "giving a file to nobody:nogroup needs root";
  ASSERT_EQ(::chmod(p.c_str(), 0604), 0);
  EXPECT_TRUE(replace_with(p, "new"));
  EXPECT_EQ(files_test::slurp(p), "new\n");
  const struct stat st = stat_of(p);
  EXPECT_EQ(st.st_uid, kNobody);
  EXPECT_EQ(st.st_gid, kNogroup);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
}

// A folder that takes no new file, holding a file that can be written: the file is written
// over and cut to the new text's length; a write refused at its first byte (a file-size
// limit of 0) leaves it as it was, and says so.
TEST(UnitOpen, AFolderThatTakesNoNewFileIsWrittenOverThenCut) {
  TempDir d;
  fs::create_directory(d.path / "ro");
  const std::string p = d.make("ro/ini.txt", " 3 'Landscape A4'\n \n");
  ASSERT_EQ(::chmod(p.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(d.file("ro").c_str(), 0555), 0);
  // Root makes files in any folder: the test runs as nobody then.
  const int refused = in_child([&] {
    if (!files_test::as_one_who_is_not_root()) return 3;
    no_file_size();
    if (!unit_open(50, p, UnitMode::replace) || unit_writes_beside(50)) return 4;
    wline(50, " 1 'Portrait A4'");
    if (unit_close(50)) return 5;
    const UnitFault& f = unit_fault(50);
    return f.kept && f.error == EFBIG && f.reason() == "File too large" && unit_write_failed()
               ? 0
               : 6;
  });
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(files_test::slurp(p), " 3 'Landscape A4'\n \n");
  const int written = in_child([&] {
    if (!files_test::as_one_who_is_not_root()) return 3;
    return replace_with(p, " 1 'Portrait A4'") ? 0 : 4;
  });
  EXPECT_EQ(written, 0);
  EXPECT_EQ(files_test::slurp(p), " 1 'Portrait A4'\n");
  EXPECT_EQ(names_in(d.path / "ro"), std::vector<std::string>{"ini.txt"});
  ::chmod(d.file("ro").c_str(), 0755);
}

// In a child: the file src mounted over the file p, in a mount namespace of the child's
// own; false where mounting is refused.
static bool mounted_over(const std::string& src, const std::string& p) {
  return files_test::own_mounts() && ::mount(src.c_str(), p.c_str(), nullptr, MS_BIND, nullptr) == 0;
}

// A file mounted on its own (as a container mounts one settings file) cannot be renamed
// over: its new text is written into it.
TEST(UnitOpen, AFileMountedOnItsOwnIsWrittenInPlace) {
  TempDir d;
  const std::string src = d.make("src.txt", " 3 'Landscape A4'\n \n");
  const std::string p = d.make("ini.txt", "the file under the mount\n");
  const int code = in_child([&] {
    if (!mounted_over(src, p)) return 77;
    if (!replace_with(p, " 1 'Portrait A4'")) return 3;
    return files_test::slurp(p) == " 1 'Portrait A4'\n" ? 0 : 4;
  });
  if (code == 77) GTEST_SKIP() << "a bind mount was refused (root, or a user namespace, is needed)";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(files_test::slurp(src), " 1 'Portrait A4'\n") << "written through the mount";
  EXPECT_EQ(files_test::slurp(p), "the file under the mount\n");
  EXPECT_EQ(names_in(d.path), (std::vector<std::string>{"ini.txt", "src.txt"}));
}

// A file mounted on its own whose copy over it is cut short (a file-size limit met after
// the text was written beside): the bytes that reached it stand, and its frame does not say
// that it was left as it was.
TEST(UnitOpenDeathTest, AFileMountedOnItsOwnCutShortInItsCopyIsIncomplete) {
  TempDir d;
  const std::string src = d.make("src.txt", " 3 'Landscape A4'\n \n");
  const std::string p = d.make("ini.txt", "the file under the mount\n");
  const int code = in_child([&] {
    if (!mounted_over(src, p)) return 77;
    std::ostringstream console;
    unit_attach(6, nullptr, &console);
    if (!unit_open(50, p, UnitMode::replace) || !unit_writes_beside(50)) return 3;
    wline(50, " 1 'Portrait A4'");
    if (!unit_good(50)) return 4;  // written whole beside
    no_file_size();
    const rlimit r{8, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &r);
    defaultsclosed(50, "intplinit  ", "", "", "updated");
    const UnitFault& f = unit_fault(50);
    if (f.error != EFBIG || f.kept || !unit_write_failed()) return 5;
    return console.str().find("\n ==> THE FILE IS INCOMPLETE\n") != std::string::npos ? 0 : 6;
  });
  if (code == 77) GTEST_SKIP() << "a bind mount was refused (root, or a user namespace, is needed)";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(files_test::slurp(src), " 1 'Portscape A4'\n \n");  // 8 new bytes on the old
  EXPECT_EQ(files_test::slurp(p), "the file under the mount\n");
  EXPECT_EQ(names_in(d.path), (std::vector<std::string>{"ini.txt", "src.txt"}));
}

// The run ends with a file being replaced not closed: the file written beside is removed,
// the old file stays.
TEST(UnitOpenDeathTest, TheEndOfTheRunRemovesTheFileWrittenBeside) {
  TempDir d;
  const std::string p = d.make("ini.txt", "old\n");
  EXPECT_EXIT(
      {
        if (!unit_open(50, p, UnitMode::replace) || !unit_writes_beside(50)) std::exit(3);
        wline(50, "new");
        if (!unit_good(50)) std::exit(4);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(files_test::slurp(p), "old\n");
  EXPECT_EQ(names_in(d.path), std::vector<std::string>{"ini.txt"});
}

// A write that fails leaves the old file as it was and removes the one written beside; the
// run then ends with exit status 1 (each in a process of its own: the failure is
// remembered for the whole run).
TEST(UnitOpenDeathTest, AFailedReplacementLeavesTheOldFile) {
  TempDir d;
  const std::string p = d.make("ini.txt", " 3 'Landscape A4'\n \n");
  EXPECT_EXIT(
      {
        no_file_size();
        if (!unit_open(50, p, UnitMode::replace)) std::exit(3);
        wline(50, " 1 'Portrait A4'");
        const bool good = unit_good(50);
        const bool closed = unit_close(50);
        std::exit(!good && !closed && unit_write_failed() ? 0 : 4);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(files_test::slurp(p), " 3 'Landscape A4'\n \n");
  EXPECT_EQ(names_in(d.path), std::vector<std::string>{"ini.txt"});
  // The same when the failure shows only at the closing (the lines wait in the buffer).
  EXPECT_EXIT(
      {
        no_file_size();
        if (!unit_open(50, p, UnitMode::replace)) std::exit(3);
        wline(50, " 1 'Portrait A4'");
        std::exit(!unit_close(50) && unit_write_failed() ? 0 : 4);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(files_test::slurp(p), " 3 'Landscape A4'\n \n");
  EXPECT_EQ(names_in(d.path), std::vector<std::string>{"ini.txt"});
}

// A file being replaced whose writing is cut short: its frame says that the file is left
// as it was only when it is. Written beside (one name), the old file stays. Written in
// place (a second name), the new bytes that reached it before the cut stand over the old
// ones and the file is incomplete: cut by a file-size limit, or by its lent descriptor that
// could not be taken back (none free, and no file to lend one); lent before its first byte,
// the file is as it was. An empty text whose sync fails has cut the old file: incomplete.
// The unit has written a file whole before (what reached that file is no byte of this one).
TEST(UnitOpenDeathTest, AWriteCutShortIsLeftAsItWasOnlyWhenItIs) {
  const std::string old_text = " 3 'Landscape A4'\n \n", new_line = " 1 'Portrait A4'";
  const std::string over = new_line + "\n" + old_text.substr(new_line.size() + 1);
  enum class Cut { lent_after_line, lent_before_line, size_limit, sync_fails };
  struct Case {
    const char* what;
    bool second_name;
    Cut cut;
    std::string line;  // empty: none written
    int error;
    std::string after;
  } cases[] = {
      {"beside, not taken back", false, Cut::lent_after_line, new_line, EMFILE, old_text},
      {"in place, not taken back", true, Cut::lent_after_line, new_line, EMFILE, over},
      {"in place, lent before its first byte, not taken back", true, Cut::lent_before_line,
       new_line, EMFILE, old_text},
      {"in place, at the file-size limit", true, Cut::size_limit, new_line, EFBIG,
       new_line.substr(0, 8) + old_text.substr(8)},
      {"in place, an empty text whose sync fails", true, Cut::sync_fails, "", EIO, ""},
  };
  for (const Case& c : cases) {
    const bool lent = c.cut == Cut::lent_after_line || c.cut == Cut::lent_before_line;
    if (lent && skipped_without_descriptors(c.what)) continue;
    TempDir d;
    const std::string p = d.make("ini.txt", old_text);
    const std::string in = d.make("in.txt", "1\n");
    if (c.second_name) {
      ASSERT_EQ(::link(p.c_str(), d.file("other.txt").c_str()), 0);
    }
    const bool kept = c.after == old_text;
    const int code = in_child([&] {
      std::ostringstream console;
      unit_attach(6, nullptr, &console);
      if (!unit_open(50, "/dev/null", UnitMode::write)) return 7;
      wline(50, "a file written whole before");
      if (!unit_close(50)) return 8;
      if (c.cut == Cut::size_limit) {
        no_file_size();
        rlimit r{8, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &r);
      }
      if (!unit_open(50, p, UnitMode::replace) || unit_writes_beside(50) == c.second_name)
        return 3;
      const auto lend = [&] {
        no_more_descriptors();
        return static_cast<bool>(unit_open(12, in, UnitMode::read));  // 50 lends; 12 stays
      };
      if (c.cut == Cut::lent_before_line && !lend()) return 4;
      if (!c.line.empty()) wline(50, c.line);
      if (c.cut == Cut::lent_after_line && !lend()) return 4;
      if (c.cut == Cut::sync_fails) fs_faults::fsync_error = EIO;
      defaultsclosed(50, "intplinit  ", "", "", "updated");
      const UnitFault& f = unit_fault(50);
      if (f.error != c.error || f.kept != kept || f.told || !unit_write_failed()) return 5;
      const std::string last = kept ? "\n ==> THE FILE IS LEFT AS IT WAS\n"
                                    : "\n ==> THE FILE IS INCOMPLETE\n";
      return console.str().find(" Plot defaults file " + p + "\n could not be written whole\n " +
                                std::strerror(c.error) + last) != std::string::npos
                 ? 0
                 : 6;
    });
    EXPECT_EQ(code, 0) << c.what;
    EXPECT_EQ(files_test::slurp(p), c.after) << c.what;
    EXPECT_EQ(names_in(d.path).size(), c.second_name ? 3u : 2u) << c.what << ": a file left beside";
  }
}

// Sparing descriptors for a library says whether all that were asked for are free: the
// free ones, and those that files being written lend; no more.
TEST(UnitOpenDeathTest, SparingDescriptorsSaysWhetherItCould) {
  struct Case {
    const char* what;
    int free;
    bool written;  // two files being written, on 50 and 55
    int asked;
    bool spared;
  } cases[] = {
      {"as many as are free", 9, false, 9, true},
      {"one more than are free", 9, false, 10, false},
      {"as many as two files lend", 0, true, 2, true},
      {"more than two files lend", 0, true, 3, false},
  };
  for (const Case& c : cases) {
    TempDir d;
    const int code = in_child([&] {
      for (int fd = 3; fd < 1024; ++fd) ::close(fd);  // descriptors from 3 on are free
      int open = 3;
      if (c.written) {
        if (!unit_open(50, d.file("a.txt"), UnitMode::write) ||
            !unit_open(55, d.file("b.txt"), UnitMode::write))
          return 3;
        wline(50, "a");
        wline(55, "b");
        open += 2;
      }
      const rlimit r{static_cast<rlim_t>(open + c.free), static_cast<rlim_t>(open + c.free)};
      if (::setrlimit(RLIMIT_NOFILE, &r) != 0) return 4;
      if (unit_spare_descriptors(c.asked) != c.spared) return 5;
      if (!c.written) return 0;
      // The files that lent go on where they stopped.
      wline(50, "c");
      wline(55, "d");
      return unit_close(50) && unit_close(55) ? 0 : 6;
    });
    EXPECT_EQ(code, 0) << c.what;
    if (c.written) {
      EXPECT_EQ(files_test::slurp(d.file("a.txt")), "a\nc\n") << c.what;
      EXPECT_EQ(files_test::slurp(d.file("b.txt")), "b\nd\n") << c.what;
    }
  }
}

// Too many open files: a file to be written is a failed write of the run, a file to be
// read is not (the reader reports it).
TEST(UnitOpenDeathTest, TooManyOpenFiles) {
  SKIP_WITHOUT_DESCRIPTORS();
  TempDir d;
  const std::string in = d.make("in.txt", "1\n");
  EXPECT_EXIT(
      {
        no_more_descriptors();
        const UnitOpen r = unit_open(12, in, UnitMode::read);
        if (r || r.error() != EMFILE || !r.machine()) std::exit(3);
        if (unit_write_failed()) std::exit(4);
        for (UnitMode m : {UnitMode::write, UnitMode::create, UnitMode::replace}) {
          const UnitOpen w = unit_open(55, d.file("out.txt"), m);
          if (w || w.error() != EMFILE || !w.machine()) std::exit(5);
        }
        std::exit(unit_write_failed() && !unit_isopen(55) ? 0 : 6);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(names_in(d.path), std::vector<std::string>{"in.txt"});
}

// Too many open files, with a file being written: that file lends its descriptor to the
// opening and is opened again by its next write, where it stopped; every file is whole and
// no failure is left. Taken back while no descriptor is free, or after its name came to
// stand for another file, it is lost to the run: it keeps what was written before, and
// the other file is never written.
TEST(UnitOpenDeathTest, AFileBeingWrittenLendsItsDescriptor) {
  SKIP_WITHOUT_DESCRIPTORS();
  TempDir d;
  const std::string in = d.make("in.txt", "1\n2\n");
  const std::string out = d.file("out.ps"), log = d.file("log.txt"), gone = d.file("gone.txt");
  EXPECT_EXIT(
      {
        if (!two_written_then_no_descriptor(out, log, UnitMode::append)) std::exit(3);
        if (!unit_open(12, in, UnitMode::read)) std::exit(4);  // one of them lends
        if (!unit_open(15, in, UnitMode::read)) std::exit(5);  // the other one
        std::string line;
        if (!rline(12, line) || line != "1" || !rline(15, line) || line != "1") std::exit(6);
        wline(50, "b");  // waits in the buffer: no descriptor is needed yet
        unit_close(12);
        unit_close(15);
        wline(55, "y");
        if (!unit_good(50) || !unit_good(55)) std::exit(7);  // taken back
        wline(50, "c");
        if (!unit_close(50) || !unit_close(55) || unit_write_failed()) std::exit(8);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(files_test::slurp(out), "a\nb\nc\n");
  EXPECT_EQ(files_test::slurp(log), "x\ny\n");
  EXPECT_EXIT(
      {
        if (!unit_open(50, out, UnitMode::write) || !unit_open(55, gone, UnitMode::write))
          std::exit(3);
        wline(50, "a");
        wline(55, "p");
        no_more_descriptors();
        if (!unit_open(12, in, UnitMode::read) || !unit_open(15, in, UnitMode::read))
          std::exit(4);
        // 50 wants its descriptor back while none is free and no file being written is
        // left to lend one.
        wline(50, "b");
        if (unit_good(50) || !unit_write_failed()) std::exit(5);
        unit_close(12);
        unit_close(15);
        wline(50, "c");  // lost: dropped, the file stays the start of what was written
        // 55's name now stands for another file.
        if (::rename(gone.c_str(), (gone + ".old").c_str()) != 0) std::exit(6);
        std::FILE* f = std::fopen(gone.c_str(), "w");
        if (!f) std::exit(7);
        std::fclose(f);
        wline(55, "q");
        if (unit_good(55)) std::exit(8);
        std::exit(!unit_close(50) && !unit_close(55) ? 0 : 9);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(files_test::slurp(out), "a\n");
  EXPECT_EQ(files_test::slurp(gone + ".old"), "p\n");
  EXPECT_EQ(files_test::slurp(gone), "");
}

// Taken back while no descriptor is free, a file takes the one of another file being
// written, which takes one back the same way at its own next write: both files whole.
TEST(UnitOpenDeathTest, ATakingBackBorrowsFromAnotherFile) {
  SKIP_WITHOUT_DESCRIPTORS();
  TempDir d;
  const std::string in = d.make("in.txt", "1\n");
  const std::string out = d.file("out.ps"), log = d.file("log.txt");
  EXPECT_EXIT(
      {
        if (!two_written_then_no_descriptor(out, log, UnitMode::write)) std::exit(3);
        if (!unit_open(12, in, UnitMode::read)) std::exit(4);  // 50 lends, 12 stays open
        wline(50, "b");
        if (!unit_good(50)) std::exit(5);  // 55 lends to it
        wline(55, "y");
        if (!unit_good(55)) std::exit(6);  // 50 lends again
        wline(50, "c");
        std::exit(unit_close(50) && unit_close(55) && !unit_write_failed() ? 0 : 7);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(files_test::slurp(out), "a\nb\nc\n");
  EXPECT_EQ(files_test::slurp(log), "x\ny\n");
}

// A lent file that another program deleted and made again under its name (another size,
// or the same size a moment later; a deleted file's inode number goes to the next file
// made on ext4), or wrote over where it is and then put its modification time back (the
// same inode, the same size: only the change time tells; or another size), is not taken
// back: nothing is written into the other program's file, a frame names it, and the run
// fails.
TEST(UnitOpen, ALentFileMadeAgainByAnotherProgramIsNotWrittenInto) {
  SKIP_WITHOUT_DESCRIPTORS();
  struct Case {
    const char* what;
    const char* theirs;
    bool later;
    bool over;  // written over where it is, its modification time put back
  } cases[] = {{"another size", "their own output\n", false, false},
               {"the same size", "xyz\n", true, false},
               {"written over, the same size, the time put back", "xyz\n", true, true},
               {"written over, longer, the time put back", "wxyz\n", true, true}};
  for (const Case& c : cases) {
    TempDir d;
    const std::string in = d.make("in.txt", "1\n");
    const std::string out = d.file("out.ps");
    const int code = in_child([&] {
      std::ostringstream console;
      unit_attach(6, nullptr, &console);
      if (!unit_open(50, out, UnitMode::write)) return 3;
      wline(50, "abc");
      no_more_descriptors();
      if (!unit_open(12, in, UnitMode::read)) return 4;  // 50 lends
      unit_close(12);
      if (c.later) ::usleep(30000);  // the file times move on
      const struct stat left = stat_of(out);
      if (c.over) {
        // Their descriptor: the one that 12 gave up.
        const int fd = ::open(out.c_str(), O_WRONLY);
        const std::size_t n = std::strlen(c.theirs);
        const timespec times[2] = {{0, UTIME_OMIT}, left.st_mtim};
        if (fd < 0 || ::write(fd, c.theirs, n) != static_cast<ssize_t>(n) ||
            ::futimens(fd, times) != 0 || ::close(fd) != 0)
          return 11;
        const struct stat now = stat_of(out);
        if (now.st_mtim.tv_sec != left.st_mtim.tv_sec ||
            now.st_mtim.tv_nsec != left.st_mtim.tv_nsec ||
            (now.st_ctim.tv_sec == left.st_ctim.tv_sec &&
             now.st_ctim.tv_nsec == left.st_ctim.tv_nsec))
          return 12;  // not the change of the case
      } else {
        ::unlink(out.c_str());
        std::ofstream other(out, std::ios::binary);
        other << c.theirs;
      }
      wline(50, "more");
      if (unit_good(50) || !unit_fault(50).told) return 5;
      const std::string frame = " File name = " + out +
                                "\n for unit =   50\n was deleted, replaced or changed by "
                                "another program while its descriptor was lent\n ==> NOTHING "
                                "MORE IS WRITTEN INTO IT\n";
      if (console.str().find(frame) == std::string::npos) return 6;
      wline(50, "still more");
      if (unit_close(50) || !unit_write_failed()) return 7;
      return stat_of(out).st_ino == left.st_ino ? 0 : 10;
    });
    EXPECT_TRUE(code == 0 || (code == 10 && !c.over)) << c.what << ": " << code;
    EXPECT_EQ(files_test::slurp(out), c.theirs) << c.what;
    if (code == 10) std::printf("%s: the inode number was not given again here\n", c.what);
  }
}

// A file being written whose descriptor was lent, put back by another program as a named
// pipe, with no reader, with a reader that holds it open, or with one that waits for a
// writer: the taking back does not wait, nor open the pipe (the reader sees no writer come
// and go; the one waiting goes on waiting, and what a writer gives it later comes whole);
// the frame says the file was changed (not lost for a reason of the machine), nothing more
// is written, and the pipe is left.
TEST(UnitOpen, ALentFileMadeANamedPipeIsNotWaitedOn) {
  SKIP_WITHOUT_DESCRIPTORS();
  enum class Reader { none, holding, waiting };
  struct Case {
    const char* what;
    Reader reader;
  } cases[] = {{"no reader", Reader::none},
               {"a reader that holds it open", Reader::holding},
               {"a reader waiting for a writer", Reader::waiting}};
  for (const Case& c : cases) {
    TempDir d;
    const std::string in = d.make("in.txt", "1\n");
    const std::string out = d.file("out.ps");
    const int code = in_child([&] {
      ::alarm(10);
      std::ostringstream console;
      unit_attach(6, nullptr, &console);
      if (!unit_open(50, out, UnitMode::write)) return 3;
      wline(50, "abc");
      if (::unlink(out.c_str()) != 0 || ::mkfifo(out.c_str(), 0644) != 0) return 5;
      const int holding = c.reader == Reader::holding
                              ? ::open(out.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)
                              : -1;
      std::optional<files_test::WaitingPeer> peer;
      if (c.reader == Reader::waiting) {
        peer.emplace(out, files_test::WaitingPeer::Role::reader);
        if (!peer->waiting()) return 12;
      }
      no_more_descriptors();
      if (!unit_open(12, in, UnitMode::read)) return 4;  // 50 lends
      unit_close(12);
      wline(50, "more");
      if (unit_good(50) || !unit_fault(50).told) return 6;
      if (console.str().find(" was deleted, replaced or changed by another program") ==
          std::string::npos)
        return 7;
      if (unit_close(50)) return 8;
      if (holding >= 0) {
        pollfd p{holding, POLLIN, 0};
        if (::poll(&p, 1, 0) != 0) return 9;  // a writer came and went
      }
      if (peer && !peer->waiting()) return 10;
      if (peer && !peer->whole()) return 11;
      return 0;
    });
    EXPECT_EQ(code, 0) << c.what << ": " << waited_or(code);
    EXPECT_TRUE(S_ISFIFO(stat_of(out).st_mode)) << c.what;
  }
}

// The file taken back must be the one the run left, in every mark it keeps: a file that
// differs in any one of them alone is another program's doing.
TEST(Lending, TheFileTakenBackIsTheOneTheRunLeftInEveryMark) {
  TempDir d;
  const std::string p = d.make("out.ps", "abc\n");
  const struct stat st = stat_of(p);
  const Parked parked{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim, 4, O_WRONLY};
  EXPECT_TRUE(parked.same_file(st));
  struct Case {
    const char* what;
    void (*change)(struct stat&);
  } cases[] = {
      {"device", [](struct stat& s) { s.st_dev += 1; }},
      {"inode", [](struct stat& s) { s.st_ino += 1; }},
      {"size", [](struct stat& s) { s.st_size += 1; }},
      {"modified, seconds", [](struct stat& s) { s.st_mtim.tv_sec += 1; }},
      {"modified, nanoseconds", [](struct stat& s) { s.st_mtim.tv_nsec ^= 1; }},
      {"changed, seconds", [](struct stat& s) { s.st_ctim.tv_sec += 1; }},
      {"changed, nanoseconds", [](struct stat& s) { s.st_ctim.tv_nsec ^= 1; }},
  };
  for (const Case& c : cases) {
    struct stat other = st;
    c.change(other);
    EXPECT_FALSE(parked.same_file(other)) << c.what << " alone differs";
  }
}

// A unit opened on no file: open under its name, its lines dropped (not on the console),
// nothing read, never good, the run's writes failed; closed like any unit.
TEST(UnitOpenDeathTest, AUnitOnNoFile) {
  EXPECT_EXIT(
      {
        std::ostringstream console;
        unit_attach(6, nullptr, &console);
        unit_sink(55, "lost.txt");
        if (!unit_isopen(55) || !unit_is_sink(55) || unit_name(55) != "lost.txt") std::exit(3);
        wline(55, "dropped");
        if (unit_out(55) != nullptr || !console.str().empty()) std::exit(4);
        std::string line;
        if (rline(55, line) || unit_good(55) || !unit_write_failed()) std::exit(5);
        unit_close(55);
        std::exit(!unit_isopen(55) && !unit_is_sink(55) ? 0 : 6);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(fs::exists("lost.txt"));
}

// The dialogues after a failure of the machine (too many open files), each typed name
// taking its answer as in a run without the failure: a file to be written is reported in
// a frame that asks nothing, named with the reason, and the unit goes on with no file (the
// base name comes back). A file to be read gets no retry question: opef1 reports it (level
// -1 returns), opef2 stops the run.
TEST(UnitOpenDeathTest, DialoguesAfterAFailureOfTheMachine) {
  SKIP_WITHOUT_DESCRIPTORS();
  TempDir d;
  const std::string out = d.file("sub.out.txt");
  const std::string in = d.make("in.txt", "1\n");
  EXPECT_EXIT(
      {
        // The four names (the defaults), then a line that no dialogue may take.
        Console c("\n\n\n\nnever read\n");
        no_more_descriptors();
        std::string fname = out;
        opef2(fname, "WELL data output", 55, "new", 0);
        if (std::string(trimmed(fname)) != "sub.out.txt" || !unit_is_sink(55)) std::exit(4);
        std::string working = out;
        working.resize(250, ' ');
        if (!c.has(" COULD NOT OPEN WELL data output FILE") || !c.has(" File name = " + working) ||
            !c.has(" for unit =   55") || !c.has(" Too many open files") ||
            !c.has(" ==> THE FILE IS NOT WRITTEN") || c.has(" ===> RETRYING"))
          std::exit(5);
        std::string ps = d.file("plot.ps");
        int ierr = -1;
        opef1(ps, "PostScript plot", 50, "unknown", "write", 0, 1, ierr);
        if (ierr != 0 || !unit_is_sink(50)) std::exit(6);
        std::string ini = in;
        opef1(ini, "plot init", 51, "old", "read", 0, -1, ierr);
        if (ierr != 1 || !c.has(" FAILED TO OPEN plot init FILE"))
          std::exit(7);
        std::string data = in;
        try {
          opef2(data, "well data", 12, "old", 0, true);
        } catch (const RunStop& s) {
          // Nothing asked but the names: no pause, no retry question.
          std::exit(s.status == 1 && c.has(" ===> STOPPING EXECUTION") &&
                            c.text().find("RETRY") == std::string::npos &&
                            c.text().find("HIT RETURN") == std::string::npos &&
                            c.unread() == "never read\n"
                        ? 0
                        : 8);
        }
        std::exit(9);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(names_in(d.path), std::vector<std::string>{"in.txt"});
}

// The user's fault keeps the retry dialogue, with the reason in its warning and in its
// final frame.
TEST(UnitOpen, UserFaultsKeepTheRetryDialogueWithTheirReason) {
  TempDir d;
  const std::string missing = d.file("no/such.ps");
  Console c("\n\nn\n");  // the name (default), the pause, retry no
  std::string fname = missing;
  int ierr = -1;
  opef1(fname, "PostScript plot", 50, "unknown", "write", 0, 3, ierr);
  EXPECT_EQ(ierr, 1);
  const std::string t = c.text();
  const std::string warn = " ===> RETRYING TO OPEN THE FILE";
  ASSERT_NE(t.find(warn), std::string::npos) << t;
  EXPECT_NE(t.find(" for unit =   50\n No such file or directory\n" + warn),
            std::string::npos)
      << t;
  EXPECT_NE(t.find(" FAILED TO OPEN PostScript plot FILE"), std::string::npos);
  EXPECT_EQ(c.unread(), "");
  EXPECT_FALSE(unit_isopen(50));
}
