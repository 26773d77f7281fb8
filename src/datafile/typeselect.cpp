// Data type selection over a caller's type table, and the status block of one type.
#include "datafile/typeselect.h"

#include <string>

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/indexsearch.h"
#include "console/iocom.h"
#include "console/questions.h"

namespace torvanik {

namespace {

// Rule line of 43 dashes shared by the status block and the selection menu.
const std::string kDashes(43, '-');

// A text cut or blank-padded to its declared length.
std::string fixed(std::string_view s, int len) {
  // A length of zero or less gives an empty text; for example, fixed("Sand", 6) gives "Sand" plus
  // two blanks, and fixed("Sandstone", 4) gives "Sand".
  std::string r(s.substr(0, static_cast<std::size_t>(len > 0 ? len : 0)));
  r.resize(static_cast<std::size_t>(len > 0 ? len : 0), ' ');
  return r;
}

}  // namespace

// Each larger detail drops lines from the block; for example, 7 prints the name only, 6 adds ID
// and index, 5 adds the maximum index, and 4 adds an opening rule.
void typestatus1(std::string_view header, std::string_view dataname, std::string_view typname,
                 int id, int index, int maxindex, int iunit, int detail) {
  if (detail == 1) submenuhead("typestatus1", " 2.0", "12-06-2007");
  // Details 2 to 4 open with a rule, while detail 1 is framed by the menu head and tail instead.
  if (detail <= 4 && detail != 1) wline(iunit, Line().item(kDashes));
  if (detail <= 3) {
    wline(iunit, Line().item(std::string(textpart(header)) + " " + std::string(textpart(dataname)) +
                             " DATA TYPE"));
    wline(iunit, Line().item(kDashes));
  }
  if (detail <= 7) wline(iunit, Line().item("Type name    :").item(textpart(typname)));
  if (detail <= 6) {
    wline(iunit, Line().item("Type ID      :").i(id, 3));
    wline(iunit, Line().item("Type index   :").i(index, 3));
  }
  if (detail <= 5) wline(iunit, Line().item("Maximum index:").i(maxindex, 3));
  // Only detail 2 closes with a rule; at detail 1, menutail ends the block.
  if (detail <= 2 && detail != 1) wline(iunit, Line().item(kDashes));
  if (detail == 1) menutail();
}

void typeselect1(int& index, int& id, std::string_view dataname, const std::string* nametype,
                 const int* idtype, int maxindex, int namelen, int head, int inter) {
  const int u = iocom.outsunit;
  // A table without entries cannot name any type: nothing is looked up or read.
  if (maxindex < 0) {
    errorhead("typeselect1", " 1.3", "2019-07-26");
    wline(u, Line().item("MAXIMUM TYPE INDEX =").i(maxindex, 4));
    wline(u, Line().item("==> NO TYPE TABLE, NO ACTION"));
    errortail00();
    index = 0;
    return;
  }

  int ierr = 0;
  int k = 0;
  // With ierr 0, k is taken as the table entry whose id matched; the search covers entries
  // 0..maxindex.
  ival2ind1(k, id, idtype, 0, maxindex, ierr);
  if (ierr == 0) {
    index = k;
  } else {
    errorhead("typeselect1", " 1.3", "2019-07-26");
    wline(u, Line().item(std::string(dataname) + " data id =").i(id, 4));
    wline(u, Line().item("NO SUCH DATA TYPE AVALAIBLE"));
    wline(u, Line().item("==> RESETTING TO:"));
    wline(u, Line().item(" index =").i(0, 4));
    // The reset to entry 0 relies on maxindex >= 0, which the check above ensures.
    wline(u, Line().item(" id    =").i(idtype[0], 4));
    wline(u, Line().item(" name  =").item(fixed(nametype[0], namelen)));
    errortail00();
    index = 0;
    id = idtype[0];
  }

  // Odd inter stops after the look-up, leaving index and id as just set.
  if (inter % 2 != 0) return;

  for (;;) {
    if (head == 1) submenuhead("typeselect1", " 1.3", "2019-07-26");
    // The menu is drawn only when iocom.lwito[2] is set; the question below is asked on every pass
    // either way.
    if (iocom.lwito[2]) {
      typestatus1("SELECTED", dataname, nametype[index], idtype[index], index, maxindex, u, 2);
      wline(u, Line().item("SELECT DATA TYPE:"));
      wline(u, Line().item("Name" + std::string(25, ' ') + "ID = Command"));
      // The list starts at entry 1, so entry 0 is not shown, though its id typed in is still found
      // by the look-up.
      for (int j = 1; j <= maxindex; ++j) {
        const std::string_view name = textpart(nametype[j]);
        // Dots pad the name to 37 columns before the I3 id; a 10-character name gets 27 dots, and
        // a name of 37 or more characters gets none.
        const int ndots = 37 - static_cast<int>(name.size());
        wline(u, Line()
                     .item(name)
                     .item(std::string(static_cast<std::size_t>(ndots > 0 ? ndots : 0), '.') +
                           fmt_i(idtype[j], 3)));
      }
      wline(u, Line().item(kDashes));
      wline(u, Line().item("EXIT ..................................99"));
      menutail();
    }
    int ians = 99;
    // The answer 99, also the offered default, leaves the dialogue with index and id as last set.
    inintegdef(ians, "your choice", 99, ierr);
    if (ians == 99) return;
    // The answer is looked up as an id, not an index; an unknown id leaves index and id unchanged
    // and the loop shows the menu again.
    ival2ind1(k, ians, idtype, 0, maxindex, ierr);
    if (ierr == 0) {
      index = k;
      id = idtype[k];
    } else {
      wline(u, Line().item("UNKNOWN TYPE ID =").i(ians, 4));
      wline(u, Line().item("==> BACK TO MENU WITHOUT ACTION"));
    }
  }
}

}  // namespace torvanik
