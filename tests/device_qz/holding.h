// What the test process holds (its open descriptors and its threads), looked at until it
// is back to an earlier count: an opening that ends its dial leaves neither behind.
#pragma once
#include <dirent.h>

#include "eventually.h"

namespace qztest {

struct Holding {
  int descriptors = 0, threads = 0;
  bool operator<=(const Holding& o) const {
    return descriptors <= o.descriptors && threads <= o.threads;
  }
};

inline int entries(const char* dir) {
  int n = 0;
  if (DIR* d = opendir(dir)) {
    while (dirent* e = readdir(d)) n += e->d_name[0] != '.';
    closedir(d);
  }
  return n;
}

inline Holding holding() {
  return {entries("/proc/self/fd"), entries("/proc/self/task")};
}

// What the process holds once it is back to `before`, or what it still held after
// testwait::kPatience (a thread that has ended, even one joined, may be listed a moment
// longer).
inline Holding back_to(const Holding& before) {
  Holding now;
  testwait::eventually([&] {
    now = holding();
    return now <= before;
  });
  return now;
}

// The threads of the process once they are `n`, or as many as there still are after
// testwait::kPatience.
inline int threads_once(int n) {
  int now = 0;
  testwait::eventually([&] {
    now = holding().threads;
    return now == n;
  });
  return now;
}

}  // namespace qztest
