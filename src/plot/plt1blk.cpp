/*
 * Defines the single transform record and picks the subplot that conversions use.
 */
#include "plot/plt1blk.h"

namespace torvanik {

Plt1blk plt1blk{};

int cursub() { return (plt1blk.isub >= 1 && plt1blk.isub <= nsubplots) ? plt1blk.isub : 1; }

}  // namespace torvanik
