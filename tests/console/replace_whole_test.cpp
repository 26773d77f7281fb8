// Replacing a file whole (the defaults files): what the new file carries of the old one
// (its access control list and every other extended attribute, also those that the
// writing takes), where it is written in place instead, what a run killed at each step of
// the saving leaves, the reason of a new file in a folder that refuses it, and a file with
// no name that lends its descriptor.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

#include "console/units.h"
#include "console/xattrs.h"
#include "files_console.h"
#include "fs_faults.h"
#include "unit_files.h"

using namespace torvanik;
using files_test::in_child;
using files_test::kNobody;
using files_test::kNogroup;
using files_test::names_in;
using files_test::replace_with;
using files_test::slurp;
using files_test::stat_of;
using files_test::TempDir;

namespace {

// An access control list as the kernel keeps it in system.posix_acl_access: a version,
// then one entry (tag, permissions, id) for each, in the order of their tags.
std::string acl(std::initializer_list<std::array<std::uint32_t, 3>> entries) {
  std::string v;
  const auto put = [&](std::uint32_t x, int bytes) {
    for (int i = 0; i < bytes; ++i) v.push_back(static_cast<char>((x >> (8 * i)) & 0xff));
  };
  put(2, 4);
  for (const auto& e : entries) {
    put(e[0], 2);
    put(e[1], 2);
    put(e[2], 4);
  }
  return v;
}
constexpr std::uint32_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10,
                        kOther = 0x20, kNoId = 0xffffffff, kDaemon = 1;

// The ACL of a user's own file: user daemon may read and write, the group only read
// (mode 640 with the mask rw-: the file shows -rw-rw----+).
const std::string kDaemonAcl = acl({{kUserObj, 6, kNoId},
                                    {kUser, 6, kDaemon},
                                    {kGroupObj, 4, kNoId},
                                    {kMask, 6, kNoId},
                                    {kOther, 0, kNoId}});

// A file capability (revision 2): the permitted set holds CAP_NET_BIND_SERVICE.
std::string capability() {
  const std::uint32_t words[5] = {0x02000000, 1u << 10, 0, 0, 0};
  return std::string(reinterpret_cast<const char*>(words), sizeof words);
}

Xattrs attrs_of(const std::string& path) {
  Xattrs a;
  EXPECT_EQ(xattrs_of(path, a), 0) << path;
  return a;
}

// The attributes given to the file named that the file system and the user allow; the
// others are said and left out.
Xattrs set_those_allowed(const std::string& path, const Xattrs& wanted) {
  for (const auto& [name, value] : wanted)
    if (::setxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0) != 0)
      std::printf("%s: not allowed here (%s): left out\n", name.c_str(), std::strerror(errno));
  return attrs_of(path);
}

}  // namespace

