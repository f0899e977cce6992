/*
 * Gives every presentation event a JSON form and an identity text. For JSON, a macro generates one
 * field table per case along with its toJson and fromJson, and two generic functions walk that
 * table. The identity text is written by hand in a visitor with one overload per case, which picks
 * the fields that count. The two sides are independent: a member added to a table does not enter
 * the identity text, and the reverse holds too. The wrapper's methods at the end dispatch on the
 * variant it holds.
 */
#include "core/commands/presentation_event.hpp"

#include <cmath>
#include <limits>
#include <tuple>

#include "core/base/number_format.hpp"

namespace tilora {

namespace {

using Event = GamePresentationEvent;

// ---------------------------------------------------------------------------
// Field tables: each case lists its members in declaration order with their
// JSON keys, and one generic pair of functions writes and reads them.

template <class C, class T>
struct Field {
  using Type = T;
  // The view refers to a string literal produced by the F macro, so it never dangles.
  std::string_view key;
  // A pointer to member names a slot in the type, not in one object, so a single constexpr table
  // serves all instances.
  T C::*member;
};

// Deduces the case type and the member type from the pointer, so the table rows need to spell out
// neither.
template <class C, class T>
constexpr Field<C, T> eventField(std::string_view key, T C::*member) {
  return {key, member};
}

// Left undefined on purpose of the language rules: encoding or decoding a case that has no
// specialisation fails to compile.
template <class C>
struct CaseFields;

// Lets readField tell optional members from required ones at compile time.
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class C>
Json encodeEventFields(const C& value) {
  Json out = Json::object();
  // The fold over the comma operator runs strictly left to right, so keys are put in table order.
  // Values are reached through member pointers, so a misordered table would still write each value
  // under its own key.
  std::apply([&](const auto&... f) { (json::put(out, f.key, value.*(f.member)), ...); }, CaseFields<C>::fields);
  return out;
}

template <class T>
T readField(const Json& object, std::string_view key) {
  // if constexpr is needed here: the branch not taken is discarded, so T::value_type is never
  // looked up for a plain type that lacks it.
  if constexpr (IsOptional<T>::value) {
    return json::optional<typename T::value_type>(object, key);
  } else {
    return json::require<T>(object, key);
  }
}

template <class C>
C decodeEventFields(const Json& j) {
  // Checked before any key is read, with the case name passed along to identify the expected type.
  json::requireObject(j, C::caseName);
  // Braced initialisation reads the keys in field order.
  return std::apply(
      [&](const auto&... f) { return C{readField<typename std::decay_t<decltype(f)>::Type>(j, f.key)...}; },
      CaseFields<C>::fields);
}

}  // namespace

// Expands to the table specialisation followed by the two member functions. The specialisation has
// to come first, because the function bodies instantiate it. It reopens the unnamed namespace
// since CaseFields was declared in one, and the alias C is what lets F name members without
// repeating the case. The parameter list is variadic because the rows differ in length.
#define TILORA_CASE_FIELDS(Type, ...)                                   \
  namespace {                                                           \
  template <>                                                           \
  struct CaseFields<Event::Type> {                                      \
    using C = Event::Type;                                              \
    static constexpr auto fields = std::make_tuple(__VA_ARGS__);        \
  };                                                                    \
  }                                                                     \
  Json Event::Type::toJson() const { return encodeEventFields(*this); } \
  Event::Type Event::Type::fromJson(const Json& j) { return decodeEventFields<Event::Type>(j); }

// F(coord) becomes eventField("coord", &C::coord). The member's spelling is thus the JSON key, and
// renaming a member changes the stored format.
#define F(name) eventField(#name, &C::name)

// Each row must list all members of its struct in declaration order. This one writes an object
// with the keys coord, playerID, oldLR, newLR and deltaLR, and reads them back in that order.
TILORA_CASE_FIELDS(TileReinforced, F(coord), F(playerID), F(oldLR), F(newLR), F(deltaLR))
TILORA_CASE_FIELDS(WildTileClaimed, F(source), F(target), F(playerID), F(transferredLR), F(harvested))
TILORA_CASE_FIELDS(FriendlyLRTransferred, F(source), F(target), F(playerID), F(movedLR), F(newTargetLR))
TILORA_CASE_FIELDS(TacticalAttackResolved, F(resolution), F(newTargetLR))
TILORA_CASE_FIELDS(StructureBuilt, F(coord), F(playerID), F(improvement), F(tier))
TILORA_CASE_FIELDS(StructureUpgraded, F(coord), F(playerID), F(improvement), F(newTier))
TILORA_CASE_FIELDS(StructureDemolished, F(coord), F(playerID), F(previousImprovement))
TILORA_CASE_FIELDS(BaseStructureBuilt, F(coord), F(playerID), F(improvement), F(tier))
TILORA_CASE_FIELDS(BaseStructureUpgraded, F(coord), F(playerID), F(improvement), F(newTier))
TILORA_CASE_FIELDS(BaseStructureDemolished, F(coord), F(playerID), F(previousImprovement))
TILORA_CASE_FIELDS(UnitTrained, F(coord), F(playerID), F(unitType))
TILORA_CASE_FIELDS(UnitUpgraded, F(coord), F(playerID), F(unitType), F(newTier))
TILORA_CASE_FIELDS(UnitDismissed, F(coord), F(playerID), F(previousUnit))
TILORA_CASE_FIELDS(UnitAbilityUsed, F(source), F(target), F(playerID), F(unitType), F(lrDelta))
TILORA_CASE_FIELDS(LRSent, F(senderID), F(recipientID), F(amount))
TILORA_CASE_FIELDS(SettlerFounded, F(coord), F(playerID))
TILORA_CASE_FIELDS(StrideStepRecorded, F(coord), F(playerID), F(autoClaimed), F(lrEarned))
TILORA_CASE_FIELDS(YieldStreamed, F(coord), F(playerID), F(lrDelta), F(resources))
TILORA_CASE_FIELDS(SiphonDrained, F(source), F(target), F(amount))
TILORA_CASE_FIELDS(SiegeAttritionTicked, F(coords), F(damagePerTile))
TILORA_CASE_FIELDS(DiplomacyChanged, F(factionA), F(factionB), F(status))
TILORA_CASE_FIELDS(QuestCompleted, F(questID), F(title), F(rewardLR))
TILORA_CASE_FIELDS(HivePulseTriggered, F(center), F(playerID), F(variant), F(affectedCoords))
TILORA_CASE_FIELDS(RangedAttackFired, F(kind), F(source), F(target), F(rayCoords), F(affectedCoords), F(playerID),
                   F(damageDealt))
TILORA_CASE_FIELDS(MineTriggered, F(coord), F(armedByPlayerID), F(victimPlayerID), F(damageLR))
TILORA_CASE_FIELDS(AlliedTroopsLoaned, F(lenderID), F(borrowerID), F(source), F(target), F(lrSent))
TILORA_CASE_FIELDS(AlliedTroopsRecalled, F(loanID), F(lenderID), F(target), F(lrReturned))
TILORA_CASE_FIELDS(TileTradeUpdated, F(offerID), F(proposerID), F(recipientID), F(offeredCoordinate),
                   F(requestedCoordinate), F(status))
TILORA_CASE_FIELDS(TradeRouteCycleExecuted, F(routeID), F(ownerID), F(partnerID), F(offered), F(requested))
TILORA_CASE_FIELDS(PremiumResourceDiscovered, F(coord), F(playerID), F(resource), F(amount))
TILORA_CASE_FIELDS(SynthWorkshopConfigured, F(playerID), F(resources))
TILORA_CASE_FIELDS(ShopBoostActivated, F(playerID), F(itemID), F(expiresAt))
TILORA_CASE_FIELDS(ShopItemUnlocked, F(playerID), F(itemID), F(method))
TILORA_CASE_FIELDS(ShopCosmeticEquipped, F(playerID), F(slot), F(itemID))

#undef F
#undef TILORA_CASE_FIELDS

// ---------------------------------------------------------------------------
// Identity text.

namespace {

// Joins parts with ":" unless a part asks for its own separator.
class IdText {
 public:
  // The case name leads the text, which separates cases whose remaining parts have the same shape.
  explicit IdText(std::string_view caseName) : text_(caseName) { text_ += ':'; }

