// Test fixture: captures the console units and feeds the keyboard and a command file.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "console/fmtio.h"
#include "console/iocom.h"

namespace files_test {

struct Console {
  std::ostringstream out;
  std::istringstream in;
  explicit Console(const std::string& typed = "") : in(typed) {
    using namespace torvanik;
    unit_attach(6, nullptr, &out);
    unit_attach(5, &in, nullptr);
    iocom = Iocom{};
    iocom.insunit = 5;
    iocom.outsunit = 6;
    iocom.inerrunit = 5;
    iocom.outerrunit = 6;
    iocom.lpause = 1;
    iocom.lwito[1] = 1;
    iocom.lwito[2] = 1;
    iocom.lwito[3] = 0;
  }
  ~Console() {
    using namespace torvanik;
    unit_attach(6, nullptr, nullptr);
    unit_attach(5, nullptr, nullptr);
    for (int u : {12, 15, 20, 50, 55, 56}) unit_close(u);
  }
  std::string text() const { return out.str(); }
  bool has(const std::string& line) const {
    return ("\n" + out.str()).find("\n" + line + "\n") != std::string::npos;
  }
};

// A fresh folder for the files of one test, removed afterwards.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    // Short: a typed answer keeps only its first 80 characters.
    static int serial = 0;
    path = std::filesystem::temp_directory_path() /
           ("tvf" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::string file(const std::string& name) const { return (path / name).string(); }
  std::string make(const std::string& name, const std::string& content) const {
    std::ofstream f(file(name), std::ios::binary);
    f << content;
    return file(name);
  }
};

inline std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace files_test
