// A file written through the unit table in place of another (the defaults files): the
// old file stays until the new text is whole.
#pragma once
#include <sys/types.h>

#include <cstdio>
#include <string>

namespace torvanik {

// How the file named is replaced:
//  - a plain regular file with one link, in a folder that takes a new file (or a file that
//    does not exist yet): the new text is written to a temporary file beside it, which
//    takes the old file's owner, group and permissions, is synced, and is renamed over it;
//    the folder is synced after the rename;
//  - where the file renamed would not be what the old one was, or cannot take its place,
//    written in place, safely: the new bytes are written over the old ones and the file is
//    then cut to their length, so that a write refused at its first byte leaves the old
//    file as it was. So are a file with more than one link; a folder that takes no new
//    file, or has no inode or no room left for one; a new file that cannot be given the
//    old one's owner or group (a user who may write a file of another user, but not give
//    one away); and a rename that is refused (a file mounted on its own: EBUSY, EXDEV; a
//    sticky folder, where only a file's owner may replace it: EPERM, EACCES), after which
//    the text written beside is copied;
//  - no regular file (a device): written as it is, from its start.
// A symbolic link is followed to its target; one that leads nowhere makes its target (the
// link stays), and links without end are refused (ELOOP).
class Replacement {
 public:
  // The descriptor that the new text is written to (written and read: a text written
  // beside may have to be copied); -1 with errno set when the file cannot be replaced
  // (it could not be written in place either).
  int open(const std::string& path);
  // The file that the descriptor writes: where a lent descriptor is opened again.
  const std::string& written() const { return beside() ? temp_ : target_; }
  bool beside() const { return way_ == Way::beside; }
  // Ends the writing (everything sent to the descriptor of fp; `error`: the system's error
  // number of a write that failed, 0 when none did; `reached`: some of the new text
  // reached the descriptor) and closes fp. 0 when the new text is in place; else the error
  // that kept it out (the temporary file is removed), or that the folder met when it
  // stored the rename.
  int finish(std::FILE* fp, int error, bool reached);
  // The writing stops before the closing (`reached` as for finish): true when the old file
  // is as it was (the new text was written beside, or none of it reached the file).
  bool untouched(bool reached) const;
  // The run ends before the closing: the file written beside is removed.
  void abandon();
  // After a finish that failed: the old file was left as it was.
  bool kept() const { return kept_; }

 private:
  enum class Way { none, beside, in_place, as_is };
  int open_in_place();
  int copy_in_place(int from);
  int end_in_place(int fd, off_t at, bool reached, int error);
  Way way_ = Way::none;
  std::string target_;  // the file replaced (its symbolic links followed)
  std::string temp_;    // written beside it
  bool kept_ = false;
};

}  // namespace torvanik
