/*
 * Builds trade route values, renders them as text, and moves them to and from JSON. Construction
 * and loading both go through one constructor, which forces the interval into range; the public
 * fields can be reassigned later without that clamp. Whether both bundles are empty decides which
 * kind of route it is, and the schedule text follows that same test. The hash at the end mixes the
 * fields that equality compares, so a field added to the class has to be carried through the
 * constructor, both JSON directions and the hash together.
 */
#include "core/engine/trade_route.hpp"

#include <algorithm>
#include <utility>

#include "core/base/random.hpp"

namespace tilora {
namespace {

// The owner of routes stored before routes named theirs: the device's player.
constexpr std::string_view legacyOwnerFactionId = "player-local";

// Out-of-range intervals are pulled to the nearest bound rather than refused: 0 or -5 becomes 1,
// and 40 becomes 12.
std::int64_t clampInterval(std::int64_t turns) {
  return std::clamp(turns, TradeRoute::minIntervalTurns, TradeRoute::maxIntervalTurns);
}

// An empty bundle is written as "0" so that a one-sided exchange still shows something on both
// sides of the arrow.
std::string bundlePart(const ResourceBundle& bundle) { return bundle.isEmpty() ? "0" : bundle.summaryText(); }

}  // namespace

std::string_view displayName(TradeRouteStatus status) {
  switch (status) {
    case TradeRouteStatus::active:
      return "Active";
    case TradeRouteStatus::pausedMissingInventory:
      return "Paused (Low Stock)";
    case TradeRouteStatus::pausedMissingAnchor:
      return "Paused (No Anchor)";
    case TradeRouteStatus::severed:
      return "Severed";
  }
  // Reached only by a value outside the four enumerators, such as one made by a cast; the caller
  // then gets an empty view.
  return {};
}

// A severed route does not count as paused, because neither stock nor anchor would bring it back.
bool isPaused(TradeRouteStatus status) {
  return status == TradeRouteStatus::pausedMissingInventory || status == TradeRouteStatus::pausedMissingAnchor;
}

// The trailing underscores keep these parameters apart from the public fields of the same names.
// Members are initialised in declaration order, the public fields before the private ones,
// whatever the order of this list.
TradeRoute::TradeRoute(std::string id, std::string ownerFactionId, std::string partnerFactionId,
                       HexCoordinate sourceCoordinate, HexCoordinate destinationCoordinate, std::int64_t turnsActive_,
                       std::int64_t yieldBonus_, std::int64_t intervalTurns_, ResourceBundle offeredResources_,
                       ResourceBundle requestedResources_, TradeRouteStatus status_, std::int64_t lastExecutedTurn_,
                       std::int64_t cyclesCompleted_)
    : turnsActive(turnsActive_),
      yieldBonus(yieldBonus_),
      intervalTurns(clampInterval(intervalTurns_)),
      offeredResources(std::move(offeredResources_)),
      requestedResources(std::move(requestedResources_)),
      status(status_),
      lastExecutedTurn(lastExecutedTurn_),
      cyclesCompleted(cyclesCompleted_),
      id_(std::move(id)),
      ownerFactionId_(std::move(ownerFactionId)),
      partnerFactionId_(std::move(partnerFactionId)),
      sourceCoordinate_(sourceCoordinate),
      destinationCoordinate_(destinationCoordinate) {}

// One filled bundle is enough, so a pure gift or a pure demand still counts as an exchange.
bool TradeRoute::isResourceExchangeRoute() const { return !(offeredResources.isEmpty() && requestedResources.isEmpty()); }

std::string TradeRoute::scheduleSummaryText() const {
  std::string text;
  if (!isResourceExchangeRoute()) {
    text.push_back('+');
    text.append(std::to_string(yieldBonus));
    text.append(" LR/turn");
    return text;
  }
  text.append("Every ");
  text.append(std::to_string(intervalTurns));
  text.append("t: ");
  text.append(bundlePart(offeredResources));
  text.append(" \u2194 ");
  text.append(bundlePart(requestedResources));
  return text;
}

// These keys are the ones fromJson looks up; renaming one here makes saved routes fail to load or
// fall back to a default.
Json TradeRoute::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id_);
  json::put(j, "ownerFactionId", ownerFactionId_);
  json::put(j, "partnerFactionId", partnerFactionId_);
  json::put(j, "sourceCoordinate", sourceCoordinate_);
  json::put(j, "destinationCoordinate", destinationCoordinate_);
  json::put(j, "turnsActive", turnsActive);
  json::put(j, "yieldBonus", yieldBonus);
  json::put(j, "intervalTurns", intervalTurns);
  json::put(j, "offeredResources", offeredResources);
  json::put(j, "requestedResources", requestedResources);
  json::put(j, "status", status);
  json::put(j, "lastExecutedTurn", lastExecutedTurn);
  json::put(j, "cyclesCompleted", cyclesCompleted);
  return j;
}

