// Data information: the block written into output files and the lines of a plot page.
#pragma once
#include <string_view>

namespace torvanik {

// Eight records into an open unit. The tenth argument is not read.
void writedatainfo0(std::string_view dataname, std::string_view typname, int typid,
                    std::string_view inname, std::string_view outname, std::string_view title,
                    int ndat, int nvar, int unit, int unused);
// Four lines at half text height, the first at page position (x, y) cm. The eighth
// argument is not read.
void cmplotdatainfo0(std::string_view dataname, std::string_view typname,
                     std::string_view filename, std::string_view title, int ndat, float x,
                     float y, int unused);

}  // namespace torvanik
