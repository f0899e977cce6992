/*
 * Pins down how a combat result fills in its win probability, how it travels through JSON, and how
 * it compares and hashes. The tests build values through one helper, either directly or as a
 * complete JSON object that they then damage one key at a time. A probability that is passed in or
 * read is kept, while an absent one is derived from the two scores, so construction and decoding
 * have to agree on that rule.
 */
#include "core/commands/combat_resolution.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

namespace tilora {
namespace {

// Leaving out the probability makes the result derive it from the scores. The roll has a default,
// so a test that wants no roll must pass nullopt explicitly.
CombatResolution resolution(std::int64_t attack, std::int64_t defense, std::optional<double> probability = {},
                            std::optional<double> roll = 0.31) {
  return {"player-local",
          "ai-1",
          {0, 0},
          {1, -1},
          6,
          attack,
          defense,
          true,
          probability,
          roll,
          ResourceBundle(2, 0, 1),
          "Captured Hex(1, -1)"};
}

Json fullObject() { return resolution(7, 5, 0.8).toJson(); }

TEST(CombatResolutionTest, WinProbabilityDerivedFromTheScores) {
  // Even scores give 0.5, each point of difference moves that by 0.25, and the result stays within
  // 0 and 1. So 8 against 7 gives 0.75, while 40 against 2 stops at 1.0.
  const std::tuple<std::int64_t, std::int64_t, double> cases[] = {
      {5, 7, 0.0}, {6, 7, 0.25}, {7, 7, 0.5}, {8, 7, 0.75}, {9, 7, 1.0}, {40, 2, 1.0}, {-30, 0, 0.0},
  };
  for (const auto& [attack, defense, expected] : cases) {
    EXPECT_EQ(resolution(attack, defense).winProbability, expected) << attack << " vs " << defense;
  }
}

TEST(CombatResolutionTest, ScoresFarApartDoNotOverflow) {
  // The difference between these two limits does not fit in 64 signed bits, so a plain subtraction
  // would be undefined behaviour. The derivation has to reach the right end of the range without
  // it.
  constexpr auto max = std::numeric_limits<std::int64_t>::max();
  constexpr auto min = std::numeric_limits<std::int64_t>::min();
  EXPECT_EQ(CombatResolution::derivedWinProbability(max, min), 1.0);
  EXPECT_EQ(CombatResolution::derivedWinProbability(min, max), 0.0);
  EXPECT_EQ(CombatResolution::derivedWinProbability(min, min), 0.5);
}

TEST(CombatResolutionTest, PassedProbabilityIsKeptUnchanged) {
  EXPECT_EQ(resolution(1, 5, 0.9).winProbability, 0.9);
  // The limit of 0 to 1 belongs to the derivation; a passed value outside it is stored as it is.
  EXPECT_EQ(resolution(1, 5, 1.5).winProbability, 1.5);
}

TEST(CombatResolutionTest, EncodesEveryKeyAndRoundTrips) {
  const auto value = resolution(7, 5, 0.8);
  const Json j = value.toJson();
  // The bundle was built with 2, 0 and 1, and its zero amount is left out of "amounts".
  const Json expected = Json::parse(R"json({
    "attackerID": "player-local", "defenderID": "ai-1",
    "sourceTile": {"q": 0, "r": 0}, "targetTile": {"q": 1, "r": -1},
    "committedLR": 6, "attackScore": 7, "defenseScore": 5, "attackerWon": true,
    "winProbability": 0.8, "combatRoll": 0.31,
    "resourcesCaptured": {"amounts": {"Wood": 2, "Water": 1}},
    "summary": "Captured Hex(1, -1)"})json");
  EXPECT_EQ(j, expected);
  EXPECT_EQ(CombatResolution::fromJson(j), value);
}

TEST(CombatResolutionTest, AbsentOptionalsAreLeftOutAndReadBackAbsent) {
  CombatResolution value{"a",   std::nullopt, {0, 0},       {0, 1},           1, 1, 1,
                         false, std::nullopt, std::nullopt, ResourceBundle{}, ""};
  const Json j = value.toJson();
  EXPECT_FALSE(j.contains("defenderID"));
  EXPECT_FALSE(j.contains("combatRoll"));
  // No probability was passed, yet one is written: scores of 1 and 1 had already given 0.5 at
  // construction.
  EXPECT_EQ(j.at("winProbability"), 0.5);
  const auto decoded = CombatResolution::fromJson(j);
  EXPECT_EQ(decoded.defenderID, std::nullopt);
  EXPECT_EQ(decoded.combatRoll, std::nullopt);
  EXPECT_EQ(decoded, value);
}

TEST(CombatResolutionTest, MissingOrNullProbabilityIsDerivedOnRead) {
  Json j = fullObject();
  // Equal scores derive 0.5, which differs from the 0.8 already in the object, so a stale value
  // could not pass for a derived one.
  j["attackScore"] = 3;
  j["defenseScore"] = 3;
  j.erase("winProbability");
  EXPECT_EQ(CombatResolution::fromJson(j).winProbability, 0.5);
  j["winProbability"] = nullptr;
  EXPECT_EQ(CombatResolution::fromJson(j).winProbability, 0.5);
  j["winProbability"] = 0.8;
  EXPECT_EQ(CombatResolution::fromJson(j).winProbability, 0.8);

  j["defenderID"] = nullptr;
  j["combatRoll"] = nullptr;
  const auto decoded = CombatResolution::fromJson(j);
  EXPECT_EQ(decoded.defenderID, std::nullopt);
  EXPECT_EQ(decoded.combatRoll, std::nullopt);
}

TEST(CombatResolutionTest, MissingRequiredKeysFail) {
  for (const char* key : {"attackerID", "sourceTile", "targetTile", "committedLR", "attackScore", "defenseScore",
                          "attackerWon", "resourcesCaptured", "summary"}) {
    Json j = fullObject();
    j.erase(key);
    try {
      CombatResolution::fromJson(j);
      // Records the failure without leaving the test, so the remaining keys are still tried.
      ADD_FAILURE() << "decoded without " << key;
    } catch (const JsonDecodingError& e) {
      EXPECT_EQ(e.path(), key);
    }
  }
}

TEST(CombatResolutionTest, WrongTypesFail) {
  // Being optional does not excuse a wrong type: defenderID, winProbability and combatRoll fail
  // here too. Numbers are not bent to fit either, so 2.5 is no integer and 1 is no boolean.
  const std::pair<const char*, Json> cases[] = {
      {"attackerID", 5},         {"defenderID", true},   {"sourceTile", "0,0"},
      {"committedLR", 2.5},      {"attackScore", "7"},   {"attackerWon", 1},
      {"winProbability", "0.5"}, {"combatRoll", "high"}, {"resourcesCaptured", Json::array()},
      {"summary", nullptr},
  };
  for (const auto& [key, value] : cases) {
    Json j = fullObject();
    j[key] = value;
    EXPECT_THROW(CombatResolution::fromJson(j), JsonDecodingError) << key;
  }
  EXPECT_THROW(CombatResolution::fromJson(Json::array()), JsonDecodingError);
}

TEST(CombatResolutionTest, KeysMatchExactly) {
  Json j = fullObject();
  j["note"] = "ignored";
  EXPECT_EQ(CombatResolution::fromJson(j), CombatResolution::fromJson(fullObject()));

  // Another spelling fills nothing, so the required key is still missing.
  j.erase("summary");
  j["Summary"] = "x";
  j["summary_text"] = "x";
  EXPECT_THROW(CombatResolution::fromJson(j), JsonDecodingError);
}

TEST(CombatResolutionTest, EqualityAndHashingCoverOptionalRoll) {
  const auto withoutRoll = resolution(7, 5, 0.8, std::nullopt);
  const auto zeroRoll = resolution(7, 5, 0.8, 0.0);
  EXPECT_NE(withoutRoll, zeroRoll);
  // The two zeros compare equal although their bits differ. Equal values must hash equally, so the
  // hash cannot be taken from the raw bits of the roll without treating -0.0 first.
  EXPECT_EQ(zeroRoll, resolution(7, 5, 0.8, -0.0));
  std::hash<CombatResolution> hash;
  EXPECT_EQ(hash(zeroRoll), hash(resolution(7, 5, 0.8, -0.0)));
  EXPECT_EQ(hash(withoutRoll), hash(resolution(7, 5, 0.8, std::nullopt)));
  // Hashes of unequal values may collide in general. This pair is pinned so that an absent roll is
  // not hashed as if it were 0.0.
  EXPECT_NE(hash(withoutRoll), hash(zeroRoll));
}

}  // namespace
}  // namespace tilora
