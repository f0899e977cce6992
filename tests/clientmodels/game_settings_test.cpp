/*
 * Exercises the settings record along its two paths: out to a preference store as one JSON
 * document with five groups, and back in again. Some tests save a record and inspect the raw JSON;
 * others put hand-written text under the same key and load it. Loading falls back at two levels: a
 * missing or null key takes its own default, while a malformed value discards the whole record.
 * The remaining tests stay in memory and cover graphics presets, the values derived from settings,
 * and resets. Each test builds its own store, so they can run in any order.
 */
#include "core/clientmodels/game_settings.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tilora {
namespace {

// Goes around save() and puts raw text under the key that load() reads, which lets a test supply
// documents save() would not write.
void store(PreferenceStore& prefs, const std::string& document) {
  prefs.setData(GameSettings::userDefaultsKey, document);
}

// Changes at least one field in each of the five groups. A group that gets lost while saving, or
// reset by mistake, then differs from the defaults and fails a comparison; a new group needs a
// changed field here too.
GameSettings customised() {
  GameSettings s;
  s.general.confirmWarDeclaration = false;
  s.accessibility.colorblindMode = ColorblindPaletteMode::deuteranopia;
  s.accessibility.hudScale = HUDScaleOption::large;
  s.interface.inspectorDefaultMode = TileInspectorDefaultMode::collapsed;
  s.interface.showBuildWatermark = false;
  s.online.presenceVisibility = OnlinePresenceVisibility::appearOffline;
  s.online.preferredRegion = MatchmakingRegionPreference::asiaPacific;
  s.online.favoriteRegions = {"eu-west", "ap-south"};
  // This one call moves four fields off their defaults: the preset name, the cap (60 to 30),
  // shadows and ambient animations.
  s.experience.applyGraphicsPreset(GraphicsQualityPreset::low);
  s.experience.prismHeightScale = PrismHeightScale::tall;
  s.experience.hapticIntensity = HapticIntensity::strong;
  return s;
}

TEST(GameSettingsTest, EmptyStoreLoadsTheDefaults) {
  InMemoryPreferenceStore prefs;
  const GameSettings s = GameSettings::load(prefs);
  // Comparing with a default-constructed record would still pass if a default were changed,
  // because both sides would change together. The literal checks below pin the values themselves.
  EXPECT_EQ(s, GameSettings{});

  EXPECT_TRUE(s.general.walkAutoClaimUnderfoot && s.general.walkAutoFollowCamera &&
              s.general.confirmWarDeclaration && s.general.confirmDemolishBuilding);
  EXPECT_EQ(s.accessibility.colorblindMode, ColorblindPaletteMode::standard);
  // Joined with ||, so the check passes when all three flags are off.
  EXPECT_FALSE(s.accessibility.reduceMotion || s.accessibility.highContrastBorders ||
               s.accessibility.largerTileLabels);
  EXPECT_EQ(s.accessibility.hudScale, HUDScaleOption::standard);
  EXPECT_TRUE(s.interface.enableInspectorSwipeGestures);
  EXPECT_EQ(s.interface.inspectorDefaultMode, TileInspectorDefaultMode::automatic);
  EXPECT_TRUE(s.interface.showResourceIconsOnMap);
  EXPECT_FALSE(s.interface.showCameraPitchShortcut);
  EXPECT_TRUE(s.interface.showBuildWatermark);
  EXPECT_EQ(s.online.presenceVisibility, OnlinePresenceVisibility::everyone);
  EXPECT_EQ(s.online.preferredRegion, MatchmakingRegionPreference::automatic);
  EXPECT_TRUE(s.online.allowTradeRouteProposals && s.online.allowAllianceInvites && s.online.crossPlayEnabled);
  EXPECT_TRUE(s.online.favoriteRegions.empty());
  // The default cap of 60 with shadows and ambient animations on matches the high preset, so a
  // sync on untouched settings leaves the preset at high.
  EXPECT_EQ(s.experience.graphicsPreset, GraphicsQualityPreset::high);
  EXPECT_EQ(s.experience.frameRateCap, FrameRateCap::fps60);
  EXPECT_TRUE(s.experience.shadowsEnabled && s.experience.ambientAnimationsEnabled);
  EXPECT_EQ(s.experience.prismHeightScale, PrismHeightScale::standard);
  EXPECT_EQ(s.experience.hapticIntensity, HapticIntensity::medium);
  EXPECT_TRUE(s.experience.uiClickSoundsEnabled && s.experience.combatAlertSoundsEnabled);
}

TEST(GameSettingsTest, SaveWritesEveryKeyInTheStoredForm) {
  InMemoryPreferenceStore prefs;
  customised().save(prefs);
  // Dereferencing the optional relies on the save just above having stored bytes under the key.
  const Json j = json::parse(*prefs.data(GameSettings::userDefaultsKey));

  // The counts include fields still at their default: customised() changes one field of general,
  // yet four keys are expected. Adding a setting to a group means raising its count here.
  EXPECT_EQ(j.at("general").size(), 4U);
  EXPECT_EQ(j.at("accessibility").size(), 5U);
  EXPECT_EQ(j.at("interface").size(), 5U);
  EXPECT_EQ(j.at("online").size(), 6U);
  EXPECT_EQ(j.at("experience").size(), 8U);
  EXPECT_EQ(j["accessibility"]["colorblindMode"], "deuteranopia");
  EXPECT_EQ(j["interface"]["inspectorDefaultMode"], "collapsed");
  EXPECT_EQ(j["online"]["presenceVisibility"], "appearOffline");
  EXPECT_EQ(j["online"]["favoriteRegions"], Json::array({"eu-west", "ap-south"}));
  EXPECT_EQ(j["experience"]["graphicsPreset"], "low");
  // The cap is the only option stored as a number.
  EXPECT_EQ(j["experience"]["frameRateCap"], 30);

  // Saving again under the same key replaces the earlier document, so "collapsed" must have given
  // way to "auto" below.
  GameSettings defaults;
  defaults.save(prefs);
  const Json d = json::parse(*prefs.data(GameSettings::userDefaultsKey));
  // The stored text differs from the enumerator name here: automatic is written as "auto". Stored
  // records depend on that text, not on the C++ name.
  EXPECT_EQ(d["interface"]["inspectorDefaultMode"], "auto");
  EXPECT_EQ(d["online"]["preferredRegion"], "auto");
  EXPECT_EQ(d["experience"]["frameRateCap"], 60);
}

TEST(GameSettingsTest, RoundTripThroughTheStore) {
  InMemoryPreferenceStore prefs;
  // A default record would prove little here, since a load that failed and fell back to defaults
  // would compare equal to it.
  const GameSettings original = customised();
  original.save(prefs);
  EXPECT_EQ(GameSettings::load(prefs), original);
}

// A store whose disk can fill up.
class FillingStore final : public PreferenceStore {
 public:
  // Starts out false so that a first record can be stored; the test then switches it on to make
  // later writes fail.
  bool full = false;

