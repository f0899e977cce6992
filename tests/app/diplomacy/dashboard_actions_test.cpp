// The dashboard's actions through the view model's diplomacy commands: a
// success closes its drawer and shows the feedback line, a refusal shows the
// rules' reason in the error banner and leaves the drawer and the choices as
// they were; tile trade proposals, answers and cancellations reach the
// engine and the pending section follows.
#include "tests/app/diplomacy/dashboard_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {
namespace {

using testing::callsStartingWith;
using testing::DashboardTest;
using testing::localID;

struct DashboardActions : DashboardTest {
  // Changes a copy of the player and stores it again under the same id. It does not redraw, so a
  // test calls redraw() before it reads a card.
  void setReserve(std::int64_t lr) {
    PlayerState me = vm->localPlayer();
    me.lrBalance = lr;
    writableEngine(*vm).registerPlayer(me);
  }
  // Beta holds (4, 0) and (5, 0); we hold (3, 0) and (3, 1) beside it.
  void borderWithBeta() {
    // These writes go straight to the engine and not through a command, so one redraw() at the end
    // brings the cards up to date.
    addFaction("f-b", "Beta");
    own(HexCoordinate(3, 0), localID);
    own(HexCoordinate(3, 1), localID);
    own(HexCoordinate(4, 0), "f-b");
    own(HexCoordinate(5, 0), "f-b");
    redraw();
  }
};

TEST_F(DashboardActions, SendingLRClosesTheDrawerAndKeepsTheChosenAmount) {
  addFaction("f-a", "Alpha");
  setReserve(20);
  redraw();
  presenter->toggleDrawer("f-a", "swap");
  presenter->chooseSwapAmount(5);
  // card() gives a copy of the values at this moment; it has to be fetched again after any later
  // change.
  const QVariantMap drawer = card("f-a")["swap"].toMap();
  EXPECT_EQ(drawer["sendLabel"], QString::fromStdString("Send ⬡5 LR to Alpha"));
  EXPECT_TRUE(drawer["sendEnabled"].toBool());
  // The third chip is the one for 5 LR and must show as selected after that amount was chosen.
  EXPECT_TRUE(drawer["chips"].toList()[2].toMap()["selected"].toBool());

  presenter->sendLR("f-a");
  EXPECT_EQ(feedback(), "🤝 Sent ⬡5 Reserve LR to Alpha.");
  // An empty selection is how the presenter says that the drawer is closed. The amount is kept
  // separately and survives the send.
  EXPECT_EQ(presenter->selectedFactionForSwap(), std::nullopt);
  EXPECT_EQ(presenter->swapOfferedCount(), 5);
  // 20 - 5 = 15 on our side, and Alpha ends with the full 5, so nothing is lost on the way.
  EXPECT_EQ(vm->localPlayer().lrBalance, 15);
  EXPECT_EQ(vm->engine().players().at("f-a").lrBalance, 5);
}

TEST_F(DashboardActions, ARefusedSendShowsTheBannerAndKeepsTheDrawerOpen) {
  addFaction("f-a", "Alpha");
  setReserve(0);
  redraw();
  presenter->toggleDrawer("f-a", "swap");
  const QVariantMap drawer = card("f-a")["swap"].toMap();
  EXPECT_FALSE(drawer["sendEnabled"].toBool());
  for (const QVariant& chip : drawer["chips"].toList()) EXPECT_FALSE(chip.toMap()["enabled"].toBool());
  // The maximum stays at 1 even with an empty reserve, so it cannot be used to tell whether
  // sending is possible; sendEnabled answers that.
  EXPECT_EQ(drawer["maxSendable"], 1);

  // Calls the action although the button is disabled, to reach the refusal that comes from the
  // rules themselves.
  presenter->sendLR("f-a");
  EXPECT_FALSE(error().empty());
  EXPECT_EQ(feedback(), "");
  EXPECT_EQ(presenter->selectedFactionForSwap(), "f-a");
}

// The Send button is the gift rule's answer: no gift to a faction at war,
// however much the reserve and the vault allow.
TEST_F(DashboardActions, NoSendToAFactionAtWar) {
  addFaction("f-a", "Alpha", DiplomaticRelation::hostile);
  // With 20 LR in reserve and room in the vault, the war is the one reason left for the disabled
  // button.
  setReserve(20);
  redraw();
  presenter->toggleDrawer("f-a", "swap");
  EXPECT_FALSE(card("f-a")["swap"].toMap()["sendEnabled"].toBool());
}

TEST_F(DashboardActions, AFullVaultIsShownBeforeAnyTap) {
  addFaction("f-a", "Alpha");
  setReserve(20);
  // The cap is asked from the engine, so the test still holds if the capacity changes.
  const std::int64_t cap = vm->engine().maxReserveLRCapacity("f-a");
  PlayerState alpha = vm->engine().players().at("f-a");
  // A balance exactly at the cap already counts as full.
  alpha.lrBalance = cap;
  writableEngine(*vm).registerPlayer(alpha);
  redraw();
  presenter->toggleDrawer("f-a", "swap");
  const QVariantMap drawer = card("f-a")["swap"].toMap();
  // The label now gives the reason in place of the amount, so the player sees it without trying to
  // send.
  EXPECT_EQ(drawer["sendLabel"], "Recipient Vault Full");
  EXPECT_EQ(drawer["vaultTint"], "sovereignGold");
  EXPECT_FALSE(drawer["sendEnabled"].toBool());
}

TEST_F(DashboardActions, TheCaravanRouteGoesThroughTheCommandWithFixedArguments) {
  borderWithBeta();
  presenter->toggleDrawer("f-b", "route");
  presenter->openCaravanRoute("f-b");
  // Must be an ASSERT: front() on an empty list is undefined behaviour.
  ASSERT_EQ(vm->engine().tradeRoutes().size(), 1u);
  // A reference into the engine's own list, valid as long as no route is added or removed; the
  // lines below just read.
  const TradeRoute& route = vm->engine().tradeRoutes().front();
  EXPECT_EQ(route.partnerFactionId(), "f-b");
  EXPECT_TRUE(route.offeredResources.isEmpty());
  EXPECT_TRUE(route.requestedResources.isEmpty());
  EXPECT_EQ(feedback(), "🚆 Caravan trade route opened with Beta (+1 LR/m)!");
  EXPECT_EQ(presenter->selectedFactionForRouteBuilder(), std::nullopt);
  // The card is fetched again after the command, and its label changes because a route to Beta now
  // exists.
  EXPECT_EQ(card("f-b")["routeLabel"], "Edit Route");
  EXPECT_FALSE(callsStartingWith(harness.log.take(), "syncTradeRoutes").empty());
}

TEST_F(DashboardActions, AProposedTransferWaitsInThePendingSectionUntilCancelled) {
  borderWithBeta();
  presenter->toggleDrawer("f-b", "tile");
  // No tile was picked by hand, so this also shows that opening the drawer chooses (3, 0) as the
  // offered hex.
  presenter->proposeTileTrade("f-b");
  EXPECT_EQ(feedback(), "📜 Proposed border hex trade (Hex(3, 0)) to Beta.");
  EXPECT_EQ(presenter->selectedFactionForTileTrade(), std::nullopt);
  // The choices stay for the next opening to reset.
  EXPECT_EQ(presenter->offeredBorderTile(), HexCoordinate(3, 0));

  ASSERT_EQ(presenter->pendingOffers().size(), 1);
  const QVariantMap offer = presenter->pendingOffers().front().toMap();
  EXPECT_EQ(offer["title"], "Sent Offer to Beta");
  EXPECT_EQ(offer["exchange"], QString::fromStdString("Offered: ⬡Hex(3, 0)"));
  EXPECT_FALSE(offer["isIncoming"].toBool());

  // The same action serves both directions. For an offer we sent it means taking it back, so the
  // status becomes cancelled.
  presenter->declineTileTrade(offer["id"].toString());
  EXPECT_TRUE(presenter->pendingOffers().isEmpty());
  // The offer leaves the pending section but stays in the engine's list with its final status, so
  // code that walks the list has to look at the status.
  EXPECT_EQ(vm->engine().tileTradeOffers().back().status, TileTradeOfferStatus::cancelled);
}

// The Propose button is the trade rule's answer for the chosen tiles: a
// faction at war takes no offer, and the home base goes to nobody.
TEST_F(DashboardActions, TheProposeTileButtonFollowsTheTradeRule) {
  borderWithBeta();
  presenter->toggleDrawer("f-b", "tile");
  // Reads the card anew on each call; a map kept from the start would not follow the choices.
  const auto proposeEnabled = [&] { return card("f-b")["tile"].toMap()["proposeEnabled"].toBool(); };
  presenter->chooseOfferedTile(3, 0);
  EXPECT_TRUE(proposeEnabled());
  presenter->chooseOfferedTile(0, 0);
  EXPECT_FALSE(proposeEnabled()) << "the home base";
  // Goes back to a tile that was accepted before, so the refusal that follows can come from the
  // war alone.
  presenter->chooseOfferedTile(3, 0);
  writableEngine(*vm).setDiplomaticRelation(DiplomaticRelation::hostile, std::string(GameWorldEngine::localPlayerID), "f-b");
  // The relation was written directly into the engine, so the cards need a redraw before the
  // button can follow it.
  redraw();
  EXPECT_FALSE(proposeEnabled()) << "at war";
}

TEST_F(DashboardActions, ARefusedProposalKeepsTheDrawerAndItsChoices) {
  borderWithBeta();
  presenter->toggleDrawer("f-b", "tile");
  // The home base cannot be traded: the rules refuse.
  presenter->chooseOfferedTile(0, 0);
  presenter->proposeTileTrade("f-b");
  EXPECT_FALSE(error().empty());
  EXPECT_EQ(feedback(), "");
  EXPECT_EQ(presenter->selectedFactionForTileTrade(), "f-b");
  // The refused choice stays visible, so the player can change it without opening the drawer
  // again.
  EXPECT_EQ(presenter->offeredBorderTile(), HexCoordinate(0, 0));
  EXPECT_TRUE(presenter->pendingOffers().isEmpty());
}

TEST_F(DashboardActions, AnIncomingSwapIsListedAndAcceptedThroughTheCommand) {
  borderWithBeta();
  // Added directly to the engine, as an offer made by the other side: Beta gives (4, 0) and wants
  // (3, 0).
  writableEngine(*vm).tileTradeOffers().push_back(TileTradeOffer{.id = "offer-1",
                                                          .proposerID = "f-b",
                                                          .recipientID = localID,
                                                          .offeredCoordinate = HexCoordinate(4, 0),
                                                          .requestedCoordinate = HexCoordinate(3, 0),
                                                          .offeredResources = {},
                                                          .requestedResources = {},
                                                          .createdAt = harness.clock.now()});
  // An offer between two others is never listed.
  writableEngine(*vm).tileTradeOffers().push_back(TileTradeOffer{.id = "offer-2",
                                                          .proposerID = "f-b",
                                                          .recipientID = "someone",
                                                          .offeredCoordinate = HexCoordinate(5, 0),
                                                          .requestedCoordinate = std::nullopt,
                                                          .offeredResources = {},
                                                          .requestedResources = {},
                                                          .createdAt = harness.clock.now()});
  redraw();
  // The engine holds two offers now, and one is listed, because the second names somebody else as
  // recipient.
  ASSERT_EQ(presenter->pendingOffers().size(), 1);
  const QVariantMap offer = presenter->pendingOffers().front().toMap();
  EXPECT_EQ(offer["title"], "Incoming Offer from Beta");
  EXPECT_EQ(offer["exchange"], QString::fromStdString("Offered: ⬡Hex(4, 0) ↔ Requested: ⬡Hex(3, 0)"));
  EXPECT_TRUE(offer["isIncoming"].toBool());

  presenter->acceptTileTrade("offer-1");
  EXPECT_EQ(feedback(), "🤝 Border hex trade completed with Beta!");
  // Ownership is read from the engine, so the trade must have been carried out there and not just
  // announced in the feedback line.
  EXPECT_EQ(vm->engine().tiles().find(HexCoordinate(4, 0))->ownership.ownerID(), localID);
  EXPECT_TRUE(presenter->pendingOffers().isEmpty());

  // Answering again is refused by the rules and shown as the banner.
  presenter->acceptTileTrade("offer-1");
  // Compares the end of the text alone and leaves open what the banner puts in front of the rules'
  // reason.
  EXPECT_TRUE(error().ends_with("Tile trade offer has already been resolved.")) << error();
}

TEST_F(DashboardActions, ARefusedCoalitionChangesNoStateAndShowsNoFeedback) {
  borderWithBeta();
  presenter->toggleDrawer("f-b", "swap");
  // Copied with a drawer open, so the later comparison also notices if the refusal closes it.
  const QVariantList before = presenter->factionCards();
  // Passing our own id is the refused case: a coalition needs another faction.
  presenter->formCoalition(QString::fromStdString(localID));
  EXPECT_FALSE(error().empty());
  EXPECT_EQ(feedback(), "");
  EXPECT_EQ(presenter->factionCards(), before);
}

}  // namespace
}  // namespace tilora::app
