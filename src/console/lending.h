// Too many open files: a file being written lends its descriptor to an opening that finds
// none left, and takes it back at its next write, only when it is still the file that the
// run left.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>

namespace torvanik {

struct UnitRec;

// A file written whose descriptor was lent to another opening: which file it is and what
// the run last left in it (another file made under its name may have the same device and
// inode numbers: a deleted file's inode number is given to the next file made), where
// the next write goes on, and how the file was opened.
struct Parked {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{}, ctime{};
  off_t at = 0;
  int flags = 0;  // the access mode and O_APPEND
  // True when st is the file as the run left it.
  bool same_file(const struct stat& st) const;
};

namespace lending {

// No descriptor left (EMFILE, ENFILE): error numbers of an opening that lending can mend.
bool out_of_descriptors(int e);
// One file being written, other than `keep`, lends its descriptor, or else the holder of a
// spare one (set_descriptor_lender) gives it up; false when none can.
bool lend_descriptor(const UnitRec* keep);
// A lent descriptor is taken back before the file of u is touched; false when the file is
// lost to the run (no descriptor, or another program changed it: then the unit table's
// own frame says so).
bool ready(UnitRec& u);

}  // namespace lending
}  // namespace torvanik
