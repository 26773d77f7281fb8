// Reading one answer line from the standard input unit, with the end-of-input rules
// shared by every question and menu.
#pragma once
#include <string>
#include <string_view>

namespace torvanik {

// Reads one line from iocom.insunit. When a command file ends before it was closed
// by its own commands, a warning frame is written, the file is closed as 5002 does
// and the line is read again from the keyboard. At the end of the keyboard input the
// run ends (error frame naming `routine`, then as after 9999, exit status 1).
std::string readanswer(std::string_view routine);

// As readanswer, but when a command file has just ended (and was closed as 5002 does)
// it returns false without reading: the caller asks its question again, now at the
// keyboard. values: the caller takes values from the whole line, and tells the frame of a
// command file's line cut at the line bound (rline_values, unit_tell_cut).
bool askanswer(std::string& line, std::string_view routine, bool values = false);

// A pause read as an answer (the wait for Return of a closing plot): as askanswer, but
// at the end of the keyboard input the line is empty and true is returned, as Return.
bool askpause(std::string& line);

}  // namespace torvanik
