/*
 * Gives a region its two texts: the raw value used for storage and a readable label.
 */
#include "core/model/matchmaking_region_preference.hpp"

namespace tilora {

std::string_view id(MatchmakingRegionPreference region) { return rawValue(region); }

std::string_view displayName(MatchmakingRegionPreference region) {
  switch (region) {
    case MatchmakingRegionPreference::automatic: return "Auto (Nearest)";
    case MatchmakingRegionPreference::northAmerica: return "North America";
    case MatchmakingRegionPreference::europe: return "Europe";
    case MatchmakingRegionPreference::asiaPacific: return "Asia-Pacific";
    case MatchmakingRegionPreference::southAmerica: return "South America";
  }
  // Reached only by a value outside the enum, which gets an empty label.
  return {};
}

}  // namespace tilora
