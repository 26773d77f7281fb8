// The header lines of a column data file opened on a unit (standing at its first
// line): show them by role, read the title, read the column names. Every routine that
// read from the file leaves it rewound.
#pragma once
#include <string>
#include <string_view>

namespace torvanik {

// Shows lines 1..ndisp labelled as header to skip, title, column names or data.
// ierr: 0 done, 1 a line could not be read or the file ended first.
void showfhead1(int& ierr, std::string_view fname, int unit, int ndisp, int iskip, int ititle,
                int iheader);

// Reads the title (free format) from line ititle; default "Untitled".
// title: its size on entry is its declared length (e.g. 80); the result is cut or
// blank-padded to it. ierr: 0 read or not attempted, 1 title line unreadable, 2 a line
// before it unreadable. inter even: report of the title read; odd: silent on success.
void getftitle1(int& ierr, std::string& title, std::string_view fname, int unit, int ititle,
                int inter);

// Reads the names of file columns 1..nfcol (free format) from line iheader; defaults
// "File.col.k". namfcol points at entry 1 (entries 1..nfcolmax); each entry's size on
// entry is its declared length (e.g. 11). ierr: 0 read or not attempted, 1 the name line
// unreadable, 2 a line before it unreadable. ilist 0 lists the names.
void getfnamcol(int& ierr, std::string* namfcol, int nfcolmax, int nfcol, std::string_view fname,
                int unit, int iheader, int ilist);

}  // namespace torvanik