// A file with an ACL and a user.* note, replaced by its owner (nobody:nogroup in a 777
// folder where the test runs as root): the new file carries both, with its owner, group
// and mode, and takes the old one's place (another inode).
TEST(Replacing, KeepsTheAclAndEveryAttribute) {
  TempDir d;
  ASSERT_EQ(::chmod(d.path.c_str(), 0777), 0);
  const std::string p = d.make("ini.txt", " 3 'Landscape A4'\n \n");
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(p.c_str(), kNobody, kNogroup), 0);
  }
  ASSERT_EQ(::chmod(p.c_str(), 0640), 0);
  const Xattrs before = set_those_allowed(
      p, {{"system.posix_acl_access", kDaemonAcl}, {"user.note", "kept with the file"}});
  if (before.empty()) GTEST_SKIP() << "this file system keeps neither ACLs nor user.* attributes";
  const struct stat old = stat_of(p);
  const int code = in_child([&] {
    if (!files_test::as_one_who_is_not_root()) return 3;
    return replace_with(p, " 1 'Portrait A4'") ? 0 : 4;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(slurp(p), " 1 'Portrait A4'\n");
  EXPECT_EQ(attrs_of(p), before);
  const struct stat now = stat_of(p);
  EXPECT_EQ(now.st_uid, old.st_uid);
  EXPECT_EQ(now.st_gid, old.st_gid);
  EXPECT_EQ(now.st_mode, old.st_mode);
  EXPECT_NE(now.st_ino, old.st_ino) << "written in place, not replaced";
  EXPECT_EQ(names_in(d.path), std::vector<std::string>{"ini.txt"});
}

// A new file that the folder gave attributes of its own (a default ACL) that the old file
// has not: they are taken away, and the old file's kept.
TEST(Replacing, TakesAwayWhatTheOldFileHasNot) {
  TempDir d;
  const std::string p = d.make("ini.txt", "old\n");
  const Xattrs before = set_those_allowed(p, {{"user.note", "kept"}});
  const std::string inherited = acl({{kUserObj, 6, kNoId},
                                     {kUser, 4, kDaemon},
                                     {kGroupObj, 4, kNoId},
                                     {kMask, 4, kNoId},
                                     {kOther, 4, kNoId}});
  if (::setxattr(d.path.c_str(), "system.posix_acl_default", inherited.data(), inherited.size(),
                 0) != 0)
    GTEST_SKIP() << "this file system keeps no default ACL (" << std::strerror(errno) << ")";
  const ino_t ino = stat_of(p).st_ino;
  EXPECT_TRUE(replace_with(p, "new"));
  EXPECT_EQ(slurp(p), "new\n");
  EXPECT_EQ(attrs_of(p), before);
  EXPECT_NE(stat_of(p).st_ino, ino) << "written in place, not replaced";
  EXPECT_EQ(names_in(d.path), std::vector<std::string>{"ini.txt"});
}

// An attribute that the new file cannot be given (not permitted, not supported, no room
// for it, or dropped by a file system that says it kept it), or one of the old file that
// the writer may not read (a user.* note of a file he may only write; the test runs as
// nobody where it runs as root): the old file is written in place (the same inode) and
// keeps its attributes.
TEST(Replacing, AnAttributeThatCannotBeCarriedIsWrittenInPlace) {
  struct Case {
    const char* what;
    int error;
    bool dropped;
    bool write_only;
  } cases[] = {{"not permitted", EPERM, false, false},
               {"not supported", ENOTSUP, false, false},
               {"no room for it", ENOSPC, false, false},
               {"dropped", 0, true, false},
               {"not to be read by the writer", 0, false, true}};
  for (const Case& c : cases) {
    TempDir d;
    ASSERT_EQ(::chmod(d.path.c_str(), 0777), 0);
    const std::string p = d.make("ini.txt", " 3 'Landscape A4'\n \n");
    const Xattrs before = set_those_allowed(p, {{"user.note", "kept with the file"}});
    if (before.empty()) GTEST_SKIP() << "this file system keeps no user.* attribute";
    if (c.write_only) {
      if (::geteuid() == 0) {
        ASSERT_EQ(::chown(p.c_str(), kNobody, kNogroup), 0);
      }
      ASSERT_EQ(::chmod(p.c_str(), 0222), 0);
    }
    const ino_t ino = stat_of(p).st_ino;
    const int code = in_child([&] {
      if (c.write_only && !files_test::as_one_who_is_not_root()) return 3;
      fs_faults::xattr_error = c.error;
      fs_faults::xattr_dropped = c.dropped;
      return replace_with(p, " 1 'Portrait A4'") ? 0 : 4;
    });
    ::chmod(p.c_str(), 0644);
    EXPECT_EQ(code, 0) << c.what;
    EXPECT_EQ(slurp(p), " 1 'Portrait A4'\n") << c.what;
    EXPECT_EQ(stat_of(p).st_ino, ino) << c.what << ": not written in place";
    EXPECT_EQ(attrs_of(p), before) << c.what;
    EXPECT_EQ(names_in(d.path), std::vector<std::string>{"ini.txt"}) << c.what;
  }
}

// A new file whose owner, group or permissions are not what the file system said it made
// them (another user's file, another group's, replaced by root; a mode of 644, the new file
// being made 600): the old file is written in place.
TEST(Replacing, AnOwnerGroupOrModeNotKeptIsWrittenInPlace) {
  struct Case {
    const char* what;
    uid_t uid;
    gid_t gid;
    mode_t mode;
    bool owner_dropped, mode_dropped;
  } cases[] = {{"another user", kNobody, 0, 0644, true, false},
               {"another group", 0, kNogroup, 0644, true, false},
               {"mode 644", 0, 0, 0644, false, true}};
  for (const Case& c : cases) {
    if (c.owner_dropped && ::geteuid() != 0) {
      std::printf("%s: a file of another user or group needs root: skipped\n", c.what);
      continue;
    }
    TempDir d;
    const std::string p = d.make("ini.txt", "old\n");
    if (c.owner_dropped) {
      ASSERT_EQ(::chown(p.c_str(), c.uid, c.gid), 0);
    }
    ASSERT_EQ(::chmod(p.c_str(), c.mode), 0);
    const struct stat old = stat_of(p);
    const int code = in_child([&] {
      fs_faults::owner_dropped = c.owner_dropped;
      fs_faults::mode_dropped = c.mode_dropped;
      return replace_with(p, "new") ? 0 : 4;
    });
    EXPECT_EQ(code, 0) << c.what;
    EXPECT_EQ(slurp(p), "new\n") << c.what;
    const struct stat now = stat_of(p);
    EXPECT_EQ(now.st_ino, old.st_ino) << c.what << ": not written in place";
    EXPECT_EQ(now.st_uid, old.st_uid) << c.what;
    EXPECT_EQ(now.st_gid, old.st_gid) << c.what;
    EXPECT_EQ(now.st_mode, old.st_mode) << c.what;
  }
}

// What the writing takes from the new file is given back before it takes the old one's
// place: the set-user-ID bit (a writer who may not keep it: the file's owner nobody, where
// the test runs as root), a file capability (any writer; setting one needs root). Where it
// cannot be given back, the old file is written in place; attributes that cannot be set
// after the opening are not set again where the writing did not take them.
TEST(Replacing, WhatTheWritingTakesIsGivenBack) {
  struct Case {
    const char* what;
    mode_t mode;
    const char* attr;  // given to the old file
    bool refused;      // attributes cannot be given after the opening
  } cases[] = {{"a set-user-ID bit", 04640, nullptr, false},
               {"a set-user-ID bit, with a note that cannot be set again", 04640, "user.note",
                true},
               {"a capability", 0644, "security.capability", false},
               {"a capability that cannot be given back", 0644, "security.capability", true}};
  for (const Case& c : cases) {
    TempDir d;
    const std::string p = d.make("ini.txt", "old\n");
    const bool cap = c.attr && std::string(c.attr) == "security.capability";
    const std::string value = cap ? capability() : "kept";
    if (c.attr && ::setxattr(p.c_str(), c.attr, value.data(), value.size(), 0) != 0) {
      std::printf("%s: %s not allowed here (%s): skipped\n", c.what, c.attr,
                  std::strerror(errno));
      continue;
    }
    const bool root = ::geteuid() == 0;
    if (!cap && root) {
      ASSERT_EQ(::chown(p.c_str(), kNobody, kNogroup), 0);
      ASSERT_EQ(::chmod(d.path.c_str(), 0777), 0);
    }
    ASSERT_EQ(::chmod(p.c_str(), c.mode), 0);
    const Xattrs before = attrs_of(p);
    const struct stat old = stat_of(p);
    const int code = in_child([&] {
      if (!cap && !files_test::as_one_who_is_not_root()) return 3;
      if (!unit_open(50, p, UnitMode::replace) || !unit_writes_beside(50)) return 4;
      if (c.refused) fs_faults::xattr_error = EPERM;
      wline(50, "new");
      return unit_close(50) ? 0 : 5;
    });
    EXPECT_EQ(code, 0) << c.what;
    EXPECT_EQ(slurp(p), "new\n") << c.what;
    const struct stat now = stat_of(p);
    EXPECT_EQ(now.st_mode, old.st_mode) << c.what;
    if (cap && c.refused) {
      EXPECT_EQ(now.st_ino, old.st_ino) << c.what << ": not written in place";
    } else {
      EXPECT_NE(now.st_ino, old.st_ino) << c.what;
      EXPECT_EQ(attrs_of(p), before) << c.what;
    }
    EXPECT_EQ(names_in(d.path), std::vector<std::string>{"ini.txt"}) << c.what;
  }
}

// Runs f in a process of its own as in_child does, and waits too for the children that it
// leaves at work when it is killed.
template <typename F>
int in_child_waiting_for_its_own(F f) {
  return in_child([&] {
    if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) return 99;
    const int code = in_child(f);
    while (::wait(nullptr) > 0 || errno == EINTR) {
    }
    return code;
  });
}

