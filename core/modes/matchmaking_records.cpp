/*
 * Supplies the fixed numbers and labels of each match format, and builds, stores and reads the
 * records of rooms and their seats. The format functions are stateless lookups; a room copies seat
 * count, radius and turn limit from them when it is built without its own, and from then on keeps
 * its own values. Writing and reading JSON must use the same key names, because a missing required
 * key makes reading fail. Reading goes through the same constructors as building but passes stored
 * values, so the format defaults don't apply there.
 */
#include "core/modes/matchmaking_records.hpp"

#include <algorithm>

#include "core/base/foreign_text.hpp"
#include "core/model/display_name_validator.hpp"

namespace tilora {

std::string_view id(MatchmakingFormat format) { return rawValue(format); }

std::string_view displayName(MatchmakingFormat format) {
  switch (format) {
    case MatchmakingFormat::duel1v1: return "1v1 Duel";
    case MatchmakingFormat::team2v2: return "2v2 Teams";
    case MatchmakingFormat::freeForAll: return "Free-For-All";
  }
  return {};
}

std::string_view shortLabel(MatchmakingFormat format) {
  switch (format) {
    case MatchmakingFormat::duel1v1: return "1v1";
    case MatchmakingFormat::team2v2: return "2v2";
    case MatchmakingFormat::freeForAll: return "FFA";
  }
  return {};
}

std::string_view subtitle(MatchmakingFormat format) {
  switch (format) {
    case MatchmakingFormat::duel1v1: return "Symmetric 61-hex duel. Capture rival Home Base or hold 60%.";
    case MatchmakingFormat::team2v2: return "Two allied pairs on a 91-hex island with shared victory.";
    case MatchmakingFormat::freeForAll: return "Four-way battle on a 91-hex arena. Last realm standing wins.";
  }
  return {};
}

// Has to match the length of the format's spawn list, because each seat needs a hex of its own: 2
// for a duel, 4 otherwise.
std::int64_t maxPlayers(MatchmakingFormat format) { return format == MatchmakingFormat::duel1v1 ? 2 : 4; }

// Has to agree with teamIndex, which for valid seats yields 0 to this count minus 1: 0 and 1 for
// duels and pairs, 0 to 3 in a free-for-all.
std::int64_t teamCount(MatchmakingFormat format) { return format == MatchmakingFormat::freeForAll ? 4 : 2; }

// A hex disc of radius n holds 3n(n+1)+1 tiles, so 4 gives 61 and 5 gives 91, the sizes quoted in
// the subtitles. Every spawn hex must lie within this radius.
std::int64_t arenaRadius(MatchmakingFormat format) { return format == MatchmakingFormat::duel1v1 ? 4 : 5; }

std::int64_t turnLimit(MatchmakingFormat format) { return format == MatchmakingFormat::duel1v1 ? 25 : 30; }

// The position in the list is the seat index, so reordering a list moves players and, in team
// play, can separate allies. The lists are built once and returned by reference.
const std::vector<HexCoordinate>& spawnCoordinates(MatchmakingFormat format) {
  static const std::vector<HexCoordinate> duel = {{-3, 1}, {3, -1}};
  // Seats 0 and 1 are allies, so both start at negative q, and their rivals in seats 2 and 3 start
  // at positive q.
  static const std::vector<HexCoordinate> teams = {{-3, 2}, {-2, -2}, {3, -2}, {2, 2}};
  // The same four hexes as for pairs in another order: seats 0 and 1 now face each other across
  // the centre, as do seats 2 and 3.
  static const std::vector<HexCoordinate> freeForAll = {{-3, 2}, {3, -2}, {2, 2}, {-2, -2}};
  switch (format) {
    case MatchmakingFormat::duel1v1: return duel;
    case MatchmakingFormat::team2v2: return teams;
    case MatchmakingFormat::freeForAll: return freeForAll;
  }
  return duel;
}

std::int64_t teamIndex(MatchmakingFormat format, std::int64_t forSeat) {
  switch (format) {
    case MatchmakingFormat::duel1v1: return forSeat % 2;
    // Seats 0 and 1 give team 0, seats 2 and 3 give team 1, in step with the order of the spawn
    // list for pairs.
    case MatchmakingFormat::team2v2: return forSeat < 2 ? 0 : 1;
    case MatchmakingFormat::freeForAll: return forSeat;
  }
  return forSeat;
}

// ---------------------------------------------------------------------------

MatchmakingParticipant::MatchmakingParticipant(std::optional<std::string> id_, std::string matchID_,
                                               std::string playerID_, std::string displayName_,
                                               std::string colorHex_, std::int64_t teamIndex_,
                                               std::int64_t seatIndex_, std::int64_t spawnQ_, std::int64_t spawnR_,
                                               bool isAI_, bool isReady_, std::int64_t tilesControlled_,
                                               std::int64_t lrScore_, bool eliminated_)
    : matchID(std::move(matchID_)),
      playerID(std::move(playerID_)),
      displayName(std::move(displayName_)),
      colorHex(std::move(colorHex_)),
      teamIndex(teamIndex_),
      seatIndex(seatIndex_),
      spawnQ(spawnQ_),
      spawnR(spawnR_),
      isAI(isAI_),
      isReady(isReady_),
      tilesControlled(tilesControlled_),
      lrScore(lrScore_),
      eliminated(eliminated_) {
  // The id is put together from the members, not the parameters, because the parameters have
  // already been moved from. Match "m1" and player "p1" give "m1:p1".
  if (id_) {
    id = std::move(*id_);
  } else {
    id = matchID;
    id.append(":").append(playerID);
  }
}

// Each device gets its own answer for the same seat, so the result belongs in the local engine's
// world and not in anything sent to the backend. The comparison is exact, including case.
std::string MatchmakingParticipant::enginePlayerID(std::string_view localRemotePlayerID) const {
  if (playerID == localRemotePlayerID) return "player-local";
  return playerID;
}

Json MatchmakingParticipant::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id);
  json::put(j, "matchID", matchID);
  json::put(j, "playerID", playerID);
  json::put(j, "displayName", displayName);
  json::put(j, "colorHex", colorHex);
  json::put(j, "teamIndex", teamIndex);
  json::put(j, "seatIndex", seatIndex);
  json::put(j, "spawnQ", spawnQ);
  json::put(j, "spawnR", spawnR);
  json::put(j, "isAI", isAI);
  json::put(j, "isReady", isReady);
  json::put(j, "tilesControlled", tilesControlled);
  json::put(j, "lrScore", lrScore);
  json::put(j, "eliminated", eliminated);
  return j;
}

