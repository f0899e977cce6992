#pragma once
// Rows of the backend tables that hold the standing relations and agreements
// between the factions of one region shard: "diplomatic_relations",
// "trade_routes", "allied_troop_loans" and "tile_trade_offers". These rows
// read their snake-case keys only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/backend/supabase_row_keys.hpp"
#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/model/diplomatic_relation.hpp"
#include "core/model/hex_shard.hpp"
#include "core/model/resources.hpp"

namespace tilora {

// The relation of one unordered pair of factions in one shard, keyed by the
// relation id that both sides build alike. Ids are compared by Unicode
// canonical equivalence and ordered by code point (plain bytes for ASCII).
class SupabaseDiplomaticRelationRow {
 public:
  enum class CodingKeys { relationId, shardId, factionA, factionB, status, updatedAt };

  // The two faction ids are stored in ascending order; everything else as
  // given (the relation id is not rebuilt).
  SupabaseDiplomaticRelationRow(std::string relationId, std::string shardId, std::string factionA,
                                std::string factionB, std::string status, std::optional<Date> updatedAt);

  // "shard:<q>:<r>:<lesser id><><greater id>", the same for either argument
  // order. Nothing is escaped.
  static std::string makeRelationID(std::string_view factionA, std::string_view factionB, HexShardID shardID);

  // factionB for factionA; factionA for any other id.
  const std::string& otherFaction(std::string_view factionID) const;
  // The status as a relation; an unknown text reads as neutral.
  DiplomaticRelation relationStatus() const;

  const std::string& relationId() const { return relationId_; }
  const std::string& shardId() const { return shardId_; }
  const std::string& factionA() const { return factionA_; }
  const std::string& factionB() const { return factionB_; }
  const std::string& status() const { return status_; }
  const std::optional<Date>& updatedAt() const { return updatedAt_; }

  Json toJson() const;
  // Requires "relation_id", "faction_a" and "faction_b"; keeps the factions in
  // the order received.
  static SupabaseDiplomaticRelationRow fromJson(const Json& j);

  bool operator==(const SupabaseDiplomaticRelationRow& other) const;

 private:
  struct Stored {};
  SupabaseDiplomaticRelationRow(Stored, std::string relationId, std::string shardId, std::string factionA,
                                std::string factionB, std::string status, std::optional<Date> updatedAt);

  std::string relationId_;
  std::string shardId_;
  std::string factionA_;
  std::string factionB_;
  std::string status_;
  std::optional<Date> updatedAt_;
};

// A standing trade route between an owner and a partner faction.
class SupabaseTradeRouteRow {
 public:
  enum class CodingKeys {
    id, shardId, ownerId, partnerId, originQ, originR, destQ, destR, turnsActive, yieldBonus, intervalTurns,
    offeredResources, requestedResources, status, lastExecutedTurn, cyclesCompleted,
  };

  // An interval below 2 is stored as 1.
  SupabaseTradeRouteRow(std::string id, std::string shardId, std::string ownerId, std::string partnerId,
                        std::int64_t originQ, std::int64_t originR, std::int64_t destQ, std::int64_t destR,
                        std::int64_t turnsActive, std::int64_t yieldBonus, std::int64_t intervalTurns,
                        ResourceBundle offeredResources, ResourceBundle requestedResources, std::string status,
                        std::int64_t lastExecutedTurn, std::int64_t cyclesCompleted);

  const std::string& id() const { return id_; }
  const std::string& shardId() const { return shardId_; }
  const std::string& ownerId() const { return ownerId_; }
  const std::string& partnerId() const { return partnerId_; }
  std::int64_t originQ() const { return originQ_; }
  std::int64_t originR() const { return originR_; }
  std::int64_t destQ() const { return destQ_; }
  std::int64_t destR() const { return destR_; }
  std::int64_t turnsActive() const { return turnsActive_; }
  std::int64_t yieldBonus() const { return yieldBonus_; }
  std::int64_t intervalTurns() const { return intervalTurns_; }
  const ResourceBundle& offeredResources() const { return offeredResources_; }
  const ResourceBundle& requestedResources() const { return requestedResources_; }
  // Any text, as stored on the backend.
  const std::string& status() const { return status_; }
  std::int64_t lastExecutedTurn() const { return lastExecutedTurn_; }
  std::int64_t cyclesCompleted() const { return cyclesCompleted_; }

