// The wait of a test for what it checks: a condition looked at again and again until it
// holds or a deadline passes, never read once at a moment chosen in advance. Servers,
// links, threads and child processes of the tests each run on their own time: on a loaded
// machine what they note comes later than the event that the test waits for, never at a
// fixed moment after it.
#pragma once
#include <chrono>
#include <thread>

namespace testwait {

// How long a test waits for what it knows is coming (a count, a note, a thread's end):
// long enough for a machine loaded by the whole suite, and only spent where the test is
// going to fail anyway.
inline constexpr std::chrono::seconds kPatience{10};

// True once `holds()` is true, looked at until `within` has passed (a last look then);
// `pause()` runs between two looks (a test that serves a window meanwhile passes its own).
template <class Holds, class Pause>
bool eventually(Holds holds, std::chrono::steady_clock::duration within, Pause pause) {
  const auto until = std::chrono::steady_clock::now() + within;
  for (;;) {
    if (holds()) return true;
    if (std::chrono::steady_clock::now() >= until) return holds();
    pause();
  }
}

template <class Holds>
bool eventually(Holds holds, std::chrono::steady_clock::duration within = kPatience) {
  return eventually(holds, within, [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
}

}  // namespace testwait
