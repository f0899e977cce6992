// Backend rows of a shard pull as the engine's records on the local grid.
#include "app/viewmodel/sync/pull_row_conversion.hpp"

#include <algorithm>
#include <cctype>

#include "core/base/foreign_text.hpp"
#include "core/base/text.hpp"
#include "core/model/display_name_validator.hpp"
#include "core/model/faction_color.hpp"
#include "core/model/raider_records.hpp"
#include "core/model/resource_node.hpp"

namespace tilora::app {

namespace {

// The unsigned char parameter matters: toupper is undefined for negative char values, which bytes
// outside ASCII can have.
std::string upper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

// Recognises computer players by id prefix alone, so a row whose AI flag is unset is still treated
// as one.
bool isComputerID(const std::string& id) {
  return id.starts_with(RaiderTuning::authoritativeRaiderFactionIDPrefix) ||
         id.starts_with(RaiderTuning::raiderFactionIDPrefix);
}

// Rows carry canonical q and r; each coordinate that goes into a record passes through here, so
// all of them share the one anchor in the context.
HexCoordinate local(std::int64_t q, std::int64_t r, const PullRowContext& context) {
  return HexCoordinate::fromCanonicalGlobal(HexCoordinate(q, r), context.anchor);
}

// Picks the colour in three cases, tested in order: the local player, a computer player, any other
// human. Only the last is compared with the local player's colour.
std::string colorFor(const SupabasePlayerRow& row, bool isLocal, bool isAI, const PullRowContext& context) {
  if (isLocal) {
    // The stored preference wins over the served colour. After normalising, a usable value has
    // seven characters, a # and six digits as in #00E5FF; any other length, or a colour reserved
    // for hostiles, gives the fallback.
    std::string color = FactionColorPreset::normalizeHex(context.storedFactionColor.value_or(row.colorHex()));
    if (color.size() != 7 || FactionColorPreset::isReservedHostileColor(color)) return std::string(localFallbackColor);
    return color;
  }
  if (isAI) return row.colorHex().empty() ? std::string(rivalClashColor) : row.colorHex();
  // Both sides are raised to upper case first, so #06b6d4 and #06B6D4 count as the same colour and
  // the rival is recoloured. Without a clash the row's own spelling is returned.
  const std::string rival = upper(row.colorHex());
  const std::string mine = upper(context.localFactionColor);
  if (rival == mine || (rival == "#00E5FF" && mine == "#06B6D4")) return std::string(rivalClashColor);
  return row.colorHex();
}

// A status text that matches no known relation reads as neutral instead of failing the pull.
DiplomaticRelation relationOf(const SupabaseDiplomaticRelationRow& row) {
  return enumFromRawValue<DiplomaticRelation>(row.status()).value_or(DiplomaticRelation::neutral);
}

}  // namespace

// Translates one id and leaves any other unchanged. Every player id put into a record must pass
// through here, or the engine would see the local player as a stranger under the server's id.
std::string localPlayerID(const std::string& rowID, const std::string& remotePlayerID) {
  return rowID == remotePlayerID ? std::string(GameWorldEngine::localPlayerID) : rowID;
}

PlayerState playerFromRow(const SupabasePlayerRow& row, const PullRowContext& context) {
  const std::string id = localPlayerID(row.id(), context.remotePlayerID);
  const bool isLocal = id == GameWorldEngine::localPlayerID;
  // The prefixes are tested on the server's id, not on the translated one.
  const bool isAI = row.isAi() || isComputerID(row.id());
  // The row's names are cleaned as they are read; the id is any text the
  // server sends.
  std::string name = !row.username().empty() ? row.username()
                     : !row.factionName().empty()
                         ? row.factionName()
                         : text::cleanedForeignText("Player " + text::prefixCharacters(row.id(), 6),
                                                    static_cast<std::size_t>(PlayerDisplayNameValidator::maxLength));
  // A home needs both halves. With only q present, the base is stored at (0, 0) and hasPlacedBase
  // is false, so that flag, not the coordinate, tells whether a base exists.
  const bool hasHome = row.homeQ() && row.homeR();
  std::map<PremiumResourceType, std::int64_t> credits;
  for (const auto& [key, count] : row.premiumCredits()) {
    // Drops keys the enum does not know and counts below 1: a known type with 2 is kept, the same
    // type with 0 leaves no entry.
    if (auto type = enumFromRawValue<PremiumResourceType>(key); type && count >= 1) credits[*type] = count;
  }
  std::vector<TacticalResourceType> synth;
  for (const auto& text : row.synthResources()) {
    // Unknown names are skipped; the known ones keep the row's order, duplicates included.
    if (auto type = enumFromRawValue<TacticalResourceType>(text)) synth.push_back(*type);
  }
  return PlayerState({.id = id,
                      .displayName = std::move(name),
                      .factionColorHex = colorFor(row, isLocal, isAI, context),
                      .avatarColorHex = std::nullopt,
                      .isAI = isAI,
                      .lrBalance = row.reserveLr(),
                      .homeBaseCoordinate = hasHome ? local(*row.homeQ(), *row.homeR(), context) : HexCoordinate(0, 0),
                      .isPrivacySafeHomeBase = row.isPrivacySafe(),
                      .maxTileLRLimit = PlayerState::defaultMaxTileLRLimit,
                      .lastSeenAt = row.updatedAt(),
                      .hasPlacedBase = hasHome,
                      .diplomacyKarma = row.diplomacyKarma(),
                      .premiumCredits = std::move(credits),
                      .synthResources = std::move(synth),
                      .shopState = row.shopState().value_or(PlayerShopState{})});
}

// Takes most values from the row's own decoded tile, but replaces what depends on this device: the
// position and the owner's id.
HexTile localTileFromRow(const SupabaseHexTileRow& row, const PullRowContext& context) {
  const HexCoordinate at = local(row.q(), row.r(), context);
  const HexTile served = row.toHexTile();
  TileOwnership ownership;
  if (row.ownerId()) ownership = TileOwnership::owned(localPlayerID(*row.ownerId(), context.remotePlayerID));
  // A row without natural resources gets those of a generated wild tile of the same biome. The
  // generator receives the row's canonical coordinate beside the local one, as the local one
  // changes with the anchor.
  ResourceBundle resources = row.naturalResources().empty()
                                 ? HexTile::generateWildTile(at, served.biome, HexCoordinate(row.q(), row.r()))
                                       .naturalResources
                                 : served.naturalResources;
  // Must be read before the constructor call below moves the ownership away.
  const bool owned = !ownership.isWild();
  return HexTile(at, std::move(ownership), served.biome, std::move(resources), served.lr, served.attackLevel,
                 served.defenseLevel, served.improvement, served.baseImprovement, served.structureTier,
                 served.isHomeBase, {}, served.starterShieldTurns, owned ? 1.0 : 0.0, false, served.lastTendedTurn, 0,
                 std::nullopt, served.trap, served.siphonPreferredDirection, served.combatUnit, std::nullopt);
}

// The local player may stand on either side of a row, and the other side becomes the key. Rows
// between two other factions are left out. If two rows name the same faction, the later one wins.
std::map<std::string, DiplomaticRelation> localRelationsFromRows(
    const std::vector<SupabaseDiplomaticRelationRow>& rows, const std::string& remotePlayerID) {
  std::map<std::string, DiplomaticRelation> relations;
  for (const auto& row : rows) {
    if (row.factionA() == remotePlayerID) {
      relations[row.factionB()] = relationOf(row);
    } else if (row.factionB() == remotePlayerID) {
      relations[row.factionA()] = relationOf(row);
    }
  }
  return relations;
}

// Unlike the local map, this keeps rows between other factions too. Ids are translated before the
// key is built, so pairs with the local player are found under the engine's id.
std::map<std::string, DiplomaticRelation> pairwiseRelationsFromRows(
    const std::vector<SupabaseDiplomaticRelationRow>& rows, const std::string& remotePlayerID) {
  std::map<std::string, DiplomaticRelation> relations;
  for (const auto& row : rows) {
    relations[GameWorldEngine::relationPairKey(localPlayerID(row.factionA(), remotePlayerID),
                                               localPlayerID(row.factionB(), remotePlayerID))] = relationOf(row);
  }
  return relations;
}

std::vector<TradeRoute> tradeRoutesFromRows(const std::vector<SupabaseTradeRouteRow>& rows,
                                            const PullRowContext& context) {
  std::vector<TradeRoute> routes;
  for (const auto& row : rows) {
    // Compared with the server's id because the row is not translated yet; a route between two
    // other players is dropped.
    if (row.ownerId() != context.remotePlayerID && row.partnerId() != context.remotePlayerID) continue;
    // A route with an unknown status counts as active.
    routes.emplace_back(row.id(), localPlayerID(row.ownerId(), context.remotePlayerID),
                        localPlayerID(row.partnerId(), context.remotePlayerID),
                        local(row.originQ(), row.originR(), context), local(row.destQ(), row.destR(), context),
                        row.turnsActive(), row.yieldBonus(), row.intervalTurns(), row.offeredResources(),
                        row.requestedResources(),
                        enumFromRawValue<TradeRouteStatus>(row.status()).value_or(TradeRouteStatus::active),
                        row.lastExecutedTurn(), row.cyclesCompleted());
  }
  return routes;
}

// No filter by player here: loans between two others are converted as well.
std::vector<AlliedTroopLoan> troopLoansFromRows(const std::vector<SupabaseAlliedTroopLoanRow>& rows,
                                                const PullRowContext& context) {
  std::vector<AlliedTroopLoan> loans;
  for (const auto& row : rows) {
    // The loaned amount is at least 1: a served 0 or -4 becomes 1, while 12 stays 12.
    loans.emplace_back(row.id(), localPlayerID(row.lenderId(), context.remotePlayerID),
                       localPlayerID(row.borrowerId(), context.remotePlayerID),
                       local(row.sourceQ(), row.sourceR(), context), local(row.targetQ(), row.targetR(), context),
                       std::max<std::int64_t>(row.loanedLr(), 1), row.createdTurn());
  }
  return loans;
}

std::vector<TileTradeOffer> tileTradeOffersFromRows(const std::vector<SupabaseTileTradeOfferRow>& rows,
                                                    const PullRowContext& context) {
  std::vector<TileTradeOffer> offers;
  for (const auto& row : rows) {
    // Only offers the local player made or received are kept.
    if (row.proposerId() != context.remotePlayerID && row.recipientId() != context.remotePlayerID) continue;
    std::optional<HexCoordinate> requested;
    // With either half missing, the offer carries no requested tile rather than a half-built
    // coordinate.
    if (row.requestedQ() && row.requestedR()) requested = local(*row.requestedQ(), *row.requestedR(), context);
    // An unknown status reads as pending, and a row without a creation time takes the context's
    // time.
    offers.push_back(TileTradeOffer{
        .id = row.id(),
        .proposerID = localPlayerID(row.proposerId(), context.remotePlayerID),
        .recipientID = localPlayerID(row.recipientId(), context.remotePlayerID),
        .offeredCoordinate = local(row.offeredQ(), row.offeredR(), context),
        .requestedCoordinate = requested,
        .offeredResources = row.offeredResources(),
        .requestedResources = row.requestedResources(),
        .status = enumFromRawValue<TileTradeOfferStatus>(row.status()).value_or(TileTradeOfferStatus::pending),
        .createdAt = row.createdAt().value_or(context.now),
    });
  }
  return offers;
}

// Players and tiles are always converted, even when empty. The optional kinds keep the difference
// between a failed read, which stays absent, and a read that found no rows, which becomes an empty
// collection.
ConvertedPull convertPulledRows(const PulledRows& rows, const PullRowContext& context) {
  ConvertedPull out;
  out.players.reserve(rows.players.size());
  for (const auto& row : rows.players) {
    out.players.push_back(playerFromRow(row, context));
    // Keyed by the converted player's id, so the local player's wood, stone and water sit under
    // the engine's local id.
    out.playerResources[out.players.back().id()] = ResourceBundle(row.wood(), row.stone(), row.water());
  }
  out.tiles.reserve(rows.tiles.size());
  for (const auto& row : rows.tiles) out.tiles.push_back(localTileFromRow(row, context));
  // One read feeds both maps, so they are present or absent together.
  if (rows.relations) {
    out.localRelations = localRelationsFromRows(*rows.relations, context.remotePlayerID);
    out.pairwiseRelations = pairwiseRelationsFromRows(*rows.relations, context.remotePlayerID);
  }
  if (rows.tradeRoutes) out.tradeRoutes = tradeRoutesFromRows(*rows.tradeRoutes, context);
  if (rows.troopLoans) out.troopLoans = troopLoansFromRows(*rows.troopLoans, context);
  if (rows.tileTradeOffers) out.tileTradeOffers = tileTradeOffersFromRows(*rows.tileTradeOffers, context);
  if (rows.worldShard) {
    out.sharedTurn = rows.worldShard->currentTurn();
    out.sharedLastTurnAt = rows.worldShard->lastTurnAt();
  }
  return out;
}

// Two passes whose order matters: recent changes only fill gaps, then unanswered commands
// overwrite whatever stands there.
void applyLocalDiplomacyOverrides(std::map<std::string, DiplomaticRelation>& relations,
                                  const std::map<std::string, DiplomaticRelation>& recentChanges,
                                  const GameActionDispatcher& dispatcher, const GameWorldEngine& engine) {
  // try_emplace never replaces: if the server lists a faction as neutral, a recent change for it
  // is ignored here.
  for (const auto& [faction, relation] : recentChanges) relations.try_emplace(faction, relation);
  for (const auto& [sequence, snapshot] : dispatcher.unacknowledgedBuffer()) {
    const GameAction& action = snapshot.envelope.action;
    // Stays empty for actions other than these four, which then leave the map alone.
    std::optional<std::string> target;
    if (const auto* war = action.as<GameAction::DeclareWar>()) target = war->targetFactionID;
    if (const auto* pact = action.as<GameAction::ProposePact>()) target = pact->targetFactionID;
    if (const auto* broken = action.as<GameAction::BreakPact>()) target = broken->targetFactionID;
    if (const auto* coalition = action.as<GameAction::FormCoalition>()) target = coalition->targetFactionID;
    // The relation is read from the engine, not derived from the command, so several unanswered
    // commands toward one faction all write the same current value and their order does not
    // matter.
    if (target) relations[*target] = engine.diplomaticRelation(*target);
  }
}

}  // namespace tilora::app
