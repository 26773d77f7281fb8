// Ending the run from deep inside a dialogue.
#pragma once
#include <string>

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
// routine and saying why no answer came (the input has ended, or standard input cannot
// be read, with the system's reason), then the run ends as after 9999 with exit status 1.
[[noreturn]] void input_ended(const char* routine);

// A line of the answers (line lineno of the file, or of the standard input when file is
// empty) has passed answer_line_bound characters: error frame, then the run ends as at
// the end of input.
[[noreturn]] void answer_line_too_long(const std::string& file, int lineno);

}  // namespace torvanik