TradeRoute TradeRoute::fromJson(const Json& j) {
  json::requireObject(j, "TradeRoute");
  auto id = json::require<std::string>(j, "id");
  auto owner = json::valueOr<std::string>(j, "ownerFactionId", std::string(legacyOwnerFactionId));
  auto partner = json::require<std::string>(j, "partnerFactionId");
  const auto source = json::require<HexCoordinate>(j, "sourceCoordinate");
  const auto destination = json::require<HexCoordinate>(j, "destinationCoordinate");
  // The optional keys let older or shorter records load. A record with neither bundle becomes an
  // income-only route, and a stored interval of 40 comes out as 12 because the constructor clamps
  // it.
  return TradeRoute(std::move(id), std::move(owner), std::move(partner), source, destination,
                    json::valueOr<std::int64_t>(j, "turnsActive", 0), json::valueOr<std::int64_t>(j, "yieldBonus", 1),
                    json::valueOr<std::int64_t>(j, "intervalTurns", 1),
                    json::valueOr<ResourceBundle>(j, "offeredResources", ResourceBundle()),
                    json::valueOr<ResourceBundle>(j, "requestedResources", ResourceBundle()),
                    json::valueOr<TradeRouteStatus>(j, "status", TradeRouteStatus::active),
                    json::valueOr<std::int64_t>(j, "lastExecutedTurn", 0),
                    json::valueOr<std::int64_t>(j, "cyclesCompleted", 0));
}

}  // namespace tilora

// Each step mixes the previous result into the next, so order counts: swapping owner and partner
// gives a different input sequence. The changing fields are included too, so a route used as a key
// in an unordered container must not be modified while it is there.
std::size_t std::hash<tilora::TradeRoute>::operator()(const tilora::TradeRoute& route) const noexcept {
  using tilora::splitMix64;
  const auto feed = [](std::uint64_t h, std::uint64_t value) { return splitMix64(h ^ value); };
  const auto text = [](std::string_view s) { return static_cast<std::uint64_t>(std::hash<std::string_view>{}(s)); };
  std::uint64_t h = 0x7A4E;
  h = feed(h, text(route.id()));
  h = feed(h, text(route.ownerFactionId()));
  h = feed(h, text(route.partnerFactionId()));
  h = feed(h, std::hash<tilora::HexCoordinate>{}(route.sourceCoordinate()));
  h = feed(h, std::hash<tilora::HexCoordinate>{}(route.destinationCoordinate()));
  // The cast to unsigned is well defined for negative values, which wrap modulo 2^64.
  h = feed(h, static_cast<std::uint64_t>(route.turnsActive));
  h = feed(h, static_cast<std::uint64_t>(route.yieldBonus));
  h = feed(h, static_cast<std::uint64_t>(route.intervalTurns));
  h = feed(h, std::hash<tilora::ResourceBundle>{}(route.offeredResources));
  h = feed(h, std::hash<tilora::ResourceBundle>{}(route.requestedResources));
  h = feed(h, static_cast<std::uint64_t>(route.status));
  h = feed(h, static_cast<std::uint64_t>(route.lastExecutedTurn));
  h = feed(h, static_cast<std::uint64_t>(route.cyclesCompleted));
  return static_cast<std::size_t>(h);
}
