/*
 * Gives landmark categories their texts and emoji, and LandmarkInfo its JSON forms and hash. The
 * four JSON methods all hand the same field table to json_fields, so the tree and streaming forms
 * share their keys. The hash lists its fields separately and has to be kept in step with equality
 * by hand.
 */
#include "core/model/landmark.hpp"

#include "core/base/json_fields.hpp"
#include "core/base/random.hpp"

namespace tilora {

std::string_view displayName(LandmarkCategory category) { return rawValue(category); }

std::string_view icon(LandmarkCategory category) {
  switch (category) {
    case LandmarkCategory::civicMonument:
      return "\U0001F5FD";
    case LandmarkCategory::publicPark:
      return "\U0001F333";
    case LandmarkCategory::historicPlaza:
      return "\u26F2\uFE0F";
    case LandmarkCategory::culturalCenter:
      // U+FE0F asks for the emoji form; without it this character may be drawn as a plain text
      // glyph.
      return "\U0001F3DB\uFE0F";
  }
  return {};
}

namespace {
struct LandmarkInfoFields {
  using Record = LandmarkInfo;
  static constexpr std::string_view typeName = "LandmarkInfo";
  static constexpr auto fields = std::tuple{
      json_fields::required("name", &LandmarkInfo::name), json_fields::required("category", &LandmarkInfo::category),
      json_fields::required("bonusDescription", &LandmarkInfo::bonusDescription),
      json_fields::required("turnLRBonus", &LandmarkInfo::turnLRBonus)};
  // LandmarkInfo has no default constructor, so a blank one is spelled out here.
  // LandmarkCategory{} is the zero enumerator, civicMonument.
  static LandmarkInfo blank() { return LandmarkInfo({}, LandmarkCategory{}, {}, 0); }
};
}  // namespace

Json LandmarkInfo::toJson() const { return json_fields::toJson<LandmarkInfoFields>(*this); }
LandmarkInfo LandmarkInfo::fromJson(const Json& j) { return json_fields::fromJson<LandmarkInfoFields>(j); }
void LandmarkInfo::writeJson(JsonWriter& out) const { json_fields::write<LandmarkInfoFields>(out, *this); }
LandmarkInfo LandmarkInfo::readJson(JsonReader& in) { return json_fields::read<LandmarkInfoFields>(in); }

}  // namespace tilora

std::size_t std::hash<tilora::LandmarkInfo>::operator()(const tilora::LandmarkInfo& landmark) const noexcept {
  auto feed = [](std::uint64_t h, std::uint64_t v) { return tilora::splitMix64(h ^ v); };
  std::uint64_t h = 0;
  h = feed(h, std::hash<std::string>{}(landmark.name));
  // Hashes the category's text rather than its number, so reordering the enumerators does not
  // alter the result.
  h = feed(h, std::hash<std::string_view>{}(tilora::rawValue(landmark.category)));
  h = feed(h, std::hash<std::string>{}(landmark.bonusDescription));
  h = feed(h, static_cast<std::uint64_t>(landmark.turnLRBonus));
  return static_cast<std::size_t>(h);
}
