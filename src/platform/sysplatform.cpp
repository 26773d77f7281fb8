#include "platform/sysplatform.h"

namespace torvanik {

SysOverrides sysoverrides;

void SysOverrides::clear() { *this = SysOverrides{}; }

SysDateTime sys_localtime() { return SysDateTime{1970, 1, 1, 0, 0, 0}; }
bool sys_login(std::string& name) { name.clear(); return false; }
bool sys_nodename(std::string& name) { name.clear(); return false; }
int sys_query(std::string_view, int& response) { response = 0; return -1; }
void system_clock(int& count, int& rate, int& countmax) { count = 0; rate = 1000000; countmax = 2147483647; }
void cpu_time(float& seconds) { seconds = 0.0f; }

}  // namespace torvanik
