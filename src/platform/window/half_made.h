#pragma once

// The memory of a display left half-made by a jump out of the X library's opening.
//
// A connection lost inside XOpenDisplay leaves it by a jump (liveness.cpp): the display
// is kept for the rest of the run, and so is whatever the X library was building at that
// moment (a graphics context of the display, a reply's buffer), though nothing points to
// it any more. In a build with the leak checker, the blocks that the opening thread
// allocated meanwhile are noted, and those still held after a jump are told to the
// checker as kept on purpose; an opening that ends normally leaves none of its blocks
// exempted. Elsewhere these calls do nothing.
namespace torvanik::window::half_made {

// Brackets one call of XOpenDisplay on this thread.
void begin();
// The opening returned: nothing is exempted.
void end();
// The opening was left by a jump: what it still holds is kept on purpose.
void keep();

}  // namespace torvanik::window::half_made
