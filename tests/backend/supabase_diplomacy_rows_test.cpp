#include "core/backend/supabase_diplomacy_rows.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tilora {
namespace {

using Relation = SupabaseDiplomaticRelationRow;

Relation relation(std::string a, std::string b, std::optional<Date> updatedAt = std::nullopt) {
  return Relation("rel", "shard:0:0", std::move(a), std::move(b), "pact", updatedAt);
}

// ---- Diplomatic relation -----------------------------------------------------

TEST(SupabaseDiplomaticRelationRowTest, RelationIdIsTheSameForEitherOrder) {
  struct Case {
    const char* a;
    const char* b;
    HexShardID shard;
    const char* id;
  };
  for (const auto& c : std::vector<Case>{
           {"b", "a", {0, 0}, "shard:0:0:a<>b"},
           {"a", "b", {0, 0}, "shard:0:0:a<>b"},
           {"alpha", "Zed", {0, 0}, "shard:0:0:Zed<>alpha"},
           {"x", "y", {-4, -7}, "shard:-4:-7:x<>y"},
           {"p-beta", "p-alpha", {3, -1}, "shard:3:-1:p-alpha<>p-beta"},
           {"9", "10", {0, 0}, "shard:0:0:10<>9"},
           {"same", "same", {1, 1}, "shard:1:1:same<>same"},
           {"a<>b", "a:c", {0, 0}, "shard:0:0:a:c<>a<>b"},
       }) {
    EXPECT_EQ(Relation::makeRelationID(c.a, c.b, c.shard), c.id) << c.a << " " << c.b;
  }
}

TEST(SupabaseDiplomaticRelationRowTest, OrdersIdsByCodePointOfTheirCanonicalForm) {
  // "é" as one scalar (U+00E9) and as "e" + U+0301 name the same faction.
  const std::string composed = "caf\u00E9";
  const std::string decomposed = "cafe\u0301";
  EXPECT_EQ(Relation::makeRelationID("cafz", decomposed, {0, 0}), "shard:0:0:cafz<>" + decomposed);
  EXPECT_EQ(Relation::makeRelationID(decomposed, "cafz", {0, 0}), "shard:0:0:cafz<>" + decomposed);
  EXPECT_EQ(relation(composed, decomposed).factionA(), composed);
  EXPECT_EQ(relation(composed, decomposed).factionB(), composed);
  EXPECT_EQ(relation(composed, "x"), relation(decomposed, "x"));
  EXPECT_EQ(relation(composed, "x").otherFaction(decomposed), "x");
}

TEST(SupabaseDiplomaticRelationRowTest, ConstructorSortsTheFactionsAndStoresTheRestUnchanged) {
  const Relation row("anything", "shard:9:9", "b", "a", "weird", Date(5));
  EXPECT_EQ(row.factionA(), "a");
  EXPECT_EQ(row.factionB(), "b");
  EXPECT_EQ(row.relationId(), "anything");
  EXPECT_EQ(row.status(), "weird");
  EXPECT_EQ(relation("a", "a").factionA(), "a");
  EXPECT_EQ(relation("a", "a").factionB(), "a");
}

TEST(SupabaseDiplomaticRelationRowTest, OtherFactionAndStatus) {
  const Relation row = relation("a", "b");
  EXPECT_EQ(row.otherFaction("a"), "b");
  EXPECT_EQ(row.otherFaction("b"), "a");
  EXPECT_EQ(row.otherFaction("stranger"), "a");
  struct Case {
    const char* text;
    DiplomaticRelation relation;
  };
  for (const auto& c : std::vector<Case>{{"neutral", DiplomaticRelation::neutral},
                                         {"hostile", DiplomaticRelation::hostile},
                                         {"pact", DiplomaticRelation::pact},
                                         {"tradePartner", DiplomaticRelation::tradePartner},
                                         {"coalitionAlly", DiplomaticRelation::coalitionAlly},
                                         {"Hostile", DiplomaticRelation::neutral},
                                         {"trade_partner", DiplomaticRelation::neutral},
                                         {"", DiplomaticRelation::neutral}}) {
    EXPECT_EQ(Relation("r", "s", "a", "b", c.text, std::nullopt).relationStatus(), c.relation) << c.text;
  }
}

TEST(SupabaseDiplomaticRelationRowTest, DecodesWithDefaultsAndKeepsTheOrderReceived) {
  const auto row = Relation::fromJson(json::parse(R"({"relation_id": "r", "faction_a": "b", "faction_b": "a"})"));
  EXPECT_EQ(row.shardId(), "shard:0:0");
  EXPECT_EQ(row.status(), "neutral");
  EXPECT_EQ(row.updatedAt(), std::nullopt);
  EXPECT_EQ(row.factionA(), "b");
  EXPECT_EQ(row.factionB(), "a");

  const auto odd = Relation::fromJson(json::parse(
      R"({"relation_id": "r", "shard_id": "", "faction_a": "a", "faction_b": "b", "status": "frenemy",
          "updated_at": null, "relationId": "ignored"})"));
  EXPECT_EQ(odd.shardId(), "");
  EXPECT_EQ(odd.status(), "frenemy");
  EXPECT_EQ(odd.relationStatus(), DiplomaticRelation::neutral);
  EXPECT_EQ(odd.toJson()["status"], "frenemy");
  EXPECT_FALSE(odd.toJson().contains("updated_at"));
}

TEST(SupabaseDiplomaticRelationRowTest, FailsOnMissingOrMistypedColumns) {
  for (const char* text : {
           R"({"relationId": "r", "shardId": "s", "factionA": "a", "factionB": "b"})",
           R"({"relation_id": "r", "faction_a": "a"})",
           R"({"relation_id": "r", "faction_a": null, "faction_b": "b"})",
           R"({"relation_id": "r", "faction_a": "a", "faction_b": "b", "status": 2})",
           R"({"relation_id": "r", "faction_a": "a", "faction_b": "b", "shard_id": 0})",
           R"({"relation_id": "r", "faction_a": "a", "faction_b": "b", "updated_at": "soon"})",
       }) {
    EXPECT_THROW(Relation::fromJson(json::parse(text)), JsonDecodingError) << text;
  }
}

TEST(SupabaseDiplomaticRelationRowTest, EncodesAndComparesAllSixFields) {
  const Relation row("shard:0:0:a<>b", "shard:0:0", "a", "b", "hostile", Date::fromUnixTime(1709647629));
  const Json j = row.toJson();
  EXPECT_EQ(j, json::parse(R"({"relation_id": "shard:0:0:a<>b", "shard_id": "shard:0:0", "faction_a": "a",
      "faction_b": "b", "status": "hostile", "updated_at": "2024-03-05T14:07:09Z"})"));
  EXPECT_EQ(Relation::fromJson(j), row);
  EXPECT_FALSE(relation("a", "b") == relation("a", "b", Date(0)));
  EXPECT_FALSE(relation("a", "b", Date(1)) == relation("a", "b", Date(0)));
}

// ---- Trade route -------------------------------------------------------------

constexpr const char* requiredRouteKeys =
    R"({"id": "t1", "owner_id": "p1", "partner_id": "p2", "origin_q": 1, "origin_r": 2, "dest_q": 3, "dest_r": 4})";

SupabaseTradeRouteRow route(std::int64_t interval, ResourceBundle offered = {}) {
  return SupabaseTradeRouteRow("t1", "shard:0:0", "p1", "p2", 1, 2, 3, 4, 0, 1, interval, std::move(offered), {},
                               "active", 0, 0);
}

TEST(SupabaseTradeRouteRowTest, IntervalBelowTwoIsStoredAsOne) {
  struct Case {
    std::int64_t given;
    std::int64_t stored;
  };
  for (const auto& c : std::vector<Case>{{0, 1}, {1, 1}, {-3, 1}, {2, 2}, {40, 40}}) {
    EXPECT_EQ(route(c.given).intervalTurns(), c.stored) << c.given;
    Json j = json::parse(requiredRouteKeys);
    j["interval_turns"] = c.given;
    EXPECT_EQ(SupabaseTradeRouteRow::fromJson(j).intervalTurns(), c.stored) << c.given;
  }
}

TEST(SupabaseTradeRouteRowTest, DecodesTheRequiredKeysWithDefaultsForTheRest) {
  EXPECT_EQ(SupabaseTradeRouteRow::fromJson(json::parse(requiredRouteKeys)), route(1));
  for (const char* missing : {"id", "owner_id", "partner_id", "origin_q", "origin_r", "dest_q", "dest_r"}) {
    Json j = json::parse(requiredRouteKeys);
    j.erase(missing);
    EXPECT_THROW(SupabaseTradeRouteRow::fromJson(j), JsonDecodingError) << missing;
    j[missing] = nullptr;
    EXPECT_THROW(SupabaseTradeRouteRow::fromJson(j), JsonDecodingError) << missing;
  }
}

TEST(SupabaseTradeRouteRowTest, OnlySnakeKeysAndStrictTypes) {
  Json camel = json::parse(requiredRouteKeys);
  camel.erase("dest_r");
  camel["destR"] = 4;
  EXPECT_THROW(SupabaseTradeRouteRow::fromJson(camel), JsonDecodingError);
  for (const auto& [key, value] : std::vector<std::pair<const char*, Json>>{
           {"turns_active", "3"},
           {"yield_bonus", 1.5},
           {"status", 1},
           {"offered_resources", "Wood"},
           {"offered_resources", Json::parse(R"({"amounts": {"Wood": "2"}})")},
           {"origin_q", 1e19},
       }) {
    Json j = json::parse(requiredRouteKeys);
    j[key] = value;
    EXPECT_THROW(SupabaseTradeRouteRow::fromJson(j), JsonDecodingError) << key << " " << value.dump();
  }
}

TEST(SupabaseTradeRouteRowTest, EncodesAllSixteenKeysAndReadsBack) {
  const SupabaseTradeRouteRow row("t9", "shard:1:-1", "p1", "p1", 5, 5, 5, 5, -3, 2, 4, ResourceBundle(0, 3, 0),
                                  ResourceBundle(1, 0, 0), "pausedForever", 7, 2);
  const Json j = row.toJson();
  EXPECT_EQ(j, json::parse(R"({"id": "t9", "shard_id": "shard:1:-1", "owner_id": "p1", "partner_id": "p1",
      "origin_q": 5, "origin_r": 5, "dest_q": 5, "dest_r": 5, "turns_active": -3, "yield_bonus": 2,
      "interval_turns": 4, "offered_resources": {"amounts": {"Stone": 3}},
      "requested_resources": {"amounts": {"Wood": 1}}, "status": "pausedForever", "last_executed_turn": 7,
      "cycles_completed": 2})"));
  EXPECT_EQ(SupabaseTradeRouteRow::fromJson(j), row);
  EXPECT_FALSE(route(1, ResourceBundle(1, 0, 0)) == route(1, ResourceBundle(2, 0, 0)));
}

// ---- Allied troop loan -------------------------------------------------------

constexpr const char* fullLoan = R"({"id": "l1", "shard_id": "shard:0:0", "lender_id": "p1", "borrower_id": "p2",
    "source_q": 1, "source_r": 2, "target_q": 2, "target_r": 2, "loaned_lr": 0, "created_turn": -4})";

