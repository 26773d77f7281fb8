// The well data type: every mode, the type table, type changes and extensions.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "console_capture.h"
#include "well/welldat.h"
#include "well_records.h"

using namespace torvanik;

namespace {

// The shared console capture without the pause.
struct Console : testsupport::ConsoleCapture {
  explicit Console(const std::string& typed = "") : ConsoleCapture(typed) { iocom.lpause = 0; }
};

// Fixed-width text fields are compared with their trailing blanks; resize also cuts a longer
// string down to n characters.
std::string pad(const std::string& s, std::size_t n) {
  std::string r = s;
  r.resize(n, ' ');
  return r;
}

// Start-up, then a loaded set of the given type with some rows and texts.
void loaded(int id, int ndat) {
  // Set-up runs under its own capture, separate from the captures that the tests inspect.
  Console c;
  testsupport::fresh_welldat(id);
  // Marker values are written after the type is set, so later checks can tell which fields a
  // wdtype call clears and which it leaves alone.
  welldat.ndat = ndat;
  welldat.ncol = 9;
  welldat.title = pad("Well A", 80);
  welldat.filename = pad("a.txt", 80);
  welldat.namcol[3] = pad("C1 col", 16);
  welldat.jfcol[2] = 7;
  welldat.rwd1(5, 3) = 12.5f;
  welldat.iwd1(5, 1) = 3;
}

}  // namespace

TEST(Wdtype, StartUpFillsTheTableAndSetsNone) {
  Console c;
  // The data set is reset before mode 5 so that the test sees only what start-up itself fills in.
  // The id of 777 shows that mode 5 overwrites its argument with 0.
  welldat = Welldat{};
  int id = 777;
  wdtype(id, 5);
  EXPECT_EQ(id, 0);
  const Welldat& w = welldat;
  EXPECT_EQ(w.mxtypwd, 5);
  EXPECT_EQ(w.itypwd, 0);
  // Table index 0 is NONE; mxtypwd counts the five real types at indexes 1 to 5.
  const int ids[6] = {0, 100, 110, 200, 210, 300};
  const char* names[6] = {"NONE",
                          "Depth,P1Az,C1,C2",
                          "Depth,P1Az,C1,C2,AzCmax",
                          "Depth,P1Az,C1,C2,RB,DEVI,HAZI",
                          "Depth,P1Az,C1,C2,RB,DEVI,HAZI,AzCmax",
                          "Depth,CAL"};
  for (int k = 0; k <= 5; ++k) {
    EXPECT_EQ(w.idtypwd[k], ids[k]);
    EXPECT_EQ(w.typwdnam[k], pad(names[k], 36));
  }
  EXPECT_EQ(w.nvar, 0);
  EXPECT_EQ(w.ndat, 0);
  EXPECT_EQ(w.title, pad("none", 80));
  EXPECT_EQ(w.filename, pad("none", 80));
  EXPECT_EQ(w.outfilename, pad("NONE", 80));
  // Column and variable names are blank texts of their full 16 characters.
  for (int j = 1; j <= nwdrcol; ++j) EXPECT_EQ(w.namcol[j], std::string(16, ' ')) << j;
  for (int k = 1; k <= nwdvar; ++k) EXPECT_EQ(w.namvar[k], std::string(16, ' ')) << k;
  EXPECT_EQ(c.out.str(),
            " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n"
            " @ subroutine wdtype                v2.1 2019-07-26\n"
            " @=================================================\n"
            " INITIALIZING WELL DATA TYPE\n");
}

