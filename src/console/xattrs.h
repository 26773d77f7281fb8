// The extended attributes of a file: its access control lists (system.posix_acl_access),
// its user.* notes, its security labels. A file replaced whole is given all of them.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace torvanik {

// Names and values, sorted by name.
using Xattrs = std::vector<std::pair<std::string, std::string>>;

// The attributes of the file named (its symbolic links followed), or of a descriptor, that
// this user may see. 0, or the system's error number of a list or a value that could not
// be read; a file system that keeps no attribute (ENOTSUP) gives none.
int xattrs_of(const std::string& path, Xattrs& out);
int xattrs_of(int fd, Xattrs& out);

// The file of fd is given exactly the attributes `want`: each one that it lacks set, any
// other removed. 0, or the system's error number of the first one that could not be set
// or removed (the caller reads them back to check them).
int give_xattrs(int fd, const Xattrs& want);

}  // namespace torvanik