// A run killed at each step of the saving (SIGKILL, which nothing can catch): the file
// holds the old or the new text whole, and nothing is left beside it. The new file has no
// name until it is whole and synced; a child then names it beside the old file and renames
// it over it: the saving process killed while the child is at work leaves the child to end
// the pair; the child killed leaves the saving process to remove the name it gave, and to
// say that the file was left as it was. A file that did not exist is given its own name at
// once. Where no child can be made (a process limit), the pair is made by the saving
// process itself: a kill between its two steps leaves the new text beside, whole.
TEST(Replacing, AKillAtAnyStepLeavesNothingBeside) {
  using K = fs_faults::Kill;
  const std::string old_text = " 3 'Landscape A4'\n \n", new_text = " 1 'Portrait A4'\n";
  const char* const old_file = old_text.c_str();
  const char* const new_file = new_text.c_str();
  enum class At { opened, written, fault };
  // The closing: the new text in place, or the old file left as it was because the child
  // was killed (the saving process says so: "Interrupted system call"), or with the reason
  // given.
  constexpr int kWhole = 0, kLeft = 5, kKilled = 128 + SIGKILL;
  struct Case {
    const char* what;
    bool exists = true;
    At at = At::fault;
    K kill = K::none;
    bool saver = false;        // the process that saves is killed (by the child, at its step)
    int signal = SIGKILL;      // sent in place of the kill
    int skip = 0;              // steps of that kind let pass first
    int rename_error = 0;      // the rename is refused (the old file is then written over)
    int fork_error = 0;        // no child can be made
    int pipe_error = 0;        // no pipe through which a child would tell
    int wait_error = 0;        // the child's wait fails once it has ended
    int tell_error = 0;        // the child cannot tell what it did (its write refused)
    const char* after = nullptr;  // the file's text afterwards (nullptr: no file)
    int code = kKilled;        // of the process that saves
    bool left = false;         // the new text left beside it
    int reason = EINTR;        // of the closing that left the old file (kLeft)
  } cases[] = {
      {.what = "after the opening", .at = At::opened, .after = old_file},
      {.what = "after the text reached the new file", .at = At::written, .after = old_file},
      {.what = "at the sync of the new file", .kill = K::sync_file, .after = old_file},
      {.what = "the child, at its naming", .kill = K::name, .after = old_file,
       .code = kLeft},
      {.what = "the child, named, at the rename", .kill = K::rename, .after = old_file,
       .code = kLeft},
      {.what = "the child, after the rename", .kill = K::renamed, .after = new_file,
       .code = kWhole},
      {.what = "the child, sent a signal that would end it at its naming", .kill = K::name,
       .signal = SIGTERM, .after = new_file, .code = kWhole},
      {.what = "at the child's naming", .kill = K::name, .saver = true, .after = new_file},
      {.what = "at the child's rename", .kill = K::rename, .saver = true, .after = new_file},
      {.what = "stopped (SIGINT) at the child's naming: waits on", .kill = K::name,
       .saver = true, .signal = SIGINT, .after = new_file, .code = kWhole},
      {.what = "at the sync of the folder", .kill = K::sync_folder, .after = new_file},
      {.what = "the rename refused, at the sync of the old file written over",
       .kill = K::sync_file, .skip = 1, .rename_error = EBUSY, .after = new_file},
      {.what = "no child, at the naming", .kill = K::name, .fork_error = EAGAIN,
       .after = old_file},
      {.what = "no child, named, at the rename", .kill = K::rename, .fork_error = EAGAIN,
       .after = old_file, .left = true},
      {.what = "no child, the pair made here", .fork_error = ENOMEM, .after = new_file,
       .code = kWhole},
      {.what = "no pipe, named, at the rename", .kill = K::rename, .pipe_error = EMFILE,
       .after = old_file, .left = true},
      {.what = "no pipe, the pair made here", .pipe_error = ENFILE, .after = new_file,
       .code = kWhole},
      {.what = "the child's wait failing: its word read", .wait_error = ECHILD,
       .after = new_file, .code = kWhole},
      {.what = "the child killed at its naming, its wait failing: the wait's reason",
       .kill = K::name, .wait_error = ECHILD, .after = old_file, .code = kLeft,
       .reason = ECHILD},
      {.what = "the child killed after the rename, its wait failing", .kill = K::renamed,
       .wait_error = ECHILD, .after = new_file, .code = kWhole},
      {.what = "the child unable to tell: the files tell", .tell_error = EIO,
       .after = new_file, .code = kWhole},
      {.what = "the rename failing, the child unable to tell: said so, nothing beside",
       .rename_error = ENOSPC, .tell_error = EPIPE, .after = old_file, .code = kLeft,
       .reason = EIO},
      {.what = "a new file, while written", .exists = false, .at = At::written},
      {.what = "a new file, at its naming", .exists = false, .kill = K::name},
      {.what = "a new file, named at once: no rename", .exists = false, .kill = K::rename,
       .after = new_file, .code = kWhole},
      {.what = "a new file, at the sync of the folder", .exists = false,
       .kill = K::sync_folder, .after = new_file},
  };
  for (const Case& c : cases) {
    TempDir d;
    const std::string p = c.exists ? d.make("ini.txt", old_text) : d.file("ini.txt");
    const int code = in_child_waiting_for_its_own([&] {
      if (!unit_open(50, p, UnitMode::replace) || !unit_writes_beside(50)) return 3;
      if (c.at == At::opened) ::raise(SIGKILL);
      wline(50, " 1 'Portrait A4'");
      if (!unit_good(50)) return 4;
      if (c.at == At::written) ::raise(SIGKILL);
      // A stop that reaches this process: noted, it interrupts what it waits for.
      struct sigaction note {};
      note.sa_handler = [](int) {};
      if (::sigaction(SIGINT, &note, nullptr) != 0) return 6;
      fs_faults::kill_at = c.kill;
      fs_faults::kill_pid = c.saver ? ::getpid() : 0;
      fs_faults::kill_signal = c.signal;
      fs_faults::kill_skip = c.skip;
      fs_faults::rename_error = c.rename_error;
      fs_faults::fork_error = c.fork_error;
      fs_faults::pipe_error = c.pipe_error;
      fs_faults::wait_error = c.wait_error;
      fs_faults::pipe_write_error = c.tell_error;
      const bool whole = unit_close(50);
      fs_faults::pipe_write_error = 0;
      sigset_t blocked;
      if (::pthread_sigmask(SIG_SETMASK, nullptr, &blocked) != 0 ||
          ::sigismember(&blocked, SIGINT))
        return 7;  // the signals held back for the child are let in again
      if (whole) return kWhole;
      return unit_fault(50).error == c.reason && unit_fault(50).kept ? kLeft : 8;
    });
    EXPECT_EQ(code, c.code) << c.what;
    if (c.after) {
      EXPECT_EQ(slurp(p), c.after) << c.what;
    }
    const std::vector<std::string> names = names_in(d.path);
    if (c.left) {
      ASSERT_EQ(names.size(), 2u) << c.what;
      EXPECT_EQ(names[1].rfind("ini.txt.tmp", 0), 0u) << c.what;
      EXPECT_EQ(slurp(d.file(names[1])), new_text) << c.what << ": the new text left whole";
    } else {
      EXPECT_EQ(names, c.after ? std::vector<std::string>{"ini.txt"} : std::vector<std::string>{})
          << c.what;
    }
  }
}

