/*
 * Checks the settings options: the texts and numbers they are stored as, the values they stand
 * for, and the rules that pick the colour of a rival's tiles. Storage is tested in both directions
 * and with input that must be refused. The colour rules depend on the palette mode, the owner's
 * colour, the player's colour and the relation. An empty result means that the tint of the
 * relation is used instead.
 */
#include "core/clientmodels/settings_options.hpp"
#include "core/model/faction_color.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tilora {
namespace {

// Takes each case of an enum through its raw text and through JSON and expects the same value
// back. The raw text is added to the message, since a failure inside the loop would otherwise not
// tell which case it was.
template <class E>
void expectRawValuesRoundTrip() {
  for (E value : allCases<E>()) {
    const std::string raw(rawValue(value));
    EXPECT_EQ(enumFromRawValue<E>(raw), value) << raw;
    EXPECT_EQ(json::decode<E>(json::encode(value)), value) << raw;
  }
}

TEST(SettingsOptionsTest, RawValuesAreTheStoredTexts) {
  // A round trip still passes if a text changes for reading and writing alike, but settings
  // already stored would then no longer load. The literals further down guard against that for
  // some cases.
  expectRawValuesRoundTrip<SettingsCategory>();
  expectRawValuesRoundTrip<GraphicsQualityPreset>();
  expectRawValuesRoundTrip<PrismHeightScale>();
  expectRawValuesRoundTrip<HapticIntensity>();
  expectRawValuesRoundTrip<ColorblindPaletteMode>();
  expectRawValuesRoundTrip<HUDScaleOption>();
  expectRawValuesRoundTrip<TileInspectorDefaultMode>();
  expectRawValuesRoundTrip<OnlinePresenceVisibility>();
  expectRawValuesRoundTrip<MatchmakingRegionPreference>();

  // The two `auto` cases keep their stored text.
  EXPECT_EQ(rawValue(TileInspectorDefaultMode::automatic), "auto");
  EXPECT_EQ(rawValue(MatchmakingRegionPreference::automatic), "auto");
  // The text is matched as it stands, capitals included. The plain lookup answers with an empty
  // optional, while JSON decoding throws on the same text.
  EXPECT_EQ(enumFromRawValue<SettingsCategory>("General"), std::nullopt);
  EXPECT_THROW(json::decode<SettingsCategory>(Json("General")), JsonDecodingError);
  EXPECT_EQ(title(SettingsCategory::online), "Online & Profile");
  EXPECT_EQ(title(SettingsCategory::experience), "Graphics & Feel");
}

TEST(SettingsOptionsTest, FrameRateCapIsAnInteger) {
  EXPECT_EQ(frameRateCap::fromRawValue(30), FrameRateCap::fps30);
  EXPECT_EQ(frameRateCap::fromRawValue(60), FrameRateCap::fps60);
  EXPECT_EQ(frameRateCap::fromRawValue(45), std::nullopt);
  EXPECT_EQ(displayName(FrameRateCap::fps30), "30 FPS");
  EXPECT_EQ(displayName(FrameRateCap::fps60), "60 FPS");
  // One second divided by the rate, rounded to the nearest nanosecond: 33333333.3 goes down and
  // 16666666.7 goes up. Plain integer division would give 16666666 for 60.
  EXPECT_EQ(frameDurationNanoseconds(FrameRateCap::fps30), 33333333U);
  EXPECT_EQ(frameDurationNanoseconds(FrameRateCap::fps60), 16666667U);

  EXPECT_EQ(json::encode(FrameRateCap::fps30), Json(30));
  EXPECT_EQ(json::decode<FrameRateCap>(Json(60)), FrameRateCap::fps60);
  EXPECT_THROW(json::decode<FrameRateCap>(Json(45)), JsonDecodingError);
  // The cap is stored as a number, so the same digits in a string are refused.
  EXPECT_THROW(json::decode<FrameRateCap>(Json("30")), JsonDecodingError);
}

TEST(SettingsOptionsTest, PresetsAndOptionValues) {
  // There is one preset more than the player can select, so a menu has to use selectablePresets()
  // and not allCases.
  EXPECT_EQ(allCases<GraphicsQualityPreset>().size(), 4U);
  EXPECT_EQ(graphicsQualityPreset::selectablePresets(),
            (std::vector{GraphicsQualityPreset::low, GraphicsQualityPreset::balanced, GraphicsQualityPreset::high}));
  EXPECT_EQ(displayName(GraphicsQualityPreset::low), "Battery Saver");
  EXPECT_EQ(displayName(TileInspectorDefaultMode::collapsed), "Compact");
  EXPECT_DOUBLE_EQ(multiplier(PrismHeightScale::subtle), 0.65);
  EXPECT_DOUBLE_EQ(multiplier(PrismHeightScale::tall), 1.35);
  EXPECT_FLOAT_EQ(scalar(HapticIntensity::light), 0.55F);
  EXPECT_FLOAT_EQ(scalar(HapticIntensity::medium), 0.8F);

  // Allies-only presence still needs the heartbeat, as without it the allies would see nothing
  // either.
  EXPECT_TRUE(shouldBroadcastHeartbeat(OnlinePresenceVisibility::everyone));
  EXPECT_TRUE(shouldBroadcastHeartbeat(OnlinePresenceVisibility::alliesOnly));
  EXPECT_FALSE(shouldBroadcastHeartbeat(OnlinePresenceVisibility::appearOffline));

  // The second argument matters for automatic alone. The two fixed modes are each tested with the
  // value that would give the opposite answer.
  EXPECT_TRUE(resolvesExpanded(TileInspectorDefaultMode::automatic, true));
  EXPECT_FALSE(resolvesExpanded(TileInspectorDefaultMode::automatic, false));
  EXPECT_FALSE(resolvesExpanded(TileInspectorDefaultMode::collapsed, true));
  EXPECT_TRUE(resolvesExpanded(TileInspectorDefaultMode::expanded, false));
}

TEST(SettingsOptionsTest, ColourVisionPalettesIgnoreTheOwnerColour) {
  using R = DiplomaticRelation;
  const auto mode = ColorblindPaletteMode::deuteranopia;
  // The three friendly relations share one colour, and the result is the same whether an owner
  // colour is given or not. Friendly, neutral and hostile remain three distinct colours.
  EXPECT_EQ(resolvedRivalColorHex(mode, "#123456", "#00E5FF", R::pact), "#0072B2");
  EXPECT_EQ(resolvedRivalColorHex(mode, std::nullopt, "#00E5FF", R::coalitionAlly), "#0072B2");
  EXPECT_EQ(resolvedRivalColorHex(mode, "#123456", "#00E5FF", R::tradePartner), "#0072B2");
  EXPECT_EQ(resolvedRivalColorHex(mode, "#123456", "#00E5FF", R::neutral), "#F0E442");
  EXPECT_EQ(resolvedRivalColorHex(mode, "#123456", "#00E5FF", R::hostile), "#D55E00");
  EXPECT_EQ(resolvedRivalColorHex(ColorblindPaletteMode::tritanopia, std::nullopt, "#00E5FF", R::neutral),
            "#F59E0B");
}

TEST(SettingsOptionsTest, StandardPaletteKeepsASafeOwnerColour) {
  struct Case {
    std::optional<std::string> owner;
    std::string local;
    DiplomaticRelation relation;
    std::optional<std::string> expected;
  };
  using R = DiplomaticRelation;
  // A hostile owner is red whatever its own colour. Otherwise an owner's colour is refused if it
  // is missing, equal or close to that red, or equal to the player's colour. Comparison ignores
  // case and a missing "#", and an accepted colour comes back normalised: "8b5cf6" becomes
  // "#8B5CF6".
  const Case cases[] = {
      {std::nullopt, "#00E5FF", R::hostile, "#E63946"},
      {"#14B8A6", "#00E5FF", R::hostile, "#E63946"},
      {std::nullopt, "#00E5FF", R::neutral, std::nullopt},
      {"#e63946", "#00E5FF", R::neutral, std::nullopt},
      {"#F01010", "#00E5FF", R::pact, std::nullopt},  // strongly red
      {"#3b82f6", "#3B82F6", R::neutral, std::nullopt},
      {"3B82F6", "#3B82F6", R::tradePartner, std::nullopt},
      {"8b5cf6", "#00E5FF", R::neutral, "#8B5CF6"},
      {"#14B8A6", "#00E5FF", R::coalitionAlly, "#14B8A6"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resolvedRivalColorHex(ColorblindPaletteMode::standard, c.owner, c.local, c.relation), c.expected)
        << c.owner.value_or("<none>") << " vs " << c.local << " " << rawValue(c.relation);
  }
}

TEST(SettingsOptionsTest, AStandardRivalKeepsAMinimumDistanceFromThePlayersColour) {
  using R = DiplomaticRelation;
  // expected is empty where the relation tint should be drawn, and holds a colour where the owner
  // keeps its own or gets a substitute.
  struct Case {
    std::string owner;
    std::string local;
    DiplomaticRelation relation;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      // Gold beside the player's orange, neutral: the neutral tint is orange
      // too, so the nearest region colour that stands apart.
      {"#F59E0B", "#F97316", R::neutral, "#FACC15"},
      // The same rival in a pact is drawn in the pact's teal.
      {"#F59E0B", "#F97316", R::pact, std::nullopt},
      // Sky beside the default cyan; coalition tint is cyan-like as well.
      {"#38BDF8", "#00E5FF", R::coalitionAlly, "#3B82F6"},
      // Far enough apart: each keeps its own.
      {"#FACC15", "#F97316", R::neutral, "#FACC15"},
      {"#14B8A6", "#00E5FF", R::neutral, "#14B8A6"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resolvedRivalColorHex(ColorblindPaletteMode::standard, c.owner, c.local, c.relation), c.expected)
        << c.owner << " vs " << c.local << " " << rawValue(c.relation);
  }
  // Whatever the two, a colour the board is given stands apart from the player's.
  for (const auto& local : FactionColorPreset::curatedRegionColors()) {
    // Includes pairs where both have the same colour, which is the hardest case: the owner's
    // colour can't be kept and something else must be found.
    for (const auto& owner : FactionColorPreset::curatedRegionColors()) {
      // Hostile is left out because its colour is fixed and doesn't move away from the player's.
      for (const R relation : {R::neutral, R::pact, R::tradePartner, R::coalitionAlly}) {
        const auto drawn = resolvedRivalColorHex(ColorblindPaletteMode::standard, owner.hex(), local.hex(), relation);
        // An empty result is resolved to the relation tint before measuring. Falling back is thus
        // accepted only where the tint itself is far enough from the player's colour.
        const std::string shown = drawn.value_or(std::string(relationBoardColorHex(relation)));
        EXPECT_GE(FactionColorPreset::perceptualDistance(shown, local.hex()),
                  FactionColorPreset::minimumFactionColorDistance)
            << owner.id() << " for " << local.id() << " " << rawValue(relation) << " shows " << shown;
      }
    }
  }
}

TEST(SettingsOptionsTest, PerceptualDistanceOfColours) {
  // White against black gives the scale on which minimumFactionColorDistance is to be read. The
  // tolerance allows for rounding in the colour conversion.
  EXPECT_NEAR(FactionColorPreset::perceptualDistance("#FFFFFF", "#000000"), 100, 0.01);
  // The same colour in another notation must be at exactly zero, so neither case nor the "#" may
  // affect the distance.
  EXPECT_EQ(FactionColorPreset::perceptualDistance("#f97316", "F97316"), 0);
  // Orange and gold, next to each other in the palette, pass for one.
  EXPECT_LT(FactionColorPreset::perceptualDistance("#F97316", "#F59E0B"),
            FactionColorPreset::minimumFactionColorDistance);
}

}  // namespace
}  // namespace tilora
