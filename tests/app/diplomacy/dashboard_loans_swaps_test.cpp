// The dashboard's resource swaps and troop loans through the view model's
// diplomacy commands: the amounts and resources the player sets reach the
// rules, a success closes its drawer and lists the loan with its recall, a
// refusal keeps the drawer and shows the rules' reason in it as well as in
// the error banner.
#include "tests/app/diplomacy/dashboard_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {
namespace {

using testing::DashboardTest;
using testing::localID;

struct LoansAndSwaps : DashboardTest {
  // An ally holding (2, 0) and (3, 0), beside our (1, 0) of 6 LR.
  void allyNextDoor(DiplomaticRelation relation = DiplomaticRelation::coalitionAlly) {
    addFaction("f-ally", "Azure", relation);
    own(HexCoordinate(1, 0), localID, 6);
    own(HexCoordinate(2, 0), "f-ally", 2);
    own(HexCoordinate(3, 0), "f-ally", 2);
    redraw();
  }
  QVariantMap loanDrawer() { return card("f-ally")["loan"].toMap(); }
};

TEST_F(LoansAndSwaps, TheLoanDrawerOffersEachBorderPairAndLendsTheChosenAmount) {
  allyNextDoor();
  presenter->toggleDrawer("f-ally", "loan");
  ASSERT_TRUE(card("f-ally")["loanOpen"].toBool());
  const QVariantList pairs = loanDrawer()["pairs"].toList();
  // The home base (0, 0) holds LR too but borders nothing of theirs.
  ASSERT_EQ(pairs.size(), 1);
  EXPECT_TRUE(pairs[0].toMap()["selected"].toBool());
  EXPECT_EQ(pairs[0].toMap()["label"].toString().toStdString(), "⬡6 Hex(1, 0) ➔ Hex(2, 0)");

  presenter->chooseLoanAmount(3);
  EXPECT_EQ(loanDrawer()["lendLabel"].toString().toStdString(), "Lend ⬡3 LR to Azure");
  presenter->lendTroops("f-ally");
  EXPECT_EQ(error(), "");
  EXPECT_EQ(presenter->selectedFactionForLoan(), std::nullopt);
  EXPECT_EQ(vm->engine().tiles().find(HexCoordinate(1, 0))->lr, 3);
  EXPECT_EQ(vm->engine().tiles().find(HexCoordinate(2, 0))->lr, 5);
  ASSERT_EQ(vm->engine().alliedTroopLoans().size(), 1u);

  const QVariantList loans = presenter->troopLoans();
  ASSERT_EQ(loans.size(), 1);
  const QVariantMap loan = loans[0].toMap();
  EXPECT_EQ(loan["title"].toString().toStdString(), "Troops lent to Azure");
  EXPECT_EQ(loan["amountText"].toString().toStdString(), "⬡3 LR");
  EXPECT_TRUE(loan["canRecall"].toBool());

  presenter->recallLoan(loan["id"].toString());
  EXPECT_EQ(feedback(), "↩️ Troops recalled from Azure.");
  EXPECT_TRUE(vm->engine().alliedTroopLoans().empty());
  EXPECT_EQ(vm->engine().tiles().find(HexCoordinate(1, 0))->lr, 6);
  EXPECT_TRUE(presenter->troopLoans().isEmpty());
}

TEST_F(LoansAndSwaps, ARefusedLoanShowsTheRulesReasonInTheDrawerAndChangesNothing) {
  allyNextDoor(DiplomaticRelation::neutral);
  presenter->toggleDrawer("f-ally", "loan");
  presenter->chooseLoanPair(1, 0, 2, 0);
  const TileMap before = vm->engine().tiles();
  presenter->lendTroops("f-ally");
  // The drawer shows what the error banner says: the rules' own reason.
  const std::string refusal = loanDrawer()["refusal"].toString().toStdString();
  EXPECT_NE(refusal.find("Troop lending requires a Coalition Alliance"), std::string::npos) << refusal;
  EXPECT_EQ(refusal, error());
  EXPECT_EQ(presenter->selectedFactionForLoan(), "f-ally");
  EXPECT_EQ(vm->engine().tiles(), before);
  EXPECT_TRUE(vm->engine().alliedTroopLoans().empty());

  // Another drawer forgets the reason.
  presenter->toggleDrawer("f-ally", "resources");
  presenter->toggleDrawer("f-ally", "loan");
  EXPECT_EQ(loanDrawer()["refusal"].toString().toStdString(), "");
}

// The Lend button and the amounts are the loan rule's: no Lend for a
// neighbour the rules lend nothing to, and no amount past the room the ally's
// tile has left.
TEST_F(LoansAndSwaps, TheLoanDrawerOffersWhatTheLoanRuleTakes) {
  struct Case {
    const char* name;
    DiplomaticRelation relation;
    std::int64_t allyLR;
    bool lendEnabled;
    std::vector<bool> chips;  // 1, 2, 3, 5
  };
  const Case cases[] = {
      {"coalition with room", DiplomaticRelation::coalitionAlly, 2, true, {true, true, true, true}},
      {"coalition with 2 LR of room", DiplomaticRelation::coalitionAlly, 8, true, {true, true, false, false}},
      {"neutral neighbour", DiplomaticRelation::neutral, 2, false, {true, true, true, true}},
      {"trade partner without the karma", DiplomaticRelation::tradePartner, 2, false, {true, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& id : std::set(vm->engine().knownRelationFactionIDs())) writableEngine(*vm).forgetKnownFaction(id);
    allyNextDoor(c.relation);
    own(HexCoordinate(2, 0), "f-ally", c.allyLR);
    presenter->toggleDrawer("f-ally", "loan");
    presenter->chooseLoanPair(1, 0, 2, 0);
    const QVariantMap drawer = loanDrawer();
    EXPECT_EQ(drawer["lendEnabled"].toBool(), c.lendEnabled);
    const QVariantList chips = drawer["chips"].toList();
    ASSERT_EQ(chips.size(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(chips[i].toMap()["enabled"].toBool(), c.chips[std::size_t(i)]) << i;
    presenter->toggleDrawer("f-ally", "loan");
  }
}

TEST_F(LoansAndSwaps, ARefusedRecallShowsWhyAboveTheLoansList) {
  allyNextDoor();
  presenter->toggleDrawer("f-ally", "loan");
  presenter->lendTroops("f-ally");
  ASSERT_EQ(presenter->troopLoans().size(), 1);
  const QString id = presenter->troopLoans()[0].toMap()["id"].toString();
  // The loan ended elsewhere (the server's copy of the world) before the
  // list was drawn again.
  writableEngine(*vm).alliedTroopLoans().clear();
  presenter->recallLoan(id);
  const std::string refusal = presenter->recallRefusal().toStdString();
  EXPECT_NE(refusal.find("Allied troop loan not found."), std::string::npos) << refusal;
  EXPECT_EQ(refusal, error());
}

TEST_F(LoansAndSwaps, ASwapTakesTheResourcesAndCountsThePlayerSet) {
  allyNextDoor(DiplomaticRelation::tradePartner);
  writableEngine(*vm).setPlayerResources(localID, ResourceBundle(5, 0, 0));
  writableEngine(*vm).setPlayerResources("f-ally", ResourceBundle(0, 6, 0));
  redraw();
  presenter->toggleDrawer("f-ally", "resources");
  presenter->chooseSwapOffer(static_cast<int>(ResourceType::wood), 3);
  presenter->chooseSwapRequest(static_cast<int>(ResourceType::stone), 2);
  const QVariantMap drawer = card("f-ally")["resources"].toMap();
  EXPECT_EQ(drawer["proposeLabel"].toString().toStdString(), "Give 3 Wood ⇄ Get 2 Stone");
  EXPECT_EQ(drawer["theirsText"].toString().left(13), QString("Azure holds: "));

  presenter->proposeResourceSwap("f-ally");
  EXPECT_EQ(error(), "");
  EXPECT_EQ(feedback(), "🔁 Traded 3 Wood for 2 Stone with Azure.");
  EXPECT_EQ(presenter->selectedFactionForResourceSwap(), std::nullopt);
  EXPECT_EQ(vm->engine().resources(localID), ResourceBundle(2, 2, 0));
  EXPECT_EQ(vm->engine().resources("f-ally"), ResourceBundle(3, 4, 0));
}

TEST_F(LoansAndSwaps, ARefusedSwapKeepsTheDrawerAndShowsWhy) {
  allyNextDoor(DiplomaticRelation::hostile);
  writableEngine(*vm).setPlayerResources(localID, ResourceBundle(5, 0, 0));
  redraw();
  presenter->toggleDrawer("f-ally", "resources");
  presenter->proposeResourceSwap("f-ally");
  const std::string refusal = card("f-ally")["resources"].toMap()["refusal"].toString().toStdString();
  EXPECT_NE(refusal.find("Cannot trade resources with a hostile faction."), std::string::npos) << refusal;
  EXPECT_EQ(refusal, error());
  EXPECT_EQ(presenter->selectedFactionForResourceSwap(), "f-ally");
  EXPECT_EQ(vm->engine().resources(localID), ResourceBundle(5, 0, 0));
}

// The propose button is enabled exactly when the swap rule would take the
// swap, and a disabled one shows the rule's own reason; pressing it anyway
// gets that same refusal.
TEST_F(LoansAndSwaps, TheProposeButtonFollowsTheSwapRule) {
  struct Case {
    DiplomaticRelation relation;
    ResourceBundle mine;
    ResourceBundle theirs;
    std::string reason;  // empty: the swap is taken
  };
  const Case cases[] = {
      {DiplomaticRelation::tradePartner, ResourceBundle(), ResourceBundle(0, 4, 0),
       "Missing required regional resources (1 Wood). Capture tiles with those resources first!"},
      {DiplomaticRelation::neutral, ResourceBundle(2, 0, 0), ResourceBundle(), "Diplomatic action rejected: Azure has no Stone to trade."},
      {DiplomaticRelation::hostile, ResourceBundle(2, 0, 0), ResourceBundle(0, 4, 0),
       "Diplomatic action rejected: Cannot trade resources with a hostile faction."},
      {DiplomaticRelation::neutral, ResourceBundle(2, 0, 0), ResourceBundle(0, 4, 0), ""},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    vm->setErrorBanner(std::nullopt);
    allyNextDoor(c.relation);
    writableEngine(*vm).setPlayerResources(localID, c.mine);
    writableEngine(*vm).setPlayerResources("f-ally", c.theirs);
    redraw();
    if (presenter->selectedFactionForResourceSwap() != "f-ally") presenter->toggleDrawer("f-ally", "resources");
    presenter->chooseSwapOffer(static_cast<int>(ResourceType::wood), 1);
    presenter->chooseSwapRequest(static_cast<int>(ResourceType::stone), 1);
    const QVariantMap drawer = card("f-ally")["resources"].toMap();
    EXPECT_EQ(drawer["proposeEnabled"].toBool(), c.reason.empty());
    EXPECT_EQ(drawer["refusal"].toString().toStdString(), c.reason);

    presenter->proposeResourceSwap("f-ally");
    EXPECT_EQ(error(), c.reason);
  }
}

TEST_F(LoansAndSwaps, CountsBelowOneAndUnknownResourcesAreNotTaken) {
  allyNextDoor();
  presenter->toggleDrawer("f-ally", "resources");
  presenter->chooseSwapOffer(static_cast<int>(ResourceType::water), 0);
  presenter->chooseSwapRequest(7, 4);
  const QVariantMap drawer = card("f-ally")["resources"].toMap();
  EXPECT_EQ(drawer["offered"], static_cast<int>(ResourceType::water));
  EXPECT_EQ(drawer["offeredCount"], 1);
  EXPECT_EQ(drawer["requested"], static_cast<int>(ResourceType::stone));
  EXPECT_EQ(drawer["requestedCount"], 1);
}

// The inspector hands the dashboard a tile and a faction: the tile drawer
// opens on that faction when the tile borders it, though another friendly
// faction borders it too and comes first.
TEST_F(LoansAndSwaps, APreselectedTileOpensTheTileDrawerOnTheFactionAskedFor) {
  addFaction("f-a", "Alpha");
  addFaction("f-b", "Beta");
  own(HexCoordinate(3, 0), localID);
  own(HexCoordinate(3, 1), localID);
  own(HexCoordinate(4, 0), "f-a");
  own(HexCoordinate(2, 1), "f-b");
  redraw();
  vm->setPreselectedTileForTrade(HexCoordinate(3, 0));
  vm->setFocusedDiplomacyFactionID("f-b");
  EXPECT_EQ(presenter->appear(), QString("f-b"));
  EXPECT_EQ(presenter->selectedFactionForTileTrade(), "f-b");
  EXPECT_EQ(presenter->offeredBorderTile(), HexCoordinate(3, 0));
  EXPECT_FALSE(vm->preselectedTileForTrade().has_value());
}

}  // namespace
}  // namespace tilora::app