TEST(SupabaseAlliedTroopLoanRowTest, EveryKeyIsRequiredAndValuesAreKept) {
  const auto row = SupabaseAlliedTroopLoanRow::fromJson(json::parse(fullLoan));
  EXPECT_EQ(row.lenderId(), "p1");
  EXPECT_EQ(row.targetQ(), 2);
  EXPECT_EQ(row.loanedLr(), 0);
  EXPECT_EQ(row.createdTurn(), -4);
  EXPECT_EQ(row.toJson(), json::parse(fullLoan));
  for (const char* missing : {"id", "shard_id", "lender_id", "borrower_id", "source_q", "source_r", "target_q",
                              "target_r", "loaned_lr", "created_turn"}) {
    Json j = json::parse(fullLoan);
    j.erase(missing);
    EXPECT_THROW(SupabaseAlliedTroopLoanRow::fromJson(j), JsonDecodingError) << missing;
    j[missing] = nullptr;
    EXPECT_THROW(SupabaseAlliedTroopLoanRow::fromJson(j), JsonDecodingError) << missing;
  }
  Json mistyped = json::parse(fullLoan);
  mistyped["loaned_lr"] = "3";
  EXPECT_THROW(SupabaseAlliedTroopLoanRow::fromJson(mistyped), JsonDecodingError);
}

