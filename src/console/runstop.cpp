/*
 * Keeps the run's failure flag and the two error frames that end a run when no answer can come.
 * Each frame writes its reason to the console unit, then the end banner and a line of stars, and
 * throws RunStop with status 1 and kind endrun for the main program to catch.
 */
#include "console/runstop.h"

#include <cstring>
#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"

namespace torvanik {

namespace {
bool g_run_failed = false;

// The end of an error frame that ends the run: no pause, the input that would answer it
// gives no more answers.
[[noreturn]] void end_of_run() {
  wline(iocom.outsunit, Line().item("===> END OF RUN"));
  wline(iocom.outerrunit, Line().item(std::string(50, '*')));
  throw RunStop{1, RunStop::endrun};
}
}  // namespace

void note_run_failure() { g_run_failed = true; }
bool run_failed() { return g_run_failed; }

void input_ended(const char* routine) {
  errorhead(routine, "    ", "          ");
  // Unit 5's read error number tells a failed read, shown with the system's reason, apart from a
  // plain end of input.
  if (const int e = unit_read_errno(5))
    wline(iocom.outsunit,
          Line().item(std::string("standard input cannot be read: ") + std::strerror(e)));
  else
    wline(iocom.outsunit, Line().item("the input has ended: no answer can be read"));
  end_of_run();
}

void answer_line_too_long(const std::string& file, int lineno) {
  errorhead("rline      ", " 1.0", "2024-06-05");
  Line where = Line().item("line").i(lineno, 0).item("of");
  if (file.empty())
    where.item("the standard input");
  else
    where.item("file").item(file);
  wline(iocom.outsunit, where);
  wline(iocom.outsunit, Line()
                            .item("is longer than")
                            .i(static_cast<int>(answer_line_bound), 0)
                            .item("characters: it is no answer"));
  end_of_run();
}

}  // namespace torvanik
