/*
 * Keeps the run record. smaininfo2 fills it at start-up with the main program's texts, a reset run
 * info code, the user, host, system and hardware texts, and the start date, time, CPU time and
 * clock count. ssubinfo2 and ssubexitinfo raise and lower the routine level and store routine
 * texts only for levels 1 to 3. scmndinfo records the command number. swpinfo checks, takes,
 * resets or asks for the run info code depending on inter, and stores it unless inter is out of
 * range.
 */
#include "shell/runinfo.h"

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "console/sysinfo.h"
#include "platform/sysplatform.h"

namespace torvanik {

Runinfo3com runinfo3com{};

// Cut first, then blank-pad: padcut("abc", 5) gives "abc  ", and padcut("abcdef", 5) gives
// "abcde".
std::string padcut(std::string_view s, std::size_t n) {
  std::string r(s.substr(0, n));
  r.resize(n, ' ');
  return r;
}

namespace {
void store_level(int level, std::string_view name, std::string_view version,
                 std::string_view date) {
  runinfo3com.routname[level] = padcut(name, 11);
  runinfo3com.routvers[level] = padcut(version, 4);
  runinfo3com.routdate[level] = padcut(date, 10);
}
}  // namespace

void smaininfo2(std::string_view name, std::string_view version, std::string_view date) {
  auto& r = runinfo3com;
  r.level = 1;
  store_level(1, name, version, date);
  r.icmnd = 0;
  int code = 0;
  // Inter 5 resets the run info code to 0 with an initialising heading and no question, since only
  // even inter values ask.
  swpinfo(code, 5);
  // Each text is pre-sized to its field width before the system query fills it.
  r.usernam = std::string(10, ' ');
  username(r.usernam);
  r.hostnam = std::string(35, ' ');
  hostname(r.hostnam);
  r.ostext = std::string(13, ' ');
  osversion(r.ostext);
  r.hardtext = std::string(30, ' ');
  hardinfo(r.hardtext);
  r.date0 = std::string(10, ' ');
  r.time0 = std::string(8, ' ');
  date10_time8(r.date0, r.time0);
  cpu_time(r.cpu0);
  int rate = 0, countmax = 0;
  // Only the start count is kept; progtail2 reads the rate and countmax again at the end.
  system_clock(r.iclock0, rate, countmax);
}

void ssubinfo2(std::string_view name, std::string_view version, std::string_view date) {
  auto& r = runinfo3com;
  // The level rises even beyond 3 so that each later ssubexitinfo stays balanced. The texts of
  // deeper routines are not stored; they only raise a warning.
  ++r.level;
  if (r.level >= 1 && r.level <= 3) {
    store_level(r.level, name, version, date);
    return;
  }
  warninghead(name, version, date);
  wline(iocom.outsunit, Line().item("Current routine level =").i(r.level, 4));
  wline(iocom.outsunit, Line().item("Can store up to level =").i(3, 4));
  wline(iocom.outsunit, Line().item("=> Subroutine information not registered"));
  warningtail00();
}

void ssubexitinfo(std::string_view name, std::string_view version, std::string_view date) {
  auto& r = runinfo3com;
  // The level never drops below 1: at the main program level this reports an error and leaves the
  // level unchanged.
  if (r.level > 1) {
    --r.level;
    return;
  }
  errorhead(name, version, date);
  wline(iocom.outsunit, Line().item("Current routine level =").i(r.level, 4));
  wline(iocom.outsunit, Line().item("Cannot decrease subroutine level"));
  errortail00();
}

void scmndinfo(int icmd) { runinfo3com.icmnd = icmd; }

void swpinfo(int& icode, int inter) {
  static constexpr const char* kName = "swpinfo    ";
  static constexpr const char* kVers = " 1.1";
  static constexpr const char* kDate = "2021-02-27";
  const int u = iocom.outsunit;
  // An inter outside 0..5 changes neither icode nor the record.
  if (inter < 0 || inter > 5) {
    warninghead(kName, kVers, kDate);
    wline(u, Line().item("inter =").i(inter, 5));
    wline(u, Line().item("===> NO ACTION"));
    warningtail00();
    return;
  }
  // Inter 0 and 1 take icode from the caller, checked to 0..3 (for example, 7 becomes 0). Inter 2
  // and 3 take the stored code, and 4 and 5 reset it to 0.
  if (inter == 0 || inter == 1) {
    if (icode < 0 || icode > 3) {
      warninghead(kName, kVers, kDate);
      wline(u, Line().item("RUN INFO CODE OUT OF RANGE:"));
      wline(u, Line().item(" run info code =").i(icode, 5));
      wline(u, Line().item(" min =").i(0, 5));
      wline(u, Line().item(" max =").i(3, 5));
      icode = 0;
      wline(u, Line().item("==> RESET run info code =").i(icode, 5));
      warningtail00();
    }
  } else if (inter == 2 || inter == 3) {
    icode = runinfo3com.icode;
  } else {
    icode = 0;
    if (inter == 5) {
      submenuhead(kName, kVers, kDate);
      wline(u, Line().item("INITIALISING RUN INFO"));
    }
  }
  // Even inter values show the code table and ask, with the current code as the default and 0..3
  // allowed. Odd values act silently, so inter 3 just reads the code back.
  if (inter % 2 == 0) {
    const std::string dashes(43, '-');
    submenuhead(kName, kVers, kDate);
    wline(u, Line().item(dashes));
    wline(u, Line().item("   RUN INFORMATION TO WRITE AND PLOT"));
    wline(u, Line().item(dashes));
    wline(u, Line().item("run info code current value =").i(icode, 5));
    wline(u, Line().item("date+user+host+os+hardw+main+subr+cmnd...0"));
    wline(u, Line().item("date+user+host+os+hardw+main+subr     ...1"));
    wline(u, Line().item("date          +os+hardw+main+subr+cmnd...2"));
    wline(u, Line().item("date          +os+hardw+main+subr     ...3"));
    menutail();
    int ierr = 0;
    inintegvindef(icode, "run info code", icode, 0, 3, ierr);
  }
  runinfo3com.icode = icode;
}

}  // namespace torvanik
