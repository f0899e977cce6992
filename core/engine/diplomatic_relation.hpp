/*
 * Names the possible relations between factions and sorts a karma number into one of five bands.
 * Each enum has a table giving its enumerators their string form. Banding does not clamp first, so
 * it accepts a number that was never brought into range.
 */
#pragma once
// The relation between two factions and the five bands of a faction's
// diplomacy karma.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/base/json.hpp"

namespace tilora {

// Declaration order is not a scale of friendliness: hostile comes after neutral.
enum class DiplomaticRelation { neutral, hostile, pact, tradePartner, coalitionAlly };

template <>
struct EnumTraits<DiplomaticRelation> {
  static constexpr std::string_view typeName = "DiplomaticRelation";
  // A new enumerator needs a row here to have a string form.
  static constexpr RawValueCase<DiplomaticRelation> cases[] = {
      {DiplomaticRelation::neutral, "neutral"},
      {DiplomaticRelation::hostile, "hostile"},
      {DiplomaticRelation::pact, "pact"},
      {DiplomaticRelation::tradePartner, "tradePartner"},
      {DiplomaticRelation::coalitionAlly, "coalitionAlly"},
  };
};

enum class DiplomacyKarmaTier { tarnished, wary, steady, honorable, exemplary };

template <>
struct EnumTraits<DiplomacyKarmaTier> {
  static constexpr std::string_view typeName = "DiplomacyKarmaTier";
  static constexpr RawValueCase<DiplomacyKarmaTier> cases[] = {
      {DiplomacyKarmaTier::tarnished, "tarnished"}, {DiplomacyKarmaTier::wary, "wary"},
      {DiplomacyKarmaTier::steady, "steady"},       {DiplomacyKarmaTier::honorable, "honorable"},
      {DiplomacyKarmaTier::exemplary, "exemplary"},
  };
};

namespace diplomacy_karma {
inline constexpr std::int64_t minKarma = -100;
inline constexpr std::int64_t maxKarma = 100;

// Brings 130 down to 100 and -250 up to -100.
constexpr std::int64_t clamp(std::int64_t karma) { return std::clamp(karma, minKarma, maxKarma); }

// Values outside the karma range fall into the end bands.
constexpr DiplomacyKarmaTier tier(std::int64_t karma) {
  // Each test is an exclusive upper bound: -25 is tarnished, -24 to -1 wary, 0 to 14 steady, 15 to
  // 39 honorable, and 40 upward exemplary.
  if (karma < -24) return DiplomacyKarmaTier::tarnished;
  if (karma < 0) return DiplomacyKarmaTier::wary;
  if (karma < 15) return DiplomacyKarmaTier::steady;
  if (karma < 40) return DiplomacyKarmaTier::honorable;
  return DiplomacyKarmaTier::exemplary;
}
}  // namespace diplomacy_karma

}  // namespace tilora
