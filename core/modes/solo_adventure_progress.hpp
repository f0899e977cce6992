#pragma once
// The five chapters of the solo adventure with their fixed constants, and the
// player's campaign record: chapters cleared, best turns, highest unlocked.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "core/base/json.hpp"

namespace tilora {

// The raw value is the chapter number, 1 to 5.
enum class SoloAdventureChapter {
  sunlitOutskirts = 1,
  twinCrossings = 2,
  timberRidge = 3,
  threeFrontiers = 4,
  crownOfTheIsles = 5,
};

std::int64_t number(SoloAdventureChapter chapter);
std::int64_t id(SoloAdventureChapter chapter);
std::string_view title(SoloAdventureChapter chapter);
std::string_view subtitle(SoloAdventureChapter chapter);
std::string_view objectiveSummary(SoloAdventureChapter chapter);
// Hex radius of the chapter's island around (0, 0).
std::int64_t arenaRadius(SoloAdventureChapter chapter);
std::int64_t startingReserveLR(SoloAdventureChapter chapter);
std::optional<SoloAdventureChapter> nextChapter(SoloAdventureChapter chapter);

namespace soloAdventureChapter {
const std::vector<SoloAdventureChapter>& allCases();
// Nothing outside 1 to 5.
std::optional<SoloAdventureChapter> fromRawValue(std::int64_t number);
}  // namespace soloAdventureChapter

// Written as the chapter number; any other integer fails to read.
template <>
struct JsonCodec<SoloAdventureChapter> {
  static Json encode(SoloAdventureChapter chapter) { return number(chapter); }
  static SoloAdventureChapter decode(const Json& j);
};

struct SoloAdventureProgress {
  // A fresh record: nothing cleared, only chapter 1 open.
  SoloAdventureProgress() = default;
  // The highest unlocked chapter is clamped into 1 to 5.
  SoloAdventureProgress(std::set<std::int64_t> completedChapterNumbers,
                        std::map<std::int64_t, std::int64_t> bestTurnsByChapter, std::int64_t highestUnlockedChapter);

  std::set<std::int64_t> completedChapterNumbers;
  std::map<std::int64_t, std::int64_t> bestTurnsByChapter;
  std::int64_t highestUnlockedChapter = 1;

  bool isUnlocked(SoloAdventureChapter chapter) const;
  bool isCompleted(SoloAdventureChapter chapter) const;
  std::optional<std::int64_t> bestTurns(SoloAdventureChapter forChapter) const;
  // Keeps the fewest turns (at least 1) and opens the next chapter.
  void recordCompletion(SoloAdventureChapter of, std::int64_t turns);

  // All three keys required; reading applies no clamp.
  Json toJson() const;
  static SoloAdventureProgress fromJson(const Json& j);

  bool operator==(const SoloAdventureProgress&) const = default;
};

}  // namespace tilora
