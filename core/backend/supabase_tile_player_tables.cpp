// The two central tables: hex_tiles and players, with the display-name
// check and the backend's refusal of a taken name.
#include <algorithm>
#include <map>

#include "core/backend/supabase_backend_replies.hpp"
#include "core/backend/supabase_client_core.hpp"
#include "core/backend/supabase_game_service_client.hpp"
#include "core/backend/supabase_row_keys.hpp"
#include "core/model/display_name_validator.hpp"

namespace tilora {

namespace {

// The reply row of the name check; both keys are required.
struct PlayerUsernameCheckRow {
  // Empty when the reply row held no text id, so an empty id stands for an unknown player.
  std::string id;
  std::string username;

  // Read leniently: one row that another client wrote badly must not stop
  // every new player from choosing a name. A username that is no text holds
  // no name; a row without a readable id still holds its name for everyone.
  static PlayerUsernameCheckRow fromJson(const Json& j) {
    // Only an element that is no object is rejected; a missing or mistyped key inside an object
    // becomes an empty string through the helper below.
    json::requireObject(j, "PlayerUsernameCheckRow");
    const auto text = [&](const char* key) {
      const auto found = j.find(key);
      return found != j.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    return {text(row_keys::id), text(row_keys::username)};
  }
};

// The tile columns a tile may lose. A merge upsert keeps every column the
// body leaves out, so these are sent as null when the tile has no value:
// otherwise a tile that turns wild would keep its old owner on the backend.
constexpr std::string_view clearableTileColumns[] = {
    row_keys::owner_id,         row_keys::improvement, row_keys::base_improvement, row_keys::trap_json,
    row_keys::siphon_direction, row_keys::unit_type,   row_keys::resource_node,
};

// Adds nulls only for keys that toJson left out, so a value the row does hold is never
// overwritten. A wild tile thus sends owner_id as null, while an owned tile sends its owner.
Json tileUpsertBody(const SupabaseHexTileRow& row) {
  Json body = row.toJson();
  for (std::string_view column : clearableTileColumns) {
    const std::string key(column);
    if (!body.contains(key)) body[key] = nullptr;
  }
  return body;
}

std::string tableEqFilter(std::string_view value) {
  std::string filter = "eq.";
  filter.append(value);
  return filter;
}

// Stands in for a mock shard that has neither stored tiles nor an engine to derive them from: one
// unowned tile at the shard's centre, so that the map is not empty.
SupabaseHexTileRow synthesisedCentreTile(HexShardID shard) {
  const std::int64_t q = shard.shardQ * HexShardID::shardSpan;
  const std::int64_t r = shard.shardR * HexShardID::shardSpan;
  std::string coordId = std::to_string(q);
  coordId.push_back(':');
  coordId.append(std::to_string(r));
  return SupabaseHexTileRow(coordId, q, r, shard.id(), std::nullopt, 1, "Grasslands", std::nullopt, std::nullopt, 1, 0,
                            0, {}, false, 0, 1, std::nullopt, std::nullopt, std::nullopt, 1, std::nullopt,
                            std::nullopt);
}

}  // namespace

// On the mock transport a read also fills the store: the first call for a shard creates its tiles
// and later calls return the stored ones, including changes made by upserts in between.
std::vector<SupabaseHexTileRow> SupabaseGameServiceClient::fetchTiles(HexShardID shard) {
  if (core_->config.isMockTransport) {
    // A stored list is returned even when it is empty; only a shard without an entry goes on to be
    // generated.
    if (auto stored = core_->state.getMockTiles(shard)) return *stored;
    if (mockEngine_) {
      std::vector<SupabaseHexTileRow> rows = mockTilesFromEngine(shard);
      core_->state.setMockTiles(rows, shard);
      return rows;
    }
    std::vector<SupabaseHexTileRow> rows{synthesisedCentreTile(shard)};
    core_->state.setMockTiles(rows, shard);
    return rows;
  }
  const URL url = restURL(row_tables::hex_tiles, {{row_keys::shard_id, tableEqFilter(shard.id())}, {"select", "*"}});
  const HTTPResponse response = send(makeRequest(url, "GET", writeTimeout));
  validateHTTPResponse(response);
  return supabase_rows::decodeArray<SupabaseHexTileRow>(response.body, row_tables::hex_tiles);
}

// Drops the list of unreadable rows. A caller that must know whether the answer is complete should
// use fetchTileRows.
std::vector<SupabaseHexTileRow> SupabaseGameServiceClient::fetchTiles(const std::vector<HexShardID>& shards) {
  return fetchTileRows(shards).rows;
}

// Reads several shards in one request and hands back the readable rows together with those that
// could not be decoded, so one bad row does not cost the caller the rest.
supabase_rows::DecodedRows<SupabaseHexTileRow> SupabaseGameServiceClient::fetchTileRows(
    const std::vector<HexShardID>& shards) {
  std::vector<HexShardID> sorted = shards;
  std::sort(sorted.begin(), sorted.end());
  // unique removes only neighbouring duplicates, so it relies on the sort before it. Shards B, A,
  // B become A, B, and no shard's tiles are returned twice.
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  // Returns before a filter is built; an empty list would otherwise produce "in.()".
  if (sorted.empty()) return {};
  // A single shard goes through the one-shard read and so gets a synthesised centre tile if it has
  // nothing else. The loop below adds no such tile for shards it cannot fill.
  if (sorted.size() == 1 && core_->config.isMockTransport) return {fetchTiles(sorted.front()), {}};

  if (core_->config.isMockTransport) {
    std::vector<SupabaseHexTileRow> out;
    for (const HexShardID shard : sorted) {
      if (auto stored = core_->state.getMockTiles(shard)) {
        out.insert(out.end(), stored->begin(), stored->end());
      } else if (mockEngine_) {
        std::vector<SupabaseHexTileRow> rows = mockTilesFromEngine(shard);
        // An empty engine result is not stored, so the shard is asked for again on the next read
        // instead of being fixed as empty.
        if (!rows.empty()) {
          core_->state.setMockTiles(rows, shard);
          out.insert(out.end(), rows.begin(), rows.end());
        }
      }
    }
    return {std::move(out), {}};
  }
  std::string filter;
  if (sorted.size() == 1) {
    filter = tableEqFilter(sorted.front().id());
  } else {
    filter = "in.(";
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      if (i > 0) filter.push_back(',');
      // The quotes keep punctuation inside a shard id from being read as part of the list syntax.
      // Two shards give in.("first","second").
      filter.push_back('"');
      filter.append(sorted[i].id());
      filter.push_back('"');
    }
    filter.push_back(')');
  }
  const URL url = restURL(row_tables::hex_tiles, {{row_keys::shard_id, filter}, {"select", "*"}});
  const HTTPResponse response = send(makeRequest(url, "GET", writeTimeout));
  validateHTTPResponse(response);
  auto decoded = supabase_rows::decodeRows<SupabaseHexTileRow>(response.body);
  // The unreadable rows are reported here and also returned, so the caller can still check for
  // completeness itself.
  if (!decoded.complete()) supabase_rows::reportUnreadableRows(row_tables::hex_tiles, decoded.unreadable);
  return decoded;
}

// A cheap probe: one column of at most one row. An empty table passes too, since the body is not
// looked at.
void SupabaseGameServiceClient::verifyConnection(double timeoutSeconds) {
  if (core_->config.isMockTransport) return;
  const URL url = restURL(row_tables::hex_tiles, {{"select", row_keys::coord_id}, {"limit", "1"}});
  validateHTTPResponse(send(makeRequest(url, "GET", timeoutSeconds)));
}

void SupabaseGameServiceClient::upsertTile(const HexTile& tile) { upsertTileRow(SupabaseHexTileRow(tile)); }

// The row is merged by coord_id, so writing the same tile twice updates it rather than adding a
// second one.
void SupabaseGameServiceClient::upsertTileRow(const SupabaseHexTileRow& row) {
  if (core_->config.isMockTransport) {
    core_->state.setMockTile(row);
    return;
  }
  const URL url = restURL(row_tables::hex_tiles, {{"on_conflict", row_keys::coord_id}});
  HTTPRequest request = makeRequest(url, "POST", writeTimeout);
  request.headers.emplace_back("Prefer", "resolution=merge-duplicates");
  request.body = json::dump(tileUpsertBody(row));
  const HTTPResponse first = send(request);
  // An older backend without the newer columns gets the core columns only.
  if (supabase_replies::isUnknownColumnReply(first)) {
    // The same request is reused with a smaller body, so address and merge header stay as they
    // were. The second reply gets no further fallback.
    request.body = json::dump(row.legacyCorePayload());
    validateHTTPResponse(send(request));
    return;
  }
  validateHTTPResponse(first);
}

// Sends one request per distinct set of columns rather than one per tile. The requests are
// independent: when one fails with an exception, groups already sent stay written and later ones
// are not sent.
void SupabaseGameServiceClient::upsertTileRows(const std::vector<SupabaseHexTileRow>& rows) {
  if (rows.empty()) return;
  if (core_->config.isMockTransport) {
    for (const SupabaseHexTileRow& row : rows) core_->state.setMockTile(row);
    return;
  }
  // An array body is written with the columns its objects share, so rows
  // that differ in their columns go in requests of their own.
  struct Group {
    Json bodies = Json::array();
    // Indexes into the caller's rows, kept so that the core-column bodies can be rebuilt for just
    // this group.
    std::vector<std::size_t> rows;
  };
  // Maps a sorted column list to a position in groups. Positions stay valid while the vector
  // grows, which pointers to its elements would not.
  std::map<std::vector<std::string>, std::size_t> groupOf;
  std::vector<Group> groups;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The clearable columns are already filled with null here, so having or lacking an owner does
    // not split tiles into different groups.
    Json body = tileUpsertBody(rows[i]);
    std::vector<std::string> columns;
    for (auto it = body.begin(); it != body.end(); ++it) columns.push_back(it.key());
    std::sort(columns.begin(), columns.end());
    // The current size is the index the new group will get, so a group must be appended exactly
    // when the key was added. If rows 0 and 2 share their columns and row 1 has one more, the
    // groups hold 0, 2 and 1.
    const auto [found, added] = groupOf.try_emplace(std::move(columns), groups.size());
    if (added) groups.emplace_back();
    // The body is moved away, so its column names have to be collected before this point.
    groups[found->second].bodies.push_back(std::move(body));
    groups[found->second].rows.push_back(i);
  }
  const URL url = restURL(row_tables::hex_tiles, {{"on_conflict", row_keys::coord_id}});
  for (const Group& group : groups) {
    HTTPRequest request = makeRequest(url, "POST", writeTimeout);
    request.headers.emplace_back("Prefer", "resolution=merge-duplicates");
    request.body = json::dump(group.bodies);
    const HTTPResponse first = send(request);
    if (supabase_replies::isUnknownColumnReply(first)) {
      Json legacy = Json::array();
      // The fallback applies to this group alone; every group tries its full columns first.
      for (std::size_t i : group.rows) legacy.push_back(rows[i].legacyCorePayload());
      request.body = json::dump(legacy);
      validateHTTPResponse(send(request));
      continue;
    }
    validateHTTPResponse(first);
  }
}

