// What follows a change of the settings and the separate preferences: the
// stored keys, the shared services, the board, and the guard that keeps the
// settings record and its mirrored flags from feeding each other.
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/services/account/account_link_service.hpp"
#include "core/base/json_fields.hpp"
#include "core/model/faction_color.hpp"
#include "tests/app/viewmodel/view_model_harness.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {
namespace {

using testing::ViewModelHarness;
using Calls = std::vector<std::string>;

// Runs a view model on a fresh harness for each test, changes settings or preferences through it,
// and compares the outcome in several places: the getters, the record read back from the store,
// the published fields and the ordered service log. The view model is declared after the harness,
// and so destroyed before it, because it is handed raw pointers to the harness's store, clock and
// services. ServiceLog::take() empties the log, so a comparison covers only the calls since the
// last take.
struct SettingsTest : ::testing::Test {
  ViewModelHarness h;
  std::unique_ptr<GameViewModel> vm = h.start();

  // The view model was already started while the fixture was constructed, and start-up logs calls
  // of its own. Dropping them here lets a test list only what it caused itself.
  void SetUp() override { h.log.take(); }

  // Loads the record from the store instead of asking the view model, so a change that was made
  // only in memory shows up as a difference.
  GameSettings stored() { return GameSettings::load(*h.prefs); }
  // QSignalSpy keeps one argument list per emission, and the first argument carries the field.
  // Emissions from before the spy was built are not counted.
  int published(const QSignalSpy& spy, ViewField field) {
    int n = 0;
    for (const auto& args : spy) n += args.at(0).value<ViewField>() == field ? 1 : 0;
    return n;
  }
};

// Here the change travels from the flag into the settings record and on to the store. The empty
// log proves that the trip ends there.
TEST_F(SettingsTest, AFlagFromTheBoardIsWrittenIntoTheSettingsWithoutPushingThemOut) {
  QSignalSpy spy(vm.get(), &GameViewModel::fieldPublished);
  // Start-up may already have moved the revision, so the test compares with the value read here
  // and not with a fixed number.
  const int version = vm->stateVersion();
  vm->setShowsResourceIconsOnMap(false);
  EXPECT_FALSE(vm->gameSettings().interface.showResourceIconsOnMap);
  EXPECT_FALSE(stored().interface.showResourceIconsOnMap);
  EXPECT_EQ(h.log.take(), Calls{});  // no services, no board settings
  // Exactly one step, although both the flag and the settings record change.
  EXPECT_EQ(vm->stateVersion(), version + 1);
  EXPECT_FALSE(vm->isSyncingGameSettings());
  // The walk flags write back too, but do not touch the board revision.
  vm->setCameraFollowingStride(false);
  EXPECT_FALSE(stored().general.walkAutoFollowCamera);
  EXPECT_EQ(vm->stateVersion(), version + 1);
  // Two in all: one from the resource icon setter and one from the camera setter.
  EXPECT_EQ(published(spy, ViewField::gameSettings), 2);
}

// The opposite direction: the record is edited and the flag follows. One publication of
// gameSettings shows that there is no loop, since a flag writing itself back would publish the
// record a second time.
TEST_F(SettingsTest, ASettingsChangeUpdatesItsFlagOnceAndIsNotWrittenBackAgain) {
  QSignalSpy spy(vm.get(), &GameViewModel::fieldPublished);
  vm->modifyGameSettings([](GameSettings& s) { s.interface.showResourceIconsOnMap = false; });
  EXPECT_FALSE(vm->showsResourceIconsOnMap());
  EXPECT_EQ(published(spy, ViewField::showsResourceIconsOnMap), 1);
  EXPECT_EQ(published(spy, ViewField::gameSettings), 1);
  EXPECT_FALSE(stored().interface.showResourceIconsOnMap);
  // An edit sends the services their values in this order, whichever field it touched. The number
  // after hapticIntensity is the enum value cast to int by RecordingHaptics, so it changes from 1
  // to 2 with the strong setting below.
  const Calls expected = {"uiSounds:true", "combatAlerts:true", "hapticIntensity:1", "applySettings"};
  EXPECT_EQ(h.log.take(), expected);
  // Unchanged flags are left alone; the services still get their values.
  vm->modifyGameSettings([](GameSettings& s) { s.experience.hapticIntensity = HapticIntensity::strong; });
  // Still 1 from the first change: the second edit leaves the icon field at false, so the flag has
  // nothing new to publish.
  EXPECT_EQ(published(spy, ViewField::showsResourceIconsOnMap), 1);
  EXPECT_EQ(h.log.take(), (Calls{"uiSounds:true", "combatAlerts:true", "hapticIntensity:2", "applySettings"}));
  // The log holds only the word applySettings, so what the board received is checked on the copy
  // that RecordingBoard keeps.
  EXPECT_EQ(h.board->lastSettings->experience.hapticIntensity, HapticIntensity::strong);
}

// Low, balanced and high set the frame rate cap, shadows and ambient animations together. Custom
// takes over the name and leaves the values as they stand.
TEST_F(SettingsTest, GraphicsPresets) {
  struct Case {
    GraphicsQualityPreset preset;
    FrameRateCap cap;
    bool shadows;
    bool ambient;
  };
  // Balanced and high agree in the three values compared here; only the preset name tells these
  // two rows apart.
  const Case cases[] = {{GraphicsQualityPreset::low, FrameRateCap::fps30, false, false},
                        {GraphicsQualityPreset::balanced, FrameRateCap::fps60, true, true},
                        {GraphicsQualityPreset::high, FrameRateCap::fps60, true, true}};
  for (const auto& c : cases) {
    vm->settings().applyGraphicsQualityPreset(c.preset);
    const auto& e = vm->gameSettings().experience;
    EXPECT_EQ(e.graphicsPreset, c.preset);
    EXPECT_EQ(e.frameRateCap, c.cap);
    EXPECT_EQ(e.shadowsEnabled, c.shadows);
    EXPECT_EQ(e.ambientAnimationsEnabled, c.ambient);
    // Compares the whole experience group, so fields that have no column in the table must also
    // agree between view model, store and board.
    EXPECT_EQ(stored().experience, e);
    EXPECT_EQ(h.board->lastSettings->experience, e);
  }
  // Low comes first because its 30 fps and missing shadows differ from the other presets, so a
  // custom preset that brought in values of its own would be noticed. The prism height is then
  // changed by hand, and custom has to keep that too.
  vm->settings().applyGraphicsQualityPreset(GraphicsQualityPreset::low);
  vm->modifyGameSettings([](GameSettings& s) { s.experience.prismHeightScale = PrismHeightScale::tall; });
  vm->settings().applyGraphicsQualityPreset(GraphicsQualityPreset::custom);
  EXPECT_EQ(vm->gameSettings().experience.graphicsPreset, GraphicsQualityPreset::custom);
  EXPECT_EQ(vm->gameSettings().experience.frameRateCap, FrameRateCap::fps30);
  EXPECT_FALSE(vm->gameSettings().experience.shadowsEnabled);
  EXPECT_EQ(vm->gameSettings().experience.prismHeightScale, PrismHeightScale::tall);
}

// Resets one category at a time and compares the whole record with its earlier state, so a reset
// that spills into another category fails. Theme, camera pitch, map layer and privacy have getters
// of their own and are checked separately.
TEST_F(SettingsTest, ResettingACategory) {
  struct Case {
    std::optional<SettingsCategory> category;
    const char* banner;
    Calls services;  // beyond the settings push
  };
  // Sound and touch values are restored with the experience category and with a full reset.
  // std::to_string prints a double with six decimals, hence 1.000000.
  const Calls feel = {"muted:false", "masterVolume:1.000000", "sfxVolume:1.000000", "hapticsEnabled:true"};
  const Case cases[] = {
      {SettingsCategory::experience, "Graphics & Feel settings restored to defaults", feel},
      {SettingsCategory::accessibility, "Accessibility settings restored to defaults", {}},
      {SettingsCategory::general, "General settings restored to defaults", {}},
      {SettingsCategory::interface, "Interface settings restored to defaults", {}},
      {SettingsCategory::online, "Online & Profile settings restored to defaults", {}},
      {std::nullopt, "All game settings restored to defaults", feel},
  };
  // One view model serves all the rows, so the values are moved off their defaults again in each
  // pass. Otherwise a row could pass on what the row before it had reset.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.banner);
    // Everything away from its default first.
    vm->settings().setThemeMode(AppThemeMode::light);
    vm->settings().setMapLayerMode(MapLayerMode::tactical);
    vm->setCameraPitch(10);
    PlayerPrivacySettings privacy = PlayerPrivacySettings::defaults();
    privacy.optInBorderContestAlerts = privacy.optInTradeOfferAlerts = privacy.optInBankCapAlerts = false;
    privacy.isGPSSpoofDetectionEnabled = false;
    vm->setPrivacySettings(privacy);
    vm->modifyGameSettings([](GameSettings& s) {
      s.general.confirmWarDeclaration = false;
      s.accessibility.reduceMotion = true;
      s.interface.showBuildWatermark = false;
      s.online.crossPlayEnabled = false;
      s.experience.shadowsEnabled = false;
    });
    // Taken between the edits and the reset, as the base for the expected record. The log is
    // emptied at the same point, because the edits push settings too.
    const GameSettings before = vm->gameSettings();
    h.log.take();

    vm->settings().resetGameSettings(c.category);
    EXPECT_EQ(vm->statusBanner(), c.banner);
    // The defaults come from GameSettings itself, so this pins which category the view model
    // resets and that it stores the result, not what the defaults are.
    GameSettings expected = before;
    if (c.category) {
      expected.reset(*c.category);
    } else {
      expected.resetAll();
    }
    EXPECT_EQ(vm->gameSettings(), expected);
    EXPECT_EQ(stored(), expected);

    const bool all = !c.category;
    const bool experience = c.category == SettingsCategory::experience;
    // In the accessibility row, for example, the theme stays light and the pitch stays 10; in the
    // experience row they return to dark and 32.
    EXPECT_EQ(vm->themeMode(), all || experience ? AppThemeMode::dark : AppThemeMode::light);
    EXPECT_EQ(vm->preferredCameraPitch(), all || experience ? 32 : 10);
    EXPECT_EQ(vm->mapLayerMode(),
              all || c.category == SettingsCategory::interface ? MapLayerMode::hybrid : MapLayerMode::tactical);
    const bool general = c.category == SettingsCategory::general;
    EXPECT_EQ(vm->privacySettings().optInBankCapAlerts, all || general);
    EXPECT_EQ(vm->privacySettings().optInTradeOfferAlerts, all || general);
    EXPECT_EQ(vm->privacySettings().isGPSSpoofDetectionEnabled, all);  // general resets only the alerts
    Calls calls = h.log.take();
    Calls serviceCalls;
    // The log may also hold the ordinary settings push. Picking out the sound and touch calls, in
    // their order of arrival, lets a row with an empty list pass in spite of it.
    for (const auto& call : calls) {
      if (call.starts_with("muted") || call.starts_with("masterVolume") || call.starts_with("sfxVolume") ||
          call.starts_with("hapticsEnabled")) {
        serviceCalls.push_back(call);
      }
    }
    EXPECT_EQ(serviceCalls, c.services);
  }
}

