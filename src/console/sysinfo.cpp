#include "console/sysinfo.h"

namespace torvanik {

void date10_time8(std::string& date, std::string& time) { date = "1970-01-01"; time = "00:00:00"; }
void username(std::string& name) { name.assign(name.empty() ? 10 : name.size(), ' '); }
void hostname(std::string& name) { name.assign(name.empty() ? 35 : name.size(), ' '); }
void osversion(std::string& text) { text.assign(text.empty() ? 13 : text.size(), ' '); }
void hardinfo(std::string& text) { text.assign(text.empty() ? 30 : text.size(), ' '); }

}  // namespace torvanik