namespace {

// A seat's name came from the server's row; one stored before rows were
// cleaned as they entered is cleaned as it is read.
std::string storedSeatName(const std::string& name) {
  // The display-name validator's maximum serves as the length limit here too, so stored names obey
  // the same bound.
  return text::cleanedForeignText(name, static_cast<std::size_t>(PlayerDisplayNameValidator::maxLength));
}

}  // namespace

// The id is required, so the constructor's fallback id is not used on this path. A name that
// cleaning alters comes back different, and the seat then no longer equals the one that was
// written.
MatchmakingParticipant MatchmakingParticipant::fromJson(const Json& j) {
  json::requireObject(j, "MatchmakingParticipant");
  return MatchmakingParticipant(
      json::require<std::string>(j, "id"), json::require<std::string>(j, "matchID"),
      json::require<std::string>(j, "playerID"), storedSeatName(json::require<std::string>(j, "displayName")),
      json::require<std::string>(j, "colorHex"), json::require<std::int64_t>(j, "teamIndex"),
      json::require<std::int64_t>(j, "seatIndex"), json::require<std::int64_t>(j, "spawnQ"),
      json::require<std::int64_t>(j, "spawnR"), json::require<bool>(j, "isAI"), json::require<bool>(j, "isReady"),
      json::require<std::int64_t>(j, "tilesControlled"), json::require<std::int64_t>(j, "lrScore"),
      json::require<bool>(j, "eliminated"));
}

// ---------------------------------------------------------------------------