// The owner of the selected tile decides: an own tile stays selected, while a rival's tile or a
// wild hex is deselected. Ranged targeting ends in all three cases.
TEST_F(SettingsTest, SwitchingToMyRegionKeepsOnlyAnOwnSelection) {
  HexTile own = HexTile::generateWildTile({2, 2});
  own.ownership = TileOwnership::owned(std::string(GameWorldEngine::localPlayerID));
  writableEngine(*vm).setTile(own);
  HexTile theirs = HexTile::generateWildTile({3, 3});
  theirs.ownership = TileOwnership::owned("ai-north");
  writableEngine(*vm).setTile(theirs);

  struct Case {
    HexCoordinate selected;
    bool kept;
  };
  const Case cases[] = {{{2, 2}, true}, {{3, 3}, false}, {{9, 9}, false}};  // own, rival, wild
  for (const auto& c : cases) {
    // Selecting the active layer does nothing, so without a step back to hybrid the second and
    // third rows would not switch at all.
    vm->settings().setMapLayerMode(MapLayerMode::hybrid);
    vm->assignSelection(c.selected, HexCoordinate{2, 2});
    vm->setActiveRangedTargeting(RangedTargetingSession{{2, 2}, RangedAttackKind::mortar, 1, {}});
    const std::size_t tiles = vm->engine().tiles().size();
    // From the second pass on, the step back to hybrid is a real change and may log calls, which
    // do not belong to the switch under test.
    h.log.take();
    vm->settings().setMapLayerMode(MapLayerMode::myRegion);
    EXPECT_EQ(vm->selectedCoordinate().has_value(), c.kept) << c.selected.id();
    // The attack source is the own hex {2, 2} in each row, yet it is dropped together with a
    // selection that is not kept.
    EXPECT_EQ(vm->selectedAttackSource().has_value(), c.kept) << c.selected.id();
    EXPECT_EQ(vm->activeRangedTargeting(), std::nullopt);
    EXPECT_EQ(h.log.take(), (Calls{"generic", "cancelRangedTargeting"}));
    EXPECT_EQ(vm->engine().tiles().size(), tiles);  // looking stored no wild tile
    EXPECT_EQ(h.prefs->string(mapLayerMode::userDefaultsKey), "myRegion");
  }
}

