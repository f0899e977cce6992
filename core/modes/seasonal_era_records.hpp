#pragma once
// The catalogue of seasonal eras: one era's definition with its time window,
// twists and modifiers, one leaderboard row with the era score, and the
// end-of-era award handed out by rank. Plain values.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/model/seasonal_rule_modifiers.hpp"

namespace tilora {

enum class SeasonalEraStatus { upcoming, active, completed };

template <>
struct EnumTraits<SeasonalEraStatus> {
  static constexpr std::string_view typeName = "SeasonalEraStatus";
  static constexpr RawValueCase<SeasonalEraStatus> cases[] = {
      {SeasonalEraStatus::upcoming, "upcoming"},
      {SeasonalEraStatus::active, "active"},
      {SeasonalEraStatus::completed, "completed"},
  };
};

// "Upcoming", "Live Season", "Archived".
std::string_view badgeLabel(SeasonalEraStatus status);

enum class SeasonalEraAwardTier { champion, top3, top10, participant };

template <>
struct EnumTraits<SeasonalEraAwardTier> {
  static constexpr std::string_view typeName = "SeasonalEraAwardTier";
  static constexpr RawValueCase<SeasonalEraAwardTier> cases[] = {
      {SeasonalEraAwardTier::champion, "champion"},
      {SeasonalEraAwardTier::top3, "top3"},
      {SeasonalEraAwardTier::top10, "top10"},
      {SeasonalEraAwardTier::participant, "participant"},
  };
};

std::string_view id(SeasonalEraAwardTier tier);
std::string_view awardTitle(SeasonalEraAwardTier tier);
// Name of a system symbol.
std::string_view badgeSymbol(SeasonalEraAwardTier tier);
// Rank 1 is champion, 2-3 podium, 4-10 top ten, any other rank participant.
SeasonalEraAwardTier awardTierForRank(std::int64_t rank);

struct SeasonalEraStanding {
  // Without an id: eraID + ":" + playerID; without a score: the era score of
  // the given numbers. Given values are stored unchanged.
  SeasonalEraStanding(std::optional<std::string> id, std::string eraID, std::string playerID,
                      std::string displayName, std::string colorHex, std::int64_t tilesControlled,
                      std::int64_t totalLR, std::int64_t landmarksHeld, std::int64_t raidersCleared,
                      std::int64_t turnsPlayed, std::optional<std::int64_t> eraScore, Date updatedAt);

  // max(0, 15 x tiles + 60 x landmarks + 50 x raiders cleared + 2 x total LR);
  // a sum beyond the 64-bit range saturates.
  static std::int64_t computeEraScore(std::int64_t tiles, std::int64_t totalLR, std::int64_t landmarks,
                                      std::int64_t raidersCleared);

  std::string id;
  std::string eraID;
  std::string playerID;
  std::string displayName;
  std::string colorHex;
  std::int64_t tilesControlled;
  std::int64_t totalLR;
  std::int64_t landmarksHeld;
  std::int64_t raidersCleared;
  std::int64_t turnsPlayed;
  std::int64_t eraScore;
  Date updatedAt;

  // Every key written and required; the score is not recomputed.
  Json toJson() const;
  static SeasonalEraStanding fromJson(const Json& j);

  bool operator==(const SeasonalEraStanding&) const = default;
};

struct SeasonalEraAward {
  // Without an id: eraID + ":award:" + playerID; without a tier: the tier of
  // the rank; without a title or symbol: those of the tier.
  SeasonalEraAward(std::optional<std::string> id, std::string eraID, std::int64_t seasonNumber, std::string eraTitle,
                   std::string playerID, std::string displayName, std::int64_t finalRank, std::int64_t finalScore,
                   std::optional<SeasonalEraAwardTier> tier, std::optional<std::string> awardTitle,
                   std::optional<std::string> badgeSymbol, Date awardedAt);

  std::string id;
  std::string eraID;
  std::int64_t seasonNumber;
  std::string eraTitle;
  std::string playerID;
  std::string displayName;
  std::int64_t finalRank;
  std::int64_t finalScore;
  SeasonalEraAwardTier tier;
  std::string awardTitle;
  std::string badgeSymbol;
  Date awardedAt;

  Json toJson() const;
  static SeasonalEraAward fromJson(const Json& j);

  bool operator==(const SeasonalEraAward&) const = default;
};

struct SeasonalEraDefinition {
  std::string id;
  // The archive is season 0.
  std::int64_t seasonNumber = 0;
  std::string title;
  std::string themeSummary;
  SeasonalEraStatus status = SeasonalEraStatus::upcoming;
  Date startsAt;
  Date endsAt;
  // In display order.
  std::vector<SeasonalRuleTwistKind> twists;
  SeasonalRuleModifiers modifiers = SeasonalRuleModifiers::standard();
  std::int64_t arenaSeed = 0;
  // Set once the final standings are frozen.
  std::optional<Date> snapshotFinalizedAt;
  std::vector<SeasonalEraStanding> finalStandingsSnapshot;

  // "Ended", "13d 0h left", "2h 1m left" or "1m left"; a started minute
  // counts as one.
  std::string remainingTimeLabel(Date from) const;
  // One award per standing in rank order: by score, then tiles, then name
  // (code points of the canonical form); full ties keep their order.
  std::vector<SeasonalEraAward> buildEndOfEraAwards(const std::vector<SeasonalEraStanding>& from, Date at) const;

  // The built-in eras shown when no backend list is available.
  static SeasonalEraDefinition defaultSeasonOne(Date now);
  static SeasonalEraDefinition defaultFoundersArchive(Date now);

  // "snapshotFinalizedAt" is left out when absent; every other key is
  // required; the modifiers are read tolerantly.
  Json toJson() const;
  static SeasonalEraDefinition fromJson(const Json& j);

  bool operator==(const SeasonalEraDefinition&) const = default;
};

}  // namespace tilora
