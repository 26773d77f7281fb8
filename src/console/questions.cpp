#include "console/questions.h"

#include <cmath>
#include <string>

#include "console/answer.h"
#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/runstop.h"

namespace torvanik {

namespace {

const std::string kDots(42, '.');
constexpr const char* kDate = "2024-02-05";

struct Ident {
  const char* name;     // blank-padded to 11 characters
  const char* version;
  const char* date;
};

bool level2() { return iocom.lwito[2] != 0; }
void say(const Line& l) { wline(iocom.outsunit, l); }
void dots() {
  if (level2()) say(Line().item(kDots));
}

// One integer read in free format from an answer text: the first value is taken (a
// repeat count r*c gives c); a null value (a comma or a slash first) leaves `iv` as it
// was. A quoted text, a decimal point or an exponent makes the answer unreadable, and so
// does a number lost with the rest of a line cut at the line bound (from lost_from on: the
// whole answer line last read, askanswer with values), whose frame in a command file then
// says whether one was.
bool read_int(std::string_view text, int& iv, std::size_t lost_from = nothing_lost) {
  ListRead rd = ListRead::text(text, false, lost_from);
  rd(iv);
  unit_tell_cut(iocom.insunit, rd.lost());
  return rd.iostat() == 0;
}

// One real read in free format: sign, digits with an optional point, an optional
// exponent (E, D or Q, or a bare sign as in 1.5+3); a null value leaves `rv` as it was.
// Never NaN or infinity, nor a value beyond single precision: such a value would pass
// every range check.
bool read_real(std::string_view text, float& rv) {
  ListRead rd = ListRead::text(text, false);
  rd(rv);
  return rd.iostat() == 0;
}

// The first 20 characters of an answer line, blank-padded.
std::string buffer20(const std::string& line) {
  std::string b = line.substr(0, 20);
  b.resize(20, ' ');
  return b;
}

bool takes_default(char c) { return c == '\n' || c == '\r' || c == ' '; }

bool all_blank(const std::string& s) {
  for (char c : s)
    if (c != ' ' && c != '\t') return false;
  return true;
}

// A line of a free-format read straight from the standard input unit: empty lines
// are passed over (not a line whose values were lost at the line bound: it is no blank
// one).
// False when a command file has just ended: the question is then asked again.
bool next_value_line(std::string& line, const char* routine) {
  for (;;) {
    if (!askanswer(line, routine, true)) return false;
    if (!all_blank(line) || unit_line_lost(iocom.insunit) != nothing_lost) return true;
  }
}

void could_not_read(const Ident& id, std::string_view prompt) {
  errorhead(id.name, id.version, id.date);
  say(Line().item("could not read").item(prompt));
  say(Line().item("==> RETRYING"));
  errortail00();
}

std::string int_range_line(const char* label, int lo, int hi) {
  int wlo = 0, whi = 0;
  integlen(wlo, lo);
  integlen(whi, hi);
  return std::string(label) + fmt_i(lo, wlo) + "," + fmt_i(hi, whi) + "]";
}

// The integer questions share one exchange; has_def / has_range select the steps.
void ask_integer(const Ident& id, int& iv, std::string_view prompt_in, bool has_def, int idef,
                 bool has_range, int ivmin, int ivmax) {
  const std::string_view prompt = trimmed(prompt_in);
  for (;;) {
    dots();
    say(Line().item("Enter").item(prompt));
    if (has_range) say(Line().item(int_range_line("inside  [", ivmin, ivmax)));
    if (has_def && level2()) {
      say(Line().item("or return for default value"));
      say(Line().item("Default =").i(idef, 12));
    }
    bool ok;
    std::string line;
    if (!(has_def ? askanswer(line, id.name) : next_value_line(line, id.name))) continue;
    if (has_def) {
      const std::string b = buffer20(line);
      if (takes_default(b[0])) {
        iv = idef;
        ok = true;
      } else {
        ok = read_int(b, iv);
      }
    } else {
      ok = read_int(line, iv, unit_line_lost(iocom.insunit));
    }
    if (!ok) {
      could_not_read(id, prompt);
      continue;
    }
    if (has_range && (iv < ivmin || iv > ivmax)) {
      errorhead(id.name, id.version, id.date);
      say(Line().item(std::string(prompt) + " =").i(iv, 12));
      say(Line().item(int_range_line("outside [", ivmin, ivmax)));
      errortail00();
      continue;
    }
    say(Line().item("New value = ").i(iv, 12));
    dots();
    return;
  }
}

// Fields of the real range line, chosen by the larger magnitude of the bounds.
std::string real_field(float v, int band, bool is_max) {
  switch (band) {
    case 0: return fmt_f(v, 6, 3);
    case 1: return fmt_f(v, 7, 3);
    case 2: return fmt_f(v, 7, 2);
    default: break;
  }
  if (is_max) {
    // Above 1000 the maximum keeps F7.2 while it fits, else takes the band's own field.
    const std::string s = fmt_f(v, 7, 2);
    if (s.find('*') == std::string::npos) return s;
  }
  if (band == 3) return fmt_f(v, 9, 1);
  if (band == 4) return fmt_f(v, 13, 1);
  return fmt_g(v, 20, 1);
}

int range_band(float m) {
  if (m < 10.0f) return 0;
  if (m < 100.0f) return 1;
  if (m < 1000.0f) return 2;
  if (m < 1.0e6f) return 3;
  if (m < 1.0e10f) return 4;
  return 5;
}

std::string default_field(float v, float mm) {
  if (mm < 10.0f) return fmt_f(v, 6, 3);
  if (mm < 100.0f) return fmt_f(v, 7, 3);
  if (mm < 1000.0f) return fmt_f(v, 7, 2);
  return fmt_g(v, 20, 1);
}

void ask_real(const Ident& id, float& rv, std::string_view prompt_in, float rdef, bool has_range,
              float rmin, float rmax) {
  const std::string_view prompt = trimmed(prompt_in);
  std::string lo, hi, def;
  if (has_range) {
    const float m = std::fmax(std::fabs(rmin), std::fabs(rmax));
    const int band = range_band(m);
    lo = real_field(rmin, band, false);
    hi = real_field(rmax, band, true);
    const float mm = std::fmax(std::fmax(std::fabs(rv), m), std::fabs(rdef));
    def = default_field(rdef, mm);
  } else {
    def = fmt_g(rdef, 12, 6);
  }
  for (;;) {
    dots();
    say(Line().item("Enter").item(prompt));
    if (has_range) say(Line().item("inside  [" + lo + "," + hi + "]"));
    if (level2()) {
      say(Line().item("or return for default value"));
      say(Line().item("Default =").item(def));
    }
    std::string line;
    if (!askanswer(line, id.name)) continue;
    const std::string b = buffer20(line);
    bool ok;
    if (takes_default(b[0])) {
      rv = rdef;
      ok = true;
    } else {
      ok = read_real(b, rv);
    }
    if (!ok) {
      could_not_read(id, prompt);
      continue;
    }
    if (has_range && (rv < rmin || rv > rmax || std::isnan(rv))) {
      errorhead(id.name, id.version, id.date);
      say(Line().item(std::string(prompt) + " =").g(rv, 12, 6));
      say(Line().item("outside [" + lo + "," + hi + "]"));
      errortail00();
      continue;
    }
    say(Line().item("New value = ").g(rv, 12, 6));
    dots();
    return;
  }
}

}  // namespace

void ininteg1(int& iv, std::string_view prompt, int& ierr) {
  static const Ident id{"ininteg1   ", " 1.2", kDate};
  ask_integer(id, iv, prompt, false, 0, false, 0, 0);
  ierr = 0;
}

void inintegdef(int& iv, std::string_view prompt, int idef, int& ierr) {
  static const Ident id{"inintegdef ", " 1.4", kDate};
  ask_integer(id, iv, prompt, true, idef, false, 0, 0);
  ierr = 0;
}

void inintegvin1(int& iv, std::string_view prompt, int ivmin, int ivmax, int& ierr) {
  static const Ident id{"inintegvin1", " 1.2", kDate};
  ask_integer(id, iv, prompt, false, 0, true, ivmin, ivmax);
  ierr = 0;
}

void inintegvindef(int& iv, std::string_view prompt, int idef, int ivmin, int ivmax, int& ierr) {
  static const Ident id{"inintegvindef", " 1.4", kDate};
  ask_integer(id, iv, prompt, true, idef, true, ivmin, ivmax);
  ierr = 0;
}

void inrealdef(float& rv, std::string_view prompt, float rdef, int& ierr) {
  static const Ident id{"inrealdef  ", " 1.3", kDate};
  ask_real(id, rv, prompt, rdef, false, 0.0f, 0.0f);
  ierr = 0;
}

void inrealvindef(float& rv, std::string_view prompt, float rdef, float rmin, float rmax,
                  int& ierr) {
  static const Ident id{"inrealvindef", " 1.6", kDate};
  ask_real(id, rv, prompt, rdef, true, rmin, rmax);
  ierr = 0;
}

// ---------------------------------------------------------------- texts

namespace {

std::string fit(std::string_view s, std::size_t len) {
  std::string r(s.substr(0, len));
  r.resize(len, ' ');
  return r;
}

}  // namespace

std::string shown_text(std::string_view s) {
  if (s.find('\0') == std::string_view::npos) return std::string(s);
  std::string r;
  r.reserve(s.size() + 8);
  for (char c : s) {
    if (c == '\0')
      r += "^@";
    else
      r.push_back(c);
  }
  return r;
}

void inchardef(std::string& cv, std::string_view prompt_in, std::string_view cdef, int& ierr) {
  static const Ident id{"inchardef  ", " 1.5", "2024-02-05"};
  const std::string_view prompt = trimmed(prompt_in);
  const std::size_t len = cv.size();
  std::string line;
  do {
    dots();
    say(Line().item("Enter").item(prompt));
    if (level2()) {
      say(Line().item("or return for default value"));
      // As textlen delimits it: an all-blank default shows as one blank.
      say(Line().item("Default =").item(shown_text(textpart(cdef))));
    }
  } while (!askanswer(line, id.name));
  const std::string b = fit(line, 80);
  if (takes_default(b[0])) {
    say(Line().item("ichar =").i(static_cast<unsigned char>(b[0]), 3).item("=> use default value"));
    cv = fit(cdef, len);
  } else {
    cv = fit(b, len);
  }
  say(Line().item("New value =").item(shown_text(cv)));
  dots();
  ierr = 0;
}

namespace {

// The exchange of inchar1; `pause` takes the end of the keyboard input as Return.
void ask_text(const Ident& id, std::string& cv, std::string_view prompt_in, bool pause) {
  const std::string_view prompt = trimmed(prompt_in);
  std::string line;
  do {
    dots();
    say(Line().item("Enter").item(prompt));
  } while (!(pause ? askpause(line) : askanswer(line, id.name)));
  cv = fit(line, cv.size());
  say(Line().item("New value =").item(shown_text(cv)));
  dots();
}

}  // namespace

void inchar1(std::string& cv, std::string_view prompt, int& ierr) {
  static const Ident id{"inchar1    ", " 1.5", "2024-02-05"};
  ask_text(id, cv, prompt, false);
  ierr = 0;
}

void inchar1wait(std::string& cv, std::string_view prompt, int& ierr) {
  static const Ident id{"inchar1    ", " 1.5", "2024-02-05"};
  ask_text(id, cv, prompt, true);
  ierr = 0;
}

// ---------------------------------------------------------------- yes/no

namespace {

const char* yesno(bool v) { return v ? "Yes" : "No "; }

void help_table(const Ident& id, int outunit) {
  static const char* const rows[] = {
      "   To         type           ", "-----------------------------",
      "get help      h or H         ", "answer Yes    y or Y or 1    ",
      "answer No     n or N or 0    ", "use default   Carriage Return"};
  submenuhead(id.name, id.version, id.date);
  for (const char* r : rows) wline(outunit, Line().item(r));
  menutail();
}

// One yes/no exchange. `always` writes every line whatever the output level (the
// variant on given units); otherwise the hints need level 2.
void ask_yesno(const Ident& id, bool& lv, std::string_view prompt_in, bool ldef, int inunit,
               int outunit, bool always) {
  const std::string_view prompt = trimmed(prompt_in);
  const char* again = always ? "==> WILL ASK QUESTION AGAIN" : "==> ASKING AGAIN";
  if (always) wline(outunit, Line().item(kDots));
  // The standard input unit follows a command file that ends while the question waits.
  const bool stdin_unit = inunit == iocom.insunit;
  for (;;) {
    if (!always) dots();
    wline(outunit, Line().item(prompt).item("?"));
    // Decided at each asking: a command file that ends while the question waits turns
    // level 2 (and so the hints) back on.
    if (always || level2()) {
      if (always)
        wline(outunit, Line().item("Enter").item("(0/1)(n/y)(N/Y)"));
      else
        wline(outunit, Line().item("Enter (0/1)(n/y)(N/Y) to answer"));
      wline(outunit, Line().item("or return for default value or h for help"));
      wline(outunit, Line().item("Default =").item(yesno(ldef)));
    }
    std::string line;
    if (stdin_unit) {
      if (!askanswer(line, id.name)) continue;
    } else if (!rline(inunit, line)) {
      // The keyboard (or the given unit) has ended: nothing can answer the question.
      input_ended(id.name);
    }
    const char c = line.empty() ? ' ' : line[0];
    if (c == 'y' || c == 'Y' || c == '1') {
      lv = true;
    } else if (c == 'n' || c == 'N' || c == '0') {
      lv = false;
    } else if (takes_default(c)) {
      lv = ldef;
    } else if (c == 'h' || c == 'H') {
      help_table(id, outunit);
      continue;
    } else {
      errorhead(id.name, id.version, id.date);
      wline(outunit, Line().item("incorrect answer:").item(std::string(1, c)));
      wline(outunit, Line().item(again));
      errortail00();
      help_table(id, outunit);
      continue;
    }
    wline(outunit, Line().item("New value = ").item(yesno(lv)));
    if (always || level2()) wline(outunit, Line().item(kDots));
    return;
  }
}

}  // namespace

void inlogicdef(bool& lv, std::string_view prompt, bool ldef, int& ierr) {
  static const Ident id{"inlogicdef ", " 1.4", "2024-02-05"};
  ask_yesno(id, lv, prompt, ldef, iocom.insunit, iocom.outsunit, false);
  ierr = 0;
}

void inlogicdef2(bool& lv, std::string_view prompt, bool ldef, int inunit, int outunit,
                 int& ierr) {
  static const Ident id{"inlogicdef2", " 1.0", "08-03-2000"};
  ask_yesno(id, lv, prompt, ldef, inunit, outunit, true);
  ierr = 0;
}

}  // namespace torvanik
