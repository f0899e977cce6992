// The inbox family. Pacts and border tile trades are the diplomacy
// dashboard's own commands, so online the authority hears of them and a
// later pull does not undo them. A resource trade is a rule outside the
// action table and runs over a pre-command snapshot, so a refusal puts the
// world back. Names in banners are plain text: the screens show them so.
#include "app/viewmodel/surface/inbox_surface.hpp"

#include <algorithm>
#include <optional>

#include "app/viewmodel/commands/command_host.hpp"
#include "app/viewmodel/commands/game_commands.hpp"
#include "app/viewmodel/commands/inbox_upkeep.hpp"
#include "core/dispatch/dealing_offer.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora::app {
namespace {

// Returns a position rather than a pointer because the edit happens later, inside a
// modifyInboxItems() callback that is handed the list afresh. With ids A, B, C, looking for C
// gives 2, and an unknown id gives nullopt. The position holds only until items are erased or the
// list is replaced.
std::optional<std::size_t> indexOf(const std::vector<InboxItem>& items, const UUID& id) {
  const auto found = std::find_if(items.begin(), items.end(), [&](const InboxItem& i) { return i.id() == id; });
  if (found == items.end()) return std::nullopt;
  return static_cast<std::size_t>(found - items.begin());
}

int unreadCount(const std::vector<InboxItem>& items) {
  return static_cast<int>(std::count_if(items.begin(), items.end(), [](const InboxItem& i) { return !i.isRead; }));
}

}  // namespace

// `state` is kept by reference and must outlive this object. A non-null `parent` deletes the
// surface through Qt's ownership tree.
InboxSurface::InboxSurface(InboxState& state, QObject* parent) : QObject(parent), state_(state) {}

void InboxSurface::refreshShardFeed(bool force) { state_.refreshShardFeed(force); }

void InboxSurface::showError(const std::string& text) {
  state_.shared().core().setErrorBanner(text);
  state_.shared().core().scheduleBannerDismissal();
}

void InboxSurface::showStatus(const std::string& text) {
  state_.shared().core().setStatusBanner(text);
  state_.shared().core().scheduleBannerDismissal();
}

// Asks the port on each call whether haptics are on, so switching them off counts from the next
// tap.
void InboxSurface::tapHaptic() {
  HapticsPort& haptics = state_.shared().haptics();
  if (haptics.hapticsEnabled()) haptics.performGeneric();
}

// ---- Keeping the list ---------------------------------------------------------
// Every change of the list runs its observer, which recounts the unread
// items and stores the list.

void InboxSurface::inboxChangedByUser(bool withHaptic) {
  // Counts the list as it stands now, so callers must finish their edit first: three items with
  // one read give 2. The version is bumped last, after count and save are done.
  state_.setUnreadInboxCount(unreadCount(state_.inboxItems()));
  state_.saveInboxItems();
  state_.shared().core().bumpStateVersion();
  if (withHaptic) tapHaptic();
}

// Publishes once per item: five items mean five modifyInboxItems() calls, followed by one closing
// recount and save. The size is read again on each pass, so the bound follows the current list. An
// empty list skips the loop but still saves and taps.
void InboxSurface::markAllInboxItemsAsRead() {
  for (std::size_t index = 0; index < state_.inboxItems().size(); ++index) {
    state_.modifyInboxItems([&](std::vector<InboxItem>& items) { items[index].isRead = true; });
  }
  inboxChangedByUser(true);
}

void InboxSurface::markInboxItemAsRead(const UUID& id) {
  const auto index = indexOf(state_.inboxItems(), id);
  // An unknown id ends here, with nothing published or saved.
  if (!index) return;
  state_.modifyInboxItems([&](std::vector<InboxItem>& list) { list[*index].isRead = true; });
  inboxChangedByUser(false);
}

void InboxSurface::clearAllInboxItems() {
  state_.setInboxItems({});
  inboxChangedByUser(true);
}

