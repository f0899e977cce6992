/*
 * Exercises building a stride session, writing it to JSON, reading it back, comparing it and
 * hashing it. Two helpers feed the tests: one yields a repeatable identifier, the other a JSON
 * object with just the four keys that reading insists on. Tests edit fresh copies of that object
 * to separate what gets a default from what is refused.
 */
#include "core/model/stride_session.hpp"

#include <gtest/gtest.h>

#include "core/base/random.hpp"

namespace tilora {
namespace {

// Seeds a new source on every call, so separate calls return equal identifiers; the comparisons
// below rely on that.
UUID sessionID() {
  SeededRandomSource random(11);
  return UUID::random(random);
}

Json strideSessionMinimalJson() {
  return {{"sessionID", sessionID().uuidString()},
          {"startedAt", 725000000.5},
          {"originTile", {{"q", 0}, {"r", 0}}},
          {"currentTile", {{"q", 2}, {"r", -1}}}};
}

TEST(StrideSessionTest, ConstructorStartsOnTheOrigin) {
  // No path is passed: it starts as the origin alone, and the current tile starts there too.
  const StrideSession s(sessionID(), Date(10), {4, -2}, true, false, {{4, -2}}, {{HexCoordinate{4, -2}, 1.0}});
  EXPECT_EQ(s.sessionID(), sessionID());
  EXPECT_EQ(s.startedAt(), Date(10));
  EXPECT_EQ(s.originTile(), (HexCoordinate{4, -2}));
  EXPECT_EQ(s.currentTile, (HexCoordinate{4, -2}));
  EXPECT_EQ(s.pathCoordinates, (std::vector<HexCoordinate>{{4, -2}}));
  EXPECT_TRUE(s.hasTrailheadBonus);
  EXPECT_FALSE(s.autoClaimUnderfoot);
  EXPECT_EQ(s.newlyDiscoveredTilesCount, 0);
  EXPECT_EQ(s.lrEarnedDuringStride, 0);
  EXPECT_EQ(s.tilesClaimedDuringStride, 0);
  EXPECT_EQ(s.claimedCoordinates, (std::set<HexCoordinate>{{4, -2}}));
  EXPECT_EQ(s.walkProgressByCoordinate.at({4, -2}), 1.0);
}

TEST(StrideSessionTest, RoundTripWritesAllKeysAndAlternatingProgress) {
  StrideSession s(sessionID(), Date(725000000.25), {0, 0}, false, true);
  s.currentTile = {1, 0};
  s.pathCoordinates = {{0, 0}, {1, 0}};
  s.newlyDiscoveredTilesCount = 3;
  s.lrEarnedDuringStride = 2;
  s.tilesClaimedDuringStride = 1;
  s.claimedCoordinates = {{1, 0}};
  s.walkProgressByCoordinate = {{{0, 0}, 1.0}, {{1, 0}, 0.25}};

  const Json j = s.toJson();
  EXPECT_EQ(j.size(), 12u);
  EXPECT_EQ(j["sessionID"], sessionID().uuidString());
  EXPECT_EQ(j["startedAt"], 725000000.25);
  // The map is written as one flat array of coordinate, value, coordinate, value, so its two
  // entries become four elements.
  EXPECT_EQ(j["walkProgressByCoordinate"],
            (Json::array({Json{{"q", 0}, {"r", 0}}, 1.0, Json{{"q", 1}, {"r", 0}}, 0.25})));
  // Going through dumped text also tests parsing; 725000000.25 is exact in binary, so plain
  // equality holds.
  const StrideSession back = StrideSession::fromJson(json::parse(json::dump(j)));
  EXPECT_EQ(back, s);
  EXPECT_EQ(std::hash<StrideSession>{}(back), std::hash<StrideSession>{}(s));
}

TEST(StrideSessionTest, TolerantReadingFillsDefaults) {
  const StrideSession s = StrideSession::fromJson(strideSessionMinimalJson());
  EXPECT_FALSE(s.hasTrailheadBonus);
  EXPECT_TRUE(s.autoClaimUnderfoot);
  // The path defaults to the current tile, not the origin.
  EXPECT_EQ(s.pathCoordinates, (std::vector<HexCoordinate>{{2, -1}}));
  EXPECT_EQ(s.newlyDiscoveredTilesCount, 0);
  EXPECT_EQ(s.lrEarnedDuringStride, 0);
  EXPECT_EQ(s.tilesClaimedDuringStride, 0);
  EXPECT_TRUE(s.claimedCoordinates.empty());
  EXPECT_TRUE(s.walkProgressByCoordinate.empty());

  for (const char* key : {"sessionID", "startedAt", "originTile", "currentTile"}) {
    Json missing = strideSessionMinimalJson();
    // With a path present, a missing currentTile has to fail by itself and not because the default
    // path lacks a source.
    missing["pathCoordinates"] = Json::array({Json{{"q", 0}, {"r", 0}}});
    missing.erase(key);
    EXPECT_THROW(StrideSession::fromJson(missing), JsonDecodingError) << key;
  }
  // Absent keys get defaults, but a present key of the wrong type is an error. The first progress
  // value has one element, a coordinate with no number after it.
  const std::vector<std::pair<std::string, Json>> wrong = {
      {"autoClaimUnderfoot", "yes"},
      {"pathCoordinates", {{"q", 0}, {"r", 0}}},
      {"lrEarnedDuringStride", 1.5},
      {"walkProgressByCoordinate", Json::array({Json{{"q", 0}, {"r", 0}}})},
      {"walkProgressByCoordinate", Json::object()},
  };
  for (const auto& [key, value] : wrong) {
    Json j = strideSessionMinimalJson();
    j[key] = value;
    EXPECT_THROW(StrideSession::fromJson(j), JsonDecodingError) << key;
  }
}

TEST(StrideSessionTest, PathOrderMattersButSetOrderDoesNot) {
  StrideSession a(sessionID(), Date(0), {0, 0}, false, true);
  // The copy is taken before the edits, so path order is the sole difference at first.
  StrideSession b = a;
  a.pathCoordinates = {{0, 0}, {1, 0}};
  b.pathCoordinates = {{1, 0}, {0, 0}};
  EXPECT_NE(a, b);
  b.pathCoordinates = a.pathCoordinates;
  a.claimedCoordinates.insert({1, 0});
  a.claimedCoordinates.insert({0, 1});
  b.claimedCoordinates.insert({0, 1});
  b.claimedCoordinates.insert({1, 0});
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace tilora
