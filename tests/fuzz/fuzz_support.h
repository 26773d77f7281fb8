// Shared pieces of the fuzz targets: a fresh console for every input, the set-up bytes
// taken from the front of the input, and scratch files the readers can open.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "console/fmtio.h"
#include "console/forcedstop.h"
#include "console/iocom.h"
#include "datafile/colreader.h"

namespace fuzzsupport {

// A broken invariant: reported as a crash, with the reason on standard error.
[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::abort();
}
inline void expect(bool ok, const char* what) {
  if (!ok) fail(what);
}
// A result that tells success by an explicit conversion (an opening of a unit).
template <typename R>
void expect(const R& result, const char* what) {
  expect(static_cast<bool>(result), what);
}

// Takes the set-up values from the front of the input; the rest is the payload. Past the
// end every value is 0, so any input is a valid set-up.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : p_(data), n_(size) {}
  std::uint8_t u8() {
    if (n_ == 0) return 0;
    --n_;
    return *p_++;
  }
  std::int8_t s8() { return static_cast<std::int8_t>(u8()); }
  std::uint32_t u32() {
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v = (v << 8) | u8();
    return v;
  }
  std::int32_t s32() { return static_cast<std::int32_t>(u32()); }
  float f32() {
    const std::uint32_t b = u32();
    float f;
    std::memcpy(&f, &b, sizeof f);
    return f;
  }
  // n bytes at most, as a text.
  std::string take(std::size_t n) {
    if (n > n_) n = n_;
    std::string s(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    n_ -= n;
    return s;
  }
  std::string rest() { return take(n_); }
  std::size_t left() const { return n_; }

 private:
  const std::uint8_t* p_;
  std::size_t n_;
};

// The console of one input: nothing shown (unit 6 writes into a stream that drops
// everything), the keyboard (unit 5) reads `typed`, iocom as after start-up, no forced
// stop pending, the reader's set-up at zero, every file unit closed.
class Console {
 public:
  explicit Console(const std::string& typed) : in_(typed), out_(nullptr) {
    torvanik::forced_stop_reset();
    for (int u : {12, 15, 20, 50, 55, 56}) torvanik::unit_close(u);
    torvanik::unit_attach(6, nullptr, &out_);
    torvanik::unit_attach(5, &in_, nullptr);
    torvanik::iocom = torvanik::Iocom{};
    torvanik::iocom_startup_values();
    torvanik::readrealsetup = torvanik::Readrealsetup{};
  }
  ~Console() {
    for (int u : {12, 15, 20, 50, 55, 56}) torvanik::unit_close(u);
    torvanik::unit_attach(6, nullptr, nullptr);
    torvanik::unit_attach(5, nullptr, nullptr);
  }
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  // True once every typed line has been read.
  bool keyboard_done() { return in_.peek() == std::char_traits<char>::eof(); }

 private:
  std::istringstream in_;
  std::ostream out_;  // no buffer: every write is dropped
};

// A scratch file of this process, rewritten for each input.
class ScratchFile {
 public:
  explicit ScratchFile(const char* stem) {
    const char* dir = std::getenv("TMPDIR");
    path_ = std::string(dir && *dir ? dir : "/tmp") + "/torvanik_fuzz_" + stem + "_" +
            std::to_string(::getpid());
  }
  ~ScratchFile() { std::remove(path_.c_str()); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  const std::string& write(std::string_view content) {
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    if (!f) fail("cannot write the scratch file");
    if (!content.empty() && std::fwrite(content.data(), 1, content.size(), f) != content.size())
      fail("cannot write the scratch file");
    std::fclose(f);
    return path_;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The first line of a file as the unit table reads it: up to the newline, the trailing
// CR dropped, at most 65536 characters; false for an empty file.
inline bool first_line(std::string_view content, std::string& line) {
  if (content.empty()) return false;
  const std::size_t nl = content.find('\n');
  line.assign(content.substr(0, nl));
  if (line.size() > 65536) line.resize(65536);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace fuzzsupport
