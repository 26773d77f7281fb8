// A known machine for tests of the run information: user "geo", the given host,
// 2024-09-14 08:05:31, Linux 6.1.0 on an x86 processor at 2400 MHz. Everything the
// platform layer is not told stays live; clear() makes it all live again.
#pragma once
#include <string>

#include "platform/sysplatform.h"

namespace torvanik::testsupport {

inline void fixed_machine(const std::string& host = "rig7") {
  sysoverrides.clear();
  sysoverrides.login.set("geo");
  sysoverrides.nodename.set(host);
  sysoverrides.now.set({2024, 9, 14, 8, 5, 31});
  sysoverrides.sys1.set(6);
  sysoverrides.sys2.set(1);
  sysoverrides.sys3.set(0);
  sysoverrides.sysa.set(10);
  sysoverrides.mclk.set(2400);
}

}  // namespace torvanik::testsupport
