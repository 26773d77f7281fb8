// The two file-opening dialogues and the base-name rule.
//
// Both dialogues take a proposed name and a title (the file's role), obtain the name
// (typed with the proposed name as default in mode 0, the proposed name without asking
// in any other mode; mode 7 also writes no head), open the file on the unit and hand
// back the base name of the opened file (after the last "/") in fname. fname is a
// fixed-length text: the base name is cut or blank-padded to fname's length (an empty
// fname receives the base name as it is).
//
// status: "old" (must exist), "new" (must not exist), "unknown" (creates or replaces).
// action: "read" reads the file; any other action ("write") writes it from its start.
// A directory never opens, nor a name that holds a NUL byte (the failure frame says so).
#pragma once
#include <string>
#include <string_view>

namespace torvanik {

// ierr: 0 opened, 1 failed (after the retry question in mode 0 and the stop decision of
// level ilevel; a stop ends the run).
void opef1(std::string& fname, std::string_view title, int unit, std::string_view status,
           std::string_view action, int mode, int ilevel, int& ierr);

// Returns only with the file open: mode 0 asks again until it opens; any other mode
// ends the run when the file cannot be opened. The file is read with status "old" and
// written otherwise. reread: the file will be read again from its start, so only a
// regular file opens (a pipe or a FIFO is refused, the frame says why).
void opef2(std::string& fname, std::string_view title, int unit, std::string_view status, int mode,
           bool reread = false);

// The base name of a path: nbase its length, base the text (cut or padded to base's
// length; an empty base receives the text as it is).
void path2basename(int& nbase, std::string& base, std::string_view path);

}  // namespace torvanik
