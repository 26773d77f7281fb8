// Command files: the standard input unit switched to a file of answers.
#pragma once

namespace torvanik {

// A command file ended before 5002/5003: warning frame, then exactly what 5002 does
// (file closed, input back on the keyboard, output level 2 on).
void cmdfile_ended();

}  // namespace torvanik
