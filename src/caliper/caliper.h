// The classification painters of the depth-log pages: the caliper-size couple panels,
// the eight- and seven-category elongation panels and the selection file overlay.
// The depth-plot driver calls them with the depth window (rows i1..i2, n rows) and the
// page command; each draws only for the commands it serves and keeps no state.
#pragma once
#include <string>
#include <string_view>

namespace torvanik {

// ---------------------------------------------------------------- classification rules
// Group of a caliper-size couple code: 1 for 10..40 (Cmin restricted), 2 for 50..70
// (Cmin in gauge), 3 for 80..100 (Cmin elongated, or saturated with Cmax not), 4 for 110
// (S+S), 0 for any other value.
int couplegroup(int icouple);

// Eight-category code of a row from its couple code, DC flag and RB flag: 10 R, 20 ARK,
// 30 AR, 40 G, 50 ASE, 60 AEK, 70 ADE, 80 WO. Where the rule does not decide (a couple
// outside the four groups, a flag other than 0 or 1 where it is tested) the old code
// `icode` is returned.
int elong8code(int icouple, int idc, int irb, int icode);

// Seven-category code of a row: 10 R, 20 G, 30 WO, 40 AK, 50 AR, 60 ASE, 70 ADE, tested in
// this order: 110 gives WO; d = 0 gives R, G or WO by group (an unknown couple keeps
// `icode`); any other d with r = 0 gives AK; any other r gives AR, ASE or ADE by group (an
// unknown couple keeps `icode`).
int elong7code(int icouple, int idc, int irb, int icode);

// ---------------------------------------------------------------- painters
// The couple panels: 355 (eleven panels in subplots 10 to 20) and 361 ("X+S" in 35 with
// the couples 40, 70, 90 and 100, "S+S" in 36). cpcol is the iwd1 couple column; rows
// i1..i1+n-1 are read (i2 only checked). Any other command: nothing.
void log_azcm_11cdcat_plot2(int cpcol, int i1, int i2, int n, int cmd);

// The eight-category panels: rows i1..i2 classified into the work code column whatever
// the command; panels for 356 (subplots 13 to 20) and 357 (ASE in 33, ADE in 34).
void log_azcm_8hgcat_plot(int iwkcol, int cpcol, int idccol, int irbcol, int i1, int i2, int n,
                          int cmd);

// The seven-category panels, for 358 to 362 only: rows i1..i2 classified into the work
// code column; panels for 358 (13 to 19), 359 and 360 (ASE in 33, ADE in 34); on 361 and
// 362 all seven categories in subplot 37, each in its own symbol, with a legend row.
void log_azcm_7hgcat_plot(int iwkcol, int cpcol, int idccol, int irbcol, int i1, int i2, int n,
                          int cmd);

// The selection file overlay: the "BO" and "POW" selections read from column files
// (AzCmax from file column 8, depth from column 1) and drawn in subplots 35 and 36 for
// the rows within [Ztop, Zbot].
void log_azcm_select_plot();

// The caliper test painter: for the test commands 321 to 326, 332 to 335, 350, 351, 354,
// 365 and 366, flags of the ASE, ADE and ARK tests into the work code column (iwd1
// column flagcol) for rows i1..i2 and one panel per test outcome; the RB and DC panels
// pick on the RB and DC test columns. jc: the rwd1 columns of C1 and C2. hasrb: the data
// hold RB (the global, ARK C&RB and RB sections run only then). Commands 333 and 335 also
// export the rows that pass the global test. Any other command: nothing.
void log_azcm_tst_plot(int flagcol, int cpcol, int dccol, int rbcol, int i1, int i2, int n,
                       const int jc[2], bool hasrb, int cmd);

// Panel title of the DC panels: head followed by the value with one decimal, in 20
// characters (blank-padded, cut after 20).
std::string dctitle(std::string_view head, float value);

// The nine thresholds of the DC threshold series: a quarter of Cdiff, then each the one
// before times the square root of 2 (products in single precision).
void dcthresholds(float cdiff, float dct0[9]);

// Export of the rows i1..i2 whose flag in iwd1 column flagcol is 1, to the ASE (ade
// false) or ADE extraction file on unit 55; the unit is closed on return.
void tstexport(int flagcol, int i1, int i2, bool ade);

// Names of an extraction file: the input name without leading and trailing blanks,
// followed by "_extr_ase.txt" or "_extr_ade.txt" in 80 characters (outname), and by
// "_extracted_ASE" or "_extracted_ADE" in 50 characters (title).
void tstexportnames(std::string_view inname, bool ade, std::string& outname, std::string& title);

}  // namespace torvanik
