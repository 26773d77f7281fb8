// The pace of the link to a display, measured by the server's answers at times of the
// test's own (no clock is read): how many bytes go out between two answers asked (the
// batch), and how many may be on their way.
#include "platform/window/pacing.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using torvanik::window::Pacing;
using std::chrono::milliseconds;

struct Measure {
  unsigned long long bytes;  // answered
  milliseconds took;         // from the batch's start to its answer
  long batch, on_their_way;  // after the answer
};

// Batches asked one after the other, each as soon as the one before was answered, and
// answered after `took`.
void measures(Pacing& p, const std::vector<Measure>& steps) {
  auto t = Pacing::TimePoint{} + std::chrono::hours(1);
  unsigned long long sent = 0;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    SCOPED_TRACE("measure " + std::to_string(k + 1));
    const Measure& m = steps[k];
    sent += m.bytes;
    p.asked(sent, t, false);
    t += m.took;
    p.answered(sent, m.bytes, t);
    EXPECT_EQ(p.batch(), m.batch);
    EXPECT_EQ(p.on_their_way(), m.on_their_way);
  }
}

// A link that passes its first bytes at once (a buffer that was empty) only seems fast:
// a measure lets the batch grow to twice the bytes it measured at most, and the bytes on
// their way to twice what they were, up to the largest batch and the largest window.
TEST(Pacing, AMeasureNeverGrowsTheBatchOrTheBytesOnTheirWayPastTwiceWhatItSaw) {
  Pacing p;
  p.reset();
  EXPECT_EQ(p.batch(), Pacing::kMinBatch);
  EXPECT_EQ(p.on_their_way(), Pacing::kFirstOnTheirWay);
  measures(p, {
                  {4096, milliseconds(1), 8192, 16384},
                  {4096, milliseconds(1), 8192, 32768},
                  {65536, milliseconds(1), Pacing::kBatch, 65536},
                  {65536, milliseconds(1), Pacing::kBatch, 131072},
                  {65536, milliseconds(1), Pacing::kBatch, Pacing::kWindow},
                  {65536, milliseconds(1), Pacing::kBatch, Pacing::kWindow},
              });
}

// A slow link: the batch is what it passes in a second, the bytes on their way what it
// passes in three (within twice what they were).
TEST(Pacing, ASlowLinkSetsTheBatchAndTheBytesOnTheirWayByItsPace) {
  Pacing p;
  p.reset();
  measures(p, {
                  {16384, milliseconds(2000), 8192, 16384},
                  {16384, milliseconds(2000), 8192, 24576},
                  {8192, milliseconds(4000), 2048, 6144},
              });
}

// A distant display: the answer to a small batch asked with nothing on its way tells the
// round trip (here 500 ms), which is no part of the pace. A batch of 8192 bytes asked
// after an idle link and answered a second later took half a second on the link: the next
// batch is what passes in a second, 16384 bytes. A round trip told by a small batch asked
// while bytes were on their way is not taken: the batch is then 8192 bytes.
TEST(Pacing, TheRoundTripOfADistantDisplayIsNotTakenForItsPace) {
  struct Case {
    const char* what;
    bool idle;  // the small batch was asked with nothing on its way
    long batch;
  };
  for (const Case& c : {Case{"round trip told", true, 16384}, Case{"none told", false, 8192}}) {
    SCOPED_TRACE(c.what);
    Pacing p;
    p.reset();
    const auto t0 = Pacing::TimePoint{} + std::chrono::hours(1);
    p.asked(100, t0, c.idle);
    p.answered(100, 100, t0 + milliseconds(500));
    EXPECT_EQ(p.batch(), Pacing::kMinBatch) << "a round trip was taken for a pace";
    EXPECT_EQ(p.on_their_way(), Pacing::kFirstOnTheirWay);
    p.asked(100 + 8192, t0 + milliseconds(500), true);
    p.answered(100 + 8192, 8192, t0 + milliseconds(1500));
    EXPECT_EQ(p.batch(), c.batch);
    EXPECT_EQ(p.on_their_way(), 16384);
  }
}

}  // namespace
