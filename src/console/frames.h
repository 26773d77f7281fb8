// Message frames (error, warning) and menu frames.
#pragma once
#include <initializer_list>
#include <string_view>

namespace torvanik {

void errorhead(std::string_view name, std::string_view version, std::string_view date);
void errortail00();
void warninghead(std::string_view name, std::string_view version, std::string_view date);
void warningtail00();
void submenuhead(std::string_view name, std::string_view version, std::string_view date);
void mainmenuhead(std::string_view name, std::string_view version, std::string_view date);
void menutail();

// The error frame of a file that could not be written whole: the head naming the routine
// that wrote it, the lines that name the file, "could not be written whole", the reason
// (the system's text, as unit_fault gives it), "==> THE " what " IS INCOMPLETE" ("FILE",
// or "PLOT FILE" for a plot), and the tail of a machine failure (no pause). The body lines
// go to the standard output unit, each after one blank.
void incompleteframe(std::string_view name, std::string_view version, std::string_view date,
                     std::initializer_list<std::string_view> filelines, std::string_view reason,
                     std::string_view what = "FILE");

// The error frame of a file to be written that the machine could not make or open (no
// room left, too many open files, an I/O error, no memory), or that could not be opened for
// a reason of the user's where no dialogue asks for another name (the window's defaults
// file: links without end, a read-only disk): the head naming the routine,
// the lines that name the file, the reason (the system's text), "==> THE FILE IS NOT
// WRITTEN", and the tail of a machine failure (no pause). The body lines go to the standard
// output unit, each after one blank.
void unmadeframe(std::string_view name, std::string_view version, std::string_view date,
                 std::initializer_list<std::string_view> filelines, std::string_view reason);

// The error frame of a file replaced whole that could not be written whole, so that the
// file named was left as it was: as incompleteframe, with the last line "==> THE FILE IS
// LEFT AS IT WAS".
void keptframe(std::string_view name, std::string_view version, std::string_view date,
               std::initializer_list<std::string_view> filelines, std::string_view reason);

// The error frame of a file being written that another program deleted, replaced or
// changed while its descriptor was lent (too many open files): the lines that name the
// file, the line that says so, "==> NOTHING MORE IS WRITTEN INTO IT", and the tail of a
// machine failure (no pause).
void changedframe(std::string_view name, std::string_view version, std::string_view date,
                  std::initializer_list<std::string_view> filelines);

// Closes the plot defaults file written on `unit` and says how it went: `done` when it
// was written whole; else the frame (naming "Plot defaults file" and its name, and the
// reason) of a file left as it was or of an incomplete one, unless the unit table told the
// failure already.
void defaultsclosed(int unit, std::string_view name, std::string_view version,
                    std::string_view date, std::string_view done);

// The tail of an error frame that reports a failure of the machine (a file not written
// whole, a plot window that could not be opened or was lost): no pause, no answer is
// read. An answers file cannot foresee such a failure, so the frame must not take one of
// its lines: the run goes on asking exactly what the same run without the failure asks.
void failuretail();

// What made every value of a sample unknown, for the frame that refuses it: the values
// themselves, or the depths of their rows (a window none of whose rows has a known depth:
// its values, known or not, lie on no depth and are left out).
enum class Unknowncause { values, depths };

// The line of such a frame that says so: "==> ALL DATA UNKNOWN", or "==> ALL DEPTHS
// UNKNOWN" where the depths are the cause.
std::string_view unknownsaid(Unknowncause cause);

// The tail of a frame that an unknown value of the data can bring about (a statistic, a
// histogram or a search left with nothing known to work on). A frame that comes only
// because every value it needed was unknown is no fault of the answers, which cannot
// foresee it: it asks nothing (as failuretail), so that an answers file stays in step. Any
// other waits for its Return, as errortail00 does, or warningtail00 for a warning frame.
void unknowntail(bool allunknown, bool warning = false);

// The pause of frame tails: prompt on the error output unit, one line read from
// the error input unit. End of input counts as Return.
void framepause();

}  // namespace torvanik
