// The data record reader on an arbitrary file with an arbitrary reader set-up.
//
// Input: the set-up bytes (header lines, title line, variables with their file and array
// columns, the number of values per record, the array's capacity, the report mode), then
// the file. The array has exactly the capacity the reader is told, so that a write
// beyond it is caught. The set-up values run past their usable ranges on purpose.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "console/fmtio.h"
#include "datafile/colreader.h"
#include "fuzz_support.h"

using namespace torvanik;
using fuzzsupport::expect;

namespace {

constexpr int kUnit = 12;

fuzzsupport::ScratchFile& scratch() {
  static fuzzsupport::ScratchFile f("getfreal");
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::Bytes b(data, size);
  const std::uint8_t flags = b.u8();
  fuzzsupport::Console console("");
  iocom.lpause = flags & 1;
  Readrealsetup& s = readrealsetup;
  s.iskip = b.s8() % 8;
  s.ititle = b.s8() % 8;
  s.iheader = b.s8() % 8;
  // Mostly usable counts, now and then any byte.
  s.nvar = (flags & 2) ? b.s8() : b.u8() % 8;
  s.nfcol = (flags & 4) ? b.s8() : b.u8() % 12;
  const int nset = s.nvar < 0 ? 0 : (s.nvar > nrdfcol ? nrdfcol : s.nvar);
  for (int k = 1; k <= nset; ++k) {
    s.jfcol[k] = (flags & 8) ? b.s8() : 1 + b.u8() % 12;
    s.jcol[k] = (flags & 16) ? b.s8() : 1 + b.u8() % 6;
  }
  const int maxlines = (flags & 32) ? b.s8() : b.u8() % 24;
  const int maxcols = b.u8() % 7;
  const int inter = b.u8() % 4;
  const std::string file = b.rest();

  const std::size_t cells = static_cast<std::size_t>(maxlines > 0 ? maxlines : 0) *
                            static_cast<std::size_t>(maxcols);
  std::unique_ptr<float[]> rdat(new float[cells == 0 ? 1 : cells]);
  for (std::size_t k = 0; k < cells; ++k) rdat[k] = -7.0f;
  // An empty array: only the pointer is handed on; the one spare element must stay as is.
  if (cells == 0) rdat[0] = -7.0f;

  expect(unit_open(kUnit, scratch().write(file), UnitMode::read), "cannot open the scratch file");
  int ierr = -9, nlines = -1, ncol = -1;
  getfreal(ierr, nlines, ncol, rdat.get(), maxlines, maxcols, "data.txt", kUnit, inter);

  expect(ierr >= 0 && ierr <= 2, "ierr outside 0..2");
  if (ierr == 1) {
    // The file is left open at its first line, nlines untouched.
    expect(unit_isopen(kUnit), "the file was closed on the error path");
    expect(nlines == -1, "nlines set on the error path");
    std::string want, got;
    const bool has = fuzzsupport::first_line(file, want);
    expect(rline(kUnit, got) == has && got == want, "the file was not rewound on the error path");
  } else {
    expect(!unit_isopen(kUnit), "the file was left open after the read");
    expect(nlines >= 0 && nlines <= (maxlines > 0 ? maxlines : 0), "nlines outside the capacity");
    // An array has one column at least (its declared size); with none, the reader may
    // only be kept from writing into it.
    if (maxcols >= 1) {
      expect(ncol >= 0 && ncol <= maxcols, "ncol outside the capacity");
      for (int k = 1; k <= s.nvar; ++k)
        expect(s.jcol[k] >= 1 && s.jcol[k] <= maxcols, "an array column left outside the array");
    }
    // Rows beyond those read are untouched.
    for (int j = 0; j < maxcols; ++j)
      for (int i = nlines; i < maxlines; ++i)
        expect(rdat[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * maxlines] == -7.0f,
               "a row beyond those read was written");
  }
  if (cells == 0) expect(rdat[0] == -7.0f, "a value stored in an array of no cells");
  unit_close(kUnit);
  return 0;
}
