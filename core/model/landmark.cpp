#include "core/model/landmark.hpp"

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
      return "\U0001F3DB\uFE0F";
  }
  return {};
}

Json LandmarkInfo::toJson() const {
  Json out = Json::object();
  json::put(out, "name", name);
  json::put(out, "category", category);
  json::put(out, "bonusDescription", bonusDescription);
  json::put(out, "turnLRBonus", turnLRBonus);
  return out;
}

LandmarkInfo LandmarkInfo::fromJson(const Json& j) {
  json::requireObject(j, "LandmarkInfo");
  return {json::require<std::string>(j, "name"), json::require<LandmarkCategory>(j, "category"),
          json::require<std::string>(j, "bonusDescription"), json::require<std::int64_t>(j, "turnLRBonus")};
}

}  // namespace tilora

std::size_t std::hash<tilora::LandmarkInfo>::operator()(const tilora::LandmarkInfo& landmark) const noexcept {
  auto feed = [](std::uint64_t h, std::uint64_t v) { return tilora::splitMix64(h ^ v); };
  std::uint64_t h = 0;
  h = feed(h, std::hash<std::string>{}(landmark.name));
  h = feed(h, std::hash<std::string_view>{}(tilora::rawValue(landmark.category)));
  h = feed(h, std::hash<std::string>{}(landmark.bonusDescription));
  h = feed(h, static_cast<std::uint64_t>(landmark.turnLRBonus));
  return static_cast<std::size_t>(h);
}