// The naming of the new file once it is whole: under a temporary name that another file
// does not hold already (that one is left alone); through the link of its descriptor in
// /proc where the user may not link a descriptor himself; a file made by another program
// under the name of a new one meanwhile is replaced; a folder with no room left to name it
// is written in place where a file is there, and fails the writing (nothing made) where
// none is.
TEST(Replacing, TheNamingOfTheNewFile) {
  struct Case {
    const char* what;
    bool exists;
    bool taken;  // a file holds the first temporary name already
    int link_error, link_descriptor_error;
    bool made_meanwhile;
    int error;     // of the closing
    bool in_place;
  } cases[] = {
      {"a temporary name taken", true, true, 0, 0, false, 0, false},
      {"through /proc", true, false, 0, ENOENT, false, 0, false},
      {"a new file, through /proc", false, false, 0, ENOENT, false, 0, false},
      {"a new file made meanwhile by another program", false, false, 0, 0, true, 0, false},
      {"no room to name it", true, false, ENOSPC, 0, false, 0, true},
      {"a new file, no room to name it", false, false, ENOSPC, 0, false, ENOSPC, false},
  };
  for (const Case& c : cases) {
    TempDir d;
    const std::string p = c.exists ? d.make("ini.txt", "old\n") : d.file("ini.txt");
    const ino_t ino = c.exists ? stat_of(p).st_ino : 0;
    const int code = in_child([&] {
      const std::string taken = p + ".tmp" + std::to_string(::getpid());
      if (c.taken && !(std::ofstream(taken) << "another file's\n")) return 3;
      if (!unit_open(50, p, UnitMode::replace) || !unit_writes_beside(50)) return 4;
      wline(50, "new");
      fs_faults::link_error = c.link_error;
      fs_faults::link_descriptor_error = c.link_descriptor_error;
      if (c.made_meanwhile) fs_faults::made_before_link = p.c_str();
      const bool whole = unit_close(50);
      return whole == (c.error == 0) && unit_fault(50).error == c.error ? 0 : 5;
    });
    EXPECT_EQ(code, 0) << c.what;
    std::vector<std::string> names;
    if (c.error == 0) {
      names.push_back("ini.txt");
      EXPECT_EQ(slurp(p), "new\n") << c.what;
      if (c.exists) {
        EXPECT_EQ(stat_of(p).st_ino == ino, c.in_place) << c.what;
      }
    }
    if (c.taken) {
      names = names_in(d.path);
      ASSERT_EQ(names.size(), 2u) << c.what;
      EXPECT_EQ(slurp(d.file(names[1])), "another file's\n") << c.what;
    }
    EXPECT_EQ(names_in(d.path), names) << c.what;
  }
}