 protected:
  // Throwing from this hook is how a failed write reaches the caller of save(). The value stays
  // unnamed because just the key is needed for the error.
  void persist(const std::string& key, const PreferenceValue*) override {
    if (full) throw PreferenceWriteError(key, "No space left on device");
  }
};

TEST(GameSettingsTest, AFailedSaveIsPassedOnAndKeepsTheStoredRecord) {
  FillingStore prefs;
  const GameSettings original = customised();
  original.save(prefs);
  prefs.full = true;
  GameSettings changed = original;
  // Makes the second record differ from the stored one, so the final load can tell which of the
  // two the store holds.
  changed.accessibility.reduceMotion = true;
  // Two things are expected of the failure: save() lets the exception through, and the store still
  // answers with the record from before.
  EXPECT_THROW(changed.save(prefs), PreferenceWriteError);
  EXPECT_EQ(GameSettings::load(prefs), original);
}

TEST(GameSettingsTest, MissingAndNullKeysTakeOnlyTheirOwnDefaults) {
  InMemoryPreferenceStore prefs;
  // Covers a null key, an absent key, a null group (online), absent groups (interface, experience)
  // and a group the settings don't know. The false values beside the null ones must survive:
  // walkAutoClaimUnderfoot falls back to true while walkAutoFollowCamera stays false.
  store(prefs,
        R"({"general":{"walkAutoClaimUnderfoot":null,"walkAutoFollowCamera":false,"confirmWarDeclaration":false},
            "accessibility":{"reduceMotion":null,"hudScale":"large"},
            "online":null,"unknownGroup":{"x":1}})");
  const GameSettings s = GameSettings::load(prefs);

