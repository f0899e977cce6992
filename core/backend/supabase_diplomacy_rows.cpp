/*
 * Converts four kinds of diplomacy row to and from JSON and gives faction ids one canonical order.
 * Each fromJson reads the required keys and fills in defaults for the others, and toJson writes
 * the stored fields back under the same key constants. Relation rows add the id rules: the public
 * constructor and makeRelationID both sort through compareIds, so a pair gets the same order in
 * the row and in its id. Rows decoded from the backend skip that sorting and keep what was
 * received.
 */
#include "core/backend/supabase_diplomacy_rows.hpp"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <utility>

#include "core/backend/supabase_row_coding.hpp"

namespace tilora {
namespace {

// The cast matters where char is signed: the byte 0xC3 would read as -61 and never reach 0x80. An
// empty text counts as ASCII.
bool isAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Goes from UTF-8 to UTF-16, normalises, and goes back to UTF-8. For example "e" followed by
// U+0301 (bytes 65 CC 81) becomes U+00E9 (bytes C3 A9). If ICU reports a failure the input comes
// back unchanged, so comparing ids never throws for that reason but falls back to the raw bytes.
std::string nfcForm(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  const icu::UnicodeString source =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
  // Must come before nfc is used, because the pointer is not valid when getNFCInstance fails. ICU
  // calls also do nothing when handed a status that already holds a failure.
  if (U_FAILURE(status)) return std::string(text);
  const icu::UnicodeString normalized = nfc->normalize(source, status);
  if (U_FAILURE(status)) return std::string(text);
  std::string out;
  normalized.toUTF8String(out);
  return out;
}

// Code-point order of the canonical (NFC) forms: byte order for ASCII, and
// canonically equivalent ids compare equal, so every client sorts a pair the
// same way whatever normalisation its texts arrived in.
int compareIds(std::string_view a, std::string_view b) {
  // ASCII text is already in NFC, so the common case needs no ICU call and no allocation. The
  // result is reduced to -1, 0 or 1; "a" against "B" gives 1, since 97 is above 66 and case is not
  // folded.
  if (isAscii(a) && isAscii(b)) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  const std::string na = nfcForm(a);
  const std::string nb = nfcForm(b);
  // std::string compares its chars as unsigned bytes, and the byte order of UTF-8 is the
  // code-point order. Comparing the UTF-16 form instead would sort characters above U+FFFF
  // differently.
  const int c = na.compare(nb);
  return c < 0 ? -1 : (c == 0 ? 0 : 1);
}

// Equal bytes settle the usual case without normalising. Otherwise two spellings of one id still
// match, such as U+00E9 and "e" with U+0301.
bool sameId(std::string_view a, std::string_view b) { return a == b || compareIds(a, b) == 0; }

// ---- Keys ------------------------------------------------------------------

template <class K>
constexpr std::string_view key(K k) {
  // Looks the text up in the EnumTraits table of the row's CodingKeys, so K::shardId becomes
  // row_keys::shard_id. The constants below are constexpr, so a key without a usable table entry
  // cannot slip through to run time.
  return rawValue(k);
}

namespace relation_keys {
using K = SupabaseDiplomaticRelationRow::CodingKeys;
// Both toJson and fromJson use these constants, so a renamed column is changed once, in the
// EnumTraits table, and reading and writing stay in step.
constexpr std::string_view relationId = key(K::relationId), shardId = key(K::shardId), factionA = key(K::factionA),
                           factionB = key(K::factionB), status = key(K::status), updatedAt = key(K::updatedAt);
}  // namespace relation_keys

namespace route_keys {
using K = SupabaseTradeRouteRow::CodingKeys;
constexpr std::string_view id = key(K::id), shardId = key(K::shardId), ownerId = key(K::ownerId),
                           partnerId = key(K::partnerId), originQ = key(K::originQ), originR = key(K::originR),
                           destQ = key(K::destQ), destR = key(K::destR), turnsActive = key(K::turnsActive),
                           yieldBonus = key(K::yieldBonus), intervalTurns = key(K::intervalTurns),
                           offeredResources = key(K::offeredResources),
                           requestedResources = key(K::requestedResources), status = key(K::status),
                           lastExecutedTurn = key(K::lastExecutedTurn), cyclesCompleted = key(K::cyclesCompleted);
}  // namespace route_keys

namespace loan_keys {
using K = SupabaseAlliedTroopLoanRow::CodingKeys;
constexpr std::string_view id = key(K::id), shardId = key(K::shardId), lenderId = key(K::lenderId),
                           borrowerId = key(K::borrowerId), sourceQ = key(K::sourceQ), sourceR = key(K::sourceR),
                           targetQ = key(K::targetQ), targetR = key(K::targetR), loanedLr = key(K::loanedLr),
                           createdTurn = key(K::createdTurn);
}  // namespace loan_keys

namespace offer_keys {
using K = SupabaseTileTradeOfferRow::CodingKeys;
constexpr std::string_view id = key(K::id), shardId = key(K::shardId), proposerId = key(K::proposerId),
                           recipientId = key(K::recipientId), offeredQ = key(K::offeredQ),
                           offeredR = key(K::offeredR), requestedQ = key(K::requestedQ),
                           requestedR = key(K::requestedR), offeredResources = key(K::offeredResources),
                           requestedResources = key(K::requestedResources), status = key(K::status),
                           createdAt = key(K::createdAt);
}  // namespace offer_keys

// Stands in for a missing shard id in relation, trade route and tile offer rows. Troop loans have
// no such fallback.
constexpr std::string_view defaultShardText = "shard:0:0";

// Keeps the interval at 1 or more: -5, 0 and 1 all give 1, while 2 and above pass through.
std::int64_t clampedInterval(std::int64_t intervalTurns) { return intervalTurns >= 2 ? intervalTurns : 1; }

}  // namespace

// ---- Diplomatic relation -----------------------------------------------------

SupabaseDiplomaticRelationRow::SupabaseDiplomaticRelationRow(Stored, std::string relationId, std::string shardId,
                                                             std::string factionA, std::string factionB,
                                                             std::string status, std::optional<Date> updatedAt)
    : relationId_(std::move(relationId)),
      shardId_(std::move(shardId)),
      factionA_(std::move(factionA)),
      factionB_(std::move(factionB)),
      status_(std::move(status)),
      updatedAt_(updatedAt) {}

// Stores the fields through the Stored constructor first and sorts afterwards. The body has to
// work on the members, because the parameters have been moved from by then.
SupabaseDiplomaticRelationRow::SupabaseDiplomaticRelationRow(std::string relationId, std::string shardId,
                                                             std::string factionA, std::string factionB,
                                                             std::string status, std::optional<Date> updatedAt)
    : SupabaseDiplomaticRelationRow(Stored{}, std::move(relationId), std::move(shardId), std::move(factionA),
                                    std::move(factionB), std::move(status), updatedAt) {
  const int order = compareIds(factionA_, factionB_);
  if (order == 0) {
    // Order 0 also covers ids that are canonically equal but differ in bytes. Copying A over B
    // leaves both fields with one spelling.
    factionB_ = factionA_;
  } else if (order > 0) {
    // For example "zeta" and "alpha" end up as factionA "alpha" and factionB "zeta". The relation
    // id is left alone, so a caller should build it with makeRelationID, which sorts the same way.
    std::swap(factionA_, factionB_);
  }
}

// Swaps only the local views, so the caller's texts are untouched. With "beta" and "alpha" in
// shard 0,0 the result is "shard:0:0:alpha<>beta". NFC is used for the comparison alone; the ids
// are appended with the bytes they came with. A change to this format or order would stop matching
// the ids of stored rows.
std::string SupabaseDiplomaticRelationRow::makeRelationID(std::string_view factionA, std::string_view factionB,
                                                          HexShardID shardID) {
  if (compareIds(factionB, factionA) < 0) std::swap(factionA, factionB);
  std::string id = shardID.description();
  // The 3 extra bytes are the ":" and the two characters of "<>", so the appends below need no
  // further allocation.
  id.reserve(id.size() + factionA.size() + factionB.size() + 3);
  id.push_back(':');
  id.append(factionA);
  id.append("<>");
  id.append(factionB);
  return id;
}

// Matches through sameId, so another Unicode spelling of factionA is still recognised. The
// returned reference points into this row and must not outlive it.
const std::string& SupabaseDiplomaticRelationRow::otherFaction(std::string_view factionID) const {
  return sameId(factionID, factionA_) ? factionB_ : factionA_;
}

// Parses on each call and leaves status_ as it is, so a text this client does not know is still
// written back unchanged by toJson.
DiplomaticRelation SupabaseDiplomaticRelationRow::relationStatus() const {
  return enumFromRawValue<DiplomaticRelation>(status_).value_or(DiplomaticRelation::neutral);
}

Json SupabaseDiplomaticRelationRow::toJson() const {
  namespace k = relation_keys;
  // The factions go out in stored order and the status as raw text, so decoding and encoding a row
  // does not reorder or rewrite them.
  Json j = Json::object();
  json::put(j, k::relationId, relationId_);
  json::put(j, k::shardId, shardId_);
  json::put(j, k::factionA, factionA_);
  json::put(j, k::factionB, factionB_);
  json::put(j, k::status, status_);
  supabase_row::putTimestamp(j, k::updatedAt, updatedAt_);
  return j;
}

SupabaseDiplomaticRelationRow SupabaseDiplomaticRelationRow::fromJson(const Json& j) {
  using namespace supabase_row;
  namespace k = relation_keys;
  json::requireObject(j, "SupabaseDiplomaticRelationRow");
  // Each key is read in a statement of its own, which fixes the order of the reads. As constructor
  // arguments they would be evaluated in an unspecified order, and so would any failures.
  auto relationId = require<std::string>(j, k::relationId);
  auto shardId = readOr<std::string>(j, k::shardId, {}, std::string(defaultShardText));
  auto factionA = require<std::string>(j, k::factionA);
  auto factionB = require<std::string>(j, k::factionB);
  auto status = readOr<std::string>(j, k::status, {}, "neutral");
  const auto updatedAt = readTimestamp(j, k::updatedAt);
  // The Stored tag picks the private constructor that does not sort. The public one would swap a
  // pair received as "zeta", "alpha", and the row would no longer mirror the backend.
  return SupabaseDiplomaticRelationRow(Stored{}, std::move(relationId), std::move(shardId), std::move(factionA),
                                       std::move(factionB), std::move(status), updatedAt);
}

// Texts compare by canonical equivalence, unlike the other rows here, whose defaulted operators
// compare strings byte by byte. The sides are compared in place: a decoded row with "beta",
// "alpha" is not equal to one with "alpha", "beta".
bool SupabaseDiplomaticRelationRow::operator==(const SupabaseDiplomaticRelationRow& other) const {
  return sameId(relationId_, other.relationId_) && sameId(shardId_, other.shardId_) &&
         sameId(factionA_, other.factionA_) && sameId(factionB_, other.factionB_) && sameId(status_, other.status_) &&
         updatedAt_ == other.updatedAt_;
}

// ---- Trade route -------------------------------------------------------------

SupabaseTradeRouteRow::SupabaseTradeRouteRow(std::string id, std::string shardId, std::string ownerId,
                                             std::string partnerId, std::int64_t originQ, std::int64_t originR,
                                             std::int64_t destQ, std::int64_t destR, std::int64_t turnsActive,
                                             std::int64_t yieldBonus, std::int64_t intervalTurns,
                                             ResourceBundle offeredResources, ResourceBundle requestedResources,
                                             std::string status, std::int64_t lastExecutedTurn,
                                             std::int64_t cyclesCompleted)
    : id_(std::move(id)),
      shardId_(std::move(shardId)),
      ownerId_(std::move(ownerId)),
      partnerId_(std::move(partnerId)),
      originQ_(originQ),
      originR_(originR),
      destQ_(destQ),
      destR_(destR),
      turnsActive_(turnsActive),
      yieldBonus_(yieldBonus),
      intervalTurns_(clampedInterval(intervalTurns)),
      offeredResources_(std::move(offeredResources)),
      requestedResources_(std::move(requestedResources)),
      status_(std::move(status)),
      lastExecutedTurn_(lastExecutedTurn),
      cyclesCompleted_(cyclesCompleted) {}

Json SupabaseTradeRouteRow::toJson() const {
  namespace k = route_keys;
  Json j = Json::object();
  json::put(j, k::id, id_);
  json::put(j, k::shardId, shardId_);
  json::put(j, k::ownerId, ownerId_);
  json::put(j, k::partnerId, partnerId_);
  json::put(j, k::originQ, originQ_);
  json::put(j, k::originR, originR_);
  json::put(j, k::destQ, destQ_);
  json::put(j, k::destR, destR_);
  json::put(j, k::turnsActive, turnsActive_);
  json::put(j, k::yieldBonus, yieldBonus_);
  // This is the clamped value, so a row received with an interval of 0 is written back with 1.
  json::put(j, k::intervalTurns, intervalTurns_);
  json::put(j, k::offeredResources, offeredResources_);
  json::put(j, k::requestedResources, requestedResources_);
  json::put(j, k::status, status_);
  json::put(j, k::lastExecutedTurn, lastExecutedTurn_);
  json::put(j, k::cyclesCompleted, cyclesCompleted_);
  return j;
}

// Unlike the relation row, a decoded route goes through the public constructor, so the interval
// clamp applies to backend data as well.
SupabaseTradeRouteRow SupabaseTradeRouteRow::fromJson(const Json& j) {
  using namespace supabase_row;
  namespace k = route_keys;
  json::requireObject(j, "SupabaseTradeRouteRow");
  auto id = require<std::string>(j, k::id);
  auto shardId = readOr<std::string>(j, k::shardId, {}, std::string(defaultShardText));
  auto ownerId = require<std::string>(j, k::ownerId);
  auto partnerId = require<std::string>(j, k::partnerId);
  const auto originQ = require<std::int64_t>(j, k::originQ);
  const auto originR = require<std::int64_t>(j, k::originR);
  const auto destQ = require<std::int64_t>(j, k::destQ);
  const auto destR = require<std::int64_t>(j, k::destR);
  // The counters fall back to 0, but the yield bonus and the interval to 1. An absent interval
  // therefore already satisfies the clamp.
  const auto turnsActive = readOr<std::int64_t>(j, k::turnsActive, {}, 0);
  const auto yieldBonus = readOr<std::int64_t>(j, k::yieldBonus, {}, 1);
  const auto intervalTurns = readOr<std::int64_t>(j, k::intervalTurns, {}, 1);
  auto offered = readOr<ResourceBundle>(j, k::offeredResources, {}, ResourceBundle());
  auto requested = readOr<ResourceBundle>(j, k::requestedResources, {}, ResourceBundle());
  auto status = readOr<std::string>(j, k::status, {}, "active");
  const auto lastExecutedTurn = readOr<std::int64_t>(j, k::lastExecutedTurn, {}, 0);
  const auto cyclesCompleted = readOr<std::int64_t>(j, k::cyclesCompleted, {}, 0);
  // Seven std::int64_t arguments stand side by side here, from originQ to intervalTurns. Swapping
  // two of them would still compile, so the order has to be checked against the constructor by
  // hand.
  return SupabaseTradeRouteRow(std::move(id), std::move(shardId), std::move(ownerId), std::move(partnerId), originQ,
                               originR, destQ, destR, turnsActive, yieldBonus, intervalTurns, std::move(offered),
                               std::move(requested), std::move(status), lastExecutedTurn, cyclesCompleted);
}

// ---- Allied troop loan -------------------------------------------------------

Json SupabaseAlliedTroopLoanRow::toJson() const {
  namespace k = loan_keys;
  // fromJson requires all ten of these keys, so leaving one out here would produce an object that
  // this row cannot read back.
  Json j = Json::object();
  json::put(j, k::id, id_);
  json::put(j, k::shardId, shardId_);
  json::put(j, k::lenderId, lenderId_);
  json::put(j, k::borrowerId, borrowerId_);
  json::put(j, k::sourceQ, sourceQ_);
  json::put(j, k::sourceR, sourceR_);
  json::put(j, k::targetQ, targetQ_);
  json::put(j, k::targetR, targetR_);
  json::put(j, k::loanedLr, loanedLr_);
  json::put(j, k::createdTurn, createdTurn_);
  return j;
}

SupabaseAlliedTroopLoanRow SupabaseAlliedTroopLoanRow::fromJson(const Json& j) {
  using supabase_row::require;
  namespace k = loan_keys;
  json::requireObject(j, "SupabaseAlliedTroopLoanRow");
  // The private default constructor can be used here because fromJson is a static member. If a
  // required key throws, the half-filled local is simply discarded.
  SupabaseAlliedTroopLoanRow row;
  row.id_ = require<std::string>(j, k::id);
  // Required here, while the other three rows fall back to the default shard.
  row.shardId_ = require<std::string>(j, k::shardId);
  row.lenderId_ = require<std::string>(j, k::lenderId);
  row.borrowerId_ = require<std::string>(j, k::borrowerId);
  row.sourceQ_ = require<std::int64_t>(j, k::sourceQ);
  row.sourceR_ = require<std::int64_t>(j, k::sourceR);
  row.targetQ_ = require<std::int64_t>(j, k::targetQ);
  row.targetR_ = require<std::int64_t>(j, k::targetR);
  row.loanedLr_ = require<std::int64_t>(j, k::loanedLr);
  row.createdTurn_ = require<std::int64_t>(j, k::createdTurn);
  return row;
}

// ---- Tile trade offer --------------------------------------------------------

Json SupabaseTileTradeOfferRow::toJson() const {
  namespace k = offer_keys;
  Json j = Json::object();
  json::put(j, k::id, id_);
  json::put(j, k::shardId, shardId_);
  json::put(j, k::proposerId, proposerId_);
  json::put(j, k::recipientId, recipientId_);
  json::put(j, k::offeredQ, offeredQ_);
  json::put(j, k::offeredR, offeredR_);
  json::put(j, k::requestedQ, requestedQ_);
  json::put(j, k::requestedR, requestedR_);
  json::put(j, k::offeredResources, offeredResources_);
  json::put(j, k::requestedResources, requestedResources_);
  json::put(j, k::status, status_);
  supabase_row::putTimestamp(j, k::createdAt, createdAt_);
  return j;
}

SupabaseTileTradeOfferRow SupabaseTileTradeOfferRow::fromJson(const Json& j) {
  using namespace supabase_row;
  namespace k = offer_keys;
  json::requireObject(j, "SupabaseTileTradeOfferRow");
  SupabaseTileTradeOfferRow row;
  row.id_ = require<std::string>(j, k::id);
  row.shardId_ = readOr<std::string>(j, k::shardId, {}, std::string(defaultShardText));
  row.proposerId_ = require<std::string>(j, k::proposerId);
  row.recipientId_ = require<std::string>(j, k::recipientId);
  row.offeredQ_ = require<std::int64_t>(j, k::offeredQ);
  row.offeredR_ = require<std::int64_t>(j, k::offeredR);
  // The two halves are read independently, so a row may carry one without the other. It is kept
  // that way, and a caller has to test both before treating them as a tile.
  row.requestedQ_ = read<std::int64_t>(j, k::requestedQ);
  row.requestedR_ = read<std::int64_t>(j, k::requestedR);
  row.offeredResources_ = readOr<ResourceBundle>(j, k::offeredResources, {}, ResourceBundle());
  row.requestedResources_ = readOr<ResourceBundle>(j, k::requestedResources, {}, ResourceBundle());
  // Only an absent status becomes "pending". Other texts are stored unchecked, so callers must be
  // ready for unknown ones.
  row.status_ = readOr<std::string>(j, k::status, {}, "pending");
  row.createdAt_ = readTimestamp(j, k::createdAt);
  return row;
}

}  // namespace tilora
