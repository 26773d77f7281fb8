/*
 * Renders the run record as text. writeruninfo2 writes it as lines to a file unit, and
 * cmplotruninfo2 draws it as a block of half-height text on the plot page. Both use the run info
 * code to decide whether the user line and the command number appear, and every line is cut or
 * padded to 60 characters. HalfHeight halves the text height when it is constructed and restore
 * sets the earlier height back, so each drawing function creates one and calls restore at its end.
 */
#include "shell/runinfo_out.h"

#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/sysinfo.h"
#include "plot/attributes.h"
#include "plot/primitives.h"
#include "shell/runinfo.h"

namespace torvanik {

namespace {

// A line composed in the 60-character buffer.
std::string buf60(std::string_view s) { return padcut(s, 60); }

std::string tr(std::string_view s) { return std::string(textpart(s)); }

// The Run on line carries the current date and time, not the start-up ones.
std::string runonline(const char* intro) {
  std::string date(10, ' '), time(8, ' ');
  date10_time8(date, time);
  return std::string(intro) + date + " at " + time;
}

std::string systemline() {
  return "System : " + tr(runinfo3com.ostext) + " " + tr(runinfo3com.hardtext);
}

std::string byline(const char* by) {
  return std::string(by) + tr(runinfo3com.usernam) + " on " + tr(runinfo3com.hostnam);
}

std::string cmdnumber() { return tr(fmt_i(runinfo3com.icmnd, 4)); }

// The frames of a trace that is too shallow or too deep, with the routine's own texts.
void level_error(std::string_view name, std::string_view vers, std::string_view date) {
  errorhead(name, vers, date);
  wline(iocom.outsunit, Line().item("Current routine level =").i(runinfo3com.level, 4));
  wline(iocom.outsunit, Line().item("Can store up to level =").i(3, 4));
  wline(iocom.outsunit, Line().item("=> No program information"));
  errortail00();
}
// Level 1 is the main program, so the subroutine depth shown is level - 1.
Line deepline1() {
  return Line().item("Current subroutine level     =").i(runinfo3com.level - 1, 4);
}
Line deepline2() { return Line().item("Information only up to level =").i(2, 4); }
void level_warning(std::string_view name, std::string_view vers, std::string_view date) {
  warninghead(name, vers, date);
  wline(iocom.outsunit, deepline1());
  wline(iocom.outsunit, deepline2());
  warningtail00();
}

const char* const kErrLine = "*** program information ERROR : routine level < 1 ***";

}  // namespace

HalfHeight::HalfHeight() {
  // Inter 3 puts the height in force into h. half is then set with inter 1 and keeps whatever
  // value the setter leaves in it.
  stextsize(h, 3);
  half = 0.5f * h;
  stextsize(half, 1);
}

void HalfHeight::restore() const {
  float back = h;
  stextsize(back, 1);
}

void writeruninfo2(int unit) {
  static constexpr const char* kName = "writeruninf";
  static constexpr const char* kVers = " 2.3";
  static constexpr const char* kDate = "2021-02-28";
  const auto& r = runinfo3com;
  // Each line is cut or padded to 60 characters, and only its textpart is written.
  auto put = [unit](std::string_view s) { wline(unit, Line().item(textpart(buf60(s)))); };
  put(runonline("Run on "));
  if (runinfo_shows_user()) put(byline("By "));
  put(systemline());
  // With a level below 1, the error frames go to the console and only the error line goes into the
  // unit, which ends the block.
  if (r.level < 1) {
    level_error(kName, kVers, kDate);
    put(kErrLine);
    return;
  }
  put("Main program : " + tr(r.routname[1]) + " v" + tr(r.routvers[1]) + " on " +
      r.routdate[1]);
  // Subroutine texts exist only up to level 3. Level 2 is numbered 1; its digit is the last
  // character of the 4-wide field.
  const int top = r.level < 3 ? r.level : 3;
  for (int l = 2; l <= top; ++l) {
    const std::string digit = fmt_i(l - 1, 4).substr(3);
    put("Subroutine " + digit + " : " + tr(r.routname[l]) + " v" + tr(r.routvers[l]) + " on " +
        r.routdate[l]);
  }
  // Deeper traces warn on the console and also write the two depth lines into the unit.
  if (r.level >= 4) {
    level_warning(kName, kVers, kDate);
    wline(unit, deepline1());
    wline(unit, deepline2());
  }
  if (runinfo_shows_command()) put(" Command = " + cmdnumber());
}

void writeruninfo_nocmd(int unit) {
  int kept = 0;
  swpinfo(kept, 3);
  // Even codes (0 and 2) are the ones that show the command. A code of 2 is therefore raised to 3
  // for the write, which keeps the user choice, then set back to 2 with a silent inter 1.
  if (kept % 2 == 0) {
    int raised = kept + 1;
    swpinfo(raised, 1);
  }
  writeruninfo2(unit);
  swpinfo(kept, 1);
}


void cmplotruninfo2(float x, float y) {
  static constexpr const char* kName = "cmplotrunin";
  static constexpr const char* kVers = " 2.5";
  static constexpr const char* kDate = "2021-02-28";
  const auto& r = runinfo3com;
  HalfHeight hh;
  // Lines step down by 1.5 half heights, the same grid that cmplotcharinfo2 uses.
  const float step = 1.5f * hh.half;
  float cy = y;
  auto draw = [&](const std::string& s) {
    cmtext2(x, cy, buf60(s));
    cy = cy - step;
  };
  draw(runonline("Run on "));
  if (runinfo_shows_user()) draw(byline("by "));
  draw(systemline());
  std::string line;
  if (r.level < 1) {
    level_error(kName, kVers, kDate);
    line = kErrLine;
  } else {
    // The trace is one chain of name_vers -> name_vers links, wrapped whenever a link would pass
    // 60 characters.
    line = tr(r.routname[1]) + "_" + tr(r.routvers[1]);
    auto join = [&](int l, const char* tail, int extra) {
      const std::string nm = tr(r.routname[l]);
      const std::string vs = tr(r.routvers[l]);
      const int t = static_cast<int>(textpart(buf60(line)).size());
      const std::string piece = " -> " + nm + "_" + vs + tail;
      // extra counts the link's fixed characters: 5 for " -> " and "_", or 10 when " -> x"
      // follows. A link that does not fit draws the line so far and starts the next line with
      // itself.
      if (t + static_cast<int>(nm.size() + vs.size()) + extra <= 60) {
        line = tr(buf60(line)) + piece;
      } else {
        draw(line);
        line = piece;
      }
    };
    // From level 4 on, level 2 is joined in the loop, and level 3 below it with the -> x mark
    // standing for the unstored deeper levels.
    const int n = r.level >= 4 ? 2 : r.level;
    for (int l = 2; l <= n; ++l) join(l, "", 5);
    if (r.level >= 4) {
      join(3, " -> x", 10);
      level_warning(kName, kVers, kDate);
    }
    if (runinfo_shows_command()) {
      const std::string num = cmdnumber();
      const int t = static_cast<int>(textpart(buf60(line)).size());
      // 11 is the length of " Command = ": with a 50-character line and command number 12, 50 + 2
      // + 11 = 63 > 60, so the command goes on a line of its own.
      if (t + static_cast<int>(num.size()) + 11 <= 60) {
        line = tr(buf60(line)) + " Command = " + num;
      } else {
        draw(line);
        line = " Command = " + num;
      }
    }
  }
  // The last partial line is always drawn before the height is set back.
  draw(line);
  hh.restore();
}

void cmplotcharinfo2(std::string_view text, int iline, float x, float y, int) {
  HalfHeight hh;
  cmtext2(x, y - 1.5f * hh.half * static_cast<float>(iline - 1), text);
  hh.restore();
}

}  // namespace torvanik
