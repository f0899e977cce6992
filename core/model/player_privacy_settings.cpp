/*
 * Decides when the home base may move and which name a viewer sees for a player, and stores and
 * hashes the settings behind both. The relocation methods all compare the cooldown with the
 * seconds since the last relocation. They take the time to judge by as a parameter, and a move
 * counts only once recordHomeBaseRelocation has set the date. effectiveDisplayName chooses between
 * the real name and generateAnonymizedAlias. toJson and fromJson use the same keys.
 */
#include "core/model/player_privacy_settings.hpp"

#include <cinttypes>
#include <cstdio>
#include <limits>

#include "core/base/random.hpp"

namespace tilora {

std::string_view displayName(UsernamePrivacyMode mode) {
  switch (mode) {
    case UsernamePrivacyMode::publicMode: return "Public";
    case UsernamePrivacyMode::alliesOnly: return "Allies Only";
    case UsernamePrivacyMode::anonymous: return "Anonymous";
  }
  return {};
}

std::string_view description(UsernamePrivacyMode mode) {
  switch (mode) {
    case UsernamePrivacyMode::publicMode:
      return "Your real display name is visible to everyone on the map and leaderboard.";
    case UsernamePrivacyMode::alliesOnly:
      return "Only Allies see your name. Other players see an anonymized alias.";
    case UsernamePrivacyMode::anonymous:
      return "Your name is masked with an anonymized alias for all other players.";
  }
  return {};
}

PlayerPrivacySettings PlayerPrivacySettings::defaults() {
  // The values are positional and follow the field order of the struct. The five trues at the end
  // are the three alert opt-ins, spoof detection and the zone filter; a bool field inserted among
  // them would shift them without a type error.
  return {UsernamePrivacyMode::alliesOnly, true, defaultRelocationCooldownDuration, std::nullopt, {}, true, true, true,
          true, true};
}

bool PlayerPrivacySettings::canRelocateHomeBase(Date at) const {
  if (!lastHomeBaseRelocationDate) return true;
  // The boundary counts as elapsed: with the default of 604800 seconds, a move is refused at
  // 604799 and allowed at 604800.
  return at.secondsSince(*lastHomeBaseRelocationDate) >= homeBaseRelocationCooldownDuration;
}

double PlayerPrivacySettings::remainingRelocationCooldown(Date at) const {
  if (!lastHomeBaseRelocationDate) return 0.0;
  // A time before the last relocation makes the elapsed part negative, so the result can exceed
  // the whole cooldown.
  const double remaining = homeBaseRelocationCooldownDuration - at.secondsSince(*lastHomeBaseRelocationDate);
  return remaining < 0.0 ? 0.0 : remaining;
}

std::string PlayerPrivacySettings::formattedRemainingCooldown(Date at) const {
  if (!lastHomeBaseRelocationDate) return "Ready";
  const double remaining = homeBaseRelocationCooldownDuration - at.secondsSince(*lastHomeBaseRelocationDate);
  // Negated so that NaN also ends here and never reaches the integer conversion below, where it
  // would be undefined.
  if (!(remaining > 0.0)) return "Ready";
  // An absurd stored cooldown saturates rather than overflowing.
  constexpr double limit = 9.2e18;
  // The limit lies a little under 2^63, about 9.22e18, so a positive value below it fits the cast,
  // which drops the fraction.
  const std::int64_t s = remaining >= limit ? std::numeric_limits<std::int64_t>::max()
                                            : static_cast<std::int64_t>(remaining);
  // Shows two units at most, each rounded down: 277000 seconds are 3 days with 17800 seconds left,
  // which gives 3d 4h.
  if (s >= 86400) return std::to_string(s / 86400) + "d " + std::to_string((s % 86400) / 3600) + "h";
  if (s >= 3600) return std::to_string(s / 3600) + "h " + std::to_string((s % 3600) / 60) + "m";
  // Under a minute the division gives 0, which is raised to 1, so 45 seconds show as 1m while the
  // cooldown still runs.
  return std::to_string(std::max<std::int64_t>(s / 60, 1)) + "m";
}

// The checks run in order of precedence: the player's own view and computer players get the real
// name before the privacy mode is consulted. An absent viewer id can't count as the player's own
// view.
std::string PlayerPrivacySettings::effectiveDisplayName(const PlayerState& player,
                                                        const std::optional<std::string>& viewerFactionID,
                                                        std::optional<DiplomaticRelation> relationship) const {
  if (viewerFactionID && *viewerFactionID == player.id()) return player.displayName;
  if (player.isAI) return player.displayName;
  switch (usernamePrivacyMode) {
    case UsernamePrivacyMode::publicMode:
      return player.displayName;
    case UsernamePrivacyMode::alliesOnly:
      // An absent relationship equals none of the three, so such a viewer gets the alias.
      if (relationship == DiplomaticRelation::pact || relationship == DiplomaticRelation::tradePartner ||
          relationship == DiplomaticRelation::coalitionAlly) {
        return player.displayName;
      }
      return generateAnonymizedAlias(player);
    case UsernamePrivacyMode::anonymous:
      return generateAnonymizedAlias(player);
  }
  // A mode outside the enum falls back to hiding the name.
  return generateAnonymizedAlias(player);
}

// Maps the hash of the id to one of 10000 numbers, so two players can share an alias and it can't
// serve as a key. A hash of -42 has the magnitude 42 and gives Player #0042.
std::string PlayerPrivacySettings::generateAnonymizedAlias(const PlayerState& player) {
  const auto hash = static_cast<std::int64_t>(std::hash<std::string>{}(player.id()));
  // The magnitude as unsigned, so the most negative hash has one too.
  const std::uint64_t magnitude =
      hash < 0 ? ~static_cast<std::uint64_t>(hash) + 1 : static_cast<std::uint64_t>(hash);
  // Eight characters, four digits and the terminator take 13 of the 16 bytes; the modulo keeps the
  // number to four digits.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "Player #%04" PRIu64, magnitude % 10000);
  return buffer;
}

Json PlayerPrivacySettings::toJson() const {
  Json j = Json::object();
  json::put(j, "usernamePrivacyMode", usernamePrivacyMode);
  json::put(j, "delayStrideBroadcastUntilCompleted", delayStrideBroadcastUntilCompleted);
  json::put(j, "homeBaseRelocationCooldownDuration", homeBaseRelocationCooldownDuration);
  json::put(j, "lastHomeBaseRelocationDate", lastHomeBaseRelocationDate);
  json::put(j, "blockedPlayerIDs", blockedPlayerIDs);
  json::put(j, "optInBorderContestAlerts", optInBorderContestAlerts);
  json::put(j, "optInTradeOfferAlerts", optInTradeOfferAlerts);
  json::put(j, "optInBankCapAlerts", optInBankCapAlerts);
  json::put(j, "isGPSSpoofDetectionEnabled", isGPSSpoofDetectionEnabled);
  json::put(j, "isRestrictedZoneFilterEnabled", isRestrictedZoneFilterEnabled);
  return j;
}

PlayerPrivacySettings PlayerPrivacySettings::fromJson(const Json& j) {
  json::requireObject(j, "PlayerPrivacySettings");
  // Positional like defaults(), so the reads must stay in field order; two swapped bool lines
  // would still compile.
  return {json::require<UsernamePrivacyMode>(j, "usernamePrivacyMode"),
          json::require<bool>(j, "delayStrideBroadcastUntilCompleted"),
          json::require<double>(j, "homeBaseRelocationCooldownDuration"),
          json::optional<Date>(j, "lastHomeBaseRelocationDate"),
          json::require<std::set<std::string>>(j, "blockedPlayerIDs"),
          json::require<bool>(j, "optInBorderContestAlerts"),
          json::require<bool>(j, "optInTradeOfferAlerts"),
          json::require<bool>(j, "optInBankCapAlerts"),
          json::require<bool>(j, "isGPSSpoofDetectionEnabled"),
          json::require<bool>(j, "isRestrictedZoneFilterEnabled")};
}

}  // namespace tilora

