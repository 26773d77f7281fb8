// The PostScript plot file: page set-ups and their defaults file, opening with the
// header, page breaks, closing with the trailer, the cm-to-point transform, and the
// colour and stroke writers that every drawing entry uses.
#include <cmath>
#include <string>

#include "console/fileopen.h"
#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "device_ps/psdevice.h"
#include "plot/device.h"
#include "plot/plt1blk.h"
#include "plot/plt2blk.h"

namespace torvanik {

// Font and size hold sound values before the plot core first pushes its own.
Psparams90 psparams_90 = {50, 1, 0, 1, {}, {}, 14.175f, 0, {}, {}};

namespace {

// True while the plot file is really open on its unit.
bool ps_open = false;
// The plot file could not be written whole (reported once, in the first frame); from
// then on nothing more is written into it.
bool ps_failed = false;
// The page that was being ended when the failure showed.
int ps_failed_page = 0;

constexpr float ps_scale = 28.35f;  // points per cm

void con(std::string_view s) { wline(iocom.outsunit, Line().item(s)); }

const std::string& dashes43() {
  static const std::string d(43, '-');
  return d;
}

std::string padded(std::string_view s, std::size_t n) {
  std::string r(s);
  r.resize(n, ' ');
  return r;
}

void fill_setups() {
  Psparams90& p = psparams_90;
  static const char* const names[4] = {"Portrait A4", "Portrait US Letter", "Landscape A4",
                                       "Landscape US Letter"};
  static const int widths[4] = {595, 612, 595, 612};
  static const int heights[4] = {842, 792, 842, 792};
  for (int k = 1; k <= 4; ++k) {
    p.namsize[k] = padded(names[k - 1], 20);
    p.isizemin[k] = widths[k - 1];
    p.isizemax[k] = heights[k - 1];
  }
}

void fill_fonts() {
  static const char* const names[16] = {
      "/Helvetica",     "/Helvetica-Bold",     "/Helvetica-Oblique", "/Helvetica-BoldOblique",
      "/Times-Roman",   "/Times-Bold",         "/Times-Italic",      "/Times-BoldItalic",
      "/Courier",       "/Courier-Bold",       "/Courier-Oblique",   "/Courier-BoldOblique",
      "/Symbol",        "/Symbol-Bold",        "/Symbol-Oblique",    "/Symbol-BoldOblique"};
  for (int k = 1; k <= 16; ++k) psparams_90.fonts[k] = padded(names[k - 1], 22);
}

// One line of the opening banner: 50 columns, "@" in the first and the last,
// the text centred between them.
std::string banner_line(std::string_view text) {
  const std::size_t inner = 48;
  std::string body(inner, ' ');
  const std::size_t n = text.size() < inner ? text.size() : inner;
  const std::size_t at = (inner - n) / 2;
  body.replace(at, n, text.substr(0, n));
  return "@" + body + "@";
}

void print_banner() {
  con(banner_line(""));
  con(banner_line("torvanik PostScript plotting library"));
  con("@          Version 10.2  on  2024-05-29          @");
  con(banner_line("Plot pages written as PostScript files"));
  con(banner_line("for the borehole-wall geometry of torvanik"));
  con(banner_line("from the caliper logs of a well"));
  con(banner_line(""));
  con(std::string(50, '='));
}

// A page number field: three columns, wider only when the number needs it.
std::string page_field(int n, int w) {
  int need = 1;
  for (long long m = n < 0 ? -static_cast<long long>(n) : n; m >= 10; m /= 10) ++need;
  if (n < 0) ++need;
  return fmt_i(n, need > w ? need : w);
}

// Reads the page set-up from the defaults file; true when it holds a usable one. A file
// that opened but holds none (empty, another number, a read that failed, a line too long
// to be read whole) is reported as a missing one is.
bool read_defaults() {
  Psparams90& p = psparams_90;
  std::string ini(ps_defaults_file);
  int ierr = 0;
  // A named pipe would wait for a writer: refused at once, as a device is.
  opef1(ini, "plot init", p.iunit, "old", "read regular", 7, -1, ierr);
  if (ierr != 0) return false;
  int k = 0;
  int st = 0;
  {
    ListRead rd(p.iunit);
    rd(k);
    st = rd.iostat();
  }
  // A read that failed: the system's reason, or a line too long to be read whole.
  const std::string failed = unit_read_failure(p.iunit);
  const std::string path = unit_name(p.iunit);
  unit_close(p.iunit);
  if (st == 0 && k >= 1 && k <= 4) {
    p.isize = k;
    return true;
  }
  const std::string why = !failed.empty() ? failed
                          : st < 0        ? "the file is empty"
                                          : "holds no page set-up number from 1 to 4";
  opef1failed("plot init", p.iunit, path, why, -1);
  return false;
}

void cannot_save(const std::string& ininame) {
  con("Could not update or create " + ininame);
  con("=> altered defaults are not saved for next run");
  con("=> Proceeding");
  con(dashes43());
}

// The file is written beside and replaces the old one only when whole: a failed write
// leaves the old defaults in place. `chosen`: the user chose the set-up (answered no to
// "Use default settings"), and a file that cannot be opened is told in the frame that asks
// whether to resume, then waits for its Return. Otherwise the built-in set-up is saved in
// place of a file that was missing or could not be used, unasked: an answers file written
// for a run with a usable file cannot foresee that frame, so it asks nothing.
void write_defaults(bool chosen) {
  Psparams90& p = psparams_90;
  const std::string ininame(ps_defaults_file);
  con(dashes43());
  con("updating or creating " + ininame);
  std::string ini = ininame;
  int ierr = 0;
  opef1(ini, "plot init", p.iunit, "unknown", "replace", 7, chosen ? 0 : -1, ierr);
  // A file that the machine could not make was reported by the dialogue.
  if (ierr != 0 || unit_is_sink(p.iunit)) {
    unit_close(p.iunit);
    cannot_save(ininame);
    return;
  }
  wline(p.iunit, Line().i(p.isize, 2).item("'" + std::string(trimmed(p.namsize[p.isize])) + "'"));
  wline(p.iunit, " ");
  defaultsclosed(p.iunit, "intplinit  ", "", "", ininame + " updated or created");
  con(dashes43());
}

void write_header() {
  Psparams90& p = psparams_90;
  psout("%!");
  psout("% Initialize coordinate system and scales");
  psout("%%Pages: (atend)");
  psout(Line()
            .raw("%%BoundingBox:")
            .i(0, 4)
            .i(0, 4)
            .i(p.isizemin[p.isize], 4)
            .i(p.isizemax[p.isize], 4)
            .str());
  if (p.isize == 3 || p.isize == 4) {
    psout(Line().raw(fmt_i(p.isizemin[p.isize], 4)).i(0, 4).item("translate 90 rotate").str());
  }
  psrgbcolor(-1);
  psout("% Ready to go");
  psout(Line().raw("%%Page:").i(p.npage, 4).i(p.npage, 4).str());
}

// Sends what was written so far to the file and checks that all of it reached it. The
// first failure is reported in an error frame naming the file; `report` false (a forced
// stop, which must not pause) only notes it.
void check_written(std::string_view routine, bool report) {
  if (ps_failed || unit_good(psparams_90.iunit)) return;
  ps_failed = true;
  ps_failed_page = psparams_90.npage;
  const UnitFault& fault = unit_fault(psparams_90.iunit);
  if (!report || fault.told) return;
  incompleteframe(routine, "", "", {"PostScript plot file " + unit_name(psparams_90.iunit)},
                  fault.reason(), "PLOT FILE");
}

// Strokes what is pending, writes the trailer and closes the file.
void finish_file(std::string_view routine, bool report) {
  Psparams90& p = psparams_90;
  psstrokepath();
  psout("showpage");
  psout("%%End Page");
  psout("%%Trailer");
  psout(Line().raw("%%Pages:").item(page_field(p.npage, 3)).str());
  psout("%%EOF");
  check_written(routine, report);
  unit_close(p.iunit);
  ps_open = false;
}

}  // namespace

bool ps_writing() { return ps_open && !ps_failed; }

void psout(std::string_view line) {
  if (!ps_writing()) return;
  wline(psparams_90.iunit, line);
}

void intplinit(std::string& name, int mode) {
  Psparams90& p = psparams_90;
  // A plot still open is completed first: unit 50 is needed for the defaults file.
  if (ps_open) finish_file("intplinit  ", true);
  p.iunit = 50;
  fill_setups();

  bool rewrite = !read_defaults();
  if (rewrite) p.isize = 1;

  submenuhead("intplinit  ", " 9.1", "2024-05-29");
  if (iocom.lwito[2]) {
    print_banner();
    con(dashes43());
    con("             Default Settings:");
    con(dashes43());
    con("Orientation and size = " + p.namsize[p.isize]);
    con(dashes43());
  }

  int ierr = 0;
  bool usedef = true;
  inlogicdef(usedef, "Use default settings", true, ierr);
  if (!usedef) {
    con(dashes43());
    con("        Updating Default Settings:");
    con(dashes43());
    con("Page orientation and size ....... Command");
    for (int k = 1; k <= 4; ++k) {
      con(p.namsize[k] + " " + std::string(18, '.') + " " + fmt_i(k, 1));
    }
    int cmd = p.isize;
    inintegvindef(cmd, "command", p.isize, 1, 4, ierr);
    if (cmd >= 1 && cmd <= 4) p.isize = cmd;
    rewrite = true;
  }
  if (rewrite) write_defaults(!usedef);

  opef1(name, "PostScript plot", p.iunit, "unknown", "write", mode % 2, 1, ierr);
  if (ierr != 0) {
    // The run goes on without a plot file: nothing is drawn, nothing is written.
    con("The PostScript plot file is not open: nothing will be drawn");
    return;
  }
  ps_open = true;
  // A plot file that the machine could not make: the pages are computed and dropped, as
  // after a failed write (the dialogue reported it).
  ps_failed = unit_is_sink(p.iunit);
  ps_failed_page = 1;
  p.npage = 1;
  p.lpathopen = 0;
  fill_fonts();
  // In a black-and-white plot no colour is sent: none is remembered either, so that
  // a later switch to colour writes its first colour in any case.
  if (!plt2blk.lcolorplot) plt2blk.lastcolor = -1;
  write_header();
  check_written("intplinit  ", true);
}

bool intplopened() { return ps_open; }

void intnewpage() {
  if (!ps_open) return;
  Psparams90& p = psparams_90;
  psstrokepath();
  psout("gsave showpage");
  psout("%%End Page");
  psout("grestore");
  // Each page reaches the file when it ends.
  check_written("intnewpage ", true);
  p.npage = p.npage + 1;
  psout(Line().raw("%%Page:").item(page_field(p.npage, 3)).item(page_field(p.npage, 3)).str());
}

void intplend() {
  if (!ps_open) return;
  submenuhead("intplend   ", "10.0", "2024-05-28");
  if (iocom.lwito[2]) con("Ready to close the PostScript plot file");
  // A one-character answer, not used: the wait for Return.
  std::string answer(1, ' ');
  int ierr = 0;
  inchar1wait(answer, "CR = Return to close the PostScript file", ierr);
  const bool made = !unit_is_sink(psparams_90.iunit);
  finish_file("intplend   ", true);
  if (!made) {
    con("The PostScript plot file could not be made");
    con("=> pages from page 1 on were not written");
  } else if (ps_failed) {
    con("The PostScript plot file is closed, but it is incomplete");
    con("=> pages from page " + page_field(ps_failed_page, 1) + " on were not written");
  } else {
    con("The PostScript plot file is closed");
  }
  menutail();
}

void intplabort() {
  if (!ps_open) return;
  finish_file("intplabort ", false);
}

void scm2de() {
  plt1blk.scale = ps_scale;
  for (int k = 1; k <= nsubplots; ++k) {
    plt1blk.cm0tode(1, k) = 0.0f;
    plt1blk.cm0tode(2, k) = 0.0f;
  }
  plt1blk.cmtode(1, 1) = plt1blk.scale;
  plt1blk.cmtode(2, 1) = 0.0f;
  plt1blk.cmtode(1, 2) = 0.0f;
  plt1blk.cmtode(2, 2) = plt1blk.scale;
}

void psrgbcolor(int k) {
  if (!ps_open || !plt2blk.lcolorplot) return;
  int c = 0;
  switch (k) {
    case -1:
      c = 1;
      break;
    case 0:
      c = plt2blk.lastcolor;
      break;
    case 1:
      c = plt2blk.linecolor;
      break;
    case 2:
      c = plt2blk.fillcolor;
      break;
    case 3:
      c = plt2blk.textcolor;
      break;
    default:
      return;
  }
  if (k > 0 && c == plt2blk.lastcolor) return;
  if (c < 0 || c > 18) return;  // no colour remembered (none sent yet)
  psout(Line()
            .raw(fmt_f(plt2blk.red[c] / 100.0f, 6, 3))
            .item(fmt_f(plt2blk.green[c] / 100.0f, 6, 3))
            .item(fmt_f(plt2blk.blue[c] / 100.0f, 6, 3))
            .item("setrgbcolor")
            .str());
  plt2blk.lastcolor = c;
}

void psstrokepath() {
  Psparams90& p = psparams_90;
  if (p.lpathopen != 1) return;
  psrgbcolor(1);
  psout("stroke");
  p.lpathopen = 0;
}

}  // namespace torvanik
