// Status display of a data set held in one real array.
#include "datafile/datastatus.h"

#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"
#include "console/questions.h"

namespace torvanik {

namespace {

const std::string kDashes(43, '-');
constexpr std::string_view kName = "dat1astatus";
constexpr std::string_view kVersion = " 3.1";
constexpr std::string_view kDate = "2013-02-26";

// Kept across calls: inter 2 or 3 reuse it as the level, inter 4 or 5 reset it to 0, and an
// out-of-range ilist falls back to it; every return stores the level in use.
int lastlevel = 0;  // the listing level of the last return

void say(std::string_view s) { wline(iocom.outsunit, Line().item(s)); }

// The variables listed and their columns are checked before any array is read: a
// variable count above the capacity lists the capacity only, and a variable whose
// column lies outside the array shows no column name. Returns the count to list.
int checkvars(int nvar, int nvarmax, const int* jcol, int ncolmax) {
  const int u = iocom.outsunit;
  int nlist = nvar;
  bool bad = nvar > nvarmax;
  // Only the first min(nvar, nvarmax) columns are read, so jcol is never indexed past its nvarmax
  // entries; for example nvar 5 with nvarmax 3 checks jcol[0..2] and lists 3 variables.
  for (int k = 1; k <= (nvar < nvarmax ? nvar : nvarmax); ++k)
    if (jcol[k - 1] < 1 || jcol[k - 1] > ncolmax) bad = true;
  if (!bad) return nlist;
  errorhead(kName, kVersion, kDate);
  if (nvar > nvarmax) {
    wline(u, Line().item("nb of variables =").i(nvar, 6).item("> max =").i(nvarmax, 6));
    nlist = nvarmax;
  }
  // Each variable whose column lies outside 1..ncolmax gets its own line.
  for (int k = 1; k <= nlist; ++k) {
    if (jcol[k - 1] < 1 || jcol[k - 1] > ncolmax)
      wline(u, Line()
                   .item("variable")
                   .i(k, 2)
                   .item("array column =")
                   .i(jcol[k - 1], 6)
                   .item("outside 1 -")
                   .i(ncolmax, 3));
  }
  wline(u, Line().item("==> COLUMN NAME NOT SHOWN"));
  errortail00();
  return nlist;
}

}  // namespace

// Shows the basic status block and, by ilist, the variable-to-column table, the array column names
// or both; inter decides how ilist is set and whether the menu loop runs (even values loop, odd
// ones show once).
void dat1astatus1(std::string_view dataname, std::string_view typname, int typid,
                  std::string_view filename, std::string_view title, int ndat, int ndatmax,
                  const std::string* namvar, int nvar, int nvarmax, const int* jcol,
                  const std::string* namcol1, int /*ncol*/, int ncolmax, int& ilist, int inter) {
  const int u = iocom.outsunit;

  // Set-up of the listing level.
  if (inter == 0 || inter == 1) {
    // With inter 0 or 1 the caller's ilist is used unless it lies outside 0..3.
    if (ilist < 0 || ilist > 3) {
      warninghead(kName, kVersion, kDate);
      wline(u, Line().item("Wrong values of ilist").i(ilist, 6));
      wline(u, Line().item("===> RESET to last value: ilist =").i(lastlevel, 6));
      warningtail00();
      ilist = lastlevel;
    }
  } else if (inter == 2 || inter == 3) {
    ilist = lastlevel;
  } else if (inter == 4 || inter == 5) {
    // Inter 4 or 5 only resets the level to 0 and returns without showing the data.
    submenuhead(kName, kVersion, kDate);
    say("INITIALIZING DATA STATUS DISPLAY");
    ilist = 0;
    wline(u, Line().item("ilist =").i(ilist, 6));
    menutail();
    lastlevel = ilist;
    return;
  }

  // The display is redrawn after each change of level until the user exits.
  for (;;) {
    if (inter % 2 == 0) submenuhead(kName, kVersion, kDate);
    // Basic block.
    say(kDashes);
    say(std::string(textpart(dataname)) + " DATA STATUS");
    say(kDashes);
    wline(u, Line().item("type name      :").item(textpart(typname)));
    wline(u, Line().item("type id        :").i(typid, 6));
    wline(u, Line().item("nb of variables:").i(nvar, 6));
    wline(u, Line().item("nb of data     :").i(ndat, 6));
    wline(u, Line().item("max nb of data :").i(ndatmax, 6));
    wline(u, Line().item("input file name:").item(textpart(filename)));
    wline(u, Line().item("title          :").item(textpart(title)));

    // Level 1 or 3 adds the variable table; level 2 or 3 adds the array column list.
    if (ilist == 1 || ilist == 3) {
      const int nlist = checkvars(nvar, nvarmax, jcol, ncolmax);
      say("|-----------------------------------------|");
      say("|              DATA <-> ARRAY LINE        |");
      say("|-----------------------------------------|");
      say("|Number of data = nb of lines = " + fmt_i(ndat, 9) + " |");
      say("|-----------------------------------------|");
      say("|          VARIABLE <-> ARRAY NB + COLUMN |");
      say("|--------------------|--------------------|");
      say("|nb|      name       |n|co|    name       |");
      say("|--|-----------------|-|--|---------------|");
      for (int k = 1; k <= nlist; ++k) {
        const int jc = jcol[k - 1];
        // An out-of-range column shows an empty name, so namcol1 is indexed only within
        // 1..ncolmax.
        const std::string cname = (jc >= 1 && jc <= ncolmax) ? namcol1[jc - 1] : std::string();
        // The n field is always 1: every variable lives in the single array.
        say("|" + fmt_i(k, 2) + "|" + fmt_a(namvar[k - 1], 17) + "|" + fmt_i(1, 1) + "|" +
            fmt_i(jc, 2) + "|" + fmt_a(cname, 15) + "|");
      }
    }
    if (ilist == 2 || ilist == 3) {
      say("|-----------------------------------------|");
      say("|              ARRAY 1 COLUMNS            |");
      say("|-----------------------------------------|");
      say("|co|      name       |co|      name       |");
      say("|--|-----------------|--|-----------------|");
      // Two column names per row; with ncolmax 5 the rows hold 1-2, 3-4 and 5 alone.
      for (int k = 1; k <= ncolmax; k += 2) {
        std::string row = "|" + fmt_i(k, 2) + "|" + fmt_a(namcol1[k - 1], 17) + "|";
        if (k + 1 <= ncolmax) row += fmt_i(k + 1, 2) + "|" + fmt_a(namcol1[k], 17) + "|";
        say(row);
      }
    }

    // Odd inter values show the display once, with no menu, and keep the level.
    if (inter % 2 != 0) {
      lastlevel = ilist;
      return;
    }

    say(kDashes);
    say("Change display and show again....100");
    say("EXIT AND PROCEED .................99");
    menutail();
    int ians = 99;
    int ierr = 0;
    // Any answer other than 100 leaves with the current level.
    inintegvindef(ians, "your choice", 99, 99, 100, ierr);
    if (ians != 100) {
      lastlevel = ilist;
      return;
    }
    say(kDashes);
    say("           DISPLAY SET UP");
    wline(u, Line().item("current =").i(ilist, 6));
    say(kDashes);
    say("Format......................Command");
    say("Basic.............................0");
    say("Basic + Variables list ...........1");
    say("Basic + Array list ...............2");
    say("Basic + Variables + Array list ...3");
    say(kDashes);
    int lv = ilist;
    // The new level, defaulting to the current one, is read within 0..3, and the loop redraws the
    // display with it.
    inintegvindef(lv, "your choice", ilist, 0, 3, ierr);
    ilist = lv;
  }
}

}  // namespace torvanik