// Mixes in the same fields that operator== compares, so equal settings hash alike. Each step feeds
// the former result into splitMix64, which makes the order of the steps part of the hash.
std::size_t std::hash<tilora::PlayerPrivacySettings>::operator()(
    const tilora::PlayerPrivacySettings& s) const noexcept {
  std::uint64_t h = static_cast<std::uint64_t>(s.usernamePrivacyMode);
  auto mix = [&h](std::uint64_t part) { h = tilora::splitMix64(h ^ part); };
  mix(s.delayStrideBroadcastUntilCompleted);
  // std::hash<double> gives -0 and 0 the same hash, as equality requires.
  mix(std::hash<double>{}(s.homeBaseRelocationCooldownDuration));
  // An absent date contributes the fixed value 1.
  mix(s.lastHomeBaseRelocationDate ? std::hash<double>{}(s.lastHomeBaseRelocationDate->secondsSinceReferenceDate) : 1);
  mix(s.blockedPlayerIDs.size());
  // std::set iterates in sorted order, so the same ids give the same hash whatever order they were
  // added in.
  for (const auto& id : s.blockedPlayerIDs) mix(std::hash<std::string>{}(id));
  mix(s.optInBorderContestAlerts);
  mix(s.optInTradeOfferAlerts);
  mix(s.optInBankCapAlerts);
  mix(s.isGPSSpoofDetectionEnabled);
  mix(s.isRestrictedZoneFilterEnabled);
  return static_cast<std::size_t>(h);
}
