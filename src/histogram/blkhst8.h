// The histogram record: descriptions, bins, counts and summaries of up to 12
// histograms laid on up to 12 binned x axes, in one global record, and the shared
// helpers of the histogram routines (histogram-number check, mode parity, labels).
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "console/farray.h"
#include "console/frames.h"

namespace torvanik {

class Line;

constexpr int maxhst = 12;     // histograms
constexpr int maxhstaxis = 12; // x axes
constexpr int maxhstbin = 180; // bins per axis
constexpr int hstlablen = 25;  // characters of a frame label

// One frame label: 25 characters, blank-padded (blank at program start).
struct HstLabel {
  std::array<char, hstlablen> c = blanks();
  std::string_view sv() const { return {c.data(), c.size()}; }
  std::string str() const { return std::string(sv()); }
  // Fixed-length assignment: the first 25 characters, blank-padded.
  void set(std::string_view s) {
    c = blanks();
    for (std::size_t i = 0; i < c.size() && i < s.size(); ++i) c[i] = s[i];
  }
  static constexpr std::array<char, hstlablen> blanks() {
    std::array<char, hstlablen> b{};
    for (char& x : b) x = ' ';
    return b;
  }
};

struct Blkhst8 {
  farray2<float, 1, maxhstbin + 1, 1, maxhstaxis> xbndhst0;  // bin bounds of each axis
  farray<float, 1, maxhst> ymaxhst0;
  farray<float, 1, maxhst> yminhst0;
  farray<float, 1, maxhst> sumhst0;
  farray<float, 1, maxhst> avghst0;
  farray<float, 1, maxhst> stdhst0;
  farray<float, 1, maxhstbin> weight1;
  farray2<int, 1, maxhstbin, 1, maxhst> nycthst0;  // counts per bin
  farray<int, 1, maxhst> ntothst0;
  farray<int, 1, maxhst> nrejhst0;
  farray<int, 1, maxhst> modehst0;
  farray<int, 1, maxhst> minihst0;
  farray<int, 1, maxhst> ixhst0;       // x axis of the histogram
  farray<int, 1, maxhst> itypehst0;    // state: -1 described, 0 cleared, 1 filled, 2 completed
  farray<int, 1, maxhst> nyextyphst0;  // y extrema type 0..3
  farray<int, 1, maxhst> nytichst0;
  farray<int, 1, maxhst> nylabhst0;
  farray<int, 1, maxhstaxis> nbinhst0;   // bins of the axis
  farray<int, 1, maxhstaxis> nxtichst0;  // bins per major x tick
  farray<int, 1, maxhstaxis> nxlabhst0;  // major x ticks per label
  farray<int, 1, maxhst> ipltypehst0;
  farray<int, 1, maxhst> iplstylehst0;
  farray<int, 1, maxhst> iplflcolhst0;
  int nhst = 0;
  farray2<int, 1, 8, 1, maxhst> onlabelhst0;
  farray2<HstLabel, 1, 8, 1, maxhst> labelhst0;
  // Values left out because they are unknown (not finite): in no bin, neither retained
  // nor rejected.
  farray<int, 1, maxhst> nunkhst0;
};
extern Blkhst8 blkhst8;

// The point count of the next curve and the running point index of the value drawing.
struct Ptblock {
  int np = 0;
  int ipt = 0;
};
extern Ptblock ptblock;

// The curve buffer in which the histogram drawing builds its lines.
constexpr int curvebufsize = 1000;
struct Cc2dbuff {
  farray<float, 1, curvebufsize> xp;
  farray<float, 1, curvebufsize> yp;
};
extern Cc2dbuff cc2dbuff;

namespace hst {

// Parity of a mode: the remainder of a truncating division by 2 (so -1 is odd, -2 even).
inline bool odd(int inter) { return inter % 2 != 0; }

// Fixed-length assignment: src cut or blank-padded to len characters.
std::string fixlen(std::string_view src, std::size_t len);

// Identity texts of one routine; the name is blank-padded to 11 characters.
struct Ident {
  std::string_view name, version, date;
};

// The order of the three identification lines of the histogram-number frame.
enum class NbOrder { capacity_count_number, count_capacity_number, number_count_capacity };
// The reaction after a failed check.
enum class NbReact {
  exiting,     // "==> EXITING WITHOUT ACTION", nothing done
  noaction,    // "==> NO ACTION", nothing done
  reset,       // nb := nhst
  raise,       // count dialogue with one more, then nb := nhst
  raise_axis,  // as raise, then the axis dialogue of that histogram
};

// The histogram-number check that opens every routine taking a histogram number:
// ok when nb names a histogram in use; reset when it was replaced by one (the caller's
// variable changes too); stop when the caller must return at once (nb is then left as
// passed for the two no-action reactions, or 0 after a reset with no histogram in use).
enum class NbResult { ok, reset, stop };
NbResult nbcheck(int& nb, const Ident& id, NbOrder order, NbReact react,
                 std::string_view numtext = "histogram nb =");

// The axis of histogram nb (already checked) and its bin count, when both lie within
// the record; false for a record that the settings never store.
bool axisof(int nb, int& ix, int& nbin);

// The y range with which a histogram is scaled and framed: equal limits give
// ymax = ymin + 1, so that no panel is scaled to a zero range.
void yrange(int nb, float& ymin, float& ymax);

// One line on the standard output unit: a text item, or a line built item by item.
void put(std::string_view text);
void put(const Line& line);
// A text and an integer (I3 unless another width is given) on one line.
void putiv(std::string_view text, int v, int w = 3);
// The frame and menu heads with the routine's texts (the name padded to 11).
void errhead(const Ident& id);
void warnhead(const Ident& id);
void menuhead(const Ident& id);
// Whether s is one of the plot styles 0, 1, 10, 11 and 12.
bool validstyle(int s);
// The split range of the plot styles: "[" 0 "," 1 "]U[" 10 "," 12 "]".
void splitstylerange();
// The rose mapping of a plot type (2..9): the angle t (degrees) of an x value, the
// signs of the two coordinates and whether they are exchanged on the page.
float roseangle(int type, float x);
bool roseexchanged(int type);
// The point (u, v) of the x value x (degrees) at radius r, before the exchange: u and v
// with the signs of the type; the page point is (v, u) where roseexchanged().
void rosepoint(int type, float x, float r, float& u, float& v);
}  // namespace hst

// Histogram store
void hstclear(int& nb);
// An unknown value of x (known.h) goes into no bin and brings no frame: it is counted in
// nunkhst0, neither retained nor rejected.
void hstadd(const float* x, int n, int& nb);
void ghstsize(float& xmin, float& xmax, float& ymin, float& ymax, int& nb);
// Completion. A histogram that holds no value only because every value given to it was
// unknown says so, naming the cause, in a frame that asks nothing.
void hstcompend(int& nb, Unknowncause cause = Unknowncause::values);
void shstlabntot(int k, int nb);
// Count, axis and y-extent settings
void shstnb(int& n, int inter);
void shstxind(int& ix, int& nb, int inter);
void shstyext(float& ymin, float& ymax, int& nb, int inter);
void shstyextype(int& ihymaxtypea, int& nb, int inter);
// Global set-up
void shstall(int& imodif, int inter);
// x-axis bins; xlabel keeps its own length
void shstxbin2(float& xmin, float& xmax, int& nbin, int& nbintic, int& nlabint,
               std::string& xlabel, int& nb, int inter);
// Curve point count
void scptnp(int& np, int inter);
// Frame labels; text keeps its own length
void shstlabel(std::string& text, int& idraw, int& k, int& nb, int inter);
// Plot type, style and fill colour
void shstplotype(int& itype, int& nb, int inter);
void shstplotstyle(int& istyle, int& nb, int inter);
void shstfillcolor(int& icol, int& nb, int inter);
// Frame and value drawing
void hstfrmplt(int& nb);
void hstvalplt(int& nb);
// Description menu
void shst1(int& ihst, int& imodif, int inter);
// Listing
void hstwrite(int unit, int& nbi, int& nbf, int mode);

}  // namespace torvanik
