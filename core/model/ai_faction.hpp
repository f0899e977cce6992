#pragma once
// The profile of a computer-controlled faction (a rival or a raider horde):
// its name, colour, home tile and temperament. The faction also has an
// ordinary player record with the computer flag set.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/json.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora {

enum class AIArchetype { pragmaticMerchant, ambitiousConqueror, defensiveHermit, raiderHorde };

template <>
struct EnumTraits<AIArchetype> {
  static constexpr std::string_view typeName = "AIArchetype";
  static constexpr RawValueCase<AIArchetype> cases[] = {
      {AIArchetype::pragmaticMerchant, "pragmaticMerchant"},
      {AIArchetype::ambitiousConqueror, "ambitiousConqueror"},
      {AIArchetype::defensiveHermit, "defensiveHermit"},
      {AIArchetype::raiderHorde, "raiderHorde"},
  };
};

std::string_view displayName(AIArchetype archetype);
std::string_view badgeEmoji(AIArchetype archetype);
std::string_view summary(AIArchetype archetype);
bool isRaider(AIArchetype archetype);
bool prioritizesWatchtowers(AIArchetype archetype);
// Descriptive only: the turn logic uses its own constants.
double warDeclarationPowerRatioThreshold(AIArchetype archetype);
double pactAcceptanceThreshold(AIArchetype archetype);

class AIFaction {
 public:
  AIFaction(std::string id, std::string name, AIArchetype archetype, std::string colorHex,
            HexCoordinate homeCoordinate);

  const std::string& id() const { return id_; }

  std::string name;
  AIArchetype archetype;
  std::string colorHex;
  HexCoordinate homeCoordinate;

  Json toJson() const;
  // Strict: all five keys are required.
  static AIFaction fromJson(const Json& j);

  bool operator==(const AIFaction&) const = default;

 private:
  std::string id_;
};

}  // namespace tilora

template <>
struct std::hash<tilora::AIFaction> {
  std::size_t operator()(const tilora::AIFaction& faction) const noexcept;
};
