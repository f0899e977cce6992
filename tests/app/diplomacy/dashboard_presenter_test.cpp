// The diplomacy dashboard's presenter: which factions it lists and in what
// order, the overview's counters, the faction cards by relation, route and
// trust, the drawers that open one at a time, the feedback line's timers and
// the two requests it takes when it comes on screen.
#include <QMetaObject>
#include <QTimer>

#include "app/screens/diplomacy/diplomacy_rules.hpp"
#include "tests/app/diplomacy/dashboard_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {
namespace {

using testing::DashboardTest;
using testing::localID;

// With nobody else registered, the fall-back to every other player has nobody to offer, so the
// list stays empty and the player gets no card of their own.
TEST_F(DashboardTest, WithOnlyThePlayerTheListIsEmptyAndTheOverviewCountsNothing) {
  redraw();
  EXPECT_TRUE(presenter->factionCards().isEmpty());
  EXPECT_EQ(presenter->neighborsText(), "0 Neighbors");
  EXPECT_EQ(presenter->tickText(), "Turn " + QString::number(vm->engine().currentTurn()))
      << "the counter My Region calls Turn";
  // The tests read the counters by position: 0 is trade routes, 1 allies, 2 wars and 3 the
  // player's own trust. Reordering them in the presenter breaks the checks here and in the tests
  // below.
  const QVariantList counters = presenter->counters();
  // A fatal check, because the lines after it index into the list and must not run on a shorter
  // one.
  ASSERT_EQ(counters.size(), 4);
  EXPECT_EQ(counters[1].toMap()["value"], "0");
  EXPECT_EQ(counters[2].toMap()["value"], "0");
}

// Registering a player sets no relation and reveals no land, so there is no contact and the list
// falls back to everyone but the player. They are registered in the reverse of the expected order,
// so registration order cannot pass. Capital A (65) sorts before small a (97), which puts "Alpha"
// ahead of "alpha", then "beta".
TEST_F(DashboardTest, WithoutAnyContactEveryOtherPlayerIsListedByCodePointOrder) {
  writableEngine(*vm).registerPlayer(PlayerState({.id = "p-b", .displayName = "beta"}));
  writableEngine(*vm).registerPlayer(PlayerState({.id = "p-a2", .displayName = "alpha"}));
  writableEngine(*vm).registerPlayer(PlayerState({.id = "p-a1", .displayName = "Alpha"}));
  redraw();
  EXPECT_EQ(cardIDs(), (std::vector<std::string>{"p-a1", "p-a2", "p-b"}));
  EXPECT_EQ(presenter->neighborsText(), "3 Neighbors");
}

TEST_F(DashboardTest, OnlyContactsWithARecordAreListedAndUnsightedLandMakesNoContact) {
  // The three rivals differ in how they can become a contact: p-known through a relation, p-seen
  // through a tile the player has discovered, and p-far through neither, as its land at (9, 9)
  // stays undiscovered.
  writableEngine(*vm).registerPlayer(PlayerState({.id = "p-known", .displayName = "Known"}));
  writableEngine(*vm).registerPlayer(PlayerState({.id = "p-far", .displayName = "Far"}));
  writableEngine(*vm).registerPlayer(PlayerState({.id = "p-seen", .displayName = "Seen"}));
  // A relation naming nobody adds nothing, but a real contact stops the
  // fall-back to every player.
  writableEngine(*vm).setDiplomaticRelation(DiplomaticRelation::pact, std::string(GameWorldEngine::localPlayerID), "ghost");
  writableEngine(*vm).setDiplomaticRelation(DiplomaticRelation::neutral, std::string(GameWorldEngine::localPlayerID), "p-known");
  own(HexCoordinate(9, 9), "p-far");
  own(HexCoordinate(1, 1), "p-seen");
  // This is a copy, so changing it does nothing to the engine until registerPlayer stores it again
  // under the same id. The second half of the test edits and stores the same copy once more.
  PlayerState me = vm->localPlayer();
  me.discoveredCoordinates = {HexCoordinate(1, 1)};
  writableEngine(*vm).registerPlayer(me);
  redraw();
  EXPECT_EQ(cardIDs(), (std::vector<std::string>{"p-known", "p-seen"}));

  // Only ids without a record: back to every other player.
  writableEngine(*vm).forgetKnownFaction("p-known");
  // Both sources of contact have to go: the relation with p-known was just forgotten, and clearing
  // the discovered tiles removes p-seen. What remains is the relation with "ghost", which has no
  // player record and so must not block the fall-back.
  me.discoveredCoordinates.clear();
  writableEngine(*vm).registerPlayer(me);
  redraw();
  // Sorted by display name: Far, Known, Seen. p-far appears only now, because the fall-back
  // ignores whether a player's land was sighted.
  EXPECT_EQ(cardIDs(), (std::vector<std::string>{"p-far", "p-known", "p-seen"}));
}

// Two rivals' pact with each other leaves the player's own war with one of
// them: it stays listed and counted at war, as the attack rules read it. The
// other keeps its own standing toward the player: the pact is not the
// player's.
TEST_F(DashboardTest, ARivalsPactWithAnotherLeavesItsWarWithThePlayer) {
  addFaction("f-war", "War");
  addFaction("f-other", "Other");
  writableEngine(*vm).setDiplomaticRelation(DiplomaticRelation::hostile, localID, "f-war");
  writableEngine(*vm).setDiplomaticRelation(DiplomaticRelation::pact, "f-war", "f-other");
  // Checks the engine first and stops if the pact has overwritten the war, so that a failure below
  // points at the presenter and not at the relation rules.
  ASSERT_EQ(vm->engine().diplomaticRelation("f-war"), DiplomaticRelation::hostile);
  redraw();
  EXPECT_EQ(card("f-war")["badgeText"].toString().toStdString(), "AT WAR");
  EXPECT_EQ(card("f-other")["badgeText"].toString().toStdString(), "NEUTRAL");
  const QVariantList c = presenter->counters();
  // No allies, although a pact exists in the world: a relation between two rivals must not reach
  // the player's own counter. The one war is the player's with f-war.
  EXPECT_EQ(c[1].toMap()["value"], "0");
  EXPECT_EQ(c[2].toMap()["value"], "1");
}

// Raider hordes take no diplomacy: known by their record or by their id
// (also a camp the rules run as a conqueror, as the sandbox's sparring
// raiders), they get no card and are not counted among the wars, even when
// nobody else is known.
TEST_F(DashboardTest, RaiderHordesAreNeitherListedNorCounted) {
  // Known by its id alone, since no AIFaction entry is stored for it. The next faction is the
  // opposite case, an ordinary id whose entry has the raiderHorde archetype, and the third has a
  // raider id with a conqueror's archetype. Either sign is enough to leave a faction out.
  addFaction("raider-horde-3", "Emberfang Raiders", DiplomaticRelation::hostile);
  addFaction("emberfang", "Emberfang Clan", DiplomaticRelation::hostile);
  writableEngine(*vm).aiFactions().insert_or_assign(
      "emberfang", AIFaction("emberfang", "Emberfang Clan", AIArchetype::raiderHorde, "#E63946", HexCoordinate(4, 0)));
  addFaction("raider-horde-spar", "Sparring Raiders", DiplomaticRelation::hostile, 0, true);
  writableEngine(*vm).aiFactions().insert_or_assign(
      "raider-horde-spar",
      AIFaction("raider-horde-spar", "Sparring Raiders", AIArchetype::ambitiousConqueror, "#E63946", HexCoordinate(5, 0)));
  redraw();
  // The hordes must be filtered out of the fall-back too. Otherwise a player who knows only
  // raiders would see them return as "every other player".
  EXPECT_TRUE(cardIDs().empty());
  EXPECT_EQ(presenter->neighborsText(), "0 Neighbors");

  addFaction("f-war", "War", DiplomaticRelation::hostile);
  redraw();
  EXPECT_EQ(cardIDs(), (std::vector<std::string>{"f-war"}));
  // Four factions are now hostile to the player, but three are hordes, so the counter shows 1.
  EXPECT_EQ(presenter->counters()[2].toMap()["value"], "1");
}

TEST_F(DashboardTest, TheOverviewCountsRoutesAlliesWarsAndShowsThePlayersTrust) {
  addFaction("f-ally", "Ally", DiplomaticRelation::coalitionAlly);
  addFaction("f-war", "War", DiplomaticRelation::hostile);
  addFaction("f-war2", "War Two", DiplomaticRelation::hostile);
  // A route between two other factions still counts.
  writableEngine(*vm).tradeRoutes().emplace_back("r1", "f-ally", "f-war", HexCoordinate(0, 0), HexCoordinate(3, 0), 0, 1, 1,
                                          ResourceBundle::zero(), ResourceBundle::zero(), TradeRouteStatus::active, 0,
                                          0);
  // The trust counter shows the local player's karma, not a rival's, so the edit goes into the
  // player's own record and is stored again before the redraw.
  PlayerState me = vm->localPlayer();
  me.diplomacyKarma = -30;
  writableEngine(*vm).registerPlayer(me);
  redraw();
  const QVariantList c = presenter->counters();
  EXPECT_EQ(c[0].toMap()["value"], "1");
  EXPECT_EQ(c[1].toMap()["value"], "1");
  EXPECT_EQ(c[2].toMap()["value"], "2");
  EXPECT_EQ(c[3].toMap()["value"], QString::fromStdString("⚠️-30"));
  // At -30 the value carries a warning sign and the tile a warning tint, so text and colour have
  // to change together.
  EXPECT_EQ(c[3].toMap()["tint"], "#E63946");
}

// Letter case is ignored, and the order of the keyword checks matters: "trade-raider" matches both
// the trade and the raider keywords and must come out as a merchant. Raider ids give
// ambitiousConqueror here, not raiderHorde.
TEST(DiplomacyRules, TheArchetypeComesFromTheIdsKeywordsInOrder) {
  struct Case {
    std::string id;
    FactionArchetype expected;
  };
  for (const Case& c : {Case{"ai-merchant-1", FactionArchetype::pragmaticMerchant},
                        Case{"AI-MERCHANT", FactionArchetype::pragmaticMerchant},
                        Case{"raider-horde-7", FactionArchetype::ambitiousConqueror},
                        Case{"ai_raider_2", FactionArchetype::ambitiousConqueror},
                        Case{"trade-raider", FactionArchetype::pragmaticMerchant},
                        Case{"citadel-north", FactionArchetype::defensiveHermit}}) {
    EXPECT_EQ(archetypeFor(c.id), c.expected) << c.id;
  }
  // Without a keyword the guess is at least the same every time.
  EXPECT_EQ(archetypeFor("plain-id-42"), archetypeFor("plain-id-42"));
  // No id in the table yields raiderHorde, so its look is requested directly. The emoji is a
  // joined sequence and has to come back whole, joiner included.
  EXPECT_EQ(archetypeLook(FactionArchetype::raiderHorde).emoji, "\U0001F3F4\u200D\u2620\uFE0F");
}

TEST(DiplomacyRules, TheSendAmountIsClampedToTheVaultAndTheReserve) {
  // The first four numbers are the inputs, the rest the expected results. Room is capacity less
  // balance, not below 0. The most that can be sent is the smaller of room and reserve, but at
  // least 1, and the requested amount is clamped between 1 and that.
  struct Case {
    std::int64_t capacity, balance, reserve, requested;
    std::int64_t room, maxSendable, amount;
    bool disabled;
  };
  // In the fourth row, capacity 50 less balance 46 leaves room for 4, so a request for 10 becomes
  // 4 despite a reserve of 100. The first three rows still report an amount of 1 with nothing to
  // send or no room, so callers must heed sendDisabled and not the amount alone.
  for (const Case& c : {
           Case{100, 10, 0, 2, 90, 1, 1, true},   // nothing to send
           Case{50, 50, 20, 2, 0, 1, 1, true},    // vault exactly full
           Case{50, 80, 20, 2, 0, 1, 1, true},    // over-full counts as full
           Case{50, 46, 100, 10, 4, 4, 4, false},  // the room caps the amount
           Case{100, 0, 8, 0, 100, 8, 1, false},   // at least 1
           Case{100, 0, 8, 5, 100, 8, 5, false},
       }) {
    const SendLRAmounts a = sendLRAmounts(c.capacity, c.balance, c.reserve, c.requested);
    EXPECT_EQ(a.room, c.room);
    EXPECT_EQ(a.maxSendable, c.maxSendable);
    EXPECT_EQ(a.amount, c.amount);
    EXPECT_EQ(a.sendDisabled, c.disabled);
  }
}

TEST_F(DashboardTest, ACardFollowsItsRelation) {
  struct Case {
    DiplomaticRelation relation;
    const char* badge;
    const char* tint;
    const char* border;
    double borderOpacity;
    bool hostile;
    const char* defense;
  };
  const Case cases[] = {
      {DiplomaticRelation::neutral, "NEUTRAL", "sovereignGold", "subtleBorder", 1, false, ""},
      {DiplomaticRelation::hostile, "AT WAR", "hostileCrimson", "hostileCrimson", 0.45, true, ""},
      {DiplomaticRelation::pact, "ALLY", "diplomaticTeal", "diplomaticTeal", 0.45, false, "+1 base"},
      {DiplomaticRelation::coalitionAlly, "ALLY", "electricCyanText", "electricCyan", 0.45, false, "+3 base"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.badge);
    // The same id is added again on each pass, which replaces its record and relation. The card
    // must therefore follow the current relation and keep nothing from the row before.
    addFaction("f-1", "One", c.relation);
    redraw();
    const QVariantMap m = card("f-1");
    EXPECT_EQ(m["badgeText"], c.badge);
    EXPECT_EQ(m["badgeTint"], c.tint);
    EXPECT_EQ(m["border"].toMap()["color"], c.border);
    EXPECT_DOUBLE_EQ(m["border"].toMap()["opacity"].toDouble(), c.borderOpacity);
    EXPECT_DOUBLE_EQ(m["borderWidth"].toDouble(), 1.2);
    EXPECT_EQ(m["isHostile"], c.hostile);
    // Any string contains the empty one, so this check proves nothing for the neutral and hostile
    // rows. The next line covers them by requiring the defense line to be empty exactly when no
    // bonus is expected.
    EXPECT_TRUE(m["defenseLine"].toString().contains(c.defense));
    EXPECT_EQ(m["defenseLine"].toString().isEmpty(), std::string(c.defense).empty());
    // Only the neutral row expects "make"; the hostile row expects "end", just as the two allied
    // rows do.
    EXPECT_EQ(m["allyAction"], c.relation == DiplomaticRelation::neutral ? "make" : "end");
  }
}

TEST_F(DashboardTest, TheTrustChipAndTheRouteChipFollowTheRecordAndTheRoute) {
  addFaction("f-1", "One", DiplomaticRelation::neutral, 45);
  own(HexCoordinate(3, 0), "f-1");
  own(HexCoordinate(3, 1), "f-1");
  redraw();
  QVariantMap m = card("f-1");
  EXPECT_EQ(m["trustText"], QString::fromStdString("🛡️ Honored (45)"));
  EXPECT_EQ(m["trustColor"], "#00E5FF");
  EXPECT_EQ(m["territoryText"], "2 Hexes");
  EXPECT_FALSE(m["hasRoute"].toBool());
  EXPECT_EQ(m["routeLabel"], "Trade Route");

  // A reference to the engine's own list, so the later edits through front() change the stored
  // route itself. The presenter still shows the old state until redraw() runs.
  auto& routes = writableEngine(*vm).tradeRoutes();
  routes.emplace_back("r1", localID, "f-1", HexCoordinate(0, 0), HexCoordinate(3, 0), 0, 1, 1,
                      ResourceBundle::zero(), ResourceBundle::zero(), TradeRouteStatus::active, 0, 0);
  redraw();
  m = card("f-1");
  EXPECT_EQ(m["routeLabel"], "Edit Route");
  // With both resource bundles at zero the chip shows the plain trade yield. Once the route offers
  // resources, as below, the chip switches to the route's schedule summary.
  EXPECT_EQ(m["routeText"], "Trade +1/turn");
  EXPECT_EQ(m["routeTint"], "strideEmerald");

  routes.front().offeredResources = ResourceBundle(2, 0, 0);
  routes.front().status = TradeRouteStatus::pausedMissingInventory;
  redraw();
  m = card("f-1");
  // Compared with the route's own summary instead of a fixed text, so the wording can change in
  // one place. The gold tint marks the paused state, where an active route was green.
  EXPECT_EQ(m["routeText"].toString().toStdString(), routes.front().scheduleSummaryText());
  EXPECT_EQ(m["routeTint"], "sovereignGold");
  const QVariantMap route = presenter->tradeRoutes().front().toMap();
  EXPECT_EQ(route["badge"], "Paused (Low Stock)");
  EXPECT_TRUE(route["schedule"].toString().endsWith("Paused (Low Stock)"));
  EXPECT_EQ(route["icon"], "tram.fill");
}

TEST_F(DashboardTest, OneDrawerIsOpenAtATimeAndTheTileDrawerStartsOnTheLowestEligibleTile) {
  addFaction("f-a", "Alpha");
  addFaction("f-b", "Beta");
  // Three of our tiles touch Beta's (4, 0); the home base never counts.
  own(HexCoordinate(3, 1), localID);
  // Added after (3, 1) although it must be offered first, so the order in which tiles were gained
  // cannot pass. (4, -1) has the lower second coordinate yet does not win: the first coordinate
  // decides.
  own(HexCoordinate(3, 0), localID);
  own(HexCoordinate(4, -1), localID);
  own(HexCoordinate(4, 0), "f-b");
  own(HexCoordinate(5, 0), "f-b");
  redraw();

  presenter->toggleDrawer("f-a", "swap");
  EXPECT_EQ(presenter->selectedFactionForSwap(), "f-a");
  EXPECT_EQ(card("f-a")["sendLabel"], "Close");
  // Opening a drawer of another kind on another faction must also close the one open on Alpha, so
  // the drawers share one open slot across all cards.
  presenter->toggleDrawer("f-b", "tile");
  EXPECT_EQ(presenter->selectedFactionForSwap(), std::nullopt);
  EXPECT_EQ(presenter->selectedFactionForTileTrade(), "f-b");
  EXPECT_EQ(presenter->offeredBorderTile(), HexCoordinate(3, 0));
  // Nothing is requested at first, which makes the proposal a one-sided transfer. Choosing one of
  // their tiles turns the same drawer into a swap, and chooseNoRequestedTile() turns it back.
  EXPECT_EQ(presenter->requestedBorderTile(), std::nullopt);

  const QVariantMap drawer = card("f-b")["tile"].toMap();
  EXPECT_EQ(drawer["badgeText"], "3 Border Hexes");
  const QVariantList mine = drawer["myTiles"].toList();
  ASSERT_EQ(mine.size(), 3);
  EXPECT_TRUE(mine[0].toMap()["selected"].toBool());
  EXPECT_EQ(mine[0].toMap()["coordinateText"], "Hex(3, 0)");
  EXPECT_TRUE(drawer["summary"].toString().startsWith("Transfer "));
  EXPECT_TRUE(drawer["summary"].toString().endsWith(QString::fromStdString("→ Beta")));
  EXPECT_EQ(drawer["proposeLabel"], QString::fromStdString("Propose Tile Transfer 📜"));

  presenter->chooseRequestedTile(4, 0);
  const QVariantMap swap = card("f-b")["tile"].toMap();
  EXPECT_TRUE(swap["summary"].toString().startsWith("Swap "));
  EXPECT_EQ(swap["proposeLabel"], QString::fromStdString("Propose Tile Swap 📜"));
  presenter->chooseNoRequestedTile();
  EXPECT_TRUE(card("f-b")["tile"].toMap()["giftSelected"].toBool());

  // "Close" closes only that drawer.
  presenter->toggleDrawer("f-b", "tile");
  EXPECT_EQ(presenter->selectedFactionForTileTrade(), std::nullopt);
  // Closing Beta's drawer must not bring back Alpha's, which was open before it.
  EXPECT_EQ(presenter->selectedFactionForSwap(), std::nullopt);
}

TEST_F(DashboardTest, NoEligibleTileLeavesNothingToOfferAndExplainsWhy) {
  addFaction("f-b", "Beta");
  // This tile touches the home base at (0, 0) and no other land given to the player here. The home
  // base cannot be traded, so the count of border hexes is 0 and not 1.
  own(HexCoordinate(1, 0), "f-b");
  redraw();
  // Counted after the setup is done, so the comparison at the end covers only opening the drawer
  // and building the card.
  const std::size_t tilesBefore = vm->engine().tiles().size();
  presenter->toggleDrawer("f-b", "tile");
  EXPECT_EQ(presenter->offeredBorderTile(), std::nullopt);
  const QVariantMap drawer = card("f-b")["tile"].toMap();
  EXPECT_EQ(drawer["badgeText"], "0 Border Hexes");
  EXPECT_FALSE(drawer["hasMyTiles"].toBool());
  EXPECT_TRUE(drawer["emptyText"].toString().contains("Beta"));
  // Looking at borders never stores a tile.
  EXPECT_EQ(vm->engine().tiles().size(), tilesBefore);
}

TEST_F(DashboardTest, TwoFeedbackTextsEachClearOnlyThemselves) {
  addFaction("f-a", "Alpha");
  redraw();
  // Declaring war takes two steps: requestWar() only remembers the faction for the confirmation,
  // and confirmWar() changes the relation and clears that memory.
  presenter->requestWar("f-a");
  presenter->confirmWar();
  const std::string war = "⚔️ War declared against Alpha. Attacks are now authorized.";
  EXPECT_EQ(feedback(), war);
  EXPECT_EQ(presenter->factionToDeclareWar(), std::nullopt);
  EXPECT_EQ(vm->engine().diplomaticRelation("f-a"), DiplomaticRelation::hostile);

  addFaction("f-b", "Beta");
  redraw();
  presenter->formCoalition("f-b");
  const std::string ally = "🛡️ Coalition Alliance formed with Beta! Shared vision and defense active.";
  EXPECT_EQ(feedback(), ally);

  auto timers = presenter->feedbackTimers();
  // Each text keeps its own timer, in the order the texts were shown. A single shared timer, or
  // one that clears whatever is on screen, would let the war text's timeout wipe the newer
  // alliance text.
  ASSERT_EQ(timers.size(), 2u);
  EXPECT_EQ(timers[0]->interval(), DiplomacyDashboardPresenter::feedbackMilliseconds);
  // The first text's timer ends: the second text stays.
  QMetaObject::invokeMethod(timers[0], "timeout");
  EXPECT_EQ(feedback(), ally);
  QMetaObject::invokeMethod(timers[1], "timeout");
  EXPECT_EQ(feedback(), "");
}

TEST_F(DashboardTest, TheWarConfirmationNamesAKnownFactionElseSpeaksGenerally) {
  addFaction("f-a", "Alpha");
  redraw();
  presenter->requestWar("f-a");
  EXPECT_TRUE(presenter->showsWarAlert());
  EXPECT_TRUE(presenter->offersWarButton());
  EXPECT_EQ(presenter->warMessage(), "Are you sure you want to declare war on Alpha? Any alliances or trade routes "
                                     "will be severed immediately.");
  presenter->cancelWar();
  EXPECT_FALSE(presenter->showsWarAlert());
  EXPECT_FALSE(presenter->offersWarButton());
  // Cancelling has to leave the relation untouched as well as close the alert.
  EXPECT_EQ(vm->engine().diplomaticRelation("f-a"), DiplomaticRelation::neutral);
  // No player has this id, so there is no name to insert and the message falls back to its general
  // wording.
  presenter->requestWar("nobody");
  EXPECT_EQ(presenter->warMessage(),
            "Are you sure you want to declare war? Attacks will be authorized against their territory.");
}

TEST_F(DashboardTest, AppearingTakesTheFocusAndThePreselectedTileOnce) {
  addFaction("f-war", "At War", DiplomaticRelation::hostile);
  addFaction("f-calm", "Calm");
  own(HexCoordinate(2, 0), "f-war");
  own(HexCoordinate(2, -1), "f-calm");
  own(HexCoordinate(1, 0), localID);
  vm->diplomacy().openDiplomacySheet(QString("f-calm"));
  // Our (1, 0) touches both; the hostile one comes first by name and is passed over.
  vm->setPreselectedTileForTrade(HexCoordinate(1, 0));
  EXPECT_EQ(presenter->appear(), "f-calm");
  EXPECT_EQ(presenter->highlightedFactionID(), "f-calm");
  // A neutral card's border has opacity 1 without a highlight, so 0.8 shows that the highlight
  // replaces the border chosen by relation.
  EXPECT_EQ(card("f-calm")["border"].toMap()["opacity"].toDouble(), 0.8);
  EXPECT_EQ(vm->focusedDiplomacyFactionID(), std::nullopt);
  EXPECT_EQ(vm->preselectedTileForTrade(), std::nullopt);
  EXPECT_EQ(presenter->offeredBorderTile(), HexCoordinate(1, 0));
  EXPECT_EQ(presenter->selectedFactionForTileTrade(), "f-calm");

  // A new dashboard without a new request keeps no highlight.
  DiplomacyDashboardPresenter again;
  again.setViewModel(vm.get());
  EXPECT_EQ(again.appear(), "");
  EXPECT_EQ(again.highlightedFactionID(), std::nullopt);
}

TEST_F(DashboardTest, APreselectedTileNextToAHostileFactionOnlyOpensNoDrawer) {
  addFaction("f-war", "At War", DiplomaticRelation::hostile);
  own(HexCoordinate(2, 0), "f-war");
  vm->setPreselectedTileForTrade(HexCoordinate(1, 0));
  presenter->appear();
  // The tile is still taken over and the request consumed, even though the only bordering faction
  // is at war and no drawer opens. A request left in place would be picked up again the next time
  // the dashboard appears.
  EXPECT_EQ(presenter->offeredBorderTile(), HexCoordinate(1, 0));
  EXPECT_EQ(presenter->selectedFactionForTileTrade(), std::nullopt);
  EXPECT_EQ(vm->preselectedTileForTrade(), std::nullopt);
}

}  // namespace
}  // namespace tilora::app
