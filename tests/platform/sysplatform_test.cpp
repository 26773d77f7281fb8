// The system-information layer on this machine: real answers, and fixed answers
// replacing them.
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "console/sysinfo.h"
#include "platform/sysplatform.h"

using namespace torvanik;

namespace {
// Drops only trailing blanks, because the layer hands back fixed-width fields padded with spaces;
// leading blanks are kept and would fail the comparisons.
std::string trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
// True only when some line of /proc/cpuinfo begins with "cpu MHz"; a file that cannot be opened
// reads no lines and gives false, so the speed check is skipped.
bool cpuinfo_has_mhz() {
  std::ifstream f("/proc/cpuinfo");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("cpu MHz", 0) == 0) return true;
  return false;
}
}  // namespace

TEST(SysPlatform, RealAnswersOnThisMachine) {
  // Removes every fixed answer, so each query below reaches the real system.
  sysoverrides.clear();
  struct utsname u {};
  ASSERT_EQ(uname(&u), 0);

  std::string host;
  hostname(host);
  // The layer's host name is compared with the kernel's node name cut to 35 characters.
  EXPECT_EQ(trim(host), std::string(u.nodename).substr(0, 35));

  std::string os;
  osversion(os);
  int a = 0, b = 0, c = 0;
  ASSERT_EQ(std::sscanf(u.release, "%d.%d.%d", &a, &b, &c), 3) << u.release;
  // Expected text is "Linux" and the first three release numbers, cut to 13 characters; a release
  // "6.1.0-13" gives "Linux6.1.0".
  EXPECT_EQ(trim(os), ("Linux" + std::to_string(a) + "." + std::to_string(b) + "." +
                       std::to_string(c)).substr(0, 13));

  std::string hard;
  hardinfo(hard);
  const std::string m = u.machine;
  if (m == "x86_64" || m == "i686" || m == "i386") {
    EXPECT_EQ(hard.substr(0, 4), "i86-") << hard;
  }
  if (cpuinfo_has_mhz()) {
    const std::string t = trim(hard);
    // The trimmed text must end in a GHz or MHz unit and must not contain "?MHz".
    EXPECT_TRUE(t.size() > 3 && (t.substr(t.size() - 3) == "GHz" || t.substr(t.size() - 3) == "MHz"))
        << t;
    EXPECT_EQ(t.find("?MHz"), std::string::npos) << t;
  }

  std::string user;
  username(user);
  std::string login;
  // The user name is checked only when a login name can be found, against its first 10 characters.
  if (sys_login(login)) {
    EXPECT_EQ(trim(user), login.substr(0, 10));
  }

  std::string date, time;
  date10_time8(date, time);
  ASSERT_EQ(date.size(), 10u);
  ASSERT_EQ(time.size(), 8u);
  // Separators sit where a 4-2-2 date and a 2-2-2 time put them.
  EXPECT_EQ(date[4], '-');
  EXPECT_EQ(date[7], '-');
  EXPECT_EQ(time[2], ':');
  EXPECT_EQ(time[5], ':');
}

TEST(SysPlatform, ClockAndCpuTime) {
  sysoverrides.clear();
  int c0 = 0, rate = 0, cmax = 0;
  system_clock(c0, rate, cmax);
  // Rate and maximum are fixed values; only the count comes from the system.
  EXPECT_EQ(rate, 1000000);
  EXPECT_EQ(cmax, 2147483647);
  EXPECT_GE(c0, 0);
  float t0 = 0.0f;
  cpu_time(t0);
  EXPECT_GE(t0, 0.0f);
  volatile double x = 0.0;
  // The volatile store keeps the loop from being dropped, so both the clock and the CPU time move
  // on before the second reading.
  for (int i = 0; i < 20000000; ++i) x = x + 1.0e-9 * i;
  int c1 = 0;
  system_clock(c1, rate, cmax);
  float t1 = 0.0f;
  cpu_time(t1);
  EXPECT_GT(c1, c0);
  EXPECT_GT(t1, t0);
}

TEST(SysPlatform, FixedAnswersReplaceTheSystem) {
  sysoverrides.clear();
  // The three stored values come back in the order count, rate, maximum.
  sysoverrides.clock.set(SysClock{5, 1000, 99});
  sysoverrides.cputime.set(1.5f);
  sysoverrides.sysa.set(2);
  int count = 0, rate = 0, cmax = 0;
  system_clock(count, rate, cmax);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(rate, 1000);
  EXPECT_EQ(cmax, 99);
  float t = 0.0f;
  cpu_time(t);
  EXPECT_EQ(t, 1.5f);
  int r = 0;
  EXPECT_EQ(sys_query("sysa", r), 0);
  EXPECT_EQ(r, 2);
  EXPECT_NE(sys_query("nope", r), 0);
  // A failing clock hands back rate 0.
  sysoverrides.clock.make_fail();
  system_clock(count, rate, cmax);
  EXPECT_EQ(rate, 0) << "no clock: rate 0";
  sysoverrides.clear();
  system_clock(count, rate, cmax);
  EXPECT_EQ(rate, 1000000);
}
