// Holds a write lease on a file, as a file server does for a client that caches it, and
// gives it up when the system asks (the script tests of a defaults file under a lease).
//   torvanik_lease FILE
// Prints "leased" once the lease is held, then waits (30 s at most) to be asked for it;
// exits 0 once it was asked and gave it up, 77 where the machine gives no lease, 1 else.
#include <cstdio>

#include "file_peers.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: torvanik_lease FILE\n");
    return 2;
  }
  files_test::LeaseHolder holder(argv[1]);
  if (!holder.held()) return 77;
  std::printf("leased\n");
  std::fflush(stdout);
  return holder.given_up() ? 0 : 1;
}
