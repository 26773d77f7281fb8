// Start and end banners of a run.
#pragma once

namespace torvanik {

void progheadbc2();  // start banner, then waits for Return
void progtail2();    // end banner with elapsed and CPU time and the end picture

}  // namespace torvanik
