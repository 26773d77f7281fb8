// The records of the unit table, shared by the unit table (units.cpp) and the lending of
// descriptors (lending.cpp); other folders use units.h.
#pragma once
#include <cstdio>
#include <iosfwd>
#include <span>
#include <string>

#include "console/lending.h"
#include "console/replace_whole.h"
#include "console/units.h"

namespace torvanik {

struct UnitRec {
  std::FILE* fp = nullptr;  // a file opened here
  std::istream* in = nullptr;   // attached streams (tests)
  std::ostream* out = nullptr;
  std::string name;
  std::string record;  // the list-directed reader's current line
  int lineno = 0;      // lines read since the unit was opened or rewound
  int read_errno = 0;  // a read of the unit failed (the system's error number)
  // A line longer than kMaxLine is no line, and its read fails with EOVERFLOW
  // (UnitMode::read_regular).
  bool whole_lines = false;
  std::size_t lost_from = nothing_lost;  // of the line last read (unit_line_lost)
  bool cut_untold = false;  // its frame waits for its reader (unit_tell_cut)
  UnitOut w;           // the buffer of a file written through the unit
  bool sink = false;   // open on no file: its file could not be made
  bool replaces = false;  // replaces the named file whole at its closing (UnitMode::replace)
  Replacement replacement;
  Parked parked;
  UnitFault fault;  // kept after the closing
};

// Every record of the table, by unit number; the last one stands for any number beyond.
std::span<UnitRec> unit_table();
int unit_number(const UnitRec& u);
// A file written through the unit table could not be written whole (unit_write_failed).
void note_write_failed();

}  // namespace torvanik
