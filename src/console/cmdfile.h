// Command files (main menu 5000) and output levels (main menu 5100).
//
// While a command file is open, the standard input unit of iocom reads it (unit 15) and
// output level 2 is off; the pauses of frames keep reading the keyboard. Ending it gives
// the input back to the keyboard and switches level 2 on.
#pragma once
#include <string>
#include <string_view>

namespace torvanik {

// Main menu 5000: 5001 start a command file, 5002 end it and continue, 5003 end it and
// quit (irep comes back 9999), 99 back. fname: the command file name (20 characters in
// the main program), receives the base name of the opened file. mode 1 makes an unknown
// choice an unrecoverable error.
void altsio2(std::string& fname, int& irep, int mode);
// Opens the command file (mode handed to opef1) and redirects the standard input to it.
void beginaltsi2(std::string& fname, int mode);
// Closes the command file and gives the input back to the keyboard (fname only shown).
void endaltsi2(std::string_view fname, int mode);

// Main menu 5100: the three output-level switches.
void moutputn();
// One output level (1..3): modes 2/3 start from the stored switch, even modes show the
// dialogue; the switch of that level is then set to lval.
void moutput1(bool& lval, int level, int inter);

// A command file ended before 5002/5003: warning frame, then exactly what 5002 does
// (file closed, input back on the keyboard, output level 2 on).
void cmdfile_ended();

}  // namespace torvanik