  EXPECT_TRUE(s.general.walkAutoClaimUnderfoot);
  EXPECT_FALSE(s.general.walkAutoFollowCamera);
  EXPECT_FALSE(s.general.confirmWarDeclaration);
  EXPECT_TRUE(s.general.confirmDemolishBuilding);
  EXPECT_FALSE(s.accessibility.reduceMotion);
  EXPECT_EQ(s.accessibility.hudScale, HUDScaleOption::large);
  EXPECT_EQ(s.interface, InterfaceGameSettings{});
  EXPECT_EQ(s.online, OnlineMultiplayerSettings{});
  EXPECT_EQ(s.experience, ExperienceGameSettings{});
}

// One bad value anywhere throws away the valid groups too.
TEST(GameSettingsTest, AnyMalformedValueLoadsTheWholeRecordAsDefaults) {
  // Valid, and different from the default of true. If loading kept the good group and dropped just
  // the bad one, the comparison with the defaults would fail.
  const std::string validGeneral = R"("general":{"walkAutoClaimUnderfoot":false})";
  // Each fragment has one fault: a cap that is not offered, a cap given as text, an unknown option
  // name, a name in the wrong case, text or a number for a boolean, a number among region names,
  // and text where a group object belongs.
  const char* broken[] = {
      R"("experience":{"frameRateCap":45})",
      R"("experience":{"frameRateCap":"60"})",
      R"("accessibility":{"hudScale":"huge"})",
      R"("accessibility":{"hudScale":"Large"})",
      R"("interface":{"showBuildWatermark":"yes"})",
      R"("interface":{"showBuildWatermark":1})",
      R"("online":{"favoriteRegions":["eu",3]})",
      R"("online":"everyone")",
  };
  for (const char* part : broken) {
    InMemoryPreferenceStore prefs;
    // The first pass, for example, stores
    // {"general":{"walkAutoClaimUnderfoot":false},"experience":{"frameRateCap":45}}. The fragment
    // is printed on failure to show which pass broke.
    store(prefs, "{" + validGeneral + "," + part + "}");
    EXPECT_EQ(GameSettings::load(prefs), GameSettings{}) << part;
  }

  // These fail before any single setting matters: text that isn't JSON, a list instead of an
  // object, a document cut short, and 1e400, which is beyond the range of a double (about
  // 1.8e308). Each must end in defaults, not in an exception leaving load().
  for (const char* document : {"not json", "[]", "{\"general\":", "{\"general\":{\"mapPitch\":1e400}}"}) {
    InMemoryPreferenceStore prefs;
    store(prefs, document);
    EXPECT_EQ(GameSettings::load(prefs), GameSettings{}) << document;
    // Loading neither repairs nor erases a document it can't read.
    EXPECT_EQ(prefs.data(GameSettings::userDefaultsKey), document) << "stored bytes stay until the next save";
  }
}

TEST(GameSettingsTest, AStoredValueThatIsNotBytesLoadsDefaults) {
  InMemoryPreferenceStore prefs;
  // The text itself is a valid record with a non-default value, so getting defaults back shows
  // that load() accepts the entry as data and not as a string.
  prefs.setString(GameSettings::userDefaultsKey, R"({"general":{"walkAutoClaimUnderfoot":false}})");
  EXPECT_EQ(GameSettings::load(prefs), GameSettings{});
  prefs.setInteger(GameSettings::userDefaultsKey, 7);
  EXPECT_EQ(GameSettings::load(prefs), GameSettings{});
}

TEST(GameSettingsTest, LoadKeepsAPresetThatNoLongerMatchesItsKnobs) {
  InMemoryPreferenceStore prefs;
  // A cap of 30 with shadows and ambient animations at their default of on fits no preset, and a
  // sync would turn high into custom. Load must not run that sync; it returns the preset name as
  // stored.
  store(prefs, R"({"experience":{"graphicsPreset":"high","frameRateCap":30}})");
  const GameSettings s = GameSettings::load(prefs);
  EXPECT_EQ(s.experience.graphicsPreset, GraphicsQualityPreset::high);
  EXPECT_EQ(s.experience.frameRateCap, FrameRateCap::fps30);
}

