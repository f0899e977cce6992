#pragma once
// The three playstyles chosen at onboarding, their presentation texts and
// their mastery perk catalogues. A playstyle never locks a mechanic; it only
// picks starter quests, quest ordering and the perks that XP unlocks.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/json.hpp"

namespace tilora {

enum class Playstyle { explorer, builder, strategist };

template <>
struct EnumTraits<Playstyle> {
  static constexpr std::string_view typeName = "Playstyle";
  static constexpr RawValueCase<Playstyle> cases[] = {
      {Playstyle::explorer, "Explorer"}, {Playstyle::builder, "Builder"}, {Playstyle::strategist, "Strategist"}};
};

// Reading ignores letter case and falls back to explorer for an unknown
// text, so a stored record never fails over its playstyle.
template <>
struct JsonCodec<Playstyle> {
  static Json encode(Playstyle style) { return std::string(rawValue(style)); }
  static Playstyle decode(const Json& j);
};

std::string_view id(Playstyle style);
std::string_view displayName(Playstyle style);
std::string_view subtitle(Playstyle style);
std::string_view description(Playstyle style);
std::string_view icon(Playstyle style);
std::string_view systemIcon(Playstyle style);
std::string_view accentColorHex(Playstyle style);
std::string_view badgeTitle(Playstyle style);
std::string_view primaryFocus(Playstyle style);
std::vector<std::string> starterGoalsSummary(Playstyle style);
bool locksAnyMechanics(Playstyle style);

namespace playstyle {
inline constexpr bool locksMechanics = false;
inline constexpr bool unlocksAllMechanics = true;
// Total playstyle XP at which each mastery tier begins.
const std::map<std::int64_t, std::int64_t>& masteryXPThresholds();
}  // namespace playstyle

class PlaystylePerk {
 public:
  // The tier is clamped into 1...3.
  PlaystylePerk(Playstyle playstyle, std::int64_t tier, std::string title, std::string description,
                std::string badgeText, std::string systemIcon);

  Playstyle playstyle() const { return playstyle_; }
  std::int64_t tier() const { return tier_; }
  const std::string& title() const { return title_; }
  const std::string& description() const { return description_; }
  const std::string& badgeText() const { return badgeText_; }
  const std::string& systemIcon() const { return systemIcon_; }
  // "Explorer-tier-1".
  std::string id() const;

  Json toJson() const;
  // The tier is kept as stored, without clamping.
  static PlaystylePerk fromJson(const Json& j);

  bool operator==(const PlaystylePerk&) const = default;

 private:
  Playstyle playstyle_;
  std::int64_t tier_;
  std::string title_;
  std::string description_;
  std::string badgeText_;
  std::string systemIcon_;
};

// The style's three perks, tiers 1, 2 and 3.
std::vector<PlaystylePerk> masteryPerks(Playstyle style);
// The perk of exactly that tier; nothing for tiers outside 1...3.
std::optional<PlaystylePerk> perk(Playstyle style, std::int64_t tier);

}  // namespace tilora

template <>
struct std::hash<tilora::PlaystylePerk> {
  std::size_t operator()(const tilora::PlaystylePerk& perk) const noexcept;
};