// What the naming beside and the rename over the old file meet, told whole (the step and
// the error number, numbers of 128 and above included) by the child that makes them, and
// the same where the pair is made in the saving process (no child, or no pipe through
// which one would tell): a naming refused for want of the right or of room to name, or a
// rename refused (a sticky folder, a file mounted on its own), has the old file written
// over (the same inode); any other error leaves it as it was, is the closing's reason,
// and leaves nothing beside.
TEST(Replacing, WhatTheNamingAndTheRenameMeetIsToldWhole) {
  enum class Step { naming, rename };
  struct Case {
    Step step;
    int error;
    bool in_place;  // the old file written over; else left as it was
  } cases[] = {
      {Step::naming, EACCES, true},        {Step::naming, EPERM, true},
      {Step::naming, ENOSPC, true},        {Step::naming, EDQUOT, true},
      {Step::naming, EIO, false},          {Step::naming, EEXIST, false},
      {Step::naming, EKEYREVOKED, false},  {Step::naming, EKEYREJECTED, false},
      {Step::naming, EHWPOISON, false},    {Step::naming, 4095, false},
      {Step::rename, EBUSY, true},         {Step::rename, EXDEV, true},
      {Step::rename, EPERM, true},         {Step::rename, EACCES, true},
      {Step::rename, EIO, false},          {Step::rename, ENOSPC, false},
      {Step::rename, EKEYREVOKED, false},  {Step::rename, EKEYREJECTED, false},
      {Step::rename, EOWNERDEAD, false},   {Step::rename, EHWPOISON, false},
      {Step::rename, 4095, false},
  };
  struct Way {
    const char* what;
    int fork_error, pipe_error;
  } ways[] = {{"by the child", 0, 0}, {"no child", EAGAIN, 0}, {"no pipe", 0, EMFILE}};
  for (const Way& w : ways) {
    for (const Case& c : cases) {
      const std::string what = std::string(w.what) + ", " +
                               (c.step == Step::naming ? "naming: " : "rename: ") +
                               std::strerror(c.error) + " (" + std::to_string(c.error) + ")";
      TempDir d;
      const std::string p = d.make("ini.txt", "old\n");
      const ino_t ino = stat_of(p).st_ino;
      const int code = in_child([&] {
        if (!unit_open(50, p, UnitMode::replace) || !unit_writes_beside(50)) return 3;
        wline(50, "new");
        fs_faults::fork_error = w.fork_error;
        fs_faults::pipe_error = w.pipe_error;
        (c.step == Step::naming ? fs_faults::link_error : fs_faults::rename_error) = c.error;
        const bool whole = unit_close(50);
        if (c.in_place) return whole ? 0 : 4;
        if (whole) return 5;
        if (unit_fault(50).error != c.error) {
          std::printf("%s: told %d\n", what.c_str(), unit_fault(50).error);
          return 6;
        }
        return unit_fault(50).kept ? 0 : 7;
      });
      EXPECT_EQ(code, 0) << what;
      EXPECT_EQ(slurp(p), c.in_place ? "new\n" : "old\n") << what;
      EXPECT_EQ(stat_of(p).st_ino, ino) << what;
      EXPECT_EQ(names_in(d.path), std::vector<std::string>{"ini.txt"}) << what;
    }
  }
}