// The unread items keep their order, and the unread count stays the same, since only read ones go.
void InboxSurface::clearReadInboxItems() {
  state_.modifyInboxItems(
      [](std::vector<InboxItem>& items) { std::erase_if(items, [](const InboxItem& i) { return i.isRead; }); });
  inboxChangedByUser(true);
}

// Erases whatever carries the id without looking it up first, so an unknown id changes nothing in
// the list but still publishes and saves it.
void InboxSurface::removeInboxItem(const UUID& id) {
  state_.modifyInboxItems([&](std::vector<InboxItem>& items) {
    std::erase_if(items, [&](const InboxItem& i) { return i.id() == id; });
  });
  inboxChangedByUser(false);
}

// Turns a received trade offer into the player's counter-offer, in place on the stored item. The
// caller's copy supplies only the id; route, sender and payload kind come from the list. An item
// that is gone, has no payload or carries another kind of payload is left untouched and no banner
// appears.
void InboxSurface::counterTradeOffer(const InboxItem& item, const ResourceBundle& counterOffered,
                                     const ResourceBundle& counterRequested) {
  const auto found = indexOf(state_.inboxItems(), item.id());
  if (!found) return;
  const std::size_t index = *found;
  // `stored` and `trade` point into the list itself, so what is needed from them has to be copied
  // out before the first change below.
  const InboxItem& stored = state_.inboxItems()[index];
  if (!stored.payload) return;
  const auto* trade = std::get_if<inboxPayload::TradeProposal>(&*stored.payload);
  if (!trade) return;
  // The payload keeps its sides: `offered` is what the partner gives and
  // `requested` what the player gives, so the player's own offer is the
  // payload's request.
  const inboxPayload::TradeProposal countered{trade->routeID, trade->senderFaction, counterRequested, counterOffered,
                                              state_.shared().core().now().addingSeconds(86400)};
  // A copy, because replacing the payload further down destroys the proposal that `trade` points
  // to, while the banner still needs the name. The new expiry above is 86400 seconds, one day,
  // from the core's clock.
  const std::string sender = trade->senderFaction;
  // Title, subtitle, payload and answer go out as separate publications, so an observer can
  // briefly see the new title next to the old payload.
  state_.modifyInboxItems([&](std::vector<InboxItem>& list) { list[index].title = "Counter-Offer Sent to " + sender; });
  state_.modifyInboxItems([&](std::vector<InboxItem>& list) {
    list[index].subtitle =
        "Offered: " + counterOffered.summaryText() + " · Requested: " + counterRequested.summaryText();
  });
  state_.modifyInboxItems([&](std::vector<InboxItem>& list) { list[index].payload = countered; });
  // The `countered` answer is what makes acceptTradeOffer() turn this item away later, so the
  // player cannot accept their own terms.
  state_.modifyInboxItems([&](std::vector<InboxItem>& list) {
    list[index].isRead = true;
    list[index].answer = InboxAnswer::countered;
  });
  showStatus("Counter-offer sent to " + sender + "!");
  tapHaptic();
  state_.saveInboxItems();
  state_.shared().core().bumpStateVersion();
}

std::vector<InboxItem> InboxSurface::generateDefaultInboxItems() {
  ViewCoreHost& core = state_.shared().core();
  return defaultInboxItems(core.engine(), core.candidateHomeBaseHex(), core.now());
}

// ---- Answering offers -----------------------------------------------------------

LocalRule::AcceptResourceTrade tradeAcceptance(const inboxPayload::TradeProposal& trade) {
  // The player's side comes first: `requested` is what the player gives, `offered` what they
  // receive. If the partner offers X for Y, the rule gets Y and then X. Swapping them would
  // reverse the trade.
  return LocalRule::AcceptResourceTrade{std::string(GameWorldEngine::localPlayerID), trade.senderFaction,
                                        trade.requested, trade.offered, trade.expiresAt};
}

