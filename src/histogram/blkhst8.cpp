// The histogram record and the histogram-number check shared by every routine of
// the histogram subsystem.
#include "histogram/blkhst8.h"

#include "console/fmtio.h"
#include "console/frames.h"
#include "console/iocom.h"

namespace torvanik {

Blkhst8 blkhst8;
Ptblock ptblock;
Cc2dbuff cc2dbuff;

namespace hst {

// The text is cut or blank-padded to exactly len characters: "ab" with len 4 gives "ab  ".
std::string fixlen(std::string_view src, std::size_t len) {
  std::string r(src.substr(0, len));
  r.resize(len, ' ');
  return r;
}

void put(std::string_view text) { wline(iocom.outsunit, Line().item(text)); }
void put(const Line& line) { wline(iocom.outsunit, line); }
void putiv(std::string_view text, int v, int w) { put(Line().item(text).i(v, w)); }

// Routine names are fixed at 11 characters for the frame headers.
void errhead(const Ident& id) { errorhead(fixlen(id.name, 11), id.version, id.date); }
void warnhead(const Ident& id) { warninghead(fixlen(id.name, 11), id.version, id.date); }
void menuhead(const Ident& id) { submenuhead(fixlen(id.name, 11), id.version, id.date); }

NbResult nbcheck(int& nb, const Ident& id, NbOrder order, NbReact react,
                 std::string_view numtext) {
  Blkhst8& h = blkhst8;
  // A number within 1..nhst passes silently; any other number gets an error frame.
  if (nb >= 1 && nb <= h.nhst) return NbResult::ok;
  errhead(id);
  const Line number = Line().item(numtext).i(nb, 3);
  const Line count = Line().item("current number of histograms =").i(h.nhst, 3);
  const Line capacity = Line().item("maximum number of histograms =").i(maxhst, 3);
  // order only chooses the sequence of the three lines reporting the number, the count and the
  // capacity.
  switch (order) {
    case NbOrder::capacity_count_number:
      put(capacity), put(count), put(number);
      break;
    case NbOrder::count_capacity_number:
      put(count), put(capacity), put(number);
      break;
    case NbOrder::number_count_capacity:
      put(number), put(count), put(capacity);
      break;
  }
  put(Line().item("nb is outside [").i(1, 3).item(",").i(h.nhst, 3).item("]"));
  switch (react) {
    // Both reactions leave nb unchanged and stop the caller.
    case NbReact::exiting:
    case NbReact::noaction:
      put(react == NbReact::exiting ? "==> EXITING WITHOUT ACTION" : "==> NO ACTION");
      errortail00();
      return NbResult::stop;
    case NbReact::reset:
      // nb becomes the last histogram; when nhst is 0, nb becomes 0 and the final check returns
      // stop.
      nb = h.nhst;
      break;
    case NbReact::raise:
    case NbReact::raise_axis: {
      // One more histogram is requested from shstnb, and nb then takes whatever count nhst holds
      // after that call.
      int n = h.nhst + 1;
      shstnb(n, 0);
      nb = h.nhst;
      if (react == NbReact::raise_axis) {
        int ix = nb;  // the histogram's own axis is proposed; nb itself stays
        shstxind(ix, nb, 0);
      }
      break;
    }
  }
  put(Line().item("==> RESET histogram nb =").i(nb, 3));
  errortail00();
  // The check is repeated because a reset or raise can still leave nb out of range.
  return (nb >= 1 && nb <= h.nhst) ? NbResult::reset : NbResult::stop;
}

bool axisof(int nb, int& ix, int& nbin) {
  ix = blkhst8.ixhst0[nb];
  // The histogram's axis must lie within 1..maxhstaxis, and its bin count within 1..maxhstbin,
  // before either is used as an index.
  if (ix < 1 || ix > maxhstaxis) return false;
  nbin = blkhst8.nbinhst0[ix];
  return nbin >= 1 && nbin <= maxhstbin;
}

void yrange(int nb, float& ymin, float& ymax) {
  ymin = blkhst8.yminhst0[nb];
  ymax = blkhst8.ymaxhst0[nb];
  // Equal bounds are widened by one so that the range is never empty: 3 and 3 become 3 and 4.
  if (ymax == ymin) ymax = ymin + 1.0f;
}

}  // namespace hst
}  // namespace torvanik
