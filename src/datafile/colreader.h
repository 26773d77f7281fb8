// The reader of column data files: its shared set-up record, the driver that opens a
// file and reads it into a caller's real array, the header set-up and column
// correspondence dialogues, and the reading of the data records.
//
// Conventions of these routines:
//  - texts are std::string whose size on entry is the caller's declared length (80 for a
//    well data title, 45 for a selection title, 16 for well names, ...); results are cut
//    or blank-padded to that length (an empty text is taken as 80 for titles and file
//    names, 11 for names);
//  - tables are passed as a pointer to their entry 1 (jcola[0] is the array column of
//    variable 1; namrcol[0] the name of array column 1);
//  - rdat is column-major: row i of array column j is rdat[(i-1) + (j-1)*maxlines];
//  - status 0 success, 1 a failure the caller acts on, 2 a condition already reported
//    that did not stop the reading.
#pragma once
#include <string>
#include <string_view>

#include "console/farray.h"

namespace torvanik {

constexpr int nrdfcol = 99;  // file columns, variables and record values the reader knows

// The reader's set-up, kept for the whole run (it starts at zero, texts empty).
struct Readrealsetup {
  int ndisp;    // file lines shown by the header set-up
  int iskip;    // header lines without data
  int ititle;   // line of the title (0: none)
  int iheader;  // line of the column names (0: none)
  farray<int, 1, nrdfcol> jcol;   // array column of each variable
  farray<int, 1, nrdfcol> jfcol;  // file column of each variable
  int nvar;                       // number of variables
  int nfcol;                      // values read per record (largest jfcol in use)
  farray<float, 1, nrdfcol> rr;   // the record being read, by file column
  farray<std::string, 1, nrdfcol> namvar;   // variable names, 11 characters
  farray<std::string, 1, nrdfcol> namfcol;  // file column names, 11 characters
};
extern Readrealsetup readrealsetup;

// Reads one column data file into rdat: opens it on unit (file-opening dialogue with
// prompt as the file's role), runs the header set-up, reads the title, runs the column
// correspondence (level imodif), offers the read menu and reads the records.
// ierr 0 read, 1 the user left without reading. The file is closed on return. A read that
// the system refused (ierr_file_unreadable of a step) leads to no retry dialogue: each
// step has reported it in a frame that asks nothing, and the dialogue goes on as with a
// file that reads; the records stored before the failure are kept.
// inter 4/5: initialise the two set-ups (no file); even: dialogues; odd: silent.
void readreal6(int& ierr, std::string& title, std::string& filename, std::string_view prompt,
               int unit, int& ndisp, int& iskip, int& ititle, int& iheader, int* jcola,
               int* jfcola, std::string* namvara, int& nvar, int nvarmax, float* rdat,
               std::string* namrcol, int& nlines, int& ncol, int maxlines, int maxcols,
               int imodif, int inter);

// Header set-up of the file open on unit (if it is): lines shown, header lines, title
// line, column-name line. ierr 1 when the last display of the file's head failed,
// ierr_file_unreadable when the system could not read a line of it.
void sfheader1(int& ierr, int& ndisp, int& iskip, int& ititle, int& iheader,
               std::string_view filename, int unit, int inter);

// Column correspondence: file column and array column of each variable, the names of
// the array columns. ierr 1 when the title or the column names could not be read.
void scol2var2(int& ierr, int* jcola, int* jfcola, std::string* namvara, int& nvar,
               int nvarmax, std::string* namrcol, int& ncol, int maxcols,
               std::string_view filename, int unit, int imodif, int inter);

// Reads the data records of the file open on unit (at line 1) with the set-up of
// readrealsetup. ierr 0 read (file closed), 1 a line could not be read (file rewound and
// open, nlines untouched), 2 an array column was reset and the read went on,
// ierr_file_unreadable the system could not read a line (reported; nlines the records
// stored before it, file closed). The report notes records that ran on over more than one
// line of the file.
// inter even: full report; odd: one-line report.
void getfreal(int& ierr, int& nlines, int& ncol, float* rdat, int maxlines, int maxcols,
              std::string_view filename, int unit, int inter);

}  // namespace torvanik
