/*
 * Judges one running match from the local player's side by reading the engine. evaluate ties the
 * parts together: it refreshes the seats, tests Home Bases, then territory, then the turn limit
 * with a score comparison, and stores the first verdict it reaches in outcome. Team figures go
 * through enginePlayerIDs, which turns seats into the ids the engine is asked about. turnsPlayed
 * is read but not advanced here, so the caller has to raise it before evaluate for the turn limit
 * to take effect. The verdict and the session both convert to JSON and back.
 */
#include "core/modes/matchmaking_session.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

// An empty list gives false, so a seat that owns no tiles counts as having no base.
bool holdsHomeBase(const std::vector<HexTile>& tiles) {
  return std::any_of(tiles.begin(), tiles.end(), [](const HexTile& t) { return t.isHomeBase; });
}

std::string decimal(std::int64_t value) { return std::to_string(value); }

// A share of the arena in whole percent, halves away from zero.
std::int64_t percent(double share) { return static_cast<std::int64_t>(std::round(share * 100.0)); }

}  // namespace

// ---------------------------------------------------------------------------

Json MatchmakingOutcome::Result::toJson() const {
  Json j = Json::object();
  json::put(j, "reason", reason);
  json::put(j, "turns", turns);
  json::put(j, "finalScore", finalScore);
  return j;
}

MatchmakingOutcome::Result MatchmakingOutcome::Result::fromJson(const Json& j) {
  json::requireObject(j, "MatchmakingOutcome");
  return Result{json::require<std::string>(j, "reason"), json::require<std::int64_t>(j, "turns"),
                json::require<std::int64_t>(j, "finalScore")};
}

MatchmakingOutcome MatchmakingOutcome::victory(std::string reason, std::int64_t turns, std::int64_t finalScore) {
  return MatchmakingOutcome(Victory{Result{std::move(reason), turns, finalScore}});
}

MatchmakingOutcome MatchmakingOutcome::defeat(std::string reason, std::int64_t turns, std::int64_t finalScore) {
  return MatchmakingOutcome(Defeat{Result{std::move(reason), turns, finalScore}});
}

std::string_view MatchmakingOutcome::title() const { return isVictory() ? "Match Victory!" : "Match Defeat"; }

const MatchmakingOutcome::Result& MatchmakingOutcome::result() const {
  // Both alternatives derive from Result, so one generic lambda serves them. The spelled-out
  // return type matters: std::visit needs the same type from both, and a reference into value_
  // lets reason() hand out a reference that lives as long as the outcome.
  return std::visit([](const auto& c) -> const Result& { return c; }, value_);
}

Json MatchmakingOutcome::toJson() const { return json::encodeTagged(value_); }

MatchmakingOutcome MatchmakingOutcome::fromJson(const Json& j) {
  return MatchmakingOutcome(json::decodeTagged<Value>(j));
}

// ---------------------------------------------------------------------------

OnlineMatchmakingSession::OnlineMatchmakingSession(std::string matchID_, MatchmakingFormat format_,
                                                   MatchmakingRegionPreference region_,
                                                   std::string localRemotePlayerID_, std::int64_t localTeamIndex_,
                                                   std::int64_t arenaRadius_, std::int64_t totalArenaTiles_,
                                                   std::int64_t turnLimit_, std::int64_t turnsPlayed_,
                                                   std::vector<MatchmakingParticipant> participants_,
                                                   std::optional<MatchmakingOutcome> outcome_, bool isSyncedToServer_)
    : matchID(std::move(matchID_)),
      format(format_),
      region(region_),
      localRemotePlayerID(std::move(localRemotePlayerID_)),
      localTeamIndex(localTeamIndex_),
      arenaRadius(std::max<std::int64_t>(1, arenaRadius_)),
      totalArenaTiles(std::max<std::int64_t>(1, totalArenaTiles_)),
      turnLimit(std::max<std::int64_t>(5, turnLimit_)),
      turnsPlayed(std::max<std::int64_t>(1, turnsPlayed_)),
      participants(std::move(participants_)),
      outcome(std::move(outcome_)),
      isSyncedToServer(isSyncedToServer_) {}

std::int64_t OnlineMatchmakingSession::dominationTargetTiles() const {
  // Rounding up makes the threshold a true minimum: 61 tiles x 0.6 is 36.6, so 37 tiles are
  // needed.
  const auto target =
      static_cast<std::int64_t>(std::ceil(static_cast<double>(totalArenaTiles) * dominationThreshold));
  // A session read from JSON can carry a total of 0 or less. Without the floor, a side with no
  // tiles would meet the target.
  return std::max<std::int64_t>(1, target);
}

std::vector<std::string> OnlineMatchmakingSession::enginePlayerIDs(std::int64_t forTeam) const {
  std::vector<std::string> ids;
  for (const auto& seat : participants) {
    // The id is resolved against the local player, so the same localRemotePlayerID has to go into
    // each lookup. A team without seats yields an empty list, and totals of 0 from it.
    if (seat.teamIndex == forTeam) ids.push_back(seat.enginePlayerID(localRemotePlayerID));
  }
  return ids;
}

