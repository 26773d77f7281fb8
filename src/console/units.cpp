// The unit table: the units' files and streams, one-line reads and writes, the write
// buffers of the files written and the failures met on them (the lending of their
// descriptors is in lending.cpp).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>

#include "console/fmtio.h"
#include "console/forcedstop.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/open_no_wait.h"
#include "console/runstop.h"
#include "console/unit_record.h"
#include "console/unit_table.h"
#include "console/write_all.h"

namespace torvanik {

// ================================================================ unit table
namespace {

// A file written through the unit table could not be written whole.
bool g_write_failed = false;

InputWait g_input_wait = nullptr;

// Nothing left in the read buffer of a stream: the next read goes to its descriptor.
bool read_buffer_empty(std::FILE* f) {
#ifdef __GLIBC__
  return f->_IO_read_ptr >= f->_IO_read_end;
#else
  (void)f;
  return false;  // unknown: no wait before the read
#endif
}

constexpr int kUnits = 100;
std::array<UnitRec, kUnits + 1>& units() {
  static std::array<UnitRec, kUnits + 1> u;  // the last one stands for any other number
  return u;
}
UnitRec& unit_rec(int unit) { return units()[unit >= 0 && unit < kUnits ? unit : kUnits]; }

// At the end of the run, the files still open receive what waits for them; a file written
// beside that was not closed replaces nothing.
void send_all() {
  for (UnitRec& u : units()) {
    u.w.send();
    u.replacement.abandon();
  }
}

// A console write failed: from now on nothing more is written to it, and the run ends at
// the next read. A write cut short by a stop signal is left to the signal's own stop.
void console_failed(std::FILE* f) {
  clearerr_unlocked(f);
  if (stop_signal() == 0) note_console_lost();
}

// The frame of a line that was cut at kMaxLine (files only: at the keyboard the frame's
// pause would take the next answer); lost is where its values were lost (unit_line_lost).
void report_long_line(const UnitRec& u, std::size_t lost) {
  errorhead("rline      ", " 1.0", "2024-06-05");
  wline(iocom.outerrunit, Line().item("line").i(u.lineno, 0).item("of file").item(u.name));
  wline(iocom.outerrunit,
        Line().item("is longer than").i(static_cast<int>(kMaxLine), 0).item("characters"));
  wline(iocom.outerrunit, Line().item("==> THE REST OF THE LINE IS SKIPPED"));
  if (lost != nothing_lost)
    wline(iocom.outerrunit, Line()
                                .item("==> THE VALUES FROM CHARACTER")
                                .i(static_cast<int>(lost + 1), 0)
                                .item("ON ARE UNKNOWN"));
  errortail00();
}

// The start (from 0) of the field of s that holds a quoted text still open at its end;
// npos when none does. A quote opens a text first in its field or after a repeat count.
// runs_on: more than a separator follows s (the rest of a line cut at the bound), so that
// a quote closing a text on the last character of s closes nothing there: it is the first
// of a doubled quote, or a text run into other characters.
std::size_t open_quote(std::string_view s, bool runs_on) {
  constexpr std::size_t none = std::string_view::npos;
  std::size_t field = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char q = s[i];
    if (list_separator(q)) field = i + 1;
    if (q != '\'' && q != '"') continue;
    const std::string_view count = s.substr(field, i - field);  // "3*" before the quote
    if (!count.empty() && !(count.size() > 1 && count.back() == '*' &&
                            count.find_first_not_of("0123456789") == count.size() - 1))
      continue;
    std::size_t close = s.find(q, i + 1);
    while (close != none && close + 1 < s.size() && s[close + 1] == q)  // a doubled quote
      close = s.find(q, close + 2);
    if (close == none || (runs_on && close + 1 == s.size())) return field;
    i = close;
  }
  return none;
}

// The characters of a line past kMaxLine, fed as they are skipped: where the line's values
// are lost with them.
class SkippedTail {
 public:
  void add(char c) {
    if (count_++ == 0) first_ = c;
    if (cr_) text_ = true;  // a CR that did not end the line
    cr_ = c == '\r';
    if (c != ' ' && c != '\t' && c != '\r') text_ = true;
  }
  // Only the CR of a CR LF: the line's text fits the bound.
  bool lone_cr() const { return count_ == 1 && cr_; }
  // The place (from 0) from which the values of a line cut are lost, given its kMaxLine
  // characters kept: the start of a field that runs on past the bound (a quoted text still
  // open there, or closed on the last character kept with no separator after it,
  // included), or the bound itself where more than blanks were skipped; nothing_lost when
  // nothing was (a final CR is the end of the line, not its text).
  std::size_t lost_from(std::string_view kept) const {
    if (const std::size_t quoted = open_quote(kept, !list_separator(first_));
        quoted != std::string_view::npos)
      return quoted;
    if (!list_separator(first_) && !list_separator(kept.back())) {
      std::size_t start = kept.size();
      while (start > 0 && !list_separator(kept[start - 1])) --start;
      return start;
    }
    return text_ ? kMaxLine : nothing_lost;
  }

