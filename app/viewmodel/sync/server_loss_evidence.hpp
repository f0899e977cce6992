#pragma once
// The server's word that it holds no row for this player, kept until a
// second look agrees. One answer never wipes the device: a fresh, wrong or
// row-secured project answers every read with nothing, and a table read may
// be cut short. The loss counts only when a later read, at least one polling
// tick after the first, still finds no row; any read that finds the row, and
// every wipe, start the count again.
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
    if (!firstMissingAt_) {
      firstMissingAt_ = at;
      return false;
    }
    return at.secondsSince(*firstMissingAt_) >= confirmationSpacingSeconds;
  }
  // A read found the row.
  void sawPresent() { firstMissingAt_.reset(); }
  void clear() { firstMissingAt_.reset(); }
  const std::optional<Date>& firstMissingAt() const { return firstMissingAt_; }

 private:
  std::optional<Date> firstMissingAt_;
};

}  // namespace tilora::app
