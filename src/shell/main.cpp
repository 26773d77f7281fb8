// torvanik main program (both executables).
#include <cstdio>

#include "console/iocom.h"
#include "console/runstop.h"

int main() {
  using namespace torvanik;
  try {
    initsio2(5);
  } catch (const RunStop& s) {
    return s.status;
  }
  return 0;
}
