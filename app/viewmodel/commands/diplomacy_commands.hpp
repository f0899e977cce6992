#pragma once
// Diplomacy and trade: war, pacts and coalitions, trade routes, border-tile
// trades, resource swaps, gifts of reserve power, troop loans and growing an
// ally's tile. War and closing a route take the optimistic dispatch and never
// throw. The rest take the direct road: the dispatcher applies the action and
// throws the engine's refusal to the caller (with the world put back); after
// a local success the world is saved, the backend told (the command itself,
// kept with the world from before it so a later refusal by the authority can
// undo it, or the relation and route rows), and the banner and treaty or
// trade sound follow. Inside an isolated session nothing reaches the backend.
#include <optional>
#include <string>

#include "app/viewmodel/commands/command_context.hpp"
#include "core/model/tile_trade_offer.hpp"

namespace tilora::app {

class DiplomacyCommands {
 public:
  explicit DiplomacyCommands(CommandContext& context) : context_(context) {}

  void declareWar(const std::string& factionID);
  void proposePact(const std::string& factionID);
  void breakPact(const std::string& factionID);
  void formCoalition(const std::string& factionID);
  void openTradeRoute(const std::string& factionID, std::optional<HexCoordinate> sourceCoordinate,
                      std::optional<HexCoordinate> destinationCoordinate, std::int64_t intervalTurns,
                      const ResourceBundle& offeredResources, const ResourceBundle& requestedResources);
  void closeTradeRoute(const std::string& routeID);
  std::optional<TileTradeOffer> proposeTileTrade(const std::string& factionID, HexCoordinate offeredCoordinate,
                                                 std::optional<HexCoordinate> requestedCoordinate,
                                                 const ResourceBundle& offeredResources,
                                                 const ResourceBundle& requestedResources);
  void respondTileTrade(const std::string& offerID, bool accept);
  void swapResources(const std::string& partnerFactionID, ResourceType offered, std::int64_t offeredCount,
                     ResourceType requested, std::int64_t requestedCount);
  void sendLR(const std::string& recipientID, std::int64_t amount);
  void lendAlliedTroops(HexCoordinate from, HexCoordinate to, std::int64_t lrSent);
  void recallAlliedTroops(const std::string& loanID);
  void reinforceAllyTile(HexCoordinate target, std::int64_t lrSent);
  // The same from a given own tile rather than the active attack source.
  void reinforceAllyTileFrom(std::optional<HexCoordinate> source, HexCoordinate target, std::int64_t lrSent);

  // Runs exactly `command` (one of the dealings above) with its dealing's
  // saving, backend report, banner and cue, and hands back the refusal
  // instead of throwing it. A proposed tile trade's offer, as the rules left
  // it, is the outcome's `tileTrade`.
  struct DealingOutcome {
    std::optional<GameEngineError> refusal;
    std::optional<TileTradeOffer> tileTrade;
    bool accepted() const { return !refusal.has_value(); }
  };
  DealingOutcome submit(const GameAction& command);

  // The faction's display name, or its identifier when it has none here.
  std::string factionName(const std::string& factionID) const;

 private:
  // The one procedure of every dealing: throws the refusal.
  std::optional<TileTradeOffer> perform(const GameAction& command);
  enum class Report { rows, envelope };
  // Applies, saves and tells the backend; throws the refusal.
  void directRoad(const GameAction& action, Report report);
  void syncRelation(const std::string& factionID);
  void treatyCue();
  void tradeCue();

  CommandContext& context_;
};

}  // namespace tilora::app