// A fresh start already shows hybrid, so this asks for no change. The absent key shows that
// neither start-up nor this call writes down a default nobody chose.
TEST_F(SettingsTest, SelectingTheActiveLayerDoesNothing) {
  const int version = vm->stateVersion();
  vm->settings().setMapLayerMode(MapLayerMode::hybrid);
  EXPECT_EQ(h.log.take(), Calls{});
  EXPECT_FALSE(h.prefs->contains(mapLayerMode::userDefaultsKey));
  EXPECT_EQ(vm->stateVersion(), version);
}

// Two theme changes raise the board revision by 2, while the frame-rate badge is stored without
// touching it.
TEST_F(SettingsTest, PreferenceObserversStoreTheirValues) {
  const int version = vm->stateVersion();
  // System and then light: both differ from the value before them, so each call is a real change.
  vm->settings().setThemeMode(AppThemeMode::system);
  EXPECT_EQ(h.prefs->string(GameViewModel::themeModeKey), "System");
  vm->settings().setThemeMode(AppThemeMode::light);
  EXPECT_EQ(h.prefs->string(GameViewModel::themeModeKey), "Light");
  EXPECT_EQ(vm->stateVersion(), version + 2);
  vm->setShowFPSCounter(true);
  EXPECT_EQ(h.prefs->boolean(GameViewModel::showFPSCounterKey), true);
  EXPECT_EQ(vm->stateVersion(), version + 2);
  PlayerPrivacySettings privacy = PlayerPrivacySettings::defaults();
  privacy.blockedPlayerIDs = {"player-x"};
  vm->setPrivacySettings(privacy);
  // Parsed back and compared as a value, so the layout of the stored text does not matter.
  EXPECT_EQ(PlayerPrivacySettings::fromJson(json::parse(*h.prefs->data(GameSettings::privacySettingsDefaultsKey))),
            privacy);
}

