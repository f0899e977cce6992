/*
 * Checks the picker that proposes four places for a home base: three shifted from the player's hex
 * and the exact hex itself. Directions derive from the hex and an installation seed, so tests
 * mostly check distances and relations instead of fixed coordinates. The seed is drawn once and
 * kept in the preference store. Distances are hex steps times the preset's width without an
 * anchor, and great-circle metres between centres with one. An optional predicate can refuse
 * hexes, and the picker then steps to the nearest accepted one.
 */
#include "core/location/safe_origin_picker.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "core/base/preference_store.hpp"
#include "core/base/random.hpp"
#include "core/location/location_sample.hpp"

namespace tilora {
namespace {

// One fixed installation seed makes the proposals repeatable from call to call and from test to
// test.
constexpr std::uint64_t seed = 0x5EED;

// Subtracting axial coordinates turns a proposed hex into its offset from home, so it can be
// compared whatever home is.
HexCoordinate minus(HexCoordinate a, HexCoordinate b) { return {a.q - b.q, a.r - b.r}; }

// The ring-2 hexes that lie between two axial lines.
const std::set<HexCoordinate> ringTwoDiagonals = {{2, -1}, {1, 1}, {-1, 2}, {-2, 1}, {-1, -1}, {1, -2}};

TEST(SafeOriginPickerTest, OptionsWithoutAnchor) {
  const HexCoordinate home{7, -3};
  // The order of the result is part of the contract: neighborhood, park, plaza, exact. The other
  // tests here pick options by these indices.
  const auto options = SafeOriginPicker::generateOptions(home, std::nullopt, HexGridScalePreset::canonical, seed);
  ASSERT_EQ(options.size(), 4u);
  // This is the canonical circumradius of 30 times the square root of 3. The subtitles cut the
  // fraction off instead of rounding: 51.96 reads ~51m, and twice the width, 103.92, reads ~103m.
  const double width = 51.96152422706631;

  const SafeOriginOption& neighborhood = options[0];
  EXPECT_EQ(neighborhood.id, "safe-origin-neighborhood");
  EXPECT_EQ(neighborhood.title, "Neighborhood Offset (Recommended)");
  EXPECT_EQ(neighborhood.subtitle, "Offsets your base ~51m away so your exact physical residence is never exposed.");
  EXPECT_EQ(neighborhood.coordinate.distance(home), 1);
  EXPECT_EQ(neighborhood.type, SafeOriginType::offsetNeighborhood);
  EXPECT_EQ(neighborhood.offsetDistanceMeters, width);
  EXPECT_TRUE(neighborhood.isPrivacySafe);
  EXPECT_EQ(neighborhood.iconName, "shield.lefthalf.filled");
  EXPECT_EQ(neighborhood.recommendedBadge, "Recommended");

  const SafeOriginOption& park = options[1];
  EXPECT_EQ(park.id, "safe-origin-park");
  EXPECT_EQ(park.title, "Nearby Park / Green Space");
  EXPECT_EQ(park.subtitle, "Anchors your Home Base in a public park or recreational green space ~103m away.");
  EXPECT_EQ(park.type, SafeOriginType::nearbyPark);
  // Without an anchor the distance is the number of hex steps times the width, here two steps. It
  // is not the straight line between the centres, which is shorter for these diagonal hexes.
  EXPECT_EQ(park.offsetDistanceMeters, 2 * width);
  EXPECT_TRUE(park.isPrivacySafe);
  EXPECT_EQ(park.iconName, "tree.fill");
  EXPECT_FALSE(park.recommendedBadge.has_value());

  const SafeOriginOption& plaza = options[2];
  EXPECT_EQ(plaza.id, "safe-origin-plaza");
  EXPECT_EQ(plaza.title, "Civic Plaza / Crossroads");
  EXPECT_EQ(plaza.subtitle, "Anchors your base at a bustling street intersection ~103m away.");
  EXPECT_EQ(plaza.type, SafeOriginType::civicPlaza);
  EXPECT_EQ(plaza.offsetDistanceMeters, 2 * width);
  EXPECT_TRUE(plaza.isPrivacySafe);
  EXPECT_EQ(plaza.iconName, "building.columns.fill");
  EXPECT_FALSE(plaza.recommendedBadge.has_value());

  // Park and plaza lie two hexes away, between the axial lines, on opposite
  // sides of the given hex.
  EXPECT_TRUE(ringTwoDiagonals.contains(minus(park.coordinate, home)));
  // The plaza offset is the park offset negated: if the park lies at {2, -1} from home, the plaza
  // lies at {-2, 1}.
  EXPECT_EQ(minus(plaza.coordinate, home), minus(home, park.coordinate));

  // Compared as a whole, since nothing in this option depends on the seed: it is home itself, at
  // distance 0, and is the one option with isPrivacySafe false.
  const SafeOriginOption& exact = options[3];
  EXPECT_EQ(exact, (SafeOriginOption{"safe-origin-exact", "Exact Residence (Unblurred)",
                                     "Caution: Other players in your shard will see your exact real-world residential "
                                     "location.",
                                     home, SafeOriginType::exactLocation, 0.0, false, "mappin.and.ellipse",
                                     std::nullopt}));
}

TEST(SafeOriginPickerTest, SubtitleDistancesPerPreset) {
  struct Row {
    HexGridScalePreset preset;
    const char *near, *far;
  };
  // The far figure doubles the full width before the fraction is cut off, not the number shown as
  // near. For the standard preset ~77m pairs with ~155m, where doubling 77 would give 154.
  const Row rows[] = {{HexGridScalePreset::canonical, "~51m", "~103m"},
                      {HexGridScalePreset::micro, "~43m", "~86m"},
                      {HexGridScalePreset::standard, "~77m", "~155m"},
                      {HexGridScalePreset::macro, "~147m", "~294m"}};
  for (const auto& row : rows) {
    const auto options = SafeOriginPicker::generateOptions({0, 0}, std::nullopt, row.preset, seed);
    EXPECT_NE(options[0].subtitle.find(row.near), std::string::npos) << options[0].subtitle;
    EXPECT_NE(options[1].subtitle.find(row.far), std::string::npos) << options[1].subtitle;
    EXPECT_NE(options[2].subtitle.find(row.far), std::string::npos) << options[2].subtitle;
    EXPECT_EQ(options[0].offsetDistanceMeters, hexWidthMeters(row.preset));
    EXPECT_NEAR(hexWidthMeters(row.preset), circumradiusMeters(row.preset) * std::sqrt(3.0), 1e-9);
  }
}

// With one published offset, anyone could subtract it from a Home Base and
// find the residence. The directions come from a per-installation seed.
TEST(SafeOriginPickerTest, DirectionsDifferBetweenInstallations) {
  const HexCoordinate home{0, 0};
  std::set<HexCoordinate> neighborhoods, parks;
  // A seeded generator stands for 200 installations, so the set of directions seen is the same on
  // every run.
  SeededRandomSource installations(2024);
  for (int i = 0; i < 200; ++i) {
    const auto options =
        SafeOriginPicker::generateOptions(home, std::nullopt, HexGridScalePreset::canonical, installations.nextBits());
    neighborhoods.insert(options[0].coordinate);
    parks.insert(options[1].coordinate);
    EXPECT_TRUE(ringTwoDiagonals.contains(options[2].coordinate));
  }
  // A neighborhood offset is one step long, so six different hexes mean that every direction
  // occurs. The parks likewise have to cover all six diagonals, or some directions could be ruled
  // out by anyone who knows the scheme.
  EXPECT_EQ(neighborhoods.size(), 6u);
  EXPECT_EQ(parks, ringTwoDiagonals);

  // One installation sees the same proposals for a hex every time.
  EXPECT_EQ(SafeOriginPicker::generateOptions({3, 4}, std::nullopt, HexGridScalePreset::canonical, seed),
            SafeOriginPicker::generateOptions({3, 4}, std::nullopt, HexGridScalePreset::canonical, seed));

  // ...and no single offset holds for every hex of one installation.
  std::set<HexCoordinate> offsets;
  // Eleven different hexes with one seed must give at least two offsets. The hex therefore has to
  // enter the choice together with the seed; otherwise one known pair of home and base would
  // reveal the offset for the rest.
  for (std::int64_t q = -5; q <= 5; ++q) {
    const HexCoordinate hex{q, 2 * q};
    offsets.insert(minus(SafeOriginPicker::defaultSafeOrigin(hex, std::nullopt, HexGridScalePreset::canonical, seed)
                             .coordinate,
                         hex));
  }
  EXPECT_GT(offsets.size(), 1u);
}

TEST(SafeOriginPickerTest, SeedIsDrawnOnceAndStored) {
  InMemoryPreferenceStore preferences;
  SeededRandomSource random(7);
  // The first call finds the store empty, takes one draw and saves it. The result must equal the
  // generator's first output unchanged, so nothing is mixed in on the way.
  const std::uint64_t first = SafeOriginPicker::installationOffsetSeed(preferences, random);
  EXPECT_EQ(first, SeededRandomSource(7).nextBits());
  // The key is spelled out instead of using the constant. If it were renamed, seeds already stored
  // would not be found and each installation would move to new offsets.
  EXPECT_EQ(preferences.integer("tilora.safety.originOffsetSeed.v1"), static_cast<std::int64_t>(first));

  // A generator with another seed shows where the value comes from: getting the first seed back
  // means that it was read from the store, not drawn.
  SeededRandomSource other(99);
  EXPECT_EQ(SafeOriginPicker::installationOffsetSeed(preferences, other), first);

  // A value that is not a number is replaced by a fresh draw.
  InMemoryPreferenceStore damaged;
  damaged.setString(SafeOriginPicker::offsetSeedPreferenceKey, "garbage");
  SeededRandomSource again(7);
  EXPECT_EQ(SafeOriginPicker::installationOffsetSeed(damaged, again), first);
  EXPECT_EQ(damaged.integer(SafeOriginPicker::offsetSeedPreferenceKey), static_cast<std::int64_t>(first));

  // Seeds with the top bit set survive the signed store.
  InMemoryPreferenceStore high;
  // The store holds signed integers, so the seed is converted modulo 2^64 in both directions. A
  // stored -5 comes back as 18446744073709551611, and a negative number must not be mistaken for a
  // missing or damaged one.
  high.setInteger(SafeOriginPicker::offsetSeedPreferenceKey, -5);
  EXPECT_EQ(SafeOriginPicker::installationOffsetSeed(high, other), static_cast<std::uint64_t>(-5));
}

TEST(SafeOriginPickerTest, AnchoredDistancesAreGreatCircleMetresBetweenCentres) {
  const GeoCoordinate anchor{25.75, 0};
  const HexCoordinate home{4, -9};
  const auto canonical = SafeOriginPicker::generateOptions(home, anchor, HexGridScalePreset::canonical, seed);
  // Same home, anchor and seed with a different preset, to show below that the anchored distance
  // and the subtitle do not follow the preset.
  const auto macro = SafeOriginPicker::generateOptions(home, anchor, HexGridScalePreset::macro, seed);
  const double radius = HexCoordinate::hexRadiusMeters();
  for (std::size_t i = 0; i < 3; ++i) {
    // Computed from the same centres with the same function, so the distances can be compared
    // exactly.
    const double expected =
        haversineDistanceMeters(home.centerCoordinate(anchor), canonical[i].coordinate.centerCoordinate(anchor));
    EXPECT_EQ(canonical[i].offsetDistanceMeters, expected) << i;
    EXPECT_EQ(SafeOriginPicker::calculateOffsetDistance(home, canonical[i].coordinate, anchor,
                                                        HexGridScalePreset::standard),
              expected);
    // Once an anchor is known the preset passed in does not matter.
    EXPECT_EQ(macro[i].offsetDistanceMeters, expected) << i;
    EXPECT_EQ(macro[i].subtitle, canonical[i].subtitle) << i;
  }
  // A neighbour is one hex width away, park and plaza three circumradii.
  EXPECT_NEAR(canonical[0].offsetDistanceMeters, radius * std::sqrt(3.0), 0.5);
  // The offset {2, -1} spans sqrt(3) * R * sqrt(4 - 2 + 1) = 3R on a flat grid, less than the two
  // widths (about 3.46R) reported without an anchor. The half metre of tolerance leaves room for
  // measuring on a sphere.
  EXPECT_NEAR(canonical[1].offsetDistanceMeters, 3 * radius, 0.5);
  EXPECT_NEAR(canonical[2].offsetDistanceMeters, 3 * radius, 0.5);
  EXPECT_EQ(canonical[3].offsetDistanceMeters, 0.0);

  // An anchor that is no position is treated as none.
  const GeoCoordinate broken{std::numeric_limits<double>::quiet_NaN(), 0};
  // With a NaN latitude the calculation falls back to steps times the width of the given preset:
  // one step, one micro width. The NaN must not reach the result.
  EXPECT_EQ(SafeOriginPicker::calculateOffsetDistance(home, {home.q + 1, home.r}, broken,
                                                      HexGridScalePreset::micro),
            hexWidthMeters(HexGridScalePreset::micro));
}

TEST(SafeOriginPickerTest, DefaultAndPrivacyTest) {
  // The default is the first option of the full list, so the two entry points must not choose
  // their directions separately.
  for (const HexCoordinate hex : {HexCoordinate{0, 0}, HexCoordinate{-40, 12}}) {
    const auto first = SafeOriginPicker::defaultSafeOrigin(hex, std::nullopt, HexGridScalePreset::micro, seed);
    EXPECT_EQ(first.id, "safe-origin-neighborhood");
    EXPECT_EQ(first, SafeOriginPicker::generateOptions(hex, std::nullopt, HexGridScalePreset::micro, seed).front());
  }
  // The test is plain inequality of hexes. One step away counts as much as thousands, so it says
  // nothing about how far the base is.
  EXPECT_FALSE(SafeOriginPicker::isCoordinatePrivacySafe({3, 3}, {3, 3}));
  EXPECT_TRUE(SafeOriginPicker::isCoordinatePrivacySafe({4, 3}, {3, 3}));
  EXPECT_TRUE(SafeOriginPicker::isCoordinatePrivacySafe({9000, -9000}, {3, 3}));
}

TEST(SafeOriginTypeTest, RawValuesAndNames) {
  EXPECT_EQ(allCases<SafeOriginType>(),
            (std::vector<SafeOriginType>{SafeOriginType::offsetNeighborhood, SafeOriginType::nearbyPark,
                                         SafeOriginType::civicPlaza, SafeOriginType::exactLocation}));
  EXPECT_EQ(rawValue(SafeOriginType::civicPlaza), "civicPlaza");
  EXPECT_EQ(displayName(SafeOriginType::offsetNeighborhood), "Neighborhood Offset");
  EXPECT_EQ(displayName(SafeOriginType::nearbyPark), "Nearby Park / Green Space");
  EXPECT_EQ(displayName(SafeOriginType::civicPlaza), "Civic Plaza / Crossroads");
  EXPECT_EQ(displayName(SafeOriginType::exactLocation), "Exact Physical Location");
  // Raw values are matched with case, and an unknown one gives an empty optional instead of a
  // default type.
  EXPECT_FALSE(enumFromRawValue<SafeOriginType>("ExactLocation").has_value());
}

TEST(SafeOriginOptionTest, Json) {
  const auto options = SafeOriginPicker::generateOptions({2, 5}, std::nullopt, HexGridScalePreset::canonical, seed);
  const Json badged = options[0].toJson();
  EXPECT_EQ(badged["recommendedBadge"], "Recommended");
  EXPECT_EQ(badged["type"], "offsetNeighborhood");
  EXPECT_EQ(badged["coordinate"], options[0].coordinate.toJson());
  EXPECT_EQ(SafeOriginOption::fromJson(json::parse(json::dump(badged))), options[0]);

  Json plain = options[3].toJson();
  // Eight keys are written when there is no badge, the same eight that the loop below removes one
  // by one. The badge key is omitted on writing, but a null is accepted on reading.
  EXPECT_EQ(plain.size(), 8u);
  EXPECT_FALSE(plain.contains("recommendedBadge"));
  EXPECT_EQ(SafeOriginOption::fromJson(plain), options[3]);
  plain["recommendedBadge"] = nullptr;
  EXPECT_EQ(SafeOriginOption::fromJson(plain), options[3]);

  for (const char* key :
       {"id", "title", "subtitle", "coordinate", "type", "offsetDistanceMeters", "isPrivacySafe", "iconName"}) {
    Json missing = options[1].toJson();
    missing.erase(key);
    EXPECT_THROW(SafeOriginOption::fromJson(missing), JsonDecodingError) << key;
  }
  // A type name outside the enum is a decoding error, so an option cannot enter with an unknown
  // type.
  Json wrongType = options[1].toJson();
  wrongType["type"] = "secretBunker";
  EXPECT_THROW(SafeOriginOption::fromJson(wrongType), JsonDecodingError);

  EXPECT_NE(std::hash<SafeOriginOption>{}(options[1]), std::hash<SafeOriginOption>{}(options[2]));
}

}  // namespace
}  // namespace tilora

