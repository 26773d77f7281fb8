/*
 * Writes error, warning and menu frames as whole lines on the units held in iocom, each line
 * through out(), which puts one blank before the text. Error and warning heads and tails go to the
 * error output unit; menu frames and the bodies of machine-failure frames go to the standard
 * output unit. A tail either pauses, reading one line from the error input unit when iocom.lpause
 * is set, or reads nothing, so that an answers file stays in step. defaultsclosed checks and
 * closes a unit, then picks its message from the unit's fault.
 */
#include "console/frames.h"

#include <string>

#include "console/fmtio.h"
#include "console/iocom.h"

namespace torvanik {

namespace {
// Each rule is 50 characters, the width of every frame line; kEquals starts with '@' and then has
// 49 '='.
const std::string kStars(50, '*');
const std::string kSlashes(50, '/');
const std::string kAts(50, '@');
const std::string kEquals = "@" + std::string(49, '=');

// Line().item adds the leading blank, so every body line starts in the second column.
void out(int unit, std::string_view body) { wline(unit, Line().item(body)); }
}  // namespace

void framepause() {
  // With pauses off, the tail writes no prompt and reads no line.
  if (!iocom.lpause) return;
  out(iocom.outerrunit, iocom.lcmdopen ? "===> HIT RETURN TO RESUME COMMANDS"
                                       : "===> HIT RETURN TO CONTINUE");
  std::string reply;
  // End of input counts as Return: the read is not retried on a closed input.
  (void)rline(iocom.inerrunit, reply);
}

// Only the name appears in the head; the version and date are not written.
void errorhead(std::string_view name, std::string_view, std::string_view) {
  const int u = iocom.outerrunit;
  // 3 + 44 + 3 = 50 columns, matching kStars.
  const std::string side = "***" + std::string(44, ' ') + "***";
  out(u, kStars);
  out(u, kStars);
  out(u, side);
  // fmt_a fits the name to exactly 13 columns, so the line is 3 + 10 + 11 + 13 + 10 + 3 = 50 wide.
  out(u, "***" + std::string(10, ' ') + "subroutine " + fmt_a(name, 13) + std::string(10, ' ') +
             "***");
  out(u, side);
  out(u, "***" + std::string(19, ' ') + "ERROR " + std::string(19, ' ') + "***");
  out(u, side);
  out(u, kStars);
  out(u, kStars);
}

void errortail00() {
  framepause();
  out(iocom.outerrunit, kStars);
}

void failuretail() { out(iocom.outerrunit, kStars); }

std::string_view unknownsaid(Unknowncause cause) {
  return cause == Unknowncause::depths ? "==> ALL DEPTHS UNKNOWN" : "==> ALL DATA UNKNOWN";
}

void unknowntail(bool allunknown, bool warning) {
  // A frame caused only by all-unknown values reads no answer line, as failuretail does.
  if (!allunknown) framepause();
  out(iocom.outerrunit, warning ? kSlashes : kStars);
}

namespace {
// A machine failure's frame: head, body lines, no pause.
void failureframe(std::string_view name, std::string_view version, std::string_view date,
                  std::initializer_list<std::string_view> filelines,
                  std::initializer_list<std::string_view> what) {
  errorhead(name, version, date);
  for (std::string_view l : filelines) out(iocom.outsunit, l);
  for (std::string_view l : what) out(iocom.outsunit, l);
  failuretail();
}
}  // namespace

void incompleteframe(std::string_view name, std::string_view version, std::string_view date,
                     std::initializer_list<std::string_view> filelines, std::string_view reason,
                     std::string_view what) {
  std::string last = "==> THE ";
  last.append(what);
  last.append(" IS INCOMPLETE");
  failureframe(name, version, date, filelines, {"could not be written whole", reason, last});
}

void keptframe(std::string_view name, std::string_view version, std::string_view date,
               std::initializer_list<std::string_view> filelines, std::string_view reason) {
  failureframe(name, version, date, filelines,
               {"could not be written whole", reason, "==> THE FILE IS LEFT AS IT WAS"});
}

void changedframe(std::string_view name, std::string_view version, std::string_view date,
                  std::initializer_list<std::string_view> filelines) {
  failureframe(name, version, date, filelines,
               {"was deleted, replaced or changed by another program while its descriptor "
                "was lent",
                "==> NOTHING MORE IS WRITTEN INTO IT"});
}

void defaultsclosed(int unit, std::string_view name, std::string_view version,
                    std::string_view date, std::string_view done) {
  // Flushed and checked before any success is claimed: a full disk shows here.
  const bool written = unit_good(unit);
  const std::string file = "Plot defaults file " + unit_name(unit);
  const bool closed = unit_close(unit);
  const UnitFault& fault = unit_fault(unit);
  // Success needs both a good write and a good close; a fault the unit table already reported
  // (told) gets no second frame.
  if (closed && written)
    out(iocom.outsunit, done);
  else if (fault.told)
    return;
  else if (fault.kept)
    keptframe(name, version, date, {file}, fault.reason());
  else
    incompleteframe(name, version, date, {file}, fault.reason());
}

void unmadeframe(std::string_view name, std::string_view version, std::string_view date,
                 std::initializer_list<std::string_view> filelines, std::string_view reason) {
  failureframe(name, version, date, filelines, {reason, "==> THE FILE IS NOT WRITTEN"});
}

void warninghead(std::string_view name, std::string_view, std::string_view) {
  const int u = iocom.outerrunit;
  out(u, kSlashes);
  out(u, "///" + std::string(10, ' ') + "subroutine " + fmt_a(name, 13) + std::string(10, ' ') +
             "///");
  out(u, "///" + std::string(18, ' ') + "WARNING " + std::string(18, ' ') + "///");
  out(u, kSlashes);
}

void warningtail00() {
  framepause();
  out(iocom.outerrunit, kSlashes);
}

namespace {
void menuhead(std::string_view intro, std::string_view name, std::string_view version,
              std::string_view date) {
  // Built in one reused line: menu heads are written at every turn of every menu.
  static std::string line;
  line.assign(1, ' ');
  line.append(intro);
  line.append(name);
  // The blank, intro and name are padded or cut to 34 characters, so the version always starts in
  // column 36.
  line.resize(34, ' ');  // the blank and 33 columns of intro and name
  line.push_back(' ');
  const std::string_view v = trimmed(version);
  char ver[5];
  std::size_t nv = 0;
  ver[nv++] = 'v';
  // ver holds 'v' plus at most 4 characters of the trimmed version; for example "5.1" gives
  // "v5.1", written right-justified in 5 columns as " v5.1".
  for (std::size_t k = 0; k < v.size() && nv < sizeof ver; ++k) ver[nv++] = v[k];
  put_a(line, std::string_view(ver, nv), 5);
  line.push_back(' ');
  // The whole line is 34 + 1 + 5 + 1 + 10 = 51 characters wide.
  put_a(line, date, 10);
  const int u = iocom.outsunit;
  out(u, kAts);
  wline(u, line);
  out(u, kEquals);
}
}  // namespace

void submenuhead(std::string_view name, std::string_view version, std::string_view date) {
  menuhead("@ subroutine ", name, version, date);
}

void mainmenuhead(std::string_view name, std::string_view version, std::string_view date) {
  menuhead("@ main program ", name, version, date);
}

void menutail() { out(iocom.outsunit, kAts); }

}  // namespace torvanik
