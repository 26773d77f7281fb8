/*
 * Turns integers and reals into the shortest text that holds them, inside a blank-padded string
 * whose length is kept. intg2char counts characters itself, while real2charf1 takes its size from
 * real2charf1_size, or from fixed values for NaN and infinity, and writes through careafmpn.
 * realtext and integtext wrap both in a blank string of nmax characters and cut the result to
 * nchar. A value that does not fit writes an error frame on the standard output unit and fills the
 * text with '9's; an invalid edit fills it with 'X'.
 */
#include "console/numtext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"

namespace torvanik {

namespace {

void say(const Line& l) { wline(iocom.outsunit, l); }

using numtext_detail::digit_count;

// Puts `s` at the start of `text`, blanks after it; the text keeps its length.
void place(std::string& text, const std::string& s) {
  // The text is blanked first and at most len characters are copied, so a longer s is cut and the
  // length never changes.
  const std::size_t len = text.size();
  text.assign(len, ' ');
  text.replace(0, std::min(len, s.size()), s, 0, std::min(len, s.size()));
}

// The first nmax characters become '9' (as far as the text reaches); the rest is kept.
void fill9(std::string& text, int nmax) {
  // A negative nmax counts as zero.
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(std::max(nmax, 0)));
  text.replace(0, n, n, '9');
}

void too_long(const Line& value_line, int nmax) {
  say(value_line);
  say(Line().item("with only ").i(nmax, 20).item("digits"));
  say(Line().item("==> NEED LONGER CHARACTER STRING"));
  say(Line().item("==> fill with 9 and set nchar =").i(nmax, 20));
}

}  // namespace

void intg2char(std::string& text, int& nchar, int nmax, int value) {
  if (value >= 0 && value <= 9) {
    nchar = 1;
  } else if (value >= -9 && value <= -1) {
    nchar = 2;
  } else {
    // Widened so that -value cannot overflow; -1234 gives 4 digits plus the sign, 5 characters.
    const long long v = value;
    nchar = digit_count(static_cast<double>(v < 0 ? -v : v)) + (v < 0 ? 1 : 0);
  }
  // For example, 12345 with nmax 3 begins the text with "999" and sets nchar to 3.
  if (nchar > nmax) {
    errorhead("intg2char  ", "3.00", "16-12-98");
    too_long(Line().item("Cannot write integer =").i(value, 20), nmax);
    errortail00();
    fill9(text, nmax);
    nchar = nmax;
    return;
  }
  place(text, fmt_i(value, nchar));
}

void real2charf1(std::string& text, int& nchar, int ndec, int nmax, float value) {
  int nint;
  int d;
  // NaN and infinity get four integer places and ndec+5 characters; with ndec 2 and nmax 5, d
  // becomes 5-4-2 = -1 and the text is filled with '9's below.
  if (!std::isfinite(value)) {
    nint = 4;
    nchar = ndec + 5;
    errorhead("real2charf1", " 1.3", "30-01-2010");
    say(Line().item("Cannot get size of real =").f(value, 30, 5));
    say(Line().item("set n before =").i(4, 20));
    say(Line().item("set nchar =").i(nchar, 20));
    say(Line().item("Watch for NaN or +/-Inf in output ?"));
    errortail00();
    d = ndec;
    if (nchar > nmax) {
      nchar = nmax;
      d = nmax - nint - 2;
    }
  } else {
    real2charf1_size(ndec, nmax, value, nint, nchar, d);
  }
  // A negative d from either branch means the integer part leaves no room.
  if (d < 0) {
    errorhead("real2charf1", " 1.3", "30-01-2010");
    too_long(Line().item("Cannot write real =").f(value, 30, 5), nmax);
    errortail00();
    fill9(text, nmax);
    nchar = nmax;
    return;
  }
  careafmpn(text, nchar, d, value);
}

std::string realtext(float value, int ndec, int nmax) {
  // Clamping keeps a negative nmax from giving a negative size or cut.
  std::string t(static_cast<std::size_t>(std::max(nmax, 0)), ' ');
  int n = 0;
  real2charf1(t, n, ndec, nmax, value);
  return t.substr(0, static_cast<std::size_t>(std::clamp(n, 0, std::max(nmax, 0))));
}

std::string integtext(int value, int nmax) {
  std::string t(static_cast<std::size_t>(std::max(nmax, 0)), ' ');
  int n = 0;
  intg2char(t, n, nmax, value);
  return t.substr(0, static_cast<std::size_t>(std::clamp(n, 0, std::max(nmax, 0))));
}

void careafmpn(std::string& text, int m, int n, float value) {
  // Only widths 1..99 with fewer decimals than the width are written.
  if (m > 99 || m <= 0 || n >= m || n < 0) {
    errorhead("careafmpn  ", " 1.2", "16-04-2010");
    say(Line().item("m =").i(m, 10).item("n =").i(n, 10));
    say(Line().item("fm.n is not a valid format"));
    say(Line().item(" ===> fill with X"));
    errortail00();
    text.assign(text.size(), 'X');
    return;
  }
  place(text, fmt_f(value, m, n));
}

}  // namespace torvanik
