/*
 * Gives two small enums their raw names, player-facing labels, badges and colours, and turns a
 * karma number into a value of the second enum. Karma passes through diplomacy_karma::tier to
 * become a band, and that band then selects the label, badge, colour and defence modifier. The
 * functions are constexpr and keep no state, so they can be used in constant expressions. Adding
 * an enumerator means adding a row to its EnumTraits and a case to each switch over it.
 */
#pragma once
// The relation between two factions and the five bands of a faction's
// diplomacy karma.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/base/json.hpp"

namespace tilora {

enum class DiplomaticRelation { neutral, hostile, pact, tradePartner, coalitionAlly };

// Ties each enumerator to its raw text. That text is separate from what players read: hostile has
// the raw text "hostile" but displays as "At War", so a label can be reworded without touching the
// raw text.
template <>
struct EnumTraits<DiplomaticRelation> {
  static constexpr std::string_view typeName = "DiplomaticRelation";
  static constexpr RawValueCase<DiplomaticRelation> cases[] = {
      {DiplomaticRelation::neutral, "neutral"},
      {DiplomaticRelation::hostile, "hostile"},
      {DiplomaticRelation::pact, "pact"},
      {DiplomaticRelation::tradePartner, "tradePartner"},
      {DiplomaticRelation::coalitionAlly, "coalitionAlly"},
  };
};

// pact, tradePartner and coalitionAlly all read "Ally"; only the colour
// tells a coalition apart.
constexpr std::string_view displayName(DiplomaticRelation relation) {
  switch (relation) {
    case DiplomaticRelation::neutral: return "Neutral";
    case DiplomaticRelation::hostile: return "At War";
    case DiplomaticRelation::pact:
    case DiplomaticRelation::tradePartner:
    case DiplomaticRelation::coalitionAlly: return "Ally";
  }
  // Reached only by a value outside the named enumerators, since each of those returns from the
  // switch; the result is then an empty view.
  return {};
}

// The trailing U+FE0F is the variation selector that asks for the coloured emoji form of a symbol
// that also has a plain text form.
constexpr std::string_view badgeEmoji(DiplomaticRelation relation) {
  switch (relation) {
    case DiplomaticRelation::neutral: return "\u2696\uFE0F";
    case DiplomaticRelation::hostile: return "\u2694\uFE0F";
    case DiplomaticRelation::pact:
    case DiplomaticRelation::tradePartner:
    case DiplomaticRelation::coalitionAlly: return "\U0001F6E1\uFE0F";
  }
  return {};
}

constexpr std::string_view colorHex(DiplomaticRelation relation) {
  switch (relation) {
    case DiplomaticRelation::neutral: return "#F96934";
    case DiplomaticRelation::hostile: return "#E63946";
    case DiplomaticRelation::pact:
    case DiplomaticRelation::tradePartner: return "#2EC4B6";
    case DiplomaticRelation::coalitionAlly: return "#00E5FF";
  }
  return {};
}

// War: what an attack on another faction's tile needs.
constexpr bool isHostile(DiplomaticRelation relation) { return relation == DiplomaticRelation::hostile; }

// The relation's own "allied" flag: a coalition only. The engine's
// isAllied(_, with) is wider and also counts a pact.
constexpr bool isCoalitionAllied(DiplomaticRelation relation) {
  return relation == DiplomaticRelation::coalitionAlly;
}

// Holds for the same three relations that display as "Ally". Neutral fails both this and
// isHostile, so one test is not the negation of the other.
constexpr bool hasNonAggression(DiplomaticRelation relation) {
  return relation == DiplomaticRelation::pact || relation == DiplomaticRelation::tradePartner ||
         relation == DiplomaticRelation::coalitionAlly;
}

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

// Brings 130 to 100 and -250 to -100. The std:: prefix is needed, because an unqualified call
// would find this one-argument function instead.
constexpr std::int64_t clamp(std::int64_t karma) { return std::clamp(karma, minKarma, maxKarma); }

// Values outside the karma range fall into the end bands.
constexpr DiplomacyKarmaTier tier(std::int64_t karma) {
  // Each bound is exclusive and the tests run upwards, so a later test relies on the earlier ones
  // having failed. Thus -25 is tarnished, -24 and -1 are wary, 0 and 14 are steady, 15 and 39 are
  // honorable, and 40 is exemplary.
  if (karma < -24) return DiplomacyKarmaTier::tarnished;
  if (karma < 0) return DiplomacyKarmaTier::wary;
  if (karma < 15) return DiplomacyKarmaTier::steady;
  if (karma < 40) return DiplomacyKarmaTier::honorable;
  return DiplomacyKarmaTier::exemplary;
}
}  // namespace diplomacy_karma

// The steady band shows "Neutral", the same text as DiplomaticRelation::neutral, so the label
// alone does not tell a band from a relation.
constexpr std::string_view displayName(DiplomacyKarmaTier tier) {
  switch (tier) {
    case DiplomacyKarmaTier::tarnished: return "Untrusted";
    case DiplomacyKarmaTier::wary: return "Cautious";
    case DiplomacyKarmaTier::steady: return "Neutral";
    case DiplomacyKarmaTier::honorable: return "Trusted";
    case DiplomacyKarmaTier::exemplary: return "Honored";
  }
  return {};
}

constexpr std::string_view badgeEmoji(DiplomacyKarmaTier tier) {
  switch (tier) {
    case DiplomacyKarmaTier::tarnished: return "\u26A0\uFE0F";
    case DiplomacyKarmaTier::wary: return "\U0001F441\uFE0F";
    case DiplomacyKarmaTier::steady: return "\u2696\uFE0F";
    case DiplomacyKarmaTier::honorable: return "\U0001F54A\uFE0F";
    case DiplomacyKarmaTier::exemplary: return "\U0001F6E1\uFE0F";
  }
  return {};
}

// Three colours are shared with the relation's colorHex: tarnished with hostile, honorable with
// pact, and exemplary with coalitionAlly.
constexpr std::string_view colorHex(DiplomacyKarmaTier tier) {
  switch (tier) {
    case DiplomacyKarmaTier::tarnished: return "#E63946";
    case DiplomacyKarmaTier::wary: return "#FFB703";
    case DiplomacyKarmaTier::steady: return "#94A3B8";
    case DiplomacyKarmaTier::honorable: return "#2EC4B6";
    case DiplomacyKarmaTier::exemplary: return "#00E5FF";
  }
  return {};
}

// Added to the defence a faction's neighbours lend it.
constexpr std::int64_t neighborDefenseModifier(DiplomacyKarmaTier tier) {
  // Only the lowest band takes defence away; karma -30 is tarnished and gives -1, karma -10 is
  // wary and gives 0, karma 20 is honorable and gives 1.
  switch (tier) {
    case DiplomacyKarmaTier::tarnished: return -1;
    case DiplomacyKarmaTier::wary:
    case DiplomacyKarmaTier::steady: return 0;
    case DiplomacyKarmaTier::honorable: return 1;
    case DiplomacyKarmaTier::exemplary: return 2;
  }
  return 0;
}

}  // namespace tilora
