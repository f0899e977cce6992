/*
 * Starter and regional quests share the same life: progress is reported, completion latches, and
 * claim hands out the reward once. Both classes pass their public counters to the two helpers
 * below, so a change there affects both kinds. They differ in strictness: a starter quest takes
 * its numbers as given, while a regional quest raises its target to at least 1 and its progress to
 * at least 0 on construction. Loading differs too, because a starter quest restores its completion
 * flag exactly and a regional quest works it out again from the counts.
 */
#include "core/model/quests.hpp"

#include <algorithm>

#include "core/base/random.hpp"

namespace tilora {
namespace {

// The value is the new total, not an amount to add, and it replaces the old progress. With a
// target of 3, reporting 5 stores 3 and completes the quest; reporting 1 afterwards stores 1 but
// leaves it completed. Negative values count as 0.
void advance(std::int64_t value, std::int64_t targetCount, std::int64_t& currentProgress, bool& isCompleted) {
  const std::int64_t v = std::max<std::int64_t>(value, 0);
  currentProgress = std::min(v, targetCount);
  if (v >= targetCount) isCompleted = true;
}

double fraction(std::int64_t currentProgress, std::int64_t targetCount) {
  // Avoids dividing by zero and treats a quest without a positive target as full. Otherwise 1 of 3
  // gives about 0.33, and the clamp covers counters that were set directly or loaded beyond their
  // target.
  if (targetCount <= 0) return 1.0;
  return std::clamp(static_cast<double>(currentProgress) / static_cast<double>(targetCount), 0.0, 1.0);
}

struct StarterRow {
  const char* id;
  const char* title;
  const char* details;
  std::int64_t rewardLR;
  std::int64_t targetCount;
};

// Rows follow the enum order of Playstyle, and the two trailing numbers are reward LR and target.
// Only "starter-exp-2" counts to 3; the others complete at 1, whatever amounts their texts
// mention. For "starter-bld-3" the caller must therefore report 1 once a tile has reached 3 LR,
// not the tile's LR, because an LR of 1 would already complete it.
constexpr StarterRow starterRows[3][3] = {
    {{"starter-exp-1", "First Steps", "Start your first Walk or scout 1 new tile beyond your Home Base.", 3, 1},
     {"starter-exp-2", "Unveil the Fog", "Discover 3 unexplored fog-covered tiles on the global map.", 4, 3},
     {"starter-exp-3", "Trailhead Pioneer",
      "Claim a Couch Footstep Foothold (\U0001F463) or traverse 250m during a Walk session.", 5, 1}},
    {{"starter-bld-1", "Expand the Realm", "Claim an adjacent Wild hex to grow your territory.", 3, 1},
     {"starter-bld-2", "Build a Structure", "Compress a 6+ LR stack to construct your first Market or Spring.", 4, 1},
     {"starter-bld-3", "Fortified Hub", "Grow your Home Base or any owned tile to 3+ LR.", 5, 1}},
    {{"starter-str-1", "Frontier March",
      "Perform an N-1 tactical march from a tile with 2+ LR to claim an adjacent wild tile.", 3, 1},
     {"starter-str-2", "Border Fortification", "Grow an exterior border tile with +1 LR to secure your perimeter.", 4,
      1},
     {"starter-str-3", "Strategic Recon",
      "Scout within 2 hexes of a rival faction border or establish diplomatic awareness.", 5, 1}},
};

}  // namespace

// ---------------------------------------------------------------------------
// StarterQuest

StarterQuest::StarterQuest(std::string id, Playstyle playstyle, std::string title, std::string details,
                           std::int64_t rewardLR, ResourceBundle rewardResources, std::int64_t targetCount,
                           std::int64_t currentProgress, bool isCompleted, bool isClaimed)
    : targetCount(targetCount),
      currentProgress(currentProgress),
      isCompleted(isCompleted || currentProgress >= targetCount),
      isClaimed(isClaimed),
      id_(std::move(id)),
      playstyle_(playstyle),
      title_(std::move(title)),
      details_(std::move(details)),
      rewardLR_(rewardLR),
      rewardResources_(std::move(rewardResources)) {}

// Leaves isClaimed alone, so later reports can still move the progress of a claimed quest without
// making it payable again.
void StarterQuest::updateProgress(std::int64_t value) { advance(value, targetCount, currentProgress, isCompleted); }

// Follows the current count, not the completion flag, so a completed quest whose progress was
// reported lower shows less than 1.0.
double StarterQuest::progressFraction() const { return fraction(currentProgress, targetCount); }

// A refused claim changes nothing. A successful one sets the flag and returns the reward without
// crediting it anywhere, so the caller must do that at once: a second call returns nothing.
std::optional<StarterQuestReward> StarterQuest::claim() {
  if (!isCompleted || isClaimed) return std::nullopt;
  isClaimed = true;
  return StarterQuestReward{rewardLR_, rewardResources_};
}

// The completion flag is written beside the counts because it cannot be derived from them once
// progress has fallen back.
Json StarterQuest::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id_);
  json::put(j, "playstyle", playstyle_);
  json::put(j, "title", title_);
  json::put(j, "details", details_);
  json::put(j, "rewardLR", rewardLR_);
  json::put(j, "rewardResources", rewardResources_);
  json::put(j, "targetCount", targetCount);
  json::put(j, "currentProgress", currentProgress);
  json::put(j, "isCompleted", isCompleted);
  json::put(j, "isClaimed", isClaimed);
  return j;
}

