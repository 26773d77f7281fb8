// The one formatted text I/O layer: unit table, one-line writes and reads,
// the edit descriptors and the free-format (list-directed) reader.
// Open cases follow gfortran 12's formatted WRITE and list-directed READ.
#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace torvanik {

// ---------------------------------------------------------------- edit descriptors
// Each returns exactly w characters (w asterisks when the value does not fit).
// Reals are rounded from their exact binary value, ties to even; a negative value
// that rounds to zero keeps its sign ("-0.00"); NaN and infinities are written
// "NaN", "Inf"/"Infinity" right-justified. Ew.d and Gw.d need d >= 1 (else asterisks).
std::string fmt_i(int v, int w);                 // Iw (w = 0: as many columns as needed)
std::string fmt_f(float v, int w, int d);        // Fw.d
std::string fmt_e(float v, int w, int d);        // Ew.d
std::string fmt_g(float v, int w, int d);        // Gw.d
std::string fmt_a(std::string_view s, int w);    // Aw: shorter text right-justified, longer cut
std::string fmt_l(bool v, int w);                // Lw
std::string fmt_z4(int v);                       // Z4
// The same descriptors on doubles, for the few routines documented in double precision.
std::string fmt_fd(double v, int w, int d);
std::string fmt_ed(double v, int w, int d);
std::string fmt_gd(double v, int w, int d);

// The same fields appended to a text (no temporary string: the fast path of long listings).
void put_i(std::string& out, int v, int w);
void put_f(std::string& out, float v, int w, int d);
void put_e(std::string& out, float v, int w, int d);
void put_g(std::string& out, float v, int w, int d);
void put_fd(std::string& out, double v, int w, int d);
void put_ed(std::string& out, double v, int w, int d);
void put_gd(std::string& out, double v, int w, int d);
void put_a(std::string& out, std::string_view s, int w);
void put_l(std::string& out, bool v, int w);
// Fw.d written at out (w characters, none when w <= 0); returns the place after it.
char* put_f(char* out, float v, int w, int d);
// The Fw.d fields that a shorter editing serves, for finite floats below 2^31 in magnitude
// (with the same result): 2 decimals in 3 to 10 columns (the plot paths) and F15.4 (the
// column files).
constexpr bool f_short_path(int w, int d) {
  return (d == 2 && w > 2 && w <= 10) || (d == 4 && w == 15);
}

// ---------------------------------------------------------------- one output line
// Built item by item: every item is preceded by exactly one blank; raw() appends as is.
class Line {
 public:
  // A Line takes a spare text buffer of earlier Lines and gives it back when it
  // ends, so that writing line after line does not allocate.
  Line() : s_(take_buffer()) {}
  Line(const Line& o) : s_(take_buffer()) { s_ = o.s_; }
  Line(Line&& o) noexcept : s_(std::move(o.s_)) {}
  Line& operator=(const Line& o) { s_ = o.s_; return *this; }
  Line& operator=(Line&& o) noexcept { s_.swap(o.s_); return *this; }
  ~Line() { give_buffer(s_); }
  Line& clear() { s_.clear(); return *this; }
  Line& raw(std::string_view s) { s_.append(s); return *this; }
  Line& item(std::string_view s) { s_.push_back(' '); s_.append(s); return *this; }
  Line& i(int v, int w) { s_.push_back(' '); put_i(s_, v, w); return *this; }
  Line& f(float v, int w, int d) { s_.push_back(' '); put_f(s_, v, w, d); return *this; }
  Line& e(float v, int w, int d) { s_.push_back(' '); put_e(s_, v, w, d); return *this; }
  Line& g(float v, int w, int d) { s_.push_back(' '); put_g(s_, v, w, d); return *this; }
  Line& a(std::string_view s, int w) { s_.push_back(' '); put_a(s_, s, w); return *this; }
  Line& l(bool v, int w) { s_.push_back(' '); put_l(s_, v, w); return *this; }
  Line& blanks(int n) { s_.append(static_cast<std::size_t>(n > 0 ? n : 0), ' '); return *this; }
  const std::string& str() const { return s_; }

 private:
  static std::string take_buffer();
  static void give_buffer(std::string& s) noexcept;
  std::string s_;
};

// ---------------------------------------------------------------- unit table
// 5 = standard input, 6 = standard output; other numbers are files opened here.
// reread: read, and read again from its start (a data file whose header is read before
// its data): only a regular file can be, so a pipe or a FIFO is refused.
enum class UnitMode { read, write, append, reread };

// Opens a file on a unit (closing what was there): read, write (emptied first) or
// append. False when it cannot be opened. A name that holds a NUL byte never opens (the
// system would open the name cut at it).
bool unit_open(int unit, const std::string& path, UnitMode mode);
// Why the last unit_open failed when the system itself did not refuse the file (none
// when the last unit_open succeeded or the system refused it).
enum class OpenRefusal { none, nul_in_name, not_rereadable };
OpenRefusal unit_open_refusal();
// The line that names a refusal ("" for none).
std::string_view refusal_text(OpenRefusal r);
// True when a file name holds a NUL byte: no file has such a name.
inline bool name_has_nul(std::string_view path) {
  return path.find('\0') != std::string_view::npos;
}
void unit_close(int unit);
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

// Writes one whole line (text + newline) on a unit. Unit 6 and every unit that
// has no file open are the console (standard output), in write order.
void wline(int unit, std::string_view text);
inline void wline(int unit, const Line& l) { wline(unit, l.str()); }