 private:
  std::size_t count_ = 0;
  char first_ = ' ';
  bool cr_ = false;    // the last character skipped is a CR
  bool text_ = false;  // more than blanks were skipped
};

// A unit that the answers are read from: the keyboard, the command file, the unit of the
// replies to frames.
bool answer_unit(int unit) {
  return unit == 5 || unit == iocom.insunit || unit == iocom.inerrunit;
}

// A descriptor that cannot be read at all (opened to be written only): no wait on it
// would ever end for input.
bool write_only(int fd) {
  const int fl = fcntl(fd, F_GETFL);
  return fl >= 0 && (fl & O_ACCMODE) == O_WRONLY;
}

// An answer line past the bound: the run ends (standard input is named as such).
[[noreturn]] void too_long(int unit, const UnitRec& u) {
  answer_line_too_long(unit == 5 ? std::string() : u.name, u.lineno + 1);
}

// Reads one line of a unit into line, without its newline and a trailing CR; at most
// kMaxLine characters are kept. A pending forced stop ends the run here, also when it
// interrupts the read. A line of the answers longer than answer_line_bound ends the run
// once the bound is passed. values: the reader takes values from the line, and tells
// (unit_tell_cut) the frame of a line cut where values may have been lost.
bool read_line(int unit, std::string& line, bool values) {
  flush_console();
  forced_stop_point();
  line.clear();
  UnitRec& u = unit_rec(unit);
  u.lost_from = nothing_lost;
  u.cut_untold = false;
  bool cut = false;
  SkippedTail tail;
  if (u.in) {
    if (!std::getline(*u.in, line)) {
      line.clear();
      return false;
    }
    if (line.size() > answer_line_bound && answer_unit(unit)) too_long(unit, u);
    if (line.size() > kMaxLine) {
      for (std::size_t k = kMaxLine; k < line.size(); ++k) tail.add(line[k]);
      line.resize(kMaxLine);
      cut = true;
    }
  } else {
    std::FILE* f = u.fp ? u.fp : (unit == 5 ? stdin : nullptr);
    if (!f || u.read_errno != 0) return false;
    const bool bounded = answer_unit(unit);
    std::size_t length = 0;  // of the line read so far
    bool any = false;
    for (;;) {
      if (read_buffer_empty(f)) {
        if (write_only(fileno(f))) {
          u.read_errno = EBADF;
          line.clear();
          return false;
        }
        // The hook (the window's) serves while it waits; the read itself never waits
        // where a stop signal could go unseen.
        if (g_input_wait) g_input_wait(fileno(f));
        wait_input_or_stop(fileno(f));
        forced_stop_point();
      }
      const int c = getc_unlocked(f);
      if (c == EOF) {
        if (!ferror_unlocked(f)) break;
        const int e = errno;  // set by the read that failed
        clearerr_unlocked(f);
        if (e == EINTR || e == EAGAIN || e == EWOULDBLOCK) {  // the wait comes again first
          forced_stop_point();
          continue;
        }
        // No more lines from a unit that cannot be read; a line it cut is no line.
        u.read_errno = e != 0 ? e : EIO;
        line.clear();
        return false;
      }
      any = true;
      if (c == '\n') break;
      if (++length > answer_line_bound && bounded) too_long(unit, u);
      if (line.size() < kMaxLine) {
        line.push_back(static_cast<char>(c));
        continue;
      }
      cut = true;
      tail.add(static_cast<char>(c));
      if (u.whole_lines && !tail.lone_cr()) {
        // A unit that takes whole lines only: no line, and the read fails (the unit gives
        // no more lines; the line is the one after the last read). The rest is not read.
        u.read_errno = EOVERFLOW;
        line.clear();
        return false;
      }
    }
    if (!any) return false;
  }
  ++u.lineno;
  cut = cut && !tail.lone_cr();  // a CR LF after a text of the bound: the line is whole
  const std::size_t lost = cut ? tail.lost_from(line) : nothing_lost;
  if (!line.empty() && line.back() == '\r' && !tail.lone_cr()) line.pop_back();
  if (cut && unit != 5) {
    if (values && lost != nothing_lost)
      u.cut_untold = true;
    else
      report_long_line(u, nothing_lost);
  }
  // Set after the frame, whose pause may read a line of the same unit.
  u.lost_from = lost;
  return true;
}

UnitOpen system_refused(int e) { return UnitOpen::refused(UnitOpen::Refusal::system, e); }

// The unit whose write buffer is w.
UnitRec* owner(const UnitOut& w) {
  for (UnitRec& u : units())
    if (&u.w == &w) return &u;
  return nullptr;
}

// Why a file of type `type`, opened to be read in `mode`, cannot be read (none: it can). A
// folder or a device is no text file to read: /dev/zero would never end its first line.
// A file read twice must be one whose start can be read again: a pipe or a FIFO gives
// its lines once.
UnitOpen unreadable(mode_t type, UnitMode mode) {
  if (S_ISDIR(type)) return system_refused(EISDIR);
  if (mode == UnitMode::reread && !S_ISREG(type))
    return UnitOpen::refused(UnitOpen::Refusal::not_rereadable);
  if (S_ISCHR(type) || S_ISBLK(type)) return UnitOpen::refused(UnitOpen::Refusal::device);
  if (mode == UnitMode::read_regular && pipe_or_socket(type))
    return UnitOpen::pipe_or_socket(type, false);
  return {};
}

// Opens a file to be read (the read modes' checks made).
UnitOpen open_read(UnitRec& u, const std::string& path, UnitMode mode) {
  int fd = -1;
  if (mode == UnitMode::read) {
    // A named pipe named to be read (a command file fed by another program) waits for its
    // writer.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } else {
    // A file that must be a regular one is never waited on.
    mode_t refused_type = 0;
    fd = open_no_wait(path.c_str(), O_RDONLY | O_CLOEXEC, 0, refused_type);
    if (fd < 0 && refused_type != 0) return unreadable(refused_type, mode);
  }
  if (fd < 0) return system_refused(errno);
  struct stat st {};
  UnitOpen r = fstat(fd, &st) != 0 ? system_refused(errno) : unreadable(st.st_mode, mode);
  std::FILE* f = r ? fdopen(fd, "rb") : nullptr;
  if (r && !f) r = system_refused(errno);
  if (!r) {
    ::close(fd);
    return r;
  }
  u.fp = f;
  u.whole_lines = mode == UnitMode::read_regular;
  return r;
}

// Opens a file to be written.
UnitOpen open_write(UnitRec& u, const std::string& path, UnitMode mode) {
  constexpr int kWrite = O_WRONLY | O_CLOEXEC;
  int fd = -1;
  switch (mode) {
    case UnitMode::append:
      fd = ::open(path.c_str(), kWrite | O_CREAT | O_APPEND, 0666);
      break;
    case UnitMode::create:
      fd = ::open(path.c_str(), kWrite | O_CREAT | O_EXCL, 0666);
      break;
    case UnitMode::rewrite:
      fd = ::open(path.c_str(), kWrite | O_TRUNC);
      break;
    case UnitMode::replace:
      fd = u.replacement.open(path);
      if (fd < 0 && u.replacement.refused_type() != 0)
        return UnitOpen::pipe_or_socket(u.replacement.refused_type(), true);
      u.replaces = fd >= 0;
      break;
    default:
      fd = ::open(path.c_str(), kWrite | O_CREAT | O_TRUNC, 0666);
      break;
  }
  if (fd < 0) return system_refused(errno);
  std::FILE* f = fdopen(fd, mode == UnitMode::append ? "ab" : "wb");
  if (!f) {
    const int e = errno;
    ::close(fd);
    u.replacement.abandon();
    u.replaces = false;
    return system_refused(e);
  }
  u.fp = f;
  // What waits in the write buffers at the end of the run still goes to the files.
  static const bool at_exit = std::atexit(send_all) == 0;
  (void)at_exit;
  u.w.start(fd);
  return {};
}

}  // namespace

