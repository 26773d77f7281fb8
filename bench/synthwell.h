// A synthetic well for the depth-log benchmarks: 15000 rows of type 200 (Depth, P1Az,
// C1, C2, RB, DEVI, HAZI), strictly increasing depths, calipers that cross the gauge
// and saturation bounds, a pad-1 azimuth that turns through several turns.
#pragma once
#include <cmath>
#include <cstdio>
#include <string>

namespace benchwell {

constexpr int kRows = 15000;
constexpr int kVars = 7;

// Row i (0-based): the seven values in variable order.
inline void row(int i, float v[kVars]) {
  const float t = static_cast<float>(i);
  v[0] = 100.0f + 0.05f * t;  // Depth, m: 100 to 849.95, inside the default depth window
  const float turns = 7.0f * t / kRows;                            // 7 turns down the well
  v[1] = std::fmod(360.0f * turns + 15.0f * std::sin(0.01f * t), 360.0f);  // P1Az
  if (v[1] < 0.0f) v[1] += 360.0f;
  // Calipers around the bit size 25.08 cm, from restricted (22) to saturated (above 37).
  v[2] = 25.0f + 9.0f * std::sin(0.0031f * t) + 4.0f * std::sin(0.047f * t);  // C1
  v[3] = 25.5f + 8.0f * std::cos(0.0023f * t) + 3.0f * std::sin(0.061f * t);  // C2
  v[4] = std::fmod(37.0f * t * 0.01f, 360.0f);                     // RB
  v[5] = 2.0f + std::sin(0.001f * t);                              // DEVI
  v[6] = std::fmod(120.0f + 0.002f * t, 360.0f);                   // HAZI
}

// Writes the well as a column file: title line, column-name line, one row per line.
inline bool writefile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  std::fprintf(f, "'Synthetic benchmark well'\n");
  std::fprintf(f, "Depth P1Az C1 C2 RB DEVI HAZI\n");
  float v[kVars];
  for (int i = 0; i < kRows; ++i) {
    row(i, v);
    std::fprintf(f, "%.4f %.4f %.4f %.4f %.4f %.4f %.4f\n", v[0], v[1], v[2], v[3], v[4], v[5],
                 v[6]);
  }
  return std::fclose(f) == 0;
}

}  // namespace benchwell
