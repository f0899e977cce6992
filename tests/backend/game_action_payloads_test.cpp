/*
 * Checks how game actions turn into two kinds of payload: the typed JSON body built by
 * actionToRPCPayload and the text-to-text map built by shardEventPayload. A table gives every
 * action one expected request and one expected event, and the first test runs each row through
 * both builders with no envelope values and no combat result. The later tests then add what the
 * table leaves out: sequence, id, shard and roll arguments, absent or boundary values, combat
 * resolutions, and the enumeration texts. Expected values are compared as parsed data, so key
 * order and spacing in the literals don't matter.
 */
#include "core/backend/game_action_payloads.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tilora {
namespace {

using A = GameAction;

HexCoordinate C(std::int64_t q, std::int64_t r) { return HexCoordinate(q, r); }

// One table row. Both expectations stay as JSON text and are parsed when compared; they point at
// string literals, which outlive the vector the rows are returned in. The request keeps JSON
// types, such as the number 4 for lrSpent, while the event holds text alone, such as "4" for
// deltaLR.
struct PayloadCase {
  GameAction action;
  // The procedure's payload as sent by a bare dispatch (derived shard, no
  // sequence, id or roll).
  const char* request;
  // The shard event's text payload.
  const char* event;
};

// Turns a flat JSON object into the map type that shardEventPayload results are compared with.
// Each value must be a JSON string: get<std::string>() throws on a number, boolean or null, so an
// event expectation written as "q":3 instead of "q":"3" stops the test with an exception.
std::map<std::string, std::string> textMap(const char* text) {
  std::map<std::string, std::string> out;
  const Json parsed = json::parse(text);
  for (auto it = parsed.begin(); it != parsed.end(); ++it) out[it.key()] = it.value().get<std::string>();
  return out;
}

// Builds the rows that EveryActionHasItsRequestAndEventPayload walks. Some coordinates sit on
// shard edges and pin the derived shardId: q = 31 and r = -32 still give 0, q = 32 gives 1, and
// -33 gives -1 on either axis, so tile (31, -33) maps to "shard:0:-1". Actions that carry no tile,
// such as EndStride or SendLR, expect "shard:0:0". A new action needs a row here, otherwise the
// coverage count at the end of that test fails.
std::vector<PayloadCase> everyAction() {
  const ResourceBundle threeWood(3, 0, 0);
  // Three different counts, so a mix-up between resources would show: the trade route row expects
  // Wood 1, Stone 2 and Water 5 in that order.
  const ResourceBundle mixed(1, 2, 5);
  // The two payloads of a row can differ on purpose of the contract, so neither can be derived
  // from the other. OpenTradeRoute with interval 0 sends intervalTurns 1 in the request but "0" in
  // the event. EquipShopCosmetic without an item sends itemId as null, while its event drops the
  // key. UseUnitAbility without a target falls back to the unit's own tile for q and r. In the
  // ProposeTileTrade event, q and targetQ name the offered tile (10) and sourceQ the requested one
  // (11).
  return {
      {A::ReinforceTile{"p1", C(3, -2), 4}, R"({"q":3,"r":-2,"lrSpent":4,"shardId":"shard:0:0"})",
       R"({"playerID":"p1","q":"3","r":"-2","deltaLR":"4"})"},
      {A::ClaimWildTile{"p1", C(40, -33), C(41, -33)},
       R"({"sourceQ":40,"sourceR":-33,"targetQ":41,"targetR":-33,"shardId":"shard:1:-1"})",
       R"({"playerID":"p1","q":"41","r":"-33","sourceQ":"40","sourceR":"-33"})"},
      {A::TransferFriendlyLR{"p1", C(0, 0), C(1, 0)},
       R"({"sourceQ":0,"sourceR":0,"targetQ":1,"targetR":0,"q":1,"r":0,"shardId":"shard:0:0"})",
       R"({"playerID":"p1","q":"1","r":"0","sourceQ":"0","sourceR":"0","targetQ":"1","targetR":"0"})"},
      {A::UpgradeTileAttack{"p1", C(2, 2), 3}, R"({"q":2,"r":2,"lrSpent":3,"shardId":"shard:0:0"})",
       R"({"playerID":"p1","q":"2","r":"2"})"},
      {A::UpgradeTileDefense{"p1", C(2, 3), 5}, R"({"q":2,"r":3,"lrSpent":5,"shardId":"shard:0:0"})",
       R"({"playerID":"p1","q":"2","r":"3"})"},
      {A::LaunchTacticalAttack{"p1", C(0, 0), C(1, 0), 6},
       R"({"sourceQ":0,"sourceR":0,"targetQ":1,"targetR":0,"committedLR":6,"shardId":"shard:0:0"})",
       R"({"playerID":"p1","q":"1","r":"0","sourceQ":"0","sourceR":"0"})"},
      {A::BuildImprovement{"p1", C(1, 1), RegionalImprovement::spring},
       R"({"q":1,"r":1,"improvement":"Spring","structureTier":1,"shardId":"shard:0:0"})",
       R"({"playerID":"p1","q":"1","r":"1","improvement":"Spring","tier":"1"})"},
      {A::BuildBaseImprovement{"p1", C(1, 2), HomeBaseImprovement::townHall},
       R"({"q":1,"r":2,"improvement":"Town Hall","structureTier":1,"shardId":"shard:0:0"})",
       R"({"playerID":"p1","q":"1","r":"2","improvement":"Town Hall","tier":"1"})"},
      {A::UpgradeStructure{"p1", C(1, 3)}, R"({"q":1,"r":3,"shardId":"shard:0:0"})",
       R"({"playerID":"p1","q":"1","r":"3","newTier":"2"})"},
      {A::DemolishStructure{"p1", C(1, 4)}, R"({"q":1,"r":4,"shardId":"shard:0:0"})",
       R"({"playerID":"p1","q":"1","r":"4","demolished":"true"})"},
      {A::TrainUnit{"p1", C(-33, 0), CombatUnitType::artillery},
       R"({"q":-33,"r":0,"unitType":"Artillery","shardId":"shard:-1:0"})",
       R"({"playerID":"p1","q":"-33","r":"0","unitType":"Artillery","unitTier":"1"})"},
      {A::UpgradeUnit{"p1", C(4, 4)}, R"({"q":4,"r":4,"shardId":"shard:0:0"})", R"({"playerID":"p1","q":"4","r":"4"})"},
      {A::DismissUnit{"p1", C(4, 5)}, R"({"q":4,"r":5,"shardId":"shard:0:0"})", R"({"playerID":"p1","q":"4","r":"5"})"},
      {A::UseUnitAbility{"p1", C(5, 5), std::nullopt}, R"({"sourceQ":5,"sourceR":5,"q":5,"r":5,"shardId":"shard:0:0"})",
       R"({"playerID":"p1","q":"5","r":"5","sourceQ":"5","sourceR":"5"})"},
      {A::FoundSettlerHub{"p1", C(31, -33)}, R"({"q":31,"r":-33,"targetQ":31,"targetR":-33,"shardId":"shard:0:-1"})",
       R"({"playerID":"p1","q":"31","r":"-33"})"},
      {A::ComebackRespawn{"p1", C(31, -32)}, R"({"q":31,"r":-32,"targetQ":31,"targetR":-32,"shardId":"shard:0:0"})",
       R"({"playerID":"p1","q":"31","r":"-32"})"},
      {A::StartStride{"p1", C(32, 0)}, R"({"q":32,"r":0,"originQ":32,"originR":0,"shardId":"shard:1:0"})",
       R"({"playerID":"p1","q":"32","r":"0"})"},
      {A::StepStride{"p1", C(6, 1)}, R"({"q":6,"r":1,"destinationQ":6,"destinationR":1,"shardId":"shard:0:0"})",
       R"({"playerID":"p1","q":"6","r":"1"})"},
      {A::RecordWalkProgress{"p1", C(6, 2), 0.75}, R"({"q":6,"r":2,"progress":0.75,"shardId":"shard:0:0"})",
       R"({"playerID":"p1","q":"6","r":"2"})"},
      {A::EstablishFootstepFoothold{"p1", C(6, 3)}, R"({"q":6,"r":3,"targetQ":6,"targetR":3,"shardId":"shard:0:0"})",
       R"({"playerID":"p1","q":"6","r":"3"})"},
      {A::ToggleStrideAutoClaim{"p1", true}, R"({"enabled":true,"shardId":"shard:0:0"})", R"({"playerID":"p1"})"},
      {A::ClaimUnderfootTile{"p1"}, R"({"shardId":"shard:0:0"})", R"({"playerID":"p1"})"},
      {A::EndStride{"p1"}, R"({"shardId":"shard:0:0"})", R"({"playerID":"p1"})"},
      {A::RelocateHomeBase{"p1", C(7, 1), false}, R"({"q":7,"r":1,"isPrivacySafe":false,"shardId":"shard:0:0"})",
       R"({"playerID":"p1","q":"7","r":"1"})"},
      {A::DeclareWar{"p1", "ai_x"},
       R"({"factionA":"p1","factionB":"ai_x","targetFactionID":"ai_x","status":"hostile","shardId":"shard:0:0"})",
       R"({"playerID":"p1","factionA":"p1","factionB":"ai_x","status":"hostile"})"},
      {A::ProposePact{"p1", "ai_x"},
       R"({"factionA":"p1","factionB":"ai_x","targetFactionID":"ai_x","status":"pact","shardId":"shard:0:0"})",
       R"({"playerID":"p1","factionA":"p1","factionB":"ai_x","status":"pact"})"},
      {A::BreakPact{"p1", "ai_x"},
       R"({"factionA":"p1","factionB":"ai_x","targetFactionID":"ai_x","status":"neutral","shardId":"shard:0:0"})",
       R"({"playerID":"p1","factionA":"p1","factionB":"ai_x","status":"neutral"})"},
      {A::OpenTradeRoute{"p1", "p2", C(70, 0), std::nullopt, 0, threeWood, mixed},
       R"({"factionA":"p1","factionB":"p2","targetFactionID":"p2","status":"tradePartner","intervalTurns":1,
           "offeredResources":{"Wood":3,"Stone":0,"Water":0},"requestedResources":{"Wood":1,"Stone":2,"Water":5},
           "sourceQ":70,"sourceR":0,"shardId":"shard:1:0"})",
       R"({"playerID":"p1","sourceQ":"70","sourceR":"0","factionA":"p1","factionB":"p2","status":"tradePartner",
           "intervalTurns":"0"})"},
      {A::CloseTradeRoute{"p1", "route-9"}, R"({"routeId":"route-9","shardId":"shard:0:0"})", R"({"playerID":"p1"})"},
      {A::SwapResources{"p1", "p2", ResourceType::water, 2, ResourceType::stone, 3},
       R"({"targetFactionID":"p2","offered":"Water","offeredCount":2,"requested":"Stone","requestedCount":3,
           "shardId":"shard:0:0"})",
       R"({"playerID":"p1"})"},
      {A::SendLR{"p1", "p2", 7}, R"({"recipientID":"p2","targetFactionID":"p2","amount":7,"shardId":"shard:0:0"})",
       R"({"playerID":"p1","recipientID":"p2","amount":"7"})"},
      {A::FormCoalition{"p1", "p2"},
       R"({"factionA":"p1","factionB":"p2","targetFactionID":"p2","status":"coalitionAlly","shardId":"shard:0:0"})",
       R"({"playerID":"p1","factionA":"p1","factionB":"p2","status":"coalitionAlly"})"},
      {A::ReinforceAlly{"p1", C(8, 1), 2, C(8, 0)},
       R"({"q":8,"r":1,"targetQ":8,"targetR":1,"lrSent":2,"sourceQ":8,"sourceR":0,"shardId":"shard:0:0"})",
       R"({"playerID":"p1","q":"8","r":"1","sourceQ":"8","sourceR":"0"})"},
      {A::LendAlliedTroops{"p1", C(9, 0), C(9, 1), 3},
       R"({"sourceQ":9,"sourceR":0,"targetQ":9,"targetR":1,"q":9,"r":1,"lrSent":3,"shardId":"shard:0:0"})",
       R"({"playerID":"p1","q":"9","r":"1","sourceQ":"9","sourceR":"0","targetQ":"9","targetR":"1","lenderID":"p1",
           "lrSent":"3"})"},
      {A::RecallAlliedTroops{"p1", "loan-4"}, R"({"loanId":"loan-4","loanID":"loan-4","shardId":"shard:0:0"})",
       R"({"playerID":"p1","lenderID":"p1","loanID":"loan-4"})"},
      {A::ProposeTileTrade{"p1", "p2", C(10, 0), C(11, 0), ResourceBundle(), threeWood},
       R"({"targetFactionID":"p2","recipientID":"p2","offeredQ":10,"offeredR":0,"q":10,"r":0,"requestedQ":11,
           "requestedR":0,"offeredResources":{"Wood":0,"Stone":0,"Water":0},
           "requestedResources":{"Wood":3,"Stone":0,"Water":0},"shardId":"shard:0:0"})",
       R"({"playerID":"p1","q":"10","r":"0","sourceQ":"11","sourceR":"0","proposerID":"p1","recipientID":"p2",
           "targetQ":"10","targetR":"0","requestedQ":"11","requestedR":"0","status":"pending"})"},
      {A::RespondTileTrade{"p1", "offer-2", false},
       R"({"offerId":"offer-2","offerID":"offer-2","accept":false,"shardId":"shard:0:0"})",
       R"({"playerID":"p1","offerID":"offer-2","status":"declined"})"},
      {A::TriggerHivePulse{"p1", C(12, 0), HivePulseVariant::mixed},
       R"({"q":12,"r":0,"targetQ":12,"targetR":0,"variant":"Mixed Wave","shardId":"shard:0:0"})",
       R"({"playerID":"p1","q":"12","r":"0","variant":"Mixed Wave","targetQ":"12","targetR":"0"})"},
      {A::LaunchRangedAttack{"p1", C(13, 0), C(15, 0), RangedAttackKind::directionalBeamExplode, 4},
       R"({"sourceQ":13,"sourceR":0,"targetQ":15,"targetR":0,"q":15,"r":0,"kind":"Beam + Explode","committedLR":4,
           "shardId":"shard:0:0"})",
       R"({"playerID":"p1","q":"15","r":"0","sourceQ":"13","sourceR":"0","kind":"Beam + Explode","targetQ":"15",
           "targetR":"0","committedLR":"4"})"},
      {A::ActivateSiphon{"p1", C(16, 0), "NE"},
       R"({"q":16,"r":0,"sourceQ":16,"sourceR":0,"direction":"NE","shardId":"shard:0:0"})",
       R"({"playerID":"p1","q":"16","r":"0","sourceQ":"16","sourceR":"0","direction":"NE"})"},
      {A::ConfigureSynthWorkshop{"p1", {TacticalResourceType::timber, TacticalResourceType::ore,
                                        TacticalResourceType::timber}},
       R"({"resources":["Timber","Ore","Timber"],"shardId":"shard:0:0"})",
       R"({"playerID":"p1","resources":"Timber,Ore,Timber"})"},
      {A::ActivateShopBoost{"p1", "boost-1"}, R"({"itemId":"boost-1","shardId":"shard:0:0"})",
       R"({"playerID":"p1","itemId":"boost-1"})"},
      {A::UnlockShopItem{"p1", "theme-1", ShopUnlockMethod::credits},
       R"({"itemId":"theme-1","method":"credits","shardId":"shard:0:0"})",
       R"({"playerID":"p1","itemId":"theme-1","method":"credits"})"},
      {A::EquipShopCosmetic{"p1", ShopCosmeticSlot::walkTrail, std::nullopt},
       R"({"slot":"walkTrail","itemId":null,"shardId":"shard:0:0"})", R"({"playerID":"p1","slot":"walkTrail"})"},
      {A::ProcessTurn{}, R"({"shardId":"shard:0:0"})", R"({"playerID":"server"})"},
      {A::ProcessHourlyTurn{}, R"({"shardId":"shard:0:0"})", R"({"playerID":"server"})"},
  };
}