std::int64_t OnlineMatchmakingSession::friendlyTileCount(const GameWorldEngine& in) const {
  std::int64_t count = 0;
  // Ids are not deduplicated, so the sum relies on each seat of the team having an engine id of
  // its own.
  for (const auto& id : enginePlayerIDs(localTeamIndex)) count += static_cast<std::int64_t>(in.ownedTileCount(id));
  return count;
}

double OnlineMatchmakingSession::friendlyControlFraction(const GameWorldEngine& in) const {
  // The divisor is floored at 1 because fromJson can restore a total of 0.
  const double share = static_cast<double>(friendlyTileCount(in)) /
                       static_cast<double>(std::max<std::int64_t>(1, totalArenaTiles));
  return std::min(1.0, share);
}

// Example: three tiles with 0, 4 and 6 LR, one of them a landmark, and a reserve of 10 give power
// 1 + 4 + 6 = 11 and a score of 60 + 2 x (11 + 10) + 50 = 152.
std::int64_t OnlineMatchmakingSession::score(const std::string& forEnginePlayerID, const GameWorldEngine& in) const {
  const auto tiles = in.ownedTiles(forEnginePlayerID);
  std::int64_t power = 0;
  std::int64_t landmarks = 0;
  for (const auto& tile : tiles) {
    power += std::max<std::int64_t>(1, tile.lr);
    if (tile.landmark) ++landmarks;
  }
  // A player the engine does not list has a reserve of 0 instead of failing the lookup.
  const auto player = in.players().find(forEnginePlayerID);
  const std::int64_t reserve = player == in.players().end() ? 0 : player->second.lrBalance;
  return 20 * static_cast<std::int64_t>(tiles.size()) + 2 * (power + reserve) + 50 * landmarks;
}

std::int64_t OnlineMatchmakingSession::teamScore(std::int64_t forTeam, const GameWorldEngine& in) const {
  std::int64_t total = 0;
  for (const auto& id : enginePlayerIDs(forTeam)) total += score(id, in);
  return total;
}

std::int64_t OnlineMatchmakingSession::activeEnemyTeamCount(const GameWorldEngine& in) const {
  // A set, so that a team with two base-holding seats counts once.
  std::set<std::int64_t> active;
  for (const auto& seat : participants) {
    if (seat.teamIndex == localTeamIndex) continue;
    if (holdsHomeBase(in.ownedTiles(seat.enginePlayerID(localRemotePlayerID)))) active.insert(seat.teamIndex);
  }
  return static_cast<std::int64_t>(active.size());
}

// Overwrites the live metrics of each seat from the engine. lrScore receives the whole score,
// landmarks and tile count included, and eliminated is worked out afresh, so a seat that owns a
// Home Base tile again stops being eliminated.
void OnlineMatchmakingSession::refreshParticipantMetrics(const GameWorldEngine& in) {
  for (auto& seat : participants) {
    const std::string id = seat.enginePlayerID(localRemotePlayerID);
    const auto tiles = in.ownedTiles(id);
    seat.tilesControlled = static_cast<std::int64_t>(tiles.size());
    seat.lrScore = score(id, in);
    seat.eliminated = !holdsHomeBase(tiles);
  }
}

