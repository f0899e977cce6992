/*
 * Fixes the behaviour of the player and server commands held in one variant type: their order and
 * names, their JSON form, and the tiles, actor and shard derived from them. Two sample tables
 * drive the broad tests, one with the optional fields filled in and one with them left out. Names,
 * field labels and samples are matched by position, so the three lists have to stay in step with
 * the variant. The later tests use hand-written JSON to pin the exact text and the ways in which
 * decoding fails.
 */
#include "core/commands/game_action.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands/game_action_coordinates.hpp"

namespace tilora {
namespace {

using A = GameAction;

// Target-side and source-side tiles lie in different shards, so the shard
// tests show which one was chosen.
constexpr HexCoordinate T{70, 5};   // shard (1, 0)
// The negative q gives the source side a negative shard index as well.
constexpr HexCoordinate S{-40, 3};  // shard (-1, 0)
constexpr HexShardID targetShard{1, 0};
constexpr HexShardID sourceShard{-1, 0};
// Neither tile lies in this shard, so getting it back proves that the fallback was used.
constexpr HexShardID fallbackShard{9, -9};

// The two bundles share no non-zero amount, so swapping offered and requested resources would show
// up.
const ResourceBundle offered(3, 0, 2);
const ResourceBundle requested(0, 4, 0);

// One command together with what its accessors should return; nullopt means that the command has
// no such tile.
struct Sample {
  GameAction action;
  std::optional<HexCoordinate> target;
  std::optional<HexCoordinate> source;
  std::string actor;
};

// One sample per case, in case order, with its derived tiles and actor.
std::vector<Sample> samples() {
  // Each player command has its own player id, so an actor taken from the wrong row is noticed.
  // Some rows are less obvious: ActivateSiphon reports its source as its target too,
  // ProposeTileTrade takes the offered tile as target and the requested one as source, and the two
  // turn commands have no player and report "server".
  return {
      {A::ReinforceTile{"p1", T, 5}, T, std::nullopt, "p1"},
      {A::ClaimWildTile{"p2", S, T}, T, S, "p2"},
      {A::TransferFriendlyLR{"p3", S, T}, T, S, "p3"},
      {A::UpgradeTileAttack{"p4", T, 2}, T, std::nullopt, "p4"},
      {A::UpgradeTileDefense{"p5", T, 3}, T, std::nullopt, "p5"},
      {A::LaunchTacticalAttack{"p6", S, T, 12}, T, S, "p6"},
      {A::BuildImprovement{"p7", T, RegionalImprovement::spring}, T, std::nullopt, "p7"},
      {A::BuildBaseImprovement{"p8", T, HomeBaseImprovement::scoutGuild}, T, std::nullopt, "p8"},
      {A::UpgradeStructure{"p9", T}, T, std::nullopt, "p9"},
      {A::DemolishStructure{"p10", T}, T, std::nullopt, "p10"},
      {A::TrainUnit{"p11", T, CombatUnitType::artillery}, T, std::nullopt, "p11"},
      {A::UpgradeUnit{"p12", T}, T, std::nullopt, "p12"},
      {A::DismissUnit{"p13", T}, T, std::nullopt, "p13"},
      {A::UseUnitAbility{"p14", S, T}, T, S, "p14"},
      {A::FoundSettlerHub{"p15", T}, T, std::nullopt, "p15"},
      {A::ComebackRespawn{"p16", T}, T, std::nullopt, "p16"},
      {A::StartStride{"p17", T}, T, std::nullopt, "p17"},
      {A::StepStride{"p18", T}, T, std::nullopt, "p18"},
      {A::RecordWalkProgress{"p19", T, 0.375}, T, std::nullopt, "p19"},
      {A::EstablishFootstepFoothold{"p20", T}, T, std::nullopt, "p20"},
      {A::ToggleStrideAutoClaim{"p21", true}, std::nullopt, std::nullopt, "p21"},
      {A::ClaimUnderfootTile{"p22"}, std::nullopt, std::nullopt, "p22"},
      {A::EndStride{"p23"}, std::nullopt, std::nullopt, "p23"},
      {A::RelocateHomeBase{"p24", T, true}, T, std::nullopt, "p24"},
      {A::DeclareWar{"p25", "ai-solaris"}, std::nullopt, std::nullopt, "p25"},
      {A::ProposePact{"p26", "ai-2"}, std::nullopt, std::nullopt, "p26"},
      {A::BreakPact{"p27", "ai-3"}, std::nullopt, std::nullopt, "p27"},
      {A::OpenTradeRoute{"p28", "ai-4", S, T, 4, offered, requested}, T, S, "p28"},
      {A::CloseTradeRoute{"p29", "route-7"}, std::nullopt, std::nullopt, "p29"},
      {A::SwapResources{"p30", "ai-5", ResourceType::stone, 3, ResourceType::water, 2}, std::nullopt, std::nullopt,
       "p30"},
      {A::SendLR{"p31", "p99", 40}, std::nullopt, std::nullopt, "p31"},
      {A::FormCoalition{"p32", "ai-6"}, std::nullopt, std::nullopt, "p32"},
      {A::ReinforceAlly{"p33", T, 6, S}, T, S, "p33"},
      {A::LendAlliedTroops{"p34", S, T, 7}, T, S, "p34"},
      {A::RecallAlliedTroops{"p35", "loan-1"}, std::nullopt, std::nullopt, "p35"},
      {A::ProposeTileTrade{"p36", "ai-7", T, S, offered, requested}, T, S, "p36"},
      {A::RespondTileTrade{"p37", "offer-9", true}, std::nullopt, std::nullopt, "p37"},
      {A::TriggerHivePulse{"p38", T, HivePulseVariant::mixed}, T, std::nullopt, "p38"},
      {A::LaunchRangedAttack{"p39", S, T, RangedAttackKind::mortar, 9}, T, S, "p39"},
      {A::ActivateSiphon{"p40", S, "NE"}, S, S, "p40"},
      {A::ConfigureSynthWorkshop{"p41", {TacticalResourceType::ore, TacticalResourceType::timber}}, std::nullopt,
       std::nullopt, "p41"},
      {A::ActivateShopBoost{"p42", "speed-boost"}, std::nullopt, std::nullopt, "p42"},
      {A::UnlockShopItem{"p43", "trail-ember", ShopUnlockMethod::credits}, std::nullopt, std::nullopt, "p43"},
      {A::EquipShopCosmetic{"p44", ShopCosmeticSlot::walkTrail, "trail-ember"}, std::nullopt, std::nullopt, "p44"},
      {A::ProcessTurn{}, std::nullopt, std::nullopt, "server"},
      {A::ProcessHourlyTurn{}, std::nullopt, std::nullopt, "server"},
  };
}

// The cases whose optional fields are left out, with their derived tiles.
std::vector<Sample> samplesWithoutOptionals() {
  // These rows also tell the field label test which labels are optional: a label counts as
  // optional when some row here lacks it. A new optional field therefore needs a row that leaves
  // it out, or that test will expect decoding to fail without it. OpenTradeRoute appears with
  // either end missing and with both missing, since its two coordinates are independent.
  return {
      {A::ClaimWildTile{"p", std::nullopt, T}, T, std::nullopt, "p"},
      // An ability without a target aims at its own tile.
      {A::UseUnitAbility{"p", S, std::nullopt}, S, S, "p"},
      {A::OpenTradeRoute{"p", "ai", S, std::nullopt, 2, offered, ResourceBundle{}}, std::nullopt, S, "p"},
      {A::OpenTradeRoute{"p", "ai", std::nullopt, T, 2, ResourceBundle{}, requested}, T, std::nullopt, "p"},
      {A::OpenTradeRoute{"p", "ai", std::nullopt, std::nullopt, 2, ResourceBundle{}, ResourceBundle{}}, std::nullopt,
       std::nullopt, "p"},
      {A::ReinforceAlly{"p", T, 6, std::nullopt}, T, std::nullopt, "p"},
      {A::ProposeTileTrade{"p", "ai", T, std::nullopt, offered, requested}, T, std::nullopt, "p"},
      {A::ActivateSiphon{"p", S, std::nullopt}, S, S, "p"},
      {A::EquipShopCosmetic{"p", ShopCosmeticSlot::unitVariant, std::nullopt}, std::nullopt, std::nullopt, "p"},
  };
}

// Position matters: entry i names variant alternative i and belongs to samples()[i]. A new command
// goes into the same place in both lists and in the label table, and the array size has to grow
// with it.
constexpr std::array<std::string_view, 46> caseNames = {
    "reinforceTile",
    "claimWildTile",
    "transferFriendlyLR",
    "upgradeTileAttack",
    "upgradeTileDefense",
    "launchTacticalAttack",
    "buildImprovement",
    "buildBaseImprovement",
    "upgradeStructure",
    "demolishStructure",
    "trainUnit",
    "upgradeUnit",
    "dismissUnit",
    "useUnitAbility",
    "foundSettlerHub",
    "comebackRespawn",
    "startStride",
    "stepStride",
    "recordWalkProgress",
    "establishFootstepFoothold",
    "toggleStrideAutoClaim",
    "claimUnderfootTile",
    "endStride",
    "relocateHomeBase",
    "declareWar",
    "proposePact",
    "breakPact",
    "openTradeRoute",
    "closeTradeRoute",
    "swapResources",
    "sendLR",
    "formCoalition",
    "reinforceAlly",
    "lendAlliedTroops",
    "recallAlliedTroops",
    "proposeTileTrade",
    "respondTileTrade",
    "triggerHivePulse",
    "launchRangedAttack",
    "activateSiphon",
    "configureSynthWorkshop",
    "activateShopBoost",
    "unlockShopItem",
    "equipShopCosmetic",
    "processTurn",
    "processHourlyTurn",
};

// Goes through actual text rather than just the Json value, so writing and parsing numbers and
// strings is covered as well.
GameAction roundTrip(const GameAction& action) {
  return GameAction::fromJson(json::parse(json::dump(action.toJson())));
}

// Returns the reason alone, without the path. When decoding succeeds, the fixed text at the end
// makes the caller's comparison fail with a readable message instead of passing silently.
std::string decodingFailure(const Json& j) {
  try {
    GameAction::fromJson(j);
  } catch (const JsonDecodingError& e) {
    return e.reason();
  }
  return "no failure";
}

TEST(GameActionTest, CasesAreInTheirFixedOrderWithTheirNames) {
  const auto all = samples();
  // Has to stop the test on a mismatch, because the loop uses the same index for both lists.
  ASSERT_EQ(all.size(), caseNames.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Ties the order of the variant's alternatives to this list: ReinforceTile must be 0 and
    // ProcessHourlyTurn 45. Inserting a command in the middle would shift the ones after it and
    // fail here.
    EXPECT_EQ(all[i].action.value().index(), i) << caseNames[i];
    EXPECT_EQ(all[i].action.actionTypeName(), caseNames[i]);
  }
}

TEST(GameActionTest, EveryCaseRoundTripsThroughText) {
  auto all = samples();
  for (auto& extra : samplesWithoutOptionals()) all.push_back(extra);
  for (const auto& sample : all) {
    const Json j = sample.action.toJson();
    ASSERT_TRUE(j.is_object());
    // The outer object holds one key, the command's name, and the fields sit in the object below
    // it.
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j.begin().key(), sample.action.actionTypeName());
    EXPECT_TRUE(j.begin().value().is_object());
    EXPECT_EQ(roundTrip(sample.action), sample.action) << json::dump(j);
  }
}

TEST(GameActionTest, DerivedTilesActorAndShardPerCase) {
  auto all = samples();
  for (auto& extra : samplesWithoutOptionals()) all.push_back(extra);
  for (const auto& sample : all) {
    const auto& action = sample.action;
    // Adds the command's JSON to each failure message within this iteration, as the expectations
    // below do not name the row themselves.
    SCOPED_TRACE(json::dump(action.toJson()));
    EXPECT_EQ(action.targetCoordinate(), sample.target);
    EXPECT_EQ(action.sourceCoordinate(), sample.source);
    EXPECT_EQ(action.actorPlayerID(), sample.actor);
    // The samples use just two tiles, so whatever is not T must be S.
    const auto side = [](std::optional<HexCoordinate> c) { return c == T ? targetShard : sourceShard; };
    // The target decides the shard, then the source, then the caller's fallback. ClaimWildTile
    // from S to T gives (1, 0), OpenTradeRoute with just S gives (-1, 0), and DeclareWar, which
    // has no tile, gives (9, -9).
    const HexShardID expected =
        sample.target ? side(sample.target) : (sample.source ? side(sample.source) : fallbackShard);
    EXPECT_EQ(action.shardID(fallbackShard), expected);
  }
}

TEST(GameActionTest, CoordinatesListsEveryCoordinateFieldInOrder) {
  using A = GameAction;
  const HexCoordinate a{1, 2}, b{-3, 4};
  struct Case {
    GameAction action;
    std::vector<HexCoordinate> expected;
  };
  // The order follows the fields of each command, not target before source. ClaimWildTile lists
  // its source first and yields b, a, while ReinforceAlly has its target first. An absent
  // coordinate is skipped and leaves no gap in the list.
  const Case cases[] = {
      {A(A::ReinforceTile{"p", a, 3}), {a}},
      {A(A::ClaimWildTile{"p", b, a}), {b, a}},
      {A(A::ClaimWildTile{"p", std::nullopt, a}), {a}},
      {A(A::UseUnitAbility{"p", a, b}), {a, b}},
      {A(A::OpenTradeRoute{"p", "q", a, b, 2, {}, {}}), {a, b}},
      {A(A::OpenTradeRoute{"p", "q", std::nullopt, std::nullopt, 2, {}, {}}), {}},
      {A(A::ReinforceAlly{"p", a, 2, b}), {a, b}},
      {A(A::ProposeTileTrade{"p", "q", a, b, {}, {}}), {a, b}},
      {A(A::RelocateHomeBase{"p", b, true}), {b}},
      {A(A::SendLR{"p", "q", 2}), {}},
      {A(A::ProcessTurn{}), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(actionCoordinates(c.action), c.expected) << json::dump(c.action.toJson());
}

TEST(GameActionTest, EveryCaseWritesExactlyItsFieldLabels) {
  // Field labels of each case in declaration order; the samples carry every
  // optional field.
  const std::vector<std::vector<std::string>> labels = {
      {"playerID", "tile", "lrSpent"},
      {"playerID", "source", "target"},
      {"playerID", "source", "target"},
      {"playerID", "tile", "lrSpent"},
      {"playerID", "tile", "lrSpent"},
      {"playerID", "source", "target", "committedLR"},
      {"playerID", "tile", "improvement"},
      {"playerID", "tile", "improvement"},
      {"playerID", "tile"},
      {"playerID", "tile"},
      {"playerID", "tile", "unitType"},
      {"playerID", "tile"},
      {"playerID", "tile"},
      {"playerID", "source", "target"},
      {"playerID", "target"},
      {"playerID", "target"},
      {"playerID", "originTile"},
      {"playerID", "destinationTile"},
      {"playerID", "coordinate", "progress"},
      {"playerID", "target"},
      {"playerID", "enabled"},
      {"playerID"},
      {"playerID"},
      {"playerID", "newCoordinate", "isPrivacySafe"},
      {"playerID", "targetFactionID"},
      {"playerID", "targetFactionID"},
      {"playerID", "targetFactionID"},
      {"playerID", "targetFactionID", "sourceCoordinate", "destinationCoordinate", "intervalTurns", "offeredResources",
       "requestedResources"},
      {"playerID", "routeID"},
      {"playerID", "targetFactionID", "offered", "offeredCount", "requested", "requestedCount"},
      {"playerID", "recipientID", "amount"},
      {"playerID", "targetFactionID"},
      {"playerID", "target", "lrSent", "source"},
      {"playerID", "source", "target", "lrSent"},
      {"playerID", "loanID"},
      {"playerID", "targetFactionID", "offeredTile", "requestedTile", "offeredResources", "requestedResources"},
      {"playerID", "offerID", "accept"},
      {"playerID", "center", "variant"},
      {"playerID", "source", "target", "kind", "committedLR"},
      {"playerID", "source", "direction"},
      {"playerID", "resources"},
      {"playerID", "itemID"},
      {"playerID", "itemID", "method"},
      {"playerID", "slot", "itemID"},
      {},
      {},
  };
  const auto all = samples();
  const auto reducedSamples = samplesWithoutOptionals();
  ASSERT_EQ(labels.size(), all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Copies the inner object, since the Json returned by toJson() is gone at the end of this
    // statement and a reference into it would dangle.
    const Json inner = all[i].action.toJson().begin().value();
    std::set<std::string> written;
    for (auto it = inner.begin(); it != inner.end(); ++it) written.insert(it.key());
    // Compared as sets, so a missing label and an extra one both fail, while the order of writing
    // does not matter.
    EXPECT_EQ(written, std::set<std::string>(labels[i].begin(), labels[i].end())) << caseNames[i];
    // Without any one field the case no longer reads, unless that field is optional.
    for (const auto& label : labels[i]) {
      // Starts from a fresh object for each label, so exactly one field is missing at a time.
      Json reduced = all[i].action.toJson();
      reduced.begin().value().erase(label);
      // Looks for a reduced sample of the same command that lacks this label. For reinforceAlly,
      // "source" is found this way and may be missing, whereas "lrSent" is not found, so decoding
      // must fail without it.
      const bool optional = std::any_of(reducedSamples.begin(), reducedSamples.end(), [&](const Sample& s) {
        const Json j = s.action.toJson();
        return j.begin().key() == caseNames[i] && !j.begin().value().contains(label);
      });
      if (optional) {
        EXPECT_NO_THROW(A::fromJson(reduced)) << caseNames[i] << "." << label;
      } else {
        EXPECT_THROW(A::fromJson(reduced), JsonDecodingError) << caseNames[i] << "." << label;
      }
    }
  }
}

TEST(GameActionTest, WritesFieldsUnderTheirLabels) {
  // Literal texts pin the written format. A round trip alone would not notice a label that had
  // changed in both the writer and the reader.
  EXPECT_EQ(A(A::ReinforceTile{"player-local", {3, -4}, 5}).toJson(),
            Json::parse(R"({"reinforceTile": {"playerID": "player-local", "tile": {"q": 3, "r": -4}, "lrSpent": 5}})"));
  // Absent and empty are written differently: the missing destination has no key at all, while the
  // empty bundle still appears with empty "amounts". The zero in the offered bundle is left out.
  EXPECT_EQ(A(A::OpenTradeRoute{"p", "ai-4", HexCoordinate{1, 2}, std::nullopt, 4, offered, ResourceBundle{}}).toJson(),
            Json::parse(R"({"openTradeRoute": {"playerID": "p", "targetFactionID": "ai-4",
                "sourceCoordinate": {"q": 1, "r": 2}, "intervalTurns": 4,
                "offeredResources": {"amounts": {"Wood": 3, "Water": 2}},
                "requestedResources": {"amounts": {}}}})"));
  // Enum values are written as their raw text, which can be far from the C++ name, as with "Beam +
  // Explode" here. Renaming an enumerator is harmless to stored data, but changing its text is
  // not.
  EXPECT_EQ(A(A::LaunchRangedAttack{"p", {0, 0}, {0, 2}, RangedAttackKind::directionalBeamExplode, 9}).toJson(),
            Json::parse(R"({"launchRangedAttack": {"playerID": "p", "source": {"q": 0, "r": 0},
                "target": {"q": 0, "r": 2}, "kind": "Beam + Explode", "committedLR": 9}})"));
  EXPECT_EQ(A(A::ConfigureSynthWorkshop{"p", {TacticalResourceType::hides, TacticalResourceType::ore}}).toJson(),
            Json::parse(R"({"configureSynthWorkshop": {"playerID": "p", "resources": ["Hides", "Ore"]}})"));
  EXPECT_EQ(A(A::BuildBaseImprovement{"p", {0, 0}, HomeBaseImprovement::townHall})
                .toJson()["buildBaseImprovement"]["improvement"],
            "Town Hall");
  EXPECT_EQ(A(A::TrainUnit{"p", {0, 0}, CombatUnitType::vanguard}).toJson()["trainUnit"]["unitType"], "Vanguard");
  EXPECT_EQ(A(A::TriggerHivePulse{"p", {0, 0}, HivePulseVariant::raiseHive}).toJson()["triggerHivePulse"]["variant"],
            "Raise Hive");
}

TEST(GameActionTest, TurnCasesAreEmptyObjectsAndDistinct) {
  EXPECT_EQ(A(A::ProcessTurn{}).toJson(), Json::parse(R"({"processTurn": {}})"));
  EXPECT_EQ(A(A::ProcessHourlyTurn{}).toJson(), Json::parse(R"({"processHourlyTurn": {}})"));
  const A turn = A::fromJson(Json::parse(R"({"processTurn": {}})"));
  const A hourly = A::fromJson(Json::parse(R"({"processHourlyTurn": {"ignored": 1}})"));
  EXPECT_EQ(turn.actionTypeName(), "processTurn");
  EXPECT_EQ(hourly.actionTypeName(), "processHourlyTurn");
  // Neither command has a field to compare, so the difference lies purely in which alternative is
  // held.
  EXPECT_NE(turn, hourly);
}

TEST(GameActionTest, AbsentOptionalsAreLeftOutAndNullReadsAsAbsent) {
  const Json written = A(A::ClaimWildTile{"p", std::nullopt, {1, 1}}).toJson();
  EXPECT_FALSE(written["claimWildTile"].contains("source"));

  // A missing key and an explicit null must give the same command.
  for (const char* text : {R"({"claimWildTile": {"playerID": "p", "target": {"q": 1, "r": 1}}})",
                           R"({"claimWildTile": {"playerID": "p", "source": null, "target": {"q": 1, "r": 1}}})"}) {
    const A action = A::fromJson(Json::parse(text));
    // as<> yields null when another command is held, so this must stop the test before the pointer
    // is used below.
    ASSERT_NE(action.as<A::ClaimWildTile>(), nullptr);
    EXPECT_EQ(action.as<A::ClaimWildTile>()->source, std::nullopt);
    EXPECT_EQ(action.sourceCoordinate(), std::nullopt);
    EXPECT_EQ(action.targetCoordinate(), (HexCoordinate{1, 1}));
  }

  const A cleared = A::fromJson(Json::parse(R"({"equipShopCosmetic": {"playerID": "p", "slot": "islandTheme"}})"));
  EXPECT_EQ(cleared, A(A::EquipShopCosmetic{"p", ShopCosmeticSlot::islandTheme, std::nullopt}));
}

TEST(GameActionTest, OuterObjectMustNameExactlyOneCase) {
  const std::string message(json::invalidNumberOfKeysMessage);
  EXPECT_EQ(decodingFailure(Json::object()), message);
  // A name that is not known counts as no name, so this fails with the same message as the empty
  // object.
  EXPECT_EQ(decodingFailure(Json::parse(R"({"launchNuke": {"playerID": "p"}})")), message);
  // Case names are matched case-sensitively.
  EXPECT_EQ(decodingFailure(Json::parse(R"({"ProcessTurn": {}})")), message);
  // Two known names leave it open which command is meant, so decoding refuses instead of taking
  // the first.
  EXPECT_EQ(decodingFailure(Json::parse(R"({"processTurn": {}, "endStride": {"playerID": "p"}})")), message);

  try {
    A::fromJson(Json::object());
    FAIL() << "expected a decoding error";
  } catch (const JsonDecodingError& e) {
    // The error concerns the outer object itself, before a command has been entered, so the path
    // is empty.
    EXPECT_EQ(e.path(), "");
  }

  // Just the known command names are counted. "note" is not one of them and is ignored, which
  // leaves a single command to read.
  const A withExtra = A::fromJson(Json::parse(R"({"endStride": {"playerID": "p"}, "note": 1})"));
  EXPECT_EQ(withExtra, A(A::EndStride{"p"}));
}

TEST(GameActionTest, MalformedInnerValuesFail) {
  // These texts are well-formed JSON, so the expected error has to come from decoding and not from
  // the parser. Several differ from a valid command in a single detail, such as "lrSpent" given as
  // "1" or 2.5, or "PlayerID" with a capital letter.
  const char* bad[] = {
      // The case value must be an object, also for the turn cases.
      "[]",
      R"({"processTurn": null})",
      R"({"processHourlyTurn": 3})",
      R"({"processTurn": []})",
      R"({"reinforceTile": null})",
      R"({"endStride": "p"})",
      // Required fields: missing, null, wrong type, another letter case.
      R"({"reinforceTile": {"playerID": "p", "tile": {"q": 0, "r": 0}}})",
      R"({"reinforceTile": {"playerID": null, "tile": {"q": 0, "r": 0}, "lrSpent": 1}})",
      R"({"reinforceTile": {"playerID": "p", "tile": {"q": 0, "r": 0}, "lrSpent": "1"}})",
      R"({"reinforceTile": {"playerID": "p", "tile": {"q": 0, "r": 0}, "lrSpent": 2.5}})",
      R"({"reinforceTile": {"PlayerID": "p", "tile": {"q": 0, "r": 0}, "lrSpent": 1}})",
      R"({"reinforceTile": {"playerID": "p", "tile": {"q": 0}, "lrSpent": 1}})",
      R"({"toggleStrideAutoClaim": {"playerID": "p", "enabled": 1}})",
      R"({"recordWalkProgress": {"playerID": "p", "coordinate": {"q": 0, "r": 0}, "progress": "0.5"}})",
      // Optional fields still need the right type when present.
      R"({"claimWildTile": {"playerID": "p", "source": "0,0", "target": {"q": 1, "r": 1}}})",
      // Raw texts that name no case.
      R"({"trainUnit": {"playerID": "p", "tile": {"q": 0, "r": 0}, "unitType": "vanguard"}})",
      R"({"buildBaseImprovement": {"playerID": "p", "tile": {"q": 0, "r": 0}, "improvement": "Market"}})",
      R"({"unlockShopItem": {"playerID": "p", "itemID": "x", "method": "gems"}})",
      R"({"unlockShopItem": {"playerID": "p", "itemID": "x"}})",
      R"({"configureSynthWorkshop": {"playerID": "p", "resources": ["Ore", "Gold"]}})",
      R"({"equipShopCosmetic": {"playerID": "p", "slot": "hat"}})",
  };
  for (const char* text : bad) {
    EXPECT_THROW(A::fromJson(Json::parse(text)), JsonDecodingError) << text;
  }
}

TEST(GameActionTest, FailurePathNamesTheCaseAndField) {
  try {
    A::fromJson(Json::parse(R"({"reinforceTile": {"playerID": "p", "tile": {"q": 0, "r": 0}}})"));
    FAIL() << "expected a decoding error";
  } catch (const JsonDecodingError& e) {
    // Searches the path for both names instead of comparing it whole, which leaves its separators
    // and layout open.
    EXPECT_NE(e.path().find("reinforceTile"), std::string::npos) << e.path();
    EXPECT_NE(e.path().find("lrSpent"), std::string::npos) << e.path();
  }
}

TEST(GameActionTest, ReadsEachValueByItsOwnTypeRule) {
  EXPECT_EQ(A::fromJson(Json::parse(R"({"unlockShopItem": {"playerID": "p", "itemID": "x", "method": "credits"}})")),
            A(A::UnlockShopItem{"p", "x", ShopUnlockMethod::credits}));
  // Older structure names and unknown texts read as a market.
  for (const char* name : {"Windmill", "Trade Hub", "Castle"}) {
    // The key is added afterwards, so one template serves the three names.
    Json j = Json::parse(R"({"buildImprovement": {"playerID": "p", "tile": {"q": 0, "r": 0}}})");
    j["buildImprovement"]["improvement"] = name;
    // More lenient than the other enums: an unknown unit type or base improvement makes decoding
    // fail, but here "Castle" quietly becomes a market. A misspelt improvement name therefore
    // raises no error on reading.
    EXPECT_EQ(A::fromJson(j).as<A::BuildImprovement>()->improvement, RegionalImprovement::market) << name;
  }
  // A resource bundle in the older flat form.
  const A swap = A::fromJson(Json::parse(R"({"openTradeRoute": {"playerID": "p", "targetFactionID": "ai",
      "intervalTurns": 3, "offeredResources": {"wood": 2}, "requestedResources": {"amounts": {"Stone": 1}}}})"));
  // The offered bundle came in the flat form with a lower-case key, {"wood": 2}, and the requested
  // one under "amounts". Both forms can occur in one command and are told apart bundle by bundle.
  EXPECT_EQ(swap.as<A::OpenTradeRoute>()->offeredResources, ResourceBundle(2, 0, 0));
  EXPECT_EQ(swap.as<A::OpenTradeRoute>()->requestedResources, ResourceBundle(0, 1, 0));
}