TEST(GameSettingsTest, ApplyingAPresetSetsItsKnobs) {
  ExperienceGameSettings e;
  e.applyGraphicsPreset(GraphicsQualityPreset::low);
  EXPECT_EQ(e.frameRateCap, FrameRateCap::fps30);
  EXPECT_FALSE(e.shadowsEnabled);
  EXPECT_FALSE(e.ambientAnimationsEnabled);
  // Deriving the preset from the knobs that low has just set has to lead back to low, otherwise
  // applying and syncing would disagree.
  e.syncPresetFromCustomKnobs();
  EXPECT_EQ(e.graphicsPreset, GraphicsQualityPreset::low);

  // Runs on the object that low has already changed, so balanced has to set all three knobs itself
  // and can't lean on their defaults.
  e.applyGraphicsPreset(GraphicsQualityPreset::balanced);
  EXPECT_EQ(e.frameRateCap, FrameRateCap::fps60);
  EXPECT_TRUE(e.shadowsEnabled && e.ambientAnimationsEnabled);

  ExperienceGameSettings c;
  c.shadowsEnabled = false;
  c.prismHeightScale = PrismHeightScale::subtle;
  // Copied before the call and altered in the preset name alone: applying custom must leave the
  // knobs, here shadows off and subtle height, as the player set them.
  ExperienceGameSettings expected = c;
  expected.graphicsPreset = GraphicsQualityPreset::custom;
  c.applyGraphicsPreset(GraphicsQualityPreset::custom);
  EXPECT_EQ(c, expected);
}

TEST(GameSettingsTest, SyncDerivesThePresetFromTheKnobs) {
  // The earlier preset is an input because balanced and high share the same knobs (60, on, on),
  // which the knobs alone can't tell apart.
  struct Case {
    FrameRateCap cap;
    bool shadows;
    bool ambient;
    GraphicsQualityPreset before;
    GraphicsQualityPreset after;
  };
  using P = GraphicsQualityPreset;
  // The rows spell out the rule. 60 with both switches on keeps balanced if that was set and
  // otherwise gives high; 30 with both off gives low whatever came before; the mixed rows give
  // custom.
  const Case cases[] = {
      {FrameRateCap::fps60, true, true, P::balanced, P::balanced},
      {FrameRateCap::fps60, true, true, P::high, P::high},
      {FrameRateCap::fps60, true, true, P::low, P::high},
      {FrameRateCap::fps60, true, true, P::custom, P::high},
      {FrameRateCap::fps30, false, false, P::high, P::low},
      {FrameRateCap::fps30, false, false, P::custom, P::low},
      {FrameRateCap::fps30, false, true, P::low, P::custom},
      {FrameRateCap::fps60, false, true, P::balanced, P::custom},
      {FrameRateCap::fps30, true, true, P::high, P::custom},
  };
  for (const auto& c : cases) {
    ExperienceGameSettings e;
    e.frameRateCap = c.cap;
    e.shadowsEnabled = c.shadows;
    e.ambientAnimationsEnabled = c.ambient;
    e.graphicsPreset = c.before;
    e.syncPresetFromCustomKnobs();
    // The message prints the cap, both switches and the earlier preset, enough to find the failing
    // row.
    EXPECT_EQ(e.graphicsPreset, c.after) << rawValue(c.cap) << c.shadows << c.ambient << rawValue(c.before);
  }

  // Balanced, a knob off and on again, ends at high rather than balanced.
  ExperienceGameSettings e;
  e.applyGraphicsPreset(P::balanced);
  e.shadowsEnabled = false;
  // 60 with shadows off and ambient on fits no preset, so custom overwrites balanced and the
  // earlier choice is forgotten.
  e.syncPresetFromCustomKnobs();
  EXPECT_EQ(e.graphicsPreset, P::custom);
  e.shadowsEnabled = true;
  // The knobs are back at 60, on, on, but the preset before this call is custom, so the result is
  // high.
  e.syncPresetFromCustomKnobs();
  EXPECT_EQ(e.graphicsPreset, P::high);
}

