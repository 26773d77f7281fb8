/*
 * Reads one answer line from the current input unit. When an open command file runs out, it is
 * closed and the question falls back to the keyboard.
 */
#include "console/answer.h"

#include "console/cmdfile.h"
#include "console/fmtio.h"
#include "console/iocom.h"
#include "console/runstop.h"

namespace torvanik {

bool askanswer(std::string& line, std::string_view routine, bool values) {
  if ((values ? rline_values : rline)(iocom.insunit, line)) return true;
  if (iocom.lcmdopen && iocom.insunit != 5) {
    cmdfile_ended();
    return false;
  }
  input_ended(std::string(routine).c_str());
}

bool askpause(std::string& line) {
  if (rline(iocom.insunit, line)) return true;
  if (iocom.lcmdopen && iocom.insunit != 5) {
    cmdfile_ended();
    return false;
  }
  line.clear();
  return true;
}

std::string readanswer(std::string_view routine) {
  std::string line;
  // A false return means the command file was just closed, so the next pass reads the keyboard.
  while (!askanswer(line, routine)) {
  }
  return line;
}

}  // namespace torvanik
