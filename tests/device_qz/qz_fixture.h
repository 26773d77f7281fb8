// Shared set-up of the window device tests: console capture, a scratch folder,
// the attribute record with a known colour table.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "console_capture.h"
#include "device_qz/qzdevice.h"
#include "plot/device.h"
#include "plot/plt1blk.h"
#include "plot/plt2blk.h"
#include "text_lines.h"

namespace qztest {

using namespace torvanik;

// Console capture: unit 6 into a string, units 5 from the typed lines.
struct Console : testsupport::ConsoleCapture {
  using ConsoleCapture::ConsoleCapture;
  std::string rest() {
    std::string r, l;
    while (std::getline(in, l)) r += l + "\n";
    return r;
  }
};

// A scratch working folder for the defaults file.
struct ScratchDir {
  std::filesystem::path old, dir;
  ScratchDir() {
    old = std::filesystem::current_path();
    std::string tmpl = (std::filesystem::temp_directory_path() / "qzdevXXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    dir = mkdtemp(buf.data());
    std::filesystem::current_path(dir);
  }
  ~ScratchDir() {
    std::filesystem::current_path(old);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// Colour table: 0 white, 1 black, 2 red, 3 green, 4 blue, 8 grey, 13 orange.
inline void set_attributes(bool colour) {
  plt2blk = Plt2blk{};
  auto set = [](int i, float r, float g, float b) {
    plt2blk.red[i] = r;
    plt2blk.green[i] = g;
    plt2blk.blue[i] = b;
  };
  for (int i = 0; i <= 18; ++i) set(i, 50, 50, 50);
  set(0, 100, 100, 100);
  set(1, 0, 0, 0);
  set(2, 100, 0, 0);
  set(3, 0, 100, 0);
  set(4, 0, 0, 100);
  set(13, 100, 50, 0);
  plt2blk.linewidth = 0.02f;
  plt2blk.textsize = 0.5f;
  plt2blk.ncolor = colour ? 18 : 1;
  plt2blk.lcolorplot = colour ? 1 : 0;
  plt2blk.linecolor = 1;
  plt2blk.fillstyle = 1;
  plt2blk.fillcolor = 8;
  plt2blk.just = -1;
  plt2blk.textfont = 1;
  plt2blk.textcolor = 1;
}

// The plot core's pushes after an opening.
inline void push_attributes() {
  scm2de();
  intslinewidth(plt2blk.linewidth * plt1blk.scale);
  intstextsize(plt2blk.textsize);
  intstextfont(plt2blk.textfont);
}

// Lines of a console text, in order.
using testsupport::lines_of;

// True when `want` appear in `text` as consecutive lines.
inline bool has_block(const std::string& text, const std::vector<std::string>& want) {
  const auto got = lines_of(text);
  for (std::size_t i = 0; i + want.size() <= got.size(); ++i) {
    bool ok = true;
    for (std::size_t k = 0; k < want.size() && ok; ++k) ok = got[i + k] == want[k];
    if (ok) return true;
  }
  return false;
}

// True when `want` appear in `text` in this order (other lines may lie between).
inline bool has_in_order(const std::string& text, const std::vector<std::string>& want) {
  const auto got = lines_of(text);
  std::size_t k = 0;
  for (const auto& l : got)
    if (k < want.size() && l == want[k]) ++k;
  return k == want.size();
}

inline std::string dashes(int n) { return " " + std::string(static_cast<std::size_t>(n), '-'); }

}  // namespace qztest
