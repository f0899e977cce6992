#pragma once
// The record of one running adventure chapter: what its objective asks for
// (enemy camps to clear, landmark hexes to hold, a tile goal, a domination
// share), the turns played and, once decided, the verdict. It knows no chapter
// rules of its own; the world is read from the engine handed in.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/base/json.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/modes/solo_adventure_progress.hpp"

namespace tilora {

class GameWorldEngine;

class SoloAdventureOutcome {
 public:
  struct Victory {
    static constexpr std::string_view caseName = "victory";
    std::string reason;
    std::int64_t turns = 0;
    Json toJson() const;
    static Victory fromJson(const Json& j);
    bool operator==(const Victory&) const = default;
  };
  struct Defeat {
    static constexpr std::string_view caseName = "defeat";
    std::string reason;
    Json toJson() const;
    static Defeat fromJson(const Json& j);
    bool operator==(const Defeat&) const = default;
  };
  using Value = std::variant<Victory, Defeat>;

  static SoloAdventureOutcome victory(std::string reason, std::int64_t turns);
  static SoloAdventureOutcome defeat(std::string reason);

  const Value& value() const { return value_; }
  bool isVictory() const { return std::holds_alternative<Victory>(value_); }
  // "Chapter Cleared!" or "Chapter Failed".
  std::string_view title() const;
  const std::string& reason() const;

  // {"victory": {"reason", "turns"}} or {"defeat": {"reason"}}.
  Json toJson() const;
  static SoloAdventureOutcome fromJson(const Json& j);

  bool operator==(const SoloAdventureOutcome&) const = default;

 private:
  explicit SoloAdventureOutcome(Value value) : value_(std::move(value)) {}
  Value value_;
};

struct SoloAdventureSession {
  // The island size and the turns played are at least 1.
  SoloAdventureSession(SoloAdventureChapter chapter, std::int64_t totalArenaTiles,
                       std::vector<std::string> enemyFactionIDs, std::vector<HexCoordinate> requiredLandmarkCoords,
                       std::optional<std::int64_t> requiredTileCount, std::optional<double> dominationThreshold,
                       std::int64_t turnsPlayed, std::optional<SoloAdventureOutcome> outcome = std::nullopt);

  SoloAdventureChapter chapter;
  std::int64_t totalArenaTiles;
  std::vector<std::string> enemyFactionIDs;
  std::vector<HexCoordinate> requiredLandmarkCoords;
  std::optional<std::int64_t> requiredTileCount;
  std::optional<double> dominationThreshold;
  // Advanced by the mode's driver after each processed turn.
  std::int64_t turnsPlayed;
  std::optional<SoloAdventureOutcome> outcome;

  bool isFinished() const { return outcome.has_value(); }

  // Enemies that still own a Home Base tile.
  std::int64_t remainingEnemyCount(const GameWorldEngine& in) const;
  std::int64_t clearedEnemyCount(const GameWorldEngine& in) const;
  // A landmark hex the engine never stored is wild, so not captured; looking
  // stores nothing.
  std::int64_t capturedRequiredLandmarkCount(const GameWorldEngine& in) const;
  // max(1, ceil(totalArenaTiles x threshold)); nothing without a threshold.
  std::optional<std::int64_t> dominationTargetTiles() const;
  // "Camps 1/2 · Landmark 0/1 · Hexes 7/12 · 8% / 56%", the parts that apply.
  std::string objectiveStatusLine(const GameWorldEngine& in) const;
  double objectiveProgressFraction(const GameWorldEngine& in) const;
  // The verdict, stored once reached and frozen from then on; nothing while
  // the chapter goes on.
  std::optional<SoloAdventureOutcome> evaluate(GameWorldEngine& in);

  // Absent optionals are left out; reading applies no clamp.
  Json toJson() const;
  static SoloAdventureSession fromJson(const Json& j);

  bool operator==(const SoloAdventureSession&) const = default;
};

}  // namespace tilora
