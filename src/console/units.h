// The unit table: 5 = standard input, 6 = standard output, other numbers the files
// opened here; one-line reads and writes on them.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace torvanik {

// ---------------------------------------------------------------- unit table
// 5 = standard input, 6 = standard output; other numbers are files opened here.
//   read     an existing file, read (a named pipe waits for its writer);
//   read_regular
//            an existing file, read, that must be a regular one: a named pipe or a socket
//            is refused at once, before anything waits on it (the defaults files, which
//            the program opens of itself at every plot opening); a line longer than 65536
//            characters is no line: its read fails with no frame (unit_read_failure says
//            why), so that the reader reports the file as one that cannot be read;
//   reread   an existing file, read and read again from its start (a data file whose
//            header is read before its data): only a regular file can be, so a pipe or a
//            FIFO is refused;
//   write    created, or emptied when it exists, and written;
//   append   created when missing, written at its end;
//   create   a new file: refused when the name exists;
//   rewrite  an existing file, emptied and written: refused when it does not exist;
//   replace  the named file replaced by what the closing finds written whole, keeping its
//            links, owner, group, permissions and extended attributes, its ACL among them
//            (defaults files; replace_whole.h tells how): a failed write leaves the old
//            file as it was, but where the file is written in place a write that fails
//            after its first byte leaves it incomplete (unit_fault tells which). A device
//            is written as it is; a named pipe or a socket is refused at once (nothing
//            waits for a reader) and left as it is.
enum class UnitMode { read, write, append, reread, create, rewrite, replace, read_regular };
// True for the modes that read a file (the others write one).
inline bool unit_mode_reads(UnitMode m) {
  return m == UnitMode::read || m == UnitMode::reread || m == UnitMode::read_regular;
}

// What a unit_open came to: the file open, or why not. Converts to true when it opened.
class UnitOpen {
 public:
  // system: the system refused the file (error() holds its error number); the others are
  // refusals of the unit table before or after the system opened it. pipe_or_socket: a named
  // pipe or a socket, in a mode that takes regular files only (read_regular, replace).
  enum class Refusal { none, system, nul_in_name, not_rereadable, device, pipe_or_socket };

  UnitOpen() = default;  // opened
  static UnitOpen refused(Refusal why, int error = 0) {
    UnitOpen r;
    r.why_ = why;
    r.error_ = error;
    return r;
  }
  // A named pipe or a socket (`type`, as stat gives it) refused, to be read or written.
  static UnitOpen pipe_or_socket(mode_t type, bool to_write) {
    UnitOpen r = refused(Refusal::pipe_or_socket);
    r.refused_type_ = type;
    r.to_write_ = to_write;
    return r;
  }
  explicit operator bool() const { return why_ == Refusal::none; }
  Refusal refusal() const { return why_; }
  int error() const { return error_; }  // the system's error number; 0 for the others
  // A failure of the machine, not of the name given: no room left (ENOSPC, EDQUOT), too
  // many open files (EMFILE, ENFILE), an input/output error (EIO), no memory (ENOMEM).
  // Another name would fare no better, so no dialogue asks for one.
  bool machine() const;
  // The line that says why ("" when opened): the system's text of its error, or the
  // refusal's own.
  std::string reason() const;

 private:
  Refusal why_ = Refusal::none;
  int error_ = 0;
  mode_t refused_type_ = 0;  // the type of the named pipe or socket refused
  bool to_write_ = false;
};

