/*
 * Decides whether a chapter is won, lost or still open, and reports progress toward its goals. The
 * counting methods read current tile ownership from the engine on each call, and the status line,
 * the progress fraction and evaluate build on them. Of these, evaluate alone changes the session:
 * it stores the first verdict in outcome and repeats it afterwards. It reads turnsPlayed without
 * advancing it, so the count has to be current before the call. Outcome and session both convert
 * to and from JSON.
 */
#include "core/modes/solo_adventure_session.hpp"

#include <algorithm>
#include <cmath>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

const std::string adventureLocalID(GameWorldEngine::localPlayerID);

constexpr std::string_view adventureSeparator = " \u00B7 ";

// Looks only at the flag on tiles held now, not at whose base it was at the start. An empty list
// gives false.
bool adventureHoldsHomeBase(const std::vector<HexTile>& tiles) {
  return std::any_of(tiles.begin(), tiles.end(), [](const HexTile& t) { return t.isHomeBase; });
}

// Whole percent of `count` out of `total`, halves away from zero.
std::int64_t percentOf(std::int64_t count, std::int64_t total) {
  // The floor of 1 avoids dividing by zero when the total is 0. Example: 20 of 37 is 54.05,
  // returned as 54.
  const double share = static_cast<double>(count) / static_cast<double>(std::max<std::int64_t>(1, total));
  return static_cast<std::int64_t>(std::round(share * 100.0));
}

}  // namespace

// ---------------------------------------------------------------------------

Json SoloAdventureOutcome::Victory::toJson() const {
  Json j = Json::object();
  json::put(j, "reason", reason);
  json::put(j, "turns", turns);
  return j;
}

SoloAdventureOutcome::Victory SoloAdventureOutcome::Victory::fromJson(const Json& j) {
  json::requireObject(j, "SoloAdventureOutcome");
  return Victory{json::require<std::string>(j, "reason"), json::require<std::int64_t>(j, "turns")};
}

Json SoloAdventureOutcome::Defeat::toJson() const {
  Json j = Json::object();
  json::put(j, "reason", reason);
  return j;
}

SoloAdventureOutcome::Defeat SoloAdventureOutcome::Defeat::fromJson(const Json& j) {
  json::requireObject(j, "SoloAdventureOutcome");
  return Defeat{json::require<std::string>(j, "reason")};
}

SoloAdventureOutcome SoloAdventureOutcome::victory(std::string reason, std::int64_t turns) {
  return SoloAdventureOutcome(Victory{std::move(reason), turns});
}

SoloAdventureOutcome SoloAdventureOutcome::defeat(std::string reason) {
  return SoloAdventureOutcome(Defeat{std::move(reason)});
}

std::string_view SoloAdventureOutcome::title() const { return isVictory() ? "Chapter Cleared!" : "Chapter Failed"; }

const std::string& SoloAdventureOutcome::reason() const {
  // The explicit reference return type keeps the visitor from copying the string; without it the
  // method would return a reference to a temporary. Each outcome type needs a reason member for
  // this to compile.
  return std::visit([](const auto& c) -> const std::string& { return c.reason; }, value_);
}

Json SoloAdventureOutcome::toJson() const { return json::encodeTagged(value_); }

SoloAdventureOutcome SoloAdventureOutcome::fromJson(const Json& j) {
  return SoloAdventureOutcome(json::decodeTagged<Value>(j));
}

// ---------------------------------------------------------------------------

SoloAdventureSession::SoloAdventureSession(SoloAdventureChapter chapter_, std::int64_t totalArenaTiles_,
                                           std::vector<std::string> enemyFactionIDs_,
                                           std::vector<HexCoordinate> requiredLandmarkCoords_,
                                           std::optional<std::int64_t> requiredTileCount_,
                                           std::optional<double> dominationThreshold_, std::int64_t turnsPlayed_,
                                           std::optional<SoloAdventureOutcome> outcome_)
    : chapter(chapter_),
      totalArenaTiles(std::max<std::int64_t>(1, totalArenaTiles_)),
      enemyFactionIDs(std::move(enemyFactionIDs_)),
      requiredLandmarkCoords(std::move(requiredLandmarkCoords_)),
      requiredTileCount(requiredTileCount_),
      dominationThreshold(dominationThreshold_),
      turnsPlayed(std::max<std::int64_t>(1, turnsPlayed_)),
      outcome(std::move(outcome_)) {}

