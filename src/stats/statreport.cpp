// Lines of the statistics reports.
#include "stats/statreport.h"

#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "shell/runinfo_out.h"

namespace torvanik {

namespace {

constexpr std::string_view kEquals = "===========================================";
constexpr std::string_view kDashes = "-------------------------------------------";

// The label padded to 30 characters, "=" in column 31.
Line& labelled(Line& l, std::string_view label) {
  std::string s(label.substr(0, 30));
  s.resize(30, ' ');
  s.push_back('=');
  return l.item(s);
}

}  // namespace

void statreport_head(int unit, std::string_view title) {
  wline(unit, Line().item(kEquals));
  writeruninfo_nocmd(unit);
  wline(unit, Line().item(kEquals));
  wline(unit, Line().item(title));
  wline(unit, Line().item(kEquals));
}

void statreport_count(int unit, std::string_view label, int v) {
  Line l;
  wline(unit, labelled(l, label).i(v, 8));
}

void statreport_value(int unit, std::string_view label, float v) {
  Line l;
  wline(unit, labelled(l, label).g(v, 14, 8));
}

void statreport_unknown(int unit, int nleft) {
  if (nleft > 0) statreport_count(unit, "Unknown data left out", nleft);
}

void statreport_text(int unit, std::string_view text) { wline(unit, Line().item(text)); }

void statreport_dashes(int unit) { wline(unit, Line().item(kDashes)); }

void statreport_refusal(std::string_view name, std::string_view version, std::string_view date,
                        std::string_view message, std::string_view label, int v, int nleft,
                        Unknowncause cause) {
  const int u = iocom.outsunit;
  errorhead(name, version, date);
  wline(u, Line().item(message));
  wline(u, Line().item(label).i(v, 8));
  // A refusal with unknown values left out is one only because every value given was
  // unknown: an answers file cannot foresee that, so the frame says so and takes no line.
  const bool allunknown = nleft > 0;
  if (allunknown) {
    wline(u, Line().item("Unknown data left out =").i(nleft, 8));
    wline(u, Line().item(unknownsaid(cause)));
  }
  wline(u, Line().item("==> EXITING WITHOUT ACTION"));
  unknowntail(allunknown);
}

}  // namespace torvanik
