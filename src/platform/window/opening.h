// Opening a display: the connection made on a helper thread, which the opening thread
// waits for under the silence rule of liveness.h.
//
// The X library does not tell its socket before the connection is made: the waiting
// thread finds the display's own connection among the process's new descriptors by its
// peer (the server's Unix socket, by path or abstract name, or the display's TCP port),
// and reads the marks of that socket and the helper's wakes.
#pragma once
#include <string>

#include "platform/window/liveness.h"

namespace torvanik::window {

// Opens the display `name` (an Xlib Display*, null on failure with `why`), waiting while
// its server is heard: it fails when nothing has moved for `silence`, after `cap`
// however it answers, or on a stop signal. An opening given up is left to itself; while
// it has not ended, a further opening of another display fails at once, and the next
// opening of the same display takes it up.
void* open_display(const std::string& name, Clock::duration silence, Clock::duration cap,
                   std::string& why);

}  // namespace torvanik::window
