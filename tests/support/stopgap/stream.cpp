// The stream side of the preloaded library, apart from its interposed calls (whose
// standard header it needs).
#include <cstdio>

// The descriptor of a stream whose read buffer is empty (its next character comes from
// the descriptor), or -1.
extern "C" int stopgap_refill_fd(FILE* fp) {
  if (fp->_IO_read_ptr < fp->_IO_read_end) return -1;
  return fileno(fp);
}
