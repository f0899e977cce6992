// GameViewModel: answering the offers inbox items carry. Pacts and border
// tile trades are the diplomacy dashboard's own commands, so online the
// authority hears of them and a later pull does not undo them. A resource trade is a rule outside
// the action table and runs over a pre-command snapshot, so a refusal puts
// the world back. Names in banners are plain text: the screens show them
// so.
#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {
namespace {

std::optional<std::size_t> indexOf(const std::vector<InboxItem>& items, const UUID& id) {
  const auto found = std::find_if(items.begin(), items.end(), [&](const InboxItem& i) { return i.id() == id; });
  if (found == items.end()) return std::nullopt;
  return static_cast<std::size_t>(found - items.begin());
}

}  // namespace

bool GameViewModel::respondToTileTradeOffer(const std::string& offerID, bool accept) {
  try {
    commands_->diplomacy().respondTileTrade(offerID, accept);
    return true;
  } catch (const GameEngineError& error) {
    errorBanner_.set(error.description());
    scheduleBannerDismissal();
    return false;
  }
}

void GameViewModel::markInboxItemAnswered(const UUID& id, InboxAnswer answer) {
  const auto index = indexOf(*inboxItems_, id);
  if (!index) return;
  inboxItems_.modify([&](std::vector<InboxItem>& items) { items[*index].answer = answer; });
  saveInboxItems();
}

void GameViewModel::acceptTradeOffer(const InboxItem& item) {
  if (!item.payload) return;
  // An offer already taken, or a counter the player sent, takes no accept:
  // a second one would run the trade again or hand the player their own
  // offer. The stored item decides, not the caller's copy.
  if (const auto index = indexOf(*inboxItems_, item.id());
      index && (*inboxItems_)[*index].answer != InboxAnswer::none) {
    return;
  }
  const std::string localID(GameWorldEngine::localPlayerID);
  const bool live = !isLocalIsolatedSession();

  if (std::holds_alternative<inboxPayload::Combat>(*item.payload) ||
      std::holds_alternative<inboxPayload::OfflineTurnSummary>(*item.payload)) {
    markInboxItemAsRead(item.id());
    return;
  }

  if (const auto* pact = std::get_if<inboxPayload::PactProposal>(&*item.payload)) {
    // The dashboard's pact: saved, the relation rows told, the treaty cue.
    try {
      commands_->diplomacy().proposePact(pact->senderFaction);
    } catch (const GameEngineError& error) {
      errorBanner_.set(error.description());
      scheduleBannerDismissal();
      return;
    }
    markInboxItemAsRead(item.id());
    markInboxItemAnswered(item.id(), InboxAnswer::accepted);
    statusBanner_.set("Pact signed with " + pact->senderFaction + "! 🕊️");
    scheduleBannerDismissal();
    saveWorldSnapshot();
    bumpStateVersion();
    return;
  }

  if (const auto* tileTrade = std::get_if<inboxPayload::TileTradeProposal>(&*item.payload)) {
    if (respondToTileTradeOffer(tileTrade->offer.id, true)) {
      markInboxItemAsRead(item.id());
      markInboxItemAnswered(item.id(), InboxAnswer::accepted);
    }
    return;
  }

  const auto& trade = std::get<inboxPayload::TradeProposal>(*item.payload);
  const std::string sender = trade.senderFaction;
  if (clock_->now() >= trade.expiresAt) {
    errorBanner_.set("Trade offer from " + sender + " has expired.");
    scheduleBannerDismissal();
    return;
  }
  try {
    (void)commands_->context().applyDirectRule(
        [&](GameWorldEngine& engine) {
          engine.executeResourceBundleTrade(trade.requested, trade.offered, sender, localID);
        },
        std::nullopt);
  } catch (const GameEngineError& error) {
    errorBanner_.set(error.description());
    scheduleBannerDismissal();
    return;
  }
  auto& relations = engine_->diplomaticRelations();
  if (const auto relation = relations.find(sender);
      relation != relations.end() && relation->second == DiplomaticRelation::neutral) {
    relation->second = DiplomaticRelation::tradePartner;
  }
  addAcceptedTradeRoute(trade.routeID, sender);
  if (live) {
    commandHost_->sync().syncDiplomacyToServer(sender);
    commandHost_->sync().syncTradeRoutesToServer(std::nullopt);
    commandHost_->sync().syncPlayerStateToServer();
  }
  markInboxItemAsRead(item.id());
  markInboxItemAnswered(item.id(), InboxAnswer::accepted);
  statusBanner_.set("Trade accepted! Received " + trade.offered.summaryText() + " from " + sender + ".");
  scheduleBannerDismissal();
  services_.audio->playTradeDeliveryChime();
  tapHaptic();
  saveWorldSnapshot();
  bumpStateVersion();
}

void GameViewModel::addAcceptedTradeRoute(const std::string& routeID, const std::string& sender) {
  if (routeID.empty()) return;
  auto& routes = engine_->tradeRoutes();
  if (std::any_of(routes.begin(), routes.end(), [&](const TradeRoute& r) { return r.id() == routeID; })) return;
  const std::vector<HexTile> owned = engine_->ownedTiles(std::string(GameWorldEngine::localPlayerID));
  if (owned.empty()) return;
  std::optional<HexCoordinate> partnerTile;
  for (const HexTile& tile : engine_->tiles()) {
    if (tile.ownership.ownerID() == sender) {
      partnerTile = tile.coordinate();
      break;
    }
  }
  if (!partnerTile) return;
  routes.emplace_back(routeID, "player-local", sender, owned.front().coordinate(), *partnerTile, 0, 1, 1,
                      ResourceBundle::zero(), ResourceBundle::zero(), TradeRouteStatus::active, 0, 0);
}

void GameViewModel::declineTradeOffer(const InboxItem& item) {
  if (item.payload) {
    if (const auto* tileTrade = std::get_if<inboxPayload::TileTradeProposal>(&*item.payload)) {
      // A refused answer only shows its reason; the item goes either way.
      (void)respondToTileTradeOffer(tileTrade->offer.id, false);
    }
  }
  const auto index = indexOf(*inboxItems_, item.id());
  if (!index) return;
  std::string name = item.title;
  if (item.payload) {
    if (const auto* pact = std::get_if<inboxPayload::PactProposal>(&*item.payload)) name = pact->senderFaction;
    if (const auto* trade = std::get_if<inboxPayload::TradeProposal>(&*item.payload)) name = trade->senderFaction;
    if (const auto* tileTrade = std::get_if<inboxPayload::TileTradeProposal>(&*item.payload)) {
      name = engine_->playerDisplayName(tileTrade->offer.proposerID);
    }
  }
  inboxItems_.modify([&](std::vector<InboxItem>& items) { items.erase(items.begin() + static_cast<long>(*index)); });
  statusBanner_.set("Declined offer from " + name + ".");
  scheduleBannerDismissal();
  saveInboxItems();
  bumpStateVersion();
}

}  // namespace tilora::app
