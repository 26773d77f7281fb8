// Run information record, routine trace, command number and run info code.
#pragma once
#include <string>
#include <string_view>

#include "console/farray.h"

namespace torvanik {

struct Runinfo3com {
  int level;        // routine level (1 = main program only)
  int icmnd;        // command being executed
  int icode;        // run info code 0..3
  int iclock0;      // system clock count at start-up
  float cpu0;       // processor time at start-up (s)
  farray<std::string, 1, 3> routname;  // 11 characters each
  farray<std::string, 1, 3> routvers;  // 4
  farray<std::string, 1, 3> routdate;  // 10
  std::string ostext;    // 13
  std::string hardtext;  // 30
  std::string hostnam;   // 35
  std::string usernam;   // 10
  std::string date0;     // CCYY-MM-DD
  std::string time0;     // hh:mm:ss
};
extern Runinfo3com runinfo3com;

void smaininfo2(std::string_view name, std::string_view version, std::string_view date);
void ssubinfo2(std::string_view name, std::string_view version, std::string_view date);
void ssubexitinfo(std::string_view name, std::string_view version, std::string_view date);
void scmndinfo(int icmd);
void swpinfo(int& icode, int inter);

// What the run info code lets the run information show: user and host (codes 0, 1),
// the command number (codes 0, 2).
inline bool runinfo_shows_user() { return runinfo3com.icode == 0 || runinfo3com.icode == 1; }
inline bool runinfo_shows_command() { return runinfo3com.icode == 0 || runinfo3com.icode == 2; }

// A text cut or blank-padded to n characters.
std::string padcut(std::string_view s, std::size_t n);

}  // namespace torvanik
