// The diplomacy dashboard's derived values; see diplomacy_rules.hpp.
#include "app/screens/diplomacy/diplomacy_rules.hpp"

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

#include "core/engine/local_relation.hpp"
#include "core/engine/tile_trade_rules.hpp"

namespace tilora::app {

// Turns a karma tier into an emoji, a label and a "#RRGGBB" colour. The switch has no default, so
// a value that matches no case falls through to the last return and looks the same as steady;
// change the two together.
TrustTierLook trustTierLook(DiplomacyKarmaTier tier) {
  switch (tier) {
    case DiplomacyKarmaTier::tarnished: return {"⚠️", "Untrusted", "#E63946"};
    case DiplomacyKarmaTier::wary: return {"👁️", "Cautious", "#FFB703"};
    case DiplomacyKarmaTier::steady: return {"⚖️", "Neutral", "#94A3B8"};
    case DiplomacyKarmaTier::honorable: return {"🕊️", "Trusted", "#2EC4B6"};
    case DiplomacyKarmaTier::exemplary: return {"🛡️", "Honored", "#00E5FF"};
  }
  return {"⚖️", "Neutral", "#94A3B8"};
}

// The colours here are palette role names, not hex texts, so a renamed role has to be renamed here
// too. A value that matches no case gets the same look as neutral.
RelationLook relationLook(DiplomaticRelation relation) {
  switch (relation) {
    case DiplomaticRelation::neutral: return {"Neutral", "⚖️", "sovereignGold", {"subtleBorder", 1}, 0, false};
    case DiplomaticRelation::hostile: return {"At War", "⚔️", "hostileCrimson", {"hostileCrimson", 0.45}, 0, false};
    // Pact, trade partner and coalition ally share the "Ally" label and shield, so the label alone
    // can't tell them apart; the number rises 1, 2, 3 across them, and coalition ally also changes
    // its colours.
    case DiplomaticRelation::pact: return {"Ally", "🛡️", "diplomaticTeal", {"diplomaticTeal", 0.45}, 1, true};
    case DiplomaticRelation::tradePartner:
      return {"Ally", "🛡️", "diplomaticTeal", {"diplomaticTeal", 0.45}, 2, true};
    case DiplomaticRelation::coalitionAlly:
      return {"Ally", "🛡️", "electricCyanText", {"electricCyan", 0.45}, 3, true};
  }
  return {"Neutral", "⚖️", "sovereignGold", {"subtleBorder", 1}, 0, false};
}

// Picks the archetype from the ID's text alone, so the same ID gives the same answer throughout a
// run, whatever the faction does. Matching works on a lowercased copy and finds words anywhere in
// the ID.
FactionArchetype archetypeFor(const std::string& factionID) {
  std::string lower = factionID;
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // bytes of non-ASCII text can be where char is signed.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const auto has = [&](std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return lower.find(w) != std::string::npos; });
  };
  // The order of these tests decides IDs that hold words from several groups: "crimson-guard"
  // matches "crimson" first and becomes ambitiousConqueror, never reaching "guard".
  if (has({"merchant", "trade", "barony"})) return FactionArchetype::pragmaticMerchant;
  if (has({"conquer", "crimson", "raider"})) return FactionArchetype::ambitiousConqueror;
  if (has({"hermit", "guard", "citadel"})) return FactionArchetype::defensiveHermit;
  // The remainder is 0 to 3 and is cast straight to the enum, so reordering the enumerators
  // changes the result for these factions. The hash takes the ID in its original case, and
  // std::hash may differ between standard libraries, so the value is not fit for saving or
  // sharing.
  return static_cast<FactionArchetype>(std::hash<std::string>{}(factionID) % 4);
}