// Opens a file on a unit (closing what was there) in a mode. A name that holds a NUL byte
// never opens (the system would open the name cut at it); a folder never opens; a device
// is never opened to be read; in the modes that take regular files only (read_regular,
// replace), a named pipe or a socket is refused before anything waits on it (the
// refusal's reason names what it is). Where no descriptor is left (too many open files), a
// file being written lends its own and opens again at its next write. A file to be written
// that the machine could not make or open counts as a file of the run not written
// (unit_write_failed).
UnitOpen unit_open(int unit, const std::string& path, UnitMode mode);
// True when a file name holds a NUL byte: no file has such a name.
inline bool name_has_nul(std::string_view path) {
  return path.find('\0') != std::string_view::npos;
}
// Opens a unit on no file: the file to be written on it could not be made, which was
// reported. Its lines are dropped, it reads nothing, unit_good is false on it, and the
// run ends with exit status 1; it is open (unit_isopen) until it is closed, under the
// name given, so that the run goes on as with the file.
void unit_sink(int unit, const std::string& path);
bool unit_is_sink(int unit);
// True when the unit writes beside its file, which the closing replaces whole.
bool unit_writes_beside(int unit);
// Closes the unit. False when a file written through it could not be written whole (a
// write, a flush, the closing or the replacing failed; a file written beside is then left
// as it was and the temporary one removed).
bool unit_close(int unit);
// Why the file written on a unit was not written whole, as unit_good or unit_close found
// it; kept after the closing, until the unit is opened again.
struct UnitFault {
  int error = 0;      // the system's error number (0: no failure)
  bool kept = false;  // a file replaced whole: the old file was left as it was (untouched)
  // Already told in a frame: the file could not be made (unit_sink), or another program
  // changed it while its descriptor was lent (the unit table's own frame).
  bool told = false;
  std::string reason() const;  // the line that says why: the system's text of the error
};
const UnitFault& unit_fault(int unit);
bool unit_isopen(int unit);  // 5 and 6 are always open
// Goes back to the start of the unit; false when that failed (the next read then goes
// on where the last one stopped) or the unit is not open.
bool unit_rewind(int unit);
std::string unit_name(int unit);  // the name the unit was opened with ("" when none)
// True when every write on the unit so far succeeded (the unit is flushed first; a full
// disk shows here).
bool unit_good(int unit);
// True when a file written through the unit table could not be written whole (a write, a
// flush or the closing failed); the run then ends with exit status 1.
bool unit_write_failed();
// Tests: attach streams to a unit (nullptr detaches and restores the default).
void unit_attach(int unit, std::istream* in, std::ostream* out);
// Tests: the failed writes noted so far are forgotten (a test that looks at
// unit_write_failed starts from a run with none, whatever ran before it).
void unit_forget_write_failures();

// What the console was given so far is sent on (standard output flushed), as before
// every read: called before a wait that is not a read, so that a pipe shows it meanwhile.
void flush_console();

// Writes one whole line (text + newline) on a unit. Unit 6 and every unit that
// has no file open are the console (standard output), in write order.
void wline(int unit, std::string_view text);

// ---------------------------------------------------------------- lines edited in place
// The write buffer of a unit that writes a file. Every line written on the unit goes
// through it; a line can also be edited straight into it, with no copy on its way to the
// file. The buffer goes to the file in one write call when it is full, and at a check of
// the unit (unit_good), a rewind, the closing and the end of the run.
class UnitOut {
 public:
  static constexpr std::size_t size = 1 << 16;
  // idle: no file; writing: to its descriptor; parked: the descriptor was lent (closed)
  // and the file is opened again by the next write; lost: the file could not be opened
  // again and takes no more bytes, so that what it holds stays the start of what was
  // written.
  enum class State { idle, writing, parked, lost };

  // The place to edit a line of at most n characters (n < size) at; the line is ended by
  // end_line, with no other write on the unit in between.
  char* room(std::size_t n) {
    if (size - used_ <= n) send();
    return buf_ + used_;
  }
  // Ends the line edited from room() at `end` (one past its last character): the newline
  // is added.
  void end_line(char* end) {
    *end = '\n';
    used_ = static_cast<std::size_t>(end + 1 - buf_);
  }

  // The unit table's side.
  bool active() const { return state_ != State::idle; }
  void start(int fd);                     // writes to fd from now on (the buffer allocated once)
  void put(const char* s, std::size_t n);  // appends n characters
  void send();                             // writes what waits; a failure is remembered
  bool failed() const { return error_ != 0; }  // a write to the file failed since start
  bool reached() const { return reached_; }    // a byte reached the file since start
  int error() const { return error_; }  // the system's error number of the first failure
  void fail(int error);                 // the file was not written whole (for that reason)
  void stop();                          // sends what waits and writes to no file
  // Too many open files: the descriptor is lent, and taken back by resume, or the file
  // is lost (for the reason given).
  void park() { to(State::parked, -1); }
  bool parked() const { return state_ == State::parked; }
  void resume(int fd) { to(State::writing, fd); }
  void lost(int error) {
    to(State::lost, -1);
    fail(error);
  }

