// The list-directed reader's view of the unit table: the current line of a unit.
#pragma once
#include <cstddef>
#include <string>

namespace torvanik {

// The longest line that one read takes (far above any line the program's files hold);
// the rest of a longer line is skipped. A quoted text is cut at the same length.
inline constexpr std::size_t kMaxLine = 65536;

// The characters that end a value of a list-directed record: blank, tab, comma, slash.
inline bool list_separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }

// The line that the list-directed reader works through on a unit (kept from one READ to
// the next until the unit is closed).
std::string& unit_record(int unit);

}  // namespace torvanik