// Passing false is not enough to keep a stored false, since the constructor completes a quest
// whose counts are met. Hence the assignment after construction: a record with 3 of 3 and a false
// flag loads as not completed and cannot be claimed until updateProgress(3) is called.
StarterQuest StarterQuest::fromJson(const Json& j) {
  json::requireObject(j, "StarterQuest");
  StarterQuest quest(json::require<std::string>(j, "id"), json::require<Playstyle>(j, "playstyle"),
                     json::require<std::string>(j, "title"), json::require<std::string>(j, "details"),
                     json::require<std::int64_t>(j, "rewardLR"), json::require<ResourceBundle>(j, "rewardResources"),
                     json::require<std::int64_t>(j, "targetCount"), json::require<std::int64_t>(j, "currentProgress"),
                     false, json::require<bool>(j, "isClaimed"));
  // The stored flag stands as written, even where the counts disagree.
  quest.isCompleted = json::require<bool>(j, "isCompleted");
  return quest;
}

// ---------------------------------------------------------------------------
// RegionalQuest

RegionalQuest::RegionalQuest(std::string id, Playstyle archetype, std::string title, std::string objective,
                             std::int64_t targetCount, std::int64_t currentProgress, std::int64_t rewardLR,
                             std::int64_t rewardXP, ResourceBundle rewardResources, bool isCompleted, bool isClaimed)
    : targetCount(std::max<std::int64_t>(1, targetCount)),
      currentProgress(std::max<std::int64_t>(0, currentProgress)),
      isCompleted(isCompleted || currentProgress >= this->targetCount),
      isClaimed(isClaimed),
      id_(std::move(id)),
      archetype_(archetype),
      title_(std::move(title)),
      objective_(std::move(objective)),
      rewardLR_(rewardLR),
      rewardXP_(std::max<std::int64_t>(0, rewardXP)),
      rewardResources_(std::move(rewardResources)) {}

// The target is at least 1 after construction, so a report of 0 does not complete the quest unless
// the public targetCount has since been lowered.
void RegionalQuest::updateProgress(std::int64_t value) { advance(value, targetCount, currentProgress, isCompleted); }

double RegionalQuest::progressFraction() const { return fraction(currentProgress, targetCount); }

// Shares its condition with isReadyToClaim, so what that reports as claimable is what gets paid
// here.
std::optional<RegionalQuestReward> RegionalQuest::claim() {
  if (!isReadyToClaim()) return std::nullopt;
  isClaimed = true;
  return RegionalQuestReward{rewardLR_, rewardXP_, rewardResources_};
}

