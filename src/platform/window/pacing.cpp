#include "platform/window/pacing.h"

#include <algorithm>

namespace torvanik::window {

void Pacing::reset() {
  asked_.clear();
  round_trip_ = Clock::duration::max();
  batch_ = kMinBatch;
  on_their_way_ = kFirstOnTheirWay;
  last_answer_ = TimePoint{};
}

void Pacing::asked(unsigned long long upto, TimePoint began, bool after_idle) {
  asked_.push_back({upto, began, after_idle});
}

void Pacing::answered(unsigned long long upto, unsigned long long bytes, TimePoint now) {
  // The batches that the answers closed: from when the first of them went out.
  TimePoint began = TimePoint::max();
  bool after_idle = false;
  while (!asked_.empty() && asked_.front().upto <= upto) {
    if (began == TimePoint::max()) after_idle = asked_.front().after_idle;
    began = std::min(began, asked_.front().began);
    asked_.erase(asked_.begin());
  }
  measure(bytes, began, after_idle, now);
}

// The server has handled `bytes` more, sent from `began` on: the pace of the link sets
// the next batch to what the server handles in about kAnswerEvery, and the bytes that may
// be on their way to what it handles in about kQueueFor. Answers read late (the program
// was busy) only make the pace seem slower. A span shorter than half the smallest batch
// takes no time on the link: its answer, asked with nothing on its way, tells the round
// trip, not the pace; a span sent when the link had passed all before it took that round
// trip more than its bytes did (on a distant display, most of the time).
void Pacing::measure(unsigned long long bytes, TimePoint began, bool after_idle, TimePoint now) {
  if (began != TimePoint::max()) {
    if (bytes < static_cast<unsigned long long>(kMinBatch / 2)) {
      if (after_idle) round_trip_ = std::min(round_trip_, now - began);
    } else {
      // The link passed these bytes from when they went out (and a round trip later
      // could have been answered) or the previous answer came, whichever was later.
      const auto trip = round_trip_ == Clock::duration::max() ? Clock::duration(0) : round_trip_;
      const auto took = now - std::max(began + trip, last_answer_);
      const double s = std::max(std::chrono::duration<double>(took).count(), 0.001);
      const double pace = static_cast<double>(bytes) / s;
      // A batch grows to kGrowth times the bytes measured at most, the bytes on their way
      // to kGrowth times what they were (a round trip may hold many batches).
      const auto sized = [&](std::chrono::milliseconds t, double allowed, long low, long high) {
        const double want = pace * std::chrono::duration<double>(t).count();
        return static_cast<long>(std::clamp(std::min(want, allowed), static_cast<double>(low),
                                            static_cast<double>(high)));
      };
      batch_ = sized(kAnswerEvery,
                     std::max(static_cast<double>(batch_), static_cast<double>(bytes) * kGrowth),
                     kMinBatch, kBatch);
      on_their_way_ =
          sized(kQueueFor, static_cast<double>(on_their_way_) * kGrowth, batch_, kWindow);
    }
  }
  last_answer_ = now;
}

}  // namespace torvanik::window