  Json toJson() const;
  // Requires the id, both factions and the four anchor components.
  static SupabaseTradeRouteRow fromJson(const Json& j);

  bool operator==(const SupabaseTradeRouteRow&) const = default;

 private:
  std::string id_;
  std::string shardId_;
  std::string ownerId_;
  std::string partnerId_;
  std::int64_t originQ_;
  std::int64_t originR_;
  std::int64_t destQ_;
  std::int64_t destR_;
  std::int64_t turnsActive_;
  std::int64_t yieldBonus_;
  std::int64_t intervalTurns_;
  ResourceBundle offeredResources_;
  ResourceBundle requestedResources_;
  std::string status_;
  std::int64_t lastExecutedTurn_;
  std::int64_t cyclesCompleted_;
};

// Power a lender has stationed on a borrower's tile. Obtained by decoding
// only.
class SupabaseAlliedTroopLoanRow {
 public:
  enum class CodingKeys {
    id, shardId, lenderId, borrowerId, sourceQ, sourceR, targetQ, targetR, loanedLr, createdTurn,
  };

  const std::string& id() const { return id_; }
  const std::string& shardId() const { return shardId_; }
  const std::string& lenderId() const { return lenderId_; }
  const std::string& borrowerId() const { return borrowerId_; }
  std::int64_t sourceQ() const { return sourceQ_; }
  std::int64_t sourceR() const { return sourceR_; }
  std::int64_t targetQ() const { return targetQ_; }
  std::int64_t targetR() const { return targetR_; }
  std::int64_t loanedLr() const { return loanedLr_; }
  std::int64_t createdTurn() const { return createdTurn_; }

  Json toJson() const;
  // Every key is required, "shard_id" included.
  static SupabaseAlliedTroopLoanRow fromJson(const Json& j);

  bool operator==(const SupabaseAlliedTroopLoanRow&) const = default;

 private:
  SupabaseAlliedTroopLoanRow() = default;

  std::string id_;
  std::string shardId_;
  std::string lenderId_;
  std::string borrowerId_;
  std::int64_t sourceQ_ = 0;
  std::int64_t sourceR_ = 0;
  std::int64_t targetQ_ = 0;
  std::int64_t targetR_ = 0;
  std::int64_t loanedLr_ = 0;
  std::int64_t createdTurn_ = 0;
};

// An offer to trade one of the proposer's tiles, optionally for one of the
// recipient's, with resources on either side. Obtained by decoding only.
class SupabaseTileTradeOfferRow {
 public:
  enum class CodingKeys {
    id, shardId, proposerId, recipientId, offeredQ, offeredR, requestedQ, requestedR, offeredResources,
    requestedResources, status, createdAt,
  };

  const std::string& id() const { return id_; }
  const std::string& shardId() const { return shardId_; }
  const std::string& proposerId() const { return proposerId_; }
  const std::string& recipientId() const { return recipientId_; }
  std::int64_t offeredQ() const { return offeredQ_; }
  std::int64_t offeredR() const { return offeredR_; }
  // A requested tile exists only when both components are present.
  const std::optional<std::int64_t>& requestedQ() const { return requestedQ_; }
  const std::optional<std::int64_t>& requestedR() const { return requestedR_; }
  const ResourceBundle& offeredResources() const { return offeredResources_; }
  const ResourceBundle& requestedResources() const { return requestedResources_; }
  // Any text, as stored on the backend.
  const std::string& status() const { return status_; }
  const std::optional<Date>& createdAt() const { return createdAt_; }

  Json toJson() const;
  // Requires the id, both factions and the offered tile.
  static SupabaseTileTradeOfferRow fromJson(const Json& j);

