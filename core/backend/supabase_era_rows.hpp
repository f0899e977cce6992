#pragma once
// Rows of the seasonal-era tables: an era of "seasonal_eras", a leaderboard
// entry of "seasonal_era_entries", an award of "seasonal_era_awards", and the
// one "world_snapshot" column of an entry. They read their snake-case keys
// only; a required column that is missing or null, or any value of the wrong
// type, fails the row and with it the whole reply. Timestamps, including the
// "updatedAt" of the frozen standings inside an era row, are Postgres text.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/engine/game_world_snapshot.hpp"
#include "core/modes/seasonal_era_records.hpp"

namespace tilora {

struct SeasonalEraRow {
  std::string id;
  std::int64_t seasonNumber = 0;
  std::string title;
  std::string themeSummary;
  // Raw texts, resolved by toDomain.
  std::string status;
  Date startsAt;
  Date endsAt;
  std::optional<std::vector<std::string>> ruleTwists;
  std::optional<SeasonalRuleModifiers> ruleModifiers;
  std::optional<std::int64_t> arenaSeed;
  std::optional<Date> snapshotFinalizedAt;
  std::optional<std::vector<SeasonalEraStanding>> finalStandingsSnapshot;

  // Unknown statuses read as active, unknown twists are dropped, missing
  // modifiers are the standard ones and a missing seed is 101.
  SeasonalEraDefinition toDomain() const;

  static SeasonalEraRow fromJson(const Json& j);
};

struct SeasonalEraEntryRow {
  std::string id;
  std::string eraId;
  std::string playerId;
  std::string displayName;
  std::string colorHex;
  std::int64_t tilesControlled = 0;
  std::int64_t totalLr = 0;
  std::int64_t landmarksHeld = 0;
  std::int64_t raidersCleared = 0;
  std::int64_t turnsPlayed = 0;
  std::int64_t eraScore = 0;
  Date updatedAt;

  // Copied as stored: the score is not recomputed.
  SeasonalEraStanding toDomain() const;

  static SeasonalEraEntryRow fromJson(const Json& j);
};

struct SeasonalEraAwardRow {
  std::string id;
  std::string eraId;
  std::int64_t seasonNumber = 0;
  std::string eraTitle;
  std::string playerId;
  std::string displayName;
  std::int64_t finalRank = 0;
  std::int64_t finalScore = 0;
  std::string awardTier;
  std::string awardTitle;
  std::string badgeSymbol;
  Date awardedAt;

  // An unknown tier text takes the tier of the rank; the title and symbol
  // always come from the row.
  SeasonalEraAward toDomain() const;

  static SeasonalEraAwardRow fromJson(const Json& j);
};

struct SeasonalEraSnapshotOnlyRow {
  // Missing or null: none.
  std::optional<GameWorldSnapshot> worldSnapshot;

  static SeasonalEraSnapshotOnlyRow fromJson(const Json& j);
};

}  // namespace tilora