TEST(Wdtype, EachTypeSetsItsVariablesAndSlots) {
  struct Case {
    int id;
    int nvar;
    std::string vars[8];
    // slot[s] is the expected islot[s] for s from 1 to 8; index 0 is unused. For type 100,
    // islot[2] = 3 and islot[4] = 2, so slot 2 points at variable 3 (C1) and slot 4 at variable 2
    // (P1Az).
    int slot[9];  // -1: untouched (kept from the marker value)
  } cases[] = {
      {100, 4, {"Depth", "P1Az", "C1", "C2"}, {0, 1, 3, 4, 2, -1, -1, -1, -1}},
      {110, 5, {"Depth", "P1Az", "C1", "C2", "AzCmax"}, {0, 1, 3, 4, 2, -1, -1, -1, 5}},
      {200, 7, {"Depth", "P1Az", "C1", "C2", "RB", "DEVI", "HAZI"}, {0, 1, 3, 4, 2, 5, 6, 7, -1}},
      {210,
       8,
       {"Depth", "P1Az", "C1", "C2", "RB", "DEVI", "HAZI", "AzCmax"},
       {0, 1, 3, 4, 2, 5, 6, 7, 8}},
      {300, 2, {"Depth", "CAL"}, {0, 1, 2, -1, -1, -1, -1, -1, -1}},
  };
  for (const auto& c : cases) {
    loaded(0, 0);
    // Slots hold the markers 91 to 98, and variables past nvar hold "old" with column 50 + k, so
    // any entry the type leaves alone can be seen.
    for (int s = 1; s <= 8; ++s) welldat.islot[s] = 90 + s;
    for (int k = 1; k <= 10; ++k) {
      welldat.namvar[k] = pad("old", 16);
      welldat.jcol[k] = 50 + k;
    }
    Console con;
    int id = c.id;
    // Each case starts from NONE, because loaded(0, 0) is called first.
    wdtype(id, 1);
    EXPECT_EQ(id, c.id);
    EXPECT_EQ(welldat.nvar, c.nvar) << c.id;
    for (int k = 1; k <= 10; ++k) {
      if (k <= c.nvar) {
        EXPECT_EQ(welldat.namvar[k], pad(c.vars[k - 1], 16)) << c.id << " var " << k;
        // Each variable k of the new type is read from column k.
        EXPECT_EQ(welldat.jcol[k], k);
      } else {
        EXPECT_EQ(welldat.namvar[k], pad("old", 16)) << c.id << " var " << k;
        EXPECT_EQ(welldat.jcol[k], 50 + k);
      }
    }
    for (int s = 1; s <= 8; ++s)
      EXPECT_EQ(welldat.islot[s], c.slot[s] < 0 ? 90 + s : c.slot[s]) << c.id << " slot " << s;
    EXPECT_EQ(con.out.str(), "");  // mode 1 prints nothing
  }
}

TEST(Wdtype, SameTypeChangesNothingAndChangeEmptiesTheData) {
  loaded(200, 120);
  {
    Console c;
    int id = 200;
    // Asking in mode 1 for the type already loaded keeps the rows and the texts.
    wdtype(id, 1);
    EXPECT_EQ(welldat.ndat, 120);
    EXPECT_EQ(welldat.title, pad("Well A", 80));
    EXPECT_EQ(welldat.filename, pad("a.txt", 80));
    // Mode 3 ignores the id it is given and returns the current type's id.
    id = -5;
    wdtype(id, 3);  // keep the current type, silently
    EXPECT_EQ(id, 200);
    EXPECT_EQ(welldat.ndat, 120);
  }
  {
    // From 200 to 100: an empty set; RB, DEVI, HAZI slots and names 5..7 stay.
    Console c;
    int id = 100;
    // A real change of type empties the set: ndat goes to 0 and the title and file name go back to
    // none.
    wdtype(id, 1);
    EXPECT_EQ(welldat.ndat, 0);
    EXPECT_EQ(welldat.nvar, 4);
    EXPECT_EQ(welldat.title, pad("none", 80));
    EXPECT_EQ(welldat.filename, pad("none", 80));
    EXPECT_EQ(welldat.islot[islot_rb], 5);
    EXPECT_EQ(welldat.islot[islot_devi], 6);
    EXPECT_EQ(welldat.islot[islot_hazi], 7);
    EXPECT_EQ(welldat.namvar[5], pad("RB", 16));
    EXPECT_EQ(welldat.namvar[7], pad("HAZI", 16));
    // Nothing else is cleared.
    EXPECT_EQ(welldat.ncol, 9);
    EXPECT_EQ(welldat.namcol[3], pad("C1 col", 16));
    EXPECT_EQ(welldat.jfcol[2], 7);
    EXPECT_EQ(welldat.rwd1(5, 3), 12.5f);
    EXPECT_EQ(welldat.iwd1(5, 1), 3);
    EXPECT_EQ(welldat.outfilename, pad("NONE", 80));
  }
  {
    // NONE again while NONE: still resets.
    Console c;
    int id = 0;
    // Asking for NONE while NONE is loaded is still treated as a reset, unlike the repeated type
    // 200 above.
    wdtype(id, 1);
    welldat.ndat = 5;
    welldat.nvar = 3;
    welldat.title = pad("x", 80);
    id = 0;
    wdtype(id, 1);
    EXPECT_EQ(welldat.ndat, 0);
    EXPECT_EQ(welldat.nvar, 0);
    EXPECT_EQ(welldat.title, pad("none", 80));
    EXPECT_EQ(welldat.filename, pad("none", 80));
  }
}