ArchetypeLook archetypeLook(FactionArchetype archetype) {
  switch (archetype) {
    case FactionArchetype::pragmaticMerchant:
      return {"⚖️", "Pragmatic Merchant",
              "Focuses on commercial growth, trade routes, and non-aggression pacts. Avoids unnecessary conflicts."};
    case FactionArchetype::ambitiousConqueror:
      return {"⚔️", "Ambitious Conqueror",
              "Aggressively expands borders, demands hegemony, and strikes when local power ratio exceeds 1.2x."};
    case FactionArchetype::defensiveHermit:
      return {"🛡️", "Defensive Hermit",
              "Heavily fortifies perimeter hexes with watchtowers, prefers peace, and retaliates with stubborn "
              "resolve."};
    case FactionArchetype::raiderHorde:
      return {"\U0001F3F4\u200D\u2620\uFE0F", "Raider Horde",
              "Permanently At War. Relentlessly marches toward nearby borders and attacks vulnerable frontier tiles. "
              "Eliminate all Raider tiles for a bounty."};
  }
  // Reached only by a value outside the cases above; all its texts are empty.
  return {};
}

// Gathers faction IDs from several sources, drops those that can't be listed, and returns copies
// of the players sorted by display name.
std::vector<PlayerState> discoveredFactions(const GameWorldEngine& engine, const PlayerState& localPlayer) {
  const std::string local(GameWorldEngine::localPlayerID);
  const auto& seen = localPlayer.discoveredCoordinates;
  // A set, so a faction that is known through both a tile and a route appears once. It also yields
  // IDs in order, which the stable sort below keeps for factions with equal display names.
  std::set<std::string> candidates;
  if (!seen.empty()) {
    for (const HexTile& tile : engine.tiles()) {
      // Ownership counts only on tiles the player has discovered; an owner seen nowhere else stays
      // out unless a later source names it.
      if (!seen.contains(tile.coordinate())) continue;
      if (auto owner = tile.ownership.ownerID(); owner && *owner != local) candidates.insert(*owner);
    }
  }
  // Begin and end come from two separate calls, here and on the next line, so these accessors must
  // return the same container each time; returning by value would pair iterators of two different
  // copies.
  candidates.insert(engine.encounteredFactionIDs().begin(), engine.encounteredFactionIDs().end());
  candidates.insert(engine.knownRelationFactionIDs().begin(), engine.knownRelationFactionIDs().end());
  for (const TradeRoute& route : engine.tradeRoutes()) candidates.insert(route.partnerFactionId());

  // Raider hordes are at war by nature and take no diplomacy: they have no
  // card here, as their tiles' cards offer none.
  const auto listed = [&](const std::string& id) { return id != local && !takesNoDiplomacy(engine, id); };
  std::vector<PlayerState> found;
  for (const std::string& id : candidates) {
    if (!listed(id)) continue;
    // An ID can outlast its player entry or lack one, in which case it is skipped without a card.
    if (auto player = engine.players().find(id); player != engine.players().end()) found.push_back(player->second);
  }
  // With nobody found, the list falls back to every player who passes the same filter, discovered
  // or not. It is still empty when no such player exists.
  if (found.empty()) {
    for (const auto& [id, player] : engine.players()) {
      if (listed(id)) found.push_back(player);
    }
  }
  // std::string compares bytes; UTF-8 byte order is code point order.
  std::stable_sort(found.begin(), found.end(),
                   [](const PlayerState& a, const PlayerState& b) { return a.displayName < b.displayName; });
  return found;
}

// Adds no filter of its own, so a change to which tiles qualify belongs in the core's rule.
std::vector<HexTile> eligibleTradeTiles(const GameWorldEngine& engine, const std::string& from, const std::string& to) {
  return tradeableBorderTiles(engine, from, to);
}

// Returns a copy, so later changes to the engine's tile don't reach it. For a coordinate the
// engine doesn't hold, the generated tile is handed back without being stored in the engine.
HexTile tileOrWild(const GameWorldEngine& engine, HexCoordinate coordinate) {
  if (const HexTile* tile = engine.tiles().find(coordinate)) return *tile;
  return HexTile::generateWildTile(coordinate);
}

// An improvement takes the place of the biome in the title, so the biome shows only on unimproved
// tiles.
std::string tileCardTitle(const HexTile& tile) {
  if (tile.improvement) return std::string(rawValue(*tile.improvement));
  return std::string(shortName(tile.biome));
}

}  // namespace tilora::app
