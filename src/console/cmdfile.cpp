#include "console/cmdfile.h"

#include "console/fmtio.h"
#include "console/iocom.h"

namespace torvanik {

void altsio2(std::string&, int& irep, int) { irep = 99; }
void beginaltsi2(std::string&, int) {}
void endaltsi2(std::string_view, int) { cmdfile_ended(); }
void moutputn() {}
void moutput1(bool& lval, int level, int) {
  if (level >= 1 && level <= 3) iocom.lwito[level] = lval ? 1 : 0;
}

void cmdfile_ended() {
  unit_close(iocom.icmdunit);
  iocom.insunit = 5;
  iocom.lcmdopen = 0;
  iocom.lwito[2] = 1;
}

}  // namespace torvanik
