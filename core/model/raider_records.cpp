/*
 * Reward and strength formulas for raiders stand beside the records for camps, patrols and
 * incursion events. Camps and patrols each have two constructors: the ordinary one raises strength
 * to at least 1 and then delegates to the one tagged Stored, which keeps values as given. Loading
 * uses the tagged one directly, so a saved strength of 0 comes back as 0. Events have no such
 * limit and use a single constructor for both purposes. The hashes at the end run the fields
 * through shared helpers, one mixing round at a time, so the order of the fields is part of the
 * result.
 */
#include "core/model/raider_records.hpp"

#include <algorithm>
#include <bit>
#include <utility>

#include "core/base/random.hpp"
#include "core/base/text.hpp"

namespace tilora {
namespace {

// First character upper-cased, the rest as stored.
std::string capitalizedFirst(std::string_view name) {
  // Works on whole Unicode scalars, since cutting after the first byte would split a character
  // that takes several bytes in UTF-8.
  const std::u32string scalars = text::toScalars(name);
  // Needed for more than speed: on an empty name the substr(1) below would start past the end and
  // throw.
  if (scalars.empty()) return {};
  std::string out = text::uppercased(text::fromScalars(scalars.substr(0, 1)));
  out.append(text::fromScalars(std::u32string_view(scalars).substr(1)));
  return out;
}

}  // namespace

// ---- Tuning ------------------------------------------------------------------

const std::vector<std::string>& RaiderTuning::clanNames() {
  // Built once, on the first call, and shared from then on. Capitalizing changes only the last
  // entry, which becomes "Cinderclaw Raiders"; the others already start with a capital.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (std::string_view stored :
         {"Ironjaw Raiders", "Ashfall Raiders", "Emberfang Raiders", "Dreadcrest Raiders", "cinderclaw Raiders"}) {
      out.push_back(capitalizedFirst(stored));
    }
    return out;
  }();
  return names;
}

// Clearing a camp yields no resources, and the same holds for patrols below; the bounty functions
// that follow deal in LR alone.
const ResourceBundle& RaiderTuning::campClearBountyResources() { return ResourceBundle::zero(); }

const ResourceBundle& RaiderTuning::patrolClearBountyResources() { return ResourceBundle::zero(); }

// Gives 1 for a tile LR of 0 to 3, 2 for 4 to 7 and 3 from 8 up. The early return is the cap, as a
// tile of 12 would otherwise yield 4. Negative input counts as 0 and still pays 1.
std::int64_t RaiderTuning::tileBountyLR(std::int64_t forDefenderTileLR) {
  if (forDefenderTileLR >= 8) return 3;
  return 1 + std::max<std::int64_t>(forDefenderTileLR, 0) / 4;
}

// One LR per three full tiles at the peak, 2 more for a captured home base, plus a base of 3. A
// peak of 10 with a home base gives 3 + 2 + 3 = 8. The result lies between 3 and 30, and the cap
// is reached at 81 tiles, or at 75 with a home base.
std::int64_t RaiderTuning::campClearBonusLR(std::int64_t peakTileCount, bool capturedHomeBase) {
  const std::int64_t bonus = std::max<std::int64_t>(peakTileCount, 0) / 3 + (capturedHomeBase ? 2 : 0);
  return std::min<std::int64_t>(bonus + 3, 30);
}

RaiderStartingPower RaiderTuning::proportionalStartingPower(std::int64_t tileCount, std::int64_t totalTileLR) {
  // Each tile counts once for itself and again through its LR, so 6 tiles holding 14 LR give 20.
  // Negative inputs are treated as 0 separately, so one cannot eat into the other.
  const std::int64_t sum = std::max<std::int64_t>(tileCount, 0) + std::max<std::int64_t>(totalTileLR, 0);
  // A quarter of the sum, rounded down and held to the maximum; 20 gives 5 if the maximum allows
  // it. Sums below 8 take the minimum instead of a quarter.
  const std::int64_t total = sum < 8 ? minStartingTotalLR : std::min<std::int64_t>(sum / 4, maxStartingTotalLR);
  // Strength gets the larger half and the second value the remainder, so a total of 5 splits into
  // 3 and 2. Strength is at least 1 even for a total of 0, which is why the remainder is kept from
  // going negative.
  const std::int64_t strength = total > 0 ? (total + 1) / 2 : 1;
  return {strength, std::max<std::int64_t>(total - strength, 0)};
}

// ---- Camp --------------------------------------------------------------------

RaiderCamp::RaiderCamp(Stored, UUID id, HexCoordinate coordinate_, std::int64_t strengthLR_,
                       std::optional<std::string> aggroTargetPlayerID_, std::int64_t spawnedAtTick_,
                       std::int64_t lastRaidTick_, bool isActive_)
    : coordinate(coordinate_),
      strengthLR(strengthLR_),
      aggroTargetPlayerID(std::move(aggroTargetPlayerID_)),
      spawnedAtTick(spawnedAtTick_),
      lastRaidTick(lastRaidTick_),
      isActive(isActive_),
      id_(id) {}

