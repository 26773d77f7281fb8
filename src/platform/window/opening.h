// Opening a display: the connection made on a helper thread, which the opening thread
// waits for under the silence rule of liveness.h. The waiting thread hears the server on
// the display's own connection, found among the process's new sockets, and in each
// connection that the server ended with no reply (display_sockets.h).
#pragma once
#include <string>

#include "platform/window/liveness.h"

namespace torvanik::window {

// Opens the display `name` (an Xlib Display*, null on failure with `why`), waiting while
// its server is heard: it fails when nothing has moved for `silence`, after `cap`
// however it answers, or on a stop signal. An opening given up ends its dial (its
// connection shut down, its helper thread ended), so that the next opening dials afresh.
// Only a dial that waits on something that no connection's end reaches (a look-up of the
// host that hangs, the full queue of connections of a server's Unix socket), or whose
// connections cannot be found (a process without /proc), is left to itself; while it has
// not ended, a further opening of another display fails at once, and the next opening of
// the same display takes it up. A stop signal, noted while the opening waits for its
// server or for its dial to end, ends the opening at once: its connections are shut down,
// and a dial that has not ended is left to itself.
void* open_display(const std::string& name, Clock::duration silence, Clock::duration cap,
                   std::string& why);

}  // namespace torvanik::window
