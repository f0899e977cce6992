#pragma once
// The preferred multiplayer region: a setting of the player and the region
// the matchmaking records carry.
#include <string_view>

#include "core/base/json.hpp"

namespace tilora {

// Preferred multiplayer region; also the region of the matchmaking records.
// `automatic` is stored as "auto".
enum class MatchmakingRegionPreference { automatic, northAmerica, europe, asiaPacific, southAmerica };

template <>
struct EnumTraits<MatchmakingRegionPreference> {
  static constexpr std::string_view typeName = "MatchmakingRegionPreference";
  static constexpr RawValueCase<MatchmakingRegionPreference> cases[] = {
      {MatchmakingRegionPreference::automatic, "auto"},
      {MatchmakingRegionPreference::northAmerica, "northAmerica"},
      {MatchmakingRegionPreference::europe, "europe"},
      {MatchmakingRegionPreference::asiaPacific, "asiaPacific"},
      {MatchmakingRegionPreference::southAmerica, "southAmerica"},
  };
};

std::string_view id(MatchmakingRegionPreference region);
std::string_view displayName(MatchmakingRegionPreference region);

}  // namespace tilora
