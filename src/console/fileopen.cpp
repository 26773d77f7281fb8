#include "console/fileopen.h"

#include <algorithm>
#include <cctype>
#include <string>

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

// The mode a file is opened in: read ("read" action, or the status "old" of opef2; "read
// regular" for a file that must be a regular one), or
// written by its status: "new" must not exist, "old" must exist, anything else creates or
// replaces; the action "replace" writes beside and replaces the file whole at closing.
UnitMode open_mode(std::string_view status, std::string_view action, bool reread) {
  const std::string act = lowered(action);
  if (act == "read") return reread ? UnitMode::reread : UnitMode::read;
  if (act == "read regular") return UnitMode::read_regular;
  if (act == "replace") return UnitMode::replace;
  const std::string st = lowered(status);
  if (st == "new") return UnitMode::create;
  if (st == "old") return UnitMode::rewrite;
  return UnitMode::write;
}

bool writes(UnitMode m) { return !unit_mode_reads(m); }

// The path of a working name: its trailing blanks are not part of it.
std::string working_path(std::string_view working) {
  std::string path(working);
  while (!path.empty() && path.back() == ' ') path.pop_back();
  return path;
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
UnitOpen attempt(std::string& working, std::string_view name, std::string_view version,
                 std::string_view date, std::string_view title, std::string_view prompt,
                 int unit, UnitMode m, int mode) {
  if (mode != 7) opening_head(name, version, date, title);
  if (mode == 0) {
    // No file chooser on this system: the name is typed, the working name as default.
    std::string answer(kWorkLen, ' ');
    int ierr = 0;
    inchardef(answer, prompt, working, ierr);
    working = answer;
  }
  return unit_open(unit, working_path(working), m);
}

// The caller's name becomes the base name of the file opened.
void name_opened(std::string& fname, const std::string& working) {
  int nbase = 0;
  std::string base;
  path2basename(nbase, base, working);
  assign_fixed(fname, std::string_view(base).substr(0, static_cast<std::size_t>(nbase)));
}

// The lines that name the file of a failure frame.
struct FileLines {
  std::string what, name, unit;
  FileLines(std::string_view first, std::string_view title, const std::string& working,
            int funit)
      : what(Line().raw(first).item(textpart(title)).item("FILE").str()),
        name(Line().raw("File name =").item(shown_text(working)).str()),
        unit(Line().raw("for unit =").i(funit, 4).str()) {}
};

// A failure frame's lines that name the file, then why it did not open.
void file_lines(int unit, std::string_view first, std::string_view title,
                const std::string& working, int funit, std::string_view reason) {
  const FileLines fl(first, title, working, funit);
  for (std::string_view l : {std::string_view(fl.what), std::string_view(fl.name),
                             std::string_view(fl.unit), reason})
    wline(unit, Line().item(l));
}

// A file to be written that the machine could not make: reported in a frame that asks
// nothing, and the unit opened on no file, so that the run goes on as with the file (as
// after a failed write) and ends with exit status 1.
void unmade(std::string_view name, std::string_view version, std::string_view date,
            std::string_view title, const std::string& working, int unit, const UnitOpen& why) {
  const FileLines fl("COULD NOT OPEN", title, working, unit);
  unmadeframe(name, version, date, {fl.what, fl.name, fl.unit}, why.reason());
  unit_sink(unit, working_path(working));
}

// True when the dialogue is done with the file: it opened, or it is one to be written
// that the machine could not make (reported, and the unit opened on no file).
bool settled(const UnitOpen& why, UnitMode m, std::string_view name, std::string_view version,
             std::string_view date, std::string_view title, const std::string& working,
             int unit) {
  if (why) return true;
  if (!why.machine() || !writes(m)) return false;
  unmade(name, version, date, title, working, unit, why);
  return true;
}

}  // namespace

void opef1(std::string& fname, std::string_view title, int unit, std::string_view status,
           std::string_view action, int mode, int ilevel, int& ierr, std::string* reason) {
  static constexpr std::string_view kName = "opef1      ", kVers = " 1.0", kDate = "2024-03-06";
  std::string working = make_working(fname);
  const std::string prompt = make_prompt(title);
  const UnitMode m = open_mode(status, action, false);
  UnitOpen why;
  for (;;) {
    ierr = 0;
    why = attempt(working, kName, kVers, kDate, title, prompt, unit, m, mode);
    if (settled(why, m, kName, kVers, kDate, title, working, unit)) {
      name_opened(fname, working);
      return;
    }
    ierr = 1;
    // Another name would fare no better after a failure of the machine.
    if (mode != 0 || why.machine()) break;
    warninghead(kName, kVers, kDate);
    file_lines(iocom.outerrunit, "COULD NOT OPEN", title, working, unit, why.reason());
    wline(iocom.outerrunit, Line().item("===> RETRYING TO OPEN THE FILE"));
    warningtail00();
    bool retry = true;
    int jerr = 0;
    inlogicdef2(retry, "Retry (1) or proceed without retrying (0)", true, iocom.inerrunit,
                iocom.outerrunit, jerr);
    if (!retry) break;
  }
  if (reason) *reason = why.reason();
  opef1failed(title, unit, working, why.reason(), ilevel);
  ierr = 1;
}

void opef1failed(std::string_view title, int unit, std::string_view fname,
                 std::string_view reason, int ilevel) {
  static constexpr std::string_view kName = "opef1      ", kVers = " 1.0", kDate = "2024-03-06";
  errorhead(kName, kVers, kDate);
  file_lines(iocom.outerrunit, "FAILED TO OPEN", title, make_working(fname), unit, reason);
  errortailstop(ilevel);
}

void opef2(std::string& fname, std::string_view title, int unit, std::string_view status, int mode,
           bool reread) {
  static constexpr std::string_view kName = "opef2               ", kVers = " 5.2",
                                    kDate = "2023-04-25";
  std::string working = make_working(fname);
  const std::string prompt = make_prompt(title);
  const UnitMode m = open_mode(status, lowered(status) == "old" ? "read" : "write", reread);
  UnitOpen why;
  for (;;) {
    why = attempt(working, kName, kVers, kDate, title, prompt, unit, m, mode);
    if (settled(why, m, kName, kVers, kDate, title, working, unit)) {
      name_opened(fname, working);
      return;
    }
    // A file to be read that the machine cannot open: the run cannot go on without it,
    // and asking for another name would take the next answer as one.
    if (mode != 0 || why.machine()) break;
    // Each retry asks the name again; at the end of the keyboard input that question
    // ends the run, so this loop never spins on a closed input.
    warninghead(kName, kVers, kDate);
    file_lines(iocom.outsunit, "COULD NOT OPEN", title, working, unit, why.reason());
    wline(iocom.outsunit, Line().item("===> RETRYING"));
    warningtail00();
  }
  errorhead(kName, kVers, kDate);
  file_lines(iocom.outsunit, "COULD NOT OPEN", title, working, unit, why.reason());
  wline(iocom.outsunit, Line().item("===> STOPPING EXECUTION"));
  if (why.machine())
    failuretail();  // asks nothing: no answer can foresee a failure of the machine
  else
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
