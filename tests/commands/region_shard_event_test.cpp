/*
 * Checks how RegionShardEvent is written to JSON, read back, compared and hashed. Two builders
 * supply the extremes, one with each optional field filled and one with none, and most tests alter
 * a copy or the JSON of one of them. Absent, null and empty are kept apart throughout: a missing
 * key and a null both read as absent, while an empty payload is a value of its own.
 */
#include "core/commands/region_shard_event.hpp"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

namespace tilora {
namespace {

// The dereference relies on the text being a valid UUID, as parse returns an empty result
// otherwise. It is written in upper case because the expected JSON below repeats it that way.
const UUID eventID = *UUID::parse("3F2504E0-4F89-41D3-9A0C-0305E82C3301");

// The quarter second in the timestamp is exactly representable as a double, so the comparison with
// the JSON literal is exact. Payload values are text even where they look like numbers or
// booleans.
RegionShardEvent fullEvent() {
  return {eventID,
          Date(734567890.25),
          HexShardID(2, -1),
          HexCoordinate(130, -70),
          "Solaris claimed Hex(130, -70)",
          "claimWildTile",
          RegionShardEvent::Payload{{"playerID", "ai-solaris"}, {"lr", "4"}, {"won", "true"}}};
}

// Only the four required fields are set, so its JSON must have exactly four keys.
RegionShardEvent bareEvent() {
  return {eventID, Date(10), HexShardID(0, 0), std::nullopt, "Raiders spotted", std::nullopt, std::nullopt};
}

TEST(RegionShardEventTest, WritesEveryFieldUnderItsNameAndRoundTrips) {
  const auto event = fullEvent();
  const Json j = event.toJson();
  EXPECT_EQ(j, Json::parse(R"json({
      "id": "3F2504E0-4F89-41D3-9A0C-0305E82C3301", "timestamp": 734567890.25,
      "shardID": {"shardQ": 2, "shardR": -1}, "affectedCoordinate": {"q": 130, "r": -70},
      "message": "Solaris claimed Hex(130, -70)", "eventType": "claimWildTile",
      "payload": {"playerID": "ai-solaris", "lr": "4", "won": "true"}})json"));
  EXPECT_EQ(RegionShardEvent::fromJson(json::parse(json::dump(j))), event);
}

TEST(RegionShardEventTest, AbsentFieldsAreLeftOutAndReadBackAbsent) {
  const Json j = bareEvent().toJson();
  EXPECT_EQ(j.size(), 4u);
  for (const char* key : {"id", "timestamp", "shardID", "message"}) EXPECT_TRUE(j.contains(key)) << key;
  const auto read = RegionShardEvent::fromJson(j);
  EXPECT_EQ(read.affectedCoordinate, std::nullopt);
  EXPECT_EQ(read.eventType, std::nullopt);
  EXPECT_EQ(read.payload, std::nullopt);
  EXPECT_EQ(read, bareEvent());
}

TEST(RegionShardEventTest, NullOptionalsReadAsAbsent) {
  Json j = bareEvent().toJson();
  j["affectedCoordinate"] = nullptr;
  j["eventType"] = nullptr;
  j["payload"] = nullptr;
  EXPECT_EQ(RegionShardEvent::fromJson(j), bareEvent());
}

TEST(RegionShardEventTest, ReadsLowerCaseIdAndIgnoresUnknownKeys) {
  Json j = bareEvent().toJson();
  // Hexadecimal digits are read in either letter case, and the result equals the upper-case id.
  j["id"] = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
  // A key that merely resembles "shardID" is ignored and does not override the real shard at 0,0.
  j["shard_id"] = "shard:9:9";
  EXPECT_EQ(RegionShardEvent::fromJson(j), bareEvent());
}

// Having no payload and having an empty one are unequal, so the writer must keep an empty payload
// as {} rather than drop it; otherwise the round trip would turn one into the other.
TEST(RegionShardEventTest, EmptyPayloadDiffersFromNoPayload) {
  auto withEmpty = bareEvent();
  withEmpty.payload = RegionShardEvent::Payload{};
  EXPECT_NE(withEmpty, bareEvent());
  const Json j = withEmpty.toJson();
  ASSERT_TRUE(j.contains("payload"));
  EXPECT_EQ(j["payload"], Json::object());
  EXPECT_EQ(RegionShardEvent::fromJson(j), withEmpty);
}

// Equal events must also hash equally, whatever order their payload entries were inserted in. An
// order-dependent hash would break lookups in unordered containers.
TEST(RegionShardEventTest, PayloadKeyOrderDoesNotMatter) {
  const auto a = RegionShardEvent::fromJson(Json::parse(R"({"id": "3F2504E0-4F89-41D3-9A0C-0305E82C3301",
      "timestamp": 1, "shardID": {"shardQ": 0, "shardR": 0}, "message": "m", "payload": {"a": "1", "b": "2"}})"));
  const auto b = RegionShardEvent::fromJson(Json::parse(R"({"payload": {"b": "2", "a": "1"}, "message": "m",
      "shardID": {"shardR": 0, "shardQ": 0}, "timestamp": 1, "id": "3F2504E0-4F89-41D3-9A0C-0305E82C3301"})"));
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<RegionShardEvent>{}(a), std::hash<RegionShardEvent>{}(b));
}

TEST(RegionShardEventTest, EventsDifferingOnlyInIdAreDistinctInSets) {
  auto other = fullEvent();
  other.id = *UUID::parse("3F2504E0-4F89-41D3-9A0C-0305E82C3302");
  EXPECT_NE(other, fullEvent());
  // Three insertions leave two elements: the repeated full event is merged, the one with the other
  // id is not.
  std::unordered_set<RegionShardEvent> set{fullEvent(), other, fullEvent()};
  EXPECT_EQ(set.size(), 2u);
}

TEST(RegionShardEventTest, MalformedDocumentsFail) {
  const Json valid = fullEvent().toJson();
  const auto without = [&](const char* key) {
    Json j = valid;
    j.erase(key);
    return j;
  };
  const auto with = [&](const char* key, Json value) {
    Json j = valid;
    j[key] = std::move(value);
    return j;
  };
  // Each entry departs from the valid document in one place, apart from the last, which is not an
  // object at all. An optional field may be absent but not malformed: half a coordinate, a numeric
  // event type or a payload holding the number 4 instead of "4" fails the whole event.
  const Json bad[] = {
      without("id"),
      without("timestamp"),
      without("shardID"),
      without("message"),
      with("message", nullptr),
      with("id", "not-a-uuid"),
      with("timestamp", "2024-01-01T00:00:00Z"),
      with("shardID", "shard:2:-1"),
      with("shardID", Json::parse(R"({"shardQ": 2})")),
      with("affectedCoordinate", Json::parse(R"({"q": 1})")),
      with("eventType", 3),
      with("payload", Json::parse(R"({"lr": 4})")),
      Json::array(),
  };
  for (const auto& j : bad) EXPECT_THROW(RegionShardEvent::fromJson(j), JsonDecodingError) << j.dump();
}

}  // namespace
}  // namespace tilora