// ---- Tile trade offer --------------------------------------------------------

constexpr const char* minimalOffer =
    R"({"id": "o1", "proposer_id": "p1", "recipient_id": "p2", "offered_q": 3, "offered_r": -3})";

TEST(SupabaseTileTradeOfferRowTest, DecodesWithDefaultsAndWritesBackOnlyWhatIsPresent) {
  const auto row = SupabaseTileTradeOfferRow::fromJson(json::parse(minimalOffer));
  EXPECT_EQ(row.shardId(), "shard:0:0");
  EXPECT_EQ(row.status(), "pending");
  EXPECT_EQ(row.requestedQ(), std::nullopt);
  EXPECT_EQ(row.requestedR(), std::nullopt);
  EXPECT_EQ(row.createdAt(), std::nullopt);
  EXPECT_TRUE(row.offeredResources().isEmpty());
  const Json j = row.toJson();
  EXPECT_EQ(j, json::parse(R"({"id": "o1", "shard_id": "shard:0:0", "proposer_id": "p1", "recipient_id": "p2",
      "offered_q": 3, "offered_r": -3, "offered_resources": {"amounts": {}}, "requested_resources": {"amounts": {}},
      "status": "pending"})"));
  EXPECT_EQ(SupabaseTileTradeOfferRow::fromJson(j), row);
}

