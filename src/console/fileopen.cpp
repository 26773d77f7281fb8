#include "console/fileopen.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/pictures.h"
#include "console/questions.h"
#include "console/runstop.h"
#include "console/stopdecision.h"

namespace torvanik {

namespace {

constexpr std::size_t kWorkLen = 250;  // working file name
constexpr std::size_t kPromptLen = 40;

// Assignment into a fixed-length text: cut or blank-padded to its length (an empty
// text takes the value as it is).
void assign_fixed(std::string& text, std::string_view value) {
  if (text.empty()) {
    text.assign(value);
    return;
  }
  const std::size_t n = text.size();
  std::string v(value.substr(0, std::min(value.size(), n)));
  v.resize(n, ' ');
  text = std::move(v);
}

std::string lowered(std::string_view s) {
  std::string r(trimmed(s));
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// Opens the unit on the working name (trailing blanks ignored) with a status
// ("old" must exist, "new" must not exist, anything else creates or replaces) in a mode
// (a file read twice must be able to be). `why` receives the refusal that the failure
// frames name (none for the system's own).
bool open_unit(int unit, std::string_view working, std::string_view status, UnitMode m,
               OpenRefusal& why) {
  why = OpenRefusal::none;
  std::string path(working);
  while (!path.empty() && path.back() == ' ') path.pop_back();
  if (path.empty()) return false;
  // Checked before any look at the file system, which would see the name cut at the NUL.
  if (name_has_nul(path)) {
    why = OpenRefusal::nul_in_name;
    return false;
  }
  std::error_code ec;
  const bool exists = std::filesystem::exists(path, ec) && !ec;
  const std::string st = lowered(status);
  if (st == "old" && !exists) return false;
  if (st == "new" && exists) return false;
  // A directory is not a text file, whatever the stream layer would make of it.
  if (exists && std::filesystem::is_directory(path, ec)) return false;
  if (unit_open(unit, path, m)) return true;
  why = unit_open_refusal();
  return false;
}

std::string make_prompt(std::string_view title) {
  std::string p = std::string(textpart(title)) + " file name";
  if (p.size() > kPromptLen) p.resize(kPromptLen);
  return p;
}

std::string make_working(std::string_view fname) {
  std::string w(fname.substr(0, std::min(fname.size(), kWorkLen)));
  w.resize(kWorkLen, ' ');
  return w;
}

// Head, "OPENING" line and tail (every mode but 7).
void opening_head(std::string_view name, std::string_view version, std::string_view date,
                  std::string_view title) {
  submenuhead(name, version, date);
  wline(iocom.outsunit, Line().item("OPENING").item(textpart(title)).item("FILE"));
  menutail();
}

// Steps common to both dialogues: the head, the name (typed in mode 0), the open.
bool attempt(std::string& working, std::string_view name, std::string_view version,
             std::string_view date, std::string_view title, std::string_view prompt, int unit,
             std::string_view status, UnitMode m, int mode, OpenRefusal& why) {
  if (mode != 7) opening_head(name, version, date, title);
  if (mode == 0) {
    // No file chooser on this system: the name is typed, the working name as default.
    std::string answer(kWorkLen, ' ');
    int ierr = 0;
    inchardef(answer, prompt, working, ierr);
    working = answer;
  }
  return open_unit(unit, working, status, m, why);
}

// The caller's name becomes the base name of the file opened.
void name_opened(std::string& fname, const std::string& working) {
  int nbase = 0;
  std::string base;
  path2basename(nbase, base, working);
  assign_fixed(fname, std::string_view(base).substr(0, static_cast<std::size_t>(nbase)));
}

// The lines that name the file of a failure frame, and why it was refused when the
// system did not say.
void file_lines(int unit, std::string_view first, std::string_view title,
                const std::string& working, int funit, OpenRefusal why) {
  wline(unit, Line().item(first).item(textpart(title)).item("FILE"));
  wline(unit, Line().item("File name =").item(working));
  wline(unit, Line().item("for unit =").i(funit, 4));
  if (why != OpenRefusal::none) wline(unit, Line().item(refusal_text(why)));
}

}  // namespace

void opef1(std::string& fname, std::string_view title, int unit, std::string_view status,
           std::string_view action, int mode, int ilevel, int& ierr) {
  static constexpr std::string_view kName = "opef1      ", kVers = " 1.0", kDate = "2024-03-06";
  std::string working = make_working(fname);
  const std::string prompt = make_prompt(title);
  const UnitMode m = lowered(action) == "read" ? UnitMode::read : UnitMode::write;
  OpenRefusal why = OpenRefusal::none;
  for (;;) {
    ierr = 0;
    if (attempt(working, kName, kVers, kDate, title, prompt, unit, status, m, mode, why)) {
      name_opened(fname, working);
      return;
    }
    ierr = 1;
    if (mode != 0) break;
    warninghead(kName, kVers, kDate);
    file_lines(iocom.outerrunit, "COULD NOT OPEN", title, working, unit, why);
    wline(iocom.outerrunit, Line().item("===> RETRYING TO OPEN THE FILE"));
    warningtail00();
    bool retry = true;
    int jerr = 0;
    inlogicdef2(retry, "Retry (1) or proceed without retrying (0)", true, iocom.inerrunit,
                iocom.outerrunit, jerr);
    if (!retry) break;
  }
  errorhead(kName, kVers, kDate);
  file_lines(iocom.outerrunit, "FAILED TO OPEN", title, working, unit, why);
  errortailstop(ilevel);
  ierr = 1;
}

void opef2(std::string& fname, std::string_view title, int unit, std::string_view status, int mode,
           bool reread) {
  static constexpr std::string_view kName = "opef2               ", kVers = " 5.2",
                                    kDate = "2023-04-25";
  std::string working = make_working(fname);
  const std::string prompt = make_prompt(title);
  const UnitMode m = lowered(status) != "old" ? UnitMode::write
                     : reread                 ? UnitMode::reread
                                              : UnitMode::read;
  OpenRefusal why = OpenRefusal::none;
  for (;;) {
    if (attempt(working, kName, kVers, kDate, title, prompt, unit, status, m, mode, why)) {
      name_opened(fname, working);
      return;
    }
    if (mode != 0) break;
    // Each retry asks the name again; at the end of the keyboard input that question
    // ends the run, so this loop never spins on a closed input.
    warninghead(kName, kVers, kDate);
    file_lines(iocom.outsunit, "COULD NOT OPEN", title, working, unit, why);
    wline(iocom.outsunit, Line().item("===> RETRYING"));
    warningtail00();
  }
  errorhead(kName, kVers, kDate);
  file_lines(iocom.outsunit, "COULD NOT OPEN", title, working, unit, why);
  wline(iocom.outsunit, Line().item("===> STOPPING EXECUTION"));
  errortail00();
  sorryface();
  throw RunStop{1, RunStop::quiet};
}

void path2basename(int& nbase, std::string& base, std::string_view path) {
  std::string_view b;
  if (path.empty()) {
    b = " ";
  } else {
    int ifirst = 0, ilast = 0;
    textlen(ifirst, ilast, path);
    if (ifirst == ilast) {
      b = path.substr(static_cast<std::size_t>(ilast - 1), 1);
    } else {
      int from = ifirst;
      for (int k = ilast - 1; k >= ifirst; --k) {
        if (path[static_cast<std::size_t>(k - 1)] == '/') {
          from = k + 1;
          break;
        }
      }
      b = path.substr(static_cast<std::size_t>(from - 1),
                      static_cast<std::size_t>(ilast - from + 1));
    }
  }
  nbase = static_cast<int>(b.size());
  assign_fixed(base, b);
}

}  // namespace torvanik
