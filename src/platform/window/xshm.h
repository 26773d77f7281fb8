// The MIT-SHM requests of the window shell, made with the X library's own request calls.
//
// The extension's library is not used: its set-up on a display (the first query of any
// extension through it) asks the server for the version of the generic-event extension,
// and where the connection is lost in that exchange it frees its record of the display,
// which closing the display frees again. Here nothing is recorded: a query, and three
// requests that need no answer.
#pragma once
#include <X11/Xlib.h>

namespace torvanik::window::xshm {

// The extension's major opcode, or 0 where the display does not have it. A round trip:
// the caller checks that the connection was not lost in it before using the result.
int query(Display* d);
// Attaches the shared segment `shmid` to the server as `seg` (an id from XAllocID).
void attach(Display* d, int major, XID seg, int shmid, bool read_only);
void detach(Display* d, int major, XID seg);
// Draws the rectangle (x, y, w, h) of the segment's ZPixmap image (`total_w` pixels a row,
// `total_h` rows, from offset 0) at the same place of `drawable`.
void put(Display* d, int major, Drawable drawable, GC gc, int total_w, int total_h, int x, int y,
         int w, int h, int depth, XID seg);

}  // namespace torvanik::window::xshm
