/*
 * Holds the numbers, labels and judging rules of a solo battle. The difficulty's place in its enum
 * drives the starting values, which the scenario builder reads when it lays out the island. After
 * that the session keeps only its own record and asks the engine for current tile ownership on
 * each query. evaluate is the one method here that changes a session: it stores the first verdict
 * it reaches and returns that one from then on. The JSON functions carry the record, verdict
 * included, to storage and back.
 */
#include "core/modes/solo_battle_session.hpp"

#include <algorithm>
#include <cmath>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

const std::string battleLocalID(GameWorldEngine::localPlayerID);

// False for an empty list, so a side without tiles counts as having no Home Base.
bool battleHoldsHomeBase(const std::vector<HexTile>& tiles) {
  return std::any_of(tiles.begin(), tiles.end(), [](const HexTile& t) { return t.isHomeBase; });
}

// casual is 0, standard 1 and intense 2. The starting values below are computed from this, so
// reordering the enum or inserting a case shifts them.
std::int64_t position(SoloBattleDifficulty difficulty) { return static_cast<std::int64_t>(difficulty); }

}  // namespace

std::string_view id(SoloBattleDifficulty difficulty) { return rawValue(difficulty); }

std::string_view displayName(SoloBattleDifficulty difficulty) {
  switch (difficulty) {
    case SoloBattleDifficulty::casual: return "1v1 Casual";
    case SoloBattleDifficulty::standard: return "1v2 Standard";
    case SoloBattleDifficulty::intense: return "1v3 Intense";
  }
  // Reached only by a value outside the enum. Without a default label in the switch, compilers can
  // warn when a new case is not handled.
  return {};
}

std::string_view shortLabel(SoloBattleDifficulty difficulty) {
  switch (difficulty) {
    case SoloBattleDifficulty::casual: return "1v1";
    case SoloBattleDifficulty::standard: return "1v2";
    case SoloBattleDifficulty::intense: return "1v3";
  }
  return {};
}

std::int64_t rivalCount(SoloBattleDifficulty difficulty) { return position(difficulty) + 1; }

// Falls as the difficulty rises: 12, 10, then 8.
std::int64_t playerStartingReserveLR(SoloBattleDifficulty difficulty) { return 12 - 2 * position(difficulty); }

// 2, 3, then 4 for each rival.
std::int64_t rivalStartingHomeLR(SoloBattleDifficulty difficulty) { return position(difficulty) + 2; }

// Rises while the player's reserve falls: 6, 8, then 10, so on intense each rival starts with more
// in reserve than the player's 8.
std::int64_t rivalStartingReserveLR(SoloBattleDifficulty difficulty) { return 2 * position(difficulty) + 6; }

// ---------------------------------------------------------------------------

Json SoloBattleOutcome::Victory::toJson() const {
  Json j = Json::object();
  json::put(j, "reason", reason);
  return j;
}

SoloBattleOutcome::Victory SoloBattleOutcome::Victory::fromJson(const Json& j) {
  json::requireObject(j, "SoloBattleOutcome");
  return Victory{json::require<std::string>(j, "reason")};
}

Json SoloBattleOutcome::Defeat::toJson() const {
  Json j = Json::object();
  json::put(j, "reason", reason);
  return j;
}

SoloBattleOutcome::Defeat SoloBattleOutcome::Defeat::fromJson(const Json& j) {
  json::requireObject(j, "SoloBattleOutcome");
  return Defeat{json::require<std::string>(j, "reason")};
}

SoloBattleOutcome SoloBattleOutcome::victory(std::string reason) { return SoloBattleOutcome(Victory{std::move(reason)}); }

SoloBattleOutcome SoloBattleOutcome::defeat(std::string reason) { return SoloBattleOutcome(Defeat{std::move(reason)}); }

std::string_view SoloBattleOutcome::title() const { return isVictory() ? "Victory!" : "Defeat"; }

const std::string& SoloBattleOutcome::reason() const {
  // Both cases have a reason field, so one generic lambda serves them. The spelled-out return type
  // matters: a deduced one would yield a temporary copy and leave the returned reference dangling.
  // The reference points into this outcome and lasts no longer than it does.
  return std::visit([](const auto& c) -> const std::string& { return c.reason; }, value_);
}

Json SoloBattleOutcome::toJson() const { return json::encodeTagged(value_); }

SoloBattleOutcome SoloBattleOutcome::fromJson(const Json& j) { return SoloBattleOutcome(json::decodeTagged<Value>(j)); }

// ---------------------------------------------------------------------------

SoloBattleSession::SoloBattleSession(SoloBattleDifficulty difficulty_, std::int64_t arenaRadius_,
                                     std::int64_t totalArenaTiles_, std::vector<std::string> rivalIDs_,
                                     std::int64_t turnsPlayed_, std::optional<SoloBattleOutcome> outcome_)
    : difficulty(difficulty_),
      arenaRadius(arenaRadius_),
      totalArenaTiles(std::max<std::int64_t>(1, totalArenaTiles_)),
      rivalIDs(std::move(rivalIDs_)),
      turnsPlayed(std::max<std::int64_t>(1, turnsPlayed_)),
      outcome(std::move(outcome_)) {}

