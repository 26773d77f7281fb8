#include "console/runstop.h"

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"

namespace torvanik {

namespace {
bool g_run_failed = false;
}  // namespace

void note_run_failure() { g_run_failed = true; }
bool run_failed() { return g_run_failed; }

void input_ended(const char* routine) {
  errorhead(routine, "    ", "          ");
  wline(iocom.outsunit, Line().item("the input has ended: no answer can be read"));
  wline(iocom.outsunit, Line().item("===> END OF RUN"));
  // No pause: the input that would answer it is closed.
  wline(iocom.outerrunit, Line().item(std::string(50, '*')));
  throw RunStop{1, RunStop::endrun};
}

}  // namespace torvanik
