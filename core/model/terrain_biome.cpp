/*
 * Gives each terrain biome its labels and resources, and derives the decorative props of a hex
 * from its coordinate. A profile's seed is a scramble of the coordinate alone, and the number,
 * kind and placement of its props are read from bits of that seed, so the same biome and
 * coordinate give the same props each time. JSON reading restores the stored seed and slots
 * instead of deriving them again. The hash functions follow the field order used for JSON.
 */
#include "core/model/terrain_biome.hpp"

#include "core/base/random.hpp"

namespace tilora {

// Lenient about names but not about types: a text that matches no biome becomes grassland, while a
// value that is not a text is a type mismatch.
TerrainBiome JsonCodec<TerrainBiome>::decode(const Json& j) {
  if (!j.is_string()) json_detail::typeMismatch("a text", j);
  // Refers to the text inside j without copying it, which is valid only after the check that j
  // holds a text.
  const auto& text = j.get_ref<const std::string&>();
  // These four names are caught before the general lookup, where one that is no raw value would
  // end up as grassland. "Highlands" therefore reads as cobblestone and is written back under
  // cobblestone's raw value.
  if (text == "Cobblestone" || text == "Hills & Mountains" || text == "Highlands" || text == "Mountains") {
    return TerrainBiome::cobblestone;
  }
  return enumFromRawValue<TerrainBiome>(text).value_or(TerrainBiome::grassland);
}

std::string_view id(TerrainBiome biome) { return rawValue(biome); }
std::string_view displayName(TerrainBiome biome) { return rawValue(biome); }

std::string_view shortName(TerrainBiome biome) {
  switch (biome) {
    case TerrainBiome::forestAndJungle:
      return "Forest";
    case TerrainBiome::lakeAndRiver:
      return "Waterway";
    case TerrainBiome::cobblestone:
      return "Cobblestone";
    case TerrainBiome::beach:
      return "Beach";
    case TerrainBiome::swamp:
      return "Swamp";
    case TerrainBiome::grassland:
      return "Grassland";
    case TerrainBiome::desert:
      return "Desert";
  }
  return {};
}

std::string_view symbolName(TerrainBiome biome) {
  switch (biome) {
    case TerrainBiome::forestAndJungle:
      return "tree.fill";
    case TerrainBiome::lakeAndRiver:
      return "water.waves";
    case TerrainBiome::cobblestone:
      return "square.grid.3x3.fill";
    case TerrainBiome::beach:
      return "beach.umbrella.fill";
    case TerrainBiome::swamp:
      return "humidity.fill";
    case TerrainBiome::grassland:
      return "leaf.fill";
    case TerrainBiome::desert:
      return "sun.max.fill";
  }
  return {};
}

const std::vector<ResourceType>& possibleResources(TerrainBiome biome) {
  // The lists are static because the function returns references: they are built once, on the
  // first call, and stay valid afterwards. Biomes with the same resources share one list.
  static const std::vector<ResourceType> wood{ResourceType::wood};
  static const std::vector<ResourceType> water{ResourceType::water};
  static const std::vector<ResourceType> stone{ResourceType::stone};
  static const std::vector<ResourceType> waterStone{ResourceType::water, ResourceType::stone};
  static const std::vector<ResourceType> waterWood{ResourceType::water, ResourceType::wood};
  switch (biome) {
    case TerrainBiome::forestAndJungle:
    case TerrainBiome::grassland:
      return wood;
    case TerrainBiome::lakeAndRiver:
      return water;
    case TerrainBiome::cobblestone:
    case TerrainBiome::desert:
      return stone;
    case TerrainBiome::beach:
      return waterStone;
    case TerrainBiome::swamp:
      return waterWood;
  }
  // Only a value outside the enumerators gets here; a reference has to be returned, so it yields
  // the wood list.
  return wood;
}

Json BiomePropSlot::toJson() const {
  Json out = Json::object();
  json::put(out, "vertexIndex", vertexIndex);
  json::put(out, "edgeFraction", edgeFraction);
  json::put(out, "kind", kind);
  json::put(out, "scale", scale);
  json::put(out, "rotationDeg", rotationDeg);
  return out;
}

BiomePropSlot BiomePropSlot::fromJson(const Json& j) {
  json::requireObject(j, "BiomePropSlot");
  // Braces evaluate their elements from left to right, so the order has to match the members of
  // BiomePropSlot, not just the key names.
  return {json::require<std::int64_t>(j, "vertexIndex"), json::require<double>(j, "edgeFraction"),
          json::require<BiomePropKind>(j, "kind"), json::require<double>(j, "scale"),
          json::require<double>(j, "rotationDeg")};
}

namespace {

// Only forestAndJungle and grassland use the bit; the other biomes have a single kind of prop.
BiomePropKind propKind(TerrainBiome biome, std::uint64_t lowestBit) {
  switch (biome) {
    case TerrainBiome::forestAndJungle:
      return lowestBit == 0 ? BiomePropKind::pineTree : BiomePropKind::deciduousTree;
    case TerrainBiome::lakeAndRiver:
    case TerrainBiome::swamp:
      return BiomePropKind::waterReeds;
    case TerrainBiome::cobblestone:
      return BiomePropKind::stoneBoulders;
    case TerrainBiome::beach:
      return BiomePropKind::palmTree;
    case TerrainBiome::grassland:
      return lowestBit == 1 ? BiomePropKind::flowerPatch : BiomePropKind::deciduousTree;
    case TerrainBiome::desert:
      return BiomePropKind::desertMesa;
  }
  return BiomePropKind::deciduousTree;
}

}  // namespace

HexBiomeProfile::HexBiomeProfile(TerrainBiome biome_, HexCoordinate coordinate) : biome(biome_) {
  // Unsigned arithmetic wraps the same way on every machine.
  const std::uint64_t h = (static_cast<std::uint64_t>(coordinate.q) * 0x517CC1B727220A95ull) ^
                          (static_cast<std::uint64_t>(coordinate.r) * 0x9E3779B97F4A7C15ull);
  // The biome plays no part in the seed, so changing a tile's biome keeps its seed and the
  // placement of its props and changes only their kind.
  seed = splitMix64Finalizer(h);

  // The lowest bit sets both the kind and the count, which ties them together: a forest has either
  // 2 pine trees or 3 deciduous trees, and grassland either 2 deciduous trees or 3 flower patches.
  const std::uint64_t b = seed & 1;
  const BiomePropKind kind = propKind(biome, b);
  const unsigned slotCount = 2 + static_cast<unsigned>(b);
  propSlots.reserve(slotCount);
  // Each slot reads the seed 8 bits further up than the one before. The largest shift is 24 + 8 *
  // 2 = 40, well inside 64 bits.
  for (unsigned k = 0; k < slotCount; ++k) {
    // A corner index from 0 to 5.
    const auto vertexIndex = static_cast<std::int64_t>((seed >> (4 + 8 * k)) % 6);
    // The remainder runs from 0 to 59, so the fraction lies between 0 and 0.236; a remainder of 30
    // gives 0.30 * 0.4 = 0.12.
    const double edgeFraction = static_cast<double>((seed >> (12 + 8 * k)) % 60) / 100.0 * 0.4;
    // Between 0.8 and 1.19: a remainder of 25 gives 1.05.
    const double scale = static_cast<double>((seed >> (20 + 8 * k)) % 40) / 100.0 + 0.8;
    const double rotationDeg = static_cast<double>((seed >> (24 + 8 * k)) % 360);
    propSlots.emplace_back(vertexIndex, edgeFraction, kind, scale, rotationDeg);
  }
}

Json HexBiomeProfile::toJson() const {
  Json out = Json::object();
  json::put(out, "biome", biome);
  json::put(out, "seed", seed);
  json::put(out, "propSlots", propSlots);
  return out;
}

HexBiomeProfile HexBiomeProfile::fromJson(const Json& j) {
  json::requireObject(j, "HexBiomeProfile");
  // Takes the stored slots as they are, so a saved profile keeps its props even if the derivation
  // in the constructor changes.
  return {json::require<TerrainBiome>(j, "biome"), json::require<std::uint64_t>(j, "seed"),
          json::require<std::vector<BiomePropSlot>>(j, "propSlots")};
}

}  // namespace tilora