  // Appends the part exactly as given, with no escaping and no separator of its own; the caller
  // streams colon, arrow or pair explicitly. Ids containing ":" pass through unchanged, so the
  // finished text is for comparing, not for splitting. Returning a reference lets a whole chain
  // run on one temporary.
  IdText& operator<<(std::string_view part) {
    text_ += part;
    return *this;
  }

  // Moves the text out, so it must be the last call on the builder. In the chains below it runs
  // within the same full expression, while the temporary still exists.
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

// Colon separates fields, arrow joins a source to a target, and pair joins two parties without
// implying a direction.
constexpr std::string_view colon = ":";
constexpr std::string_view arrow = "->";
constexpr std::string_view pair = "<>";

// The part overloads turn each field type into text. Integer arguments should be exactly
// std::int64_t: another integer type converts equally well to this overload and to the bool one,
// which makes the call ambiguous.
std::string part(std::int64_t value) { return formatInteger(value); }
std::string part(const HexCoordinate& c) { return formatInteger(c.q) + "," + formatInteger(c.r); }
// A missing coordinate still fills its position, so the parts after it do not shift.
std::string part(const std::optional<HexCoordinate>& c) { return c ? part(*c) : "none"; }
std::string part(bool value) { return value ? "true" : "false"; }
// Uses the raw value, so renaming one changes the identity text of events that carry it.
template <RawValueEnum E>
std::string part(E value) {
  return std::string(rawValue(value));
}

// Coordinates (1,2) and (3,4) give "1,2,3,4"; the numbers pair up from the left. An empty list
// gives an empty string.
std::string part(const std::vector<HexCoordinate>& coords) {
  std::string out;
  for (const auto& c : coords) {
    // A non-empty result means an earlier coordinate was written, since each one contributes at
    // least its comma.
    if (!out.empty()) out += ',';
    out += part(c);
  }
  return out;
}

std::string part(const std::vector<TacticalResourceType>& resources) {
  std::string out;
  for (std::size_t i = 0; i < resources.size(); ++i) {
    // Goes by index rather than by whether the text is empty, so the separators do not depend on
    // what the raw values contain.
    if (i > 0) out += ',';
    out += rawValue(resources[i]);
  }
  return out;
}

// Whole seconds since 1970, truncated toward zero; saturates outside the
// 64-bit range and reads a NaN as 0.
std::string unixSecondsPart(Date date) {
  // 1.9 becomes 1 and -1.9 becomes -1. Infinities pass through trunc and are caught by the range
  // checks below.
  const double seconds = std::trunc(date.unixTime());
  // Must come before the range checks: comparisons with NaN are false, so it would otherwise reach
  // the cast, which is undefined for it.
  if (std::isnan(seconds)) return "0";
  // A double holds 2^63 exactly but not 2^63 - 1, so the upper test uses >= against this limit.
  constexpr double limit = 9223372036854775808.0;  // 2^63
  if (seconds >= limit) return formatInteger(std::numeric_limits<std::int64_t>::max());
  // Strictly less, because -2^63 is itself a valid 64-bit value and converts exactly.
  if (seconds < -limit) return formatInteger(std::numeric_limits<std::int64_t>::min());
  return formatInteger(static_cast<std::int64_t>(seconds));
}

// Visitor for std::visit, which needs a matching overload for every alternative of the variant, so
// a new case without one does not compile. Many overloads leave fields out; events that differ
// only in those share an identity text.
struct MakeID {
  template <class C>
  IdText start() const {
    return IdText(C::caseName);
  }

