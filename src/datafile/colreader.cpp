// The reader of column data files: the driver that opens a file and reads it, the
// header set-up dialogue and the variable/column correspondence dialogue.
#include "datafile/colreader.h"

#include <algorithm>
#include <string>

#include "console/fileopen.h"
#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/numtext.h"
#include "console/questions.h"
#include "datafile/fileheader.h"
#include "shell/runinfo.h"

namespace torvanik {

namespace {

// Name, version and date texts passed to the frame heads: the driver has its own three, and the
// header set-up and the correspondence dialogue share kSetupDate.
constexpr std::string_view kDriverName = "readreal6  ";
constexpr std::string_view kDriverVersion = " 4.0";
constexpr std::string_view kDriverDate = "2024-06-06";
constexpr std::string_view kHeaderName = "sfheader1  ";
constexpr std::string_view kHeaderVersion = " 3.0";
constexpr std::string_view kCorrName = "scol2var2  ";
constexpr std::string_view kCorrVersion = " 4.0";
constexpr std::string_view kSetupDate = "2024-06-08";

// The 43-character rule that frames the menus; the correspondence table rows are the same width.
const std::string kHyphens43(43, '-');

// Menus and listings go to the output unit through say, while warnings, errors and the retry menu
// go to the error unit through err.
void say(const Line& l) { wline(iocom.outsunit, l); }
void say(std::string_view s) { wline(iocom.outsunit, Line().item(s)); }
void err(const Line& l) { wline(iocom.outerrunit, l); }

// Parity picks the mode family for any inter, including out-of-range ones: -2 % 2 is 0, so -2 runs
// the dialogues, while -3 % 2 is -1, so -3 is silent like 1.
bool even(int inter) { return inter % 2 == 0; }

// A text's declared length (an empty text stands for `dflt` characters).
std::size_t declared(const std::string& s, std::size_t dflt) { return s.empty() ? dflt : s.size(); }

// A default name: the stem and the digits of k (at most two).
std::string default_name(std::string_view stem, int k, std::size_t len) {
  // Two blanks give intg2char room for up to two digits. Only the first n characters it reports
  // are kept, so the name is the stem followed by the digits of k, then cut or padded to len by
  // padcut.
  std::string digits(2, ' ');
  int n = 0;
  intg2char(digits, n, 2, k);
  return padcut(std::string(stem) + digits.substr(0, static_cast<std::size_t>(n)), len);
}

// The warning of a mode outside 0..5, handled by its parity.
void mode_warning(std::string_view name, std::string_view version, std::string_view date,
                  int inter) {
  // The frame only tells the user how the mode is taken; the callers themselves carry this out by
  // testing even(inter).
  warninghead(name, version, date);
  err(Line().item("inter =").i(inter, 3).item("outside [0,5]"));
  err(Line().item(even(inter) ? "==> same as inter = 0" : "==> same as inter = 1"));
  warningtail00();
}

// ---------------------------------------------------------------- header set-up

// A negative count of lines is reset to 0 with a warning.
void reset_negative(int& v, std::string_view what) {
  // Zero and positive counts pass untouched. The frame prints the bad value before the reset and
  // the new value after it, so the order of the two err calls matters.
  if (v >= 0) return;
  warninghead(kHeaderName, kHeaderVersion, kSetupDate);
  err(Line().item(std::string(what) + " =").i(v, 3).item("< 0"));
  v = 0;
  err(Line().item("===> RESET " + std::string(what) + " =").i(v, 3));
  warningtail00();
}

// A title or name line beyond the header lines is reset to 0 with a warning.
void reset_beyond_header(int& v, std::string_view what, int iskip) {
  // A line equal to iskip is still inside the header and is kept. Example: iskip 2 and ititle 3
  // make ititle 0, which means the title is not read.
  if (v <= iskip) return;
  warninghead(kHeaderName, kHeaderVersion, kSetupDate);
  err(Line().item(std::string(what) + " =").i(v, 3).item("> iskip =").i(iskip, 3));
  v = 0;
  err(Line().item("===> RESET " + std::string(what) + " =").i(v, 3));
  warningtail00();
}

// Prints only and changes nothing; it is shown for menu choice 900.
void header_help() {
  submenuhead(kHeaderName, kHeaderVersion, kSetupDate);
  say("          ACCEPTABLE FILE FORMAT           ");
  say(kHyphens43);
  say("Default file header");
  say(Line().item("line nb").item("content"));
  say(kHyphens43);
  say(Line().item("1").item("  'Title of the data set'"));
  say(Line().item("2").item("  'header1'   'header2'   'header3'"));
  say(Line().item("3").item("      65.3           5         6.3"));
  say(kHyphens43);
  say("line nb for title  = 0 => do not read title");
  say("line nb for header = 0 => do not read header");
  say(kHyphens43);
  say("numerical data are read in");
  say("  free format (list-directed)");
  say("  => they can be separated by tabs or spaces");
  wline(iocom.outsunit, " ");
  say("character strings are read in");
  say("  free format (list-directed)");
  say("  => they must be enclosed within quotes");
  say("     as above. If not, do not read them.");
  menutail();
}

// ---------------------------------------------------------------- correspondence

// The file columns of the variables checked and nfcol found (file columns 1..99).
void check_file_columns(int* jfcola, int nvar, int& nfcol) {
  // A file column outside 1..nrdfcol is set to 1 with a warning. nfcol ends as the largest file
  // column in use. Example: {3, 120} becomes {3, 1}, giving nfcol 3, which is how many values each
  // record must supply.
  nfcol = 0;
  for (int k = 1; k <= nvar; ++k) {
    int& jf = jfcola[k - 1];
    if (jf > nrdfcol || jf < 1) {
      warninghead(kCorrName, kCorrVersion, kSetupDate);
      err(Line().item("            variable nb =").i(k, 3));
      err(Line().item("    file col nb to read =").i(jf, 3));
      if (jf < 1)
        err(Line().item("min file col nb to read =").i(1, 3));
      else
        err(Line().item("max file col nb to read =").i(nrdfcol, 3));
      jf = 1;
      err(Line().item("====> RESET file col nb =").i(jf, 3));
      warningtail00();
    }
    nfcol = std::max(nfcol, jf);
  }
}

// The array columns of the variables checked (1..maxcols) and ncol found.
void check_array_columns(int* jcola, int nvar, int maxcols, int& ncol) {
  // Unlike file columns, a bad array column goes to the nearer bound and the frame prints no RESET
  // line. Example: with maxcols 10, 0 becomes 1 and 12 becomes 10. ncol is the largest array
  // column in use.
  ncol = 0;
  for (int k = 1; k <= nvar; ++k) {
    int& jc = jcola[k - 1];
    if (jc > maxcols || jc < 1) {
      warninghead(kCorrName, kCorrVersion, kSetupDate);
      err(Line().item("               variable nb =").i(k, 3));
      err(Line().item("    array col nb to store  =").i(jc, 3));
      if (jc < 1)
        err(Line().item("min array col nb available =").i(1, 3));
      else
        err(Line().item("max array col nb available =").i(maxcols, 3));
      jc = jc < 1 ? 1 : maxcols;
      warningtail00();
    }
    ncol = std::max(ncol, jc);
  }
}

// The names of file columns 1..nfcol: from the name line of the file open on the unit,
// else the defaults. ierr 1 when the name line could not be read.
void read_file_column_names(int& ierr, int nfcol, std::string_view filename, int unit,
                            int inter) {
  // namfcol is indexed from 1 to nrdfcol, like the other tables of the stored set-up.
  Readrealsetup& s = readrealsetup;
  bool named = false;
  if (unit_isopen(unit)) {
    int st = 0;
    // The names are read from the line s.iheader of the open file, nfcol of them, into a table of
    // nrdfcol entries.
    getfnamcol(st, s.namfcol.data(), nrdfcol, nfcol, filename, unit, s.iheader, 0);
    named = st == 0;
    // A read that the system refused is reported and asks nothing: the defaults stand.
    if (!named && st != ierr_file_unreadable) {
      errorhead(kCorrName, kCorrVersion, kSetupDate);
      err(Line().item("COULD NOT READ COLUMN HEADERS"));
      err(Line().item("IN FILE:").item(textpart(filename)));
      err(Line().item("===> setting default header"));
      // ierr is set only here and never cleared, so a later successful pass still leaves 1.
      ierr = 1;
      errortail00();
    }
  } else if (inter == 4 || inter == 5) {
    submenuhead(kCorrName, kCorrVersion, kSetupDate);
    say("Input file not yet open");
    say("===> initializing header");
  } else {
    warninghead(kCorrName, kCorrVersion, kSetupDate);
    err(Line().item("Input file is not opened"));
    err(Line().item("===> cannot read header"));
    err(Line().item("===> setting default header"));
    warningtail00();
  }
  // Defaults replace names only when the line was not read. declared keeps an existing name's
  // length, or 11 when it is empty, so column 7 becomes "File.col.7" padded to 11.
  if (!named)
    for (int j = 1; j <= nfcol; ++j)
      s.namfcol[j] = default_name("File.col.", j, declared(s.namfcol[j], 11));
}

// Ten-character cells keep each row of the correspondence table at the 43-column width of its
// frame.
std::string cell_a10(std::string_view s) { return fmt_a(s, 10); }

// Shows the limits of the set-up, optionally the array columns, and one row per variable: its
// number and name, its array column, and its file column.
void correspondence_display(std::string_view filename, const std::string& title, int limit,
                            int nvar, int maxcols, int ncol, int nfcol, int ilist, int imodif,
                            const int* jcola, const int* jfcola, const std::string* namvara,
                            const std::string* namrcol) {
  const Readrealsetup& s = readrealsetup;
  submenuhead(kCorrName, kCorrVersion, kSetupDate);
  say("        PROGRAM            <-->  INPUT FILE");
  say(kHyphens43);
  say("VARIABLE <--> ARRAY COLUMN <--> FILE COLUMN");
  say("RECORD   <--> ARRAY LINE   <--> FILE LINE");
  say(" CAN ALTER THE COLUMN CORRESPONDANCE ONLY ");
  say(kHyphens43);
  say("    Input file status");
  say(Line().item("Input file name:").item(textpart(filename)));
  say(Line().item("Title:").item(textpart(title)));
  say("    Number of variable status");
  say(Line().item("Could read up to     :").i(limit, 3));
  say(Line().item("Planning to read     :").i(nvar, 3));
  say("    Number of array columns status");
  say(Line().item("Can use up to        :").i(maxcols, 3));
  say(Line().item("Planning to use up to:").i(ncol, 3));
  say("    Number of input file columns status");
  say(Line().item("Can read up to       :").i(nrdfcol, 3));
  say(Line().item("Planning to read     :").i(nfcol, 3));
  say("    Listing type");
  say(Line().item("ilist                :").i(ilist, 3));
  const std::string rule = "|-----------------------------------------|";
  // The array listing is shown only when ilist is 1, which the user toggles with command 300.
  if (ilist == 1) {
    say(rule);
    say("|               ARRAY STATUS              |");
    say(rule);
    say("|  ARRAY col  |                           |");
    say("|-------------|---------------------------|");
    say("|nb|   name   |                           |");
    say("|--|----------|---------------------------|");
    for (int c = 1; c <= maxcols; ++c) {
      std::string r = " |";
      put_i(r, c, 2);
      r += "|" + cell_a10(namrcol[c - 1]) + "|";
      wline(iocom.outsunit, r);
    }
  }
  say(rule);
  say("|          CORRESPONDANCE STATUS          |");
  say(rule);
  say("|   VARIABLE  |  ARRAY col  |  FILE col   |");
  say("|-------------|-------------|-------------|");
  say("|nb|   name   |nb|   name   |nb|   name   |");
  say("|--|----------|--|----------|--|----------|");
  // At imodif 1..4 each row ends with its variable number, which is the menu command that
  // scol2var2 accepts to edit that variable.
  const bool numbered = imodif >= 1 && imodif <= 4;
  for (int k = 1; k <= nvar; ++k) {
    const int jc = jcola[k - 1], jf = jfcola[k - 1];
    std::string r = " |";
    put_i(r, k, 2);
    r += "|" + cell_a10(namvara[k - 1]) + "|";
    put_i(r, jc, 2);
    // A row whose array column is out of range shows an empty name instead of indexing namrcol.
    r += "|" + cell_a10(jc >= 1 && jc <= maxcols ? namrcol[jc - 1] : std::string()) + "|";
    put_i(r, jf, 2);
    r += "|" + cell_a10(s.namfcol[jf]) + "|";
    if (numbered) put_i(r, k, 2);
    wline(iocom.outsunit, r);
  }
  if (numbered) {
    say(kHyphens43 + " |");
    say("Command to modify correspondance <----------+");
  } else {
    say(kHyphens43);
  }
}

}  // namespace

// ================================================================ header set-up
void sfheader1(int& ierr, int& ndisp, int& iskip, int& ititle, int& iheader,
               std::string_view filename, int unit, int inter) {
  Readrealsetup& s = readrealsetup;
  ierr = 0;
  if (inter == 2 || inter == 3) {
    ndisp = s.ndisp;
    iskip = s.iskip;
    ititle = s.ititle;
    iheader = s.iheader;
  } else if (inter == 4 || inter == 5) {
    submenuhead(kHeaderName, kHeaderVersion, kSetupDate);
    say("INITIALIZING INPUT FILE HEADER");
    ndisp = 3;
    iskip = 2;
    ititle = 1;
    iheader = 2;
  } else if (inter < 0 || inter > 5) {
    mode_warning(kHeaderName, kHeaderVersion, kSetupDate, inter);
  }

  // The checks run in every mode. iskip is corrected before ititle and iheader are compared with
  // it.
  reset_negative(ndisp, "ndisp");
  reset_negative(iskip, "iskip");
  reset_beyond_header(ititle, "ititle", iskip);
  reset_beyond_header(iheader, "iheader", iskip);

  // Only even modes show the head and the menu, repeating until the user answers 99. Odd modes go
  // straight to storing the values.
  if (even(inter)) {
    for (;;) {
      if (unit_isopen(unit)) {
        // showfhead1 sets ierr again on each pass, so the status returned is that of the last
        // display.
        showfhead1(ierr, filename, unit, ndisp, iskip, ititle, iheader);
      } else {
        warninghead(kHeaderName, kHeaderVersion, kSetupDate);
        err(Line().item("Input file").item(textpart(filename)).item("is not opened"));
        err(Line().item("======> cannot display header"));
        warningtail00();
      }
      submenuhead(kHeaderName, kHeaderVersion, kSetupDate);
      say("            FILE HEADER SET UP             ");
      say(kHyphens43);
      say(Line().item("nb of lines to display in dialog.100").i(ndisp, 3));
      say(Line().item("nb of header lines without data .110").i(iskip, 3));
      say(Line().item("line nb to read title ...........120").i(ititle, 3));
      say(Line().item("line nb to read column header....130").i(iheader, 3));
      say("HELP ............................900");
      say("SET UP IS OK, EXIT AND PROCEED ...99");
      menutail();
      int choice = 99, ist = 0;
      inintegdef(choice, "your choice", 99, ist);
      // Any answer that is not a menu command falls to default and the menu is shown again.
      if (choice == 99) break;
      switch (choice) {
        case 100:
          // Counts typed in are checked again, while the title and name lines are bounded to
          // 0..iskip by the limits given to inintegvindef.
          inintegdef(ndisp, "Number of header lines to display", ndisp, ist);
          reset_negative(ndisp, "ndisp");
          break;
        case 110:
          inintegdef(iskip, "Number of dataless lines to skip", iskip, ist);
          reset_negative(iskip, "iskip");
          break;
        case 120:
          inintegvindef(ititle, "line number to read title from", ititle, 0, iskip, ist);
          break;
        case 130:
          inintegvindef(iheader, "line number to read column headers from", iheader, 0, iskip,
                        ist);
          break;
        case 900:
          header_help();
          break;
        default:
          break;
      }
    }
  }

  // Stored back in every mode, so a later call in mode 2 or 3 starts from these values.
  s.ndisp = ndisp;
  s.iskip = iskip;
  s.ititle = ititle;
  s.iheader = iheader;
}

// ================================================================ correspondence
void scol2var2(int& ierr, int* jcola, int* jfcola, std::string* namvara, int& nvar,
               int nvarmax, std::string* namrcol, int& ncol, int maxcols,
               std::string_view filename, int unit, int imodif, int inter) {
  Readrealsetup& s = readrealsetup;
  ierr = 0;
  int ilist = 0;
  // 99 must always leave the dialogue: it may never be a variable number.
  const int limit = std::clamp(nvarmax, 0, nrdfcol - 1);
  // Fits the caller's own nvar to 0..limit, with a warning only when it is too large.
  auto caller_nvar_check = [&] {
    if (nvar < 0) nvar = 0;
    if (nvar <= limit) return;
    warninghead(kCorrName, kCorrVersion, kSetupDate);
    err(Line().item("Trying to set nvar =").i(nvar, 3).item("variables"));
    err(Line().item("Max nb of variables =").i(limit, 3));
    nvar = limit;
    err(Line().item("===> RESET nvar =").i(nvar, 3));
    warningtail00();
  };

  if (inter == 0 || inter == 1) {
    caller_nvar_check();
  } else if (inter == 2 || inter == 3) {
    // The stored count is corrected before the tables are copied, so no copy runs past limit. The
    // frame is an error, not a warning.
    if (s.nvar < 0) s.nvar = 0;
    if (s.nvar > limit) {
      errorhead(kCorrName, kCorrVersion, kSetupDate);
      err(Line().item("Currently set nvar =").i(s.nvar, 3).item("variables"));
      err(Line().item("Max nb of variables =").i(limit, 3));
      s.nvar = limit;
      err(Line().item("===> RESET nvar =").i(s.nvar, 3));
      errortail00();
    }
    nvar = s.nvar;
    for (int k = 1; k <= nvar; ++k) {
      jcola[k - 1] = s.jcol[k];
      jfcola[k - 1] = s.jfcol[k];
      // Stored names are 11 characters; each copy is fitted to the caller's declared length.
      namvara[k - 1] = padcut(s.namvar[k], declared(namvara[k - 1], 11));
    }
  } else if (inter == 4 || inter == 5) {
    submenuhead(kCorrName, kCorrVersion, kSetupDate);
    say("INITIALIZING VARIABLES<->COLUMNS");
    nvar = 0;
    // lastcol keeps array columns at 1 or more even when maxcols is 0. Example: k 5 with maxcols 3
    // gives array column 3.
    const int lastcol = std::max(maxcols, 1);
    // The caller's tables must hold nvarmax entries here, although nvar is left at 0.
    for (int k = 1; k <= nvarmax; ++k) {
      jfcola[k - 1] = std::min(k, nrdfcol);
      jcola[k - 1] = std::min(k, lastcol);
      namvara[k - 1] = default_name("Variable.", k, declared(namvara[k - 1], 11));
    }
    s.nvar = 0;
    s.nfcol = 0;
    for (int k = 1; k <= nrdfcol; ++k) {
      s.jfcol[k] = k;
      s.jcol[k] = std::min(k, lastcol);
      s.namvar[k] = default_name("Variable.", k, 11);
      s.namfcol[k] = default_name("File.col.", k, 11);
    }
    ncol = 0;
    for (int c = 1; c <= maxcols; ++c)
      namrcol[c - 1] = default_name("Nodata.", c, declared(namrcol[c - 1], 11));
  } else {
    mode_warning(kCorrName, kCorrVersion, kSetupDate, inter);
    // The tables are only ever indexed within their size.
    caller_nvar_check();
  }

  // The title is only for display, so it is read in even modes only, from the title line of the
  // stored set-up.
  std::string title(50, ' ');
  if (even(inter)) {
    if (unit_isopen(unit)) {
      int st = 0;
      getftitle1(st, title, filename, unit, s.ititle, 1);
      // Only an unreadable file is left out of ierr, since that step has already reported it.
      if (st != 0 && st != ierr_file_unreadable) ierr = 1;
    } else {
      title = padcut("Untitled", 50);
      if (inter == 4) {
        submenuhead(kCorrName, kCorrVersion, kSetupDate);
        say("Input file not yet open");
        say(Line().item("===> initializing title =").item(textpart(title)));
      } else {
        warninghead(kCorrName, kCorrVersion, kSetupDate);
        err(Line().item("Input file is not opened"));
        err(Line().item("===> cannot read title"));
        err(Line().item("setting title =").item(textpart(title)));
        warningtail00();
      }
    }
  }

  int nfcol = 0;
  // Each pass checks the columns, rereads the file column names and rebuilds the array names. An
  // edit is therefore validated before the table is shown again, and stored only after such a
  // pass. Odd modes make exactly one pass.
  for (;;) {
    check_file_columns(jfcola, nvar, nfcol);
    check_array_columns(jcola, nvar, maxcols, ncol);
    read_file_column_names(ierr, nfcol, filename, unit, inter);
    // Every array column first gets its "Nodata." name. Then each array column that a variable
    // uses takes the name of that variable's file column. Example: variable 2 with array column 1
    // and file column 4 names array column 1 after file column 4. When two variables share an
    // array column, the later one wins.
    for (int c = 1; c <= maxcols; ++c)
      namrcol[c - 1] = default_name("Nodata.", c, declared(namrcol[c - 1], 11));
    for (int k = 1; k <= nvar; ++k) {
      if (jcola[k - 1] < 1 || jcola[k - 1] > maxcols) continue;  // no array column at all
      std::string& rc = namrcol[jcola[k - 1] - 1];
      rc = padcut(s.namfcol[jfcola[k - 1]], declared(rc, 11));
    }
    if (!even(inter)) break;

    correspondence_display(filename, title, limit, nvar, maxcols, ncol, nfcol, ilist, imodif,
                           jcola, jfcola, namvara, namrcol);
    if (imodif == 4) say("Change nb of variables to read...200");
    say("Change listing type .............300");
    say("SET UP IS OK, EXIT AND PROCEED ...99");
    menutail();
    int choice = 99, ist = 0;
    inintegdef(choice, "your choice", 99, ist);
    // Command 200 exists only at imodif 4. Each added variable gets defaults; with maxcols 3,
    // going from 2 to 5 variables gives file columns 3..5 and array columns 3, 3, 3. Lowering the
    // count only shortens nvar.
    if (choice == 200 && imodif == 4) {
      const int old = nvar;
      int n = nvar;
      inintegvindef(n, "total nb of variables to store", nvar, 0, limit, ist);
      for (int k = old + 1; k <= n; ++k) {
        jfcola[k - 1] = std::min(k, nrdfcol);
        jcola[k - 1] = std::clamp(k, 1, std::max(maxcols, 1));
        namvara[k - 1] = default_name("Variable.", k, declared(namvara[k - 1], 11));
      }
      nvar = n;
    } else if (choice >= 1 && choice <= nvar && imodif >= 1 && imodif <= 4) {
      const int k = choice;
      std::string& name = namvara[k - 1];
      int& jc = jcola[k - 1];
      int& jf = jfcola[k - 1];
      say("Modifying correspondance");
      say(Line().item(" Variable name  =").item(name));
      say(Line().item(" Array col nb   =").i(jc, 3));
      say(Line().item(" Array col name =").item(jc >= 1 && jc <= maxcols ? namrcol[jc - 1] : ""));
      say(Line().item(" File col nb    =").i(jf, 3));
      say(Line().item(" File col name  =").item(s.namfcol[jf]));
      if (imodif >= 3) {
        const std::string current = name;
        inchardef(name, "New variable name", current, ist);
      }
      if (imodif >= 2) inintegvindef(jc, "New array column nb", jc, 1, maxcols, ist);
      inintegvindef(jf, "New file column nb", jf, 1, nrdfcol, ist);
    } else if (choice == 300) {
      inintegvindef(ilist, "Show array status ? (0/1)", ilist, 0, 1, ist);
    } else if (choice == 99) {
      break;
    }
  }

  // nfcol comes from the check at the top of the last pass, which followed the last edit.
  s.nvar = nvar;
  s.nfcol = nfcol;
  for (int k = 1; k <= nvar; ++k) {
    s.jcol[k] = jcola[k - 1];
    s.jfcol[k] = jfcola[k - 1];
    s.namvar[k] = padcut(namvara[k - 1], 11);
  }
}

// ================================================================ the reader
void readreal6(int& ierr, std::string& title, std::string& filename, std::string_view prompt,
               int unit, int& ndisp, int& iskip, int& ititle, int& iheader, int* jcola,
               int* jfcola, std::string* namvara, int& nvar, int nvarmax, float* rdat,
               std::string* namrcol, int& nlines, int& ncol, int maxlines, int maxcols,
               int imodif, int inter) {
  const Readrealsetup& s = readrealsetup;
  ierr = 0;
  int st = 0;
  // Initialisation only: both set-ups are reset with the correspondence at level 1, no file is
  // opened, and their statuses are discarded.
  if (inter == 4 || inter == 5) {
    submenuhead(kDriverName, kDriverVersion, kDriverDate);
    say("INITIALIZING INPUT FILE TYPE");
    sfheader1(st, ndisp, iskip, ititle, iheader, filename, unit, inter);
    scol2var2(st, jcola, jfcola, namvara, nvar, nvarmax, namrcol, ncol, maxcols, filename, unit,
              1, inter);
    return;
  }
  // Out-of-range modes are warned about and then run by their parity.
  if (inter < 0 || inter > 5) mode_warning(kDriverName, kDriverVersion, kDriverDate, inter);

  auto file_line = [&](std::string_view what) {
    say(Line().item("input file").item(textpart(filename)).item(what));
  };

  // Each pass of this loop opens a file. Answer 0 in the retry menu comes back here to open
  // another file.
  for (;;) {  // one file
    // The header is read before the data: the file must be one that can be read twice.
    opef2(filename, prompt, unit, "old", even(inter) ? 0 : 1, true);
    for (;;) {  // one attempt on the open file
      std::string_view failed;
      bool retry = true;
      // The steps run in order, and status 1 of any step skips the later ones. Any other status,
      // including an unreadable file, lets the dialogue go on.
      sfheader1(st, ndisp, iskip, ititle, iheader, filename, unit, inter);
      if (st == 1) {
        failed = "WHILE READING HEADER LINES";
      } else {
        getftitle1(st, title, filename, unit, s.ititle, 0);
        if (st == 1) {
          failed = "WHILE READING TITLE";
        } else {
          scol2var2(st, jcola, jfcola, namvara, nvar, nvarmax, namrcol, ncol, maxcols, filename,
                    unit, imodif, inter);
          if (st == 1) failed = "WHILE READING COLUMN HEADERS";
        }
      }
      if (failed.empty()) {
        int choice = 1000;
        // Silent modes read without asking, since choice stays 1000.
        if (even(inter)) {
          submenuhead(kDriverName, kDriverVersion, kDriverDate);
          say("READ AND EXIT ..................1000");
          say("EXIT WITHOUT READING .............99");
          menutail();
          inintegdef(choice, "your choice", 1000, st);
        }
        if (choice == 1000) {
          getfreal(st, nlines, ncol, rdat, maxlines, maxcols, filename, unit, inter);
          // Only status 1 leads to the retry menu. Status 0, 2 or an unreadable file ends the
          // call.
          if (st != 1) return;
          failed = "WHILE READING DATA";
        } else if (choice == 99) {
          unit_close(unit);
          submenuhead(kDriverName, kDriverVersion, kDriverDate);
          say("EXITING WITHOUT READING DATA FILE");
          file_line("closed");
          menutail();
          ierr = 1;
          return;
        }
      }

      // The retry menu: with a message after a failed step, without one after any
      // other answer to the read menu.
      if (!failed.empty()) {
        errorhead(kDriverName, kDriverVersion, kDriverDate);
        err(Line().item(failed));
      }
      err(Line().item("IN FILE:").item(textpart(filename)));
      err(Line().item("------------------------------"));
      err(Line().item("Try again on same file ......1"));
      err(Line().item("New file ....................0"));
      err(Line().item("Exit .......................99"));
      errortail00();
      int choice = 0;
      inintegdef(choice, "your choice", 0, st);
      // A successful rewind repeats every step on the same open file, starting from the header
      // set-up.
      if (choice == 1 && unit_rewind(unit)) {
        file_line("rewound");
        retry = true;
      } else if (choice == 1) {
        // Never read again from a wrong place: the file is opened anew.
        unit_close(unit);
        file_line("could not be rewound: it is closed");
        retry = false;
      } else {
        unit_close(unit);
        file_line("closed");
        // Answer 0 goes back to open another file. Any other answer, such as 5, ends the call with
        // ierr 1.
        if (choice != 0) {
          ierr = 1;
          return;
        }
        retry = false;
      }
      // Leaves the attempt loop, so the outer loop opens a file again.
      if (!retry) break;
    }
  }
}

}  // namespace torvanik
