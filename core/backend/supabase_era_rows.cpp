#include "core/backend/supabase_era_rows.hpp"

#include "core/backend/supabase_row_coding.hpp"
#include "core/backend/supabase_row_keys.hpp"
#include "core/base/foreign_text.hpp"
#include "core/model/display_name_validator.hpp"

namespace tilora {

namespace {

// Names and titles from the server are shown in the era screens: cleaned and
// bounded as they enter.
std::string requireName(const Json& j, std::string_view key) {
  // The length limit is the display name validator's own, so foreign names follow the same bound.
  // A missing name fails in require before any cleaning and does not become an empty name.
  return text::cleanedForeignText(supabase_row::require<std::string>(j, key),
                                  static_cast<std::size_t>(PlayerDisplayNameValidator::maxLength));
}

// Takes no limit of its own, unlike requireName: the bound is the one cleanedForeignMessage
// applies by default.
std::string requireMessage(const Json& j, std::string_view key) {
  return text::cleanedForeignMessage(supabase_row::require<std::string>(j, key));
}

// readTimestamp gives an empty optional for an absent or null column; this turns that into an
// error carrying the key. A column that may be null, such as "snapshot_finalized_at", calls
// readTimestamp directly.
Date requireEraTimestamp(const Json& j, std::string_view key) {
  auto value = supabase_row::readTimestamp(j, key);
  if (!value) throw JsonDecodingError("missing required key (absent or null)", std::string(key));
  return *value;
}

// A frozen standing inside an era row: the record's own camel-case keys,
// all required, with its time as Postgres text.
SeasonalEraStanding decodeFrozenStanding(const Json& j) {
  using supabase_row::require;
  json::requireObject(j, "SeasonalEraStanding");
  // The arguments are matched by position, and six neighbours are all 64-bit integers, so two
  // swapped ones would still compile. C++ fixes no evaluation order here: with two keys missing,
  // either may be the one reported.
  return SeasonalEraStanding(require<std::string>(j, row_keys::id), require<std::string>(j, "eraID"),
                             require<std::string>(j, row_keys::playerID), requireName(j, "displayName"),
                             require<std::string>(j, row_keys::colorHex), require<std::int64_t>(j, "tilesControlled"),
                             require<std::int64_t>(j, "totalLR"), require<std::int64_t>(j, "landmarksHeld"),
                             require<std::int64_t>(j, "raidersCleared"), require<std::int64_t>(j, "turnsPlayed"),
                             require<std::int64_t>(j, "eraScore"), requireEraTimestamp(j, row_keys::updatedAt));
}

}  // namespace

SeasonalEraDefinition SeasonalEraRow::toDomain() const {
  SeasonalEraDefinition era;
  era.id = id;
  era.seasonNumber = seasonNumber;
  era.title = title;
  era.themeSummary = themeSummary;
  if (status == "upcoming") {
    era.status = SeasonalEraStatus::upcoming;
  } else if (status == "completed") {
    era.status = SeasonalEraStatus::completed;
  } else {
    // The text "active" is not tested for; it lands here with everything else. A new status
    // therefore needs a branch of its own above.
    era.status = SeasonalEraStatus::active;
  }
  era.startsAt = startsAt;
  era.endsAt = endsAt;
  if (ruleTwists) {
    for (const auto& text : *ruleTwists) {
      // Order and duplicates are kept. Three texts of which the second is unknown give two twists,
      // the first and the third.
      if (auto twist = enumFromRawValue<SeasonalRuleTwistKind>(text)) era.twists.push_back(*twist);
    }
  }
  era.modifiers = ruleModifiers.value_or(SeasonalRuleModifiers::standard());
  // Only an absent seed takes the default; a stored 0 stays 0.
  era.arenaSeed = arenaSeed.value_or(101);
  era.snapshotFinalizedAt = snapshotFinalizedAt;
  // An absent snapshot leaves the era's own default in place. The finalization time above is
  // copied independently of whether standings exist.
  if (finalStandingsSnapshot) era.finalStandingsSnapshot = *finalStandingsSnapshot;
  return era;
}

// Reads stop at the first column that throws, so one error names one column even when several are
// bad.
SeasonalEraRow SeasonalEraRow::fromJson(const Json& j) {
  using supabase_row::read;
  using supabase_row::require;
  json::requireObject(j, "SeasonalEraRow");
  SeasonalEraRow row;
  row.id = require<std::string>(j, row_keys::id);
  row.seasonNumber = require<std::int64_t>(j, row_keys::season_number);
  row.title = requireMessage(j, "title");
  row.themeSummary = requireMessage(j, "theme_summary");
  row.status = require<std::string>(j, row_keys::status);
  row.startsAt = requireEraTimestamp(j, "starts_at");
  row.endsAt = requireEraTimestamp(j, "ends_at");
  // A NULL element of the text[] column names no twist.
  row.ruleTwists = supabase_row::readTextsWithoutNulls(j, "rule_twists");
  row.ruleModifiers = read<SeasonalRuleModifiers>(j, "rule_modifiers");
  row.arenaSeed = read<std::int64_t>(j, "arena_seed");
  row.snapshotFinalizedAt = supabase_row::readTimestamp(j, "snapshot_finalized_at");
  const supabase_row::Column standings = supabase_row::find(j, "final_standings_snapshot");
  // Without a value the optional stays unset, while an empty array gives a list that is set but
  // empty.
  if (standings.value) {
    row.finalStandingsSnapshot = supabase_row::decodeColumn<std::vector<SeasonalEraStanding>>(
        standings, [](const Json& list) {
          // Checked before the loop because iterating a JSON object would walk its values as if
          // they were list elements.
          if (!list.is_array()) json_detail::typeMismatch("an array", list);
          std::vector<SeasonalEraStanding> out;
          std::size_t index = 0;
          for (const auto& element : list) {
            try {
              // One bad standing fails the whole row; elements are not skipped, since a shortened
              // list would misstate the final ranking.
              out.push_back(decodeFrozenStanding(element));
            } catch (const JsonDecodingError& e) {
              // Puts the position in front of the error's path, counted from zero: a fault in the
              // third standing is reported under "[2]".
              throw e.prefixed("[" + std::to_string(index) + "]");
            }
            ++index;
          }
          return out;
        });
  }
  return row;
}

SeasonalEraStanding SeasonalEraEntryRow::toDomain() const {
  // Positional like the frozen standing above: the order must follow the constructor, as the
  // compiler cannot tell the integer counts apart.
  return SeasonalEraStanding(id, eraId, playerId, displayName, colorHex, tilesControlled, totalLr, landmarksHeld,
                             raidersCleared, turnsPlayed, eraScore, updatedAt);
}

SeasonalEraEntryRow SeasonalEraEntryRow::fromJson(const Json& j) {
  using supabase_row::require;
  json::requireObject(j, "SeasonalEraEntryRow");
  SeasonalEraEntryRow row;
  row.id = require<std::string>(j, row_keys::id);
  row.eraId = require<std::string>(j, row_keys::era_id);
  row.playerId = require<std::string>(j, row_keys::player_id);
  row.displayName = requireName(j, row_keys::display_name);
  row.colorHex = require<std::string>(j, row_keys::color_hex);
  row.tilesControlled = require<std::int64_t>(j, row_keys::tiles_controlled);
  row.totalLr = require<std::int64_t>(j, row_keys::total_lr);
  row.landmarksHeld = require<std::int64_t>(j, row_keys::landmarks_held);
  row.raidersCleared = require<std::int64_t>(j, row_keys::raiders_cleared);
  row.turnsPlayed = require<std::int64_t>(j, row_keys::turns_played);
  row.eraScore = require<std::int64_t>(j, row_keys::era_score);
  row.updatedAt = requireEraTimestamp(j, row_keys::updated_at);
  return row;
}

SeasonalEraAward SeasonalEraAwardRow::toDomain() const {
  // value_or evaluates its argument first, so awardTierForRank runs for known tiers too and must
  // accept whatever rank the row holds.
  const auto tier = enumFromRawValue<SeasonalEraAwardTier>(awardTier).value_or(awardTierForRank(finalRank));
  return SeasonalEraAward(id, eraId, seasonNumber, eraTitle, playerId, displayName, finalRank, finalScore, tier,
                          awardTitle, badgeSymbol, awardedAt);
}

SeasonalEraAwardRow SeasonalEraAwardRow::fromJson(const Json& j) {
  using supabase_row::require;
  json::requireObject(j, "SeasonalEraAwardRow");
  SeasonalEraAwardRow row;
  row.id = require<std::string>(j, row_keys::id);
  row.eraId = require<std::string>(j, row_keys::era_id);
  row.seasonNumber = require<std::int64_t>(j, row_keys::season_number);
  row.eraTitle = requireMessage(j, "era_title");
  row.playerId = require<std::string>(j, row_keys::player_id);
  row.displayName = requireName(j, row_keys::display_name);
  row.finalRank = require<std::int64_t>(j, "final_rank");
  row.finalScore = require<std::int64_t>(j, "final_score");
  row.awardTier = require<std::string>(j, "award_tier");
  row.awardTitle = requireMessage(j, "award_title");
  row.badgeSymbol = require<std::string>(j, "badge_symbol");
  row.awardedAt = requireEraTimestamp(j, "awarded_at");
  return row;
}

SeasonalEraSnapshotOnlyRow SeasonalEraSnapshotOnlyRow::fromJson(const Json& j) {
  json::requireObject(j, "SeasonalEraSnapshotOnlyRow");
  // The world's dates come back as Postgres timestamp text.
  const json::ScopedDateCoding postgresDates(JsonDateCoding::iso8601);
  // The read has to happen while postgresDates is alive, because the dates lie nested inside the
  // world. The returned value is built before that local is destroyed.
  return SeasonalEraSnapshotOnlyRow{supabase_row::read<GameWorldSnapshot>(j, row_keys::world_snapshot)};
}

}  // namespace tilora