 private:
  void to(State s, int fd) {
    state_ = s;
    fd_ = fd;
  }
  char* buf_ = nullptr;  // never freed: what waits in it at the end of the run is sent then
  std::size_t used_ = 0;
  State state_ = State::idle;
  int fd_ = -1;  // while writing
  int error_ = 0;
  bool reached_ = false;
};
// The write buffer of a unit that writes a file; nullptr for the console, a unit opened
// to be read and attached streams (their lines go through wline).
UnitOut* unit_out(int unit);

// Reads one line from a unit; a trailing CR is stripped. Standard output is
// flushed first. False at end of input and when the unit cannot be read (the line is
// then empty; unit_read_errno tells which). At most 65536 characters of a line are
// kept (a CR LF past them ends a line that fits): the rest is skipped, and for a file an
// error frame names it and the line. On a unit opened read_regular such a line is no
// line: the read fails, with no frame. A line of the answers (standard input, the command
// file, the unit of the replies to frames) longer than answer_line_bound ends the run
// (error frame, exit status 1) as soon as the bound is passed: no endless input is read
// for ever. A pending forced stop (a stop signal, a lost console) ends the run here, also
// when it interrupts the read. A device is never opened to be read.
bool rline(int unit, std::string& line);
// As rline, for a reader that takes values from the line: the frame of a file's line cut
// where values may have been lost with the rest (unit_line_lost) waits until the reader
// tells, by unit_tell_cut, whether a value that it took was; the frame then names the
// character from which they are unknown.
bool rline_values(int unit, std::string& line);
// Writes the frame that waits for the line last read by rline_values (nothing when none
// does); values_lost: a value that the reader took was lost with the rest of the line.
void unit_tell_cut(int unit, bool values_lost);
inline constexpr std::size_t answer_line_bound = std::size_t{1} << 20;
// Where the values of the line last read from the unit were lost with the rest of a line
// longer than 65536 characters (from 0): the start of the field that the bound cut (a
// quoted text still open at the bound included), or 65536 where the bound fell between
// fields and what was skipped held more than blanks (a final CR is no text); nothing_lost
// when the line was whole, or only blanks were skipped. A number read from the line from
// that place on is unknown, never the digits kept.
inline constexpr std::size_t nothing_lost = std::string_view::npos;
std::size_t unit_line_lost(int unit);
// The system's error number of a read of the unit that failed (0 when none did since the
// unit was opened). A unit whose read failed gives no more lines.
int unit_read_errno(int unit);
// The line that says why a read of the unit failed ("" when none did): the system's text
// of its error, or for a line too long to be read whole (read_regular) "line N is longer
// than 65536 characters" (its read_errno is then EOVERFLOW).
std::string unit_read_failure(int unit);

// A wait before a read would wait on its descriptor (nothing left in the stream's
// buffer): called with the descriptor, it returns once the descriptor can be read, is at
// its end or is broken, or a stop signal came (the read then ends the run). The window
// device serves its window meanwhile. A hook that returns sooner (no window to serve) is
// allowed: the read then waits itself, and a stop signal ends that wait too. None is set
// by default; nullptr removes it.
using InputWait = void (*)(int fd);
void set_input_wait(InputWait wait);

// An opening that finds no descriptor left, where no file being written can lend its
// own: a holder of a descriptor it can do without (the window device keeps a second one
// on its display's connection) is asked to give it up; the hook returns true when it
// closed one. None is set by default; nullptr removes it.
using DescriptorLender = bool (*)();
void set_descriptor_lender(DescriptorLender lend);

// Makes sure that n descriptors are free for a library about to open files of its own
// (the window's fonts): for each one missing, a file being written lends its own, or the
// holder of a spare one gives it up, as for an opening. False when fewer are free and no
// more could be lent.
bool unit_spare_descriptors(int n);

}  // namespace torvanik