// For 61 tiles, 61 x 0.6 = 36.6 rounds up to 37. The floor of 1 still counts after loading, since
// fromJson can bring in a total of 0, for which the target would otherwise be met with no tiles.
std::int64_t SoloBattleSession::dominationTargetTiles() const {
  const double target = std::ceil(static_cast<double>(totalArenaTiles) * dominationThreshold);
  return std::max<std::int64_t>(1, static_cast<std::int64_t>(target));
}

// The local player's share, from 0 to 1. The divisor is guarded because a loaded total may be 0,
// and the cap covers a player who owns more tiles than the arena is said to have.
double SoloBattleSession::playerControlFraction(const GameWorldEngine& in) const {
  const auto owned = static_cast<double>(in.ownedTileCount(battleLocalID));
  return std::min(1.0, owned / static_cast<double>(std::max<std::int64_t>(1, totalArenaTiles)));
}

// Looser than the victory test in evaluate, which looks for Home Bases: a rival who lost its base
// but keeps one tile still counts here, so a battle can be won while this is above zero.
std::int64_t SoloBattleSession::activeRivalCount(const GameWorldEngine& in) const {
  return std::count_if(rivalIDs.begin(), rivalIDs.end(),
                       [&](const std::string& id) { return in.ownedTileCount(id) != 0; });
}

// The order of the checks decides ties. Defeat comes first, so a player without a Home Base loses
// even if no rival has one left or the domination target is met; capturing the rival bases comes
// before domination.
std::optional<SoloBattleOutcome> SoloBattleSession::evaluate(const GameWorldEngine& in) {
  if (outcome) return outcome;
  const auto decide = [&](SoloBattleOutcome verdict) {
    outcome = std::move(verdict);
    return outcome;
  };

  // Fetched once and used for both the defeat check and the domination count, so the two judge the
  // same tiles.
  const std::vector<HexTile> owned = in.ownedTiles(battleLocalID);
  if (!battleHoldsHomeBase(owned)) {
    return decide(SoloBattleOutcome::defeat(owned.empty() ? "Your last tile fell to rival forces."
                                                          : "Your Home Base was captured."));
  }

  // With an empty rival list this is false, and the battle is won at the first evaluation in which
  // the player still holds a Home Base.
  const bool rivalHomeStands = std::any_of(
      rivalIDs.begin(), rivalIDs.end(), [&](const std::string& id) { return battleHoldsHomeBase(in.ownedTiles(id)); });
  if (!rivalHomeStands) {
    std::string reason = "You captured every rival Home Base in ";
    reason.append(std::to_string(turnsPlayed)).append(" turns.");
    return decide(SoloBattleOutcome::victory(std::move(reason)));
  }

  // On 61 tiles, 36 owned goes on and 37 wins; the message then shows 37 / 61 = 0.607 as 61%.
  if (static_cast<std::int64_t>(owned.size()) >= dominationTargetTiles()) {
    const double share = std::min(1.0, static_cast<double>(owned.size()) /
                                           static_cast<double>(std::max<std::int64_t>(1, totalArenaTiles)));
    std::string reason = "Territory domination achieved (";
    reason.append(std::to_string(static_cast<std::int64_t>(std::round(share * 100.0))));
    reason.append("% of the arena controlled).");
    return decide(SoloBattleOutcome::victory(std::move(reason)));
  }
  // Nothing is stored here, so the next call judges the world afresh.
  return std::nullopt;
}

Json SoloBattleSession::toJson() const {
  Json j = Json::object();
  json::put(j, "difficulty", difficulty);
  json::put(j, "arenaRadius", arenaRadius);
  json::put(j, "totalArenaTiles", totalArenaTiles);
  json::put(j, "rivalIDs", rivalIDs);
  json::put(j, "turnsPlayed", turnsPlayed);
  json::put(j, "outcome", outcome);
  return j;
}

SoloBattleSession SoloBattleSession::fromJson(const Json& j) {
  json::requireObject(j, "SoloBattleSession");
  // The two literal 1s only fill the clamped constructor arguments and are replaced below. The
  // radius can go in directly because the constructor leaves it as given.
  SoloBattleSession session(json::require<SoloBattleDifficulty>(j, "difficulty"),
                            json::require<std::int64_t>(j, "arenaRadius"), 1,
                            json::require<std::vector<std::string>>(j, "rivalIDs"), 1,
                            json::optional<SoloBattleOutcome>(j, "outcome"));
  // Stored numbers are taken as they are.
  session.totalArenaTiles = json::require<std::int64_t>(j, "totalArenaTiles");
  // Assigned after construction to get past the clamp: a stored 0 stays 0.
  session.turnsPlayed = json::require<std::int64_t>(j, "turnsPlayed");
  return session;
}

}  // namespace tilora
