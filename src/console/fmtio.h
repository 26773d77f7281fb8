// The one formatted text I/O layer: unit table, one-line writes and reads,
// the edit descriptors and the free-format (list-directed) reader.
// Open cases follow gfortran 12's formatted WRITE and list-directed READ.
#pragma once
#include <iosfwd>
#include <string>
#include <string_view>

namespace torvanik {

// ---------------------------------------------------------------- edit descriptors
// Each returns exactly w characters (w asterisks when the value does not fit).
std::string fmt_i(int v, int w);                 // Iw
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

// ---------------------------------------------------------------- one output line
// Built item by item: every item is preceded by exactly one blank; raw() appends as is.
class Line {
 public:
  Line() = default;
  Line& raw(std::string_view s) { s_.append(s); return *this; }
  Line& item(std::string_view s) { s_.push_back(' '); s_.append(s); return *this; }
  Line& i(int v, int w) { return item(fmt_i(v, w)); }
  Line& f(float v, int w, int d) { return item(fmt_f(v, w, d)); }
  Line& e(float v, int w, int d) { return item(fmt_e(v, w, d)); }
  Line& g(float v, int w, int d) { return item(fmt_g(v, w, d)); }
  Line& a(std::string_view s, int w) { return item(fmt_a(s, w)); }
  Line& l(bool v, int w) { return item(fmt_l(v, w)); }
  Line& blanks(int n) { s_.append(static_cast<std::size_t>(n > 0 ? n : 0), ' '); return *this; }
  const std::string& str() const { return s_; }

 private:
  std::string s_;
};

// ---------------------------------------------------------------- unit table
// 5 = standard input, 6 = standard output; other numbers are files opened here.
enum class UnitMode { read, write, append };

// Opens a file on a unit (closing what was there). False when it cannot be opened.
bool unit_open(int unit, const std::string& path, UnitMode mode);
void unit_close(int unit);
bool unit_isopen(int unit);
void unit_rewind(int unit);
std::string unit_name(int unit);  // the name the unit was opened with ("" when none)
// Tests: attach streams to a unit (nullptr detaches and restores the default).
void unit_attach(int unit, std::istream* in, std::ostream* out);

// Writes one whole line (text + newline) on a unit. Output units 6 and any
// other console unit go to standard output, in write order.
void wline(int unit, std::string_view text);
inline void wline(int unit, const Line& l) { wline(unit, l.str()); }

// Reads one line from a unit; a trailing CR is stripped. Standard output is
// flushed first. False at end of input (the line is then empty).
bool rline(int unit, std::string& line);

// ---------------------------------------------------------------- free-format reader
// One ListRead is one list-directed READ: values separated by blanks, tabs or
// commas; texts quoted or one word; r*c repeats and r* nulls; a slash ends the
// record; empty lines skipped; the record continues on following lines as needed.
// A null value leaves the variable unchanged. At the end of the READ the rest of
// the current line is dropped.
class ListRead {
 public:
  // Reads records from a unit.
  explicit ListRead(int unit, bool allow_nonfinite = true);
  // Internal read from one text (its end is the end of the file).
  static ListRead text(std::string_view s, bool allow_nonfinite = true);
  ListRead(const ListRead&) = delete;
  ListRead(ListRead&&) = default;
  ~ListRead();

  ListRead& operator()(int& v);
  ListRead& operator()(float& v);
  ListRead& operator()(double& v);
  ListRead& operator()(std::string& v);  // text item (quoted or one word)
  ListRead& operator()(bool& v);         // logical item (T/F, .TRUE./.FALSE.)

  // 0 all read; < 0 end of input/file before every value was read; > 0 unreadable value.
  int iostat() const { return iostat_; }
  bool ok() const { return iostat_ == 0; }

 private:
  ListRead(std::string_view s, bool allow_nonfinite);
  bool next_token(std::string& tok, bool& is_null, bool& quoted);
  bool fill_line();

  int unit_ = -1;
  bool internal_ = false;
  bool allow_nonfinite_ = true;
  bool slash_ = false;       // a slash ended the record: remaining items are null
  int repeat_left_ = 0;      // pending r*c repetitions
  bool repeat_null_ = false;
  std::string repeat_tok_;
  bool repeat_quoted_ = false;
  std::string buf_;          // current line
  std::size_t pos_ = 0;
  bool have_line_ = false;
  bool after_value_ = false;  // a value was just taken (for comma/null logic)
  int iostat_ = 0;
};

}  // namespace torvanik
