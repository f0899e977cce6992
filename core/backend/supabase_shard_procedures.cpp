// The backend's raider and structure procedures of a shard, and the local
// raider spawn of the mock transport.
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>

#include "core/backend/supabase_backend_replies.hpp"
#include "core/backend/supabase_client_core.hpp"
#include "core/backend/supabase_game_service_client.hpp"
#include "core/backend/supabase_reply_rows.hpp"
#include "core/backend/supabase_row_keys.hpp"
#include "core/model/raider_records.hpp"

namespace tilora {

namespace {

// Spawns raiders into a region shard and asks the backend to advance its raiders and structures.
// On a real transport a spawn is one procedure call whose JSON reply is read leniently into a
// result. On the mock transport the same entry point builds the raider locally: it picks a tile,
// sizes the raider from the owners around it, then stores a player, a tile and hostile relations
// in the shared client state. The ticks do nothing on the mock transport, and elsewhere they
// tolerate a backend that does not have the procedure.
constexpr std::string_view refusedSpawnMessage = "No open Wild hex (2\u2013""4 away) for Raiders";
constexpr std::int64_t spawnCandidateRadius = 4;
constexpr std::int64_t spawnMinimumDistance = 2;
// An offset along q alone keeps the fallback tile at distance 3 from the centre, inside the same 2
// to 4 band that the search uses.
constexpr std::int64_t spawnFallbackOffsetQ = 3;
constexpr std::int64_t targetMeasureRadius = 6;
constexpr std::string_view raiderColor = "#E63946";
constexpr std::int64_t raiderKarma = -50;
constexpr std::string_view campBiome = "Grasslands";

// A whole number within 64 bits; anything else reads as absent, never
// wrapped or rounded.
std::optional<std::int64_t> integerValue(const Json& object, std::string_view key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return std::nullopt;
  try {
    return json::decode<std::int64_t>(*it);
  } catch (const JsonDecodingError&) {
    return std::nullopt;
  }
}

std::optional<std::string> procedureString(const Json& object, std::string_view key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// Tests both prefixes, because a raider that counted as a target would let earlier raiders drive
// up the strength of the next one.
bool isRaiderOwner(const std::string& owner) {
  return owner.starts_with(RaiderTuning::authoritativeRaiderFactionIDPrefix) ||
         owner.starts_with(RaiderTuning::raiderFactionIDPrefix);
}

}  // namespace

// The result's fields are filled independently, so a caller may get an id without a coordinate. An
// unreadable reply gives an empty result, while an explicit refusal throws.
SupabaseGameServiceClient::SpawnShardRaiderResult SupabaseGameServiceClient::spawnShardRaider(
    HexShardID shard, std::optional<HexCoordinate> origin) {
  if (core_->config.isMockTransport) return spawnMockShardRaider(shard, origin);

  HTTPRequest request = makeRequest(rpcURL("spawn_shard_raider"), "POST", procedureTimeout);
  Json arguments = Json::object();
  arguments[row_keys::p_shard_id] = shard.id();
  // Both origin keys are always sent, as null when the caller gave none, so the procedure receives
  // the same argument names either way.
  arguments["p_origin_q"] = origin ? Json(origin->q) : Json(nullptr);
  arguments["p_origin_r"] = origin ? Json(origin->r) : Json(nullptr);
  request.body = json::dump(arguments);
  const HTTPResponse response = send(request);
  validateHTTPResponse(response);

  Json reply;
  try {
    reply = supabase_rows::parseReply(response.body);
  } catch (const JsonDecodingError&) {
    return {};
  }
  if (!reply.is_object()) return {};
  // Only a boolean false counts as a refusal. A reply with no success key, or with one of another
  // type, goes on to be read as a spawn.
  if (auto success = reply.find(row_keys::success);
      success != reply.end() && success->is_boolean() && !success->get<bool>()) {
    throw SupabaseDomainError(409, procedureString(reply, row_keys::error).value_or(std::string(refusedSpawnMessage)));
  }
  SpawnShardRaiderResult result;
  const auto q = integerValue(reply, row_keys::q);
  const auto r = integerValue(reply, row_keys::r);
  // The coordinate needs both components: a reply with q = 5 and no usable r leaves it empty
  // rather than placing the raider at (5, 0).
  if (q && r) result.coordinate = HexCoordinate(*q, *r);
  result.raiderID = procedureString(reply, "raider_id");
  result.raiderName = procedureString(reply, "name");
  return result;
}

// Reads the shard's tiles once at the start, so the new raider's own tile plays no part in
// choosing the place or measuring the targets.
SupabaseGameServiceClient::SpawnShardRaiderResult SupabaseGameServiceClient::spawnMockShardRaider(
    HexShardID shard, std::optional<HexCoordinate> origin) {
  ClientStateManager& state = core_->state;
  const std::string shardText = shard.id();
  const HexCoordinate centre =
      origin.value_or(HexCoordinate(shard.shardQ * HexShardID::shardSpan, shard.shardR * HexShardID::shardSpan));
  const std::vector<SupabaseHexTileRow> tiles = state.getMockTiles(shard).value_or(std::vector<SupabaseHexTileRow>{});

  std::set<HexCoordinate> occupied;
  for (const auto& tile : tiles) {
    // Only owned tiles block a spawn. A coordinate with no stored tile counts as open, so a shard
    // without tiles still yields a place.
    if (tile.ownerId()) occupied.insert(HexCoordinate(tile.q(), tile.r()));
  }
  std::optional<HexCoordinate> spawn;
  for (const HexCoordinate candidate : centre.hexesWithin(spawnCandidateRadius)) {
    // The first match in the order of hexesWithin wins, so equal inputs give the same tile;
    // nothing here is random.
    if (candidate.distance(centre) >= spawnMinimumDistance && !occupied.contains(candidate)) {
      spawn = candidate;
      break;
    }
  }
  const HexCoordinate spawnTile = spawn.value_or(HexCoordinate(centre.q + spawnFallbackOffsetQ, centre.r));

  const Date now = this->now();
  // The id joins prefix, q, r and whole seconds: tile (3, -2) at time 1000.7 ends in "3_-2_1000".
  // The prefix is what later checks recognise a raider by.
  std::string raiderID(RaiderTuning::authoritativeRaiderFactionIDPrefix);
  raiderID.append(std::to_string(spawnTile.q));
  raiderID.push_back('_');
  raiderID.append(std::to_string(spawnTile.r));
  raiderID.push_back('_');
  raiderID.append(std::to_string(static_cast<std::int64_t>(std::trunc(now.unixTime()))));

  const auto& names = RaiderTuning::clanNames();
  const std::int64_t nameHash = spawnTile.q * 31 + spawnTile.r * 17;
  // The sign is dropped before the conversion to an unsigned index. Tile (-3, 0) hashes to -93 and
  // is used as 93, which in a list of five names would pick index 3.
  const auto nameIndex = static_cast<std::size_t>(nameHash < 0 ? -nameHash : nameHash) % names.size();
  const std::string raiderName = names[nameIndex];

  // The strongest non-raider owner near the spawn sets the raider's power.
  std::vector<const SupabaseHexTileRow*> targets;
  for (const auto& tile : tiles) {
    if (tile.ownerId() && !isRaiderOwner(*tile.ownerId())) targets.push_back(&tile);
  }
  std::vector<const SupabaseHexTileRow*> near;
  for (const auto* tile : targets) {
    if (HexCoordinate(tile->q(), tile->r()).distance(spawnTile) <= targetMeasureRadius) near.push_back(tile);
  }
  // Without a target within six hexes the whole shard is measured. If that is empty too, perOwner
  // stays empty and the default strength and reserve apply.
  const std::vector<const SupabaseHexTileRow*>& measured = near.empty() ? targets : near;
  std::map<std::string, std::pair<std::int64_t, std::int64_t>> perOwner;
  for (const auto* tile : measured) {
    auto& [count, total] = perOwner[*tile->ownerId()];
    ++count;
    // A tile counts for at least 1, so tiles with 0 still add to their owner's total.
    total += std::max<std::int64_t>(tile->lr(), 1);
  }
  std::int64_t strength = RaiderTuning::defaultCampStrengthLR;
  std::int64_t reserve = RaiderTuning::defaultStartingReserveLR;
  if (!perOwner.empty()) {
    // Owners are ranked by tile count plus total. Three tiles of 0, 5 and 10 score 3 + 16 = 19 and
    // beat a single tile of 17, which scores 18. On a tie the owner id that sorts first wins.
    const auto strongest = std::max_element(perOwner.begin(), perOwner.end(), [](const auto& a, const auto& b) {
      return a.second.first + a.second.second < b.second.first + b.second.second;
    });
    const RaiderStartingPower power =
        RaiderTuning::proportionalStartingPower(strongest->second.first, strongest->second.second);
    strength = power.strengthLR;
    reserve = power.reserveLR;
  }

  state.setMockPlayer(SupabasePlayerRow(raiderID, raiderName, std::nullopt, raiderName, std::string(raiderColor), true,
                                        reserve, 1, 1, 0, spawnTile.q, spawnTile.r, true, raiderKarma, {},
                                        std::nullopt, {}, now));
  std::string coordId = std::to_string(spawnTile.q);
  coordId.push_back(':');
  coordId.append(std::to_string(spawnTile.r));
  state.setMockTile(SupabaseHexTileRow(coordId, spawnTile.q, spawnTile.r, shardText, raiderID, strength,
                                       std::string(campBiome), std::nullopt, std::nullopt, 1, 0, 0, {}, true, 0, 1,
                                       std::nullopt, std::nullopt, std::nullopt, 1, std::nullopt, now));

  for (const auto& player : state.mockPlayers()) {
    // The raider stored above is already in this list; its prefix keeps it from getting a relation
    // with itself.
    if (player.isAi() || player.id().starts_with(RaiderTuning::authoritativeRaiderFactionIDPrefix)) continue;
    // The smaller id by string comparison goes first, so a pair is stored in the same order
    // whichever side is the raider.
    const bool raiderFirst = raiderID < player.id();
    state.setMockRelation(SupabaseDiplomaticRelationRow(
        SupabaseDiplomaticRelationRow::makeRelationID(raiderID, player.id(), shard), shardText,
        raiderFirst ? raiderID : player.id(), raiderFirst ? player.id() : raiderID, "hostile", now));
  }
  return SpawnShardRaiderResult{raiderID, raiderName, spawnTile};
}

void SupabaseGameServiceClient::postTick(std::string_view procedure, const Json& arguments) {
  HTTPRequest request = makeRequest(rpcURL(procedure), "POST", procedureTimeout);
  request.body = json::dump(arguments);
  const HTTPResponse response = send(request);
  // Must come before the validation, which would otherwise see the missing procedure as a failed
  // request.
  if (supabase_replies::isMissingProcedureReply(response)) return;
  validateHTTPResponse(response);
}

void SupabaseGameServiceClient::tickShardRaiders(HexShardID shard) {
  if (core_->config.isMockTransport) return;
  postTick("tick_shard_raiders", Json{{row_keys::p_shard_id, shard.id()}});
}

void SupabaseGameServiceClient::tickShardStructures(HexShardID shard, bool force) {
  if (core_->config.isMockTransport) return;
  postTick("tick_shard_structures", Json{{row_keys::p_shard_id, shard.id()}, {"p_force", force}});
}

}  // namespace tilora
