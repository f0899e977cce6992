/*
 * Builds, stores and hashes the record of one melee attack; the fight itself is not decided here.
 * The constructor is the one place where a missing win probability is filled in from the two
 * scores, and decoding goes through it, so records read from JSON follow the same rule as those
 * made in code. The hash at the end chains the fields through a few small helpers in declaration
 * order.
 */
#include "core/commands/combat_resolution.hpp"

#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

#include "core/base/random.hpp"
#include "core/model/melee_odds.hpp"

namespace tilora {

// A given probability is kept as it is, neither range-checked nor compared with the scores. Only
// an absent one is derived, so a passed 0 stays 0.
CombatResolution::CombatResolution(std::string attackerID_, std::optional<std::string> defenderID_,
                                   HexCoordinate sourceTile_, HexCoordinate targetTile_, std::int64_t committedLR_,
                                   std::int64_t attackScore_, std::int64_t defenseScore_, bool attackerWon_,
                                   std::optional<double> winProbability_, std::optional<double> combatRoll_,
                                   ResourceBundle resourcesCaptured_, std::string summary_)
    : attackerID(std::move(attackerID_)),
      defenderID(std::move(defenderID_)),
      sourceTile(sourceTile_),
      targetTile(targetTile_),
      committedLR(committedLR_),
      attackScore(attackScore_),
      defenseScore(defenseScore_),
      attackerWon(attackerWon_),
      winProbability(winProbability_ ? *winProbability_ : derivedWinProbability(attackScore_, defenseScore_)),
      combatRoll(combatRoll_),
      resourcesCaptured(std::move(resourcesCaptured_)),
      summary(std::move(summary_)) {}

double CombatResolution::derivedWinProbability(std::int64_t attackScore, std::int64_t defenseScore) {
  return meleeWinProbability(attackScore, defenseScore);
}

Json CombatResolution::toJson() const {
  Json j = Json::object();
  json::put(j, "attackerID", attackerID);
  json::put(j, "defenderID", defenderID);
  json::put(j, "sourceTile", sourceTile);
  json::put(j, "targetTile", targetTile);
  json::put(j, "committedLR", committedLR);
  json::put(j, "attackScore", attackScore);
  json::put(j, "defenseScore", defenseScore);
  json::put(j, "attackerWon", attackerWon);
  // Writes the settled number, derived or given, so reading the record back does not depend on the
  // odds table still giving the same value.
  json::put(j, "winProbability", winProbability);
  json::put(j, "combatRoll", combatRoll);
  json::put(j, "resourcesCaptured", resourcesCaptured);
  json::put(j, "summary", summary);
  return j;
}

CombatResolution CombatResolution::fromJson(const Json& j) {
  json::requireObject(j, "CombatResolution");
  auto attackerID = json::require<std::string>(j, "attackerID");
  auto defenderID = json::optional<std::string>(j, "defenderID");
  auto sourceTile = json::require<HexCoordinate>(j, "sourceTile");
  auto targetTile = json::require<HexCoordinate>(j, "targetTile");
  auto committedLR = json::require<std::int64_t>(j, "committedLR");
  auto attackScore = json::require<std::int64_t>(j, "attackScore");
  auto defenseScore = json::require<std::int64_t>(j, "defenseScore");
  auto attackerWon = json::require<bool>(j, "attackerWon");
  // Stays optional up to the constructor, which derives the value when there is none. Giving it a
  // default here would bypass that.
  auto winProbability = json::optional<double>(j, "winProbability");
  auto combatRoll = json::optional<double>(j, "combatRoll");
  auto resourcesCaptured = json::require<ResourceBundle>(j, "resourcesCaptured");
  auto summary = json::require<std::string>(j, "summary");
  return {std::move(attackerID),
          std::move(defenderID),
          sourceTile,
          targetTile,
          committedLR,
          attackScore,
          defenseScore,
          attackerWon,
          winProbability,
          combatRoll,
          std::move(resourcesCaptured),
          std::move(summary)};
}

}  // namespace tilora

namespace {

std::uint64_t combatFeed(std::uint64_t h, std::uint64_t value) { return tilora::splitMix64(h ^ value); }

std::uint64_t combatFeedDouble(std::uint64_t h, double value) {
  // 0.0 and -0.0 are equal, so they must hash alike.
  if (value == 0.0) value = 0.0;
  // Hashing the raw bits keeps fractions apart that a cast to an integer would merge, such as 0.25
  // and 0.75. Copying the bytes is the well-defined way to read them.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return combatFeed(h, bits);
}

std::uint64_t combatFeedText(std::uint64_t h, std::string_view text) {
  return combatFeed(h, std::hash<std::string_view>{}(text));
}

}  // namespace

// Covers every field that the defaulted equality compares, so equal records hash alike. A new
// field may be added here only if equality compares it too.
std::size_t std::hash<tilora::CombatResolution>::operator()(const tilora::CombatResolution& r) const noexcept {
  std::uint64_t h = 0xC0DE;
  h = combatFeedText(h, r.attackerID);
  // The presence flag goes in first, as 0 or 1, so a record without a defender feeds a different
  // sequence from one that has a defender. The combat roll below is treated the same way.
  h = combatFeed(h, r.defenderID.has_value());
  if (r.defenderID) h = combatFeedText(h, *r.defenderID);
  h = combatFeed(h, std::hash<tilora::HexCoordinate>{}(r.sourceTile));
  h = combatFeed(h, std::hash<tilora::HexCoordinate>{}(r.targetTile));
  // The cast wraps negative numbers without merging any: -1 becomes 18446744073709551615.
  h = combatFeed(h, static_cast<std::uint64_t>(r.committedLR));
  h = combatFeed(h, static_cast<std::uint64_t>(r.attackScore));
  h = combatFeed(h, static_cast<std::uint64_t>(r.defenseScore));
  h = combatFeed(h, r.attackerWon);
  h = combatFeedDouble(h, r.winProbability);
  h = combatFeed(h, r.combatRoll.has_value());
  if (r.combatRoll) h = combatFeedDouble(h, *r.combatRoll);
  h = combatFeed(h, std::hash<tilora::ResourceBundle>{}(r.resourcesCaptured));
  h = combatFeedText(h, r.summary);
  return static_cast<std::size_t>(h);
}