TEST_F(SettingsTest, AnUnreadItemRaisesTheCountAndIsSaved) {
  std::vector<InboxItem> items = vm->inboxItems();
  // The false after the severity marks the item as unread, which is what raises the count.
  items.emplace_back(UUID::random(), Date(10), "Raid", "body", InboxCategory::alert, InboxSeverity::warning, false,
                     std::nullopt, std::nullopt);
  const int unread = vm->unreadInboxCount();
  vm->setInboxItems(items);
  EXPECT_EQ(vm->unreadInboxCount(), unread + 1);
  // The item has a random identifier, so the test looks for its title and not for a fixed text.
  EXPECT_TRUE(h.prefs->data(GameViewModel::savedInboxItemsKey)->find("Raid") != std::string::npos);
}

// The system theme yields no colour scheme of its own, hence nullopt. The HUD scales are compared
// only with 1.0, so the exact factors may change without breaking the test.
TEST_F(SettingsTest, AppearanceValues) {
  vm->settings().setThemeMode(AppThemeMode::system);
  EXPECT_EQ(vm->preferredColorScheme(), std::nullopt);
  vm->settings().setThemeMode(AppThemeMode::light);
  EXPECT_EQ(vm->preferredColorScheme(), AppThemeMode::light);
  vm->modifyGameSettings([](GameSettings& s) { s.accessibility.hudScale = HUDScaleOption::compact; });
  const double compact = vm->preferredDynamicTypeScale();
  vm->modifyGameSettings([](GameSettings& s) { s.accessibility.hudScale = HUDScaleOption::large; });
  EXPECT_LT(compact, 1.0);
  EXPECT_GT(vm->preferredDynamicTypeScale(), 1.0);
}

