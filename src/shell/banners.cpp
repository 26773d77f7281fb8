/*
 * Writes the start and end banners of a run to the console output unit from the run record filled
 * at start-up. The start banner shows the main program's name, version and date and the start date
 * and time, then user and host only when the run info code allows, then the system and CPU texts,
 * and it waits for an answer. The end banner adds the termination time, the elapsed clock time and
 * the CPU time, both measured against the start-up values, and ends with the end picture.
 */
#include "shell/banners.h"

#include <string>

#include "console/answer.h"
#include "console/fmtio.h"
#include "console/iocom.h"
#include "console/pictures.h"
#include "console/sysinfo.h"
#include "platform/sysplatform.h"
#include "shell/runinfo.h"

namespace torvanik {

namespace {
void out(std::string_view text) { wline(iocom.outsunit, Line().item(text)); }
// Banner border and separator, both 50 characters wide.
void ats() { out(std::string(50, '@')); }
void rule() { out("@" + std::string(49, '-')); }
void labelled(std::string_view label, std::string_view text) {
  wline(iocom.outsunit, Line().item(label).item(textpart(text)));
}
// One value line of the end banner: label of 16 characters, F11.3, unit.
void timeline(std::string_view label16, float value, std::string_view unit) {
  wline(iocom.outsunit, Line().item(label16).f(value, 11, 3).item(unit));
}
void timed(std::string_view label16, float seconds) {
  // Durations up to two minutes stay in seconds; longer ones are shown in minutes, so 150 s prints
  // as 2.500 mn.
  if (seconds <= 120.0f) {
    timeline(label16, seconds, "seconds");
  } else {
    timeline(label16, seconds / 60.0f, "mn");
  }
}
}  // namespace

void progheadbc2() {
  const auto& r = runinfo3com;
  ats();
  out("@");
  labelled("@          MAIN PROGRAM:", r.routname[1]);
  labelled("@               Version:", r.routvers[1]);
  wline(iocom.outsunit, Line().item("@                  Date:").item(r.routdate[1]));
  out("@");
  rule();
  out("@");
  wline(iocom.outsunit,
        Line().item("@       Starting on").item(r.date0).item("at").item(r.time0));
  if (runinfo_shows_user()) {
    labelled("@      User:", r.usernam);
    labelled("@      Host:", r.hostnam);
  }
  labelled("@    System:", r.ostext);
  labelled("@       CPU:", r.hardtext);
  out("@");
  rule();
  out("@");
  out("@      Report of any problem is appreciated");
  out("@");
  rule();
  out("@             HIT RETURN TO CONTINUE");
  ats();
  (void)readanswer("progheadbc2");
}

void progtail2() {
  const auto& r = runinfo3com;
  ats();
  labelled("@ PROGRAM", r.routname[1]);
  labelled("@ Version:", r.routvers[1]);
  wline(iocom.outsunit, Line().item("@ STARTED    ON:").item(r.date0).item("AT").item(r.time0));
  std::string date1(10, ' '), time1(8, ' ');
  date10_time8(date1, time1);
  wline(iocom.outsunit, Line().item("@ TERMINATED ON:").item(date1).item("AT").item(time1));
  int count = 0, rate = 0, countmax = 0;
  system_clock(count, rate, countmax);
  if (rate != 0) {
    long long c = count;
    // A count not past the start-up count is taken as one wrap of the clock: with iclock0 900,
    // count 100, countmax 1000 and rate 10, c becomes 1100 and the elapsed time is (1100 - 900) /
    // 10 = 20 s.
    if (c <= r.iclock0) c += countmax;
    const float elapsed =
        static_cast<float>(c - r.iclock0) / static_cast<float>(rate);
    timed("@ ELAPSED TIME =", elapsed);
    // The modulo line gives the wrap period of the clock in minutes; elapsed times are only known
    // modulo this period.
    timeline("@       modulo  ",
             static_cast<float>(countmax) / (60.0f * static_cast<float>(rate)), "mn");
  } else {
    out("@ Could not compute elapsed system clock time");
  }
  float cpu = 0.0f;
  cpu_time(cpu);
  // Processor time used since start-up, taken against cpu0 from the run record.
  timed("@ CPU TIME     =", cpu - r.cpu0);
  rule();
  endpicture(time1);
  ats();
}

}  // namespace torvanik
