#pragma once
// Local notifications of gameplay moments: a rival contesting a border tile,
// a diplomatic trade proposal and a full power reserve, each behind its own
// opt-in switch.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/base/random.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/player_privacy_settings.hpp"

namespace tilora {

enum class GameNotificationCategory { borderContest, tradeOffer, bankCapFull };

template <>
struct EnumTraits<GameNotificationCategory> {
  static constexpr std::string_view typeName = "GameNotificationCategory";
  static constexpr RawValueCase<GameNotificationCategory> cases[] = {
      {GameNotificationCategory::borderContest, "borderContest"},
      {GameNotificationCategory::tradeOffer, "tradeOffer"},
      {GameNotificationCategory::bankCapFull, "bankCapFull"},
  };
};

// The platform notification category; the same text as the raw value.
std::string_view identifier(GameNotificationCategory category);
std::string_view titleTemplate(GameNotificationCategory category);

struct GameNotificationTrigger {
  std::string id;
  GameNotificationCategory category = GameNotificationCategory::borderContest;
  std::string title;
  std::string body;
  std::optional<HexCoordinate> coordinate;
  std::optional<std::string> partnerFaction;
  Date timestamp;

  // Each factory stamps the record with the clock's time and makes its id
  // unique with digits of a fresh random UUID.
  static GameNotificationTrigger borderContest(HexCoordinate coordinate, std::string_view rivalFactionName,
                                               const Clock& clock = systemClock(),
                                               RandomSource& random = systemRandom());
  static GameNotificationTrigger tradeOffer(std::string_view partnerFactionName, std::string_view offerSummary,
                                            const Clock& clock = systemClock(), RandomSource& random = systemRandom());
  static GameNotificationTrigger bankCapFull(const Clock& clock = systemClock(), RandomSource& random = systemRandom());

  Json toJson() const;
  // Strict: every key but "coordinate" and "partnerFaction" is required.
  static GameNotificationTrigger fromJson(const Json& j);

  bool operator==(const GameNotificationTrigger&) const = default;
};

struct NotificationEventEvaluator {
  // Whether the player's opt-in for this kind of notification is on.
  static bool shouldTrigger(GameNotificationCategory category, const PlayerPrivacySettings& preferences);
};

}  // namespace tilora

template <>
struct std::hash<tilora::GameNotificationTrigger> {
  std::size_t operator()(const tilora::GameNotificationTrigger& trigger) const noexcept;
};