MatchmakingMatchRecord::MatchmakingMatchRecord(
    std::string id_, MatchmakingFormat format_, MatchmakingRegionPreference region_, MatchmakingStatus status_,
    std::optional<std::string> shardID_, std::string hostPlayerID_, std::optional<std::int64_t> maxPlayers_,
    std::optional<std::int64_t> arenaRadius_, std::optional<std::int64_t> turnLimit_, std::int64_t currentTurn_,
    std::optional<std::string> winnerPlayerID_, std::optional<std::int64_t> winnerTeam_,
    std::optional<std::string> winReason_, Date createdAt_, std::optional<Date> startedAt_,
    std::optional<Date> completedAt_, std::vector<MatchmakingParticipant> participants_)
    : id(std::move(id_)),
      format(format_),
      region(region_),
      status(status_),
      hostPlayerID(std::move(hostPlayerID_)),
      maxPlayers(maxPlayers_.value_or(tilora::maxPlayers(format_))),
      arenaRadius(arenaRadius_.value_or(tilora::arenaRadius(format_))),
      turnLimit(turnLimit_.value_or(tilora::turnLimit(format_))),
      currentTurn(std::max<std::int64_t>(1, currentTurn_)),
      winnerPlayerID(std::move(winnerPlayerID_)),
      winnerTeam(winnerTeam_),
      winReason(std::move(winReason_)),
      createdAt(createdAt_),
      startedAt(startedAt_),
      completedAt(completedAt_),
      participants(std::move(participants_)) {
  // The shard is built from the member `id`, since `id_` is already moved from: room "m1" gets
  // "match:m1". A given shard is kept even if it doesn't follow that pattern.
  if (shardID_) {
    shardID = std::move(*shardID_);
  } else {
    shardID = "match:";
    shardID.append(id);
  }
}

std::int64_t MatchmakingMatchRecord::openSeats() const {
  // The size is made signed before subtracting; with unsigned arithmetic 5 seats in a room for 4
  // would wrap to a huge number instead of giving -1, which the clamp turns into 0.
  return std::max<std::int64_t>(0, maxPlayers - static_cast<std::int64_t>(participants.size()));
}

std::string MatchmakingMatchRecord::hostDisplayName() const {
  for (const auto& seat : participants) {
    // The match is on the remote id, so the name is found wherever the host sits in the list.
    if (seat.playerID == hostPlayerID) return seat.displayName;
  }
  return "Commander";
}

Json MatchmakingMatchRecord::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id);
  json::put(j, "format", format);
  json::put(j, "region", region);
  json::put(j, "status", status);
  json::put(j, "shardID", shardID);
  json::put(j, "hostPlayerID", hostPlayerID);
  json::put(j, "maxPlayers", maxPlayers);
  json::put(j, "arenaRadius", arenaRadius);
  json::put(j, "turnLimit", turnLimit);
  json::put(j, "currentTurn", currentTurn);
  json::put(j, "winnerPlayerID", winnerPlayerID);
  json::put(j, "winnerTeam", winnerTeam);
  json::put(j, "winReason", winReason);
  json::put(j, "createdAt", createdAt);
  json::put(j, "startedAt", startedAt);
  json::put(j, "completedAt", completedAt);
  json::put(j, "participants", participants);
  return j;
}

// The literal 1 among the arguments only fills the turn's place until the stored turn overwrites
// it. The constructor would raise a stored 0 to 1, while this way it stays 0 and the record reads
// back as it was written.
MatchmakingMatchRecord MatchmakingMatchRecord::fromJson(const Json& j) {
  json::requireObject(j, "MatchmakingMatchRecord");
  MatchmakingMatchRecord record(
      json::require<std::string>(j, "id"), json::require<MatchmakingFormat>(j, "format"),
      json::require<MatchmakingRegionPreference>(j, "region"), json::require<MatchmakingStatus>(j, "status"),
      json::require<std::string>(j, "shardID"), json::require<std::string>(j, "hostPlayerID"),
      json::require<std::int64_t>(j, "maxPlayers"), json::require<std::int64_t>(j, "arenaRadius"),
      json::require<std::int64_t>(j, "turnLimit"), 1, json::optional<std::string>(j, "winnerPlayerID"),
      json::optional<std::int64_t>(j, "winnerTeam"), json::optional<std::string>(j, "winReason"),
      json::require<Date>(j, "createdAt"), json::optional<Date>(j, "startedAt"),
      json::optional<Date>(j, "completedAt"),
      json::require<std::vector<MatchmakingParticipant>>(j, "participants"));
  // Stored values are taken as they are: no clamp of the turn.
  record.currentTurn = json::require<std::int64_t>(j, "currentTurn");
  return record;
}

}  // namespace tilora
