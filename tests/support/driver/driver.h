// Test-only driver: reads lines "routine arg arg ..." from standard input and
// calls the named routine, so that single routines can be checked as transcripts.
// Answers that a routine asks for are the following lines of the same input.
#pragma once
#include <string>
#include <vector>

namespace torvanik::driver {

using Args = std::vector<std::string>;
using Fn = void (*)(const Args&);

struct Reg {
  Reg(const char* name, Fn fn);
};

int argi(const Args& a, std::size_t k, int dflt = 0);
float argf(const Args& a, std::size_t k, float dflt = 0.0f);
std::string args(const Args& a, std::size_t k, const std::string& dflt = "");

}  // namespace torvanik::driver

// Registers a driver command: TORVANIK_DRIVER(name) { ... uses a ... }
#define TORVANIK_DRIVER(NAME)                                               \
  static void drv_##NAME(const ::torvanik::driver::Args& a);               \
  static ::torvanik::driver::Reg reg_##NAME(#NAME, drv_##NAME);            \
  static void drv_##NAME([[maybe_unused]] const ::torvanik::driver::Args& a)
