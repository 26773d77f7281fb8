// The header readers on an arbitrary file: the display of the head, the title, the column
// names, and the two set-up dialogues (header lines, column correspondence) answered from
// an arbitrary keyboard.
//
// Input: the set-up bytes (counts of lines, the title and name lines, the declared text
// lengths, the table sizes, the dialogue modes, the keyboard's length), the keyboard's
// lines, then the file. Every table has exactly the size the routine is told.
//
// Besides the sanitizers, the target checks that each routine leaves the file at its
// first line and keeps the declared length of every text it fills.
#include <cstdint>
#include <string>
#include <vector>

#include "console/fmtio.h"
#include "console/runstop.h"
#include "datafile/colreader.h"
#include "datafile/fileheader.h"
#include "fuzz_support.h"

using namespace torvanik;
using fuzzsupport::expect;

namespace {

constexpr int kUnit = 12;

fuzzsupport::ScratchFile& scratch() {
  static fuzzsupport::ScratchFile f("headers");
  return f;
}

// The unit stands at the file's first line.
void expect_rewound(const std::string& file, const char* what) {
  std::string want, got;
  const bool has = fuzzsupport::first_line(file, want);
  expect(rline(kUnit, got) == has && got == want, what);
  unit_rewind(kUnit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::Bytes b(data, size);
  const std::uint8_t flags = b.u8();
  int ndisp = b.s8() % 12;
  int iskip = b.s8() % 12;
  int ititle = b.s8() % 12;
  int iheader = b.s8() % 12;
  const std::size_t titlelen = b.u8() % 90;
  const std::size_t namelen = b.u8() % 16;
  const int nfcolmax = b.u8() % 12;
  const int nfcol = (flags & 1) ? b.s8() : b.u8() % 14;
  const int nvarmax = b.u8() % 10;
  const int maxcols = b.u8() % 8;
  int nvar = b.s8() % 12;
  const int imodif = b.u8() % 6;
  const int inter = b.u8() % 7;
  const std::size_t nv = static_cast<std::size_t>(nvarmax);
  std::vector<int> jcola(nv, 1), jfcola(nv, 1);
  for (std::size_t k = 0; k < nv; ++k) {
    jcola[k] = (flags & 8) ? b.s8() : 1 + b.u8() % 8;
    jfcola[k] = (flags & 16) ? b.s8() : 1 + b.u8() % 14;
  }
  const std::string typed = b.take(b.u8() * 4u);
  const std::string file = b.rest();

  fuzzsupport::Console console(typed);
  iocom.lpause = (flags & 2) ? 1 : 0;
  expect(unit_open(kUnit, scratch().write(file), UnitMode::read), "cannot open the scratch file");

  int ierr = -9;
  showfhead1(ierr, "data.txt", kUnit, ndisp, iskip, ititle, iheader);
  expect(ierr == 0 || ierr == 1, "showfhead1: ierr outside 0..1");
  expect_rewound(file, "showfhead1 left the file elsewhere than at its first line");

  std::string title(titlelen, ' ');
  getftitle1(ierr, title, "data.txt", kUnit, ititle, inter);
  expect(ierr >= 0 && ierr <= 2, "getftitle1: ierr outside 0..2");
  expect(title.size() == (titlelen == 0 ? 80 : titlelen), "getftitle1: title length changed");
  expect_rewound(file, "getftitle1 left the file elsewhere than at its first line");

  std::vector<std::string> names(static_cast<std::size_t>(nfcolmax), std::string(namelen, ' '));
  getfnamcol(ierr, names.data(), nfcolmax, nfcol, "data.txt", kUnit, iheader, flags & 4 ? 1 : 0);
  expect(ierr >= 0 && ierr <= 2, "getfnamcol: ierr outside 0..2");
  for (int k = 0; k < nfcolmax; ++k) {
    const std::size_t len = names[static_cast<std::size_t>(k)].size();
    expect(len == namelen || (namelen == 0 && k < nfcol && len == 11),
           "getfnamcol: a name's length changed");
  }
  expect_rewound(file, "getfnamcol left the file elsewhere than at its first line");

  // The dialogues: they end when the keyboard does (the run then stops, as it should).
  try {
    sfheader1(ierr, ndisp, iskip, ititle, iheader, "data.txt", kUnit, inter);
    expect(ndisp >= 0 && iskip >= 0, "sfheader1 left a negative count of lines");
    expect_rewound(file, "sfheader1 left the file elsewhere than at its first line");

    std::vector<std::string> namvara(nv, std::string(11, ' '));
    std::vector<std::string> namrcol(static_cast<std::size_t>(maxcols), std::string(11, ' '));
    // The set-up kept from an earlier file (modes 2 and 3 start from it).
    readrealsetup.nvar = nvar;
    for (std::size_t k = 0; k < nv; ++k) {
      readrealsetup.jcol[static_cast<int>(k) + 1] = jcola[k];
      readrealsetup.jfcol[static_cast<int>(k) + 1] = jfcola[k];
    }
    int ncol = -1;
    scol2var2(ierr, jcola.data(), jfcola.data(), namvara.data(), nvar, nvarmax, namrcol.data(),
              ncol, maxcols, "data.txt", kUnit, imodif, inter);
    expect(nvar >= 0 && nvar <= nvarmax, "scol2var2: nvar outside the tables");
    for (int k = 0; k < nvar; ++k) {
      const std::size_t kk = static_cast<std::size_t>(k);
      expect(jfcola[kk] >= 1 && jfcola[kk] <= nrdfcol, "scol2var2: a file column out of range");
      if (maxcols >= 1)
        expect(jcola[kk] >= 1 && jcola[kk] <= maxcols, "scol2var2: an array column out of range");
    }
    expect_rewound(file, "scol2var2 left the file elsewhere than at its first line");
  } catch (const RunStop& stop) {
    expect(stop.status == 1 && stop.kind == RunStop::endrun && console.keyboard_done(),
           "a run stop other than the end of the keyboard input");
  }
  unit_close(kUnit);
  return 0;
}
