/*
 * Maps each archetype to its fixed texts, flags and thresholds, and gives the faction record its
 * JSON form and its hash. The lookups are plain switches without a default label, so a compiler
 * that warns about unhandled enumerators can point at a newly added archetype. Reading and writing
 * use the same five keys, and a faction that is read goes through the ordinary constructor. The
 * hash mixes in the same members that the defaulted equality compares, so a new member belongs in
 * the JSON pair and the hash as well.
 */
#include "core/model/ai_faction.hpp"

#include "core/base/random.hpp"

namespace tilora {

std::string_view displayName(AIArchetype archetype) {
  switch (archetype) {
    case AIArchetype::pragmaticMerchant:
      return "Pragmatic Merchant";
    case AIArchetype::ambitiousConqueror:
      return "Ambitious Conqueror";
    case AIArchetype::defensiveHermit:
      return "Defensive Hermit";
    case AIArchetype::raiderHorde:
      return "Raider Horde";
  }
  // Reached only by a value outside the enumerators, for example one made by a cast; the caller
  // then gets an empty view.
  return {};
}

std::string_view badgeEmoji(AIArchetype archetype) {
  switch (archetype) {
    case AIArchetype::pragmaticMerchant:
      return "\u2696\uFE0F";
    case AIArchetype::ambitiousConqueror:
      return "\u2694\uFE0F";
    case AIArchetype::defensiveHermit:
      return "\U0001F6E1\uFE0F";
    case AIArchetype::raiderHorde:
      return "\U0001F3F4\u200D\u2620\uFE0F";
  }
  return {};
}

std::string_view summary(AIArchetype archetype) {
  switch (archetype) {
    case AIArchetype::pragmaticMerchant:
      return "Focuses on commercial growth, trade routes, and non-aggression pacts. Avoids unnecessary conflicts.";
    case AIArchetype::ambitiousConqueror:
      return "Aggressively expands borders, demands hegemony, and strikes when local power ratio exceeds 1.2x.";
    case AIArchetype::defensiveHermit:
      return "Heavily fortifies perimeter hexes with watchtowers, prefers peace, and retaliates with stubborn "
             "resolve.";
    case AIArchetype::raiderHorde:
      return "Permanently At War. Relentlessly marches toward nearby borders and attacks vulnerable frontier "
             "tiles. Eliminate all Raider tiles for a bounty.";
  }
  return {};
}

bool isRaider(AIArchetype archetype) { return archetype == AIArchetype::raiderHorde; }

bool prioritizesWatchtowers(AIArchetype archetype) { return archetype == AIArchetype::defensiveHermit; }

double warDeclarationPowerRatioThreshold(AIArchetype archetype) {
  switch (archetype) {
    case AIArchetype::pragmaticMerchant:
      return 2.5;
    case AIArchetype::ambitiousConqueror:
      // The summary text of this archetype quotes 1.2x, so the two have to change together.
      return 1.2;
    case AIArchetype::defensiveHermit:
      return 3.0;
    case AIArchetype::raiderHorde:
      return 0.0;
  }
  // The same number as for the raider horde, so a caller cannot tell an unknown archetype from a
  // raider by the result.
  return 0.0;
}

double pactAcceptanceThreshold(AIArchetype archetype) {
  switch (archetype) {
    case AIArchetype::pragmaticMerchant:
      return 0.8;
    case AIArchetype::ambitiousConqueror:
      return 0.2;
    case AIArchetype::defensiveHermit:
      return 0.9;
    case AIArchetype::raiderHorde:
      return 0.0;
  }
  return 0.0;
}

AIFaction::AIFaction(std::string id, std::string name_, AIArchetype archetype_, std::string colorHex_,
                     HexCoordinate homeCoordinate_)
    : name(std::move(name_)),
      archetype(archetype_),
      colorHex(std::move(colorHex_)),
      homeCoordinate(homeCoordinate_),
      id_(std::move(id)) {}

Json AIFaction::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id_);
  json::put(j, "name", name);
  json::put(j, "archetype", archetype);
  json::put(j, "colorHex", colorHex);
  json::put(j, "homeCoordinate", homeCoordinate);
  return j;
}

// The shape is checked before any key is read. The order in which the constructor arguments are
// evaluated is unspecified, so with several bad keys it is not fixed which one is met first.
AIFaction AIFaction::fromJson(const Json& j) {
  json::requireObject(j, "AIFaction");
  return AIFaction(json::require<std::string>(j, "id"), json::require<std::string>(j, "name"),
                   json::require<AIArchetype>(j, "archetype"), json::require<std::string>(j, "colorHex"),
                   json::require<HexCoordinate>(j, "homeCoordinate"));
}

}  // namespace tilora

// Each part is folded into the running value before mixing, so order counts: swapping name and
// colour generally gives another hash. The text hashes come from the standard library and may
// differ between implementations, so the result should not be stored.
std::size_t std::hash<tilora::AIFaction>::operator()(const tilora::AIFaction& f) const noexcept {
  std::hash<std::string_view> text;
  std::uint64_t h = text(f.id());
  for (std::uint64_t part : {static_cast<std::uint64_t>(text(f.name)),
                             static_cast<std::uint64_t>(text(tilora::rawValue(f.archetype))),
                             static_cast<std::uint64_t>(text(f.colorHex)), static_cast<std::uint64_t>(f.homeCoordinate.q),
                             static_cast<std::uint64_t>(f.homeCoordinate.r)}) {
    h = tilora::splitMix64(h ^ part);
  }
  return static_cast<std::size_t>(h);
}
