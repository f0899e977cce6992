// The recording haptic performer; see haptic_feedback_performer.hpp.
#include "app/services/haptics/haptic_feedback_performer.hpp"

namespace tilora::app {

// Names the patterns and tallies them: perform feeds both the counters and the queue, and clear
// empties the two together.
std::string_view name(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::generic: return "generic";
    case HapticPattern::alignment: return "alignment";
    case HapticPattern::levelChange: return "levelChange";
  }
  return "";
}

void RecordingHapticPerformer::perform(HapticPattern pattern) {
  // The enumerator's value is the index, so a fourth pattern needs a larger counts_ and another
  // term in total().
  ++counts_[static_cast<std::size_t>(pattern)];
  recent_.push_back(pattern);
  if (recent_.size() > recentLimit) recent_.pop_front();
}

std::uint64_t RecordingHapticPerformer::total() const { return counts_[0] + counts_[1] + counts_[2]; }

void RecordingHapticPerformer::clear() {
  counts_ = {};
  recent_.clear();
}

}  // namespace tilora::app
