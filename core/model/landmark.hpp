/*
 * Declares a landmark as a plain record of public fields, with its category enum, JSON conversions
 * and hash. The texts in EnumTraits are what displayName shows and what the hash takes in, so
 * changing one affects both.
 */
#pragma once
// Public landmarks that pay a per-turn bonus to whoever holds their tile.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/base/json.hpp"
#include "core/base/json_stream.hpp"

namespace tilora {

enum class LandmarkCategory { civicMonument, publicPark, historicPlaza, culturalCenter };

template <>
struct EnumTraits<LandmarkCategory> {
  static constexpr std::string_view typeName = "LandmarkCategory";
  // A new enumerator needs a row here and a case in icon, whose switch otherwise returns an empty
  // text.
  static constexpr RawValueCase<LandmarkCategory> cases[] = {
      {LandmarkCategory::civicMonument, "Civic Monument"},
      {LandmarkCategory::publicPark, "Public Park"},
      {LandmarkCategory::historicPlaza, "Historic Plaza"},
      {LandmarkCategory::culturalCenter, "Cultural Center"},
  };
};

std::string_view displayName(LandmarkCategory category);
// Emoji shown beside the landmark's name.
std::string_view icon(LandmarkCategory category);

struct LandmarkInfo {
  std::string name;
  LandmarkCategory category;
  std::string bonusDescription;
  std::int64_t turnLRBonus;

  // Declaring this constructor removes the default one, so category and turnLRBonus cannot be left
  // unset. Values are stored as given, a negative bonus included.
  LandmarkInfo(std::string name_, LandmarkCategory category_, std::string bonusDescription_, std::int64_t turnLRBonus_)
      : name(std::move(name_)),
        category(category_),
        bonusDescription(std::move(bonusDescription_)),
        turnLRBonus(turnLRBonus_) {}

  Json toJson() const;
  // Every key is required.
  static LandmarkInfo fromJson(const Json& j);
  void writeJson(JsonWriter& out) const;
  static LandmarkInfo readJson(JsonReader& in);

  // Compares all four fields, so two landmarks that differ only in bonusDescription are unequal.
  bool operator==(const LandmarkInfo&) const = default;
};

}  // namespace tilora

template <>
struct std::hash<tilora::LandmarkInfo> {
  std::size_t operator()(const tilora::LandmarkInfo& landmark) const noexcept;
};