TEST_F(SettingsTest, ColoursAreUsableEverywhere) {
  struct Case {
    const char* stored;
    const char* shown;
  };
  // Three outcomes: a well-formed colour that is replaced all the same, a text that is no colour
  // and gets the same replacement, and a colour that is kept but shown in capitals.
  const Case cases[] = {{"#E63946", "#00E5FF"}, {"not a colour", "#00E5FF"}, {"#22c55e", "#22C55E"}};
  for (const auto& c : cases) {
    ViewModelHarness fresh;
    // Written before start(), because the view model takes up the stored colour at start-up.
    fresh.prefs->setString("brevani.customization.factionColor.v1", c.stored);
    auto other = fresh.start();
    EXPECT_EQ(other->localFactionColorHex(), c.shown) << c.stored;
    // No avatar colour is stored, so the avatar shows the faction colour.
    EXPECT_EQ(other->localAvatarColorHex(), c.shown) << c.stored;
  }
}

// The colour came in under an older key. If that key still counted after the clearing, the
// override would be back on the next run.
TEST_F(SettingsTest, AClearedAvatarColourStaysCleared) {
  h.prefs->setString("brevani.customization.avatarColor.v1", "#A855F7");
  h.reopenPreferences();
  vm = h.start();
  EXPECT_TRUE(vm->hasCustomAvatarColorwayOverride());
  vm->setCustomAvatarColorway(std::nullopt);
  EXPECT_FALSE(vm->hasCustomAvatarColorwayOverride());
  EXPECT_EQ(vm->localAvatarColorHex(), vm->localFactionColorHex());
  h.reopenPreferences();
  vm = h.start();
  EXPECT_FALSE(vm->hasCustomAvatarColorwayOverride());
}

// The first three shakes each lack something: an account, the end of the splash, a listed account.
// Only the fourth has all of it.
TEST_F(SettingsTest, AShakeOpensTheDeveloperToolsOnlyForAListedAccountPastTheSplash) {
  vm->handleDeviceShakeForDeveloperTools();  // no account
  vm->programServices().accounts->setLinkedSession(std::string("dev@tilora.test"));
  vm->handleDeviceShakeForDeveloperTools();  // still on the splash
  EXPECT_FALSE(vm->isShowingDeveloperToolsSheet());
  vm->programServices().accounts->setLinkedSession(std::string("someone@example.test"));
  vm->completeLaunchSplash();
  vm->handleDeviceShakeForDeveloperTools();
  EXPECT_FALSE(vm->isShowingDeveloperToolsSheet());
  // A refused shake gives no touch feedback either; the one that opens the sheet logs a single
  // generic.
  EXPECT_EQ(h.log.take(), Calls{});
  // The shake sees the newly linked account at once, with no event processing in between.
  vm->programServices().accounts->setLinkedSession(std::string("dev@tilora.test"));
  vm->handleDeviceShakeForDeveloperTools();
  EXPECT_TRUE(vm->isShowingDeveloperToolsSheet());
  EXPECT_EQ(h.log.take(), Calls{"generic"});
}

}  // namespace
}  // namespace tilora::app
