// Data type selection over a caller's type table, and the status block of one type.
#pragma once
#include <string>
#include <string_view>

namespace torvanik {

// Looks the type id up in the table (nametype and idtype point at entry 0; entries
// 0..maxindex). index (out) and id (in/out) name the same entry on return: the id's
// entry, the one the user chose, or entry 0 when the id is not in the table (error
// frame). namelen: declared length of each name. head 1: a menu head on every pass.
// inter even: the selection dialogue (until the answer 99); odd: look-up only.
void typeselect1(int& index, int& id, std::string_view dataname, const std::string* nametype,
                 const int* idtype, int maxindex, int namelen, int head, int inter);

// Status block of one type on unit iunit; detail 1 (most, framed as a menu) .. 7
// (name only); 8 and above prints nothing.
void typestatus1(std::string_view header, std::string_view dataname, std::string_view typname,
                 int id, int index, int maxindex, int iunit, int detail);

}  // namespace torvanik
