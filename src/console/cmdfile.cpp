/*
 * Runs the menus that start and stop a command file and that switch the three output levels, all
 * through the shared iocom state. beginaltsi2 opens the file on unit 15, points the standard input
 * unit at it and turns level 2 output off. endaltsi2 closes it, points the input back at unit 5
 * and turns level 2 back on. The answer readers call cmdfile_ended when the command file yields no
 * line, and it closes the file in the same way. moutputn lists the switches and hands the chosen
 * level to moutput1, which edits and stores it.
 */
#include "console/cmdfile.h"

#include <cstring>
#include <string>

#include "console/fileopen.h"
#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/numtext.h"
#include "console/questions.h"
#include "console/runstop.h"
#include "console/stopdecision.h"

namespace torvanik {

namespace {

const std::string kDashes(43, '-');

void out(std::string_view text) { wline(iocom.outsunit, Line().item(text)); }

// The head of a menu with its title between two dashed lines.
void titled(std::string_view name, std::string_view vers, std::string_view date,
            std::string_view title) {
  submenuhead(name, vers, date);
  out(kDashes);
  out(title);
  out(kDashes);
}

// The menu choice, 99 when nothing is typed.
int yourchoice() {
  // Starts at 99, so an empty answer (which inintegdef replaces with the default 99) leaves the
  // menu. ierr is not checked.
  int irep = 99;
  int ierr = 0;
  inintegdef(irep, "your choice", 99, ierr);
  return irep;
}

}  // namespace

void altsio2(std::string& fname, int& irep, int mode) {
  static constexpr std::string_view kName = "altsio2    ", kVers = " 2.0", kDate = "2024-06-03";
  for (;;) {
    titled(kName, kVers, kDate, "ALTERNATE STANDARD INPUT");
    out("START COMMAND FILE ..................5001");
    out("EXIT COMMAND FILE AND CONTINUE.......5002");
    out("EXIT COMMAND FILE AND QUIT ..........5003");
    out("EXIT THIS SUBROUTINE ..................99");
    menutail();
    irep = yourchoice();
    if (irep == 5001) {
      beginaltsi2(fname, mode);
      return;
    }
    if (irep == 5002 || irep == 5003) {
      endaltsi2(fname, mode);
      // 5003 closes the file as 5002 does, then turns irep into 9999 for the caller.
      if (irep == 5003) irep = 9999;
      return;
    }
    if (irep == 99) return;
    // Any other number redraws the menu, unless mode is 1, where it is reported as an error and
    // the menu returns.
    if (mode == 1) {
      errorhead(kName, kVers, kDate);
      wline(iocom.outsunit, Line().item("Unknown answer irep =").i(irep, 6));
      out("===> CANNOT PROCEED");
      errortailstop(1);
      return;
    }
  }
}

void beginaltsi2(std::string& fname, int mode) {
  static constexpr std::string_view kName = "beginaltsi2", kVers = " 4.0", kDate = "2024-06-03";
  iocom.icmdunit = 15;
  iocom.icmdindex = 0;
  if (iocom.lcmdopen) {
    warninghead(kName, kVers, kDate);
    out("COMMAND FILE ALREADY OPEN");
    out("==> NO ACTION");
    warningtail00();
    return;
  }
  if (iocom.lwito[1]) submenuhead(kName, kVers, kDate);
  int ierr = 0;
  std::string why;
  // The file must already exist (status old, read only). On failure ierr is nonzero and why holds
  // the reason printed below.
  opef1(fname, "alternate standard input", iocom.icmdunit, "old", "read", mode, -1, ierr, &why);
  if (ierr != 0) {
    errorhead(kName, kVers, kDate);
    wline(iocom.outsunit, Line().item("COULD NOT OPEN COMMAND FILE").item(textpart(fname)));
    out(why);
    out("==> NO ACTION");
    errortail00();
    return;
  }
  // The input is switched only after a successful open, so a failed open leaves the input unit as
  // it was.
  iocom.insunit = iocom.icmdunit;
  iocom.lcmdopen = 1;
  iocom.lwito[2] = 0;
  if (iocom.lwito[1]) {
    out("Standard input redirected from");
    wline(iocom.outsunit, Line().item("   Command file:").item(textpart(fname)));
    out("Response to error or warning");
    out("   remains from keyboard");
    out("Level 2 standard output disabled");
    menutail();
  }
}

void endaltsi2(std::string_view fname, int /*mode*/) {
  static constexpr std::string_view kName = "endaltsi2  ", kVers = " 4.0", kDate = "2024-06-05";
  if (!iocom.lcmdopen) {
    warninghead(kName, kVers, kDate);
    out("NO OPEN COMMAND FILE");
    out("==> NO ACTION");
    warningtail00();
    return;
  }
  // The reverse of beginaltsi2: unit 5 is the keyboard again, and level 2 output comes back on.
  unit_close(iocom.icmdunit);
  iocom.insunit = 5;
  iocom.lcmdopen = 0;
  iocom.lwito[2] = 1;
  if (iocom.lwito[1]) {
    submenuhead(kName, kVers, kDate);
    wline(iocom.outsunit, Line().item("Command file").item(textpart(fname)).item("closed"));
    out("Standard input redirected from keyboard");
    out("Level 2 standard output enabled");
  }
}

void moutputn() {
  static constexpr std::string_view kName = "moutputn            ", kVers = " 2.1",
                                    kDate = "2019-09-20";
  for (;;) {
    titled(kName, kVers, kDate, "STANDARD OUTPUT CONTROLS");
    out("|level|enabled|...........command");
    for (int level = 1; level <= 3; ++level) {
      // For level 2 switched on, the row reads "|  2  |   T   |" followed by 16 dots and the level
      // in a field of two.
      out("|  " + std::to_string(level) + "  |   " + (iocom.lwito[level] ? "T" : "F") + "   |" +
          std::string(16, '.') + fmt_i(level, 2));
    }
    out(kDashes);
    out("EXIT THIS SUBROUTINE ..................99");
    menutail();
    const int irep = yourchoice();
    if (irep >= 1 && irep <= 3) {
      // With inter 2, moutput1 reloads lval from the stored switch and shows the dialogue, so this
      // copy only supplies a starting value.
      bool lval = iocom.lwito[irep] != 0;
      moutput1(lval, irep, 2);
    } else if (irep == 99) {
      return;
    }
  }
}

void moutput1(bool& lval, int level, int inter) {
  static constexpr std::string_view kName = "moutput1            ", kVers = " 2.1",
                                    kDate = "2019-09-20";
  if (level < 1 || level > 3) {
    errorhead(kName, kVers, kDate);
    wline(iocom.outsunit, Line().item("output level =").i(level, 4));
    out("level min    = 1");
    wline(iocom.outsunit, Line().item("level max    = ").i(3, 4));
    out("OUT OF RANGE");
    out("===> EXITING WITHOUT ACTION");
    errortail00();
    return;
  }
  // inter 2 or 3 start from the stored switch; 0 or 1 keep the caller's lval.
  if (inter == 2 || inter == 3) lval = iocom.lwito[level] != 0;
  // An even inter shows the dialogue; an odd inter stores lval without asking.
  if (inter % 2 == 0) {
    for (;;) {
      titled(kName, kVers, kDate, "STANDARD OUTPUT CONTROLS");
      wline(iocom.outsunit, Line().item("Output level =").i(level, 4));
      wline(iocom.outsunit, Line().item("Enabled      =").item(lval ? "T" : "F"));
      out(kDashes);
      out("Modify set up .........................10");
      out("SET & EXIT ............................99");
      menutail();
      const int irep = yourchoice();
      if (irep == 99) break;
      if (irep == 10) {
        std::string digit(4, ' ');
        int nchar = 0;
        // digit receives the level as text and nchar its length, so for level 2 the prompt reads
        // "enable level 2 output".
        intg2char(digit, nchar, 4, level);
        int ierr = 0;
        inlogicdef(lval, "enable level " + digit.substr(0, static_cast<std::size_t>(nchar)) +
                             " output",
                   lval, ierr);
      }
    }
  }
  // Every path past the range check ends here, storing the switch as 1 or 0.
  iocom.lwito[level] = lval ? 1 : 0;
}

void cmdfile_ended() {
  static constexpr std::string_view kName = "altsio2    ", kVers = " 2.0", kDate = "2024-06-03";
  // The name the command file was opened with, as 5002 shows it (its base name).
  const std::string path = unit_name(iocom.icmdunit);
  int nbase = 0;
  std::string fname;
  path2basename(nbase, fname, path);
  // A nonzero saved errno means the read failed, rather than reaching the end of the file.
  if (const int e = unit_read_errno(iocom.icmdunit)) {
    // A failure of the machine, not an end the file's author could mend: a frame that asks
    // nothing, and the run ends with exit status 1.
    errorhead(kName, kVers, kDate);
    out(std::string("THE COMMAND FILE CANNOT BE READ: ") + std::strerror(e));
    out("===> CLOSING IT AS 5002 DOES");
    out("===> THE PENDING QUESTION IS ASKED AGAIN AT THE KEYBOARD");
    failuretail();
    note_run_failure();
    // Closing through endaltsi2 returns the input to unit 5, so the caller's repeated question
    // reads the keyboard. The mode argument is unused there.
    endaltsi2(fname, 0);
    return;
  }
  warninghead(kName, kVers, kDate);
  out("COMMAND FILE ENDED WITHOUT 5000 AND 5002 OR 5003");
  out("===> CLOSING IT AS 5002 DOES");
  out("===> THE PENDING QUESTION IS ASKED AGAIN AT THE KEYBOARD");
  warningtail00();
  endaltsi2(fname, 0);
}

}  // namespace torvanik
