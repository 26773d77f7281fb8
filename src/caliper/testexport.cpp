// Export of the rows that pass the ASE or the ADE global test: an extraction file on
// unit 55 with the borehole geometry header, the writer's blocks and one line per row.
#include <algorithm>
#include <string>

#include "caliper/caliper.h"
#include "caliper/testflags.h"
#include "console/fmtio.h"
#include "console/iocom.h"
#include "datafile/colwriter.h"
#include "numeric/known.h"
#include "shell/runinfo.h"
#include "well/exfile.h"
#include "well/welldat.h"

namespace torvanik {

void tstexportnames(std::string_view inname, bool ade, std::string& outname,
                    std::string& title) {
  int first = 0, last = 0;
  textlen(first, last, inname);
  std::string base;
  if (first >= 1 && last >= first && static_cast<std::size_t>(last) <= inname.size())
    base = std::string(inname.substr(static_cast<std::size_t>(first - 1),
                                     static_cast<std::size_t>(last - first + 1)));
  outname = padcut(base + (ade ? "_extr_ade.txt" : "_extr_ase.txt"), 80);
  title = padcut(base + (ade ? "_extracted_ADE" : "_extracted_ASE"), 50);
}

void tstexport(int flagcol, int i1, int i2, bool ade) {
  constexpr int kUnit = 55;
  Welldat& w = welldat;
  // A row that passed holds a candidate only when every value of it is known: a row with
  // a value that is unknown takes no side and is not written.
  for (int i = std::max(i1, 1); i <= std::min(i2, nwdrows); ++i) {
    int& flag = w.iwd1(i, flagcol);
    for (int k = 1; k <= std::min(w.nvar, nwdvar) && flag == testflag::passed; ++k)
      if (!known(w.rwd1(i, w.jcol[k]))) flag = testflag::undecided;
  }
  std::string title;
  tstexportnames(w.filename, ade, w.outfilename, title);
  beginexfile(kUnit, w.outfilename, padcut(ade ? "ADE output" : "ASE output", 50));
  int ifmt = 1, ihdt = 3, ioca = 3;
  writextreal1(ifmt, ihdt, ioca, kUnit, w.outfilename, w.filename, title, "WELL",
               w.typwdnam[w.itypwd], w.idtypwd[w.itypwd], i1, i2, w.iwd1.col(flagcol), 1,
               w.rwd1.data(), nwdrows, nwdrcol, w.ndat, w.namvar.at(1), w.jcol.at(1), nwdvar,
               w.nvar, 0);
  // A writer left with 99 keeps the unit open: the extraction is closed here, so that no
  // later output is appended to it.
  if (unit_isopen(kUnit)) {
    unit_close(kUnit);
    wline(iocom.outsunit,
          Line().item("OUTPUT FILE").item(textpart(w.outfilename)).item("CLOSED"));
  }
}

}  // namespace torvanik