  // Old 10, new 15 and delta 5 for player "p1" on tile (2,3) give the case name followed by
  // ":2,3:p1:10:15:5".
  std::string operator()(const Event::TileReinforced& e) const {
    return (start<Event::TileReinforced>() << part(e.coord) << colon << e.playerID << colon << part(e.oldLR) << colon
                                           << part(e.newLR) << colon << part(e.deltaLR))
        .take();
  }
  // A claim from (1,2) to (1,3) by "p1" moving 4 gives the case name followed by ":1,2->1,3:p1:4".
  // The harvested field appears in the JSON but not here.
  std::string operator()(const Event::WildTileClaimed& e) const {
    return (start<Event::WildTileClaimed>()
            << part(e.source) << arrow << part(e.target) << colon << e.playerID << colon << part(e.transferredLR))
        .take();
  }
  std::string operator()(const Event::FriendlyLRTransferred& e) const {
    return (start<Event::FriendlyLRTransferred>() << part(e.source) << arrow << part(e.target) << colon << e.playerID
                                                  << colon << part(e.movedLR) << colon << part(e.newTargetLR))
        .take();
  }
  std::string operator()(const Event::TacticalAttackResolved& e) const {
    // The tiles, the attacker and the outcome live in the nested resolution; only newTargetLR
    // comes from the event itself.
    const auto& r = e.resolution;
    return (start<Event::TacticalAttackResolved>()
            << part(r.sourceTile) << arrow << part(r.targetTile) << colon << r.attackerID << colon
            << part(r.attackerWon) << colon << part(e.newTargetLR))
        .take();
  }
  std::string operator()(const Event::StructureBuilt& e) const {
    return (start<Event::StructureBuilt>()
            << part(e.coord) << colon << e.playerID << colon << part(e.improvement) << colon << part(e.tier))
        .take();
  }
  // Carrying the new tier keeps successive upgrades of one structure on the same tile apart.
  std::string operator()(const Event::StructureUpgraded& e) const {
    return (start<Event::StructureUpgraded>()
            << part(e.coord) << colon << e.playerID << colon << part(e.improvement) << colon << part(e.newTier))
        .take();
  }
  std::string operator()(const Event::StructureDemolished& e) const {
    return (start<Event::StructureDemolished>()
            << part(e.coord) << colon << e.playerID << colon << part(e.previousImprovement))
        .take();
  }
  // Has the same parts in the same order as StructureBuilt, so only the leading case name tells
  // the two apart.
  std::string operator()(const Event::BaseStructureBuilt& e) const {
    return (start<Event::BaseStructureBuilt>()
            << part(e.coord) << colon << e.playerID << colon << part(e.improvement) << colon << part(e.tier))
        .take();
  }
  std::string operator()(const Event::BaseStructureUpgraded& e) const {
    return (start<Event::BaseStructureUpgraded>()
            << part(e.coord) << colon << e.playerID << colon << part(e.improvement) << colon << part(e.newTier))
        .take();
  }
  std::string operator()(const Event::BaseStructureDemolished& e) const {
    return (start<Event::BaseStructureDemolished>()
            << part(e.coord) << colon << e.playerID << colon << part(e.previousImprovement))
        .take();
  }
  std::string operator()(const Event::UnitTrained& e) const {
    return (start<Event::UnitTrained>() << part(e.coord) << colon << e.playerID << colon << part(e.unitType)).take();
  }
  std::string operator()(const Event::UnitUpgraded& e) const {
    return (start<Event::UnitUpgraded>() << part(e.coord) << colon << e.playerID << colon << part(e.unitType) << colon
                                         << part(e.newTier))
        .take();
  }
  std::string operator()(const Event::UnitDismissed& e) const {
    return (start<Event::UnitDismissed>() << part(e.coord) << colon << e.playerID << colon << part(e.previousUnit))
        .take();
  }
  std::string operator()(const Event::UnitAbilityUsed& e) const {
    return (start<Event::UnitAbilityUsed>() << part(e.source) << arrow << part(e.target) << colon << e.playerID << colon
                                            << part(e.unitType) << colon << part(e.lrDelta))
        .take();
  }
  // The arrow makes direction count: a transfer from a to b and one from b to a get different
  // texts.
  std::string operator()(const Event::LRSent& e) const {
    return (start<Event::LRSent>() << e.senderID << arrow << e.recipientID << colon << part(e.amount)).take();
  }
  std::string operator()(const Event::SettlerFounded& e) const {
    return (start<Event::SettlerFounded>() << part(e.coord) << colon << e.playerID).take();
  }
  std::string operator()(const Event::StrideStepRecorded& e) const {
    return (start<Event::StrideStepRecorded>()
            << part(e.coord) << colon << e.playerID << colon << part(e.autoClaimed) << colon << part(e.lrEarned))
        .take();
  }
  // The resources are left out, so only the tile, the player and lrDelta identify the event.
  std::string operator()(const Event::YieldStreamed& e) const {
    return (start<Event::YieldStreamed>() << part(e.coord) << colon << e.playerID << colon << part(e.lrDelta)).take();
  }
  std::string operator()(const Event::SiphonDrained& e) const {
    return (start<Event::SiphonDrained>() << part(e.source) << arrow << part(e.target) << colon << part(e.amount))
        .take();
  }
  // The coordinates keep their given order, so the same tiles listed differently produce another
  // text. The colon marks where the list ends.
  std::string operator()(const Event::SiegeAttritionTicked& e) const {
    return (start<Event::SiegeAttritionTicked>() << part(e.coords) << colon << part(e.damagePerTile)).take();
  }
  // The factions are not sorted: "a<>b" and "b<>a" are different texts for the same two parties.
  std::string operator()(const Event::DiplomacyChanged& e) const {
    return (start<Event::DiplomacyChanged>() << e.factionA << pair << e.factionB << colon << part(e.status)).take();
  }
  // The title is left out, so rewording a quest does not change the text.
  std::string operator()(const Event::QuestCompleted& e) const {
    return (start<Event::QuestCompleted>() << e.questID << colon << part(e.rewardLR)).take();
  }
  std::string operator()(const Event::HivePulseTriggered& e) const {
    // Only the number of affected tiles is used, so seven tiles add ":7". The cast avoids the
    // ambiguity between the integer and bool overloads that a size_t would cause.
    return (start<Event::HivePulseTriggered>() << part(e.center) << colon << e.playerID << colon << part(e.variant)
                                               << colon << part(static_cast<std::int64_t>(e.affectedCoords.size())))
        .take();
  }
  // The ray and the affected tiles are left out; the kind, both ends, the player and the damage
  // identify the shot.
  std::string operator()(const Event::RangedAttackFired& e) const {
    return (start<Event::RangedAttackFired>() << part(e.kind) << colon << part(e.source) << arrow << part(e.target)
                                              << colon << e.playerID << colon << part(e.damageDealt))
        .take();
  }
  std::string operator()(const Event::MineTriggered& e) const {
    return (start<Event::MineTriggered>()
            << part(e.coord) << colon << e.armedByPlayerID << arrow << e.victimPlayerID << colon << part(e.damageLR))
        .take();
  }
  // Two arrows appear: the first joins lender to borrower, the second the source tile to the
  // target tile.
  std::string operator()(const Event::AlliedTroopsLoaned& e) const {
    return (start<Event::AlliedTroopsLoaned>() << e.lenderID << arrow << e.borrowerID << colon << part(e.source)
                                               << arrow << part(e.target) << colon << part(e.lrSent))
        .take();
  }
  std::string operator()(const Event::AlliedTroopsRecalled& e) const {
    return (start<Event::AlliedTroopsRecalled>()
            << e.loanID << colon << e.lenderID << colon << part(e.target) << colon << part(e.lrReturned))
        .take();
  }
  // The status is included, so one offer gets a new text each time its status changes. The
  // proposer, the recipient and the requested tile are left out.
  std::string operator()(const Event::TileTradeUpdated& e) const {
    return (start<Event::TileTradeUpdated>()
            << e.offerID << colon << part(e.offeredCoordinate) << colon << part(e.status))
        .take();
  }
  std::string operator()(const Event::TradeRouteCycleExecuted& e) const {
    return (start<Event::TradeRouteCycleExecuted>() << e.routeID << colon << e.ownerID << pair << e.partnerID).take();
  }
  std::string operator()(const Event::PremiumResourceDiscovered& e) const {
    return (start<Event::PremiumResourceDiscovered>()
            << part(e.coord) << colon << e.playerID << colon << part(e.resource) << colon << part(e.amount))
        .take();
  }
  // With no resources the text ends in the colon after the player.
  std::string operator()(const Event::SynthWorkshopConfigured& e) const {
    return (start<Event::SynthWorkshopConfigured>() << e.playerID << colon << part(e.resources)).take();
  }
  // The expiry counts in whole seconds, so activations of one item expiring at 100.2 and 100.9
  // both end in "100".
  std::string operator()(const Event::ShopBoostActivated& e) const {
    return (start<Event::ShopBoostActivated>()
            << e.playerID << colon << e.itemID << colon << unixSecondsPart(e.expiresAt))
        .take();
  }
  std::string operator()(const Event::ShopItemUnlocked& e) const {
    return (start<Event::ShopItemUnlocked>() << e.playerID << colon << e.itemID << colon << part(e.method)).take();
  }
  std::string operator()(const Event::ShopCosmeticEquipped& e) const {
    // An absent itemID is written as "none", which keeps its place after the slot.
    return (start<Event::ShopCosmeticEquipped>()
            << e.playerID << colon << part(e.slot) << colon << (e.itemID ? *e.itemID : std::string("none")))
        .take();
  }
};

}  // namespace

// Derived from content alone, with no counter or creation time mixed in, so two events with the
// same identifying fields get the same id. The text is rebuilt on each call.
std::string GamePresentationEvent::id() const { return std::visit(MakeID{}, value_); }

Json GamePresentationEvent::toJson() const { return json::encodeTagged(value_); }

// Value has to be named explicitly because the JSON argument alone cannot tell the decoder which
// variant to build; the result then converts to the wrapper.
GamePresentationEvent GamePresentationEvent::fromJson(const Json& j) { return json::decodeTagged<Value>(j); }

}  // namespace tilora
