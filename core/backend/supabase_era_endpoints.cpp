// Seasonal eras on the backend: the era list, an era's leaderboard, a
// player's awards, the upload of the player's entry and the read-back of the
// entry's world snapshot.
#include <algorithm>

#include "core/backend/supabase_client_core.hpp"
#include "core/backend/supabase_era_rows.hpp"
#include "core/backend/supabase_game_service_client.hpp"
#include "core/backend/supabase_row_keys.hpp"
#include "core/base/postgres_timestamp.hpp"

namespace tilora {

namespace {

// Each name serves both as the table to request and as the label passed to the decoding helpers.
constexpr std::string_view erasTable = "seasonal_eras";
constexpr std::string_view entriesTable = "seasonal_era_entries";
constexpr std::string_view awardsTable = "seasonal_era_awards";

// Builds an equality filter for the REST layer: "s1" becomes "eq.s1". The value is appended as it
// is, with no escaping here.
std::string eraEq(std::string_view value) {
  std::string filter = "eq.";
  filter.append(value);
  return filter;
}

// Joins the two ids, so era "s1" and player "p7" give "s1:p7". The upload stores this as the row
// id and the snapshot read-back looks it up, so both must keep using this one function.
std::string entryID(const std::string& eraID, const std::string& playerID) {
  std::string id = eraID;
  id.append(":").append(playerID);
  return id;
}

}  // namespace

// The built-in eras are returned for a mock transport or for a table that is really empty. If some
// rows are readable, those are returned and the unreadable ones are only reported.
std::vector<SeasonalEraDefinition> SupabaseGameServiceClient::fetchSeasonalEras() {
  const auto builtIn = [this] {
    // The clock is read once so that both eras are built from the same moment.
    const Date at = now();
    return std::vector<SeasonalEraDefinition>{SeasonalEraDefinition::defaultSeasonOne(at),
                                              SeasonalEraDefinition::defaultFoundersArchive(at)};
  };
  if (core_->config.isMockTransport) return builtIn();
  // Unreadable rows are not an empty table: they keep the built-in eras away.
  auto decoded = supabase_rows::decodeRows<SeasonalEraRow>(onlineModeExchange(
      "GET", erasTable, {{"select", "*"}, {"order", "season_number.desc"}}, std::nullopt, shardTableReadTimeout));
  if (!decoded.complete()) supabase_rows::reportUnreadableRows(erasTable, decoded.unreadable);
  // With 0 readable and 3 unreadable rows this throws; with 2 readable and 1 unreadable the caller
  // gets the 2. Without this check the empty list would fall through to the built-in eras below.
  if (decoded.rows.empty() && !decoded.complete()) {
    throw supabase_rows::IncompleteReplyError(erasTable, decoded.unreadable);
  }
  const auto& rows = decoded.rows;
  if (rows.empty()) return builtIn();
  std::vector<SeasonalEraDefinition> eras;
  eras.reserve(rows.size());
  for (const auto& row : rows) eras.push_back(row.toDomain());
  return eras;
}

std::vector<SeasonalEraStanding> SupabaseGameServiceClient::fetchSeasonalEraStandings(const std::string& eraID,
                                                                                    std::int64_t limit) {
  if (core_->config.isMockTransport) return {};
  // The columns are listed by name so that the world snapshot of each entry is not downloaded with
  // the leaderboard. Equal scores are ordered by tiles controlled. A limit of 0 or -5 is raised to
  // 1.
  const auto rows = supabase_rows::decodeArray<SeasonalEraEntryRow>(onlineModeExchange(
      "GET", entriesTable,
      {{row_keys::era_id, eraEq(eraID)},
       {"select",
        "id,era_id,player_id,display_name,color_hex,tiles_controlled,total_lr,landmarks_held,raiders_cleared,"
        "turns_played,era_score,updated_at"},
       {"order", "era_score.desc,tiles_controlled.desc"},
       {"limit", std::to_string(std::max<std::int64_t>(1, limit))}},
      std::nullopt, shardTableReadTimeout), entriesTable);
  std::vector<SeasonalEraStanding> standings;
  standings.reserve(rows.size());
  for (const auto& row : rows) standings.push_back(row.toDomain());
  return standings;
}

// Awards come back in the order the backend sends them, highest season number first; nothing is
// sorted here.
std::vector<SeasonalEraAward> SupabaseGameServiceClient::fetchSeasonalEraAwards(const std::string& playerID) {
  if (core_->config.isMockTransport) return {};
  const auto rows = supabase_rows::decodeArray<SeasonalEraAwardRow>(
      onlineModeExchange("GET", awardsTable,
                         {{row_keys::player_id, eraEq(playerID)}, {"select", "*"}, {"order", "season_number.desc"}},
                         std::nullopt, shardTableReadTimeout),
      awardsTable);
  std::vector<SeasonalEraAward> awards;
  awards.reserve(rows.size());
  for (const auto& row : rows) awards.push_back(row.toDomain());
  return awards;
}

void SupabaseGameServiceClient::upsertSeasonalEraEntry(const std::string& eraID, const std::string& playerID,
                                                       const std::string& displayName, const std::string& colorHex,
                                                       std::int64_t tilesControlled, std::int64_t totalLR,
                                                       std::int64_t landmarksHeld, std::int64_t raidersCleared,
                                                       std::int64_t turnsPlayed, std::int64_t eraScore,
                                                       const std::optional<GameWorldSnapshot>& snapshot) {
  if (core_->config.isMockTransport) return;
  Json body = Json::object();
  // The id depends only on era and player, so repeated uploads for the same pair aim at the same
  // row.
  body[row_keys::id] = entryID(eraID, playerID);
  body[row_keys::era_id] = eraID;
  body[row_keys::player_id] = playerID;
  body[row_keys::display_name] = displayName;
  body[row_keys::color_hex] = colorHex;
  body[row_keys::tiles_controlled] = tilesControlled;
  body[row_keys::total_lr] = totalLR;
  body[row_keys::landmarks_held] = landmarksHeld;
  body[row_keys::raiders_cleared] = raidersCleared;
  body[row_keys::turns_played] = turnsPlayed;
  body[row_keys::era_score] = eraScore;
  body[row_keys::updated_at] = PostgresDateFormatterBox::shared().formatFractional(now());
  if (snapshot) {
    // A world that cannot be written is left out; the entry still goes.
    try {
      // Has to be a named local declared before toJson is called, so that it is still alive while
      // the snapshot's dates are written. It ends with the try block.
      const json::ScopedDateCoding isoDates(JsonDateCoding::iso8601);
      Json world = snapshot->toJson();
      // The world is attached only after it has been converted in full, so an exception in toJson
      // leaves no partial snapshot in the body.
      if (world.is_object()) body[row_keys::world_snapshot] = std::move(world);
    } catch (const std::exception&) {
    }
  }
  // on_conflict names the id column as the one that decides whether the entry already exists. This
  // call is outside the try block, so a failure in json::dump or in the exchange reaches the
  // caller.
  onlineModeExchange("POST", entriesTable, {{"on_conflict", row_keys::id}}, json::dump(body), writeTimeout);
}

std::optional<GameWorldSnapshot> SupabaseGameServiceClient::fetchPlayerSeasonalEraSnapshot(
    const std::string& eraID, const std::string& playerID) {
  if (core_->config.isMockTransport) return std::nullopt;
  // Filters on the combined id and selects the snapshot column alone, so the other columns of the
  // entry are not transferred.
  const auto rows = supabase_rows::decodeLookup<SeasonalEraSnapshotOnlyRow>(
      onlineModeExchange("GET", entriesTable,
                         {{row_keys::id, eraEq(entryID(eraID, playerID))},
                          {"select", row_keys::world_snapshot},
                          {"limit", "1"}},
                         std::nullopt, shardTableReadTimeout),
      entriesTable);
  // A player without an entry in this era is a normal result, not an error.
  if (rows.empty()) return std::nullopt;
  return rows.front().worldSnapshot;
}

}  // namespace tilora
