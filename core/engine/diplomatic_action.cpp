/*
 * Turns each diplomatic command into JSON and back, and hashes it, from one field table per case.
 * A table pairs a JSON key with a member pointer; encodeCase and decodeCase pick it by type and
 * hand it to the shared field codec. The action as a whole adds the case tag on the way out and
 * uses it to choose the case on the way in. The hash walks the same tables after feeding the
 * variant index, so a change to a table reaches both the JSON form and the hash.
 */
#include "core/engine/diplomatic_action.hpp"

#include <tuple>

#include "core/base/json_case_fields.hpp"
#include "core/base/random.hpp"

namespace tilora {

namespace {

using D = DiplomaticAction;

using json_case::field;

// Field tables, each in declaration order.
constexpr auto fieldsOf(std::type_identity<D::DeclareWar>) {
  // A field left out of its table would vanish from the JSON and the hash, while the defaulted
  // equality would still compare it.
  return std::tuple{field("targetFactionId", &D::DeclareWar::targetFactionId)};
}
constexpr auto fieldsOf(std::type_identity<D::ProposePact>) {
  return std::tuple{field("targetFactionId", &D::ProposePact::targetFactionId)};
}
constexpr auto fieldsOf(std::type_identity<D::BreakPact>) {
  return std::tuple{field("targetFactionId", &D::BreakPact::targetFactionId)};
}
constexpr auto fieldsOf(std::type_identity<D::OpenTradeRoute>) {
  using C = D::OpenTradeRoute;
  // Source and destination are fed to the hash in this order, so the same route reversed is hashed
  // from a different sequence.
  return std::tuple{field("targetFactionId", &C::targetFactionId), field("sourceCoordinate", &C::sourceCoordinate),
                    field("destinationCoordinate", &C::destinationCoordinate)};
}
constexpr auto fieldsOf(std::type_identity<D::CloseTradeRoute>) {
  return std::tuple{field("tradeRouteId", &D::CloseTradeRoute::tradeRouteId)};
}
// Both resource types and both counts share a C++ type, so a key paired with the wrong member
// would still compile.
constexpr auto fieldsOf(std::type_identity<D::ResourceSwap>) {
  using C = D::ResourceSwap;
  return std::tuple{field("targetFactionId", &C::targetFactionId), field("offered", &C::offered),
                    field("offeredCount", &C::offeredCount), field("requested", &C::requested),
                    field("requestedCount", &C::requestedCount)};
}
constexpr auto fieldsOf(std::type_identity<D::SendLR>) {
  using C = D::SendLR;
  return std::tuple{field("targetFactionId", &C::targetFactionId), field("amount", &C::amount)};
}
constexpr auto fieldsOf(std::type_identity<D::FormCoalition>) {
  return std::tuple{field("targetFactionId", &D::FormCoalition::targetFactionId)};
}
// The source is optional here, unlike in the troop loan below, so the hasher needs its overload
// for an optional coordinate.
constexpr auto fieldsOf(std::type_identity<D::ReinforceAlly>) {
  using C = D::ReinforceAlly;
  return std::tuple{field("targetCoordinate", &C::targetCoordinate), field("lrSent", &C::lrSent),
                    field("sourceCoordinate", &C::sourceCoordinate)};
}
constexpr auto fieldsOf(std::type_identity<D::LendAlliedTroops>) {
  using C = D::LendAlliedTroops;
  return std::tuple{field("sourceCoordinate", &C::sourceCoordinate), field("targetCoordinate", &C::targetCoordinate),
                    field("lrSent", &C::lrSent)};
}
// The key is spelled "loanID", unlike the "Id" endings of the other tables; saved JSON depends on
// the exact spelling.
constexpr auto fieldsOf(std::type_identity<D::RecallAlliedTroops>) {
  return std::tuple{field("loanID", &D::RecallAlliedTroops::loanID)};
}
constexpr auto fieldsOf(std::type_identity<D::ProposeTileTrade>) {
  using C = D::ProposeTileTrade;
  return std::tuple{field("targetFactionId", &C::targetFactionId), field("offeredCoordinate", &C::offeredCoordinate),
                    field("requestedCoordinate", &C::requestedCoordinate)};
}

// The type_identity argument is an empty tag that selects the overload for Case, so no instance is
// needed to find the table.
template <class Case>
Json encodeCase(const Case& value) {
  return json_case::encodeFields(value, fieldsOf(std::type_identity<Case>{}));
}

// Case cannot be deduced from the JSON, so callers name it.
template <class Case>
Case decodeCase(const Json& j) {
  return json_case::decodeFields<Case>(j, fieldsOf(std::type_identity<Case>{}));
}

// Each value is mixed into the running state, so the result depends on order as well as content.
struct Hasher {
  std::uint64_t h = 0xD1A7;