// Removes the owner's tiles across all shards, as the filter names only the owner.
void SupabaseGameServiceClient::deleteTiles(const std::string& ownerID) {
  if (core_->config.isMockTransport) {
    core_->state.deleteMockTiles(ownerID);
    return;
  }
  const URL url = restURL(row_tables::hex_tiles, {{row_keys::owner_id, tableEqFilter(ownerID)}});
  validateHTTPResponse(send(makeRequest(url, "DELETE", writeTimeout)));
}

// Clears one shard whoever owns its tiles.
void SupabaseGameServiceClient::deleteTiles(HexShardID shard) {
  if (core_->config.isMockTransport) {
    core_->state.deleteMockTiles(shard);
    return;
  }
  const URL url = restURL(row_tables::hex_tiles, {{row_keys::shard_id, tableEqFilter(shard.id())}});
  validateHTTPResponse(send(makeRequest(url, "DELETE", writeTimeout)));
}

std::vector<SupabasePlayerRow> SupabaseGameServiceClient::fetchPlayers() {
  if (core_->config.isMockTransport) return core_->state.mockPlayers();
  const URL url = restURL(row_tables::players, {{"select", "*"}});
  const HTTPResponse response = send(makeRequest(url, "GET", writeTimeout));
  validateHTTPResponse(response);
  return supabase_rows::decodeArray<SupabasePlayerRow>(response.body, row_tables::players);
}