// A program started with SIGCHLD ignored (inherited across exec), or with a handler that
// lets no child wait (SA_NOCLDWAIT): the child that names and renames is waited for all the
// same, and what it met is told: the file is replaced; a rename refused has it written in
// place; the child killed leaves it as it was ("Interrupted system call"). The disposition
// is given back.
TEST(Replacing, TheChildIsWaitedForWhateverTheDispositionOfSIGCHLD) {
  using K = fs_faults::Kill;
  struct Disposition {
    const char* what;
    void (*handler)(int);
    int flags;
  } dispositions[] = {{"ignored", SIG_IGN, 0},
                      {"a handler, no child to wait for", [](int) {}, SA_NOCLDWAIT}};
  struct Case {
    const char* what;
    int rename_error;
    K kill;
    const char* after;
    bool same_inode;
    int error;  // of the closing (0: the new text in place)
  } cases[] = {{"replaced", 0, K::none, "new\n", false, 0},
               {"a rename refused: written in place", EBUSY, K::none, "new\n", true, 0},
               {"the child killed at its naming", 0, K::name, "old\n", true, EINTR}};
  for (const Disposition& w : dispositions) {
    for (const Case& c : cases) {
      const std::string what = std::string(w.what) + ", " + c.what;
      TempDir d;
      const std::string p = d.make("ini.txt", "old\n");
      const ino_t ino = stat_of(p).st_ino;
      const int code = in_child([&] {
        struct sigaction set {}, now {};
        set.sa_handler = w.handler;
        set.sa_flags = w.flags;
        sigemptyset(&set.sa_mask);
        if (::sigaction(SIGCHLD, &set, nullptr) != 0) return 3;
        if (!unit_open(50, p, UnitMode::replace) || !unit_writes_beside(50)) return 4;
        wline(50, "new");
        fs_faults::rename_error = c.rename_error;
        fs_faults::kill_at = c.kill;
        const bool whole = unit_close(50);
        if (whole != (c.error == 0)) {
          std::printf("%s: %s\n", what.c_str(), unit_fault(50).reason().c_str());
          return 5;
        }
        if (!whole && (unit_fault(50).error != c.error || !unit_fault(50).kept)) return 6;
        if (::sigaction(SIGCHLD, nullptr, &now) != 0 || now.sa_handler != w.handler ||
            (now.sa_flags & SA_NOCLDWAIT) != w.flags)
          return 7;  // not given back
        return 0;
      });
      EXPECT_EQ(code, 0) << what;
      EXPECT_EQ(slurp(p), c.after) << what;
      EXPECT_EQ(stat_of(p).st_ino == ino, c.same_inode) << what;
      EXPECT_EQ(names_in(d.path), std::vector<std::string>{"ini.txt"}) << what;
    }
  }
}

namespace {

// The descriptors open in this process, in order.
std::vector<int> open_descriptors() {
  std::vector<int> fds;
  for (int fd = 0; fd < 1024; ++fd)
    if (::fcntl(fd, F_GETFD) != -1) fds.push_back(fd);
  return fds;
}

}  // namespace

