// Lending the descriptor of a file being written, and taking it back.
//
// A file being written needs its descriptor only while its buffer goes out. When an
// opening finds no descriptor left (EMFILE, ENFILE), one file being written lends its
// own: what waits for it is sent, it is closed, and the next write opens it again where
// it stopped, only when it is the same file as the run left it (Parked). The run then
// goes on with every file whole where a closed descriptor would have cost a file.
#include "console/lending.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/open_no_wait.h"
#include "console/questions.h"
#include "console/unit_table.h"

namespace torvanik {

bool Parked::same_file(const struct stat& st) const {
  return st.st_dev == dev && st.st_ino == ino && st.st_size == size &&
         st.st_mtim.tv_sec == mtime.tv_sec && st.st_mtim.tv_nsec == mtime.tv_nsec &&
         st.st_ctim.tv_sec == ctime.tv_sec && st.st_ctim.tv_nsec == ctime.tv_nsec;
}

namespace {

DescriptorLender g_lender = nullptr;

// Lends the descriptor of the file written on u; false when u cannot lend it (no regular
// file, or the place in it is unknown).
bool park(UnitRec& u) {
  if (!u.fp || !u.w.active() || u.w.parked()) return false;
  u.w.send();
  const int fd = fileno(u.fp);
  // A file written beside with no name would be lost with its descriptor.
  if (u.replaces && !u.replacement.name_before_lending(fd)) return false;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const off_t at = lseek(fd, 0, SEEK_CUR);
  const int fl = fcntl(fd, F_GETFL);
  if (at < 0 || fl < 0) return false;
  if (std::fclose(u.fp) != 0) u.w.fail(errno);
  u.fp = nullptr;
  u.parked = {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim, at,
              fl & (O_ACCMODE | O_APPEND)};
  u.w.park();
  return true;
}

// How a taking back went: the file is written again; or lost for want of a descriptor or
// of the machine (error); or changed by another program (deleted, replaced, written).
enum class TakeBack { taken, lost, changed };

// Opens the file of u again where its writing stopped.
TakeBack take_back(UnitRec& u, int& error) {
  const std::string& path = u.replaces ? u.replacement.written() : u.name;
  const int flags = u.parked.flags | O_CLOEXEC;
  // A named pipe put in the file's place meanwhile is another program's doing, and must
  // not make the run wait for a reader.
  mode_t refused_type = 0;
  int fd = open_no_wait(path.c_str(), flags, 0, refused_type);
  if (fd < 0 && lending::out_of_descriptors(errno) && lending::lend_descriptor(&u))
    fd = open_no_wait(path.c_str(), flags, 0, refused_type);
  if (fd < 0) {
    error = errno;
    // Gone, or no longer ours to write: another program's doing.
    return UnitOpen::refused(UnitOpen::Refusal::system, error).machine() ? TakeBack::lost
                                                                         : TakeBack::changed;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    error = errno;
    ::close(fd);
    return TakeBack::lost;
  }
  std::FILE* f = nullptr;
  const bool append = (u.parked.flags & O_APPEND) != 0;
  const bool same = u.parked.same_file(st);
  if (same && (append || lseek(fd, u.parked.at, SEEK_SET) == u.parked.at))
    f = fdopen(fd, append ? "ab" : "wb");
  if (!f) {
    error = errno;
    ::close(fd);
    return same ? TakeBack::lost : TakeBack::changed;
  }
  u.fp = f;
  u.w.resume(fd);
  return TakeBack::taken;
}

// A file that another program changed while its descriptor was lent: its own frame,
// then nothing more is written into it, and the run fails.
void report_changed(const UnitRec& u) {
  changedframe("wline", "", "",
               {Line().raw("File name =").item(shown_text(u.name)).str(),
                Line().raw("for unit =").i(unit_number(u), 4).str()});
}

}  // namespace

namespace lending {

bool out_of_descriptors(int e) { return e == EMFILE || e == ENFILE; }

bool lend_descriptor(const UnitRec* keep) {
  for (UnitRec& u : unit_table())
    if (&u != keep && park(u)) return true;
  return g_lender && g_lender();
}

bool ready(UnitRec& u) {
  if (!u.w.parked()) return true;
  int error = 0;
  const TakeBack t = take_back(u, error);
  if (t == TakeBack::taken) return true;
  u.w.lost(error);
  note_write_failed();
  if (t == TakeBack::changed) {
    u.fault.told = true;
    report_changed(u);
  }
  return false;
}

}  // namespace lending

void set_descriptor_lender(DescriptorLender lend) { g_lender = lend; }

bool unit_spare_descriptors(int n) {
  std::vector<int> fds;
  bool spared = true;
  while (static_cast<int>(fds.size()) < n) {
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      fds.push_back(fd);
    } else if (!lending::out_of_descriptors(errno) || !lending::lend_descriptor(nullptr)) {
      spared = false;
      break;
    }
  }
  for (int fd : fds) ::close(fd);
  return spared;
}

}  // namespace torvanik
