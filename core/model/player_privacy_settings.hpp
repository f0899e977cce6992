#pragma once
// The local player's privacy and safety choices, kept as JSON in the user
// preferences.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/model/diplomatic_relation.hpp"
#include "core/model/player_state.hpp"

namespace tilora {

enum class UsernamePrivacyMode { publicMode, alliesOnly, anonymous };

template <>
struct EnumTraits<UsernamePrivacyMode> {
  static constexpr std::string_view typeName = "UsernamePrivacyMode";
  static constexpr RawValueCase<UsernamePrivacyMode> cases[] = {
      {UsernamePrivacyMode::publicMode, "public"},
      {UsernamePrivacyMode::alliesOnly, "alliesOnly"},
      {UsernamePrivacyMode::anonymous, "anonymous"},
  };
};

std::string_view displayName(UsernamePrivacyMode mode);
std::string_view description(UsernamePrivacyMode mode);

struct PlayerPrivacySettings {
  static constexpr double defaultRelocationCooldownDuration = 604800.0;  // 7 days

  UsernamePrivacyMode usernamePrivacyMode;
  // A walk is broadcast to others only once it is completed.
  bool delayStrideBroadcastUntilCompleted;
  // Seconds between two relocations of the home base.
  double homeBaseRelocationCooldownDuration;
  std::optional<Date> lastHomeBaseRelocationDate;
  std::set<std::string> blockedPlayerIDs;
  bool optInBorderContestAlerts;
  bool optInTradeOfferAlerts;
  bool optInBankCapAlerts;
  bool isGPSSpoofDetectionEnabled;
  bool isRestrictedZoneFilterEnabled;

  // What a fresh installation starts with, and what stays in force when the
  // stored settings are missing or unreadable.
  static PlayerPrivacySettings defaults();

  bool canRelocateHomeBase(Date at) const;
  // Seconds left, never negative.
  double remainingRelocationCooldown(Date at) const;
  // "Ready", or the time left as "3d 4h", "1h 0m" or "12m".
  std::string formattedRemainingCooldown(Date at) const;
  void recordHomeBaseRelocation(Date at) { lastHomeBaseRelocationDate = at; }

  // The name `viewerFactionID` sees for `player` under these settings.
  std::string effectiveDisplayName(const PlayerState& player, const std::optional<std::string>& viewerFactionID,
                                   std::optional<DiplomaticRelation> relationship) const;
  // "Player #0042": stable for an id within one run.
  static std::string generateAnonymizedAlias(const PlayerState& player);

  Json toJson() const;
  // Strict: every key but the last relocation date is required.
  static PlayerPrivacySettings fromJson(const Json& j);

  bool operator==(const PlayerPrivacySettings&) const = default;
};

}  // namespace tilora

template <>
struct std::hash<tilora::PlayerPrivacySettings> {
  std::size_t operator()(const tilora::PlayerPrivacySettings& settings) const noexcept;
};