// ---------------------------------------------------------------- lines edited in place
// The write buffer of a unit that writes a file. Every line written on the unit goes
// through it; a line can also be edited straight into it, with no copy on its way to the
// file. The buffer goes to the file in one write call when it is full, and at a check of
// the unit (unit_good), a rewind, the closing and the end of the run.
class UnitOut {
 public:
  static constexpr std::size_t size = 1 << 16;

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
  bool active() const { return fd_ >= 0; }
  void start(int fd);                     // writes to fd from now on (the buffer allocated once)
  void put(const char* s, std::size_t n);  // appends n characters
  void send();                             // writes what waits; a failure is remembered
  bool failed() const { return failed_; }  // a write to the file failed since start
  void stop();                             // sends what waits and writes to no file

 private:
  char* buf_ = nullptr;  // never freed: what waits in it at the end of the run is sent then
  std::size_t used_ = 0;
  int fd_ = -1;
  bool failed_ = false;
};
// The write buffer of a unit that writes a file; nullptr for the console, a unit opened
// to be read and attached streams (their lines go through wline).
UnitOut* unit_out(int unit);

// Reads one line from a unit; a trailing CR is stripped. Standard output is
// flushed first. False at end of input and when the unit cannot be read (the line is
// then empty; unit_read_error tells which). At most 65536 characters of a line are
// kept: the rest is skipped, and for a file an error frame names it and the line. A
// line of the answers (standard input, the command file, the unit of the replies to
// frames) longer than answer_line_bound ends the run (error frame, exit status 1) as
// soon as the bound is passed: no endless input is read for ever. A pending forced stop
// (a stop signal, a lost console) ends the run here, also when it interrupts the read.
// A device is never opened to be read.
bool rline(int unit, std::string& line);
inline constexpr std::size_t answer_line_bound = std::size_t{1} << 20;
// The system's error number of a read of the unit that failed (0 when none did since the
// unit was opened). A unit whose read failed gives no more lines.
int unit_read_error(int unit);

// A wait before a read would wait on its descriptor (nothing left in the stream's
// buffer): called with the descriptor, it returns once the descriptor can be read, is at
// its end or is broken, or a stop signal came (the read then ends the run). The window
// device serves its window meanwhile. A hook that returns sooner (no window to serve) is
// allowed: the read then waits itself, and a stop signal ends that wait too. None is set
// by default; nullptr removes it.
using InputWait = void (*)(int fd);
void set_input_wait(InputWait wait);

// ---------------------------------------------------------------- free-format reader
// One ListRead is one list-directed READ: values separated by blanks, tabs or
// commas (end of line counts as a blank); texts quoted ('...' or "...", the quote
// doubled inside, possibly continued on the next line) or one word; r*c repeats
// and r* nulls; two commas in a row, or a comma first in the READ, give a null
// value, which leaves the variable unchanged; a slash ends the READ (the remaining
// variables are unchanged); empty lines are skipped; the READ continues on
// following lines as needed, and what is left of its last line is dropped.
// Numbers: "+5", ".5", "5.", D and Q exponents, "1.5+2"; an integer refuses
// "1.5" and "5."; logicals are T/F, .TRUE./.FALSE. (only the first letter counts).
// After an end or an unreadable value nothing more is read and the variables
// that follow are unchanged. A READ from a unit with no variable skips one line.
class ListRead {
 public:
  // Reads records from a unit (standard output is flushed before each line).
  explicit ListRead(int unit, bool allow_nonfinite = true);
  // Internal read from one text (its end is the end of the file).
  static ListRead text(std::string_view s, bool allow_nonfinite = true);
  ListRead(const ListRead&) = delete;
  ListRead& operator=(const ListRead&) = delete;
  ListRead(ListRead&& o) noexcept;
  ~ListRead();

  ListRead& operator()(int& v);
  ListRead& operator()(float& v);
  ListRead& operator()(double& v);
  ListRead& operator()(std::string& v);  // text item (quoted or one word)
  ListRead& operator()(bool& v);         // logical item (T/F, .TRUE./.FALSE.)

  // 0 all read; < 0 end of input/file before every value was read; > 0 unreadable value.
  // With allow_nonfinite false, NaN and infinities (also a number too large for the
  // variable) are unreadable.
  int iostat() const { return iostat_; }
  bool ok() const { return iostat_ == 0; }

 private:
  enum class Got { value, null, end, bad };
  ListRead(std::string_view s, bool allow_nonfinite);
  Got next(std::string_view& val, bool& quoted);
  Got scan_quoted(char q);
  int read_record();
  const std::string& record() const;

  int unit_ = -1;
  bool internal_ = false;
  bool allow_nonfinite_ = true;
  bool live_ = true;           // false once moved from
  bool items_ = false;         // an item was asked for
  bool finished_ = false;      // a slash ended the READ: the remaining items are null
  bool comma_pending_ = true;  // a comma now would give a null value
  bool have_rec_ = false;
  int repeat_left_ = 0;        // pending repetitions of the last r*c
  bool repeat_null_ = false;
  bool repeat_quoted_ = false;
  std::size_t rep_pos_ = 0, rep_len_ = 0;  // the repeated constant in the record
  std::size_t pos_ = 0;
  std::string own_;            // the text of an internal read
  std::string qbuf_;           // the last quoted text, quotes undoubled
  int iostat_ = 0;
};

}  // namespace torvanik