// Turns a thrown GameEngineError into a banner and false, so callers can branch on the result.
// Other exception types pass through.
bool InboxSurface::respondToTileTradeOffer(const std::string& offerID, bool accept) {
  try {
    state_.commands().diplomacy().respondTileTrade(offerID, accept);
    return true;
  } catch (const GameEngineError& error) {
    showError(error.description());
    return false;
  }
}

// Leaves isRead as it is, so the accept paths call markInboxItemAsRead() as well.
void InboxSurface::markInboxItemAnswered(const UUID& id, InboxAnswer answer) {
  const auto index = indexOf(state_.inboxItems(), id);
  if (!index) return;
  state_.modifyInboxItems([&](std::vector<InboxItem>& items) { items[*index].answer = answer; });
  state_.saveInboxItems();
}

// Sorts the offer by payload kind: reports are only marked read, pacts and tile trades go to the
// diplomacy commands, and what remains is a resource trade, submitted as a rule. In the offer
// branches the item is marked answered only after success, so a refused offer keeps its answer of
// `none` and can be tried again.
void InboxSurface::acceptTradeOffer(const InboxItem& item) {
  if (!item.payload) return;
  // An offer already taken, or a counter the player sent, takes no accept:
  // a second one would run the trade again or hand the player their own
  // offer. The stored item decides, not the caller's copy.
  if (const auto index = indexOf(state_.inboxItems(), item.id());
      index && state_.inboxItems()[*index].answer != InboxAnswer::none) {
    return;
  }
  CommandHost& shared = state_.shared();
  ViewCoreHost& core = shared.core();
  const std::string localID(GameWorldEngine::localPlayerID);
  // Decides whether an accepted resource trade is also sent to the server; an isolated local
  // session keeps it on the device.
  const bool live = !core.isLocalIsolatedSession();

  // These kinds hold nothing to agree to, so accepting one just marks it read and records no
  // answer.
  if (std::holds_alternative<inboxPayload::Combat>(*item.payload) ||
      std::holds_alternative<inboxPayload::OfflineTurnSummary>(*item.payload)) {
    markInboxItemAsRead(item.id());
    return;
  }

  if (const auto* pact = std::get_if<inboxPayload::PactProposal>(&*item.payload)) {
    // The dashboard's pact: saved, the relation rows told, the treaty cue.
    const DealingOffer signing = pactSigningDealing(core.engine(), localID, pact->senderFaction);
    // A refusal returns before the item is marked, so a failed signing leaves the inbox entry
    // open.
    if (const auto outcome = state_.commands().diplomacy().submit(*signing.command); outcome.refusal) {
      showError(outcome.refusal->description());
      return;
    }
    markInboxItemAsRead(item.id());
    markInboxItemAnswered(item.id(), InboxAnswer::accepted);
    showStatus("Pact signed with " + pact->senderFaction + "! 🕊️");
    core.saveWorldSnapshot();
    core.bumpStateVersion();
    return;
  }

  if (const auto* tileTrade = std::get_if<inboxPayload::TileTradeProposal>(&*item.payload)) {
    // On false the reason is already on screen, so there is nothing more to show here.
    if (respondToTileTradeOffer(tileTrade->offer.id, true)) {
      markInboxItemAsRead(item.id());
      markInboxItemAnswered(item.id(), InboxAnswer::accepted);
    }
    return;
  }

  // std::get throws if the payload is of another kind, so this line relies on the branches above
  // having returned for those. A new payload kind needs its own branch before it.
  const auto& trade = std::get<inboxPayload::TradeProposal>(*item.payload);
  const std::string sender = trade.senderFaction;
  // The rule refuses an expired offer itself, before anything is traded.
  const RuleOutcome outcome = state_.commands().context().submitRule(tradeAcceptance(trade));
  // An outcome can be not accepted and yet carry no refusal; then the method ends without a
  // banner.
  if (!outcome.accepted()) {
    if (outcome.refusal) showError(outcome.refusal->description());
    return;
  }
  // Runs only once the rule has accepted, and before the sync calls, so the new route is already
  // in the engine when routes are sent.
  addAcceptedTradeRoute(trade.routeID, sender);
  if (live) {
    shared.sync().syncDiplomacyToServer(sender);
    shared.sync().syncTradeRoutesToServer(std::nullopt);
    shared.sync().syncPlayerStateToServer();
  }
  markInboxItemAsRead(item.id());
  markInboxItemAnswered(item.id(), InboxAnswer::accepted);
  showStatus("Trade accepted! Received " + trade.offered.summaryText() + " from " + sender + ".");
  shared.audio().playTradeDeliveryChime();
  tapHaptic();
  // Saved at the end, so the snapshot holds both the traded resources and the added route.
  core.saveWorldSnapshot();
  core.bumpStateVersion();
}