std::optional<SupabasePlayerRow> SupabaseGameServiceClient::fetchPlayer(const std::string& id) {
  if (core_->config.isMockTransport) {
    // Gives the mock transport the same answer as the filtered request below: the row with exactly
    // this id, or nothing.
    for (const auto& player : core_->state.mockPlayers()) {
      if (player.id() == id) return player;
    }
    return std::nullopt;
  }
  const URL url = restURL(row_tables::players, {{"select", "*"}, {row_keys::id, "eq." + id}, {"limit", "1"}});
  const HTTPResponse response = send(makeRequest(url, "GET", shardTableReadTimeout));
  validateHTTPResponse(response);
  // An unreadable row may be this player's: that fails the read rather
  // than answering "no such player".
  for (auto& row : supabase_rows::decodeLookup<SupabasePlayerRow>(response.body, row_tables::players)) {
    // The id is compared again on the decoded row, so a row with another id is not taken for this
    // player.
    if (row.id() == id) return row;
  }
  return std::nullopt;
}

// A check only, it reserves nothing. Another client can take the name before it is written, which
// is why upsertPlayer handles the backend's refusal as well.
bool SupabaseGameServiceClient::isDisplayNameAvailable(std::string_view name,
                                                       const std::optional<std::string>& excludingPlayerID) {
  const auto validation = PlayerDisplayNameValidator::validate(name);
  const std::optional<std::string> normalized = validation.normalizedValue();
  // A name that fails validation is reported as unavailable, without a request and without telling
  // the caller which of the two applied.
  if (!normalized) return false;

  if (core_->config.isMockTransport) {
    std::vector<PlayerUsernameCheckRow> rows;
    for (const auto& player : core_->state.mockPlayers()) rows.push_back({player.id(), player.username()});
    return PlayerDisplayNameValidator::isUnique(*normalized, rows, excludingPlayerID);
  }
  // Only the two columns the check row reads are requested, but for every player, because the
  // comparison is made here and not by the backend.
  const URL url = restURL(row_tables::players, {{"select", "id,username"}});
  const HTTPResponse response = send(makeRequest(url, "GET", writeTimeout));
  validateHTTPResponse(response);
  // An element that is no object holds no name: it is reported and left out.
  const auto rows = supabase_rows::decodeArray<PlayerUsernameCheckRow>(response.body, row_tables::players);
  std::vector<PlayerUsernameCheckRow> others;
  for (const auto& row : rows) {
    // Leaves out the player's own row, so that keeping the current name, or changing it only in a
    // way that normalises to the same text, is not refused.
    if (excludingPlayerID && row.id == *excludingPlayerID) continue;
    others.push_back(row);
  }
  return PlayerDisplayNameValidator::isUnique(*normalized, others);
}

