// Provisional: replaced by the command file dialogues.
#include "console/cmdfile.h"

#include "console/fmtio.h"
#include "console/iocom.h"

namespace torvanik {

void cmdfile_ended() {
  unit_close(iocom.icmdunit);
  iocom.insunit = 5;
  iocom.lcmdopen = 0;
  iocom.lwito[2] = 1;
}

}  // namespace torvanik
