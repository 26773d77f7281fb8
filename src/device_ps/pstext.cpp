// Texts of the PostScript plot file: font, size, colour, justification and angle.
#include <cmath>
#include <cstdlib>
#include <string>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "console/numtext.h"
#include "device_ps/psdevice.h"
#include "numeric/angles.h"
#include "plot/device.h"
#include "plot/plt1blk.h"
#include "plot/plt2blk.h"

namespace torvanik {

namespace {

// The font size: whole points; below one point two decimals (never a size of 0).
std::string font_size_text(float htextpt) {
  // A ten-blank buffer that the converters fill from its start; nchar receives the number of
  // characters they wrote.
  std::string t(10, ' ');
  int nchar = 0;
  if (std::isfinite(htextpt) && htextpt >= 1.0f) {
    // The cap at 2.0e9 keeps the float-to-int cast within int range; a size of 12.7 points is
    // written as 12.
    intg2char(t, nchar, 10, static_cast<int>(htextpt < 2.0e9f ? htextpt : 2.0e9f));
  } else {
    // Sizes below one point and non-finite sizes get two decimals, floored at 0.01, so that 0.004
    // and NaN both become 0.01.
    const float h = std::isfinite(htextpt) && htextpt >= 0.01f ? htextpt : 0.01f;
    real2charf1(t, nchar, 2, 10, h);
  }
  // Clamping nchar to 1..10 keeps the resize within the ten-character buffer and the text never
  // empty.
  if (nchar < 1) nchar = 1;
  if (nchar > 10) nchar = 10;
  t.resize(static_cast<std::size_t>(nchar));
  return t;
}

// The text angle folded into (-360, 360); 0 for an angle that is not finite.
float folded_angle(float angle) {
  if (!std::isfinite(angle)) return 0.0f;
  float a = std::fmod(angle, 360.0f);
  // fmod(-720, 360) yields -0.0, which would otherwise reach the rotate text.
  if (a == 0.0f) a = 0.0f;  // no negative zero
  return a;
}

}  // namespace

std::string psescape(std::string_view text) {
  std::string s;
  s.reserve(text.size() + 8);
  for (char c : text) {
    // Parentheses and backslashes are escaped because they would end or alter a PostScript string
    // literal.
    if (c == '(' || c == ')' || c == '\\') s.push_back('\\');
    s.push_back(c);
  }
  return s;
}

void intstextfont(int ifont) {
  psparams_90.ifont = ifont;
  psstrokepath();
}

void intstextsize(float height) { psparams_90.htextpt = height * plt1blk.scale; }

void detext2(float xdev, float ydev, std::string_view text) {
  if (!intplopened()) return;
  if (!std::isfinite(xdev) || !std::isfinite(ydev)) return;
  const Psparams90& p = psparams_90;

  const int just = plt2blk.just;
  // The size of just encodes both placements: j % 4 is the horizontal one and j / 4 the vertical
  // one.
  const int j = just < 0 ? -just : just;
  std::string_view t = text;
  if (just < 0) {
    int ifirst = 0;
    int ilast = 0;
    // textlen gives 1-based first and last non-blank positions: "  ab " gives 3 and 4, so
    // substr(2, 2) is "ab"; an all-blank text gives an empty span.
    textlen(ifirst, ilast, text);
    t = ilast >= ifirst ? text.substr(static_cast<std::size_t>(ifirst - 1),
                                      static_cast<std::size_t>(ilast - ifirst + 1))
                        : std::string_view();
  }

  const float angle = folded_angle(plt2blk.textangle);
  float x = xdev;
  float y = ydev;
  const int v = j / 4;
  if (v != 0) {
    // The point is moved down by v half text heights along the rotated vertical: with angle 0,
    // htextpt 10 and j 5, v is 1 and y drops by 5.
    const float d = 0.5f * p.htextpt * static_cast<float>(v);
    const float a = rad(angle);
    x = xdev + std::sin(a) * d;
    y = ydev - std::cos(a) * d;
  }
  psmoveto(x, y, 0);

  // The rotation turns about the point just moved to, and is undone after the text with the
  // opposite angle.
  if (angle != 0.0f) psout(fmt_f(angle, 7, 2) + " rotate");
  const int ifont = p.ifont >= 1 && p.ifont <= 16 ? p.ifont : 1;
  // The size is pushed first; exch puts the font dictionary below it, in the order that scalefont
  // takes.
  psout(font_size_text(p.htextpt) + " " + std::string(trimmed(p.fonts[ifont])) +
        " findfont exch scalefont setfont");
  psrgbcolor(3);
  const std::string str = "(" + psescape(t) + ")";
  const int h = j % 4;
  // For h 2 the string's width divided by -2 moves back half the width to centre it; for h 3
  // dividing by -1 moves back the whole width to right-justify it.
  if (h == 2 || h == 3) {
    psout(str);
    psout("dup stringwidth pop " + fmt_i(h == 2 ? -2 : -1, 2) + " div 0 rmoveto");
    psout("show");
  } else {
    psout(str + " show");
  }
  if (angle != 0.0f) psout(fmt_f(-angle, 7, 2) + " rotate");
}

}  // namespace torvanik
