/*
 * Covers the play modes, the navigation stages and the small record that remembers which mode was
 * played last. That record drives the home menu: recording a session start puts a continue entry
 * in front and moves the tutorial to the end. Its JSON form is tested directly, where bad input
 * throws, and through a preference store, where the same kind of damage yields an empty state. The
 * store tests also cover an older key that is read when the current one is absent.
 */
#include "core/clientmodels/home_hub_state.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tilora {
namespace {

// Reduces the menu to its ids in order, so one comparison checks both content and sequence. The id
// of a continue entry includes its mode, as in "continue-soloBattle".
std::vector<std::string> entryIds(const HomeHubState& state) {
  std::vector<std::string> out;
  for (const auto& entry : state.orderedMenuEntries()) out.push_back(id(entry));
  return out;
}

TEST(PlayModeTest, ModesAndCategories) {
  EXPECT_EQ(allCases<GamePlayMode>().size(), 6U);
  // The lookup needs the exact stored text. Anything else gives nullopt and not an exception, so
  // callers have to handle the empty result.
  EXPECT_EQ(enumFromRawValue<GamePlayMode>("soloSandbox"), GamePlayMode::soloSandbox);
  EXPECT_EQ(enumFromRawValue<GamePlayMode>("Sandbox"), std::nullopt);
  EXPECT_EQ(enumFromRawValue<GameModeCategory>("Online"), std::nullopt);

  for (GamePlayMode mode : gamePlayMode::onlineModes()) EXPECT_EQ(category(mode), GameModeCategory::online);
  for (GamePlayMode mode : gamePlayMode::soloModes()) EXPECT_EQ(category(mode), GameModeCategory::solo);
  // Together with the two loops above, this ties the online and solo lists to the total of six
  // modes: a mode added to the enumeration but to neither list breaks the sum.
  EXPECT_EQ(gamePlayMode::onlineModes().size() + gamePlayMode::soloModes().size(), 6U);
  EXPECT_EQ(category(GamePlayMode::onlineSeasonalEras), GameModeCategory::online);
  EXPECT_EQ(category(GamePlayMode::soloAdventure), GameModeCategory::solo);

  // These answers are expected to be the same for each mode. A mode with its own badge, or one
  // that can't be played yet, needs an exception here.
  for (GamePlayMode mode : allCases<GamePlayMode>()) {
    EXPECT_EQ(id(mode), rawValue(mode));
    EXPECT_EQ(continueTitle(mode), "Continue");
    EXPECT_EQ(availabilityBadge(mode), "Live");
    EXPECT_TRUE(isPlayable(mode));
  }
  EXPECT_EQ(displayName(GamePlayMode::soloBattle), "Battle");
  EXPECT_EQ(systemImage(GamePlayMode::soloBattle), "shield.lefthalf.filled");
}

TEST(PlayModeTest, NavigationStages) {
  const AppNavigationStage splash = appNavigationStage::Splash{};
  const AppNavigationStage hub = appNavigationStage::HomeHub{};
  const AppNavigationStage infinite = appNavigationStage::InGame{GamePlayMode::onlineInfinite};
  EXPECT_TRUE(isSplash(splash) && !isHomeHub(splash) && !isInGame(splash));
  EXPECT_TRUE(!isSplash(hub) && isHomeHub(hub) && !isInGame(hub));
  EXPECT_TRUE(isInGame(infinite) && !isSplash(infinite) && !isHomeHub(infinite));
  // Equality looks inside the stage: two InGame stages match when they hold the same mode and
  // differ otherwise.
  EXPECT_EQ(infinite, AppNavigationStage{appNavigationStage::InGame{GamePlayMode::onlineInfinite}});
  EXPECT_NE(infinite, AppNavigationStage{appNavigationStage::InGame{GamePlayMode::soloBattle}});
}

TEST(HomeHubStateTest, MenuOrderFollowsTheLastPlayedMode) {
  HomeHubState state;
  EXPECT_FALSE(state.hasStartedAnyGame());
  // Without a last played mode there is nothing to continue, and the tutorial leads the menu.
  EXPECT_EQ(entryIds(state), (std::vector<std::string>{"tutorial", "online", "solo"}));

  state.recordSessionStart(GamePlayMode::soloBattle, Date(12345.25));
  EXPECT_TRUE(state.hasStartedAnyGame());
  EXPECT_EQ(state.orderedMenuEntries().front(),
            HomeMenuEntryKind{homeMenuEntryKind::ContinueSession{GamePlayMode::soloBattle}});
  EXPECT_EQ(entryIds(state), (std::vector<std::string>{"continue-soloBattle", "online", "solo", "tutorial"}));

  state.reset();
  // Reset must also forget the date, which comparing with a fresh state checks.
  EXPECT_EQ(state, HomeHubState{});
  EXPECT_EQ(entryIds(state).size(), 3U);
}

TEST(HomeHubStateTest, JsonForm) {
  // Unset fields are left out of the document and not written as null, so an untouched state is an
  // empty object.
  EXPECT_EQ(HomeHubState{}.toJson(), Json::object());

  HomeHubState played;
  played.recordSessionStart(GamePlayMode::onlineMatchmaking, Date(700.5));
  const Json j = played.toJson();
  EXPECT_EQ(j, Json::parse(R"({"lastPlayedMode":"onlineMatchmaking","lastPlayedAt":700.5})"));
  EXPECT_EQ(HomeHubState::fromJson(j), played);

  // The mode alone counts as having played. A null date reads like an absent one, and the menu
  // still has its continue entry plus the three standing ones, four in all.
  const auto modeOnly = HomeHubState::fromJson(Json::parse(R"({"lastPlayedMode":"soloSandbox","lastPlayedAt":null})"));
  EXPECT_TRUE(modeOnly.hasStartedAnyGame());
  EXPECT_EQ(modeOnly.lastPlayedAt, std::nullopt);
  EXPECT_EQ(modeOnly.orderedMenuEntries().size(), 4U);

  // Decoding by itself is strict: a mode in the wrong case, an unknown mode or a date given as
  // text throws. Turning that into an empty state is left to load().
  for (const char* bad : {R"({"lastPlayedMode":"SoloSandbox"})", R"({"lastPlayedMode":"Sandbox"})",
                          R"({"lastPlayedMode":"soloBattle","lastPlayedAt":"yesterday"})"}) {
    EXPECT_THROW(HomeHubState::fromJson(Json::parse(bad)), JsonDecodingError) << bad;
  }
}

TEST(HomeHubStateTest, StoredUnderItsKeyWithLegacyFallback) {
  InMemoryPreferenceStore prefs;
  EXPECT_EQ(HomeHubState::load(prefs), HomeHubState{});

  // At this point the current key is still unset, which is what makes load() look at the older
  // one.
  prefs.setData("brevani.homeHubState.v1", R"({"lastPlayedMode":"soloAdventure"})");
  EXPECT_EQ(HomeHubState::load(prefs).lastPlayedMode, GamePlayMode::soloAdventure);

  HomeHubState current;
  current.recordSessionStart(GamePlayMode::onlineInfinite, Date(42));
  current.save(prefs);
  EXPECT_TRUE(prefs.data("tilora.homeHubState.v1").has_value());
  // The current key wins over the older key that was filled above.
  EXPECT_EQ(HomeHubState::load(prefs), current);

  // A damaged document under the current key gives an empty state; the soloAdventure stored
  // earlier under the older key must not come back.
  prefs.setData("tilora.homeHubState.v1", R"({"lastPlayedMode":"chess"})");
  EXPECT_EQ(HomeHubState::load(prefs), HomeHubState{});

  // A number no double holds is a damaged document, not a crash.
  prefs.setData("tilora.homeHubState.v1", R"({"lastPlayedMode":"soloBattle","lastPlayedAt":1e400})");
  EXPECT_EQ(HomeHubState::load(prefs), HomeHubState{});
}

}  // namespace
}  // namespace tilora
