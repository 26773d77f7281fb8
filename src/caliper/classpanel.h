// The panel procedure shared by the classification and test painters of the
// depth-log pages: one panel shows AzCmax against depth for the rows of the depth
// window whose code equals a class key, with a count report on the console.
//
// A panel is framed once (classframe) and then takes one or more classes, each
// selected (classselect), reported (classreport) and drawn (classdraw); classpanel
// does the whole sequence for a panel of one class.
#pragma once
#include <initializer_list>
#include <string_view>

namespace torvanik {

// Routine texts of a painter (its error frame names it).
struct PainterId {
  std::string_view name;
  std::string_view version;
  std::string_view date;
};

// Rows and columns handed to a painter, checked before any array is indexed:
// i1 >= 1, i2 and i1 + n - 1 at most the row capacity, every iwd1 column in 1..5 and
// every rwd1 column in 1..15 (the AzCmax and Depth columns of welldat included).
// Otherwise an error frame that names the painter, and false: the painter then draws
// and writes nothing.
bool painterargs_ok(const PainterId& id, int i1, int i2, int n,
                    std::initializer_list<int> iwdcols, std::initializer_list<int> rwdcols = {});

// Frame of a panel: slogbox(isub, ixaxis, 1, iannot, title) (depth downward, the title
// as the x-axis label).
void classframe(int isub, int ixaxis, int iannot, std::string_view title);

// The rows i1..i1+n-1 whose code in iwd1 column icodecol equals key: their AzCmax and
// depth are copied in row order to rwd1 columns rwd_panelx and rwd_panely from row i1.
// Returns the number kept (m); the scratch rows below i1 + m - 1 keep what they held.
int classselect(int icodecol, int key, int i1, int n);

// What a code column holds: caliper-size couple codes (the couple column), or test
// verdicts and category codes (the test flag columns, the work code column).
enum class Codes { couples, verdicts };

// The rows i1..i1+n-1 whose test the code column decided, kept or rejected: the tested
// count of a panel. A couple decides where csize::decides (neither undetermined nor
// untested); a verdict or a category wherever it is not testflag::undecided. With every
// value of the window known, every row is decided: the count is n.
int classtested(Codes codes, int icodecol, int i1, int n);

// The report block of a class, on the standard output unit at every output level:
// 43 hyphens, the text lines (each written whole), "Number of   tested data = " with
// `tested`, "Number of retained data = " with m, 43 hyphens; each line begins with one
// blank.
void classreport(std::initializer_list<std::string_view> lines, int tested, int m);

// The report of the couple and category painters: the short code (3 characters) and the
// label (45 characters), blank-padded, as the two text lines.
void classreport_coded(std::string_view code, std::string_view label, int tested, int m);

// The m points kept by the last classselect (from row i1), with the current symbol;
// nothing when m < 1. A point whose AzCmax or depth is not finite is not drawn.
void classdraw(int i1, int m);

// One class into the current frame: select, report (short code and label, the rows that
// the column `codes` decided as tested), draw. Returns the number kept.
int classcoded(std::string_view code, std::string_view label, Codes codes, int icodecol, int key,
               int i1, int n);

// One panel of one class: frame (the short code as its title), then classcoded.
// Returns the number kept.
int classpanel(int isub, int ixaxis, int iannot, std::string_view code, std::string_view label,
               Codes codes, int icodecol, int key, int i1, int n);

// The texts of a class in the couple and category reports.
struct ClassText {
  std::string_view code;   // short code (3 characters), also the panel's title
  std::string_view label;  // report label (45 characters)
};

// A panel table row of the couple and category painters (x axis: well axis type 14).
struct ClassPanelRow {
  int isub;                // subplot
  int iannot;              // annotation mode
  int key;                 // class key
  std::string_view code;   // short code, also the panel's title
  std::string_view label;  // report label
};

// The category code of each row i1..i2 into iwd1 column iwkcol: rule(couple code, DC flag,
// RB flag, old code) from columns cpcol, idccol and irbcol of the row. A pair with an
// undetermined couple, and a row with a DC flag other than 0 whose RB test is undecided
// (its Cmax has no bearing), are sorted as an S+S row is: WO in both schemes. An untested
// row (its depth or azimuth unknown) gets no category: its cell holds testflag::undecided.
void classcodes(int (*rule)(int, int, int, int), int iwkcol, int cpcol, int idccol, int irbcol,
                int i1, int i2);

// The category panels of a table in order, each by classpanel with x axis well axis
// type 14, on the category codes of the work code column icodecol.
void classpanels(const ClassPanelRow* rows, int nrows, int icodecol, int i1, int n);

}  // namespace torvanik