// The pipe through which the child that names and renames tells, and the child's end: the
// save leaves no descriptor of the pipe open, whether a child told through it or none
// could be made (one descriptor more at each save otherwise); a wait interrupted (a
// signal to a handler) is made again, so that the child does not stay unreaped; a read of
// the pipe interrupted while the child is still at work (its wait having failed at once)
// is made again, so that what the child tells is heard, and the files are not judged
// before it has ended. The file is replaced each time, and nothing is left beside.
TEST(Replacing, TheChildsPipeIsClosedAndItsWaitAndReadGoOnAfterAnInterruption) {
  struct Case {
    const char* what;
    int fork_error = 0;
    int wait_interruptions = 0;
    int wait_error = 0;  // at once, the child still at work
    int read_interruptions = 0;
    bool slow_child = false;  // the child renames once the saving process waits for it
    bool reaped = true;       // the save leaves no child
  } cases[] = {
      {.what = "a child that tells"},
      {.what = "no child can be made", .fork_error = EAGAIN},
      {.what = "the wait interrupted twice", .wait_interruptions = 2},
      {.what = "the wait failed at once, the read interrupted twice while the child works",
       .wait_error = ECHILD, .read_interruptions = 2, .slow_child = true, .reaped = false},
  };
  for (const Case& c : cases) {
    TempDir d;
    const std::string p = d.make("ini.txt", "old\n");
    const int code = in_child([&] {
      const std::vector<int> before = open_descriptors();
      if (!unit_open(50, p, UnitMode::replace) || !unit_writes_beside(50)) return 3;
      wline(50, "new");
      fs_faults::fork_error = c.fork_error;
      fs_faults::wait_interruptions = c.wait_interruptions;
      fs_faults::wait_error = c.wait_error;
      fs_faults::wait_at_once = true;
      fs_faults::pipe_read_interruptions = c.read_interruptions;
      if (c.slow_child) {
        // Sent to the saving process in place of a kill: nothing (signal 0), but the child
        // goes on only once the saving process waits for it.
        fs_faults::kill_at = fs_faults::Kill::rename;
        fs_faults::kill_pid = ::getpid();
        fs_faults::kill_signal = 0;
      }
      const bool whole = unit_close(50);
      fs_faults::wait_interruptions = fs_faults::pipe_read_interruptions = 0;
      if (!whole) {
        std::printf("%s: %s\n", c.what, unit_fault(50).reason().c_str());
        return 4;
      }
      if (open_descriptors() != before) return 5;
      if (c.reaped && !(::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD)) return 6;
      return 0;
    });
    EXPECT_EQ(code, 0) << c.what;
    EXPECT_EQ(slurp(p), "new\n") << c.what;
    EXPECT_EQ(names_in(d.path), std::vector<std::string>{"ini.txt"}) << c.what;
  }
}

// A file system that keeps no extended attribute (its lists fail with ENOTSUP): the file
// is replaced as one that has none. A list that fails otherwise (an input/output error)
// could hide attributes that would be lost: the file is written in place.
TEST(Replacing, AFileSystemWithNoAttributesReplacesTheFileAsOneWithNone) {
  for (const int error : {ENOTSUP, EIO}) {
    TempDir d;
    const std::string p = d.make("ini.txt", "old\n");
    const ino_t ino = stat_of(p).st_ino;
    const int code = in_child([&] {
      fs_faults::xattr_list_error = error;
      if (!unit_open(50, p, UnitMode::replace)) return 3;
      if (unit_writes_beside(50) != (error == ENOTSUP)) return 4;
      wline(50, "new");
      return unit_close(50) ? 0 : 5;
    });
    EXPECT_EQ(code, 0) << std::strerror(error);
    EXPECT_EQ(slurp(p), "new\n") << std::strerror(error);
    EXPECT_EQ(stat_of(p).st_ino == ino, error != ENOTSUP) << std::strerror(error);
    EXPECT_EQ(names_in(d.path), std::vector<std::string>{"ini.txt"}) << std::strerror(error);
  }
}

