// The pace of the link to a display, measured by the server's answers: how many bytes of
// requests go out between two answers asked of the server (a batch), and how many may be
// on their way (sent, not yet answered).
//
// A batch is as large as the server handles in about kAnswerEvery (from kMinBatch up to
// kBatch), and the bytes on their way are kept to what it handles in about kQueueFor (up
// to kWindow), so that the next answer is never far away on any link that lives, even one
// that takes the requests at once and passes them on slowly (a relay, ssh), whatever it
// holds between. A measure never lets a batch grow past kGrowth times the bytes it
// measured, nor the bytes on their way past kGrowth times what they were: a link that
// passes its first bytes at once (a buffer that was empty) only seems fast. The time of a
// round trip, measured by answers that carry no bytes, is not taken for the pace of a
// distant display.
#pragma once
#include <chrono>
#include <vector>

#include "platform/window/liveness.h"

namespace torvanik::window {

class Pacing {
 public:
  using TimePoint = Clock::time_point;

  // Bytes of requests between two answers asked of the server (the first batches of a
  // window are kMinBatch), the time an answer should take at most, the time that the
  // bytes on their way should take at most (at most kWindow bytes, at first
  // kFirstOnTheirWay), and how much more a measure of the pace allows than it measured.
  static constexpr long kMinBatch = 2 * 1024;
  static constexpr long kBatch = 32 * 1024;
  static constexpr std::chrono::milliseconds kAnswerEvery{1000};
  static constexpr std::chrono::milliseconds kQueueFor{3000};
  static constexpr long kWindow = 256 * 1024;
  static constexpr long kFirstOnTheirWay = 4 * kMinBatch;
  static constexpr long kGrowth = 2;

  // A new window: nothing asked yet, nothing measured, the first batches small.
  void reset();
  // A batch closed by the question of its answer: the server has been sent `upto` bytes
  // in all; the batch's first request went out at `began`, with nothing on its way before
  // it when `after_idle`.
  void asked(unsigned long long upto, TimePoint began, bool after_idle);
  // The answers read at one serving, at `now`: the server has handled all up to `upto`,
  // `bytes` of them since the answers read before.
  void answered(unsigned long long upto, unsigned long long bytes, TimePoint now = Clock::now());

  long batch() const { return batch_; }
  long on_their_way() const { return on_their_way_; }

 private:
  void measure(unsigned long long bytes, TimePoint began, bool after_idle, TimePoint now);

  // The batches asked and not yet answered: their byte count, and when their first
  // request went out.
  struct Asked {
    unsigned long long upto;
    TimePoint began;
    bool after_idle;  // nothing was on its way when it began
  };
  std::vector<Asked> asked_;
  TimePoint last_answer_{};
  // The shortest round trip seen: the answer to a batch too short to take time on the
  // link, asked with nothing on its way (max: none yet).
  Clock::duration round_trip_ = Clock::duration::max();
  long batch_ = kMinBatch;
  long on_their_way_ = kFirstOnTheirWay;
};

}  // namespace torvanik::window
