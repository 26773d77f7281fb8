// Writing a whole buffer to a descriptor: the write buffers of the unit table and the
// copy of a file replaced whole.
#pragma once
#include <cstddef>

namespace torvanik {

// Writes n bytes from p to descriptor fd, going on after a write that was interrupted or
// took only part; done receives the bytes written. 0, or the system's error number of the
// write that failed (EIO for a write that took nothing and gave no reason).
int write_all(int fd, const char* p, std::size_t n, std::size_t& done);

}  // namespace torvanik