// For newly made camps: a strength of 0 or -4 becomes 1. The Stored tag selects the other
// constructor, which would otherwise have the same parameter list.
RaiderCamp::RaiderCamp(UUID id, HexCoordinate coordinate_, std::int64_t strengthLR_,
                       std::optional<std::string> aggroTargetPlayerID_, std::int64_t spawnedAtTick_,
                       std::int64_t lastRaidTick_, bool isActive_)
    : RaiderCamp(Stored{}, id, coordinate_, std::max<std::int64_t>(strengthLR_, 1), std::move(aggroTargetPlayerID_),
                 spawnedAtTick_, lastRaidTick_, isActive_) {}

// The key names must stay in step with those read in fromJson, or existing saves stop loading.
Json RaiderCamp::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id_);
  json::put(j, "coordinate", coordinate);
  json::put(j, "strengthLR", strengthLR);
  json::put(j, "aggroTargetPlayerID", aggroTargetPlayerID);
  json::put(j, "spawnedAtTick", spawnedAtTick);
  json::put(j, "lastRaidTick", lastRaidTick);
  json::put(j, "isActive", isActive);
  return j;
}

// Reading into locals fixes the order in which fields are checked, which constructor arguments
// would not guarantee. The target is deliberately not const, because moving from a const string
// would copy it.
RaiderCamp RaiderCamp::fromJson(const Json& j) {
  json::requireObject(j, "RaiderCamp");
  const auto id = json::require<UUID>(j, "id");
  const auto coordinate = json::require<HexCoordinate>(j, "coordinate");
  const auto strength = json::require<std::int64_t>(j, "strengthLR");
  auto target = json::optional<std::string>(j, "aggroTargetPlayerID");
  const auto spawned = json::require<std::int64_t>(j, "spawnedAtTick");
  const auto lastRaid = json::require<std::int64_t>(j, "lastRaidTick");
  const auto active = json::require<bool>(j, "isActive");
  return RaiderCamp(Stored{}, id, coordinate, strength, std::move(target), spawned, lastRaid, active);
}

// ---- Patrol ------------------------------------------------------------------

RaiderPatrol::RaiderPatrol(Stored, UUID id, UUID campID, HexCoordinate coordinate_,
                           std::optional<HexCoordinate> targetCoordinate_, std::int64_t strengthLR_,
                           std::optional<std::string> targetPlayerID_)
    : coordinate(coordinate_),
      targetCoordinate(targetCoordinate_),
      strengthLR(strengthLR_),
      targetPlayerID(std::move(targetPlayerID_)),
      id_(id),
      campID_(campID) {}

// Applies the same minimum strength of 1 as a new camp. The patrol refers to its camp by id alone,
// and nothing here checks that such a camp exists.
RaiderPatrol::RaiderPatrol(UUID id, UUID campID, HexCoordinate coordinate_,
                           std::optional<HexCoordinate> targetCoordinate_, std::int64_t strengthLR_,
                           std::optional<std::string> targetPlayerID_)
    : RaiderPatrol(Stored{}, id, campID, coordinate_, targetCoordinate_, std::max<std::int64_t>(strengthLR_, 1),
                   std::move(targetPlayerID_)) {}

Json RaiderPatrol::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id_);
  json::put(j, "campID", campID_);
  json::put(j, "coordinate", coordinate);
  json::put(j, "targetCoordinate", targetCoordinate);
  json::put(j, "strengthLR", strengthLR);
  json::put(j, "targetPlayerID", targetPlayerID);
  return j;
}

// Takes the Stored path, so strength is not raised to 1 on load. Both targets are read as
// optional, independently of each other: a patrol may have a coordinate without a player, or the
// reverse.
RaiderPatrol RaiderPatrol::fromJson(const Json& j) {
  json::requireObject(j, "RaiderPatrol");
  const auto id = json::require<UUID>(j, "id");
  const auto campID = json::require<UUID>(j, "campID");
  const auto coordinate = json::require<HexCoordinate>(j, "coordinate");
  const auto target = json::optional<HexCoordinate>(j, "targetCoordinate");
  const auto strength = json::require<std::int64_t>(j, "strengthLR");
  auto targetPlayer = json::optional<std::string>(j, "targetPlayerID");
  return RaiderPatrol(Stored{}, id, campID, coordinate, target, strength, std::move(targetPlayer));
}

// ---- Incursion event ---------------------------------------------------------

RaiderIncursionEvent::RaiderIncursionEvent(UUID id, RaiderIncursionKind kind, HexCoordinate coordinate,
                                           std::optional<std::string> affectedPlayerID, std::int64_t lrDelta,
                                           Date timestamp)
    : id_(id),
      kind_(kind),
      coordinate_(coordinate),
      affectedPlayerID_(std::move(affectedPlayerID)),
      lrDelta_(lrDelta),
      timestamp_(timestamp) {}