std::optional<MatchmakingOutcome> OnlineMatchmakingSession::evaluate(const GameWorldEngine& in) {
  // Once decided, the call ends before the refresh, so the seat metrics stay as they were at the
  // verdict too.
  if (outcome) return outcome;
  refreshParticipantMetrics(in);
  // Taken before the checks because whichever verdict falls carries the local score.
  const std::int64_t localScore = teamScore(localTeamIndex, in);
  const auto decide = [&](MatchmakingOutcome verdict) {
    outcome = std::move(verdict);
    return outcome;
  };

  // The whole team is asked, so an ally's remaining base keeps the local player in the match. This
  // check comes before the enemy one: if neither side holds a base, the result is a defeat.
  const auto allies = enginePlayerIDs(localTeamIndex);
  const bool localHoldsBase =
      std::any_of(allies.begin(), allies.end(),
                  [&](const std::string& id) { return holdsHomeBase(in.ownedTiles(id)); });
  if (!localHoldsBase) {
    return decide(MatchmakingOutcome::defeat(format == MatchmakingFormat::team2v2
                                                 ? "All allied Home Bases fell to rival forces."
                                                 : "Your Home Base was captured.",
                                             turnsPlayed, localScore));
  }

  // A session without enemy seats also counts 0 active teams and ends here as a victory.
  if (activeEnemyTeamCount(in) == 0) {
    std::string reason = "Captured every opposing Home Base in ";
    reason.append(decimal(turnsPlayed)).append(" turns.");
    return decide(MatchmakingOutcome::victory(std::move(reason), turnsPlayed, localScore));
  }

  const std::int64_t target = dominationTargetTiles();
  const double arena = static_cast<double>(std::max<std::int64_t>(1, totalArenaTiles));
  const std::int64_t friendly = friendlyTileCount(in);
  // The local side is tested for domination before the enemy teams. With 37 of 61 tiles the target
  // of 37 is met and the text reads 61%, from 60.66 rounded.
  if (friendly >= target) {
    std::string reason = "Controlled ";
    reason.append(decimal(percent(std::min(1.0, static_cast<double>(friendly) / arena)))).append("% of the arena.");
    return decide(MatchmakingOutcome::victory(std::move(reason), turnsPlayed, localScore));
  }

  // Holds each enemy team once, whatever its number of seats; the turn-limit comparison below
  // reuses it.
  std::set<std::int64_t> enemyTeams;
  for (const auto& seat : participants) {
    if (seat.teamIndex != localTeamIndex) enemyTeams.insert(seat.teamIndex);
  }
  for (const std::int64_t team : enemyTeams) {
    std::int64_t count = 0;
    for (const auto& id : enginePlayerIDs(team)) count += static_cast<std::int64_t>(in.ownedTileCount(id));
    if (count >= target) {
      std::string reason = "Opposing side reached ";
      reason.append(decimal(percent(static_cast<double>(count) / arena))).append("% territory control.");
      return decide(MatchmakingOutcome::defeat(std::move(reason), turnsPlayed, localScore));
    }
  }

  // The limit itself is the deciding turn: with a limit of 30, turn 29 goes on and turn 30 is
  // settled by score.
  if (turnsPlayed < turnLimit) return std::nullopt;

  // Enemy teams compete one by one, so the local score has to match the strongest of them, not
  // their sum. The set cannot be empty here, since a match without enemy seats has already ended
  // as a victory above.
  std::optional<std::int64_t> best;
  for (const std::int64_t team : enemyTeams) {
    const std::int64_t s = teamScore(team, in);
    if (!best || s > *best) best = s;
  }
  const std::int64_t bestScore = best.value_or(0);
  // An equal score goes to the local team.
  if (localScore >= bestScore) {
    std::string reason = "Won on score tiebreaker at Turn ";
    // The text names the limit while the record keeps turnsPlayed; the two differ when the match
    // is first evaluated past its limit.
    reason.append(decimal(turnLimit)).append(" (").append(decimal(localScore)).append(" pts).");
    return decide(MatchmakingOutcome::victory(std::move(reason), turnsPlayed, localScore));
  }
  std::string reason = "Outscored at the Turn ";
  reason.append(decimal(turnLimit))
      .append(" limit (")
      .append(decimal(localScore))
      .append(" vs ")
      .append(decimal(bestScore))
      .append(" pts).");
  return decide(MatchmakingOutcome::defeat(std::move(reason), turnsPlayed, localScore));
}

Json OnlineMatchmakingSession::toJson() const {
  Json j = Json::object();
  json::put(j, "matchID", matchID);
  json::put(j, "format", format);
  json::put(j, "region", region);
  json::put(j, "localRemotePlayerID", localRemotePlayerID);
  json::put(j, "localTeamIndex", localTeamIndex);
  json::put(j, "arenaRadius", arenaRadius);
  json::put(j, "totalArenaTiles", totalArenaTiles);
  json::put(j, "turnLimit", turnLimit);
  json::put(j, "turnsPlayed", turnsPlayed);
  json::put(j, "participants", participants);
  json::put(j, "outcome", outcome);
  json::put(j, "isSyncedToServer", isSyncedToServer);
  return j;
}

OnlineMatchmakingSession OnlineMatchmakingSession::fromJson(const Json& j) {
  json::requireObject(j, "OnlineMatchmakingSession");
  // The literals 1, 1, 5 and 1 are the constructor's own minimums. They are overwritten below,
  // because passing the stored numbers through the constructor would clamp them: a stored limit of
  // 3 would come back as 5.
  OnlineMatchmakingSession session(
      json::require<std::string>(j, "matchID"), json::require<MatchmakingFormat>(j, "format"),
      json::require<MatchmakingRegionPreference>(j, "region"), json::require<std::string>(j, "localRemotePlayerID"),
      json::require<std::int64_t>(j, "localTeamIndex"), 1, 1, 5, 1,
      json::require<std::vector<MatchmakingParticipant>>(j, "participants"),
      json::optional<MatchmakingOutcome>(j, "outcome"), json::require<bool>(j, "isSyncedToServer"));
  // Stored numbers are taken as they are.
  session.arenaRadius = json::require<std::int64_t>(j, "arenaRadius");
  // May be below 1 after this, which is why the methods that divide by it or derive a target from
  // it apply their own floor.
  session.totalArenaTiles = json::require<std::int64_t>(j, "totalArenaTiles");
  session.turnLimit = json::require<std::int64_t>(j, "turnLimit");
  session.turnsPlayed = json::require<std::int64_t>(j, "turnsPlayed");
  return session;
}

}  // namespace tilora
