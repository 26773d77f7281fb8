// The lines of a text (console or file), without their newlines.
#pragma once
#include <sstream>
#include <string>
#include <vector>

namespace torvanik::testsupport {

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream is(text);
  std::string l;
  while (std::getline(is, l)) v.push_back(l);
  return v;
}

}  // namespace torvanik::testsupport
