/*
 * Checks how colour text is cleaned, split into red, green and blue, and kept apart from the reds
 * reserved for hostile factions. Player and rival colours build on the same normalising step,
 * which falls back on #00E5FF when the text does not have six characters. That fallback is itself
 * a usable player colour, so bad input passes on silently as cyan. The last tests cover the preset
 * type and its two curated palettes.
 */
#include "core/model/faction_color.hpp"

#include <gtest/gtest.h>

#include <set>
#include <unordered_set>

namespace tilora {
namespace {

using Preset = FactionColorPreset;

TEST(FactionColorTest, NormalizeHexTrimsUpperCasesAndNeedsSixCharacters) {
  // Surrounding white space and punctuation are dropped before the length is counted, so
  // "##38bdf8!!" keeps its six characters. Three or seven characters give the default colour;
  // short forms such as "#FFF" are not expanded.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"#e63946", "#E63946"},
      {"e63946", "#E63946"},
      {"  #e63946 \n", "#E63946"},
      {"##38bdf8!!", "#38BDF8"},
      {"ZZZZZZ", "#ZZZZZZ"},  // not checked for hex digits
      {"#FFF", "#00E5FF"},
      {"", "#00E5FF"},
      {"#1234567", "#00E5FF"},
      {"#12 34 56", "#00E5FF"},  // inner characters stay and count
      // Six user-perceived characters, whatever their encoding.
      {"#e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301", "#E\u0301E\u0301E\u0301E\u0301E\u0301E\u0301"},
      // The length is taken after upper-casing, where "ß" becomes "SS".
      {"abcd\u00DF", "#ABCDSS"},
      {"abcde\u00DF", "#00E5FF"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(Preset::normalizeHex(input), expected) << input;
}

TEST(FactionColorTest, RgbComponentsReadTheLeadingHexDigits) {
  // Each pair of digits is divided by 255: 0x80 is 128, giving 128/255, or about 0.502, and not
  // exactly one half.
  EXPECT_EQ(Preset::rgbComponents("#FF8000"), (RGBComponents{1.0, 128.0 / 255.0, 0.0}));
  EXPECT_EQ(Preset::rgbComponents("#00E5FF"), (RGBComponents{0.0, 229.0 / 255.0, 1.0}));
  EXPECT_EQ(Preset::rgbComponents("00e5ff"), (RGBComponents{0.0, 229.0 / 255.0, 1.0}));
  // Digits that stop early give only the value read so far.
  EXPECT_EQ(Preset::rgbComponents("12GG56"), (RGBComponents{0.0, 0.0, 0x12 / 255.0}));
  // The "0x" is read as a number prefix, although it counts towards the six characters. The value
  // is therefore 0x12AB, which leaves red at 0, green at 0x12 and blue at 0xAB.
  EXPECT_EQ(Preset::rgbComponents("0x12AB"), (RGBComponents{0.0, 0x12 / 255.0, 0xAB / 255.0}));
  // Five characters, or six without a leading hex digit, give the default components. Their green
  // is 0.9, while parsing #00E5FF gives 229/255, about 0.898, so the two are not interchangeable
  // in an exact comparison.
  EXPECT_EQ(Preset::rgbComponents("#12345"), Preset::defaultComponents);
  EXPECT_EQ(Preset::rgbComponents("GGGGGG"), Preset::defaultComponents);
  EXPECT_EQ(Preset::rgbComponents(""), (RGBComponents{0.0, 0.9, 1.0}));
}

TEST(FactionColorTest, HostileColoursAreTheReservedRedsAndStrongReds) {
  EXPECT_EQ(Preset::normalizeHex("#ff0000"), "#FF0000");
  EXPECT_TRUE(Preset::isReservedHostileColor("#ff0000"));
  EXPECT_TRUE(Preset::isReservedHostileColor("EF4444"));
  EXPECT_TRUE(Preset::isReservedHostileColor("#dc2626"));
  EXPECT_TRUE(Preset::isReservedHostileColor(Preset::reservedHostileCrimsonHex));
  // Not one of the listed reds above, but strong enough to count: red is 240/255, about 0.94, with
  // green and blue at about 0.06.
  EXPECT_TRUE(Preset::isReservedHostileColor("#F01010"));
  // Red exactly 0.8 fails the strict test.
  EXPECT_FALSE(Preset::isReservedHostileColor("#CC5555"));
  EXPECT_FALSE(Preset::isReservedHostileColor("not a colour"));
  // Covers both palettes entry by entry, so a curated colour added later fails here if it could be
  // mistaken for a hostile one.
  for (const auto* palette : {&Preset::curatedRegionColors(), &Preset::curatedAvatarColorways()}) {
    for (const auto& preset : *palette) EXPECT_FALSE(Preset::isReservedHostileColor(preset.hex())) << preset.id();
  }
}

TEST(FactionColorTest, SanitizedPlayerColourRefusesHostileAndUnusableText) {
  // A hostile red is replaced by the default even though it is well-formed.
  EXPECT_EQ(Preset::sanitizedPlayerColorHex(std::string("#e63946")), "#00E5FF");
  EXPECT_EQ(Preset::sanitizedPlayerColorHex(std::string("#38bdf8")), "#38BDF8");
  EXPECT_EQ(Preset::sanitizedPlayerColorHex(std::nullopt), "#00E5FF");
  EXPECT_EQ(Preset::sanitizedPlayerColorHex(std::string("#FFF")), "#00E5FF");
  // Only the length is checked, in characters, not the digits.
  EXPECT_EQ(Preset::sanitizedPlayerColorHex(std::string("zzzzzz")), "#ZZZZZZ");
  EXPECT_EQ(Preset::sanitizedPlayerColorHex(std::string("\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9")),
            "#\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9");
}

TEST(FactionColorTest, ResolvedRivalColour) {
  // With the last argument true the result is the hostile red, whatever the owner's colour and
  // even when there is none.
  EXPECT_EQ(Preset::resolvedRivalColorHex(std::string("#38bdf8"), "#00E5FF", true), "#E63946");
  EXPECT_EQ(Preset::resolvedRivalColorHex(std::nullopt, "#00E5FF", true), "#E63946");
  EXPECT_EQ(Preset::resolvedRivalColorHex(std::nullopt, "#00E5FF", false), std::nullopt);
  // No colour is returned when the owner's, once normalised, equals the second argument, or when
  // it is a reserved red as in the next case. Callers must handle nullopt.
  EXPECT_EQ(Preset::resolvedRivalColorHex(std::string("#38bdf8"), "#38BDF8", false), std::nullopt);
  EXPECT_EQ(Preset::resolvedRivalColorHex(std::string("#EF4444"), "#00E5FF", false), std::nullopt);
  EXPECT_EQ(Preset::resolvedRivalColorHex(std::string("38bdf8"), "#00E5FF", false), "#38BDF8");
  // Unusable owner text normalises to the default colour.
  EXPECT_EQ(Preset::resolvedRivalColorHex(std::string("??"), "#10B981", false), "#00E5FF");
  EXPECT_EQ(Preset::resolvedRivalColorHex(std::string("??"), "#00E5FF", false), std::nullopt);
}

TEST(FactionColorTest, PresetStoresUpperCaseHexAndComponents) {
  const Preset preset("emerald", "Emerald", "#10b981");
  EXPECT_EQ(preset.hex(), "#10B981");
  EXPECT_EQ(preset.r(), 16.0 / 255.0);
  EXPECT_EQ(preset.g(), 185.0 / 255.0);
  EXPECT_EQ(preset.b(), 129.0 / 255.0);
  EXPECT_EQ(preset, Preset("emerald", "Emerald", "#10B981"));
  // The name takes part in equality, not just the id and colour.
  EXPECT_NE(preset, Preset("emerald", "Emerald Ranger", "#10B981"));
  EXPECT_EQ(std::hash<Preset>{}(preset), std::hash<Preset>{}(Preset("emerald", "Emerald", "#10B981")));
}

TEST(FactionColorTest, Palettes) {
  const auto& regions = Preset::curatedRegionColors();
  // A fatal check, because indexing below would read past the end of a shorter palette.
  ASSERT_EQ(regions.size(), 14u);
  EXPECT_EQ(regions.front(), Preset("cyan", "Electric Cyan", "#00E5FF"));
  EXPECT_EQ(regions[7], Preset("orange", "Solar Amber", "#F97316"));
  EXPECT_EQ(regions.back(), Preset("silver", "Silver Frost", "#CBD5E1"));
  const auto& avatars = Preset::curatedAvatarColorways();
  ASSERT_EQ(avatars.size(), 12u);
  EXPECT_EQ(avatars.front(), Preset("avatar-cyan", "Arctic Cyan", "#00E5FF"));
  EXPECT_EQ(avatars[6], Preset("avatar-gold", "Solar Gold", "#F59E0B"));
  EXPECT_EQ(avatars.back(), Preset("avatar-silver", "Silver Frost", "#CBD5E1"));
  std::set<std::string> ids;
  for (const auto& p : regions) ids.insert(p.id());
  for (const auto& p : avatars) ids.insert(p.id());
  // 14 region ids plus 12 avatar ids: the total is reached only if none repeats within or across
  // the palettes.
  EXPECT_EQ(ids.size(), 26u);
  EXPECT_EQ(&Preset::curatedRegionColors(), &regions);  // built once
}

}  // namespace
}  // namespace tilora