std::int64_t SoloAdventureSession::remainingEnemyCount(const GameWorldEngine& in) const {
  // A faction counts while it owns a Home Base tile; one left with ordinary tiles, or with none,
  // is already cleared.
  return std::count_if(enemyFactionIDs.begin(), enemyFactionIDs.end(),
                       [&](const std::string& id) { return adventureHoldsHomeBase(in.ownedTiles(id)); });
}

std::int64_t SoloAdventureSession::clearedEnemyCount(const GameWorldEngine& in) const {
  return std::max<std::int64_t>(0, static_cast<std::int64_t>(enemyFactionIDs.size()) - remainingEnemyCount(in));
}

std::int64_t SoloAdventureSession::capturedRequiredLandmarkCount(const GameWorldEngine& in) const {
  const TileOwnership mine = TileOwnership::owned(adventureLocalID);
  // A landmark not stored yet is wild, so not captured.
  return std::count_if(requiredLandmarkCoords.begin(), requiredLandmarkCoords.end(), [&](HexCoordinate c) {
    const HexTile* tile = in.tiles().find(c);
    return tile && tile->ownership == mine;
  });
}

std::optional<std::int64_t> SoloAdventureSession::dominationTargetTiles() const {
  if (!dominationThreshold) return std::nullopt;
  // Rounded up, so the share is really reached: 91 * 0.55 = 50.05 gives 51 tiles. The floor of 1
  // below keeps a threshold of 0 from being met with no tiles.
  const double target = std::ceil(static_cast<double>(totalArenaTiles) * *dominationThreshold);
  return std::max<std::int64_t>(1, static_cast<std::int64_t>(target));
}

std::string SoloAdventureSession::objectiveStatusLine(const GameWorldEngine& in) const {
  // Parts without a goal are left out. Chapter 2 begins as "Camps 0/2 · Landmark 0/1" and chapter
  // 3 as "Camps 0/2 · Hexes 1/12".
  std::string line = "Camps ";
  line.append(std::to_string(clearedEnemyCount(in))).append("/").append(std::to_string(enemyFactionIDs.size()));
  if (!requiredLandmarkCoords.empty()) {
    line.append(adventureSeparator).append("Landmark ");
    line.append(std::to_string(capturedRequiredLandmarkCount(in)))
        .append("/")
        .append(std::to_string(requiredLandmarkCoords.size()));
  }
  const auto owned = static_cast<std::int64_t>(in.ownedTileCount(adventureLocalID));
  if (requiredTileCount) {
    line.append(adventureSeparator).append("Hexes ");
    line.append(std::to_string(owned)).append("/").append(std::to_string(*requiredTileCount));
  }
  // The goal is shown as the share of the rounded-up tile count, not the raw threshold: 51 of 91
  // reads 56%. With 50 tiles the line says "55% / 56%", so it does not look finished one tile
  // early.
  if (const auto target = dominationTargetTiles()) {
    line.append(adventureSeparator).append(std::to_string(percentOf(owned, totalArenaTiles))).append("% / ");
    line.append(std::to_string(percentOf(*target, totalArenaTiles))).append("%");
  }
  return line;
}

double SoloAdventureSession::objectiveProgressFraction(const GameWorldEngine& in) const {
  // Each camp and each landmark is one part, and the hex goal is one part as a whole. In chapter
  // 3, one of two camps and 6 of 12 hexes give (1 + 0.5) / 3 = 0.5.
  const auto parts = static_cast<std::int64_t>(enemyFactionIDs.size() + requiredLandmarkCoords.size()) +
                     (requiredTileCount ? 1 : 0);
  const auto denominator = static_cast<double>(std::max<std::int64_t>(1, parts));
  const auto owned = static_cast<double>(in.ownedTileCount(adventureLocalID));
  double done = static_cast<double>(clearedEnemyCount(in) + capturedRequiredLandmarkCount(in));
  if (requiredTileCount) {
    // Capped at one part, so surplus hexes cannot make up for a camp still standing.
    done += std::min(1.0, owned / static_cast<double>(std::max<std::int64_t>(1, *requiredTileCount)));
  }
  const double fraction = std::min(1.0, done / denominator);
  // Domination is a separate way to win, so the better of the two counts: one of three camps is
  // 0.33, but 34 of 51 tiles is 0.67, and 0.67 is returned.
  if (const auto target = dominationTargetTiles()) {
    return std::max(fraction, std::min(1.0, owned / static_cast<double>(std::max<std::int64_t>(1, *target))));
  }
  return fraction;
}

