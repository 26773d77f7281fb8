// Driver commands for the column data file writers, over one small fixed data set.
#include <cmath>
#include <limits>
#include <string>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "datafile/colwriter.h"
#include "driver/driver.h"
#include "shell/runinfo.h"

using namespace torvanik;
using namespace torvanik::driver;

namespace {

constexpr int kRows = 6, kCols = 6, kVars = 5;

// Six rows of six array columns; column 2 is never written. The variables are
// Depth, P1Az, C1, C2 and a 16-character name, in array columns 1, 3, 4, 5, 6.
struct Data {
  float rdat[kRows * kCols];
  int itstdat[kRows] = {1, 0, 1, 1, 0, 1};
  std::string namvar[kVars];
  int jcol[kVars] = {1, 3, 4, 5, 6};
  Data() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float rows[kRows][kCols] = {{1234.5f, 777.0f, 21.34f, 8.5f, -0.00001f, 0.0f},
                                      {1234.75f, 777.0f, 359.99f, 1.0e12f, 8.25f, -12.5f},
                                      {1235.0f, 777.0f, nan, 8.6f, 8.7f, 99999999.0f},
                                      {1235.25f, 777.0f, 0.0f, -99999.99f, 8.5f, 1.0e10f},
                                      {1235.5f, 777.0f, 180.0f, 9.125f, 8.0625f, -1.0f},
                                      {1235.75f, 777.0f, 90.5f, 10.0f, 9.0f, 0.5f}};
    for (int i = 0; i < kRows; ++i)
      for (int c = 0; c < kCols; ++c) rdat[i + c * kRows] = rows[i][c];
    const char* names[kVars] = {"Depth", "P1Az", "C1", "C2", "RBCmax_relative1"};
    for (int k = 0; k < kVars; ++k) namvar[k] = padcut(names[k], 16);
  }
};
Data& data() {
  static Data d;
  return d;
}

// The output file name of 80 characters, kept between calls as a caller keeps it.
std::string& outname() {
  static std::string n(80, ' ');
  return n;
}

void shown(const char* what, int v) {
  wline(iocom.outsunit, Line().item("driver:").item(what).i(v, 6));
}
void after(int ifmt, int ihdt, int ioca) {
  shown("ifmtouta", ifmt);
  shown("ihdtouta", ihdt);
  shown("ioca    ", ioca);
  int code = 0;
  swpinfo(code, 3);
  shown("run info code", code);
  wline(iocom.outsunit, Line().item("driver: outname [" + outname() + "]"));
}

const std::string kIn = padcut("wells/w1.txt", 80);
const std::string kTitle = padcut("  Well one, caliper run 2", 80);
const std::string kType = padcut("Depth,P1Az,C1,C2", 36);

}  // namespace

// writer_runinfo CODE: the main program and a plot driver registered, command 500
// being executed, the run info code set to CODE.
TORVANIK_DRIVER(writer_runinfo) {
  smaininfo2("torvanik   ", " 1.0", "2024-06-07");
  ssubinfo2("logplot    ", " 4.2", "2024-05-30");
  scmndinfo(500);
  int code = argi(a, 1);
  swpinfo(code, 1);
}

// writer_name NAME: the output file name ('~' a blank, '-' an all-blank name).
TORVANIK_DRIVER(writer_name) {
  const std::string n = args(a, 1);
  outname() = padcut(n == "-" ? "" : n, 80);
}

// writereal6 IFMT IHDT IOCA UNIT INTER [NLINES] [NVAR] [JCOL1]
TORVANIK_DRIVER(writereal6) {
  Data& d = data();
  int ifmt = argi(a, 1), ihdt = argi(a, 2), ioca = argi(a, 3);
  int jcol[kVars];
  for (int k = 0; k < kVars; ++k) jcol[k] = d.jcol[k];
  jcol[0] = argi(a, 8, jcol[0]);
  writereal6(ifmt, ihdt, ioca, argi(a, 4), outname(), kIn, kTitle, "WELL", kType, 100, d.rdat,
             kRows, kCols, argi(a, 6, 4), d.namvar, jcol, kVars, argi(a, 7, kVars), argi(a, 5));
  after(ifmt, ihdt, ioca);
}

// writextreal1 IFMT IHDT IOCA UNIT INTER IFIRST ILAST ITEST [NLINES]
TORVANIK_DRIVER(writextreal1) {
  Data& d = data();
  int ifmt = argi(a, 1), ihdt = argi(a, 2), ioca = argi(a, 3);
  writextreal1(ifmt, ihdt, ioca, argi(a, 4), outname(), kIn, kTitle, "WELL", kType, 100, argi(a, 6),
               argi(a, 7), d.itstdat, argi(a, 8), d.rdat, kRows, kCols, argi(a, 9, kRows), d.namvar,
               d.jcol, kVars, kVars, argi(a, 5));
  after(ifmt, ihdt, ioca);
}