TEST(GameSettingsTest, DerivedSceneNumbers) {
  struct Case {
    GraphicsQualityPreset preset;
    bool shadows;
    int shadowMap;
    int samples;
  };
  using P = GraphicsQualityPreset;
  // The shadow map is 0 when shadows are off or the preset is low, 1024 for balanced and 2048 for
  // high and custom. The sample count depends on the preset alone: 0, 2, 4 and 4.
  const Case cases[] = {
      {P::low, true, 0, 0},          {P::low, false, 0, 0},     {P::balanced, true, 1024, 2},
      {P::balanced, false, 0, 2},    {P::high, true, 2048, 4},  {P::high, false, 0, 4},
      {P::custom, true, 2048, 4},    {P::custom, false, 0, 4},
  };
  for (const auto& c : cases) {
    ExperienceGameSettings e;
    // Set directly and without a sync, so that pairs such as low with shadows on stay as given.
    // With the default cap and ambient setting, a sync would turn that pair into high.
    e.graphicsPreset = c.preset;
    e.shadowsEnabled = c.shadows;
    EXPECT_EQ(e.sceneKitShadowMapDimension(), c.shadowMap) << rawValue(c.preset) << c.shadows;
    EXPECT_EQ(e.sceneKitAntialiasingSamples(), c.samples) << rawValue(c.preset) << c.shadows;
  }
}

TEST(GameSettingsTest, DerivedMultipliersAndAmbientAnimations) {
  GameSettings s;
  EXPECT_DOUBLE_EQ(s.accessibility.borderWidthMultiplier(), 1.0);
  EXPECT_DOUBLE_EQ(s.accessibility.tileLabelScale(), 1.0);
  s.accessibility.highContrastBorders = true;
  s.accessibility.largerTileLabels = true;
  // Switched on, high contrast widens borders to 1.65 times and larger labels scale to 1.25 times;
  // with the flags off both factors are 1.0, which leaves sizes unchanged.
  EXPECT_DOUBLE_EQ(s.accessibility.borderWidthMultiplier(), 1.65);
  EXPECT_DOUBLE_EQ(s.accessibility.tileLabelScale(), 1.25);

  // Ambient animations run when their own switch is on and reduced motion is off. The three checks
  // take both conditions met, then each one broken by itself.
  EXPECT_TRUE(s.effectiveAmbientAnimationsEnabled());
  s.accessibility.reduceMotion = true;
  EXPECT_FALSE(s.effectiveAmbientAnimationsEnabled());
  // Reduced motion is cleared in the next line, so the second false can come just from the
  // animation switch.
  s.experience.ambientAnimationsEnabled = false;
  s.accessibility.reduceMotion = false;
  EXPECT_FALSE(s.effectiveAmbientAnimationsEnabled());
}

TEST(GameSettingsTest, ResetTouchesOnlyTheNamedGroup) {
  const GameSettings base = customised();
  // Walks the enumeration instead of a written list, so a category added later is reset here as
  // well.
  for (SettingsCategory category : allCases<SettingsCategory>()) {
    // A fresh copy for each pass keeps earlier resets from adding up and hiding a group that was
    // touched by mistake.
    GameSettings s = base;
    s.reset(category);
    const GameSettings d;
    // In each pass one group must equal the defaults and the other four the customised values.
    // This works because customised() differs from the defaults in each group.
    EXPECT_EQ(s.general, category == SettingsCategory::general ? d.general : base.general);
    EXPECT_EQ(s.accessibility, category == SettingsCategory::accessibility ? d.accessibility : base.accessibility);
    EXPECT_EQ(s.interface, category == SettingsCategory::interface ? d.interface : base.interface);
    EXPECT_EQ(s.online, category == SettingsCategory::online ? d.online : base.online);
    EXPECT_EQ(s.experience, category == SettingsCategory::experience ? d.experience : base.experience);
  }

  InMemoryPreferenceStore prefs;
  GameSettings s = base;
  s.resetAll();
  s.save(prefs);
  EXPECT_EQ(GameSettings::load(prefs), GameSettings{});
}

}  // namespace
}  // namespace tilora
