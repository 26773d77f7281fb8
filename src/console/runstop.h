// Ending the run from deep inside a dialogue.
#pragma once

namespace torvanik {

// Thrown to end the run; caught by the main program (and by test drivers).
//  kind quiet:   stop decided by the user or a grave error; nothing more is written
//                (an open plot is still completed and closed, without waiting).
//  kind endrun:  end as after 9999: an open plot is completed and closed, the end banner
//                is written.
struct RunStop {
  enum Kind { quiet, endrun };
  int status;  // exit status of the process
  Kind kind;
};

// Something the run had to show could not be shown (a plot window that could not be
// opened or was lost): the run goes on, and ends with exit status 1.
void note_run_failure();
bool run_failed();

// End of input met on the keyboard while a question waits: error frame naming the
// routine, then the run ends as after 9999 with exit status 1.
[[noreturn]] void input_ended(const char* routine);

}  // namespace torvanik
