#pragma once
// The record of one faction: the local player, another human player, a
// computer rival or a raider horde. It holds data only; the engine's rules
// make every change to it.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/model/diplomatic_relation.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/player_shop_state.hpp"
#include "core/model/resource_node.hpp"
#include "core/model/stride_session.hpp"

namespace tilora {

class PlayerState {
 public:
  static constexpr std::int64_t defaultMaxTileLRLimit = 10;
  static constexpr std::int64_t highestMaxTileLRLimit = 15;

  // Every field by name, for designated initialisers. What a call leaves out
  // takes the value a stored record without that key gets.
  struct Fields {
    std::string id{};
    std::string displayName{};
    std::string factionColorHex{};
    std::optional<std::string> avatarColorHex{};
    bool isAI = false;
    std::int64_t lrBalance = 0;
    HexCoordinate homeBaseCoordinate{};
    bool isPrivacySafeHomeBase = true;
    std::set<HexCoordinate> discoveredCoordinates{};
    std::set<HexCoordinate> footstepVisitedCoordinates{};
    std::optional<StrideSession> activeStride{};
    std::int64_t maxTileLRLimit = defaultMaxTileLRLimit;
    std::optional<Date> lastSeenAt{};
    bool hasPlacedBase = true;
    std::int64_t diplomacyKarma = 0;
    std::map<PremiumResourceType, std::int64_t> premiumCredits{};
    std::vector<TacticalResourceType> synthResources{};
    PlayerShopState shopState{};
  };

  // `PlayerState({.id = ..., .displayName = ..., ...})`. Clamps the karma
  // into -100...100 and keeps only credits of 1 or more. The tile limit is
  // stored as given.
  explicit PlayerState(Fields fields);

  const std::string& id() const { return id_; }

  std::string displayName;
  std::string factionColorHex;
  std::optional<std::string> avatarColorHex;
  bool isAI;
  // Reserve power, not stacked on any tile.
  std::int64_t lrBalance;
  HexCoordinate homeBaseCoordinate;
  // The base is a privacy-safe virtual spot, not the player's real position.
  bool isPrivacySafeHomeBase;
  std::set<HexCoordinate> discoveredCoordinates;
  // Tiles physically walked through.
  std::set<HexCoordinate> footstepVisitedCoordinates;
  std::optional<StrideSession> activeStride;
  // Per-tile power limit; valid values are 10 to 15.
  std::int64_t maxTileLRLimit;
  std::optional<Date> lastSeenAt;
  bool hasPlacedBase;
  std::int64_t diplomacyKarma;
  std::map<PremiumResourceType, std::int64_t> premiumCredits;
  // Resources the Synth Workshop supplies, in the order chosen.
  std::vector<TacticalResourceType> synthResources;
  PlayerShopState shopState;

  // The avatar colour, or the faction colour when none was chosen.
  const std::string& effectiveAvatarColorHex() const;
  DiplomacyKarmaTier diplomacyKarmaTier() const;
  // Another name for the last-seen time.
  const std::optional<Date>& updatedAt() const { return lastSeenAt; }
  void setUpdatedAt(std::optional<Date> date) { lastSeenAt = date; }

  Json toJson() const;
  // Tolerant of missing keys (they take their defaults), never of wrong
  // values; the tile limit, karma and credits are brought into range.
  static PlayerState fromJson(const Json& j);

  bool operator==(const PlayerState&) const = default;

 private:
  std::string id_;
};

}  // namespace tilora

template <>
struct std::hash<tilora::PlayerState> {
  std::size_t operator()(const tilora::PlayerState& player) const noexcept;
};
