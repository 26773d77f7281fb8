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
// action: "read" reads the file; "read regular" reads it only when it is a regular file, or
// refuses it at once (UnitMode::read_regular: a named pipe would wait for a writer);
// "replace" writes beside it and replaces it whole at its closing (UnitMode::replace); any
// other action ("write") writes it from its start.
// A directory never opens, nor a name that holds a NUL byte. Every failure frame says why
// the file did not open.
//
// A file to be written that the machine could not make or open (UnitOpen::machine: no
// room, too many open files, an I/O error, no memory) is reported in a frame that asks
// nothing, and the unit is opened on no file (unit_sink): the dialogue returns as after a
// successful open, and the run goes on asking what it asks with the file, as after a
// failed write, to end with exit status 1. A file to be read that the machine cannot open
// gets no retry question: opef1 goes to its error frame, opef2 stops the run.
#pragma once
#include <string>
#include <string_view>

namespace torvanik {

// ierr: 0 opened, 1 failed (after the retry question in mode 0 and the stop decision of
// level ilevel; a stop ends the run). reason, when given, receives the line that said why
// the file did not open.
void opef1(std::string& fname, std::string_view title, int unit, std::string_view status,
           std::string_view action, int mode, int ilevel, int& ierr,
           std::string* reason = nullptr);

// The error frame of opef1's final failure, for a file that opened but cannot be used (an
// empty defaults file is reported as a missing one is): "FAILED TO OPEN" and the title,
// the name, the unit, the reason, then the stop decision of level ilevel.
void opef1failed(std::string_view title, int unit, std::string_view fname,
                 std::string_view reason, int ilevel);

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
