// The header lines of a column data file opened on a unit (standing at its first
// line): show them by role, read the title, read the column names. Every routine that
// read from the file leaves it rewound.
#pragma once
#include <string>
#include <string_view>

namespace torvanik {

// The ierr of a data reader whose file could not be read: the system refused a line (an
// input/output error, a descriptor that is no file). It is a failure of the machine, not
// of the file's content: the reader has said so, with the cause, in an error frame that
// asks nothing (the answers stay those of the same run without the failure), the run ends
// with exit status 1, and the callers go on as after a read that succeeded, with no retry
// dialogue.
constexpr int ierr_file_unreadable = 3;

// The line of such a frame that names the cause (err: the system's error number), on the
// standard output unit.
void say_read_error(int err);

// Shows lines 1..ndisp labelled as header to skip, title, column names or data.
// ierr: 0 done, 1 a line could not be read or the file ended first, ierr_file_unreadable
// the system could not read a line.
void showfhead1(int& ierr, std::string_view fname, int unit, int ndisp, int iskip, int ititle,
                int iheader);

// Reads the title (free format) from line ititle; default "Untitled".
// title: its size on entry is its declared length (e.g. 80); the result is cut or
// blank-padded to it. ierr: 0 read or not attempted, 1 title line unreadable, 2 a line
// before it unreadable, ierr_file_unreadable the system could not read a line (title
// "Untitled"). inter even: report of the title read; odd: silent on success.
void getftitle1(int& ierr, std::string& title, std::string_view fname, int unit, int ititle,
                int inter);

// Reads the names of file columns 1..nfcol (free format) from line iheader; defaults
// "File.col.k". namfcol points at entry 1 (entries 1..nfcolmax); each entry's size on
// entry is its declared length (e.g. 11). ierr: 0 read or not attempted, 1 the name line
// unreadable, 2 a line before it unreadable, ierr_file_unreadable the system could not read
// a line. ilist 0 lists the names.
void getfnamcol(int& ierr, std::string* namfcol, int nfcolmax, int nfcol, std::string_view fname,
                int unit, int iheader, int ilist);

}  // namespace torvanik
