#include "plot/plt2blk.h"

namespace torvanik {

Plt2blk plt2blk{};

}  // namespace torvanik