TEST(GameActionTest, EqualityIsPerCaseAndField) {
  EXPECT_EQ(A(A::ReinforceTile{"p", {1, 2}, 3}), A(A::ReinforceTile{"p", {1, 2}, 3}));
  EXPECT_NE(A(A::ReinforceTile{"p", {1, 2}, 3}), A(A::ReinforceTile{"p", {1, 2}, 4}));
  // Same fields, different case.
  EXPECT_NE(A(A::UpgradeTileAttack{"p", {1, 2}, 3}), A(A::UpgradeTileDefense{"p", {1, 2}, 3}));
  // Both abilities aim at (1, 2), the first because its missing target falls back to its source.
  // They still differ, since equality looks at the stored fields and not at the derived tiles.
  EXPECT_NE(A(A::UseUnitAbility{"p", {1, 2}, std::nullopt}), A(A::UseUnitAbility{"p", {1, 2}, HexCoordinate{1, 2}}));
  // The order of the chosen resources is part of the value, so the same two in reverse make a
  // different command.
  EXPECT_NE(A(A::ConfigureSynthWorkshop{"p", {TacticalResourceType::ore, TacticalResourceType::hides}}),
            A(A::ConfigureSynthWorkshop{"p", {TacticalResourceType::hides, TacticalResourceType::ore}}));
}

