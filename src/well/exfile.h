// The head of an export file of the well analyses: run information, title and the
// borehole geometry parameters.
#pragma once
#include <string>
#include <string_view>

namespace torvanik {

// Makes sure a file is open on the unit and writes the borehole geometry header.
// A unit already open: a message block, the header is appended to that file and
// fname receives the name it was opened with (cut to fname's length). Otherwise
// the file-opening dialogue proposes fname for a new file and fname returns the base
// name of the file opened. The file stays open for the caller.
void beginexfile(int unit, std::string& fname, std::string_view title);

}  // namespace torvanik
