// The well data set and its data type.
#include "well/welldat.h"

#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/indexsearch.h"
#include "console/iocom.h"
#include "datafile/datastatus.h"
#include "datafile/typeselect.h"

namespace torvanik {

// The single well data set that wdtype, wdstatus and the readers share.
Welldat welldat;

namespace {

// s cut or blank-padded to exactly len characters; pad("NONE", 80) is "NONE" and 76 blanks.
std::string pad(std::string_view s, std::size_t len) {
  std::string r(s.substr(0, len));
  r.resize(len, ' ');
  return r;
}

// One row of the type table: id, name, variable names in order, and the slots set
// (variable number per slot position, 0 for a slot the type leaves alone).
struct TypeRow {
  int id;
  const char* name;
  int nvar;
  const char* var[8];
  // The variable number held at each WellSlot position. For type 100 the P1Az slot holds 2 and the
  // C1 slot holds 3, matching the order Depth, P1Az, C1, C2.
  int slot[9];  // positions islot_depth..islot_azcmax (index 0 unused)
};

// slot positions:            -, Depth, C1, C2, P1Az, RB, DEVI, HAZI, AzCmax
const TypeRow kTypes[nwdtyp + 1] = {
    {0, "NONE", 0, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {100, "Depth,P1Az,C1,C2", 4, {"Depth", "P1Az", "C1", "C2"}, {0, 1, 3, 4, 2, 0, 0, 0, 0}},
    {110,
     "Depth,P1Az,C1,C2,AzCmax",
     5,
     {"Depth", "P1Az", "C1", "C2", "AzCmax"},
     {0, 1, 3, 4, 2, 0, 0, 0, 5}},
    {200,
     "Depth,P1Az,C1,C2,RB,DEVI,HAZI",
     7,
     {"Depth", "P1Az", "C1", "C2", "RB", "DEVI", "HAZI"},
     {0, 1, 3, 4, 2, 5, 6, 7, 0}},
    {210,
     "Depth,P1Az,C1,C2,RB,DEVI,HAZI,AzCmax",
     8,
     {"Depth", "P1Az", "C1", "C2", "RB", "DEVI", "HAZI", "AzCmax"},
     {0, 1, 3, 4, 2, 5, 6, 7, 8}},
    {300, "Depth,CAL", 2, {"Depth", "CAL"}, {0, 1, 2, 0, 0, 0, 0, 0, 0}},
};

void head() { submenuhead("wdtype     ", " 2.1", "2019-07-26"); }

}  // namespace

void wdtype(int& id, int intera) {
  Welldat& w = welldat;
  const int u = iocom.outsunit;
  // The accepted modes are 0..5, 10 and 11. Any other mode is reported, and id returns the current
  // type's id unchanged.
  const bool known = (intera >= 0 && intera <= 5) || intera == 10 || intera == 11;
  if (!known) {
    errorhead("wdtype     ", " 2.1", "2019-07-26");
    wline(u, Line().item("UNEXPECTED ARGUMENT:"));
    wline(u, Line().item("intera =").i(intera, 4));
    wline(u, Line().item("===> NO ACTION"));
    errortail00();
    id = w.idtypwd[w.itypwd];
    return;
  }

  // Step 1: the candidate index.
  int cand = 0;
  if (intera == 4 || intera == 5) {
    head();
    wline(u, Line().item("INITIALIZING WELL DATA TYPE"));
    w.itypwd = 0;
    w.filename = pad("NONE", 80);
    w.outfilename = pad("NONE", 80);
    w.mxtypwd = nwdtyp;
    for (int k = 0; k <= nwdtyp; ++k) {
      w.idtypwd[k] = kTypes[k].id;
      w.typwdnam[k] = pad(kTypes[k].name, 36);
    }
    cand = 0;
  } else if (intera == 2 || intera == 3) {
    cand = w.itypwd;
  } else {
    int ierr = 0;
    // Modes 0, 1, 10 and 11 look id up among rows 0..mxtypwd. An id that is not found is reported
    // and the candidate falls back to row 0, NONE.
    ival2ind1(cand, id, w.idtypwd.data(), 0, w.mxtypwd, ierr);
    if (ierr != 0) {
      errorhead("wdtype     ", " 2.1", "2019-07-26");
      wline(u, Line().item("WELL data id =").i(id, 4));
      wline(u, Line().item("NO SUCH DATA TYPE AVALAIBLE"));
      wline(u, Line().item("==> RESETTING TO:"));
      wline(u, Line().item("    index =").i(0, 4));
      wline(u, Line().item("    id    =").i(w.idtypwd[0], 4));
      wline(u, Line().item("    name  =").item(pad(w.typwdnam[0], 36)));
      errortail00();
      cand = 0;
    }
  }

  // Step 2: the selection dialogue (even modes).
  if (intera % 2 == 0) {
    head();
    if (iocom.lwito[2]) {
      typestatus1("CURRENT", "WELL", w.typwdnam[w.itypwd], w.idtypwd[w.itypwd], w.itypwd,
                  w.mxtypwd, u, 3);
    }
    int cid = w.idtypwd[cand];
    typeselect1(cand, cid, "WELL", w.typwdnam.data(), w.idtypwd.data(), w.mxtypwd, 36, 2, 0);
  }

  // Step 3.
  const int prev = w.itypwd;
  // The current row is set before steps 4 and 5, so that a failed extension can restore prev.
  w.itypwd = cand;

  if (intera < 10) {
    // Step 4: set the type.
    const bool init = intera == 4 || intera == 5;
    // Choosing the same nonzero type again outside initialisation keeps everything: the rows,
    // title and file name stay.
    if (cand == prev && !init && cand != 0) {
      id = w.idtypwd[w.itypwd];
      return;
    }
    // A change of type drops the title, the file name and the rows read. Row 0 also sets nvar to
    // 0.
    if (cand != prev) {
      w.title = pad("none", 80);
      w.filename = pad("none", 80);
      w.ndat = 0;
    }
    if (cand == 0) {
      w.title = pad("none", 80);
      w.filename = pad("none", 80);
      w.ndat = 0;
      w.nvar = 0;
    } else {
      const TypeRow& t = kTypes[cand];
      w.nvar = t.nvar;
      for (int k = 1; k <= t.nvar; ++k) w.namvar[k] = pad(t.var[k - 1], 16);
      // Only the slots the type sets are written. A slot the type leaves at 0 keeps the variable
      // number an earlier type gave it.
      for (int s = islot_depth; s <= islot_azcmax; ++s)
        if (t.slot[s] != 0) w.islot[s] = t.slot[s];
      // Variable k is read into data column k.
      for (int k = 1; k <= t.nvar; ++k) w.jcol[k] = k;
    }
  } else {
    // Step 5: extension, only 100 -> 110 and 200 -> 210.
    const int from = w.idtypwd[prev];
    const int to = w.idtypwd[cand];
    // AzCmax is appended as variable nvar+1. From 100 (4 variables) it becomes variable 5, and
    // from 200 (7) it becomes 8, as in the rows for 110 and 210. The rows, title and file name are
    // kept.
    if ((from == 100 && to == 110) || (from == 200 && to == 210)) {
      w.nvar = w.nvar + 1;
      w.namvar[w.nvar] = pad("AzCmax", 16);
      w.islot[islot_azcmax] = w.nvar;
      w.jcol[w.nvar] = w.nvar;
    } else {
      errorhead("wdtype     ", " 2.1", "2019-07-26");
      wline(u, Line().item("DATA EXTENSION FAILURE:"));
      wline(u, Line().item("INITIAL DATA TYPE =").item(pad(w.typwdnam[prev], 36)));
      wline(u, Line().item("FINAL   DATA TYPE =").item(pad(w.typwdnam[cand], 36)));
      wline(u, Line().item("===> NO ACTION"));
      errortail00();
      // Any other pair leaves the type, variables and slots as they were.
      w.itypwd = prev;
    }
  }

  // Step 6.
  id = w.idtypwd[w.itypwd];
}

// The status block in mode 1, at list level ilist.
void wdstatus(int ilist) {
  const Welldat& w = welldat;
  dat1astatus1("WELL", w.typwdnam[w.itypwd], w.idtypwd[w.itypwd], w.filename, w.title, w.ndat,
               nwdrows, w.namvar.data(), w.nvar, nwdvar, w.jcol.data(), w.namcol.data(), w.ncol,
               nwdrcol, ilist, 1);
}

}  // namespace torvanik
