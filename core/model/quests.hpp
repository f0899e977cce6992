#pragma once
// Quests that pay a reward once: the starter quests of the chosen playstyle
// and the regional quests on offer in the world.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/json.hpp"
#include "core/model/playstyle.hpp"
#include "core/model/resources.hpp"

namespace tilora {

struct StarterQuestReward {
  std::int64_t lr = 0;
  ResourceBundle resources;
  bool operator==(const StarterQuestReward&) const = default;
};

struct RegionalQuestReward {
  std::int64_t lr = 0;
  std::int64_t xp = 0;
  ResourceBundle resources;
  bool operator==(const RegionalQuestReward&) const = default;
};

class StarterQuest {
 public:
  // Stores the values as given; a quest whose progress already reaches its
  // target is completed.
  StarterQuest(std::string id, Playstyle playstyle, std::string title, std::string details, std::int64_t rewardLR,
               ResourceBundle rewardResources, std::int64_t targetCount, std::int64_t currentProgress,
               bool isCompleted, bool isClaimed);

  const std::string& id() const { return id_; }
  Playstyle playstyle() const { return playstyle_; }
  const std::string& title() const { return title_; }
  const std::string& details() const { return details_; }
  std::int64_t rewardLR() const { return rewardLR_; }
  const ResourceBundle& rewardResources() const { return rewardResources_; }

  std::int64_t targetCount;
  std::int64_t currentProgress;
  bool isCompleted;
  bool isClaimed;

  // Progress is capped at the target; completion is never taken back.
  void updateProgress(std::int64_t value);
  double progressFraction() const;
  // The rewards, once, and only for a completed quest.
  std::optional<StarterQuestReward> claim();

  Json toJson() const;
  // Strict; the stored completion flag is kept as written.
  static StarterQuest fromJson(const Json& j);

  bool operator==(const StarterQuest&) const = default;

 private:
  std::string id_;
  Playstyle playstyle_;
  std::string title_;
  std::string details_;
  std::int64_t rewardLR_;
  ResourceBundle rewardResources_;
};

class RegionalQuest {
 public:
  // Target at least 1, progress and XP at least 0; completed when the
  // progress reaches the target.
  RegionalQuest(std::string id, Playstyle archetype, std::string title, std::string objective,
                std::int64_t targetCount, std::int64_t currentProgress, std::int64_t rewardLR, std::int64_t rewardXP,
                ResourceBundle rewardResources, bool isCompleted, bool isClaimed);

  const std::string& id() const { return id_; }
  Playstyle archetype() const { return archetype_; }
  const std::string& title() const { return title_; }
  const std::string& objective() const { return objective_; }
  std::int64_t rewardLR() const { return rewardLR_; }
  std::int64_t rewardXP() const { return rewardXP_; }
  const ResourceBundle& rewardResources() const { return rewardResources_; }

  std::int64_t targetCount;
  std::int64_t currentProgress;
  bool isCompleted;
  bool isClaimed;

  void updateProgress(std::int64_t value);
  double progressFraction() const;
  bool isReadyToClaim() const { return isCompleted && !isClaimed; }
  std::optional<RegionalQuestReward> claim();

  Json toJson() const;
  // Tolerant: only the identity, texts and target are required.
  static RegionalQuest fromJson(const Json& j);

  bool operator==(const RegionalQuest&) const = default;

 private:
  std::string id_;
  Playstyle archetype_;
  std::string title_;
  std::string objective_;
  std::int64_t rewardLR_;
  std::int64_t rewardXP_;
  ResourceBundle rewardResources_;
};

// A fresh set of the style's three starter quests.
std::vector<StarterQuest> initialStarterQuests(Playstyle style);

}  // namespace tilora

template <>
struct std::hash<tilora::StarterQuest> {
  std::size_t operator()(const tilora::StarterQuest& quest) const noexcept;
};

template <>
struct std::hash<tilora::RegionalQuest> {
  std::size_t operator()(const tilora::RegionalQuest& quest) const noexcept;
};