TEST(GameActionPayloadsTest, EveryActionHasItsRequestAndEventPayload) {
  // Holds variant indices, not names. A set ignores repeats, so its size counts the distinct
  // action alternatives seen, which is what the final comparison with the variant's size needs.
  std::set<std::size_t> covered;
  for (const PayloadCase& c : everyAction()) {
    const std::string name(c.action.actionTypeName());
    covered.insert(c.action.value().index());
    // With all four envelope arguments empty, the shard has to come from the action itself and the
    // payload gains no key besides shardId.
    const Json body = actionToRPCPayload(c.action, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(body["p_action_type"], name);
    // The turn-processing actions name no player in their rows, so the expected id is read from
    // the action; their event rows show "server" as the playerID.
    EXPECT_EQ(body["p_player_id"], c.action.actorPlayerID()) << name;
    EXPECT_EQ(body["p_payload"], json::parse(c.request)) << name << ": " << body["p_payload"].dump();
    // Together with the three key checks above, this rules out any further top-level key in the
    // body.
    EXPECT_EQ(body.size(), 3u) << name;
    // Whole maps are compared, so an unexpected extra key fails just like a missing one. Without a
    // resolution, LaunchTacticalAttack yields just the player and tile keys.
    EXPECT_EQ(shardEventPayload(c.action, std::nullopt), textMap(c.event)) << name;
  }
  // The table walks the whole action vocabulary, each case once.
  EXPECT_EQ(covered.size(), std::variant_size_v<GameAction::Variant>);
}

// Passes sequence, envelope id, shard and roll explicitly. Tile (3, -2) alone would give
// "shard:0:0", as in the table, but the given shard replaces it with "shard:5:-6". The sequence 7
// appears under both seqId and sequence, and the id parsed from lower case is written in upper
// case. The roll of 0.5 leaves no trace, since this action isn't a tactical attack.
TEST(GameActionPayloadsTest, EnvelopeArgumentsAddTheCommonKeysAndTheShardWins) {
  const UUID id = *UUID::parse("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
  const Json body = actionToRPCPayload(A::ReinforceTile{"p1", C(3, -2), 4}, 7, id, HexShardID(5, -6), 0.5);
  EXPECT_EQ(body["p_payload"], json::parse(R"({"q":3,"r":-2,"lrSpent":4,"shardId":"shard:5:-6","seqId":7,
      "sequence":7,"envelopeId":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D"})"));

  // The roll travels only with a tactical attack.
  const Json attack = actionToRPCPayload(A::LaunchTacticalAttack{"p1", C(0, 0), C(1, 0), 3}, 1, id, HexShardID(), 0.25);
  EXPECT_EQ(attack["p_payload"]["combatRoll"], 0.25);
  // The request carries the roll as a JSON number, unlike the event payload, where the same key
  // holds text such as "0.5".
  EXPECT_TRUE(attack["p_payload"]["combatRoll"].is_number_float());
  // A ranged attack also commits LR and is given the same roll of 0.25, yet its payload must not
  // contain combatRoll.
  const Json ranged = actionToRPCPayload(A::LaunchRangedAttack{"p1", C(0, 0), C(2, 0), RangedAttackKind::mortar, 3}, 1,
                                         id, HexShardID(), 0.25);
  EXPECT_FALSE(ranged["p_payload"].contains("combatRoll"));
  EXPECT_EQ(ranged["p_payload"]["kind"], "Catapult / Mortar");
  // A tactical attack without a roll omits the key altogether instead of sending null.
  const Json unrolled = actionToRPCPayload(A::LaunchTacticalAttack{"p1", C(0, 0), C(1, 0), 3}, 1, id, HexShardID(),
                                           std::nullopt);
  EXPECT_FALSE(unrolled["p_payload"].contains("combatRoll"));
}

TEST(GameActionPayloadsTest, OptionalFieldsAndBoundaries) {
  const auto payload = [](const GameAction& action) {
    return actionToRPCPayload(action, std::nullopt, std::nullopt, std::nullopt, std::nullopt)["p_payload"];
  };
  // An absent source removes sourceQ and sourceR from the request; they aren't sent as null.
  const Json claim = payload(A::ClaimWildTile{"p1", std::nullopt, C(2, 0)});
  EXPECT_EQ(claim, json::parse(R"({"targetQ":2,"targetR":0,"shardId":"shard:0:0"})"));

  // Pairs of given and sent interval. The request raises 0 to 1 and passes 1, 2 and 5 through
  // unchanged.
  for (const auto& [interval, sent] : std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 1}, {1, 1}, {2, 2}, {5, 5}}) {
    EXPECT_EQ(payload(A::OpenTradeRoute{"p1", "p2", std::nullopt, std::nullopt, interval, {}, {}})["intervalTurns"], sent);
  }
  // The destination decides the shard before the source; neither gives 0:0.
  EXPECT_EQ(payload(A::OpenTradeRoute{"p1", "p2", C(70, 0), C(0, 70), 2, {}, {}})["shardId"], "shard:0:1");
  EXPECT_EQ(payload(A::OpenTradeRoute{"p1", "p2", std::nullopt, std::nullopt, 2, {}, {}})["shardId"], "shard:0:0");

  // A one-sided offer, with no tile asked in return, drops both requested coordinates.
  const Json oneSided = payload(A::ProposeTileTrade{"p1", "p2", C(1, 0), std::nullopt, {}, {}});
  EXPECT_FALSE(oneSided.contains("requestedQ"));
  EXPECT_FALSE(oneSided.contains("requestedR"));
  EXPECT_EQ(payload(A::EquipShopCosmetic{"p1", ShopCosmeticSlot::unitVariant, "v2"})["itemId"], "v2");
  // An empty selection still sends the key, as an empty array.
  EXPECT_EQ(payload(A::ConfigureSynthWorkshop{"p1", {}})["resources"], Json::array());
  // The ability's target decides the shard: the unit at (0, 0) would give "shard:0:0", but the
  // target's q = 80 gives "shard:1:0".
  EXPECT_EQ(payload(A::UseUnitAbility{"p1", C(0, 0), C(80, 0)})["shardId"], "shard:1:0");

  const auto event = [](const GameAction& action) { return shardEventPayload(action, std::nullopt); };
  EXPECT_EQ(event(A::RespondTileTrade{"p1", "o", true}).at("status"), "accepted");
  EXPECT_EQ(event(A::EquipShopCosmetic{"p1", ShopCosmeticSlot::islandTheme, "t"}).at("itemId"), "t");
  EXPECT_EQ(event(A::ConfigureSynthWorkshop{"p1", {}}).at("resources"), "");
  // Once a target is given, q and r follow it and the target keys appear, while sourceQ keeps the
  // unit's tile. Compare the table row without a target, where q equals sourceQ.
  const auto ability = event(A::UseUnitAbility{"p1", C(0, 0), C(1, 0)});
  EXPECT_EQ(ability.at("q"), "1");
  EXPECT_EQ(ability.at("targetQ"), "1");
  EXPECT_EQ(ability.at("sourceQ"), "0");
}

