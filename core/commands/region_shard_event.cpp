#include "core/commands/region_shard_event.hpp"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "core/base/json_fields.hpp"
#include "core/base/random.hpp"

namespace tilora {

RegionShardEvent::RegionShardEvent(UUID id_, Date timestamp_, HexShardID shardID_,
                                   std::optional<HexCoordinate> affectedCoordinate_, std::string message_,
                                   std::optional<std::string> eventType_, std::optional<Payload> payload_)
    : id(id_),
      timestamp(timestamp_),
      shardID(shardID_),
      affectedCoordinate(affectedCoordinate_),
      message(std::move(message_)),
      eventType(std::move(eventType_)),
      payload(std::move(payload_)) {}

namespace {
using E = RegionShardEvent;
struct RegionShardEventFields {
  using Record = RegionShardEvent;
  static constexpr std::string_view typeName = "RegionShardEvent";
  static constexpr auto fields = std::tuple{
      json_fields::required("id", &E::id),
      json_fields::required("timestamp", &E::timestamp),
      json_fields::required("shardID", &E::shardID),
      json_fields::optional("affectedCoordinate", &E::affectedCoordinate),
      json_fields::required("message", &E::message),
      json_fields::optional("eventType", &E::eventType),
      json_fields::optional("payload", &E::payload),
  };
  static RegionShardEvent blank() {
    return RegionShardEvent(UUID(), Date(), HexShardID(), std::nullopt, {}, std::nullopt, std::nullopt);
  }
};
}  // namespace

Json RegionShardEvent::toJson() const { return json_fields::toJson<RegionShardEventFields>(*this); }
RegionShardEvent RegionShardEvent::fromJson(const Json& j) { return json_fields::fromJson<RegionShardEventFields>(j); }

}  // namespace tilora

namespace {

std::uint64_t feed(std::uint64_t h, std::uint64_t value) { return tilora::splitMix64(h ^ value); }

std::uint64_t feedText(std::uint64_t h, std::string_view text) { return feed(h, std::hash<std::string_view>{}(text)); }

std::uint64_t feedDouble(std::uint64_t h, double value) {
  // 0.0 and -0.0 are the same instant, so they must hash alike.
  if (value == 0.0) value = 0.0;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return feed(h, bits);
}

}  // namespace

std::size_t std::hash<tilora::RegionShardEvent>::operator()(const tilora::RegionShardEvent& e) const noexcept {
  std::uint64_t h = 0x5A4D;
  h = feed(h, std::hash<tilora::UUID>{}(e.id));
  h = feedDouble(h, e.timestamp.secondsSinceReferenceDate);
  h = feed(h, static_cast<std::uint64_t>(e.shardID.shardQ));
  h = feed(h, static_cast<std::uint64_t>(e.shardID.shardR));
  h = feed(h, e.affectedCoordinate ? 1 : 0);
  if (e.affectedCoordinate) {
    h = feed(h, static_cast<std::uint64_t>(e.affectedCoordinate->q));
    h = feed(h, static_cast<std::uint64_t>(e.affectedCoordinate->r));
  }
  h = feedText(h, e.message);
  h = feed(h, e.eventType ? 1 : 0);
  if (e.eventType) h = feedText(h, *e.eventType);
  h = feed(h, e.payload ? 1 : 0);
  if (e.payload) {
    // The map iterates in key order, so equal maps feed alike.
    for (const auto& [key, value] : *e.payload) {
      h = feedText(h, key);
      h = feedText(h, value);
    }
  }
  return static_cast<std::size_t>(h);
}
