/*
 * Turns a match and its list of seats into a playable starting world plus the session that tracks
 * the match. Seats are first put in order and topped up with computer players, then the arena is
 * laid, the homes are set on it, and relations between all pairs of seats follow from their teams.
 * That order matters: homes are edited copies of tiles already laid, and relations need the final
 * team numbers. Inside the world each seat goes by its engine id, which for the device's own
 * player differs from the remote id kept in the session.
 */
#include "core/modes/matchmaking_scenario_builder.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include "core/base/text.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/hex_tile.hpp"
#include "core/model/resource_node.hpp"
#include "core/modes/scenario_anchor.hpp"

namespace tilora::MatchmakingScenarioBuilder {

namespace {

struct BotPreset {
  std::string_view idSuffix;
  std::string_view displayName;
  std::string_view colorHex;
  AIArchetype archetype;
};

constexpr std::array<BotPreset, 4> botPresets = {{
    {"solaris", "Solaris Bot", "#F59E0B", AIArchetype::ambitiousConqueror},
    {"verdant", "Verdant Bot", "#10B981", AIArchetype::defensiveHermit},
    {"crimson", "Crimson Bot", "#EF4444", AIArchetype::pragmaticMerchant},
    {"azure", "Azure Bot", "#3B82F6", AIArchetype::ambitiousConqueror},
}};

// Seats whose engine id equals this string are the device's own player, so enginePlayerID has to
// return exactly this value for that seat.
const std::string matchSetupLocalID(GameWorldEngine::localPlayerID);

HexCoordinate spawnFor(MatchmakingFormat format, std::int64_t seat) {
  const auto& spawns = spawnCoordinates(format);
  const auto last = static_cast<std::int64_t>(spawns.size()) - 1;
  // An index outside the list is pulled to the nearest end instead of reading past it: seat 5 in a
  // duel becomes index 1, the hex (3, -1). The list must not be empty.
  return spawns[static_cast<std::size_t>(std::clamp<std::int64_t>(seat, 0, last))];
}

LandmarkInfo arenaLandmark(std::string name, LandmarkCategory category) {
  return LandmarkInfo(std::move(name), category, "+2 LR per turn to controller.", 2);
}

std::optional<LandmarkInfo> landmarkAt(MatchmakingFormat format, HexCoordinate c) {
  if (c == HexCoordinate(0, 0)) return arenaLandmark("Historic Plaza", LandmarkCategory::historicPlaza);
  // The two larger formats add landmarks at (0, -2) and (0, 2). No spawn hex has q = 0, so a Home
  // Base never lands on a landmark.
  if (format != MatchmakingFormat::duel1v1 && c.q == 0 && (c.r == -2 || c.r == 2)) {
    return arenaLandmark("Central Pavilion", LandmarkCategory::culturalCenter);
  }
  return std::nullopt;
}

// The result depends only on the arguments, with no randomness, so each build of a format has the
// same terrain. The order of the tests matters: landmarks come first, then the rim, then the inner
// pattern.
TerrainBiome arenaBiome(HexCoordinate c, std::int64_t radius, bool isLandmark) {
  if (isLandmark) return TerrainBiome::grassland;
  if (c.distance(HexCoordinate(0, 0)) == radius) return TerrainBiome::beach;
  // The sum q² + r² + qr is never negative, so the remainder is 0 to 4. For example (2, 1) gives 7
  // and remainder 2, a forest; (1, 1) gives 3, cobblestone; (1, 0) gives 1, grassland.
  const std::int64_t k = (c.q * c.q + c.r * c.r + c.q * c.r) % 5;
  if (k == 2) return TerrainBiome::forestAndJungle;
  if (k == 3) return TerrainBiome::cobblestone;
  return TerrainBiome::grassland;
}

HexTile arenaTile(MatchmakingFormat format, HexCoordinate c, std::int64_t radius) {
  auto landmark = landmarkAt(format, c);
  // Has to be worked out before the landmark is moved into the tile below.
  const TerrainBiome biome = arenaBiome(c, radius, landmark.has_value());
  return HexTile(c, TileOwnership::wild(), biome, ResourceBundle::zero(), 0, 0, 0, std::nullopt, std::nullopt, 1, false,
                 {matchSetupLocalID}, 0, 0.0, false, 0, 0, std::move(landmark), std::nullopt, std::nullopt,
                 std::nullopt, RegionalResourcePlacement::resourceNode(c));
}

}  // namespace

std::vector<MatchmakingParticipant> filledParticipantsWithAI(const std::string& matchID, MatchmakingFormat format,
                                                             const std::vector<MatchmakingParticipant>& existing) {
  std::vector<MatchmakingParticipant> seats = existing;
  // A stable sort keeps seats with equal indexes in the order they were given, so the outcome is
  // the same each time.
  std::stable_sort(seats.begin(), seats.end(),
                   [](const auto& a, const auto& b) { return a.seatIndex < b.seatIndex; });
  const auto capacity = static_cast<std::size_t>(maxPlayers(format));
  // Cutting after the sort drops the seats with the highest indexes when a room is overfull.
  if (seats.size() > capacity) seats.erase(seats.begin() + static_cast<std::ptrdiff_t>(capacity), seats.end());

  const auto spawnCount = static_cast<std::int64_t>(spawnCoordinates(format).size());
  std::set<std::string> used;
  // Seats are renumbered without gaps, and team and spawn are derived anew: given seats 1 and 3
  // become 0 and 1, and what they carried before is overwritten. Names are collected in lower case
  // so that the bots' names can be told apart from them regardless of case.
  for (std::size_t i = 0; i < seats.size(); ++i) {
    auto& seat = seats[i];
    seat.seatIndex = std::min<std::int64_t>(static_cast<std::int64_t>(i), spawnCount - 1);
    seat.teamIndex = teamIndex(format, seat.seatIndex);
    const HexCoordinate spawn = spawnFor(format, seat.seatIndex);
    seat.spawnQ = spawn.q;
    seat.spawnR = spawn.r;
    used.insert(text::lowercased(seat.displayName));
  }

  const auto given = static_cast<std::int64_t>(seats.size());
  // Not negative, because the list was cut to capacity above. A full room gets 0 and passes
  // through without new bots.
  const std::int64_t missing = maxPlayers(format) - given;
  const std::string matchPrefix = text::prefixCharacters(matchID, 8);
  for (std::int64_t k = 0; k < missing; ++k) {
    const std::int64_t seat = given + k;
    const HexCoordinate spawn = spawnFor(format, seat);
    const BotPreset& preset = botPresets[static_cast<std::size_t>(k % 4)];
    std::string name(preset.displayName);
    // The number added is the seat counted from 1. If three seats are filled and one is already
    // called "Solaris Bot", the bot for seat 3 becomes "Solaris Bot 4".
    if (used.contains(text::lowercased(name))) name.append(" ").append(std::to_string(seat + 1));
    used.insert(text::lowercased(name));
    // The seat number keeps bot ids distinct within a match: the first bot added at seat 1 of
    // match "abcdefghij" is "bot-abcdefgh-1-solaris". The "bot-" prefix is what marks a computer
    // seat's id.
    std::string botID = "bot-";
    botID.append(matchPrefix).append("-").append(std::to_string(seat)).append("-").append(preset.idSuffix);
    std::string seatID = matchID;
    seatID.append(":").append(botID);
    seats.emplace_back(std::move(seatID), matchID, botID, std::move(name), std::string(preset.colorHex),
                       teamIndex(format, seat), seat, spawn.q, spawn.r, true, true, 1, 28, false);
  }
  return seats;
}

MatchmakingScenario buildMatchSnapshot(const std::string& matchID, MatchmakingFormat format,
                                       MatchmakingRegionPreference region, const std::string& localRemotePlayerID,
                                       const std::string& localDisplayName, const std::string& localColorHex,
                                       const std::vector<MatchmakingParticipant>& participants,
                                       bool isSyncedToServer, const Clock& clock, RandomSource& random) {
  // Read once, so that the turn's timestamp and the opening event carry the same time.
  const Date now = clock.now();

  std::vector<MatchmakingParticipant> given = participants;
  // With no participants the local player takes seat 0 on the first spawn, and the fill below
  // turns that into a full match against bots.
  if (given.empty()) {
    const HexCoordinate spawn = spawnCoordinates(format).front();
    std::string seatID = matchID;
    seatID.append(":").append(localRemotePlayerID);
    given.emplace_back(std::move(seatID), matchID, localRemotePlayerID, localDisplayName, localColorHex, 0, 0, spawn.q,
                       spawn.r, false, true, 1, 14, false);
  }
  const std::vector<MatchmakingParticipant> seats = filledParticipantsWithAI(matchID, format, given);
  const auto localSeat = std::find_if(seats.begin(), seats.end(),
                                      [&](const auto& s) { return s.playerID == localRemotePlayerID; });
  // If the local id holds no seat, the first seat stands in for the team and the map position used
  // below. The list can't be empty here, as it has been filled to the format's capacity. The
  // reference points into `seats`, which must therefore stay unchanged.
  const MatchmakingParticipant& local = localSeat != seats.end() ? *localSeat : seats.front();

  const std::int64_t radius = arenaRadius(format);
  const auto arena = HexCoordinate(0, 0).hexesWithin(radius);
  const GeoCoordinate anchor = scenarioAnchorCoordinate();

  GameWorldSnapshot snapshot;
  snapshot.hasPlacedHomeBase = true;
  snapshot.anchorLatitude = anchor.latitude;
  snapshot.anchorLongitude = anchor.longitude;
  // The whole arena is laid before the homes, because the next loop looks up the tile under each
  // spawn.
  for (const HexCoordinate c : arena) snapshot.tiles.set(arenaTile(format, c, radius));

  std::map<std::string, AIFaction> factions;
  for (std::size_t position = 0; position < seats.size(); ++position) {
    const auto& seat = seats[position];
    const std::string engineID = seat.enginePlayerID(localRemotePlayerID);
    const HexCoordinate spawn = seat.spawnCoordinate();

    const HexTile* laid = snapshot.tiles.find(spawn);
    // Works on a copy, which replaces the laid tile once it is finished and keeps whatever isn't
    // overwritten here. The generated tile covers a spawn outside the arena, which the built-in
    // spawn lists don't contain.
    HexTile home = laid ? *laid : HexTile::generateWildTile(spawn);
    home.ownership = TileOwnership::owned(engineID);
    home.biome = TerrainBiome::grassland;
    home.lr = 4;
    home.isHomeBase = true;
    home.starterShieldTurns = 2;
    // Replaces the tile's whole list, so that the device's own player knows every home from the
    // start, rivals' homes included.
    home.discoveredByPlayerIDs = {matchSetupLocalID};
    snapshot.tiles.set(std::move(home));

    snapshot.players.insert_or_assign(engineID, PlayerState({.id = engineID,
                                                             .displayName = seat.displayName,
                                                             .factionColorHex = seat.colorHex,
                                                             .isAI = seat.isAI,
                                                             .lrBalance = 10,
                                                             .homeBaseCoordinate = spawn}));
    snapshot.playerResources.insert_or_assign(engineID, ResourceBundle::zero());

    // Only computer seats get a faction, stored under the same engine id as their player entry.
    if (seat.isAI) {
      factions.insert_or_assign(engineID, AIFaction(engineID, seat.displayName, botPresets[position % 4].archetype,
                                                    seat.colorHex, spawn));
    }
  }

  // Visits each pair once, so four seats make 6 pairs; in 2v2 two of them are allied and four
  // hostile.
  for (std::size_t i = 0; i < seats.size(); ++i) {
    for (std::size_t j = i + 1; j < seats.size(); ++j) {
      const DiplomaticRelation relation = seats[i].teamIndex == seats[j].teamIndex ? DiplomaticRelation::coalitionAlly
                                                                                  : DiplomaticRelation::hostile;
      const std::string a = seats[i].enginePlayerID(localRemotePlayerID);
      const std::string b = seats[j].enginePlayerID(localRemotePlayerID);
      snapshot.pairwiseDiplomaticRelations.insert_or_assign(GameWorldEngine::relationPairKey(a, b), relation);
      // The second table holds only the local player's relations, keyed by the other side. Both
      // ends are tested because the local seat can come first or second in a pair.
      if (a == matchSetupLocalID) snapshot.diplomaticRelations.insert_or_assign(b, relation);
      if (b == matchSetupLocalID) snapshot.diplomaticRelations.insert_or_assign(a, relation);
    }
  }

  snapshot.currentTurn = 1;
  snapshot.lastTurnTimestamp = now;
  // The opening event is filed under the centre's shard, so that shard is subscribed along with
  // the one around the local home.
  snapshot.subscribedShards = {local.spawnCoordinate().shardID(), HexCoordinate(0, 0).shardID()};
  std::string opening(displayName(format));
  opening.append(" started! Capture enemy Home Bases or control 60% of the arena.");
  snapshot.shardEventLog.emplace_back(UUID::random(random), now, HexCoordinate(0, 0).shardID(),
                                      local.spawnCoordinate(), std::move(opening), std::nullopt, std::nullopt);
  snapshot.filteredOutOfShardEventsCount = 0;
  // Copied, not moved, since the same map is also handed back in the result.
  snapshot.aiFactions = factions;
  snapshot.streamingYieldManager = std::make_shared<StreamingYieldManager>();

  OnlineMatchmakingSession session(matchID, format, region, localRemotePlayerID, local.teamIndex, radius,
                                   static_cast<std::int64_t>(arena.size()), turnLimit(format), 1, seats, std::nullopt,
                                   isSyncedToServer);
  return MatchmakingScenario{std::move(snapshot), std::move(session), std::move(factions)};
}

}  // namespace tilora::MatchmakingScenarioBuilder
