// A file written through the unit table in place of another (the defaults files): the
// old file stays until the new text is whole.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/xattrs.h"

namespace torvanik {

// How the file named is replaced:
//  - a plain regular file with one link, in a folder that takes a new file (or a file that
//    does not exist yet): the new text is written to a new file beside it, which takes the
//    old file's owner, group, permissions and extended attributes (its access control
//    list, user.* notes, security labels), all read back and compared; once the text is
//    whole, the new file is checked again (a write can take a set-user-ID bit or a
//    capability), synced, and renamed over the old one; the folder is synced after the
//    rename. The new file has no name while it is written (O_TMPFILE), so that a run
//    killed then leaves nothing: it is named only once whole and synced, and renamed at
//    once (a file that did not exist is given its own name straight away). The naming and
//    the rename are made by a short-lived child that holds back every signal it may, so
//    that a run killed between them leaves nothing either: the child ends the pair, and
//    tells how it went (the step, the error number) through a pipe; its end is waited for
//    whatever the disposition of SIGCHLD; a child killed has its name removed, and the
//    old file is left as it was (EINTR). Where no child can be made, the run makes the
//    pair itself. Where the file system makes no file without a name, it is a temporary
//    file named beside (NAME.tmpPID) from the start, made open to no one but this
//    process's user (mode 600) until it has the old file's owner, attributes and
//    permissions; a descriptor lent to another file (lending.h) gives that name to a file
//    with none first;
//  - where the file renamed would not be what the old one was, or cannot take its place,
//    written in place, safely: the new bytes are written over the old ones and the file is
//    then cut to their length, so that a write refused at its first byte leaves the old
//    file as it was. So are a file with more than one link; a folder that takes no new
//    file, or has no inode or no room left for one (when the file is made or named); a
//    new file that cannot be given the old one's owner, group, permissions or any of its
//    attributes (a user who may write a file of another user, but not give one away; an
//    attribute that the file system or the user may not set), or whose attributes cannot
//    be read; and a rename that is refused (a file mounted on its own: EBUSY, EXDEV; a
//    sticky folder, where only a file's owner may replace it: EPERM, EACCES); in the
//    last cases the text written beside is copied, its name removed first;
//  - a device: written as it is, from its start;
//  - a named pipe or a socket: refused at once (a named pipe would wait for a reader), and
//    left as it is; so is one that another program puts in the old file's place before it
//    is opened to be written over.
// A symbolic link is followed to its target; one that leads nowhere makes its target (the
// link stays), and links without end are refused (ELOOP).
class Replacement {
 public:
  // The descriptor that the new text is written to (written and read: a text written
  // beside may have to be copied); -1 with errno set when the file cannot be replaced
  // (it could not be written in place either).
  int open(const std::string& path);
  // The file that the descriptor writes: where a lent descriptor is opened again (a file
  // with no name is given one before its descriptor is lent).
  const std::string& written() const { return beside() ? temp_ : target_; }
  // Before the descriptor fd is closed to be lent: a file written beside with no name is
  // given its temporary name. False when it could not be (its descriptor is not lent).
  bool name_before_lending(int fd);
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
  // After an open that failed: the type of the named pipe or socket that was refused (0
  // for another failure).
  mode_t refused_type() const { return refused_type_; }

 private:
  enum class Way { none, beside, in_place, as_is };
  // The names beside the old file that the new one may take, in turn (a file may hold one).
  std::vector<std::string> temp_names() const;
  // The permissions that the new file beside is made with.
  mode_t made_mode() const;
  // The new file beside: with no name; or, where the file system makes none, named.
  int open_unnamed();
  int open_named();
  // True when the file of fd has the old file's owner, group, permissions and attributes.
  bool carries(int fd) const;
  // Gives them to it. 0, or the system's error number of what could not be given.
  int carry_over(int fd) const;
  // The new file takes the old one's name. 0, or the system's error number; refused: it
  // cannot here, but the old file can be written over.
  int take_place(int fd, bool& refused);
  int open_old();
  int open_in_place();
  int copy_in_place(int from);
  int end_in_place(int fd, off_t at, bool reached, int error);
  Way way_ = Way::none;
  std::string target_;  // the file replaced (its symbolic links followed)
  std::string temp_;    // written beside it (empty while it has no name)
  bool unnamed_ = false;  // the file written beside has no name yet
  bool exists_ = false;   // the file replaced exists
  struct stat old_ {};    // and was this
  Xattrs attrs_;          // with these attributes
  bool kept_ = false;
  mode_t refused_type_ = 0;
};

}  // namespace torvanik