  bool operator==(const SupabaseTileTradeOfferRow&) const = default;

 private:
  SupabaseTileTradeOfferRow() = default;

  std::string id_;
  std::string shardId_;
  std::string proposerId_;
  std::string recipientId_;
  std::int64_t offeredQ_ = 0;
  std::int64_t offeredR_ = 0;
  std::optional<std::int64_t> requestedQ_;
  std::optional<std::int64_t> requestedR_;
  ResourceBundle offeredResources_;
  ResourceBundle requestedResources_;
  std::string status_;
  std::optional<Date> createdAt_;
};

template <>
struct EnumTraits<SupabaseDiplomaticRelationRow::CodingKeys> {
  using K = SupabaseDiplomaticRelationRow::CodingKeys;
  static constexpr std::string_view typeName = "SupabaseDiplomaticRelationRow.CodingKeys";
  static constexpr RawValueCase<K> cases[] = {
      {K::relationId, row_keys::relation_id}, {K::shardId, row_keys::shard_id}, {K::factionA, row_keys::faction_a},
      {K::factionB, row_keys::faction_b},     {K::status, row_keys::status},    {K::updatedAt, row_keys::updated_at},
  };
};

template <>
struct EnumTraits<SupabaseTradeRouteRow::CodingKeys> {
  using K = SupabaseTradeRouteRow::CodingKeys;
  static constexpr std::string_view typeName = "SupabaseTradeRouteRow.CodingKeys";
  static constexpr RawValueCase<K> cases[] = {
      {K::id, row_keys::id},
      {K::shardId, row_keys::shard_id},
      {K::ownerId, row_keys::owner_id},
      {K::partnerId, row_keys::partner_id},
      {K::originQ, "origin_q"},
      {K::originR, "origin_r"},
      {K::destQ, "dest_q"},
      {K::destR, "dest_r"},
      {K::turnsActive, "turns_active"},
      {K::yieldBonus, "yield_bonus"},
      {K::intervalTurns, "interval_turns"},
      {K::offeredResources, row_keys::offered_resources},
      {K::requestedResources, row_keys::requested_resources},
      {K::status, row_keys::status},
      {K::lastExecutedTurn, "last_executed_turn"},
      {K::cyclesCompleted, "cycles_completed"},
  };
};

template <>
struct EnumTraits<SupabaseAlliedTroopLoanRow::CodingKeys> {
  using K = SupabaseAlliedTroopLoanRow::CodingKeys;
  static constexpr std::string_view typeName = "SupabaseAlliedTroopLoanRow.CodingKeys";
  static constexpr RawValueCase<K> cases[] = {
      {K::id, row_keys::id},
      {K::shardId, row_keys::shard_id},
      {K::lenderId, row_keys::lender_id},
      {K::borrowerId, row_keys::borrower_id},
      {K::sourceQ, "source_q"},
      {K::sourceR, "source_r"},
      {K::targetQ, row_keys::target_q},
      {K::targetR, row_keys::target_r},
      {K::loanedLr, "loaned_lr"},
      {K::createdTurn, "created_turn"},
  };
};

template <>
struct EnumTraits<SupabaseTileTradeOfferRow::CodingKeys> {
  using K = SupabaseTileTradeOfferRow::CodingKeys;
  static constexpr std::string_view typeName = "SupabaseTileTradeOfferRow.CodingKeys";
  static constexpr RawValueCase<K> cases[] = {
      {K::id, row_keys::id},
      {K::shardId, row_keys::shard_id},
      {K::proposerId, row_keys::proposer_id},
      {K::recipientId, row_keys::recipient_id},
      {K::offeredQ, "offered_q"},
      {K::offeredR, "offered_r"},
      {K::requestedQ, "requested_q"},
      {K::requestedR, "requested_r"},
      {K::offeredResources, row_keys::offered_resources},
      {K::requestedResources, row_keys::requested_resources},
      {K::status, row_keys::status},
      {K::createdAt, row_keys::created_at},
  };
};

}  // namespace tilora