// Adds the route at most once per id. An empty id, a known id, a player without tiles or a partner
// without tiles each mean no route, silently; the accepted trade itself stands.
void InboxSurface::addAcceptedTradeRoute(const std::string& routeID, const std::string& sender) {
  if (routeID.empty()) return;
  GameWorldEngine& engine = state_.shared().core().engine();
  auto& routes = engine.tradeRoutes();
  if (std::any_of(routes.begin(), routes.end(), [&](const TradeRoute& r) { return r.id() == routeID; })) return;
  const std::vector<HexTile> owned = engine.ownedTiles(std::string(GameWorldEngine::localPlayerID));
  if (owned.empty()) return;
  std::optional<HexCoordinate> partnerTile;
  // Takes the first tile in engine order whose owner matches the sender, not the nearest one.
  for (const HexTile& tile : engine.tiles()) {
    if (tile.ownership.ownerID() == sender) {
      partnerTile = tile.coordinate();
      break;
    }
  }
  if (!partnerTile) return;
  // The route joins the player's first owned tile to the partner tile just found. Both bundles are
  // zero because the goods already changed hands through the rule.
  routes.emplace_back(routeID, "player-local", sender, owned.front().coordinate(), *partnerTile, 0, 1, 1,
                      ResourceBundle::zero(), ResourceBundle::zero(), TradeRouteStatus::active, 0, 0);
}

// Tells the diplomacy commands only about tile trades. Declining any other kind just removes the
// item from the inbox.
void InboxSurface::declineTradeOffer(const InboxItem& item) {
  if (item.payload) {
    if (const auto* tileTrade = std::get_if<inboxPayload::TileTradeProposal>(&*item.payload)) {
      // A refused answer only shows its reason; the item goes either way.
      (void)respondToTileTradeOffer(tileTrade->offer.id, false);
    }
  }
  // Looked up after the answer above was sent, so the position fits the list as it is now.
  const auto index = indexOf(state_.inboxItems(), item.id());
  if (!index) return;
  // The title is the fallback for items that are not offers. A pact from "Mira" gives "Declined
  // offer from Mira.", while a tile trade holds only the proposer's id and needs the engine to
  // find a display name.
  std::string name = item.title;
  if (item.payload) {
    if (const auto* pact = std::get_if<inboxPayload::PactProposal>(&*item.payload)) name = pact->senderFaction;
    if (const auto* trade = std::get_if<inboxPayload::TradeProposal>(&*item.payload)) name = trade->senderFaction;
    if (const auto* tileTrade = std::get_if<inboxPayload::TileTradeProposal>(&*item.payload)) {
      name = state_.shared().core().engine().playerDisplayName(tileTrade->offer.proposerID);
    }
  }
  // `name` is already a copy of its own, which matters because `item` may refer to the very
  // element erased here.
  state_.modifyInboxItems(
      [&](std::vector<InboxItem>& items) { items.erase(items.begin() + static_cast<long>(*index)); });
  showStatus("Declined offer from " + name + ".");
  state_.saveInboxItems();
  state_.shared().core().bumpStateVersion();
}

}  // namespace tilora::app