// The file made beside an old one is open to no one but this process's user at its making
// (mode 600, whatever the umask), named from the start where the file system makes no file
// without a name, or with none; it has the old file's permissions (and owner) before any of
// the new text reaches it. A file that did not exist is made as any new file: 666 less the
// umask.
TEST(Replacing, AFileMadeBesideIsOpenToNoOneElseTillItIsTheOldOnes) {
  struct Case {
    const char* what;
    bool exists;
    bool named;    // the file system makes no file without a name
    mode_t umask;
    mode_t old;    // the old file's permissions
    int made;      // at the making of the new file
    mode_t after;  // of the file, once replaced
  } cases[] = {
      {"named beside, umask 000", true, true, 0, 0644, 0600, 0644},
      {"named beside, umask 022, an old file of 666", true, true, 022, 0666, 0600, 0666},
      {"named beside, an old file of 620", true, true, 022, 0620, 0600, 0620},
      {"with no name, umask 000", true, false, 0, 0644, 0600, 0644},
      {"a new file named beside, umask 000", false, true, 0, 0, 0666, 0666},
      {"a new file named beside, umask 027", false, true, 027, 0, 0640, 0640},
      {"a new file with no name, umask 022", false, false, 022, 0, 0644, 0644},
  };
  for (const Case& c : cases) {
    TempDir d;
    const std::string p = c.exists ? d.make("ini.txt", "old\n") : d.file("ini.txt");
    if (c.exists) {
      ASSERT_EQ(::chmod(p.c_str(), c.old), 0);
    }
    const int code = in_child([&] {
      ::umask(c.umask);
      fs_faults::tmpfile_error = c.named ? EOPNOTSUPP : 0;
      if (!unit_open(50, p, UnitMode::replace) || !unit_writes_beside(50)) return 3;
      if (fs_faults::made_mode != c.made) {
        std::printf("%s: made %o\n", c.what, static_cast<unsigned>(fs_faults::made_mode));
        return 4;
      }
      const std::vector<std::string> names = names_in(d.path);
      if (names.size() != (c.exists ? 1u : 0u) + (c.named ? 1u : 0u)) return 5;
      if (c.exists && c.named) {
        const struct stat beside = stat_of(d.file(names[1]));
        if ((beside.st_mode & 07777) != c.old || beside.st_size != 0) return 6;
      }
      wline(50, "new");
      return unit_close(50) ? 0 : 7;
    });
    EXPECT_EQ(code, 0) << c.what;
    EXPECT_EQ(slurp(p), "new\n") << c.what;
    EXPECT_EQ(stat_of(p).st_mode & 07777, c.after) << c.what;
    EXPECT_EQ(names_in(d.path), std::vector<std::string>{"ini.txt"}) << c.what;
  }
}

// Where the file system makes no file without a name, or the descriptor could only be
// linked through /proc and there is none (a user without the privilege, on a kernel before
// 6.10): a temporary file named beside from the start (a folder of /proc's own mount, in a
// mount namespace of the child's own, stands for no /proc).
TEST(Replacing, WithoutProcTheNewFileIsNamedFromTheStart) {
  TempDir d;
  const std::string p = d.make("ini.txt", "old\n");
  const int code = in_child([&] {
    if (!files_test::without_proc()) return 77;
    fs_faults::link_descriptor_error = ENOENT;
    if (!unit_open(50, p, UnitMode::replace) || !unit_writes_beside(50)) return 3;
    wline(50, "new");
    if (!unit_good(50) || names_in(d.path).size() != 2) return 4;  // named from the start
    return unit_close(50) ? 0 : 5;
  });
  if (code == 77) GTEST_SKIP() << "no mount namespace of the test's own (root, or a user namespace)";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(slurp(p), "new\n");
  EXPECT_EQ(names_in(d.path), std::vector<std::string>{"ini.txt"});
}

// A new file in a folder that takes none (mode 555; the test runs as nobody where it runs
// as root) cannot be written in place either: its opening is refused with the reason of
// the folder, and nothing is made.
TEST(Replacing, ANewFileInAFolderThatRefusesItIsNamedWithItsReason) {
  TempDir d;
  std::filesystem::create_directory(d.path / "ro");
  ASSERT_EQ(::chmod(d.file("ro").c_str(), 0555), 0);
  const std::string p = d.file("ro/ini.txt");
  const int code = in_child([&] {
    if (!files_test::as_one_who_is_not_root()) return 3;
    const UnitOpen r = unit_open(50, p, UnitMode::replace);
    if (r || unit_isopen(50)) return 4;
    return r.error() == EACCES && r.reason() == "Permission denied" ? 0 : 5;
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(names_in(d.path / "ro").empty());
  ::chmod(d.file("ro").c_str(), 0755);
}

// A file with no name lends its descriptor (too many open files): it is given its
// temporary name first, opened again under it at the next write, and replaces the old file
// whole at the closing, leaving nothing beside.
TEST(Replacing, AFileWithNoNameLendsItsDescriptorUnderATemporaryName) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "no descriptor left for the sanitizers";
#endif
  TempDir d;
  const std::string p = d.make("ini.txt", "old\n");
  const std::string in = d.make("in.txt", "1\n");
  const int code = in_child([&] {
    unit_forget_write_failures();  // whatever ran before in this process
    if (!unit_open(50, p, UnitMode::replace) || !unit_writes_beside(50)) return 3;
    wline(50, "a");
    const int fd = ::open("/dev/null", O_RDONLY);
    ::close(fd);
    const rlimit r{static_cast<rlim_t>(fd), static_cast<rlim_t>(fd)};
    ::setrlimit(RLIMIT_NOFILE, &r);
    if (!unit_open(12, in, UnitMode::read)) return 4;  // 50 lends
    unit_close(12);
    if (names_in(d.path).size() != 3) return 5;  // under its temporary name
    wline(50, "b");
    return unit_close(50) && !unit_write_failed() ? 0 : 6;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(slurp(p), "a\nb\n");
  EXPECT_EQ(names_in(d.path), (std::vector<std::string>{"in.txt", "ini.txt"}));
}