TEST(GameActionTest, NotANumberProgressEqualsNothing) {
  const A nan(A::RecordWalkProgress{"p", {0, 0}, std::numeric_limits<double>::quiet_NaN()});
  // Follows the floating-point rule that NaN is unequal to itself, so such a command does not even
  // equal itself. Finding it in a container by equality, or testing its round trip with ==, would
  // therefore fail.
  EXPECT_FALSE(nan == nan);
  EXPECT_NE(nan, A(A::RecordWalkProgress{"p", {0, 0}, std::numeric_limits<double>::quiet_NaN()}));
  EXPECT_EQ(A(A::RecordWalkProgress{"p", {0, 0}, 0.5}), A(A::RecordWalkProgress{"p", {0, 0}, 0.5}));
  // A progress written as an integer reads as the same real number.
  EXPECT_EQ(A::fromJson(Json::parse(
                R"({"recordWalkProgress": {"playerID": "p", "coordinate": {"q": 0, "r": 0}, "progress": 1}})")),
            A(A::RecordWalkProgress{"p", {0, 0}, 1.0}));
}

TEST(GameActionTest, FreshFrontierRespawnIsAComebackRespawn) {
  // The helper yields an ordinary ComebackRespawn and not a command of its own, so it has no
  // separate name in the JSON or place in the variant order.
  EXPECT_EQ(A::freshFrontierRespawn("p", {5, -6}), A(A::ComebackRespawn{"p", {5, -6}}));
}

}  // namespace
}  // namespace tilora
