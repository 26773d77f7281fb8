// Command 500 of the depth-log menu: the full output file of the well data set.
#include <string>

#include "console/iocom.h"
#include "datafile/colwriter.h"
#include "depthlog/logplot.h"
#include "shell/runinfo.h"
#include "well/welldat.h"

namespace torvanik {

namespace {
constexpr std::string_view kSuffix = ".all.out.txt";
constexpr std::size_t kNameLen = 80;
}  // namespace

std::string logfulloutname(std::string_view infile) {
  // The stem is cut so that the whole suffix always fits in the 80-character name, and
  // cut once more when the proposal would be the input file's own name.
  const std::string_view in = trimmed(infile);
  const std::size_t room = kNameLen - kSuffix.size();
  std::string name = std::string(in.substr(0, room)) + std::string(kSuffix);
  if (name == in) name = std::string(in.substr(0, room - 1)) + std::string(kSuffix);
  return padcut(name, kNameLen);
}

void logfulloutput() {
  Welldat& w = welldat;
  w.outfilename = logfulloutname(w.filename);
  int ifmt = 1, ihdr = 2, ioca = 1;
  writereal6(ifmt, ihdr, ioca, 55, w.outfilename, w.filename, w.title, "WELL",
             w.typwdnam[w.itypwd], w.idtypwd[w.itypwd], w.rwd1.data(), nwdrows, nwdrcol,
             w.ndat, w.namvar.data(), w.jcol.data(), nwdvar, w.nvar, 0);
}

}  // namespace torvanik