// Only 100 to 110 and 200 to 210 extend the type; every other pair, including asking for the type
// already held, keeps the type and prints the failure frame.
TEST(Wdtype, Extension) {
  struct Case {
    int from, ask, result;
    bool ok;
  } cases[] = {
      {100, 110, 110, true}, {200, 210, 210, true},  {110, 110, 110, false},
      {200, 110, 200, false}, {100, 210, 100, false}, {300, 110, 300, false},
      {0, 110, 0, false},    {100, 100, 100, false}, {210, 210, 210, false},
  };
  for (const auto& c : cases) {
    loaded(c.from, 40);
    const int nvar0 = welldat.nvar;
    Console con;
    int id = c.ask;
    wdtype(id, 11);
    EXPECT_EQ(id, c.result) << c.from << "->" << c.ask;
    EXPECT_EQ(welldat.idtypwd[welldat.itypwd], c.result);
    // An extension, failed or not, touches neither rows nor texts.
    EXPECT_EQ(welldat.ndat, 40);
    EXPECT_EQ(welldat.title, pad("Well A", 80));
    EXPECT_EQ(welldat.filename, pad("a.txt", 80));
    EXPECT_EQ(welldat.ncol, 9);
    const std::string s = con.out.str();
    if (c.ok) {
      EXPECT_EQ(s, "");
      EXPECT_EQ(welldat.nvar, nvar0 + 1);
      EXPECT_EQ(welldat.namvar[welldat.nvar], pad("AzCmax", 16));
      EXPECT_EQ(welldat.islot[islot_azcmax], welldat.nvar);
      EXPECT_EQ(welldat.jcol[welldat.nvar], welldat.nvar);
      // AzCmax is appended after the 4 variables of type 100 or the 7 of type 200, giving 5 or 8.
      EXPECT_EQ(welldat.nvar, c.result == 110 ? 5 : 8);
    } else {
      EXPECT_EQ(welldat.nvar, nvar0);
      EXPECT_NE(s.find(" DATA EXTENSION FAILURE:\n"), std::string::npos) << s;
      EXPECT_NE(s.find(" ===> NO ACTION\n"), std::string::npos) << s;
    }
  }
  // The frame names both types with their 36 characters.
  loaded(200, 1);
  Console con;
  int id = 110;
  // Type 200 cannot be extended to 110; the frame shows both names, padded to 36 characters.
  wdtype(id, 11);
  EXPECT_NE(con.out.str().find(" DATA EXTENSION FAILURE:\n"
                               " INITIAL DATA TYPE = " +
                               pad("Depth,P1Az,C1,C2,RB,DEVI,HAZI", 36) +
                               "\n"
                               " FINAL   DATA TYPE = " +
                               pad("Depth,P1Az,C1,C2,AzCmax", 36) + "\n ===> NO ACTION\n"),
            std::string::npos)
      << con.out.str();
}

