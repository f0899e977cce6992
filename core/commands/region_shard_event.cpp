/*
 * Constructs shard events, maps them to and from JSON, and hashes them. One field table drives
 * both JSON directions, which keeps their keys in step. The hash feeds the members that the
 * defaulted equality compares, so equal events hash alike. A new member therefore needs an entry
 * in the table, the blank record and the constructor, and should join the hash.
 */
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
using ShardEvent = RegionShardEvent;
struct RegionShardEventFields {
  using Record = RegionShardEvent;
  static constexpr std::string_view typeName = "RegionShardEvent";
  static constexpr auto fields = std::tuple{
      json_fields::required("id", &ShardEvent::id),
      json_fields::required("timestamp", &ShardEvent::timestamp),
      json_fields::required("shardID", &ShardEvent::shardID),
      json_fields::optional("affectedCoordinate", &ShardEvent::affectedCoordinate),
      json_fields::required("message", &ShardEvent::message),
      json_fields::optional("eventType", &ShardEvent::eventType),
      json_fields::optional("payload", &ShardEvent::payload),
  };
  // RegionShardEvent has no default constructor, so the record that reading starts from is spelled
  // out here.
  static RegionShardEvent blank() {
    return RegionShardEvent(UUID(), Date(), HexShardID(), std::nullopt, {}, std::nullopt, std::nullopt);
  }
};
}  // namespace

Json RegionShardEvent::toJson() const { return json_fields::toJson<RegionShardEventFields>(*this); }
RegionShardEvent RegionShardEvent::fromJson(const Json& j) { return json_fields::fromJson<RegionShardEventFields>(j); }

}  // namespace tilora

namespace {

// Mixing after each xor makes the order of the fed values count, so two fields that swap contents
// change the hash.
std::uint64_t shardEventFeed(std::uint64_t h, std::uint64_t value) { return tilora::splitMix64(h ^ value); }

std::uint64_t shardEventFeedText(std::uint64_t h, std::string_view text) {
  return shardEventFeed(h, std::hash<std::string_view>{}(text));
}

std::uint64_t shardEventFeedDouble(std::uint64_t h, double value) {
  // 0.0 and -0.0 are the same instant, so they must hash alike.
  if (value == 0.0) value = 0.0;
  std::uint64_t bits = 0;
  // Takes the bits instead of converting to an integer, so instants 1.25 and 1.5 feed different
  // values.
  std::memcpy(&bits, &value, sizeof bits);
  return shardEventFeed(h, bits);
}

}  // namespace

std::size_t std::hash<tilora::RegionShardEvent>::operator()(const tilora::RegionShardEvent& e) const noexcept {
  std::uint64_t h = 0x5A4D;
  h = shardEventFeed(h, std::hash<tilora::UUID>{}(e.id));
  h = shardEventFeedDouble(h, e.timestamp.secondsSinceReferenceDate);
  h = shardEventFeed(h, static_cast<std::uint64_t>(e.shardID.shardQ));
  h = shardEventFeed(h, static_cast<std::uint64_t>(e.shardID.shardR));
  // Presence goes in before the value, so an absent coordinate does not feed like one at 0, 0.
  h = shardEventFeed(h, e.affectedCoordinate ? 1 : 0);
  if (e.affectedCoordinate) {
    h = shardEventFeed(h, static_cast<std::uint64_t>(e.affectedCoordinate->q));
    h = shardEventFeed(h, static_cast<std::uint64_t>(e.affectedCoordinate->r));
  }
  h = shardEventFeedText(h, e.message);
  h = shardEventFeed(h, e.eventType ? 1 : 0);
  if (e.eventType) h = shardEventFeedText(h, *e.eventType);
  // Keeps an absent payload apart from an empty one: the first feeds 0, the second feeds 1 and
  // then no entries.
  h = shardEventFeed(h, e.payload ? 1 : 0);
  if (e.payload) {
    // The map iterates in key order, so equal maps feed alike.
    for (const auto& [key, value] : *e.payload) {
      h = shardEventFeedText(h, key);
      h = shardEventFeedText(h, value);
    }
  }
  return static_cast<std::size_t>(h);
}
