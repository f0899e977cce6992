#pragma once
// What the diplomacy dashboard works out from the engine, as plain values:
// the factions the player knows of and their order, the look of a trust
// tier, a relation and an archetype, the send-LR amounts and the border
// tiles a trade may offer. Every function reads the engine through const
// look-ups only (`tiles().find`): a dashboard redraw never creates a tile.
#include <optional>
#include <string>
#include <vector>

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

// Where `lender` may station troops on `borrower`'s land: each of the
// lender's tiles holding 2 LR or more next to one of the borrower's tiles,
// by the lender's tile then the borrower's (q, then r). Whether the rules
// take the loan (the relation, the room on the tile, a siege) is theirs to say.
struct LoanPair {
  HexCoordinate source;
  HexCoordinate target;
  bool operator==(const LoanPair&) const = default;
};
std::vector<LoanPair> troopLoanPairs(const GameWorldEngine& engine, const std::string& lender,
                                     const std::string& borrower);

// The rules' own answers for the drawers' buttons, asked on a trial copy of
// the world: whether they take a gift of `amount` Reserve LR from the local
// player to `to`, a loan of `amount` over `pair`, or an offer of the tile
// `offered` to `to` (for `requested`, or as a gift); and the most a loan over
// `pair` moves (the source keeps 1, the ally's tile its room).
bool sendLRTaken(const GameWorldEngine& engine, const std::string& to, std::int64_t amount);
bool troopLoanTaken(const GameWorldEngine& engine, const LoanPair& pair, std::int64_t amount);
bool tileOfferTaken(const GameWorldEngine& engine, const std::string& to, HexCoordinate offered,
                    std::optional<HexCoordinate> requested = std::nullopt);
std::int64_t mostLendableOver(const GameWorldEngine& engine, const LoanPair& pair);

// The send-LR drawer's numbers for a receiving vault and the local reserve.
struct SendLRAmounts {
  std::int64_t capacity = 0;
  std::int64_t room = 0;
  std::int64_t maxSendable = 1;
  std::int64_t amount = 1;
  bool sendDisabled = true;
};
SendLRAmounts sendLRAmounts(std::int64_t capacity, std::int64_t recipientBalance, std::int64_t localReserve,
                            std::int64_t requested);

// A tile card's title: its improvement, else its biome's short name.
std::string tileCardTitle(const HexTile& tile);

}  // namespace tilora::app
