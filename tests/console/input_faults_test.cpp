// Input that is not what it seems: a file name with a NUL byte, a file to read twice that
// is a pipe, a rewind that cannot be made, a standard input that cannot be read, an
// answer line with no end.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "console/fileopen.h"
#include "console/fmtio.h"
#include "console/iocom.h"
#include "console/runstop.h"
#include "files_console.h"

using namespace torvanik;
using files_test::Console;
using files_test::TempDir;

namespace {

using namespace std::string_literals;

// A pipe whose read end is named /dev/fd/N; what was written is there to read and the
// write end is closed.
struct Pipe {
  int fd[2] = {-1, -1};
  explicit Pipe(const std::string& content) {
    if (::pipe(fd) != 0) return;
    if (!content.empty()) (void)!::write(fd[1], content.data(), content.size());
    ::close(fd[1]);
    fd[1] = -1;
  }
  ~Pipe() {
    if (fd[0] >= 0) ::close(fd[0]);
  }
  std::string name() const { return "/dev/fd/" + std::to_string(fd[0]); }
};

// The keyboard read from a file opened on unit 5 (the path of the real standard input);
// given back to the typed lines at the end.
struct FileKeyboard {
  FileKeyboard() { unit_attach(5, nullptr, nullptr); }
  ~FileKeyboard() { unit_close(5); }
};

// The descriptor open on file becomes one open on a folder (its reads then fail with
// EISDIR); false when no descriptor of the process is open on file.
bool turn_into_folder(const std::string& file, const std::string& folder) {
  const std::string want = std::filesystem::canonical(file).string();
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    if (std::filesystem::read_symlink(e.path(), ec).string() != want || ec) continue;
    const int fd = std::stoi(e.path().filename().string());
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    const bool done = ::dup2(dir, fd) == fd;
    ::close(dir);
    return done;
  }
  return false;
}

// The run ended through RunStop as at the end of input.
template <typename F>
bool ends_run(F f) {
  try {
    f();
  } catch (const RunStop& s) {
    return s.status == 1 && s.kind == RunStop::endrun;
  }
  return false;
}

}  // namespace

TEST(OpenRefusals, ANameWithANulByteNeverOpensNorTouchesTheFileBeforeIt) {
  Console con;
  TempDir d;
  const std::string data = d.make("well.txt", "depth\n1000\n");
  for (UnitMode m : {UnitMode::read, UnitMode::reread, UnitMode::write, UnitMode::append}) {
    const UnitOpen r = unit_open(50, data + "\0.ps"s, m);
    EXPECT_FALSE(r) << static_cast<int>(m);
    EXPECT_EQ(r.refusal(), UnitOpen::Refusal::nul_in_name);
    EXPECT_FALSE(unit_open(50, d.file("new.txt") + "\0"s, m));
  }
  EXPECT_EQ(files_test::slurp(data), "depth\n1000\n");
  EXPECT_FALSE(std::filesystem::exists(d.file("new.txt")));
  const UnitOpen r = unit_open(50, data, UnitMode::read);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.refusal(), UnitOpen::Refusal::none);
  EXPECT_EQ(r.reason(), "");
  unit_close(50);
}

