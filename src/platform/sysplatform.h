// System information and clocks from the operating system (Linux): the one place where
// the program asks the system about the moment, the user and the machine.
//
// Every query can be given a fixed answer (or made to fail) through `sysoverrides`, so
// that the texts built from them can be checked with known answers.
#pragma once
#include <string>
#include <string_view>

namespace torvanik {

// A fixed answer for one query: live (ask the system), a fixed value, or a failure.
template <typename T>
struct SysFixed {
  enum State { live, fixed, fail };
  State state = live;
  T value{};
  void set(T v) { state = fixed; value = v; }
  void make_fail() { state = fail; }
  void clear() { state = live; value = T{}; }
};

struct SysDateTime {
  int year, month, day, hour, minute, second;
};

struct SysClock {
  int count, rate, countmax;
};

// The answers tests may fix. Numeric machine queries are named by their four-character
// selectors:
//   "sysa" processor family (1 68K, 2 PowerPC, 10 Intel x86; other values unknown)
//   "cput" processor model code
//   "mclk" processor clock in MHz          "pclk" processor clock in Hz
//   "sys1", "sys2", "sys3" major, minor and bug-fix numbers of the system (kernel) release
struct SysOverrides {
  SysFixed<std::string> login;     // login name
  SysFixed<std::string> nodename;  // host name
  SysFixed<SysDateTime> now;       // local calendar date and time
  SysFixed<SysClock> clock;        // system clock reading
  SysFixed<float> cputime;         // processor time used, seconds
  SysFixed<int> sysa, cput, mclk, pclk, sys1, sys2, sys3;
  void clear();                    // everything live again
};
extern SysOverrides sysoverrides;

// Local date and time (never fails; the epoch when the system gives nothing).
SysDateTime sys_localtime();
// Login name of the user; failing that, the name of the password entry of the user id.
// False when neither is known.
bool sys_login(std::string& name);
// Host name (uname node name). False when the call fails.
bool sys_nodename(std::string& name);
// One machine query by selector (see SysOverrides). Returns 0 and sets response when
// answered, a non-zero status when the system cannot answer it.
int sys_query(std::string_view selector, int& response);

// System clock: microseconds since the first reading of the run, rate 1000000,
// maximum 2147483647; the count wraps when it passes the maximum.
void system_clock(int& count, int& rate, int& countmax);
// Processor time used by the process so far, in seconds.
void cpu_time(float& seconds);

}  // namespace torvanik