std::span<UnitRec> unit_table() { return units(); }

void flush_console() {
  UnitRec& o = units()[6];
  if (o.out) o.out->flush();
  o.w.send();
  if (o.fp) std::fflush(o.fp);
  if (console_lost()) return;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) console_failed(stdout);
}

int unit_number(const UnitRec& u) { return static_cast<int>(&u - units().data()); }

void note_write_failed() { g_write_failed = true; }

bool UnitOpen::machine() const {
  if (why_ != Refusal::system) return false;
  switch (error_) {
    case ENOSPC:
    case EDQUOT:
    case EMFILE:
    case ENFILE:
    case EIO:
    case ENOMEM:
      return true;
    default:
      return false;
  }
}

std::string UnitOpen::reason() const {
  switch (why_) {
    case Refusal::none:
      break;
    case Refusal::system:
      return std::strerror(error_);
    case Refusal::nul_in_name:
      return "the name holds a NUL byte: no file has that name";
    case Refusal::not_rereadable:
      return "is not a regular file: it cannot be read twice";
    case Refusal::device:
      return "is a device, not a text file to read";
    case Refusal::pipe_or_socket:
      return "is " + std::string(pipe_or_socket_kind(refused_type_)) + ", not a text file to " +
             (to_write_ ? "write" : "read");
  }
  return "";
}

