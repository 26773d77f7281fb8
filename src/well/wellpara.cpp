// The borehole parameters and their dialogue.
#include "well/wellpara.h"

#include <string>
#include <string_view>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"

namespace torvanik {

// The one parameter record, set to defaults by swellparam at inter 4 or 5 and edited in place by
// the menu.
Wellpara wellpara;

namespace {

void head() { submenuhead("swellparam ", " 2.2", "2019-07-29"); }

void put(std::string_view text) { wline(iocom.outsunit, Line().item(text)); }

// One parameter: its place in the record, its listing label, its menu item and
// command, and the prompt of its question.
struct Param {
  // Pointer to the float member that this entry reads and writes, so the listing, the menu and the
  // geometry writer all work from one table.
  float Wellpara::*field;
  const char* label;
  const char* item;
  int command;
  const char* prompt;
};

// The nine borehole geometry parameters, then the five plot origins.
constexpr int kGeometry = 9;
// The order matters: the first kGeometry entries are the geometry lines and the rest are the plot
// origins, and both the listing and the menu split the table at that index.
const Param kParams[14] = {
    {&Wellpara::ztop, "Ztop             =", "Ztop .................................101", 101,
     "top depth"},
    {&Wellpara::zbot, "Zbot             =", "Zbot .................................102", 102,
     "bottom depth"},
    {&Wellpara::bitsize, "Bit Size         =", "Bit size .............................103",
     103, "drill bit diameter"},
    {&Wellpara::c1sat, "C1sat            =", "C1sat ................................104", 104,
     "C1 saturation"},
    {&Wellpara::c2sat, "C2sat            =", "C2sat ................................105", 105,
     "C2 saturation"},
    {&Wellpara::cdiff, "Cdiff            =", "Cdiff ................................106", 106,
     "cdiff for filtering"},
    {&Wellpara::cbsmin, "C-BS mini        =", "C-BS mini ............................107",
     107, "C-BS min"},
    {&Wellpara::cbsmax, "C-BS maxi        =", "C-BS maxi ............................108",
     108, "C-BS max"},
    {&Wellpara::rbcmxthr, "RBCmax threshold =", "RBCmax threshold .....................109",
     109, "RBCmax theshold"},
    {&Wellpara::azorig, "Azimuth origin   =", "Azimuth origin .......................201",
     201, "Azimuth origin (deg)"},
    {&Wellpara::azcmxorig, "AzCmax origin    =", "AzCmax origin ........................202",
     202, "Azimuth Cmax origin (deg)"},
    {&Wellpara::haziorig, "HAZI origin      =", "HAZI origin ..........................203",
     203, "HAZI origin"},
    {&Wellpara::rborig, "RB origin        =", "RB origin ............................204",
     204, "RB origin"},
    {&Wellpara::rbcmxorig, "RBCmax origin    =", "RBCmax origin ........................205",
     205, "RB Cmax origin"},
};

void put_value(int unit, const char* text, float v) {
  wline(unit, Line().item(text).f(v, 10, 3));
}

void listing() {
  const std::string dashes(43, '-');
  put(dashes);
  put("BOREHOLE PARAMETERS:");
  put(dashes);
  put("BOREHOLE GEOMETRY:");
  writewellgeometry(iocom.outsunit);
  put("PLOT PARAMETERS:");
  for (int k = kGeometry; k < 14; ++k)
    put_value(iocom.outsunit, kParams[k].label, wellpara.*kParams[k].field);
  put(std::string(41, '-'));
}

void menu() {
  const std::string dashes(43, '-');
  for (;;) {
    head();
    // The menu body is printed only while output level 2 is on; the command is asked either way.
    if (iocom.lwito[2]) {
      put(dashes);
      put("BOREHOLE PARAMETERS               Command");
      put(dashes);
      put("BOREHOLE GEOMETRY:");
      for (int k = 0; k < 14; ++k) {
        if (k == kGeometry) put("PLOT PARAMETERS:");
        put_value(iocom.outsunit, kParams[k].item, wellpara.*kParams[k].field);
      }
      put(dashes);
      put("EXIT ..................................99");
      menutail();
    }
    int command = 99;
    int ierr = 0;
    inintegdef(command, "command", 99, ierr);
    // 99, which is also the default, leaves. A number that matches no entry is ignored, and the
    // loop shows the menu again.
    if (command == 99) return;
    for (const Param& p : kParams) {
      if (p.command != command) continue;
      float& v = wellpara.*p.field;
      // The current value is passed as the default of the question, and the answer is written back
      // into the record.
      float answer = v;
      inrealdef(answer, p.prompt, v, ierr);
      v = answer;
      break;
    }
  }
}

}  // namespace

void writewellgeometry(int unit) {
  for (int k = 0; k < kGeometry; ++k)
    put_value(unit, kParams[k].label, wellpara.*kParams[k].field);
}

void swellparam(int inter) {
  if (inter == 4 || inter == 5) {
    head();
    put("INITIALIZING BOREHOLE PARAMETERS");
    // The values follow the field order of Wellpara: Ztop 0, Zbot 1000, bit size 25.0825, C1sat
    // and C2sat 37, Cdiff 2.9, C-BS mini -1 and maxi 1, RBCmax threshold 10, and all five origins
    // 0.
    wellpara = Wellpara{0.0f,  1000.0f, 25.0825f, 37.0f, 37.0f, 2.9f, -1.0f,
                        1.0f,  10.0f,   0.0f,     0.0f,  0.0f,  0.0f, 0.0f};
    // inter 4 goes on past here and, being even, reaches the menu.
    if (inter == 5) return;
  }
  if (inter == 10) {
    listing();
    return;
  }
  // 10 was handled above, so only the other even values reach the menu; odd values other than 5 do
  // nothing.
  if (inter % 2 != 0) return;
  menu();
}

}  // namespace torvanik
