#pragma once
// The three haptic patterns and who performs them. Desktops here have no
// trackpad haptics, so the program's performer only records what it was
// asked for (tests and the developer screens read it) and does nothing else.
#include <array>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

namespace tilora::app {

enum class HapticPattern { generic, alignment, levelChange };
std::string_view name(HapticPattern pattern);

class HapticFeedbackPerformer {
 public:
  virtual ~HapticFeedbackPerformer() = default;
  // Performs `pattern` now.
  virtual void perform(HapticPattern pattern) = 0;
};

class RecordingHapticPerformer final : public HapticFeedbackPerformer {
 public:
  // How many of the latest patterns are kept in order; counts cover all.
  static constexpr std::size_t recentLimit = 64;

  void perform(HapticPattern pattern) override;

  std::uint64_t count(HapticPattern pattern) const { return counts_[static_cast<std::size_t>(pattern)]; }
  std::uint64_t total() const;
  // The latest patterns, oldest first.
  std::vector<HapticPattern> recent() const { return {recent_.begin(), recent_.end()}; }
  void clear();

 private:
  std::array<std::uint64_t, 3> counts_{};
  std::deque<HapticPattern> recent_;
};

}  // namespace tilora::app