UnitOpen unit_open(int unit, const std::string& path, UnitMode mode) {
  unit_close(unit);
  // The system would take the name only up to the NUL: another file than the one named.
  if (name_has_nul(path)) return UnitOpen::refused(UnitOpen::Refusal::nul_in_name);
  UnitRec& u = unit_rec(unit);
  u.fault = {};
  const bool read = unit_mode_reads(mode);
  const auto open = [&] { return read ? open_read(u, path, mode) : open_write(u, path, mode); };
  UnitOpen r = open();
  while (!r && r.refusal() == UnitOpen::Refusal::system && lending::out_of_descriptors(r.error()) &&
         lending::lend_descriptor(&u))
    r = open();
  if (!r) {
    // A file of the run that the machine could not make is a file not written.
    if (!read && r.machine()) g_write_failed = true;
    return r;
  }
  u.name = path;
  u.lineno = 0;
  return r;
}

void unit_sink(int unit, const std::string& path) {
  unit_close(unit);
  UnitRec& u = unit_rec(unit);
  u.sink = true;
  u.name = path;
  u.fault = {};
  u.fault.told = true;  // by the dialogue that found the file could not be made
  g_write_failed = true;
}

bool unit_is_sink(int unit) { return unit_rec(unit).sink; }

bool unit_writes_beside(int unit) {
  const UnitRec& u = unit_rec(unit);
  return u.replaces && u.replacement.beside();
}

bool unit_close(int unit) {
  UnitRec& u = unit_rec(unit);
  int error = 0;
  (void)lending::ready(u);
  if (u.w.active() && !u.fp) {  // a lent descriptor that could not be taken back
    error = u.w.error();
    u.w.stop();
    // The file beside is removed; a file written in place is as it was only when none of
    // the new text reached it.
    u.fault.kept = u.replaces && u.replacement.untouched(u.w.reached());
    u.replacement.abandon();
  }
  if (u.fp) {
    // Both: an earlier write that failed, and the last one that the closing makes.
    u.w.send();
    error = u.w.error();
    if (error == 0 && std::ferror(u.fp) != 0) error = EIO;
    u.w.stop();
    if (u.replaces) {
      error = u.replacement.finish(u.fp, error, u.w.reached());
      u.fault.kept = error != 0 && u.replacement.kept();
    } else if (std::fclose(u.fp) != 0 && error == 0) {
      error = errno;
    }
  }
  if (error != 0) {
    u.fault.error = error;
    g_write_failed = true;
  }
  u.fp = nullptr;
  u.sink = false;
  u.replaces = false;
  u.lineno = 0;
  u.read_errno = 0;
  u.lost_from = nothing_lost;
  u.whole_lines = false;
  u.in = nullptr;
  u.out = nullptr;
  u.name.clear();
  u.record.clear();
  return error == 0;
}

bool unit_isopen(int unit) {
  UnitRec& u = unit_rec(unit);
  return u.fp || u.w.active() || u.sink || u.in || u.out || unit == 5 || unit == 6;
}

bool unit_rewind(int unit) {
  UnitRec& u = unit_rec(unit);
  bool done = false;
  if (lending::ready(u) && u.fp) {
    u.w.send();
    std::fflush(u.fp);
    done = std::fseek(u.fp, 0, SEEK_SET) == 0;
    if (done) std::clearerr(u.fp);
  } else if (u.in) {
    u.in->clear();
    done = static_cast<bool>(u.in->seekg(0));
    if (!done) u.in->clear();
  }
  if (done) {
    u.lineno = 0;
    u.read_errno = 0;
    u.lost_from = nothing_lost;
  }
  return done;
}

std::size_t unit_line_lost(int unit) { return unit_rec(unit).lost_from; }

int unit_read_errno(int unit) {
  return unit_rec(unit).read_errno;
}

std::string unit_read_failure(int unit) {
  const UnitRec& u = unit_rec(unit);
  if (u.read_errno == EOVERFLOW)
    return Line()
        .raw("line")
        .i(u.lineno + 1, 0)
        .item("is longer than")
        .i(static_cast<int>(kMaxLine), 0)
        .item("characters")
        .str();
  return u.read_errno != 0 ? std::strerror(u.read_errno) : "";
}

