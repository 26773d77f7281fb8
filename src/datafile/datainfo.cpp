/*
 * Writes the description of a data set in two forms: writedatainfo0 puts eight labelled records
 * into an already open unit, and cmplotdatainfo0 draws four similar lines on a plot page. Both
 * only format and output the names and counts they are given, and neither keeps state between
 * calls.
 */
#include "datafile/datainfo.h"

#include <string>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "console/numtext.h"
#include "plot/primitives.h"
#include "shell/runinfo.h"
#include "shell/runinfo_out.h"

namespace torvanik {

void writedatainfo0(std::string_view dataname, std::string_view typname, int typid,
                    std::string_view inname, std::string_view outname, std::string_view title,
                    int ndat, int nvar, int unit, int) {
  wline(unit, Line().item(std::string(textpart(dataname)) + " DATA"));
  wline(unit, Line().item("type name       :").item(textpart(typname)));
  wline(unit, Line().item("type id         :").i(typid, 6));
  wline(unit, Line().item("input file name :").item(textpart(inname)));
  wline(unit, Line().item("output file name:").item(textpart(outname)));
  wline(unit, Line().item("title           :").item(textpart(title)));
  wline(unit, Line().item("nb of variables :").i(nvar, 6));
  wline(unit, Line().item("nb of data      :").i(ndat, 6));
}

void cmplotdatainfo0(std::string_view dataname, std::string_view typname,
                     std::string_view filename, std::string_view title, int ndat, float x,
                     float y, int) {
  HalfHeight hh;
  // Lines are spaced 1.5 half-heights apart, so line k is drawn k steps below y.
  const float step = 1.5f * hh.half;
  std::string num(6, ' ');
  int nchar = 0;
  // Only the first nchar characters of num hold the formatted count, hence the substring taken
  // below.
  intg2char(num, nchar, 6, ndat);
  const std::string lines[4] = {
      std::string(textpart(dataname)) + " data type: " + std::string(textpart(typname)),
      "File name: " + std::string(textpart(filename)),
      "Title: " + std::string(textpart(title)),
      "Number of data: " + num.substr(0, static_cast<std::size_t>(nchar)),
  };
  for (int k = 0; k < 4; ++k) {
    cmtext2(x, y - static_cast<float>(k) * step, padcut(lines[k], 60));
  }
  // Puts back the text height that hh changed, once all four lines are drawn.
  hh.restore();
}

}  // namespace torvanik
