// Replacing a file whole (the defaults files): what the new file carries of the old one
// (its access control list and every other extended attribute, also those that the
// writing takes), where it is written in place instead, what a run killed at each step of
// the saving leaves, the reason of a new file in a folder that refuses it, and a file with
// no name that lends its descriptor.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <initializer_list>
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

// The ACL of the issue: user daemon may read and write, the group only read (mode 640 with
// the mask rw-: the file shows -rw-rw----+).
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

// A file with an ACL and a user.* note, replaced by its owner (the nobody:nogroup
// in a 777 folder where the test runs as root): the new file carries both, with its owner,
// group and mode, and takes the old one's place (another inode).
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
  EXPECT_TRUE(replace_with(p, "new"));
  EXPECT_EQ(slurp(p), "new\n");
  EXPECT_EQ(attrs_of(p), before);
  EXPECT_EQ(names_in(d.path), std::vector<std::string>{"ini.txt"});
}

// An attribute that the new file cannot be given (not permitted, not supported, no room
// for it): the old file is written in place (the same inode) and keeps its attributes.
TEST(Replacing, AnAttributeThatCannotBeGivenIsWrittenInPlace) {
  for (const int error : {EPERM, ENOTSUP, ENOSPC}) {
    TempDir d;
    const std::string p = d.make("ini.txt", " 3 'Landscape A4'\n \n");
    const Xattrs before = set_those_allowed(p, {{"user.note", "kept with the file"}});
    if (before.empty()) GTEST_SKIP() << "this file system keeps no user.* attribute";
    const ino_t ino = stat_of(p).st_ino;
    const int code = in_child([&] {
      fs_faults::xattr_error = error;
      return replace_with(p, " 1 'Portrait A4'") ? 0 : 4;
    });
    EXPECT_EQ(code, 0) << std::strerror(error);
    EXPECT_EQ(slurp(p), " 1 'Portrait A4'\n") << std::strerror(error);
    EXPECT_EQ(stat_of(p).st_ino, ino) << std::strerror(error) << ": not written in place";
    EXPECT_EQ(attrs_of(p), before) << std::strerror(error);
    EXPECT_EQ(names_in(d.path), std::vector<std::string>{"ini.txt"}) << std::strerror(error);
  }
}

// What the writing takes from the new file is given back before it takes the old one's
// place: the set-user-ID bit (a writer who may not keep it: the file's owner nobody, where
// the test runs as root), a file capability (any writer; setting one needs root). Where it
// cannot be given back, the old file is written in place.
TEST(Replacing, WhatTheWritingTakesIsGivenBack) {
  struct Case {
    const char* what;
    mode_t mode;
    bool cap;
    bool refused;  // attributes cannot be given after the opening
  } cases[] = {{"a set-user-ID bit", 04640, false, false},
               {"a capability", 0644, true, false},
               {"a capability that cannot be given back", 0644, true, true}};
  for (const Case& c : cases) {
    TempDir d;
    const std::string p = d.make("ini.txt", "old\n");
    if (c.cap && ::setxattr(p.c_str(), "security.capability", capability().data(),
                            capability().size(), 0) != 0) {
      std::printf("%s: setting a capability needs root: skipped\n", c.what);
      continue;
    }
    const bool root = ::geteuid() == 0;
    if (!c.cap && root) {
      ASSERT_EQ(::chown(p.c_str(), kNobody, kNogroup), 0);
      ASSERT_EQ(::chmod(d.path.c_str(), 0777), 0);
    }
    ASSERT_EQ(::chmod(p.c_str(), c.mode), 0);
    const Xattrs before = attrs_of(p);
    const struct stat old = stat_of(p);
    const int code = in_child([&] {
      if (!c.cap && !files_test::as_one_who_is_not_root()) return 3;
      if (!unit_open(50, p, UnitMode::replace) || !unit_writes_beside(50)) return 4;
      if (c.refused) fs_faults::xattr_error = EPERM;
      wline(50, "new");
      return unit_close(50) ? 0 : 5;
    });
    EXPECT_EQ(code, 0) << c.what;
    EXPECT_EQ(slurp(p), "new\n") << c.what;
    const struct stat now = stat_of(p);
    EXPECT_EQ(now.st_mode, old.st_mode) << c.what;
    if (c.refused) {
      EXPECT_EQ(now.st_ino, old.st_ino) << c.what << ": not written in place";
    } else {
      EXPECT_NE(now.st_ino, old.st_ino) << c.what;
      EXPECT_EQ(attrs_of(p), before) << c.what;
    }
    EXPECT_EQ(names_in(d.path), std::vector<std::string>{"ini.txt"}) << c.what;
  }
}

// A run killed at each step of the saving (SIGKILL, which nothing can catch): the file
// holds the old or the new text whole, and nothing is left beside it. The new file has no
// name until it is whole and synced; it is then named and at once renamed over the old
// one: a kill between those two calls is the one moment that leaves it beside, whole,
// under its temporary name. A file that did not exist is given its own name at once.
TEST(Replacing, AKillAtAnyStepLeavesNothingBeside) {
  using K = fs_faults::Kill;
  const std::string old_text = " 3 'Landscape A4'\n \n", new_text = " 1 'Portrait A4'\n";
  enum class At { opened, written, fault };
  struct Case {
    const char* what;
    bool exists;
    At at;
    K kill;
    const char* after;  // the file's text afterwards (nullptr: no file)
    bool left;          // the new text left beside it
  } cases[] = {
      {"after the opening", true, At::opened, K::none, old_text.c_str(), false},
      {"after the text reached the new file", true, At::written, K::none, old_text.c_str(),
       false},
      {"at the sync of the new file", true, At::fault, K::sync_file, old_text.c_str(), false},
      {"at its naming", true, At::fault, K::name, old_text.c_str(), false},
      {"named, at the rename", true, At::fault, K::rename, old_text.c_str(), true},
      {"at the sync of the folder", true, At::fault, K::sync_folder, new_text.c_str(), false},
      {"a new file, while written", false, At::written, K::none, nullptr, false},
      {"a new file, at its naming", false, At::fault, K::name, nullptr, false},
      {"a new file, at the sync of the folder", false, At::fault, K::sync_folder,
       new_text.c_str(), false},
  };
  for (const Case& c : cases) {
    TempDir d;
    const std::string p = c.exists ? d.make("ini.txt", old_text) : d.file("ini.txt");
    const int code = in_child([&] {
      if (!unit_open(50, p, UnitMode::replace) || !unit_writes_beside(50)) return 3;
      if (c.at == At::opened) ::raise(SIGKILL);
      wline(50, " 1 'Portrait A4'");
      if (!unit_good(50)) return 4;
      if (c.at == At::written) ::raise(SIGKILL);
      fs_faults::kill_at = c.kill;
      unit_close(50);
      return 5;
    });
    EXPECT_EQ(code, 128 + SIGKILL) << c.what;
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