TEST(OpenRefusals, AFileReadTwiceMustBeARegularFile) {
  Console con;
  TempDir d;
  const std::string data = d.make("well.txt", "depth\n");
  Pipe p("depth\n");
  const std::string fifo = d.file("well.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Refused before the opening: a FIFO with no writer would wait for one.
  // (A folder is refused as such: the unit table's own tests.)
  for (const std::string& name : {p.name(), fifo, "/dev/zero"s}) {
    const UnitOpen r = unit_open(12, name, UnitMode::reread);
    EXPECT_FALSE(r) << name;
    EXPECT_EQ(r.refusal(), UnitOpen::Refusal::not_rereadable) << name;
    EXPECT_EQ(r.reason(), "is not a regular file: it cannot be read twice");
    EXPECT_FALSE(unit_isopen(12));
  }
  ASSERT_TRUE(unit_open(12, data, UnitMode::reread));
  // Read once, a pipe opens.
  ASSERT_TRUE(unit_open(12, p.name(), UnitMode::read));
  std::string line;
  ASSERT_TRUE(rline(12, line));
  EXPECT_EQ(line, "depth");
  unit_close(12);
}

TEST(Rewind, SaysWhetherTheUnitWentBackToItsStart) {
  Console con;
  TempDir d;
  Pipe p("a\nb\n");
  ASSERT_TRUE(unit_open(12, p.name(), UnitMode::read));
  std::string line;
  ASSERT_TRUE(rline(12, line));
  EXPECT_FALSE(unit_rewind(12));
  ASSERT_TRUE(rline(12, line));
  EXPECT_EQ(line, "b");  // the read went on where it stopped
  unit_close(12);
  EXPECT_FALSE(unit_rewind(12));  // nothing open

  ASSERT_TRUE(unit_open(12, d.make("f.txt", "a\nb\n"), UnitMode::reread));
  ASSERT_TRUE(rline(12, line));
  ASSERT_TRUE(rline(12, line));
  EXPECT_FALSE(rline(12, line));
  EXPECT_TRUE(unit_rewind(12));
  ASSERT_TRUE(rline(12, line));
  EXPECT_EQ(line, "a");
  unit_close(12);
}

TEST(Opef2, AFileToReadTwiceThatIsAPipeIsAskedAgainWithTheReason) {
  TempDir d;
  Pipe p("title\n");
  const std::string data = d.make("well.txt", "title\n");
  // The pipe's name, the pause of the warning, the file's name.
  Console con(p.name() + "\n\n" + data + "\n");
  std::string fname(80, ' ');
  opef2(fname, "well data", 12, "old", 0, true);
  EXPECT_EQ(std::string(trimmed(fname)), "well.txt");
  EXPECT_EQ(unit_name(12), data);
  EXPECT_TRUE(con.has(" COULD NOT OPEN well data FILE"));
  EXPECT_TRUE(con.has(" is not a regular file: it cannot be read twice")) << con.text();
  EXPECT_TRUE(con.has(" ===> RETRYING"));
  EXPECT_EQ(con.unread(), "");
  unit_close(12);

  // Read once (a command file), the same pipe opens with no frame.
  Console once(p.name() + "\n");
  std::string cmd(80, ' ');
  opef2(cmd, "command", 15, "old", 0);
  EXPECT_TRUE(unit_isopen(15));
  EXPECT_FALSE(once.says("COULD NOT OPEN"));
}

TEST(FileDialogues, ANameWithANulByteIsRefusedWithTheReason) {
  TempDir d;
  const std::string data = d.make("well.txt", "depth\n1000\n");
  const std::string typed = data + "\0.ps"s;
  // The plot dialogue: the name, the pause of the warning, no retry, then its stop frame
  // (level -1: no question).
  {
    Console con(typed + "\n\n0\n");
    std::string fname(80, ' ');
    int ierr = -1;
    opef1(fname, "PostScript plot", 50, "unknown", "write", 0, -1, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_FALSE(unit_isopen(50));
    EXPECT_TRUE(con.has(" COULD NOT OPEN PostScript plot FILE"));
    EXPECT_TRUE(con.has(" FAILED TO OPEN PostScript plot FILE"));
    const std::string reason = " the name holds a NUL byte: no file has that name";
    const std::string t = con.text();
    EXPECT_NE(t.find(reason), t.rfind(reason)) << t;  // in both frames
    EXPECT_TRUE(con.has(" ===> RETRYING TO OPEN THE FILE"));
  }
  // The dialogue that asks until a file opens (exports, column files): asked again.
  {
    Console con(typed + "\n\n" + d.file("out.txt") + "\n");
    std::string fname(80, ' ');
    opef2(fname, "export", 55, "new", 0);
    EXPECT_EQ(std::string(trimmed(fname)), "out.txt");
    EXPECT_TRUE(con.has(" the name holds a NUL byte: no file has that name"));
    unit_close(55);
  }
  // A data file's name, given without asking (mode 1): the run stops.
  {
    Console con;
    std::string fname = typed;
    bool stopped = false;
    try {
      opef2(fname, "well data", 12, "old", 1, true);
    } catch (const RunStop& s) {
      stopped = s.status == 1;
    }
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(con.has(" the name holds a NUL byte: no file has that name"));
    EXPECT_TRUE(con.has(" ===> STOPPING EXECUTION"));
  }
  EXPECT_EQ(files_test::slurp(data), "depth\n1000\n");
}

TEST(StandardInput, AReadErrorEndsTheRunWithItsCause) {
  TempDir d;
  struct Case {
    const char* what;
    std::string path;
    UnitMode mode;
    int err;
    const char* line;
  } cases[] = {
      {"a folder", d.make("f.txt", "1\n"), UnitMode::read, EISDIR,
       " standard input cannot be read: Is a directory"},
      {"write only", d.make("w.txt", ""), UnitMode::write, EBADF,
       " standard input cannot be read: Bad file descriptor"},
      {"at its end", d.make("e.txt", ""), UnitMode::read, 0,
       " the input has ended: no answer can be read"},
  };
  for (const Case& c : cases) {
    Console con;
    FileKeyboard kbd;
    ASSERT_TRUE(unit_open(5, c.path, c.mode)) << c.what;
    // A folder never opens on a unit: the descriptor of the file opened becomes one.
    if (c.err == EISDIR) {
      ASSERT_TRUE(turn_into_folder(c.path, d.path.string())) << c.what;
    }
    std::string line = "x";
    EXPECT_FALSE(rline(5, line)) << c.what;
    EXPECT_EQ(line, "");
    EXPECT_EQ(unit_read_errno(5), c.err) << c.what;
    EXPECT_FALSE(rline(5, line)) << c.what;  // no more reads
    EXPECT_TRUE(ends_run([] { input_ended("inintegdef "); })) << c.what;
    EXPECT_TRUE(con.has(c.line)) << c.what << "\n" << con.text();
    EXPECT_TRUE(con.has(" ===> END OF RUN")) << c.what;
  }
}

TEST(AnswerLines, ALinePastTheBoundEndsTheRunAndShorterOnesAreRead) {
  constexpr std::size_t kBound = answer_line_bound;
  static_assert(kBound == 1048576);
  TempDir d;
  // The bound itself is an answer (cut to the kept length); one more character is not.
  const std::string kbd = d.make(
      "kbd.txt", "1\n" + std::string(kBound, '7') + "\n" + std::string(kBound + 1, '8') + "\n9\n");
  {
    Console con;
    FileKeyboard k;
    ASSERT_TRUE(unit_open(5, kbd, UnitMode::read));
    std::string line;
    ASSERT_TRUE(rline(5, line));
    ASSERT_TRUE(rline(5, line));
    EXPECT_EQ(line, std::string(65536, '7'));
    EXPECT_TRUE(ends_run([&] { rline(5, line); }));
    EXPECT_TRUE(con.has(" line 3 of the standard input")) << con.text();
    EXPECT_TRUE(con.has(" is longer than 1048576 characters: it is no answer"));
    EXPECT_TRUE(con.has(" ===> END OF RUN"));
  }
  // A command file: the frame names it.
  {
    Console con;
    ASSERT_TRUE(unit_open(15, kbd, UnitMode::read));
    iocom.insunit = 15;
    iocom.lcmdopen = 1;
    std::string line;
    ASSERT_TRUE(rline(15, line));
    ASSERT_TRUE(rline(15, line));
    EXPECT_TRUE(ends_run([&] { rline(15, line); }));
    EXPECT_TRUE(con.has(" line 3 of file " + kbd)) << con.text();
  }
  // Typed lines (the tests' keyboard) follow the same rule.
  {
    Console con(std::string(kBound + 1, 'x') + "\n");
    std::string line;
    EXPECT_TRUE(ends_run([&] { rline(5, line); }));
    EXPECT_TRUE(con.has(" line 1 of the standard input"));
  }
  // A data file's line is no answer: cut, and the reading goes on.
  {
    Console con("\n");  // the pause of the frame of the cut line
    ASSERT_TRUE(unit_open(12, kbd, UnitMode::read));
    std::string line;
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(rline(12, line));
    ASSERT_TRUE(rline(12, line));
    EXPECT_EQ(line, "9");
    unit_close(12);
  }
}

TEST(FreeFormat, AQuoteNeverClosedDoesNotGatherTheWholeFile) {
  Console con;
  TempDir d;
  std::string content = "'title\n";
  for (int k = 0; k < 40; ++k) content += std::string(4000, 'w') + "\n";
  content += "end'\n";
  ASSERT_TRUE(unit_open(12, d.make("q.txt", content), UnitMode::read));
  std::string title;
  ListRead rd(12);
  rd(title);
  EXPECT_GT(rd.iostat(), 0);
  EXPECT_EQ(title, "");
  unit_close(12);
}
