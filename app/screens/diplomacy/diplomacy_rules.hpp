#pragma once
// What the diplomacy dashboard works out from the engine, as plain values:
// the factions the player knows of and their order, the look of a trust
// tier, a relation and an archetype, and the border tiles a trade may offer
// (the dealings themselves and their figures are the core's offers). Every function reads the engine through const
// look-ups only (`tiles().find`): a dashboard redraw never creates a tile.
#include <optional>
#include <string>
#include <vector>

#include "core/dispatch/dealing_offer.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/diplomatic_relation.hpp"
#include "core/model/hex_tile.hpp"
#include "core/model/player_state.hpp"

namespace tilora::app {

// A colour as the screens take it: a palette role name ("sovereignGold") or
// a "#RRGGBB" text, with the opacity it is drawn at.
struct ScreenColor {
  std::string color;
  double opacity = 1;
  bool operator==(const ScreenColor&) const = default;
};

struct TrustTierLook {
  std::string emoji;
  std::string label;  // faction cards only
  std::string colorHex;
};
TrustTierLook trustTierLook(DiplomacyKarmaTier tier);

struct RelationLook {
  std::string badgeText;  // as written; the card shows it in upper case
  std::string emoji;      // badge and swatch
  std::string tint;       // palette role
  ScreenColor border;
  int sharedDefenseBonus = 0;  // 0: no shared border defence line
  bool isAllied = false;
};
RelationLook relationLook(DiplomaticRelation relation);

enum class FactionArchetype { pragmaticMerchant, ambitiousConqueror, defensiveHermit, raiderHorde };
struct ArchetypeLook {
  std::string emoji;
  std::string name;
  std::string description;
};
// Guessed from the id's keywords, else from a hash of the id that is stable
// for the program's run.
FactionArchetype archetypeFor(const std::string& factionID);
ArchetypeLook archetypeLook(FactionArchetype archetype);

// Every faction the player knows of, sorted by display name (code points,
// stable): owners of sighted tiles, encounters, relations and trade route
// partners that have a player record; when none has one, every other player.
// Raider hordes are never listed.
std::vector<PlayerState> discoveredFactions(const GameWorldEngine& engine, const PlayerState& localPlayer);

// `from`'s tiles that a border trade may hand to `to`, as the trade rule
// reads them (none when `from` holds fewer than two; else those neither the
// Home Base nor under siege that touch `to`'s land), by q then r.
std::vector<HexTile> eligibleTradeTiles(const GameWorldEngine& engine, const std::string& from, const std::string& to);
// The engine's tile, or the wild tile it would generate there (not stored).
HexTile tileOrWild(const GameWorldEngine& engine, HexCoordinate coordinate);

// A tile card's title: its improvement, else its biome's short name.
std::string tileCardTitle(const HexTile& tile);

}  // namespace tilora::app
