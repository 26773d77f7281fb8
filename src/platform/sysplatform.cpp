/*
 * Answers questions about the current time, the user, the host and the machine, either from Linux
 * or from fixed answers set in the global sysoverrides. Each public query passes its SysFixed slot
 * and a live reader to answer(), which returns a fixed value, reports failure, or calls the
 * reader. The live readers use uname, /proc/cpuinfo, the password database and the system clocks.
 * Each query has its own fallback: the epoch for the date, an empty name, status -5551, zero clock
 * fields, or -1 seconds.
 */
#include "platform/sysplatform.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <string>

namespace torvanik {

SysOverrides sysoverrides;

// Assigning a default-built object puts every slot back to live with a default value.
void SysOverrides::clear() { *this = SysOverrides{}; }

namespace {

// A fixed slot returns its value without asking the system, and a failing slot returns false
// without changing out.
template <typename T, typename F>
bool answer(const SysFixed<T>& o, T& out, F live) {
  if (o.state == SysFixed<T>::fixed) {
    out = o.value;
    return true;
  }
  if (o.state == SysFixed<T>::fail) return false;
  return live(out);
}

// Processor family from the machine name: 10 for the x86 family, 2 PowerPC, 1 68K.
bool live_family(int& r) {
  struct utsname u {};
  if (uname(&u) != 0) return false;
  const std::string m = u.machine;
  // "i?86" names such as "i686" match by length 4, a leading 'i' and a trailing "86".
  if (m == "x86_64" || m == "amd64" || (m.size() == 4 && m[0] == 'i' && m.substr(2) == "86")) {
    r = 10;
  } else if (m.rfind("ppc", 0) == 0 || m.rfind("powerpc", 0) == 0) {
    r = 2;
  } else if (m == "m68k") {
    r = 1;
  } else {
    r = 0;  // a family the table does not know
  }
  return true;
}

// Processor clock in MHz from the first "cpu MHz" line of /proc/cpuinfo.
bool live_mhz(int& r) {
  std::ifstream f("/proc/cpuinfo");
  std::string line;
  while (std::getline(f, line)) {
    // Only the first "cpu MHz" line is used: if it has no colon or no number, no later line is
    // tried.
    if (line.rfind("cpu MHz", 0) != 0) continue;
    const auto colon = line.find(':');
    if (colon == std::string::npos) return false;
    try {
      const double mhz = std::stod(line.substr(colon + 1));
      if (!(mhz >= 1.0 && mhz < 2.0e9)) return false;
      // A value such as "2400.000" is rounded to 2400. The range check rejects zero, NaN and
      // values too large for int.
      r = static_cast<int>(std::lround(mhz));
      return true;
    } catch (...) {
      return false;
    }
  }
  return false;
}

// Major, minor and bug-fix numbers of the kernel release ("6.1.0-18-amd64" gives 6, 1, 0).
bool live_release(int which, int& r) {
  struct utsname u {};
  if (uname(&u) != 0) return false;
  const char* p = u.release;
  // Each field is read in order until field `which` is reached. With "6.1.0-18-amd64" and which 3,
  // the reader passes "6." and "1." and stops after 0. With "6.1", field 3 fails because the text
  // ends where a '.' is needed.
  for (int k = 1; k <= 3; ++k) {
    if (*p < '0' || *p > '9') return false;
    long v = 0;
    while (*p >= '0' && *p <= '9') {
      v = v * 10 + (*p - '0');
      if (v > 2147483647L) return false;
      ++p;
    }
    if (k == which) {
      r = static_cast<int>(v);
      return true;
    }
    if (*p != '.') return false;
    ++p;
  }
  return false;
}

// "cput" and "pclk" are answered only when a test fixes them.
bool no_answer(int&) { return false; }

}  // namespace

SysDateTime sys_localtime() {
  SysDateTime d{};
  if (answer(sysoverrides.now, d, [](SysDateTime& out) {
        std::time_t t = std::time(nullptr);
        std::tm tm {};
        if (t == static_cast<std::time_t>(-1) || !localtime_r(&t, &tm)) return false;
        out = SysDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                          tm.tm_hour,        tm.tm_min,     tm.tm_sec};
        return true;
      }))
    return d;
  return SysDateTime{1970, 1, 1, 0, 0, 0};
}

bool sys_login(std::string& name) {
  name.clear();
  return answer(sysoverrides.login, name, [](std::string& out) {
    if (const char* l = getlogin(); l && *l) {
      out = l;
      return true;
    }
    if (const struct passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name) {
      out = pw->pw_name;
      return true;
    }
    return false;
  });
}

bool sys_nodename(std::string& name) {
  name.clear();
  return answer(sysoverrides.nodename, name, [](std::string& out) {
    struct utsname u {};
    if (uname(&u) != 0) return false;
    out = u.nodename;
    return true;
  });
}

int sys_query(std::string_view selector, int& response) {
  int r = 0;
  bool ok = false;
  // An unknown selector matches no branch, so ok stays false and the call returns the failure
  // status.
  if (selector == "sysa") ok = answer(sysoverrides.sysa, r, live_family);
  else if (selector == "cput") ok = answer(sysoverrides.cput, r, no_answer);
  else if (selector == "mclk") ok = answer(sysoverrides.mclk, r, live_mhz);
  else if (selector == "pclk") ok = answer(sysoverrides.pclk, r, no_answer);
  else if (selector == "sys1") ok = answer(sysoverrides.sys1, r, [](int& o) { return live_release(1, o); });
  else if (selector == "sys2") ok = answer(sysoverrides.sys2, r, [](int& o) { return live_release(2, o); });
  else if (selector == "sys3") ok = answer(sysoverrides.sys3, r, [](int& o) { return live_release(3, o); });
  if (!ok) {
    response = 0;
    return -5551;  // the selector has no answer on this system
  }
  response = r;
  return 0;
}

void system_clock(int& count, int& rate, int& countmax) {
  SysClock c{};
  if (answer(sysoverrides.clock, c, [](SysClock& out) {
        // The origin is set on the first live reading, so the count starts near 0. It is reduced
        // modulo 2^31 to stay within countmax.
        static const auto first = std::chrono::steady_clock::now();
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - first)
                            .count();
        out = SysClock{static_cast<int>(static_cast<std::int64_t>(us) % 2147483648LL), 1000000,
                       2147483647};
        return true;
      })) {
    count = c.count;
    rate = c.rate;
    countmax = c.countmax;
    return;
  }
  count = 0;
  rate = 0;
  countmax = 0;
}

void cpu_time(float& seconds) {
  float s = 0.0f;
  if (!answer(sysoverrides.cputime, s, [](float& out) {
        struct timespec ts {};
        if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts) != 0) return false;
        out = static_cast<float>(static_cast<double>(ts.tv_sec) +
                                 static_cast<double>(ts.tv_nsec) * 1.0e-9);
        return true;
      }))
    s = -1.0f;  // Fortran cpu_time's answer where no processor time is available
  seconds = s;
}

}  // namespace torvanik