Json RaiderIncursionEvent::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id_);
  json::put(j, "kind", kind_);
  json::put(j, "coordinate", coordinate_);
  json::put(j, "affectedPlayerID", affectedPlayerID_);
  json::put(j, "lrDelta", lrDelta_);
  json::put(j, "timestamp", timestamp_);
  return j;
}

// The ordinary constructor is enough here because it alters none of its values; a negative lrDelta
// is kept as it is.
RaiderIncursionEvent RaiderIncursionEvent::fromJson(const Json& j) {
  json::requireObject(j, "RaiderIncursionEvent");
  const auto id = json::require<UUID>(j, "id");
  const auto kind = json::require<RaiderIncursionKind>(j, "kind");
  const auto coordinate = json::require<HexCoordinate>(j, "coordinate");
  auto affected = json::optional<std::string>(j, "affectedPlayerID");
  const auto lrDelta = json::require<std::int64_t>(j, "lrDelta");
  const auto timestamp = json::require<Date>(j, "timestamp");
  return RaiderIncursionEvent(id, kind, coordinate, std::move(affected), lrDelta, timestamp);
}

}  // namespace tilora

namespace {

// Combines one value with the running state. The helpers live outside tilora because the std::hash
// specializations that use them do too.
std::uint64_t raiderFeed(std::uint64_t h, std::uint64_t value) { return tilora::splitMix64(h ^ value); }

// The leading 1 or 0 records whether a text is present, so a missing player id and an empty one
// feed different input.
std::uint64_t raiderFeedText(std::uint64_t h, const std::optional<std::string>& text) {
  h = raiderFeed(h, text ? 1 : 0);
  return text ? raiderFeed(h, std::hash<std::string>{}(*text)) : h;
}

std::uint64_t feedCoordinate(std::uint64_t h, const tilora::HexCoordinate& c) {
  return raiderFeed(h, std::hash<tilora::HexCoordinate>{}(c));
}

}  // namespace

// The starting value differs from those of the two hashes below, so the three record types begin
// from different states. Equality for camps has to compare each field fed in here, or equal camps
// could hash differently.
std::size_t std::hash<tilora::RaiderCamp>::operator()(const tilora::RaiderCamp& camp) const noexcept {
  std::uint64_t h = 0xCA4D;
  h = raiderFeed(h, std::hash<tilora::UUID>{}(camp.id()));
  h = feedCoordinate(h, camp.coordinate);
  h = raiderFeed(h, static_cast<std::uint64_t>(camp.strengthLR));
  h = raiderFeedText(h, camp.aggroTargetPlayerID);
  h = raiderFeed(h, static_cast<std::uint64_t>(camp.spawnedAtTick));
  h = raiderFeed(h, static_cast<std::uint64_t>(camp.lastRaidTick));
  h = raiderFeed(h, camp.isActive ? 1 : 0);
  return static_cast<std::size_t>(h);
}

std::size_t std::hash<tilora::RaiderPatrol>::operator()(const tilora::RaiderPatrol& patrol) const noexcept {
  std::uint64_t h = 0x9A7E;
  h = raiderFeed(h, std::hash<tilora::UUID>{}(patrol.id()));
  h = raiderFeed(h, std::hash<tilora::UUID>{}(patrol.campID()));
  h = feedCoordinate(h, patrol.coordinate);
  // Presence is fed before the coordinate, as with optional texts, so having no target is distinct
  // from having one at any particular hex.
  h = raiderFeed(h, patrol.targetCoordinate ? 1 : 0);
  if (patrol.targetCoordinate) h = feedCoordinate(h, *patrol.targetCoordinate);
  h = raiderFeed(h, static_cast<std::uint64_t>(patrol.strengthLR));
  h = raiderFeedText(h, patrol.targetPlayerID);
  return static_cast<std::size_t>(h);
}

std::size_t std::hash<tilora::RaiderIncursionEvent>::operator()(
    const tilora::RaiderIncursionEvent& event) const noexcept {
  std::uint64_t h = 0x1C5E;
  h = raiderFeed(h, std::hash<tilora::UUID>{}(event.id()));
  h = raiderFeed(h, static_cast<std::uint64_t>(event.kind()));
  h = feedCoordinate(h, event.coordinate());
  h = raiderFeedText(h, event.affectedPlayerID());
  h = raiderFeed(h, static_cast<std::uint64_t>(event.lrDelta()));
  // The timestamp is hashed by its bit pattern, but 0.0 and -0.0 compare equal while their bits
  // differ. The assignment below looks like a no-op yet replaces a negative zero with a positive
  // one; without it, two equal timestamps could hash differently.
  double seconds = event.timestamp().secondsSinceReferenceDate;
  if (seconds == 0.0) seconds = 0.0;  // -0.0 is the same instant
  h = raiderFeed(h, std::bit_cast<std::uint64_t>(seconds));
  return static_cast<std::size_t>(h);
}
