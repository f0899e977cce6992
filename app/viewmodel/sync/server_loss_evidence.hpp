#pragma once
// The server's word that it holds no row for this player, kept until a
// second look agrees. One answer never wipes the device: a fresh, wrong or
// row-secured project answers every read with nothing, and a table read may
// be cut short. The loss counts only when a later read, at least one polling
// tick after the first, still finds no row; any read that finds the row, and
// every wipe, start the count again.
//
// After a wipe that found nothing on this device to keep, the same answer
// again would only wipe a fresh device over and over: the evidence is then
// held, and only a read that finds the row (or a world put back) lets a loss
// count again.
#include <optional>

#include "core/base/date.hpp"

namespace tilora::app {

class ServerLossEvidence {
 public:
  // One polling tick of the backend client: the second look comes from a
  // later pull, not from the same answer read twice.
  static constexpr double confirmationSpacingSeconds = 8;

  // A read found no row. True when it confirms an earlier such read made at
  // least the spacing before.
  bool sawMissing(Date at) {
    if (held_) return false;
    if (!firstMissingAt_) {
      firstMissingAt_ = at;
      return false;
    }
    return at.secondsSince(*firstMissingAt_) >= confirmationSpacingSeconds;
  }
  // A read found the row.
  void sawPresent() {
    firstMissingAt_.reset();
    held_ = false;
    holdTold_ = false;
  }
  // A wipe starts the count again; a hold outlasts it.
  void clear() { firstMissingAt_.reset(); }
  void holdUntilPresent() {
    firstMissingAt_.reset();
    held_ = true;
    holdTold_ = false;
  }
  void release() { sawPresent(); }
  bool isHeld() const { return held_; }
  // True once per hold: the player hears of it one time.
  bool takeHoldNotice() {
    if (!held_ || holdTold_) return false;
    holdTold_ = true;
    return true;
  }
  const std::optional<Date>& firstMissingAt() const { return firstMissingAt_; }

 private:
  std::optional<Date> firstMissingAt_;
  bool held_ = false;
  bool holdTold_ = false;
};

}  // namespace tilora::app