TEST(Wdtype, UnknownIds) {
  // Mode 1: the type becomes NONE with an empty set.
  loaded(100, 30);
  {
    Console c;
    // Mode 1 with an id missing from the table falls back to index 0, NONE, and empties the set.
    int id = 150;
    wdtype(id, 1);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(welldat.itypwd, 0);
    EXPECT_EQ(welldat.ndat, 0);
    EXPECT_EQ(welldat.nvar, 0);
    EXPECT_NE(c.out.str().find(" WELL data id =  150\n"
                               " NO SUCH DATA TYPE AVALAIBLE\n"
                               " ==> RESETTING TO:\n"
                               "     index =    0\n"
                               "     id    =    0\n"
                               "     name  = " +
                               pad("NONE", 36) + "\n"),
              std::string::npos)
        << c.out.str();
  }
  // Mode 11: two frames, the previous type stays.
  loaded(100, 30);
  {
    Console c;
    int id = 150;
    wdtype(id, 11);
    // Mode 11 with an unknown id returns the previous id and keeps the data, although its frame
    // names NONE as the final type.
    EXPECT_EQ(id, 100);
    EXPECT_EQ(welldat.ndat, 30);
    EXPECT_EQ(welldat.nvar, 4);
    const std::string s = c.out.str();
    EXPECT_NE(s.find("NO SUCH DATA TYPE AVALAIBLE"), std::string::npos);
    EXPECT_NE(s.find(" FINAL   DATA TYPE = " + pad("NONE", 36) + "\n"), std::string::npos) << s;
  }
}

TEST(Wdtype, UnexpectedModes) {
  // Each mode not in the tested set leaves the type and the data as they were, and returns the
  // current id in place of the one asked for.
  for (int mode : {7, 12, -1, 6, 9}) {
    loaded(200, 30);
    Console c;
    int id = 100;
    wdtype(id, mode);
    EXPECT_EQ(id, 200);
    EXPECT_EQ(welldat.nvar, 7);
    EXPECT_EQ(welldat.ndat, 30);
    // fmt_i right-aligns the mode in 5 characters, the same width the frame prints.
    EXPECT_NE(c.out.str().find(" UNEXPECTED ARGUMENT:\n intera =" + fmt_i(mode, 5) +
                               "\n ===> NO ACTION\n"),
              std::string::npos)
        << c.out.str();
  }
}

TEST(Wdtype, DialogueModes) {
  // Mode 0: the dialogue starts from the id's row; the last id typed stands.
  loaded(0, 0);
  {
    // Each typed id moves the dialogue to that type, and 99 ends it, so 200, the last id typed, is
    // the one kept.
    Console c("300\n200\n99\n");
    int id = 100;
    wdtype(id, 0);
    EXPECT_EQ(id, 200);
    EXPECT_EQ(welldat.nvar, 7);
  }
  // Mode 2 from 200: 99 at once keeps it and changes nothing.
  welldat.ndat = 11;
  {
    Console c("99\n");
    int id = 0;
    // Mode 2 ignores the id passed in; answering 99 at once returns the current 200 and keeps the
    // 11 rows.
    wdtype(id, 2);
    EXPECT_EQ(id, 200);
    EXPECT_EQ(welldat.ndat, 11);
    const std::string s = c.out.str();
    EXPECT_NE(s.find(" CURRENT WELL DATA TYPE\n"), std::string::npos) << s;
  }
  // Mode 10: dialogue, then the extension of the chosen type.
  loaded(100, 8);
  {
    Console c("110\n99\n");
    int id = 100;
    // Mode 10 runs the dialogue and then extends the chosen 110 from the loaded 100, keeping the 8
    // rows.
    wdtype(id, 10);
    EXPECT_EQ(id, 110);
    EXPECT_EQ(welldat.nvar, 5);
    EXPECT_EQ(welldat.ndat, 8);
  }
  // Mode 4: initialisation, then the dialogue.
  {
    Console c("300\n99\n");
    int id = 0;
    // Mode 4 first initialises, which sets outfilename back to NONE, and then runs the dialogue
    // that picks 300.
    wdtype(id, 4);
    EXPECT_EQ(id, 300);
    EXPECT_EQ(welldat.nvar, 2);
    EXPECT_EQ(welldat.outfilename, pad("NONE", 80));
  }
}
