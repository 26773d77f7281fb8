// Splits the recorded log of a depth-log page into its panels, for the painter tests.
// The tests draw their points with a filled symbol type, so that every point is one
// polygon (depolygon) and the frames are lines and texts only: a panel is a run of frame
// calls (beginning with the line of its top side) followed by the polygons drawn into it.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "recdev/recdev.h"

namespace torvanik::testsupport {

// The painter tests set the recording device's scale to 1: device units are cm.

struct PanelText {
  std::string text;  // as sent to the device (trailing blanks removed)
  float x, y;        // anchor, cm
  int just;          // justification in force
};

struct PanelSymbol {
  float x, y;  // centre, cm
  int color;   // line colour in force
};

struct Panel {
  // The frame: the box spanned by the sides (lines longer than 1.5 cm), in cm.
  float left = 0, right = 0, bottom = 0, top = 0;
  bool framed = false;
  std::vector<PanelText> texts;      // every text of the frame
  std::vector<PanelText> lefttexts;  // texts left of the box (its left annotation)
  std::vector<PanelText> righttexts; // texts right of the box (its right annotation)
  std::vector<PanelSymbol> symbols;  // the polygons drawn after the frame

  // Whether one text of the frame reads t.
  bool has_text(const std::string& t) const {
    for (const PanelText& x : texts)
      if (x.text == t) return true;
    return false;
  }
};

// Centre of a closed figure (its distinct points averaged), in cm.
inline void figure_centre(const recdev::Call& c, float& x, float& y) {
  int n = static_cast<int>(c.x.size());
  // A closed figure repeats its first point at the end (to rounding).
  if (n > 2 && std::fabs(c.x.front() - c.x.back()) < 1e-4f &&
      std::fabs(c.y.front() - c.y.back()) < 1e-4f)
    --n;
  double sx = 0, sy = 0;
  for (int k = 0; k < n; ++k) {
    sx += c.x[static_cast<std::size_t>(k)];
    sy += c.y[static_cast<std::size_t>(k)];
  }
  x = static_cast<float>(sx / n);
  y = static_cast<float>(sy / n);
}

inline std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

inline std::vector<Panel> split_panels(const std::vector<recdev::Call>& calls) {
  std::vector<Panel> panels;
  bool in_symbols = true;  // a frame call after polygons (or at the start) opens a panel
  for (const recdev::Call& c : calls) {
    if (c.op == "depolygon") {
      if (panels.empty()) panels.emplace_back();
      PanelSymbol s{0, 0, c.linecolor};
      figure_centre(c, s.x, s.y);
      panels.back().symbols.push_back(s);
      in_symbols = true;
      continue;
    }
    if (c.op != "deline" && c.op != "detext2") continue;
    // A frame begins with the line of its top side: a long horizontal line away from
    // the box framed so far opens the next panel (panels without points follow each
    // other without polygons between them).
    if (!in_symbols && c.op == "deline" && c.x.size() == 2 && c.y[0] == c.y[1] &&
        std::fabs(c.x[1] - c.x[0]) >= 1.5f && panels.back().framed) {
      const float mid = 0.5f * (c.x[0] + c.x[1]);
      if (mid < panels.back().left || mid > panels.back().right) in_symbols = true;
    }
    if (in_symbols) {
      panels.emplace_back();
      in_symbols = false;
    }
    Panel& p = panels.back();
    if (c.op == "detext2") {
      p.texts.push_back({rtrim(c.text), c.x[0], c.y[0], c.just});
      continue;
    }
    if (c.x.size() != 2) continue;
    const float x0 = c.x[0], x1 = c.x[1];
    const float y0 = c.y[0], y1 = c.y[1];
    if (std::hypot(x1 - x0, y1 - y0) < 1.5f) continue;
    const float l = std::fmin(x0, x1), r = std::fmax(x0, x1);
    const float b = std::fmin(y0, y1), t = std::fmax(y0, y1);
    if (!p.framed) {
      p.left = l, p.right = r, p.bottom = b, p.top = t;
      p.framed = true;
    } else {
      p.left = std::fmin(p.left, l), p.right = std::fmax(p.right, r);
      p.bottom = std::fmin(p.bottom, b), p.top = std::fmax(p.top, t);
    }
  }
  for (Panel& p : panels) {
    for (const PanelText& t : p.texts) {
      if (t.x < p.left - 0.01f) p.lefttexts.push_back(t);
      if (t.x > p.right + 0.01f) p.righttexts.push_back(t);
    }
  }
  return panels;
}

// Whether every coordinate recorded is finite.
inline bool all_finite(const std::vector<recdev::Call>& calls) {
  for (const recdev::Call& c : calls) {
    for (float v : c.x)
      if (!std::isfinite(v)) return false;
    for (float v : c.y)
      if (!std::isfinite(v)) return false;
  }
  return true;
}

}  // namespace torvanik::testsupport
