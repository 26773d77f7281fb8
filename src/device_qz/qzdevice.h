// The window plot device: its records and the helpers that its entries share.
// The entries themselves are declared in plot/device.h.
#pragma once
#include <string>
#include <string_view>

#include "platform/window/painter.h"
#include "platform/window/xshell.h"

namespace torvanik {

// The plot window and its drawing context.
struct View {
  window::XShell* window;     // the plot window (null while no plot is open)
  unsigned long port;         // the window's drawing port (its X window id)
  window::Painter* context;   // the drawing context: every drawing call goes to it
  int ipathopen;              // path-open switch
};
extern View view;

// The requested window content and the page set-up.
struct Windevsize {
  int itop;        // top of the requested content, screen pixels (y downwards)
  int ileft;       // left edge
  int ibottom;     // bottom
  int iright;      // right edge
  int isetup;      // page set-up 0..4 (0..9 can come from the defaults file)
  float pixpercm;  // pixels per cm of the 100 % set-ups (90 dots per inch)
};
extern Windevsize windevsize;

// Strokes a pending path (none is ever left pending by the entries).
void endpath();

// Set-up names and default window titles (any set-up outside 0..4 has the error texts).
std::string_view qz_setup_name(int isetup);
std::string_view qz_setup_title(int isetup);

// Reads the defaults file "kaden1_ini.txt": true when its first record held two
// one-digit numbers (isetup, and ialias as 1 for antialiasing on, 0 off). A named pipe or
// a socket of that name is refused at once, in an error frame that asks nothing.
bool qz_read_defaults(int& isetup, int& ialias);

// Shapes the requested rectangle of windevsize from the screen bounds (top, left,
// bottom, right) by the page set-up; pixpercm is set too.
void qz_window_rect(int top, int left, int bottom, int right);

// Loads the system's font set-up and the font of the texts once for the run, while
// descriptors are free (before a window's connection).
void qz_load_fonts();

// Begins a drawing context on an image of the requested size, without a window
// (painter tests, no display needed). Ended by intplabort or intplend.
bool qz_begin_offscreen(bool antialias);

}  // namespace torvanik
