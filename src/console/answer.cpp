#include "console/answer.h"

#include "console/cmdfile.h"
#include "console/fmtio.h"
#include "console/iocom.h"
#include "console/runstop.h"

namespace torvanik {

std::string readanswer(std::string_view routine) {
  std::string line;
  for (;;) {
    if (rline(iocom.insunit, line)) return line;
    if (iocom.lcmdopen && iocom.insunit != 5) {
      cmdfile_ended();
      continue;  // the pending question is asked again at the keyboard
    }
    input_ended(std::string(routine).c_str());
  }
}

}  // namespace torvanik