namespace {

std::uint64_t biomeFeed(std::uint64_t h, std::uint64_t value) { return tilora::splitMix64(h ^ value); }

// Equality treats the two zeros as equal, so their hashes have to match as well.
std::uint64_t biomeFeedDouble(std::uint64_t h, double value) {
  if (value == 0) value = 0;  // -0.0 and 0.0 hash alike
  return biomeFeed(h, std::hash<double>{}(value));
}

std::uint64_t biomeFeedText(std::uint64_t h, std::string_view text) {
  return biomeFeed(h, std::hash<std::string_view>{}(text));
}

}  // namespace

std::size_t std::hash<tilora::BiomePropSlot>::operator()(const tilora::BiomePropSlot& slot) const noexcept {
  std::uint64_t h = 0;
  h = biomeFeed(h, static_cast<std::uint64_t>(slot.vertexIndex));
  h = biomeFeedDouble(h, slot.edgeFraction);
  h = biomeFeedText(h, tilora::rawValue(slot.kind));
  h = biomeFeedDouble(h, slot.scale);
  h = biomeFeedDouble(h, slot.rotationDeg);
  return static_cast<std::size_t>(h);
}

std::size_t std::hash<tilora::HexBiomeProfile>::operator()(const tilora::HexBiomeProfile& profile) const noexcept {
  std::uint64_t h = 0;
  h = biomeFeedText(h, tilora::rawValue(profile.biome));
  h = biomeFeed(h, profile.seed);
  // The slot count goes in ahead of the slots, so profiles with 2 and 3 props already part ways
  // here.
  h = biomeFeed(h, profile.propSlots.size());
  for (const auto& slot : profile.propSlots) h = biomeFeed(h, std::hash<tilora::BiomePropSlot>{}(slot));
  return static_cast<std::size_t>(h);
}
