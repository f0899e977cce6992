#pragma once
// The diplomacy family (viewModel.diplomacy in QML, vm.diplomacy() in C++):
// dealings with other factions. The war prompt before an attack, the
// diplomacy dashboard, war, pacts and coalitions, answering a border-tile
// trade, gifts of reserve LR, troop loans and their recall, growing an ally's
// tile, offering a tile in trade, caravan routes, border-tile proposals and
// resource swaps. The rules and the roads to the backend
// are the command layer's; this object reaches them and the view model's
// state only through the DiplomacyState it is handed.
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <optional>
#include <string>

#include "core/dispatch/dealing_offer.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/resources.hpp"
#include "core/model/tile_trade_offer.hpp"

namespace tilora::app {

class CommandHost;
class GameCommands;

// What the diplomacy operations read and write of the view model.
class DiplomacyState {
 public:
  virtual ~DiplomacyState() = default;
  // The tile the dashboard's border-tile drawer opens on; taken once.
  virtual void setPreselectedTileForTrade(std::optional<HexCoordinate> tile) = 0;
  // Engine, banners, saving, sync, sound and haptics.
  virtual CommandHost& shared() = 0;
  // The diplomacy commands, and the tile commands the war prompt belongs to.
  virtual GameCommands& commands() = 0;
};

// What a caller does with the rules' refusal of a dealing: show it in the
// error banner, or only be told it.
enum class RefusalShown { inBanner, quietly };

class DiplomacySurface : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read as the view model's diplomacy property.")

 public:
  // The rules' refusal of a dealing, or none when they took it.
  using Refusal = std::optional<std::string>;

  DiplomacySurface(DiplomacyState& state, QObject* parent);

  // The confirmation asked before the first attack on a faction.
  Q_INVOKABLE void promptWarDeclaration(const QString& factionID);
  void cancelWarDeclaration();
  // Declares war, then runs the attack that was waiting for it.
  void confirmWarDeclarationAndAttack(const std::string& factionID);
  // A faction id, or null/undefined for the dashboard's own choice.
  Q_INVOKABLE void openDiplomacySheet(const QVariant& focusingFactionID);

  // War takes the optimistic road and is never refused here.
  void declareWar(const std::string& factionID);
  Refusal breakPact(const std::string& factionID, RefusalShown shown = RefusalShown::inBanner);
  Refusal formCoalition(const std::string& factionID, RefusalShown shown = RefusalShown::inBanner);
  Refusal respondTileTrade(const std::string& offerID, bool accept, RefusalShown shown = RefusalShown::inBanner);
  Refusal sendLR(const std::string& recipientID, std::int64_t amount, RefusalShown shown = RefusalShown::inBanner);
  Refusal lendAlliedTroops(HexCoordinate from, HexCoordinate to, std::int64_t lrSent,
                           RefusalShown shown = RefusalShown::inBanner);
  Refusal recallAlliedTroops(const std::string& loanID, RefusalShown shown = RefusalShown::inBanner);
  // From the reserve, or from the active attack source when there is one.
  Refusal reinforceAllyTile(HexCoordinate target, std::int64_t lrSent, RefusalShown shown = RefusalShown::inBanner);
  // From that source, or from the reserve without one.
  Refusal reinforceAllyTileFrom(std::optional<HexCoordinate> source, HexCoordinate target, std::int64_t lrSent,
                                RefusalShown shown = RefusalShown::inBanner);
  // Marks the tile for the dashboard's border-tile drawer, then opens the
  // dashboard on the faction it would go to.
  void offerTileInTrade(HexCoordinate tile, const std::string& factionID);
  // A route with no chosen endpoints that trades nothing but the route's own
  // LR, every `intervalTurns` turns.
  Refusal openCaravanRoute(const std::string& factionID, std::int64_t intervalTurns,
                           RefusalShown shown = RefusalShown::inBanner);
  // The offer as the rules left it: an AI may have answered it already.
  struct TileTradeProposal {
    Refusal refusal;
    // None when refused.
    std::optional<TileTradeOffer> offer;
  };
  // The offered tile for the requested one, or for nothing.
  TileTradeProposal proposeTileTrade(const std::string& factionID, HexCoordinate offered,
                                     std::optional<HexCoordinate> requested,
                                     RefusalShown shown = RefusalShown::inBanner);
  // Sends exactly the offer's command, which the dispatcher checks again,
  // with the dealing's own report and cue. An offer without a command (the
  // inbox's resource trade is a rule) sends nothing here.
  struct DealingResult {
    Refusal refusal;
    // A proposed tile trade as the rules left it.
    std::optional<TileTradeOffer> tileTrade;
  };
  DealingResult submitDealing(const DealingOffer& offer, RefusalShown shown = RefusalShown::inBanner);
  Refusal swapResources(const std::string& partnerID, ResourceType offered, std::int64_t offeredCount,
                        ResourceType requested, std::int64_t requestedCount,
                        RefusalShown shown = RefusalShown::inBanner);

 private:
  DiplomacyState& state_;
};

}  // namespace tilora::app
