// The window plot device: opening, paging and closing the plot window, its
// defaults file "kaden1_ini.txt" and the centimetre-to-pixel transform.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "console/fileopen.h"
#include "console/fmtio.h"
#include "console/forcedstop.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "console/runstop.h"
#include "console/units.h"
#include "device_qz/qzdevice.h"
#include "plot/device.h"
#include "plot/plt1blk.h"

namespace torvanik {

View view{nullptr, 0, nullptr, 0};
Windevsize windevsize{0, 0, 0, 0, 1, 35.43307f};

namespace {

constexpr const char* kDefaultsFile = "kaden1_ini.txt";
constexpr int kDefaultsUnit = 50;

std::unique_ptr<window::XShell> g_shell;
std::unique_ptr<window::Painter> g_painter;
// The plot as far as the dialogue goes: closed, or open from its opening to its close,
// whether or not its window could be shown. A plot open without a window (it could not
// be opened, or was lost) draws nothing, but still takes its pages and its close as the
// answers expect (their console text as with a window), so that a failure of the
// display never shifts the answers.
enum class Plot { closed, shown, no_window, lost };
Plot g_plot = Plot::closed;

void say(std::string_view text) { wline(iocom.outsunit, Line().item(text)); }
void dashes(int n) { say(std::string(static_cast<std::size_t>(n), '-')); }

// One row of the bounds tables: label right-justified, then four I4 fields.
std::string bounds_row(std::string_view label, int labelw, int top, int bottom, int left,
                       int right) {
  std::string s = "|" + fmt_a(label, labelw) + "|";
  for (int v : {top, bottom, left, right}) s += fmt_i(v, 4) + " |";
  return s;
}

std::string bounds_header(int labelw) {
  std::string s = "|" + fmt_a("Domain", labelw) + "|";
  for (const char* h : {"Top", "Bottom", "Left", "Right"}) s += fmt_a(h, 5) + "|";
  return s;
}

// Lets the window and its painter go; the plot stays as open as it was. A window that
// was lost fails the run, whenever the loss was met, unless the loss was the disposal
// itself (`disposed`).
void release_window(bool disposed = false) {
  if (g_shell && g_shell->lost() && !disposed) note_run_failure();
  if (g_shell) g_shell->dispose();
  g_shell.reset();
  g_painter.reset();
  view.window = nullptr;
  view.context = nullptr;
  view.port = 0;
  view.ipathopen = 0;
}

void close_window(bool disposed = false) {
  release_window(disposed);
  g_plot = Plot::closed;
}

// A window lost with its display, or closed by another program: an error frame with the
// reason, which takes no answer, and the window is let go. The plot stays open without
// a window until it is closed.
void check_window(std::string_view routine) {
  std::string why;
  if (!g_shell || !g_shell->lost(why)) return;
  errorhead(routine, "", "");
  say("THE PLOT WINDOW WAS LOST");
  say("=> " + why);
  say("===> nothing more will be drawn in this plot");
  failuretail();
  release_window();
  g_plot = Plot::lost;
}

// The wait for console input: the window is served while the program waits (its one
// connection is used by this thread only).
void wait_for_input(int fd) {
  if (g_shell) g_shell->wait_readable(fd);
}

// No descriptor left for a file to be opened: the window gives up its second one.
bool lend_window_descriptor() { return g_shell && g_shell->give_up_watch_descriptor(); }

// The opening of a plot window (intplinit), step by step.
constexpr std::string_view kName = "intplinit  ", kVers = " 6.3", kDate = "2023-04-26";

// 1. The defaults: those of the defaults file, or the program's own (and the file is
// written anew).
struct Defaults {
  int isetup = 1;
  int ialias = 1;
  bool rewrite = false;
};
Defaults read_defaults() {
  Defaults d;
  if (!qz_read_defaults(d.isetup, d.ialias)) d = Defaults{1, 1, true};
  return d;
}

// 2.-4. The defaults dialogue: the defaults shown, and whether to use them.
bool use_defaults(const Defaults& d) {
  submenuhead(kName, kVers, kDate);
  say("             Default Settings:");
  dashes(43);
  std::string setupname(qz_setup_name(d.isetup));
  setupname.resize(35, ' ');
  say("Page setup = " + setupname);
  say(d.ialias == 1 ? "Aliasing on" : "Aliasing off");
  dashes(43);
  int ierr = 0;
  bool usedef = true;
  inlogicdef(usedef, "Use default settings", true, ierr);
  return usedef;
}

// 5. New defaults, asked.
void ask_defaults(Defaults& d) {
  int ierr = 0;
  dashes(43);
  say("       Updating Default Settings:");
  say("         N.B. 100% scale is for");
  say("          90 dpi or 0.28 pitch");
  dashes(43);
  say("Page set up .................Command");
  say("Fit  Portrait  A4 + Full screen...0");
  say("Fit  Portrait  A4 ................1");
  say("Fit  Landscape A4.................2");
  say("100% Portrait  A4.................3");
  say("100% Landscape A4.................4");
  dashes(43);
  int v = d.isetup;
  inintegvindef(v, "page setup command", d.isetup, 0, 4, ierr);
  d.isetup = v;
  dashes(43);
  say("Aliasing set up .............Command");
  say("Off ..............................0");
  say("On ...............................1");
  dashes(43);
  v = d.ialias;
  inintegvindef(v, "aliasing set up", d.ialias, 0, 1, ierr);
  d.ialias = v;
  d.rewrite = true;
}

// 6. Rewrite the defaults file.
void rewrite_defaults(const Defaults& d) {
  dashes(43);
  say("updating or creating kaden1_ini.txt");
  // Written beside, it replaces the old file only when whole.
  const UnitOpen opened = unit_open(kDefaultsUnit, kDefaultsFile, UnitMode::replace);
  if (opened) {
    wline(kDefaultsUnit, Line().i(d.isetup, 1).i(d.ialias, 1));
    wline(kDefaultsUnit, " ");
    defaultsclosed(kDefaultsUnit, kName, kVers, kDate, "kaden1_ini.txt updated or created");
    dashes(43);
  } else {
    // Why, in a frame that asks nothing (this dialogue takes no answer here): a failure
    // of the machine (no room, too many open files) fails the run; one of the user's
    // (links without end, a read-only disk, no permission) does not.
    unmadeframe(kName, kVers, kDate, {"Plot defaults file kaden1_ini.txt"}, opened.reason());
    say("Could not update or create kaden1_ini.txt");
    say("=> altered defaults are not saved for next run");
    say("=> Proceeding");
    dashes(43);
  }
}

// 7. The display, and the window rectangle from its screen (the screen stays empty
// without a display). The window waits for input served while the program reads.
bool connect_display(window::XShell& shell, window::Rect& screen, std::string& why) {
  window::XShell::set_stop_probe(stop_signal);
  window::XShell::set_before_wait(flush_console);
  set_input_wait(wait_for_input);
  set_descriptor_lender(lend_window_descriptor);
  qz_load_fonts();
  if (!shell.connect(why)) return false;
  screen = shell.screen_bounds();
  qz_window_rect(screen.top, screen.left, screen.bottom, screen.right);
  return true;
}

// 8. The window title: the set-up's, or the answer (mode even), without the blanks
// around it.
std::string ask_title(int isetup, int mode) {
  std::string title(35, ' ');
  {
    const std::string_view t = qz_setup_title(isetup);
    title.replace(0, t.size(), t);
  }
  dashes(43);
  say("OPENING QUARTZ WINDOW");
  if (mode % 2 == 0) {
    int ierr = 0;
    std::string answer(35, ' ');
    inchardef(answer, "plot window name", title, ierr);
    title = answer;
  }
  int first = 0, last = 0;
  textlen(first, last, title);
  return last >= first ? title.substr(static_cast<std::size_t>(first - 1),
                                      static_cast<std::size_t>(last - first + 1))
                       : std::string();
}

// 9.-11. The window of the requested rectangle, titled, with its image (null when it
// could not be made: `why` says why).
std::unique_ptr<window::Painter> make_window(window::XShell& shell, const std::string& title,
                                             std::string& why) {
  auto painter = std::make_unique<window::Painter>(windevsize.iright - windevsize.ileft,
                                                   windevsize.ibottom - windevsize.itop);
  if (!shell.create({windevsize.itop, windevsize.ileft, windevsize.ibottom, windevsize.iright},
                    title, *painter, why))
    painter.reset();
  return painter;
}

// The window could not be opened: a frame that asks nothing. The plot is open without a
// window: its pages and its close ask what they ask with one.
void open_without_window(const std::string& why) {
  note_run_failure();
  errorhead(kName, kVers, kDate);
  say("COULD NOT OPEN THE PLOT WINDOW");
  say("=> " + why);
  say("===> NO PLOT: nothing will be drawn");
  failuretail();
  menutail();
  g_plot = Plot::no_window;
}

// 12. The bounds report.
void report_bounds(const window::Rect& screen) {
  const std::string rule(51, '-');
  const std::string sep = "|" + std::string(49, '-') + "|";
  say(rule);
  say("|" + fmt_a("Bounds in pixels:", 49) + "|");
  say(sep);
  say(bounds_header(25));
  say(sep);
  const auto row = [&](std::string_view label, const window::Rect& r, bool last_row) {
    say(bounds_row(label, 25, r.top, r.bottom, r.left, r.right));
    if (!last_row) say(sep);
  };
  row("Full screen", screen, false);
  row("Requested Window content",
      {windevsize.itop, windevsize.ileft, windevsize.ibottom, windevsize.iright}, false);
  row("Obtained Window content", g_shell->bounds(window::Region::content), false);
  row("Obtained Window Port", g_shell->bounds(window::Region::port), false);
  row("Obtained Full Window", g_shell->bounds(window::Region::structure), false);
  row("Obtained Window Title Bar", g_shell->bounds(window::Region::title_bar), true);
  say(rule);
  say("Obtained Window Content: Collapsed => 0 ?    ");
  say("Obtained Window Port   : Collapsed => not 0 ?");
  dashes(43);
  say("Starting QZ context");
  menutail();
}

}  // namespace

std::string_view qz_setup_name(int isetup) {
  switch (isetup) {
    case 0: return "Fit Portrait A4 + Full screen";
    case 1: return "Fit Portrait A4";
    case 2: return "Fit Landscape A4";
    case 3: return "100% Portrait A4";
    case 4: return "100% Landscape A4";
    default: return "ERROR: Unexpected set up";
  }
}

std::string_view qz_setup_title(int isetup) {
  switch (isetup) {
    case 0: return "QZ Fit A4P + Full width";
    case 1: return "QZ Fit A4P";
    case 2: return "QZ Fit A4L";
    case 3: return "QZ 100% A4P";
    case 4: return "QZ 100% A4L";
    default: return "ERROR: Unexpected set up";
  }
}

bool qz_read_defaults(int& isetup, int& ialias) {
  const UnitOpen opened = unit_open(kDefaultsUnit, kDefaultsFile, UnitMode::read_regular);
  if (!opened) {
    // A named pipe (it would wait for a writer) or a socket is named, with what it is, in
    // the frame of a defaults file that cannot be read, which asks nothing.
    if (opened.refusal() == UnitOpen::Refusal::pipe_or_socket)
      opef1failed("plot init", kDefaultsUnit, kDefaultsFile, opened.reason(), -1);
    return false;
  }
  std::string rec;
  // Empty, unreadable, or its first line too long to be read whole: as a missing file.
  const bool got = rline(kDefaultsUnit, rec);
  unit_close(kDefaultsUnit);
  if (!got) return false;
  // Layout (2(1x,i1)): the digits stand in columns 2 and 4; a short record is
  // padded with blanks and a blank digit reads as 0.
  int v[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    const std::size_t col = static_cast<std::size_t>(1 + 2 * k);
    const char c = col < rec.size() ? rec[col] : ' ';
    if (c == ' ') {
      v[k] = 0;
    } else if (c >= '0' && c <= '9') {
      v[k] = c - '0';
    } else {
      return false;
    }
  }
  isetup = v[0];
  ialias = v[1] == 1 ? 1 : 0;
  return true;
}

void qz_window_rect(int top, int left, int bottom, int right) {
  Windevsize& w = windevsize;
  w.itop = top + 44;
  w.ileft = left;
  w.ibottom = bottom - 44;
  w.iright = right - 44;
  w.pixpercm = 35.43307f;
  const auto tr = [](float v) { return static_cast<int>(v); };  // towards zero
  switch (w.isetup) {
    case 1:
      w.ileft = std::max(w.iright - tr(0.70707f * static_cast<float>(w.ibottom - w.itop)), w.ileft);
      break;
    case 2:
      if (w.itop + tr(0.70707f * static_cast<float>(w.iright - w.ileft)) > w.ibottom)
        w.ileft =
            std::max(w.iright - tr(1.4143f * static_cast<float>(w.ibottom - w.itop)), w.ileft);
      break;
    case 3:
      w.ileft = std::max(w.iright - tr(21.0f * w.pixpercm), w.ileft);
      w.itop = std::max(w.ibottom - tr(29.7f * w.pixpercm), w.itop);
      break;
    case 4:
      w.ileft = std::max(w.iright - tr(29.7f * w.pixpercm), w.ileft);
      w.itop = std::max(w.ibottom - tr(21.0f * w.pixpercm), w.itop);
      break;
    default:
      break;
  }
}

bool qz_begin_offscreen(bool antialias) {
  close_window();
  g_painter = std::make_unique<window::Painter>(windevsize.iright - windevsize.ileft,
                                                windevsize.ibottom - windevsize.itop);
  if (!g_painter->ok()) {
    g_painter.reset();
    return false;
  }
  g_painter->set_antialias(antialias);
  view.context = g_painter.get();
  view.ipathopen = 0;
  g_plot = Plot::shown;
  return true;
}

void endpath() {
  if (!view.ipathopen) return;
  if (view.context) view.context->stroke_path();
  if (view.window) view.window->synchronize();
  view.ipathopen = 0;
}

void intplinit(std::string& /*name*/, int mode) {
  if (g_plot != Plot::closed) close_window();
  Defaults d = read_defaults();
  if (!use_defaults(d)) ask_defaults(d);
  windevsize.isetup = d.isetup;
  if (d.rewrite) rewrite_defaults(d);

  auto shell = std::make_unique<window::XShell>();
  std::string why;
  window::Rect screen;
  const bool have_display = connect_display(*shell, screen, why);
  const std::string title = ask_title(d.isetup, mode);
  std::unique_ptr<window::Painter> painter;
  if (have_display) painter = make_window(*shell, title, why);
  if (!painter) {
    open_without_window(why);
    return;
  }
  g_shell = std::move(shell);
  g_painter = std::move(painter);
  view.window = g_shell.get();
  view.port = g_shell->window_id();
  report_bounds(screen);

  // 13. The drawing context.
  g_painter->set_antialias(d.ialias == 1);
  view.context = g_painter.get();
  view.ipathopen = 0;
  g_plot = Plot::shown;
}

bool intplopened() { return g_plot != Plot::closed; }

void scm2de() {
  for (int k = 1; k <= nsubplots; ++k) {
    plt1blk.cm0tode(1, k) = 0.0f;
    plt1blk.cm0tode(2, k) = 0.0f;
  }
  float scale;
  switch (windevsize.isetup) {
    case 0:
    case 1:
      scale = static_cast<float>(windevsize.ibottom - windevsize.itop) / 29.7f;
      break;
    case 2:
      scale = static_cast<float>(windevsize.iright - windevsize.ileft) / 29.7f;
      break;
    case 3:
    case 4:
      scale = windevsize.pixpercm;
      break;
    default:
      scale = 1.0f;
      break;
  }
  plt1blk.cmtode(1, 1) = scale;
  plt1blk.cmtode(2, 1) = 0.0f;
  plt1blk.cmtode(1, 2) = 0.0f;
  plt1blk.cmtode(2, 2) = scale;
  plt1blk.scale = scale;
}

void intnewpage() {
  if (g_plot == Plot::closed) return;
  if (view.ipathopen) endpath();
  if (view.window) view.window->flush();
  // A loss met by the page just shown is told now.
  check_window("intnewpage ");
  window::Rect port{windevsize.itop, windevsize.ileft, windevsize.ibottom, windevsize.iright};
  if (view.window) port = view.window->bounds(window::Region::port);
  const float w = static_cast<float>(port.right - port.left);
  const float h = static_cast<float>(port.bottom - port.top);

  submenuhead("intnewpage ", " 6.0", "17-03-2009");
  dashes(43);
  say(bounds_header(17));
  say(bounds_row("Window Port", 17, port.top, port.bottom, port.left, port.right));
  say(bounds_row("Quartz rectangle", 17, static_cast<int>(std::lround(h)), 0, 0,
                 static_cast<int>(std::lround(w))));
  dashes(43);
  menutail();

  if (view.context) {
    window::Painter& p = *view.context;
    p.clear_rect(0.0, 0.0, w, h);
    // The white of the cleared page serves this painting only: the colours in
    // force before the new page stay in force after it.
    p.save_state();
    p.set_fill_rgb(1.0, 1.0, 1.0, 1.0);
    p.fill_rect(0.0, 0.0, w, h);
    p.restore_state();
  }
  if (view.window) view.window->flush();
}

void intplend() {
  if (g_plot == Plot::closed) return;
  if (view.ipathopen) endpath();
  if (view.window) view.window->flush();
  // A loss met by the plot just shown is told now; the Return that disposes of the plot
  // is asked all the same.
  check_window("intplend   ");
  submenuhead("intplend   ", " 6.0", "17-03-2009");
  say("Ready to close the Quartz plot window");
  std::string answer(1, ' ');
  int ierr = 0;
  inchar1wait(answer, "CR = Return to dispose of the plot", ierr);
  // The display may have gone while the Return was awaited. A window that another
  // program closed meanwhile was disposed of by it: every page had been drawn, and
  // nothing was owed to it any more.
  const bool disposed = g_shell && g_shell->closed_by_another();
  if (!disposed) check_window("intplend   ");
  say("Ending QZ context");
  const Plot was = g_plot;
  close_window(disposed);
  switch (was) {
    case Plot::shown: say("The plot window is closed"); break;
    case Plot::no_window: say("The plot is closed: it had no window, nothing was drawn"); break;
    case Plot::lost: say("The plot is closed: its pages after the loss were not drawn"); break;
    case Plot::closed: break;
  }
  menutail();
}

void intplabort() {
  if (g_plot == Plot::closed) return;
  if (view.ipathopen) endpath();
  if (view.window) view.window->flush();
  // A loss is told even here: every run that fails has its frame.
  check_window("intplabort ");
  close_window();
}

}  // namespace torvanik