// A resolution adds the outcome, scores, committed LR and win probability to the attack event, all
// as text. The first one has neither defender nor roll, and the exact map comparison proves that
// defenderID and combatRoll are then left out.
TEST(GameActionPayloadsTest, AttackEventCarriesTheResolution) {
  const GameAction attack = A::LaunchTacticalAttack{"p1", C(0, 0), C(1, 0), 5};
  const CombatResolution won("p1", std::nullopt, C(0, 0), C(1, 0), 5, 5, 4, true, 0.75, std::nullopt, {}, "s");
  EXPECT_EQ(shardEventPayload(attack, won), textMap(R"({"playerID":"p1","q":"1","r":"0","sourceQ":"0","sourceR":"0",
      "attackerWon":"true","attackScore":"5","defenseScore":"4","committedLR":"5","winProbability":"0.75"})"));
  // Supplies the two optional values missing above, so both of their keys must now appear.
  const CombatResolution lost("p1", "p2", C(0, 0), C(1, 0), 2, 2, 3, false, 1.0, 0.5, {}, "s");
  const auto payload = shardEventPayload(attack, lost);
  EXPECT_EQ(payload.at("attackerWon"), "false");
  // A whole number keeps its decimal part in the text: 1.0 becomes "1.0", not "1".
  EXPECT_EQ(payload.at("winProbability"), "1.0");
  EXPECT_EQ(payload.at("combatRoll"), "0.5");
  EXPECT_EQ(payload.at("defenderID"), "p2");
  // Any other action ignores a resolution.
  EXPECT_EQ(shardEventPayload(A::ReinforceTile{"p1", C(0, 0), 1}, won).size(), 4u);
}