Json RegionalQuest::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id_);
  json::put(j, "archetype", archetype_);
  json::put(j, "title", title_);
  json::put(j, "objective", objective_);
  json::put(j, "targetCount", targetCount);
  json::put(j, "currentProgress", currentProgress);
  json::put(j, "rewardLR", rewardLR_);
  json::put(j, "rewardXP", rewardXP_);
  json::put(j, "rewardResources", rewardResources_);
  json::put(j, "isCompleted", isCompleted);
  json::put(j, "isClaimed", isClaimed);
  return j;
}

// Missing keys get defaults: progress 0, 5 LR, 50 XP, no resources and both flags false. Going
// through the normal constructor also repairs the counts: a target of 0 becomes 1, and 3 of 3 with
// a false flag loads as completed. The 0 passed for XP is a placeholder that is replaced below.
RegionalQuest RegionalQuest::fromJson(const Json& j) {
  json::requireObject(j, "RegionalQuest");
  RegionalQuest quest(json::require<std::string>(j, "id"), json::require<Playstyle>(j, "archetype"),
                      json::require<std::string>(j, "title"), json::require<std::string>(j, "objective"),
                      json::require<std::int64_t>(j, "targetCount"),
                      json::valueOr<std::int64_t>(j, "currentProgress", 0), json::valueOr<std::int64_t>(j, "rewardLR", 5),
                      0, json::valueOr<ResourceBundle>(j, "rewardResources", ResourceBundle()),
                      json::valueOr<bool>(j, "isCompleted", false), json::valueOr<bool>(j, "isClaimed", false));
  // Stored XP is kept as written, not clamped like a new quest's.
  quest.rewardXP_ = json::valueOr<std::int64_t>(j, "rewardXP", 50);
  return quest;
}

// Quests start at progress 0 with targets of at least 1, so none begins completed, and they pay LR
// but no resources. The ids are fixed per style, so two calls give equal quests; an id identifies
// the quest, not who holds it.
std::vector<StarterQuest> initialStarterQuests(Playstyle style) {
  std::vector<StarterQuest> quests;
  quests.reserve(3);
  for (const auto& row : starterRows[static_cast<std::size_t>(style)]) {
    quests.emplace_back(row.id, style, row.title, row.details, row.rewardLR, ResourceBundle::zero(), row.targetCount,
                        0, false, false);
  }
  return quests;
}

}  // namespace tilora

// Covers the public counters and flags as well as the fixed fields, matching the defaulted
// equality. Updating or claiming a quest therefore changes its hash, so a quest must not be
// modified while it serves as a key in an unordered container.
std::size_t std::hash<tilora::StarterQuest>::operator()(const tilora::StarterQuest& q) const noexcept {
  std::hash<std::string> text;
  std::uint64_t h = text(q.id());
  auto mix = [&h](std::uint64_t part) { h = tilora::splitMix64(h ^ part); };
  mix(static_cast<std::uint64_t>(q.playstyle()));
  mix(text(q.title()));
  mix(text(q.details()));
  mix(static_cast<std::uint64_t>(q.rewardLR()));
  mix(std::hash<tilora::ResourceBundle>{}(q.rewardResources()));
  mix(static_cast<std::uint64_t>(q.targetCount));
  mix(static_cast<std::uint64_t>(q.currentProgress));
  mix(q.isCompleted);
  mix(q.isClaimed);
  return static_cast<std::size_t>(h);
}

// Must be extended together with the class: a new field takes part in the defaulted equality by
// itself, but not here. The same rule about modifying keys applies.
std::size_t std::hash<tilora::RegionalQuest>::operator()(const tilora::RegionalQuest& q) const noexcept {
  std::hash<std::string> text;
  std::uint64_t h = text(q.id());
  auto mix = [&h](std::uint64_t part) { h = tilora::splitMix64(h ^ part); };
  mix(static_cast<std::uint64_t>(q.archetype()));
  mix(text(q.title()));
  mix(text(q.objective()));
  mix(static_cast<std::uint64_t>(q.targetCount));
  mix(static_cast<std::uint64_t>(q.currentProgress));
  mix(static_cast<std::uint64_t>(q.rewardLR()));
  mix(static_cast<std::uint64_t>(q.rewardXP()));
  mix(std::hash<tilora::ResourceBundle>{}(q.rewardResources()));
  mix(q.isCompleted);
  mix(q.isClaimed);
  return static_cast<std::size_t>(h);
}
