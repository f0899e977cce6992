#include "core/commands/region_shard_event.hpp"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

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

Json RegionShardEvent::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id);
  json::put(j, "timestamp", timestamp);
  json::put(j, "shardID", shardID);
  json::put(j, "affectedCoordinate", affectedCoordinate);
  json::put(j, "message", message);
  json::put(j, "eventType", eventType);
  json::put(j, "payload", payload);
  return j;
}

RegionShardEvent RegionShardEvent::fromJson(const Json& j) {
  json::requireObject(j, "RegionShardEvent");
  auto id = json::require<UUID>(j, "id");
  auto timestamp = json::require<Date>(j, "timestamp");
  auto shardID = json::require<HexShardID>(j, "shardID");
  auto affectedCoordinate = json::optional<HexCoordinate>(j, "affectedCoordinate");
  auto message = json::require<std::string>(j, "message");
  auto eventType = json::optional<std::string>(j, "eventType");
  auto payload = json::optional<Payload>(j, "payload");
  return {id, timestamp, shardID, affectedCoordinate, std::move(message), std::move(eventType), std::move(payload)};
}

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
