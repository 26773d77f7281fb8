// The opening of units: what unit_open answers (a refusal with the system's error, or the
// unit table's own), which failures are the machine's, the files replaced whole, the
// units opened on no file, and the dialogues after a failure of the machine.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "console/fileopen.h"
#include "console/fmtio.h"
#include "console/runstop.h"
#include "files_console.h"

using namespace torvanik;
using namespace std::string_literals;
using files_test::Console;
using files_test::TempDir;
namespace fs = std::filesystem;

namespace {

// The names in a folder.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> v;
  for (const auto& e : fs::directory_iterator(dir)) v.push_back(e.path().filename().string());
  std::sort(v.begin(), v.end());
  return v;
}

// From now on this process can open no more descriptor (EMFILE).
void no_more_descriptors() {
  const int fd = ::open("/dev/null", O_RDONLY);
  ::close(fd);
  const rlimit r{static_cast<rlim_t>(fd), static_cast<rlim_t>(fd)};
  ::setrlimit(RLIMIT_NOFILE, &r);
}

// From now on no file of this process can grow (its writes fail with EFBIG).
void no_file_size() {
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit r{};
  r.rlim_cur = 0;
  r.rlim_max = RLIM_INFINITY;
  ::setrlimit(RLIMIT_FSIZE, &r);
}

// The sanitizers' runtime opens files of its own while it checks (it then fails where no
// descriptor is left): the tests that leave none run in the plain build only.
#if defined(__SANITIZE_ADDRESS__)
#define SKIP_WITHOUT_DESCRIPTORS() GTEST_SKIP() << "no descriptor left for the sanitizers"
#else
#define SKIP_WITHOUT_DESCRIPTORS() (void)0
#endif

}  // namespace

// A name that cannot be opened, mode by mode: the refusal, the system's error and the
// line that says why; nothing is made and the unit stays closed.
TEST(UnitOpen, RefusalsOfTheUserAreNamedAndNoneIsTheMachines) {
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
  };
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

// The machine's failures: no room, too many open files, an input/output error, no memory.
TEST(UnitOpen, FailuresOfTheMachine) {
  using R = UnitOpen::Refusal;
  for (int e : {ENOSPC, EDQUOT, EMFILE, ENFILE, EIO, ENOMEM})
    EXPECT_TRUE(UnitOpen::refused(R::system, e).machine()) << std::strerror(e);
  for (int e : {ENOENT, EACCES, EISDIR, ENOTDIR, EEXIST, EROFS, ENAMETOOLONG, ELOOP, ETXTBSY})
    EXPECT_FALSE(UnitOpen::refused(R::system, e).machine()) << std::strerror(e);
  for (R r : {R::nul_in_name, R::not_rereadable, R::device})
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
  EXPECT_EQ(names_in(d.path).size(), 2u) << "the file written beside";
  EXPECT_TRUE(unit_close(50));
  EXPECT_EQ(files_test::slurp(p), "new\n");
  EXPECT_EQ(fs::status(p).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(names_in(d.path), std::vector<std::string>{"ini.txt"});

  fs::create_directory(d.path / "real");
  const std::string real = d.make("real/ini.txt", "old\n");
  fs::create_symlink(real, d.path / "link.txt");
  ASSERT_TRUE(unit_open(50, d.file("link.txt"), UnitMode::replace));
  wline(50, "through the link");
  EXPECT_TRUE(unit_close(50));
  EXPECT_TRUE(fs::is_symlink(d.path / "link.txt"));
  EXPECT_EQ(files_test::slurp(real), "through the link\n");
  EXPECT_EQ(names_in(d.path / "real"), std::vector<std::string>{"ini.txt"});

  ASSERT_TRUE(unit_open(50, "/dev/null", UnitMode::replace));
  EXPECT_FALSE(unit_writes_beside(50));
  wline(50, "gone");
  EXPECT_TRUE(unit_close(50));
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
        if (!unit_open(50, out, UnitMode::write) || !unit_open(55, log, UnitMode::append))
          std::exit(3);
        wline(50, "a");
        wline(55, "x");
        no_more_descriptors();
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
