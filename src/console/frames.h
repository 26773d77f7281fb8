// Message frames (error, warning) and menu frames.
#pragma once
#include <string_view>

namespace torvanik {

void errorhead(std::string_view name, std::string_view version, std::string_view date);
void errortail00();
void warninghead(std::string_view name, std::string_view version, std::string_view date);
void warningtail00();
void submenuhead(std::string_view name, std::string_view version, std::string_view date);
void mainmenuhead(std::string_view name, std::string_view version, std::string_view date);
void menutail();

// The pause of frame tails: prompt on the error output unit, one line read from
// the error input unit. End of input counts as Return.
void framepause();

}  // namespace torvanik