TEST(SupabaseTileTradeOfferRowTest, ReadsEachOptionalOnItsOwn) {
  Json j = json::parse(minimalOffer);
  j["requested_q"] = 7;
  j["requested_r"] = nullptr;
  j["created_at"] = "2024-03-05 14:07:09.75+00:00";
  j["status"] = "";
  j["offered_resources"] = json::parse(R"({"wood": 2, "stone": 0})");  // the older flat bundle form
  const auto row = SupabaseTileTradeOfferRow::fromJson(j);
  EXPECT_EQ(row.requestedQ(), 7);
  EXPECT_EQ(row.requestedR(), std::nullopt);
  EXPECT_EQ(row.status(), "");
  EXPECT_EQ(row.offeredResources(), ResourceBundle(2, 0, 0));
  EXPECT_EQ(row.createdAt(), Date::fromUnixTime(1709647629.75));
  const Json written = row.toJson();
  EXPECT_EQ(written["requested_q"], 7);
  EXPECT_FALSE(written.contains("requested_r"));
  EXPECT_EQ(written["created_at"], "2024-03-05T14:07:09Z");
}

TEST(SupabaseTileTradeOfferRowTest, FailsOnMissingOrMistypedColumns) {
  for (const char* missing : {"id", "proposer_id", "recipient_id", "offered_q", "offered_r"}) {
    Json j = json::parse(minimalOffer);
    j.erase(missing);
    EXPECT_THROW(SupabaseTileTradeOfferRow::fromJson(j), JsonDecodingError) << missing;
  }
  for (const auto& [key, value] : std::vector<std::pair<const char*, Json>>{
           {"requested_q", "1"}, {"created_at", 0}, {"created_at", "2024-03-05"}, {"status", false},
           {"requested_resources", Json::array()}}) {
    Json j = json::parse(minimalOffer);
    j[key] = value;
    EXPECT_THROW(SupabaseTileTradeOfferRow::fromJson(j), JsonDecodingError) << key << " " << value.dump();
  }
}

}  // namespace
}  // namespace tilora
