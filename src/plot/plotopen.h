// Opening, paging and closing a plot.
#pragma once
#include <string>

namespace torvanik {

// Open a plot through the device (name in and out: the device may replace it).
// mode 2 or 3 keeps the transforms and attributes and pushes them; any other
// mode resets them. A plot already open is kept (warning); a device that could
// not open leaves the plot closed (warning).
void plinit(std::string& name, int mode);

// Close the open plot (warning when none is open).
void plend();

// Between pages: 0 new page, 1 close and open "Next_plot", 2 go on drawing.
void newpage();

}  // namespace torvanik
