// The console of a unit test: unit 6 written into a string, unit 5 (the keyboard) read
// from typed lines, iocom as after start-up (pause on, levels 1 and 2 on).
#pragma once
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "console/fmtio.h"
#include "console/iocom.h"

namespace torvanik::testsupport {

struct ConsoleCapture {
  std::ostringstream out;
  std::istringstream in;

  explicit ConsoleCapture(const std::string& typed_lines = "") : in(typed_lines) {
    unit_attach(6, nullptr, &out);
    unit_attach(5, &in, nullptr);
    iocom = Iocom{};
    iocom_startup_values();
  }
  ~ConsoleCapture() {
    unit_attach(6, nullptr, nullptr);
    unit_attach(5, nullptr, nullptr);
  }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  // Lines that the next questions and pauses will read.
  void typed(const std::string& s) {
    in.clear();
    in.str(s);
  }
  // Lines typed and not read yet.
  std::string unread() {
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::string text() const { return out.str(); }
  bool says(const std::string& s) const { return out.str().find(s) != std::string::npos; }
  // The frames of a line longer than the line bound written so far, in order: "line N" for
  // each, then ", unknown from C" where its last line says that the values from character
  // C on are unknown.
  std::vector<std::string> long_line_frames() const {
    static const std::regex frame(
        " line ([0-9]+) of file [^\n]*\n is longer than 65536 characters\n"
        " ==> THE REST OF THE LINE IS SKIPPED\n"
        "( ==> THE VALUES FROM CHARACTER ([0-9]+) ON ARE UNKNOWN\n)?");
    std::vector<std::string> found;
    const std::string t = out.str();
    for (std::sregex_iterator m(t.begin(), t.end(), frame), end; m != end; ++m)
      found.push_back("line " + (*m)[1].str() +
                      ((*m)[3].matched ? ", unknown from " + (*m)[3].str() : ""));
    return found;
  }
  // What was written so far; the capture starts empty again.
  std::string take() {
    std::string s = out.str();
    out.str("");
    return s;
  }
};

}  // namespace torvanik::testsupport