// Optional arguments mean "leave as it is" on the backend: a value that is absent is left out of
// the body, and the merge keeps the stored column. Throws displayNameTaken when another player
// holds the name.
void SupabaseGameServiceClient::upsertPlayer(const std::string& id, const std::string& username,
                                             const std::optional<std::string>& gameCenterId,
                                             const std::string& factionName, const std::string& colorHex,
                                             std::int64_t reserveLR, const std::optional<ResourceBundle>& resources,
                                             const std::optional<HexCoordinate>& homeCoordinate, bool isPrivacySafe,
                                             bool clearHomeCoordinate, std::optional<std::int64_t> diplomacyKarma) {
  // Keeps karma within -100 to 100 on both transports: 250 is stored as 100 and -130 as -100.
  const auto clampKarma = [](std::int64_t karma) { return std::clamp<std::int64_t>(karma, -100, 100); };

  if (core_->config.isMockTransport) {
    const std::vector<SupabasePlayerRow> stored = core_->state.mockPlayers();
    const std::string wanted = PlayerDisplayNameValidator::normalize(username);
    std::vector<PlayerUsernameCheckRow> others;
    std::optional<std::int64_t> storedKarma;
    // One pass does two jobs: it picks up this player's stored karma and collects everyone else's
    // names, so a player never collides with their own name.
    for (const auto& player : stored) {
      if (player.id() == id) {
        storedKarma = player.diplomacyKarma();
      } else {
        others.push_back({player.id(), player.username()});
      }
    }
    // A name that normalises to nothing is refused with the same error as a taken one. The throw
    // comes before anything is stored.
    if (wanted.empty() || !PlayerDisplayNameValidator::isUnique(wanted, others)) {
      throw SupabaseServiceError::displayNameTaken(username);
    }
    // A given karma wins, then the stored one, then 0. The mock row is replaced as a whole, so the
    // old value has to be carried over by hand.
    const std::int64_t karma = clampKarma(diplomacyKarma.value_or(storedKarma.value_or(0)));
    const bool keepsHome = !clearHomeCoordinate && homeCoordinate.has_value();
    const ResourceBundle bundle = resources.value_or(ResourceBundle());
    core_->state.setMockPlayer(SupabasePlayerRow(
        id, username, gameCenterId, factionName, colorHex, false, reserveLR, bundle[ResourceType::wood],
        bundle[ResourceType::stone], bundle[ResourceType::water],
        keepsHome ? std::optional<std::int64_t>(homeCoordinate->q) : std::nullopt,
        keepsHome ? std::optional<std::int64_t>(homeCoordinate->r) : std::nullopt, isPrivacySafe, karma, {},
        std::nullopt, {}, now()));
    return;
  }

  // Three outcomes: clearing writes nulls, even if a coordinate was given too; a coordinate alone
  // writes both parts; neither leaves the keys out, so the stored home survives the merge.
  const auto addHome = [&](Json& object) {
    if (clearHomeCoordinate) {
      object[row_keys::home_q] = nullptr;
      object[row_keys::home_r] = nullptr;
    } else if (homeCoordinate) {
      object[row_keys::home_q] = homeCoordinate->q;
      object[row_keys::home_r] = homeCoordinate->r;
    }
  };
  Json full = Json::object();
  full[row_keys::id] = id;
  full[row_keys::username] = username;
  full[row_keys::faction_name] = factionName;
  full[row_keys::color_hex] = colorHex;
  full[row_keys::reserve_lr] = reserveLR;
  full[row_keys::is_privacy_safe] = isPrivacySafe;
  full[row_keys::updated_at] = formatISO8601(now(), false);
  if (gameCenterId) full[row_keys::game_center_id] = *gameCenterId;
  if (resources) {
    full[row_keys::wood] = (*resources)[ResourceType::wood];
    full[row_keys::stone] = (*resources)[ResourceType::stone];
    full[row_keys::water] = (*resources)[ResourceType::water];
  }
  if (diplomacyKarma) full[row_keys::diplomacy_karma] = clampKarma(*diplomacyKarma);
  addHome(full);

  const URL url = restURL(row_tables::players, {{"on_conflict", row_keys::id}});
  HTTPRequest request = makeRequest(url, "POST", writeTimeout);
  request.headers.emplace_back("Prefer", "resolution=merge-duplicates");
  request.body = json::dump(full);
  const HTTPResponse first = send(request);
  // Tested before the status code, so a taken name reaches the caller as such and is not retried
  // with the smaller body.
  if (supabase_replies::isDisplayNameUniqueViolation(first)) throw SupabaseServiceError::displayNameTaken(username);
  // A 400 is answered with one retry that keeps only the basic columns. Privacy flag, game center
  // id, resources and karma are not written in that case, though the call succeeds. A reply
  // without a status code goes straight to validation.
  if (first.statusCode && *first.statusCode == 400) {
    Json reduced = Json::object();
    reduced[row_keys::id] = id;
    reduced[row_keys::username] = username;
    reduced[row_keys::faction_name] = factionName;
    reduced[row_keys::color_hex] = colorHex;
    reduced[row_keys::reserve_lr] = reserveLR;
    reduced[row_keys::updated_at] = formatISO8601(now(), false);
    // The home stays in the reduced body, so clearing or moving it still takes effect on the
    // retry.
    addHome(reduced);
    request.body = json::dump(reduced);
    const HTTPResponse second = send(request);
    // The first attempt may have failed before the name was compared, so the second needs the same
    // check.
    if (supabase_replies::isDisplayNameUniqueViolation(second)) throw SupabaseServiceError::displayNameTaken(username);
    validateHTTPResponse(second);
    return;
  }
  validateHTTPResponse(first);
}

// Removes only the player row. The tiles of that player are deleted separately, by owner id,
// through deleteTiles.
void SupabaseGameServiceClient::deletePlayer(const std::string& id) {
  if (core_->config.isMockTransport) {
    core_->state.removeMockPlayer(id);
    return;
  }
  const URL url = restURL(row_tables::players, {{row_keys::id, tableEqFilter(id)}});
  validateHTTPResponse(send(makeRequest(url, "DELETE", writeTimeout)));
}

}  // namespace tilora