namespace tilora {
namespace {

// An offset that lands on a hex the base may not stand on (water, a hex
// another player holds) steps to the nearest one it may, never onto the
// exact hex; the others keep their fixed offsets.
TEST(SafeOriginPickerTest, AnOffsetOnWaterStepsToTheNearestPlaceableHex) {
  const HexCoordinate home{0, 0};
  // The proposals made without a predicate serve as the baseline: the park hex to refuse is taken
  // from here, and options not affected by the refusals must still equal these.
  const auto fixed = SafeOriginPicker::generateOptions(home, std::nullopt, HexGridScalePreset::canonical, seed);
  const HexCoordinate park = fixed[1].coordinate;
  struct Case {
    const char* name;
    // Hexes refused, around the park's offset.
    std::set<HexCoordinate> refused;
    // How far from the park's offset the stepped hex lies.
    std::int64_t step;
  };
  std::set<HexCoordinate> ringOne, lake;
  for (const HexCoordinate& h : park.hexesWithin(1)) ringOne.insert(h);
  // A lake of radius 2 around the park reaches home, which lies two steps from it. The nearest hex
  // outside is three steps away, hence the step of 3 in the last case.
  for (const HexCoordinate& h : park.hexesWithin(2)) lake.insert(h);
  for (const Case& c : {Case{"land everywhere", {}, 0}, Case{"the park hex is water", {park}, 1},
                        Case{"a lake around the park", lake, 3}}) {
    const auto options = SafeOriginPicker::generateOptions(
        home, std::nullopt, HexGridScalePreset::canonical, seed,
        [&](HexCoordinate h) { return !c.refused.contains(h); });
    ASSERT_EQ(options.size(), 4u) << c.name;
    const SafeOriginOption& stepped = options[1];
    EXPECT_EQ(stepped.id, "safe-origin-park");
    EXPECT_FALSE(c.refused.contains(stepped.coordinate)) << c.name;
    // The exact distance shows that the search takes a nearest accepted hex, not just any accepted
    // one further out.
    EXPECT_EQ(stepped.coordinate.distance(park), c.step) << c.name;
    EXPECT_NE(stepped.coordinate, home) << c.name;
    // Its distance and subtitle follow the hex it stands on.
    const double width = hexWidthMeters(HexGridScalePreset::canonical);
    // There is no anchor, so the distance is again steps times width, now counted from home to the
    // hex the option moved to. Keeping the old offset's distance would make the text wrong.
    EXPECT_EQ(stepped.offsetDistanceMeters, static_cast<double>(stepped.coordinate.distance(home)) * width) << c.name;
    const std::string metres = "~" + std::to_string(static_cast<std::int64_t>(stepped.offsetDistanceMeters)) + "m";
    EXPECT_NE(stepped.subtitle.find(metres), std::string::npos) << c.name << ": " << stepped.subtitle;
    // The neighbourhood and plaza offsets were on land.
    for (std::size_t i : {0u, 2u}) {
      // The lake can also cover the neighborhood hex, which lies one step from home, depending on
      // the direction the seed gives. Such an option has to move as well, so only those whose
      // offset was accepted are compared with the baseline.
      if (!c.refused.contains(fixed[i].coordinate)) {
        EXPECT_EQ(options[i], fixed[i]) << c.name << " " << i;
      }
    }
    EXPECT_EQ(options[3], fixed[3]) << c.name;
  }

  // The exact hex is never a step's end, even when it is the only land near.
  const auto island = SafeOriginPicker::generateOptions(home, std::nullopt, HexGridScalePreset::canonical, seed,
                                                        [&](HexCoordinate h) { return h == home; });
  // Every hex but home is refused, and home is excluded from the search, so no step is possible.
  // The options then keep their original offsets, although the predicate refuses them, and the
  // list still has its places filled.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(island[i], fixed[i]) << i;
}

}  // namespace
}  // namespace tilora
