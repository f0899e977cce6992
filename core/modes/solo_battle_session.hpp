#pragma once
// The solo battle on a small island against one to three computer rivals:
// the difficulty with its starting numbers, the verdict, and the running
// record that judges the battle from the engine handed in.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/base/json.hpp"

namespace tilora {

class GameWorldEngine;

enum class SoloBattleDifficulty { casual, standard, intense };

template <>
struct EnumTraits<SoloBattleDifficulty> {
  static constexpr std::string_view typeName = "SoloBattleDifficulty";
  static constexpr RawValueCase<SoloBattleDifficulty> cases[] = {
      {SoloBattleDifficulty::casual, "casual"},
      {SoloBattleDifficulty::standard, "standard"},
      {SoloBattleDifficulty::intense, "intense"},
  };
};

std::string_view id(SoloBattleDifficulty difficulty);
std::string_view displayName(SoloBattleDifficulty difficulty);
std::string_view shortLabel(SoloBattleDifficulty difficulty);
// 1, 2 or 3.
std::int64_t rivalCount(SoloBattleDifficulty difficulty);
std::int64_t playerStartingReserveLR(SoloBattleDifficulty difficulty);
// Power of each rival's Home Base tile.
std::int64_t rivalStartingHomeLR(SoloBattleDifficulty difficulty);
std::int64_t rivalStartingReserveLR(SoloBattleDifficulty difficulty);

class SoloBattleOutcome {
 public:
  struct Victory {
    static constexpr std::string_view caseName = "victory";
    std::string reason;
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

  static SoloBattleOutcome victory(std::string reason);
  static SoloBattleOutcome defeat(std::string reason);

  const Value& value() const { return value_; }
  bool isVictory() const { return std::holds_alternative<Victory>(value_); }
  // "Victory!" or "Defeat".
  std::string_view title() const;
  const std::string& reason() const;

  Json toJson() const;
  static SoloBattleOutcome fromJson(const Json& j);

  bool operator==(const SoloBattleOutcome&) const = default;

 private:
  explicit SoloBattleOutcome(Value value) : value_(std::move(value)) {}
  Value value_;
};

struct SoloBattleSession {
  static constexpr double dominationThreshold = 0.6;

  // The island size and the turns played are at least 1.
  SoloBattleSession(SoloBattleDifficulty difficulty, std::int64_t arenaRadius, std::int64_t totalArenaTiles,
                    std::vector<std::string> rivalIDs, std::int64_t turnsPlayed,
                    std::optional<SoloBattleOutcome> outcome = std::nullopt);

  SoloBattleDifficulty difficulty;
  std::int64_t arenaRadius;
  std::int64_t totalArenaTiles;
  std::vector<std::string> rivalIDs;
  // Advanced by the mode's driver after each processed turn.
  std::int64_t turnsPlayed;
  std::optional<SoloBattleOutcome> outcome;

  bool isFinished() const { return outcome.has_value(); }
  // max(1, ceil(totalArenaTiles x 0.6)).
  std::int64_t dominationTargetTiles() const;
  double playerControlFraction(const GameWorldEngine& in) const;
  // Rivals owning any tile at all, Home Base or not.
  std::int64_t activeRivalCount(const GameWorldEngine& in) const;
  // The verdict, stored once reached and frozen from then on; nothing while
  // the battle goes on.
  std::optional<SoloBattleOutcome> evaluate(const GameWorldEngine& in);

  // The outcome is left out when absent; reading applies no clamp.
  Json toJson() const;
  static SoloBattleSession fromJson(const Json& j);

  bool operator==(const SoloBattleSession&) const = default;
};

}  // namespace tilora
