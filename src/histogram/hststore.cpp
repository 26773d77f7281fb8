// Emptying, filling and sizing a histogram: hstclear, hstadd, ghstsize.
#include "console/fmtio.h"
#include "console/frames.h"
#include "histogram/blkhst8.h"
#include "numeric/known.h"

namespace torvanik {

using namespace hst;

namespace {

constexpr Ident kClear{"hstclear", " 4.2", "03-09-2009"};
constexpr Ident kAdd{"hstadd", " 4.3", "03-09-2009"};
constexpr Ident kSize{"ghstsize", " 3.4", "03-09-2009"};

// The binning tolerances, absolute, in single precision.
constexpr float kReject = 1e-5f;
// A value below the lowest bound by more than kReject is discarded. Between kWarn and kReject
// below it, a warning is given and the value goes to bin 1. Within kWarn it goes silently to bin
// 1; with a lowest bound of 0, -3e-6 warns and -2e-5 is discarded. The same holds above the top
// bound for the last bin.
constexpr float kWarn = 2e-6f;

enum class Side { below, above };

// The frame of a value outside the bins: error (discarded) or warning (kept).
void outsideframe(bool error, Side side, int nb, float bound, float v) {
  const bool below = side == Side::below;
  if (error) {
    errhead(kAdd);
    put(below ? "VALUE BELOW LOWEST HISTOGRAM BIN" : "VALUE ABOVE HIGHEST HISTOGRAM BIN");
  } else {
    warnhead(kAdd);
    put(below ? "Value below lowest histogram bin" : "Value above highest histogram bin");
    put(" but close enough");
  }
  put(Line().item("Histogram number =").i(nb, 3));
  put(Line().item("X axis label     =").item(blkhst8.labelhst0(5, nb).sv()));
  const char* btext = below ? (error ? "Lowest bin value =" : "lowest bin value =")
                            : "highest bin value =";
  put(Line().item(btext).f(bound, 12, 3));
  put(Line().item("Value            =").f(v, 12, 3));
  if (error) {
    put("==> Value is discarded");
    errortail00();
  } else {
    put(below ? "==> Value added to first bin" : "==> Value added to last bin");
    warningtail00();
  }
}

}  // namespace

// Only the nbin bins of the histogram's axis are zeroed; y limits, labels and plot settings are
// kept.
void hstclear(int& nb) {
  if (nbcheck(nb, kClear, NbOrder::capacity_count_number, NbReact::exiting) != NbResult::ok) return;
  int ix = 0, nbin = 0;
  if (!axisof(nb, ix, nbin)) return;
  Blkhst8& h = blkhst8;
  for (int j = 1; j <= nbin; ++j) h.nycthst0(j, nb) = 0;
  h.ntothst0[nb] = 0;
  h.nrejhst0[nb] = 0;
  h.nunkhst0[nb] = 0;
  h.modehst0[nb] = 0;
  h.minihst0[nb] = 0;
  h.sumhst0[nb] = 0.0f;
  h.avghst0[nb] = 0.0f;
  h.itypehst0[nb] = 0;
}

void hstadd(const float* x, int n, int& nb) {
  if (nbcheck(nb, kAdd, NbOrder::capacity_count_number, NbReact::exiting) != NbResult::ok) return;
  int ix = 0, nbin = 0;
  if (!axisof(nb, ix, nbin)) return;
  Blkhst8& h = blkhst8;
  const float lo = h.xbndhst0(1, ix);
  const float hi = h.xbndhst0(nbin + 1, ix);
  const float rejectbelow = lo - kReject;
  const float warnbelow = lo - kWarn;
  const float rejectabove = hi + kReject;
  const float warnabove = hi + kWarn;
  for (int i = 0; i < n; ++i) {
    const float v = x[i];
    // An unknown value has no bin: it is left out, counted, without a message.
    if (!known(v)) {
      ++h.nunkhst0[nb];
      continue;
    }
    int k = 0;
    if (v < rejectbelow) {
      outsideframe(true, Side::below, nb, lo, v);
      ++h.nrejhst0[nb];
      continue;
    }
    if (v < warnbelow) {
      outsideframe(false, Side::below, nb, lo, v);
      k = 1;
    } else {
      // Bins are half-open: bin j holds values from bound j up to bound j + 1. With bounds 0, 10
      // and 20, the value 10 goes to bin 2.
      for (int j = 2; j <= nbin + 1; ++j) {
        if (v < h.xbndhst0(j, ix)) {
          k = j - 1;
          break;
        }
      }
      // k stays 0 only for a value at or above the top bound.
      if (k == 0) {
        if (!(v <= rejectabove)) {
          outsideframe(true, Side::above, nb, hi, v);
          ++h.nrejhst0[nb];
          continue;
        }
        // A value at the top bound or within kWarn above it goes to the last bin without a
        // message.
        if (v > warnabove) outsideframe(false, Side::above, nb, hi, v);
        k = nbin;
      }
    }
    ++h.nycthst0(k, nb);
    ++h.ntothst0[nb];
    // The sum takes the value as given, even a warned value that lies outside the bins.
    h.sumhst0[nb] = h.sumhst0[nb] + v;
  }
  // The histogram is marked filled even when every value was unknown or rejected.
  h.itypehst0[nb] = 1;
}

void ghstsize(float& xmin, float& xmax, float& ymin, float& ymax, int& nb) {
  // The outputs are zeroed first, so a stop or an axis outside the record returns zeros.
  xmin = xmax = ymin = ymax = 0.0f;
  if (nbcheck(nb, kSize, NbOrder::capacity_count_number, NbReact::reset) == NbResult::stop) return;
  int ix = 0, nbin = 0;
  if (!axisof(nb, ix, nbin)) return;
  xmin = blkhst8.xbndhst0(1, ix);
  xmax = blkhst8.xbndhst0(nbin + 1, ix);
  yrange(nb, ymin, ymax);
}

}  // namespace torvanik