std::string unit_name(int unit) { return unit_rec(unit).name; }

bool unit_good(int unit) {
  UnitRec& u = unit_rec(unit);
  bool good = true;
  if (u.out) {
    good = static_cast<bool>(u.out->flush());
    if (!good) u.fault.error = EIO;  // a stream tells no reason
  }
  else if (u.sink) good = false;
  else if (u.fp || u.w.active()) {
    good = lending::ready(u);
    u.w.send();
    good = good && u.fp && !u.w.failed() && std::fflush(u.fp) == 0 && !std::ferror(u.fp);
    if (!good) u.fault.error = u.w.failed() ? u.w.error() : EIO;
  }
  if (!good) g_write_failed = true;
  return good;
}

bool unit_write_failed() { return g_write_failed; }

void unit_forget_write_failures() { g_write_failed = false; }

const UnitFault& unit_fault(int unit) { return unit_rec(unit).fault; }

std::string UnitFault::reason() const { return error != 0 ? std::strerror(error) : ""; }

void unit_attach(int unit, std::istream* in, std::ostream* out) {
  UnitRec& u = unit_rec(unit);
  u.in = in;
  u.out = out;
}

void wline(int unit, std::string_view text) {
  UnitRec* w = &unit_rec(unit);
  if (w->sink) return;  // its file could not be made
  if (w->out) {
    w->out->write(text.data(), static_cast<std::streamsize>(text.size()));
    w->out->put('\n');
    return;
  }
  if (!w->fp && !w->w.active()) {
    w = &units()[6];  // every other unit is the console
    if (w->out) {
      w->out->write(text.data(), static_cast<std::streamsize>(text.size()));
      w->out->put('\n');
      return;
    }
    if (!w->fp) {
      // Nothing more reaches a console that went away.
      if (console_lost()) return;
      fwrite_unlocked(text.data(), 1, text.size(), stdout);
      putc_unlocked('\n', stdout);
      if (ferror_unlocked(stdout)) console_failed(stdout);
      return;
    }
  }
  UnitRec& u = *w;
  if (!u.w.active()) {  // opened to be read
    fwrite_unlocked(text.data(), 1, text.size(), u.fp);
    putc_unlocked('\n', u.fp);
    return;
  }
  if (text.size() < UnitOut::size) {
    char* p = u.w.room(text.size());
    std::memcpy(p, text.data(), text.size());
    u.w.end_line(p + text.size());
    return;
  }
  u.w.put(text.data(), text.size());
  u.w.put("\n", 1);
}

UnitOut* unit_out(int unit) {
  UnitRec& u = unit_rec(unit);
  return u.w.active() && !u.out ? &u.w : nullptr;
}

void UnitOut::start(int fd) {
  if (!buf_) buf_ = new char[size];
  used_ = 0;
  to(State::writing, fd);
  error_ = 0;
  reached_ = false;
}

void UnitOut::put(const char* s, std::size_t n) {
  while (n > 0) {
    if (used_ == size) send();
    const std::size_t k = std::min(n, size - used_);
    std::memcpy(buf_ + used_, s, k);
    used_ += k;
    s += k;
    n -= k;
  }
}

void UnitOut::send() {
  const std::size_t n = used_;
  used_ = 0;
  if (n > 0 && parked()) {
    UnitRec* u = owner(*this);
    if (!u || !lending::ready(*u)) return;  // lost: what waited is dropped
  }
  if (state_ != State::writing || n == 0) return;
  std::size_t done = 0;
  // What was not written is dropped.
  if (const int e = write_all(fd_, buf_, n, done)) fail(e);
  if (done > 0) reached_ = true;
}

void UnitOut::fail(int error) {
  if (error_ == 0) error_ = error != 0 ? error : EIO;
}

void UnitOut::stop() {
  send();
  to(State::idle, -1);
  error_ = 0;
}

bool rline(int unit, std::string& line) { return read_line(unit, line, false); }

bool rline_values(int unit, std::string& line) { return read_line(unit, line, true); }

void unit_tell_cut(int unit, bool values_lost) {
  UnitRec& u = unit_rec(unit);
  if (!u.cut_untold) return;
  u.cut_untold = false;
  report_long_line(u, values_lost ? u.lost_from : nothing_lost);
}

std::string& unit_record(int unit) { return unit_rec(unit).record; }

void set_input_wait(InputWait wait) { g_input_wait = wait; }


}  // namespace torvanik
