// The My Region sub-tab: the economy card, the bookmarks card, the colour
// pickers (stored and read back), the blueprints and the danger zone gate.
#include "app/screens/hub/blueprints_presenter.hpp"
#include "app/screens/hub/color_picker_presenter.hpp"
#include "app/screens/hub/danger_zone_presenter.hpp"
#include "app/screens/hub/economy_card_presenter.hpp"
#include "app/screens/hub/tile_bookmarks_model.hpp"
#include "tests/app/hub/hub_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app::testing {
namespace {

// The id the fixture's local player goes by in the engine. Tiles are given to this owner and the
// stock, income and tile counts are asked for under it, so a different value would compare the
// presenters with a player they do not show.
const std::string me = "player-local";

TEST_F(HubTest, EconomyCardShowsZerosPlainly) {
  EconomyCardPresenter economy;
  economy.setViewModel(vm.get());
  // A balance of zero is put straight into the player's record, past the commands of the view
  // model, so the presenter is told to read again before its texts are checked.
  modifyLocal([](PlayerState& p) { p.lrBalance = 0; });
  economy.refresh();
  // The escape takes exactly four hex digits, so this is the hexagon U+2B21 followed by the digit
  // 0.
  EXPECT_EQ(economy.reserveText().toStdString(), "\u2B210");
  EXPECT_EQ(economy.turnYieldText().toStdString(), "+0");
  EXPECT_EQ(economy.ownedHexesText().toStdString(), "0");
  // The turn is read from the engine instead of being written out, so the test holds whatever turn
  // a fresh world starts on.
  EXPECT_EQ(economy.turnText().toStdString(), "Turn " + std::to_string(vm->engine().currentTurn()));
  // Without a chosen name, the provisional one.
  EXPECT_FALSE(economy.displayName().isEmpty());
}

TEST_F(HubTest, EconomyCardFiguresFollowTheWorld) {
  placeHome();
  EconomyCardPresenter economy;
  economy.setViewModel(vm.get());
  putTile(HexCoordinate(1, 0), me);
  modifyLocal([](PlayerState& p) { p.lrBalance = 42; });
  // No refresh() follows: the tile and the balance went in behind the presenter's back, and the
  // turn alone has to make it read them.
  vm->settings().advanceTurn();
  EXPECT_EQ(economy.ownedHexesText().toStdString(),
            std::to_string(std::as_const(*vm).engine().ownedTileCount(me)));
  // 42 LR is above the vault's cap: the next turn adds nothing, as the
  // turn pill says.
  ASSERT_GT(42, std::as_const(*vm).engine().maxReserveLRCapacity(me));
  EXPECT_EQ(economy.turnYieldText().toStdString(), "+0");
  // The same world with an empty reserve. Only the balance differs from the reading before, and
  // the text must now give the engine's full turn income, so the +0 was the cap's doing.
  modifyLocal([](PlayerState& p) { p.lrBalance = 0; });
  economy.refresh();
  EXPECT_EQ(economy.turnYieldText().toStdString(),
            "+" + std::to_string(std::as_const(*vm).engine().turnLRIncome(me)));
  EXPECT_EQ(economy.turnText().toStdString(), "Turn " + std::to_string(vm->engine().currentTurn()));
}

// What the player holds, under the names the rules use: the stock's wood is
// not the Timber a unit asks for, which comes from a tile's node.
TEST_F(HubTest, EconomyCardShowsTheStockAndTheUnitResourcesApart) {
  placeHome();
  // Strips the resource node from each tile the placement gave the player, so that the list of
  // unit resources starts empty whatever was generated. A node left here would make the "None yet"
  // check fail by chance.
  for (const HexTile& tile : std::as_const(*vm).engine().ownedTiles(me)) {
    HexTile bare = tile;
    bare.resourceNode.reset();
    writableEngine(*vm).setTile(std::move(bare));
  }
  // The grant is added to whatever the player already holds, so the expected text is built from
  // the engine's stock and not from the 2, 1 and 0 granted.
  writableEngine(*vm).grantResources(ResourceBundle(2, 1, 0), me);
  EconomyCardPresenter economy;
  economy.setViewModel(vm.get());
  const ResourceBundle stock = std::as_const(*vm).engine().resources(me);
  EXPECT_EQ(economy.stockText().toStdString(),
            "\U0001FAB5 Wood " + std::to_string(stock[ResourceType::wood]) + " \u00B7 \U0001F4A7 Water " +
                std::to_string(stock[ResourceType::water]) + " \u00B7 \U0001FAA8 Stone " +
                std::to_string(stock[ResourceType::stone]));
  // At least 2, since the stock may have held wood before the grant. Wood has to be present here,
  // or the next check would not show that it is kept apart from Timber.
  EXPECT_GE(stock[ResourceType::wood], 2);
  EXPECT_EQ(economy.unitResourcesText().toStdString(), "None yet: claim a Timber, Hides or Ore tile")
      << "wood in the stock trains no Archer";

  // An owned tile with a Timber node is what fills the unit resources. Owner and node are both set
  // before the tile is handed over, and the refresh is needed because setTile goes straight to the
  // engine.
  HexTile timber = HexTile::generateWildTile(HexCoordinate(1, 0));
  timber.ownership = TileOwnership::owned(me);
  timber.resourceNode = RegionalResourceNode::tactical(TacticalResourceType::timber);
  writableEngine(*vm).setTile(std::move(timber));
  economy.refresh();
  EXPECT_EQ(economy.unitResourcesText().toStdString(), "Timber");
}

TEST_F(HubTest, PrivacySwitchInvertsTheStoredFlagBothWays) {
  placeHome();
  EconomyCardPresenter economy;
  economy.setViewModel(vm.get());
  // The starting value is read and not assumed, so either default passes. The two toggles then
  // cover both directions and leave the flag as it was.
  const bool before = economy.isPrivacySafe();
  economy.togglePrivacySafeHome();
  EXPECT_EQ(economy.isPrivacySafe(), !before);
  // The banner names the mode just entered: if the flag was true before, the toggle turned it off
  // and the standard mode is announced.
  EXPECT_EQ(status(), before ? "\U0001F4CD Standard Home Base mode enabled." : "\U0001F512 Privacy-Safe mode enabled.");
  economy.togglePrivacySafeHome();
  EXPECT_EQ(economy.isPrivacySafe(), before);
}

TEST_F(HubTest, BookmarksLatestFirstWithTheirTilePowerAndNoStoredTile) {
  placeHome();
  putTile(HexCoordinate(2, 0), me, 7);
  vm->tile().saveTileBookmark(HexCoordinate(2, 0), "Bravo", TileBookmarkTag::tradeHub);
  // Puts the second bookmark five seconds after the first. With equal times the names would
  // decide, and "Bravo" would come before "Home", the reverse of what is checked below.
  harness.clock.advance(5);
  vm->tile().saveTileBookmark(HexCoordinate(0, 0), "Home", TileBookmarkTag::rally);
  TileBookmarksModel bookmarks;
  bookmarks.setViewModel(vm.get());
  ASSERT_EQ(bookmarks.count(), 2);
  EXPECT_EQ(bookmarks.value(0, "name").toString().toStdString(), "Home");
  // The last escape ends after four digits, so the text closes with the hexagon and the power 7
  // given to the tile above.
  EXPECT_EQ(bookmarks.value(1, "locationText").toString().toStdString(), "\u2022 Hex (2, 0) \u2022 \u2B217");
  EXPECT_EQ(bookmarks.value(1, "tagLabel").toString().toStdString(), "Trade");
  EXPECT_EQ(bookmarks.value(1, "tagColor").toString().toStdString(), "#14B8A6");
  EXPECT_EQ(bookmarks.countText().toStdString(), "2");

  // A bookmark on a hex the engine never generated reads the wild tile's
  // power without storing it.
  const HexCoordinate far(40, -12);
  auto& stored = writableEngine(*vm).tileBookmarks();
  // Stored directly, past saveTileBookmark, with both dates at 0. That makes it the oldest of the
  // three and puts it in row 2, behind "Home" and "Bravo".
  stored.emplace(far, TileBookmark(UUID::random(), far, "Far", TileBookmarkTag::frontier, Date(0), Date(0)));
  bookmarks.refresh();
  const std::size_t tilesBefore = std::as_const(*vm).engine().tiles().size();
  bookmarks.refresh();
  // The tile count is compared before the test itself looks up the far tile, so that lookup cannot
  // affect the result.
  EXPECT_EQ(std::as_const(*vm).engine().tiles().size(), tilesBefore);
  EXPECT_EQ(bookmarks.value(2, "locationText").toString().toStdString(),
            bookmarkLocationText(far, std::as_const(*vm).engine().tile(far).lr).toStdString());
}

// Both bookmarks carry the date 9, so only the names can order them. Compared by character code
// "Bravo" would lead, as B is 66 and a is 97; it is also added first and has the lower q, so
// neither of those orders would pass.
TEST_F(HubTest, EqualTimesListByNameIgnoringCase) {
  placeHome();
  auto& stored = writableEngine(*vm).tileBookmarks();
  for (const auto& [q, name] : std::vector<std::pair<int, std::string>>{{1, "Bravo"}, {2, "alpha"}}) {
    stored.emplace(HexCoordinate(q, 0),
                   TileBookmark(UUID::random(), HexCoordinate(q, 0), name, TileBookmarkTag::landmark, Date(9), Date(9)));
  }
  TileBookmarksModel bookmarks;
  bookmarks.setViewModel(vm.get());
  EXPECT_EQ(bookmarks.value(0, "name").toString().toStdString(), "alpha");
  EXPECT_EQ(bookmarks.value(1, "name").toString().toStdString(), "Bravo");
}

TEST_F(HubTest, BookmarkDeleteKeepsTheHubAndJumpClosesIt) {
  placeHome();
  putTile(HexCoordinate(2, 0), me);
  vm->tile().saveTileBookmark(HexCoordinate(2, 0), "Ridge", TileBookmarkTag::chokepoint);
  vm->tile().saveTileBookmark(HexCoordinate(0, 0), "Home", TileBookmarkTag::rally);
  TileBookmarksModel bookmarks;
  bookmarks.setViewModel(vm.get());
  // The hub is opened first so that both outcomes can be seen: removing a bookmark leaves it open,
  // jumping to one closes it.
  vm->setShowingRegionSheet(true);

  bookmarks.remove(1);
  EXPECT_EQ(bookmarks.count(), 1);
  EXPECT_EQ(status(), "Removed tile bookmark");
  EXPECT_TRUE(vm->isShowingRegionSheet());

  bookmarks.jump(0);
  EXPECT_FALSE(vm->isShowingRegionSheet());
  // The expected hex is taken from the row that is left. The two bookmarks were saved without
  // moving the clock, and this way the check does not depend on which of them stood in row 1:
  // "Home" gives (0, 0), "Ridge" gives (2, 0).
  EXPECT_EQ(vm->selectedCoordinate(), HexCoordinate(bookmarks.value(0, "name").toString() == "Home" ? 0 : 2, 0));
  bookmarks.remove(5);  // out of range: nothing
  EXPECT_EQ(bookmarks.count(), 1);
}

// One case of the table below: the two colours as stored on the player, then the ids of the
// swatches that must be marked. An avatar colour of nullopt means no override, so the avatar takes
// the region's colour.
struct SwatchSelection {
  std::string regionColor;
  std::optional<std::string> avatarColor;
  std::string selectedRegion;  // empty: none
  std::string selectedAvatar;
};

// Joins the ids of all marked swatches. None gives an empty string, and two marked at once give a
// run-together text such as "silvercyan" that equals no expected id, so one comparison also checks
// that the mark is unique.
std::string selectedIn(const QVariantList& swatches) {
  std::string found;
  for (const QVariant& s : swatches) {
    const QVariantMap m = s.toMap();
    if (m.value("selected").toBool()) found += m.value("id").toString().toStdString();
  }
  return found;
}

TEST_F(HubTest, SwatchSelectionFromTheStoredColours) {
  const SwatchSelection cases[] = {
      {"#cbd5e1", std::nullopt, "silver", "avatar-silver"},  // lower case selects; the avatar follows
      {"#6366F1", std::nullopt, "indigo", ""},              // no avatar preset of that colour
      {"#123456", std::nullopt, "", ""},                    // valid but not offered
      {"#FF0000", std::nullopt, "cyan", "avatar-cyan"},     // reserved: read as cyan
      {"#10B981", "#8B5CF6", "emerald", "avatar-violet"},
  };
  // One presenter serves all cases, so each refresh must also drop the mark left by the case
  // before.
  ColorPickerPresenter colors;
  colors.setViewModel(vm.get());
  for (const auto& c : cases) {
    // The colours are written to the player's record and not picked, since some cases hold values
    // the picker does not offer.
    modifyLocal([&](PlayerState& p) {
      p.factionColorHex = c.regionColor;
      p.avatarColorHex = c.avatarColor;
    });
    colors.refresh();
    EXPECT_EQ(selectedIn(colors.regionSwatches()), c.selectedRegion) << c.regionColor;
    EXPECT_EQ(selectedIn(colors.avatarSwatches()), c.selectedAvatar) << c.regionColor;
    EXPECT_EQ(colors.hasAvatarOverride(), c.avatarColor.has_value());
  }
  // The two lists differ in length: indigo, for one, has a region swatch but no avatar preset,
  // which is why its case expects no avatar mark.
  EXPECT_EQ(colors.regionSwatches().size(), 14);
  EXPECT_EQ(colors.avatarSwatches().size(), 12);
}

TEST_F(HubTest, ColourChoicesAreStoredAndReadBack) {
  placeHome();
  ColorPickerPresenter colors;
  colors.setViewModel(vm.get());
  colors.pickRegionColor("#F97316");
  EXPECT_EQ(status(), "\U0001F3A8 Region color updated");
  EXPECT_EQ(selectedIn(colors.regionSwatches()), "orange");
  EXPECT_EQ(harness.prefs->string(GameViewModel::factionColorKey), "#F97316");

  EXPECT_FALSE(colors.hasAvatarOverride());
  colors.matchRegion();  // disabled without an override: nothing happens
  // The banner from the region pick still stands, which shows that the refused match announced
  // nothing.
  EXPECT_EQ(status(), "\U0001F3A8 Region color updated");
  colors.pickAvatarColor("#14B8A6");
  EXPECT_TRUE(colors.hasAvatarOverride());
  EXPECT_EQ(selectedIn(colors.avatarSwatches()), "avatar-teal");
  EXPECT_EQ(harness.prefs->string(GameViewModel::avatarColorKey), "#14B8A6");

  // A new run reads both back.
  vm->waitForWorldSave();
  // The order matters: the pending save is finished, then the old view model goes, then the
  // preferences are reopened and a new one starts on them. What is read below can therefore only
  // come from storage.
  vm.reset();
  harness.reopenPreferences();
  vm = harness.start(ViewModelHarness::mockClient());
  // A second presenter, because the first one was attached to the view model that is gone.
  ColorPickerPresenter reread;
  reread.setViewModel(vm.get());
  EXPECT_EQ(selectedIn(reread.regionSwatches()), "orange");
  EXPECT_EQ(selectedIn(reread.avatarSwatches()), "avatar-teal");

  reread.matchRegion();
  EXPECT_FALSE(reread.hasAvatarOverride());
  EXPECT_EQ(status(), "\U0001F9ED Explorer avatar matched to Region color");
  // Matching removes the stored avatar colour and does not write the region's colour in its place.
  // That is why the avatar goes back to following the region and shows orange.
  EXPECT_FALSE(harness.prefs->string(GameViewModel::avatarColorKey).has_value());
  EXPECT_EQ(selectedIn(reread.avatarSwatches()), "avatar-orange");
}

TEST_F(HubTest, BlueprintRequirementsCountOwnedStructures) {
  placeHome();
  BlueprintsPresenter blueprints;
  blueprints.setViewModel(vm.get());
  // Fetches the entries anew on each call, so the same index can be asked before and after the
  // world changes.
  const auto requirement = [&](int i) { return blueprints.entries()[i].toMap().value("requirement").toString().toStdString(); };
  EXPECT_EQ(requirement(0), "Needs 6 LR (-5 Stack)");
  HexTile market = HexTile::generateWildTile(HexCoordinate(1, 0));
  market.ownership = TileOwnership::owned(me);
  market.improvement = RegionalImprovement::market;
  writableEngine(*vm).setTile(market);
  // The market was written straight into the engine; the turn is what brings it to the presenter,
  // as no refresh() is called.
  vm->settings().advanceTurn();
  // One owned market raises the need from 6 to 8 LR and the stack cost from 5 to 7. The count is
  // kept per kind, so the Spring in the next row stays at 6 and 5.
  EXPECT_EQ(requirement(0), "Needs 8 LR (-7 Stack)");
  EXPECT_EQ(requirement(1), "Needs 6 LR (-5 Stack)");
  EXPECT_EQ(blueprints.entries()[1].toMap().value("name").toString().toStdString(), "Spring");
}

TEST_F(HubTest, DangerZoneOnlyForAnAllowedLinkedAccount) {
  DangerZonePresenter zone;
  zone.setViewModel(vm.get());
  // The gate trims spaces and ignores case, as the third case shows. No linked account, or one
  // that is not allowed, keeps it closed.
  const struct {
    std::optional<std::string> email;
    bool open;
  } cases[] = {{std::nullopt, false}, {"someone@tilora.test", false}, {"  DEV@Tilora.test ", true}, {"dev@tilora.test", true}};
  for (const auto& c : cases) {
    // The session changes under a presenter already attached, and isOpen() must follow without a
    // refresh.
    vm->programServices().accounts->setLinkedSession(c.email);
    EXPECT_EQ(zone.isOpen(), c.open) << c.email.value_or("none");
  }
}

TEST_F(HubTest, DangerZoneActionsDoNothingOutsideTheGate) {
  placeHome();
  DangerZonePresenter zone;
  zone.setViewModel(vm.get());
  // Both actions are called directly while no account is linked, so the refusal has to come from
  // the actions themselves and not from a hidden button.
  zone.resetServer();
  zone.clearPlayerData();
  EXPECT_TRUE(vm->engine().hasPlacedHomeBase());
  EXPECT_TRUE(callsStartingWith(calls(), "resetServerWorld").empty());
}

TEST_F(HubTest, ServerResetWipesThisDeviceFirstThenAsksTheServer) {
  placeHome();
  vm->programServices().accounts->setLinkedSession("dev@tilora.test");
  DangerZonePresenter zone;
  zone.setViewModel(vm.get());
  // Starts as false, so the test also fails if the hook is never called.
  bool wipedBeforeServer = false;
  // Stands in for the server step and notes, at the moment it is asked, whether the Home Base is
  // already gone. Checking after resetServer() returns could not tell the order of the two steps.
  struct OrderHooks : DeviceResetHooks {
    GameViewModel* vm = nullptr;
    bool* wiped = nullptr;
    void resetServerWorldAndReconnect() override { *wiped = !vm->engine().hasPlacedHomeBase(); }
  } hooks;
  hooks.vm = vm.get();
  hooks.wiped = &wipedBeforeServer;
  vm->setDeviceResetHooks(&hooks);
  zone.resetServer();
  EXPECT_TRUE(wipedBeforeServer);
  EXPECT_EQ(status(), "Resetting global server world...");
}

TEST_F(HubTest, ClearPlayerDataResetsHereAndOnTheServer) {
  placeHome();
  vm->programServices().accounts->setLinkedSession("dev@tilora.test");
  DangerZonePresenter zone;
  zone.setViewModel(vm.get());
  // Taken before the clear, so the expected call carries the id the player had on the server,
  // whatever the reset does to it on this device.
  const std::string oldID = vm->persistentRemotePlayerID();
  zone.clearPlayerData();
  EXPECT_FALSE(vm->engine().hasPlacedHomeBase());
  EXPECT_EQ(callsStartingWith(calls(), "clearPlayerDataOnServer"),
            std::vector<std::string>{"clearPlayerDataOnServer:" + oldID});
}

}  // namespace
}  // namespace tilora::app::testing
