// The small colour table and drawing attributes that the PostScript tests draw with:
// grey everywhere but white 0, black 1, red 2, blue 4, orange 5 and light grey 8.
#pragma once
#include "plot/plt2blk.h"

namespace torvanik::testsupport {

inline void test_colours(bool colour) {
  for (int k = 0; k <= 18; ++k) {
    plt2blk.red[k] = plt2blk.green[k] = plt2blk.blue[k] = 50.0f;
  }
  auto set = [](int k, float r, float g, float b) {
    plt2blk.red[k] = r;
    plt2blk.green[k] = g;
    plt2blk.blue[k] = b;
  };
  set(0, 100, 100, 100);
  set(1, 0, 0, 0);
  set(2, 100, 0, 0);
  set(4, 0, 0, 100);
  set(5, 100, 50, 0);
  set(8, 80, 80, 80);
  plt2blk.ncolor = colour ? 18 : 1;
  plt2blk.lcolorplot = colour ? 1 : 0;
  plt2blk.linecolor = 1;
  plt2blk.fillstyle = 1;
  plt2blk.fillcolor = 8;
  plt2blk.just = -1;
  plt2blk.textangle = 0.0f;
  plt2blk.textcolor = 1;
}

}  // namespace torvanik::testsupport
