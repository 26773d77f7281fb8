#include "console/xattrs.h"

#include <sys/types.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>

namespace torvanik {

namespace {

// A list or a value that changes between the query of its size and its reading is read
// again, a few times.
constexpr int kTries = 8;

// Reads what `get(buffer, size)` gives (a size query with size 0) into out. 0, or errno.
template <typename Get>
int read_sized(Get get, std::string& out) {
  for (int k = 0; k < kTries; ++k) {
    const ssize_t size = get(nullptr, 0);
    if (size < 0) return errno;
    out.resize(static_cast<std::size_t>(size));
    if (size == 0) return 0;
    const ssize_t n = get(out.data(), out.size());
    if (n >= 0) {
      out.resize(static_cast<std::size_t>(n));
      return 0;
    }
    if (errno != ERANGE) return errno;
  }
  return ERANGE;
}

// The attributes through `list(buffer, size)` and `get(name, buffer, size)`.
template <typename List, typename Get>
int read_all(List list, Get get, Xattrs& out) {
  out.clear();
  std::string names;
  if (const int e = read_sized(list, names)) return e == ENOTSUP ? 0 : e;
  for (std::size_t at = 0; at < names.size();) {
    const std::size_t end = std::min(names.find('\0', at), names.size());
    std::string name = names.substr(at, end - at);
    at = end + 1;
    if (name.empty()) continue;
    std::string value;
    const int e = read_sized(
        [&](char* buf, std::size_t size) { return get(name.c_str(), buf, size); }, value);
    if (e == ENODATA) continue;  // removed meanwhile
    if (e != 0) return e;
    out.emplace_back(std::move(name), std::move(value));
  }
  std::sort(out.begin(), out.end());
  return 0;
}

}  // namespace

int xattrs_of(const std::string& path, Xattrs& out) {
  const char* p = path.c_str();
  return read_all([p](char* buf, std::size_t size) { return listxattr(p, buf, size); },
                  [p](const char* name, char* buf, std::size_t size) {
                    return getxattr(p, name, buf, size);
                  },
                  out);
}

int xattrs_of(int fd, Xattrs& out) {
  return read_all([fd](char* buf, std::size_t size) { return flistxattr(fd, buf, size); },
                  [fd](const char* name, char* buf, std::size_t size) {
                    return fgetxattr(fd, name, buf, size);
                  },
                  out);
}

int give_xattrs(int fd, const Xattrs& want) {
  Xattrs has;
  if (const int e = xattrs_of(fd, has)) return e;
  // Those that the new file was given when it was made (the default ACL of its folder, a
  // label) and the old one has not.
  for (const auto& h : has) {
    const auto same = [&](const auto& w) { return w.first == h.first; };
    if (std::none_of(want.begin(), want.end(), same) && fremovexattr(fd, h.first.c_str()) != 0)
      return errno;
  }
  // Those that it lacks, or holds with another value (one that it holds already is not
  // set again: a label may be refused where it is the same).
  for (const auto& w : want)
    if (std::find(has.begin(), has.end(), w) == has.end() &&
        fsetxattr(fd, w.first.c_str(), w.second.data(), w.second.size(), 0) != 0)
      return errno;
  return 0;
}

}  // namespace torvanik
