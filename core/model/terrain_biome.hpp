#pragma once
// Terrain biomes and the per-tile scenery profile the map painters draw.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/base/json.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/resources.hpp"

namespace tilora {

enum class TerrainBiome { forestAndJungle, lakeAndRiver, cobblestone, beach, swamp, grassland, desert };

// enumFromRawValue accepts exactly these seven texts; the JSON reader below
// is the forgiving one.
template <>
struct EnumTraits<TerrainBiome> {
  static constexpr std::string_view typeName = "TerrainBiome";
  static constexpr RawValueCase<TerrainBiome> cases[] = {
      {TerrainBiome::forestAndJungle, "Forests & Jungles"},
      {TerrainBiome::lakeAndRiver, "Lakes & Rivers"},
      {TerrainBiome::cobblestone, "Cobblestone"},
      {TerrainBiome::beach, "Beaches"},
      {TerrainBiome::swamp, "Swamps"},
      {TerrainBiome::grassland, "Grasslands"},
      {TerrainBiome::desert, "Deserts"},
  };
};

// Stored biomes are read forgivingly: older mountain names become
// cobblestone and any unknown name becomes grassland.
template <>
struct JsonCodec<TerrainBiome> {
  static Json encode(TerrainBiome biome) { return std::string(rawValue(biome)); }
  static TerrainBiome decode(const Json& j);
};

std::string_view id(TerrainBiome biome);
std::string_view displayName(TerrainBiome biome);
std::string_view shortName(TerrainBiome biome);
std::string_view symbolName(TerrainBiome biome);
const std::vector<ResourceType>& possibleResources(TerrainBiome biome);

enum class BiomePropKind { pineTree, deciduousTree, stoneBoulders, waterReeds, palmTree, desertMesa, flowerPatch };

template <>
struct EnumTraits<BiomePropKind> {
  static constexpr std::string_view typeName = "BiomePropKind";
  static constexpr RawValueCase<BiomePropKind> cases[] = {
      {BiomePropKind::pineTree, "pineTree"},           {BiomePropKind::deciduousTree, "deciduousTree"},
      {BiomePropKind::stoneBoulders, "stoneBoulders"}, {BiomePropKind::waterReeds, "waterReeds"},
      {BiomePropKind::palmTree, "palmTree"},           {BiomePropKind::desertMesa, "desertMesa"},
      {BiomePropKind::flowerPatch, "flowerPatch"},
  };
};

// One piece of scenery near a corner of the hexagon.
struct BiomePropSlot {
  std::int64_t vertexIndex = 0;
  double edgeFraction = 0;
  BiomePropKind kind = BiomePropKind::pineTree;
  double scale = 1;
  double rotationDeg = 0;

  BiomePropSlot() = default;
  BiomePropSlot(std::int64_t vertexIndex_, double edgeFraction_, BiomePropKind kind_, double scale_,
                double rotationDeg_)
      : vertexIndex(vertexIndex_), edgeFraction(edgeFraction_), kind(kind_), scale(scale_), rotationDeg(rotationDeg_) {}

  Json toJson() const;
  static BiomePropSlot fromJson(const Json& j);

  bool operator==(const BiomePropSlot&) const = default;
};

// The decoration of one tile, derived from its biome and coordinate so that
// every device draws the same scenery without storing it.
struct HexBiomeProfile {
  TerrainBiome biome = TerrainBiome::grassland;
  std::uint64_t seed = 0;
  std::vector<BiomePropSlot> propSlots;

  static constexpr double defaultOuterScale = 0.92;
  static constexpr double innerTranslucentWindowRatio = 0.7416198487;
  static constexpr double defaultInnerScale = 0.682290260804;

  HexBiomeProfile(TerrainBiome biome_, std::uint64_t seed_, std::vector<BiomePropSlot> propSlots_)
      : biome(biome_), seed(seed_), propSlots(std::move(propSlots_)) {}
  // The derived profile.
  HexBiomeProfile(TerrainBiome biome_, HexCoordinate coordinate);

  Json toJson() const;
  static HexBiomeProfile fromJson(const Json& j);

  bool operator==(const HexBiomeProfile&) const = default;
};

}  // namespace tilora

template <>
struct std::hash<tilora::BiomePropSlot> {
  std::size_t operator()(const tilora::BiomePropSlot& slot) const noexcept;
};

template <>
struct std::hash<tilora::HexBiomeProfile> {
  std::size_t operator()(const tilora::HexBiomeProfile& profile) const noexcept;
};
