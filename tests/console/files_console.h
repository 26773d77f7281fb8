// Test fixture: captures the console units and feeds the keyboard and a command file.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "console/fmtio.h"
#include "console_capture.h"

namespace files_test {

// The shared console capture; the files the tests open are closed at the end.
struct Console : torvanik::testsupport::ConsoleCapture {
  using ConsoleCapture::ConsoleCapture;
  ~Console() {
    for (int u : {12, 15, 20, 50, 55, 56}) torvanik::unit_close(u);
  }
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