// These texts are part of the payload contract, so renaming an enumerator must not change them.
// Most are spaced display names, such as "Town Hall" for townHall, but cosmetic slots keep the
// enumerator's spelling, as in "territoryBorder".
TEST(GameActionPayloadsTest, EnumerationTextsAreTheBackendsOwn) {
  EXPECT_EQ(payloadText(RegionalImprovement::market), "Market");
  const std::vector<std::pair<HomeBaseImprovement, std::string_view>> bases = {
      {HomeBaseImprovement::townHall, "Town Hall"},       {HomeBaseImprovement::healthDepartment, "Health Department"},
      {HomeBaseImprovement::civicChapter, "Civic Chapter"}, {HomeBaseImprovement::scoutGuild, "Scout Guild"},
      {HomeBaseImprovement::transitHub, "Transit Hub"},   {HomeBaseImprovement::synthWorkshop, "Synth Workshop"}};
  for (const auto& [value, text] : bases) EXPECT_EQ(payloadText(value), text);
  const std::vector<std::pair<CombatUnitType, std::string_view>> units = {
      {CombatUnitType::vanguard, "Vanguard"}, {CombatUnitType::archer, "Archer"}, {CombatUnitType::medic, "Medic"},
      {CombatUnitType::siphon, "Siphon"},     {CombatUnitType::beam, "Beam"},     {CombatUnitType::artillery, "Artillery"}};
  for (const auto& [value, text] : units) EXPECT_EQ(payloadText(value), text);
  // The remaining variant, mixed, has its text "Mixed Wave" checked through the table.
  EXPECT_EQ(payloadText(HivePulseVariant::raiseHive), "Raise Hive");
  EXPECT_EQ(payloadText(HivePulseVariant::bomb), "Bomb");
  EXPECT_EQ(payloadText(HivePulseVariant::mine), "Mine");
  EXPECT_EQ(payloadText(RangedAttackKind::archerVolley), "Archer Volley");
  EXPECT_EQ(payloadText(RangedAttackKind::directionalBeam), "Directional Beam");
  EXPECT_EQ(payloadText(ResourceType::wood), "Wood");
  EXPECT_EQ(payloadText(TacticalResourceType::hides), "Hides");
  EXPECT_EQ(payloadText(ShopCosmeticSlot::territoryBorder), "territoryBorder");
}

}  // namespace
}  // namespace tilora
