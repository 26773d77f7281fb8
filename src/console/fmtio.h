// The one formatted text I/O layer: the edit descriptors, one output line, the
// free-format (list-directed) reader; the unit table with one-line writes and reads
// (units.h).
// Open cases follow gfortran 12's formatted WRITE and list-directed READ.
#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

#include "console/units.h"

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
// Declared in units.h; a Line is written whole as its text.
inline void wline(int unit, const Line& l) { wline(unit, l.str()); }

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
// After an end, an unreadable value or a read error nothing more is read and the
// variables that follow are unchanged. A READ from a unit with no variable skips one line.
// A line longer than the line bound is cut (units.h): its values from the place where they
// were lost (unit_line_lost) are lost, and never read as the characters kept: a real is
// unknown (NaN; unreadable where non-finite values are not taken), an integer or a
// logical unreadable, a text keeps what the variable held; the values that follow in the
// READ are lost too, and the READ does not go on into the next line. The frame of the cut
// line names the character from which values are unknown only when one of the READ was.
class ListRead {
 public:
  // Reads records from a unit (standard output is flushed before each line).
  explicit ListRead(int unit, bool allow_nonfinite = true);
  // Internal read from one text (its end is the end of the file). lost_from: where the
  // text's values were lost, when it is a line cut at the line bound (unit_line_lost).
  static ListRead text(std::string_view s, bool allow_nonfinite = true,
                       std::size_t lost_from = nothing_lost);
  ListRead(const ListRead&) = delete;
  ListRead& operator=(const ListRead&) = delete;
  ListRead(ListRead&& o) noexcept;
  // The end of the READ: the frame of a line that the bound cut, where it waits
  // (rline_values), is written now when no value of the READ was lost.
  ~ListRead() noexcept(false);

  ListRead& operator()(int& v);
  ListRead& operator()(float& v);
  ListRead& operator()(double& v);
  ListRead& operator()(std::string& v);  // text item (quoted or one word)
  ListRead& operator()(bool& v);         // logical item (T/F, .TRUE./.FALSE.)

  // 0 all read; < 0 end of input/file before every value was read; > 0 unreadable value,
  // or iostat_system_error when a read of the unit failed (the system refused the line:
  // that is no end of the file). With allow_nonfinite false, NaN and infinities (also a
  // number too large for the variable) are unreadable.
  int iostat() const { return iostat_; }
  bool ok() const { return iostat_ == 0; }
  // The iostat of a read that the system refused (libgfortran's code of an
  // operating-system error); the system's error number comes with it (read_errno). Not
  // to be confused with unit_read_errno (that number, kept by the unit table) or with the
  // data readers' ierr_file_unreadable.
  static constexpr int iostat_system_error = 5000;
  bool system_error() const { return iostat_ == iostat_system_error; }
  int read_errno() const { return errno_; }
  // The lines of the unit from which this READ took its items (blank lines passed over
  // not counted): more than one when a record ran on over the following lines.
  int lines() const { return lines_; }
  // A value of the READ was lost with the rest of a line cut at the line bound.
  bool lost() const { return lost_; }

 private:
  enum class Got { value, null, end, bad, failed, lost };
  ListRead(std::string_view s, bool allow_nonfinite, std::size_t lost_from);
  Got next(std::string_view& val, bool& quoted);
  Got lose();
  Got scan_quoted(char q);
  int read_record();
  const std::string& record() const;

  int unit_ = -1;
  bool internal_ = false;
  bool allow_nonfinite_ = true;
  bool live_ = true;           // false once moved from
  bool items_ = false;         // an item was asked for
  bool finished_ = false;      // a slash ended the READ: the remaining items are null
  bool lost_ = false;          // a value was lost at the line bound: so are the remaining ones
  bool comma_pending_ = true;  // a comma now would give a null value
  bool have_rec_ = false;
  int repeat_left_ = 0;        // pending repetitions of the last r*c
  bool repeat_null_ = false;
  bool repeat_quoted_ = false;
  std::size_t rep_pos_ = 0, rep_len_ = 0;  // the repeated constant in the record
  std::size_t pos_ = 0;
  std::size_t lost_from_ = nothing_lost;  // of the current record (unit_line_lost)
  std::string own_;            // the text of an internal read
  std::string qbuf_;           // the last quoted text, quotes undoubled
  int iostat_ = 0;
  int errno_ = 0;              // the system's error of a failed read
  int lines_ = 0;
};

}  // namespace torvanik