std::optional<SoloAdventureOutcome> SoloAdventureSession::evaluate(GameWorldEngine& in) {
  // A stored verdict is final: later changes on the map do not alter it.
  if (outcome) return outcome;
  const auto decide = [&](SoloAdventureOutcome verdict) {
    outcome = std::move(verdict);
    return outcome;
  };

  const std::vector<HexTile> owned = in.ownedTiles(adventureLocalID);
  // Defeat is tested first, so losing the Home Base ends the chapter even with enough tiles for
  // domination or with all camps cleared.
  if (!adventureHoldsHomeBase(owned)) {
    return decide(SoloAdventureOutcome::defeat(owned.empty() ? "Your last tile fell to Raider forces."
                                                             : "Your Home Base was captured."));
  }

  const auto ownedCount = static_cast<std::int64_t>(owned.size());
  if (const auto target = dominationTargetTiles(); target && ownedCount >= *target) {
    std::string reason = "Controlled ";
    reason.append(std::to_string(percentOf(ownedCount, totalArenaTiles))).append("% of the isles in ");
    reason.append(std::to_string(turnsPlayed)).append(" turns.");
    return decide(SoloAdventureOutcome::victory(std::move(reason), turnsPlayed));
  }

  // The verdict looks each landmark up, which stores a wild tile where the
  // engine never generated one; a reader's count stores nothing.
  const auto landmarksHeld = [&] {
    for (const HexCoordinate c : requiredLandmarkCoords) (void)in.tile(c);
    return capturedRequiredLandmarkCount(in);
  };
  // The order matters: && stops at the first false test, so the landmark lookups, which may store
  // tiles, run only once no enemy base remains. With no required landmarks, 0 == 0 passes.
  const bool complete =
      remainingEnemyCount(in) == 0 &&
      landmarksHeld() == static_cast<std::int64_t>(requiredLandmarkCoords.size()) &&
      (!requiredTileCount || ownedCount >= *requiredTileCount);
  // Nothing is recorded in outcome here, so the next call tests everything again.
  if (!complete) return std::nullopt;

  std::string reason = "Completed ";
  reason.append(title(chapter)).append(" in ").append(std::to_string(turnsPlayed)).append(" turn");
  if (turnsPlayed != 1) reason.append("s");
  reason.append(".");
  return decide(SoloAdventureOutcome::victory(std::move(reason), turnsPlayed));
}

Json SoloAdventureSession::toJson() const {
  Json j = Json::object();
  json::put(j, "chapter", chapter);
  json::put(j, "totalArenaTiles", totalArenaTiles);
  json::put(j, "enemyFactionIDs", enemyFactionIDs);
  json::put(j, "requiredLandmarkCoords", requiredLandmarkCoords);
  json::put(j, "requiredTileCount", requiredTileCount);
  json::put(j, "dominationThreshold", dominationThreshold);
  json::put(j, "turnsPlayed", turnsPlayed);
  json::put(j, "outcome", outcome);
  return j;
}

SoloAdventureSession SoloAdventureSession::fromJson(const Json& j) {
  json::requireObject(j, "SoloAdventureSession");
  // The constructor raises the arena size and turn count to at least 1, so it gets 1 for both and
  // the saved numbers are assigned afterwards. The hex goal, threshold and outcome are read as
  // optional; the other fields are required.
  SoloAdventureSession session(json::require<SoloAdventureChapter>(j, "chapter"), 1,
                               json::require<std::vector<std::string>>(j, "enemyFactionIDs"),
                               json::require<std::vector<HexCoordinate>>(j, "requiredLandmarkCoords"),
                               json::optional<std::int64_t>(j, "requiredTileCount"),
                               json::optional<double>(j, "dominationThreshold"), 1,
                               json::optional<SoloAdventureOutcome>(j, "outcome"));
  // Stored numbers are taken as they are.
  session.totalArenaTiles = json::require<std::int64_t>(j, "totalArenaTiles");
  session.turnsPlayed = json::require<std::int64_t>(j, "turnsPlayed");
  return session;
}

}  // namespace tilora
