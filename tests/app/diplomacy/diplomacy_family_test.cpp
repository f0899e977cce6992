// The diplomacy family's own dealings: a refusal comes back as the rules'
// text and changes nothing, shown in the error banner unless the caller
// keeps quiet; a taken dealing comes back empty (a tile proposal with the
// offer made); offering a tile marks it for the dashboard's drawer and opens
// the dashboard on the faction.
#include <functional>

#include "tests/app/diplomacy/dashboard_fixture.hpp"

namespace tilora::app {
namespace {

using testing::DashboardTest;
using testing::localID;

// Calls the view model's diplomacy surface directly, without a presenter, and checks its return
// value against the engine's state and the two banners. A dealing returns an optional refusal, and
// a tile proposal returns that refusal together with the offer. The refusal cases run from a
// table, once per way of showing the error, while the remaining tests each follow one successful
// call.
struct DiplomacyFamily : DashboardTest {
  DiplomacySurface& family() { return vm->diplomacy(); }
};

TEST_F(DiplomacyFamily, ARefusalIsTheRulesTextShownOnlyWhenAskedAndChangesNothing) {
  addFaction("f-calm", "Calm", DiplomaticRelation::neutral);
  // The two tiles touch, so the loan case below is refused for the neutral relation and not for
  // lack of a shared border.
  own(HexCoordinate(1, 0), localID, 6);
  own(HexCoordinate(2, 0), "f-calm", 2);
  using Dealing = std::function<DiplomacySurface::Refusal(DiplomacySurface&, RefusalShown)>;
  struct Case {
    const char* label;
    Dealing dealing;
    // Looked for inside the returned text, so the rules may put more words around it.
    const char* refusal;
  };
  const Case cases[] = {
      {"coalition with oneself", [](DiplomacySurface& d, RefusalShown s) { return d.formCoalition(localID, s); },
       "Cannot form a coalition with yourself."},
      {"loan to a neutral faction",
       [](DiplomacySurface& d, RefusalShown s) { return d.lendAlliedTroops({1, 0}, {2, 0}, 1, s); },
       "Troop lending requires a Coalition Alliance"},
      {"recall of no loan", [](DiplomacySurface& d, RefusalShown s) { return d.recallAlliedTroops("loan-none", s); },
       "Allied troop loan not found."},
      {"caravan route with oneself",
       [](DiplomacySurface& d, RefusalShown s) { return d.openCaravanRoute(localID, 3, s); },
       "Cannot trade with yourself."},
      {"the home base offered in trade",
       [](DiplomacySurface& d, RefusalShown s) {
         // A proposal returns a pair, so the case checks here that no offer came with the refusal
         // and passes on the refusal alone, to fit the common signature.
         const DiplomacySurface::TileTradeProposal proposal = d.proposeTileTrade("f-calm", {0, 0}, std::nullopt, s);
         EXPECT_EQ(proposal.offer, std::nullopt);
         return proposal.refusal;
       },
       "Home Base tiles cannot be traded."},
      {"swap of wood one does not hold",
       [](DiplomacySurface& d, RefusalShown s) {
         return d.swapResources("f-calm", ResourceType::wood, 1, ResourceType::stone, 1, s);
       },
       "Missing required regional resources (1 Wood)"},
  };
  // The player is left with nothing and the other side with some stock, so the swap fails on the
  // player's missing wood.
  writableEngine(*vm).setPlayerResources(localID, ResourceBundle());
  writableEngine(*vm).setPlayerResources("f-calm", ResourceBundle(0, 4, 0));
  for (const Case& c : cases) {
    for (const RefusalShown shown : {RefusalShown::inBanner, RefusalShown::quietly}) {
      // Cleared before each run. The quiet run follows the banner run of the same case, and a
      // leftover text would look as if the quiet one had shown it.
      vm->setErrorBanner(std::nullopt);
      // Tiles and relations are copied, not referenced, so the comparison below is with the state
      // before the call.
      const TileMap tiles = vm->engine().tiles();
      const auto relations = vm->engine().diplomaticRelations();
      const DiplomacySurface::Refusal refusal = c.dealing(family(), shown);
      // Stops the test before the empty optional would be dereferenced in the next lines.
      ASSERT_TRUE(refusal.has_value()) << c.label;
      EXPECT_NE(refusal->find(c.refusal), std::string::npos) << c.label << ": " << *refusal;
      EXPECT_EQ(error(), shown == RefusalShown::inBanner ? *refusal : "") << c.label;
      EXPECT_EQ(vm->engine().tiles(), tiles) << c.label;
      EXPECT_EQ(vm->engine().diplomaticRelations(), relations) << c.label;
      // The setup makes no loan, route or offer, so an empty list is the unchanged state.
      EXPECT_TRUE(vm->engine().alliedTroopLoans().empty()) << c.label;
      EXPECT_TRUE(vm->engine().tradeRoutes().empty()) << c.label;
      EXPECT_TRUE(vm->engine().tileTradeOffers().empty()) << c.label;
      EXPECT_EQ(vm->engine().resources(localID), ResourceBundle()) << c.label;
    }
  }
}

TEST_F(DiplomacyFamily, ATakenDealingComesBackEmptyWithTheCommandsBanner) {
  addFaction("f-calm", "Calm", DiplomaticRelation::neutral);
  // Called without the second argument, so the default way of showing a refusal applies; here
  // there is none to show.
  EXPECT_EQ(family().formCoalition("f-calm"), std::nullopt);
  EXPECT_EQ(vm->engine().diplomaticRelations().at("f-calm"), DiplomaticRelation::coalitionAlly);
  EXPECT_NE(status().find("Coalition Alliance formed with Calm"), std::string::npos) << status();
  EXPECT_EQ(error(), "");
}

// The dashboard words its line from the offer as the rules left it.
TEST_F(DiplomacyFamily, ATakenTileProposalComesBackWithTheOfferTheRulesMade) {
  addFaction("f-calm", "Calm", DiplomaticRelation::neutral);
  own(HexCoordinate(1, 0), localID, 2);
  own(HexCoordinate(2, 0), "f-calm", 2);
  const DiplomacySurface::TileTradeProposal proposal =
      family().proposeTileTrade("f-calm", HexCoordinate(1, 0), std::nullopt);
  EXPECT_EQ(proposal.refusal, std::nullopt);
  ASSERT_TRUE(proposal.offer.has_value());
  // Asserted, not expected, because back() on an empty list is undefined.
  ASSERT_EQ(vm->engine().tileTradeOffers().size(), 1u);
  // The whole offer is compared with the stored one, so the caller gets the id and the other
  // fields as the engine keeps them.
  EXPECT_EQ(*proposal.offer, vm->engine().tileTradeOffers().back());
  EXPECT_EQ(proposal.offer->recipientID, "f-calm");
  EXPECT_EQ(proposal.offer->offeredCoordinate, HexCoordinate(1, 0));
  EXPECT_EQ(proposal.offer->requestedCoordinate, std::nullopt);
  EXPECT_EQ(proposal.offer->status, TileTradeOfferStatus::pending);
  EXPECT_EQ(status(), "📜 Sent border tile trade offer to Calm.");
  EXPECT_EQ(error(), "");
}

TEST_F(DiplomacyFamily, OfferingATileMarksItForTheDrawerAndOpensTheDashboardOnTheFaction) {
  addFaction("f-calm", "Calm", DiplomaticRelation::neutral);
  own(HexCoordinate(1, 0), localID, 2);
  // Returns no refusal to check; its effect is read from the view model's sheet flag, focused
  // faction and marked tile.
  family().offerTileInTrade(HexCoordinate(1, 0), "f-calm");
  EXPECT_TRUE(vm->isShowingDiplomacySheet());
  EXPECT_EQ(vm->focusedDiplomacyFactionID(), std::optional<std::string>("f-calm"));
  // The tile is only marked, for the drawer to pick up later.
  EXPECT_EQ(vm->preselectedTileForTrade(), std::optional<HexCoordinate>(HexCoordinate(1, 0)));
}

}  // namespace
}  // namespace tilora::app