  void feed(std::uint64_t value) { h = splitMix64(h ^ value); }
  // The standard library chooses the string hash, so results may differ between builds and must
  // not be stored or sent.
  void add(const std::string& text) { feed(std::hash<std::string_view>{}(text)); }
  void add(std::int64_t value) { feed(static_cast<std::uint64_t>(value)); }
  void add(HexCoordinate c) {
    add(c.q);
    add(c.r);
  }
  void add(ResourceType type) { feed(std::hash<std::string_view>{}(rawValue(type))); }
  // A presence flag goes in first, so an absent coordinate feeds just 0, while a present one feeds
  // 1 and then its coordinates.
  void add(const std::optional<HexCoordinate>& c) {
    feed(c ? 1 : 0);
    if (c) add(*c);
  }
};

}  // namespace

Json D::DeclareWar::toJson() const { return encodeCase(*this); }
D::DeclareWar D::DeclareWar::fromJson(const Json& j) { return decodeCase<DeclareWar>(j); }
Json D::ProposePact::toJson() const { return encodeCase(*this); }
D::ProposePact D::ProposePact::fromJson(const Json& j) { return decodeCase<ProposePact>(j); }
Json D::BreakPact::toJson() const { return encodeCase(*this); }
D::BreakPact D::BreakPact::fromJson(const Json& j) { return decodeCase<BreakPact>(j); }
Json D::OpenTradeRoute::toJson() const { return encodeCase(*this); }
D::OpenTradeRoute D::OpenTradeRoute::fromJson(const Json& j) { return decodeCase<OpenTradeRoute>(j); }
Json D::CloseTradeRoute::toJson() const { return encodeCase(*this); }
D::CloseTradeRoute D::CloseTradeRoute::fromJson(const Json& j) { return decodeCase<CloseTradeRoute>(j); }
Json D::ResourceSwap::toJson() const { return encodeCase(*this); }
D::ResourceSwap D::ResourceSwap::fromJson(const Json& j) { return decodeCase<ResourceSwap>(j); }
Json D::SendLR::toJson() const { return encodeCase(*this); }
D::SendLR D::SendLR::fromJson(const Json& j) { return decodeCase<SendLR>(j); }
Json D::FormCoalition::toJson() const { return encodeCase(*this); }
D::FormCoalition D::FormCoalition::fromJson(const Json& j) { return decodeCase<FormCoalition>(j); }
Json D::ReinforceAlly::toJson() const { return encodeCase(*this); }
D::ReinforceAlly D::ReinforceAlly::fromJson(const Json& j) { return decodeCase<ReinforceAlly>(j); }
Json D::LendAlliedTroops::toJson() const { return encodeCase(*this); }
D::LendAlliedTroops D::LendAlliedTroops::fromJson(const Json& j) { return decodeCase<LendAlliedTroops>(j); }
Json D::RecallAlliedTroops::toJson() const { return encodeCase(*this); }
D::RecallAlliedTroops D::RecallAlliedTroops::fromJson(const Json& j) { return decodeCase<RecallAlliedTroops>(j); }
Json D::ProposeTileTrade::toJson() const { return encodeCase(*this); }
D::ProposeTileTrade D::ProposeTileTrade::fromJson(const Json& j) { return decodeCase<ProposeTileTrade>(j); }

// The tag comes from the held case's caseName, which is therefore part of the stored format.
Json DiplomaticAction::toJson() const { return json::encodeTagged(value_); }

DiplomaticAction DiplomaticAction::fromJson(const Json& j) {
  // The decoded variant is a temporary, so the held case is moved, not copied, into the new
  // action.
  return std::visit([](auto&& c) { return DiplomaticAction(std::move(c)); }, json::decodeTagged<Variant>(j));
}

}  // namespace tilora

// Equal actions hold the same case with equal fields and so hash alike, as unordered containers
// require. The helpers in the unnamed namespace are reachable here because this is the same
// translation unit.
std::size_t std::hash<tilora::DiplomaticAction>::operator()(const tilora::DiplomaticAction& action) const noexcept {
  tilora::Hasher hasher;
  // Keeps cases with identical fields apart: declaring war on a faction and proposing a pact to it
  // start from indexes 0 and 1. Reordering the variant changes the hashes.
  hasher.feed(action.value().index());
  std::visit(
      [&](const auto& c) {
        using Case = std::decay_t<decltype(c)>;
        // The comma fold runs left to right, so fields are fed in table order.
        std::apply([&](const auto&... f) { (hasher.add(c.*(f.member)), ...); },
                   tilora::fieldsOf(std::type_identity<Case>{}));
      },
      action.value());
  // Where size_t is narrower than 64 bits, the low bits are kept.
  return static_cast<std::size_t>(hasher.h);
}
