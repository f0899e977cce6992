/*
 * Turns a shard event, whose details are loose text, into one typed presentation event, or into
 * nothing when the kind is unknown or a detail that cannot be defaulted is missing.
 * translateRemoteEvent settles the action name and hands translate a Reader over the payload.
 * translate compares the name with one row after another, first those that can do without a target
 * tile, then those that need one. The parsing helpers answer unreadable text with nullopt or skip
 * the entry, which leaves each row to choose between a fallback and dropping the event.
 */
#include "core/commands/remote_event_translation.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>

#include "core/base/postgres_timestamp.hpp"
#include "core/base/text.hpp"
#include "core/model/combat_unit.hpp"
#include "core/model/diplomatic_relation.hpp"
#include "core/model/improvements.hpp"
#include "core/model/player_shop_state.hpp"
#include "core/model/melee_odds.hpp"
#include "core/model/resource_node.hpp"
#include "core/model/shop_unlock_method.hpp"
#include "core/model/tactical_records.hpp"
#include "core/model/tile_trade_offer.hpp"

namespace tilora {

namespace remote_event_parsing {

namespace {

constexpr std::int64_t maxInt = std::numeric_limits<std::int64_t>::max();

bool isSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

// Moves the ends of the view without copying, so the result points into the caller's text and must
// not outlive it.
std::string_view trimSpacesAndTabs(std::string_view text) {
  while (!text.empty() && isSpaceOrTab(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpaceOrTab(text.back())) text.remove_suffix(1);
  return text;
}

// `chars` is a set and its order does not matter: with " []()" the text "[(3:4)]" becomes "3:4".
// Characters inside the text stay.
std::string_view trimChars(std::string_view text, std::string_view chars) {
  while (!text.empty() && chars.find(text.front()) != std::string_view::npos) text.remove_prefix(1);
  while (!text.empty() && chars.find(text.back()) != std::string_view::npos) text.remove_suffix(1);
  return text;
}


}  // namespace

// An optional sign and ASCII digits that fit 64 bits.
std::optional<std::int64_t> strictInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A lone sign has left empty text by now and fails here, as does "--5", whose second sign is no
  // digit.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  // from_chars accepts a minus but no plus, so the text is rebuilt with just the minus. Parsing
  // with the sign in place also lets the lowest 64-bit value through, which negating a positive
  // result could not.
  std::string digits;
  if (negative) digits.push_back('-');
  digits.append(text);
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Digits alone do not prove a fit: 9223372036854775808 is one past the largest value and is
  // refused here.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::optional<double> parseReal(std::optional<std::string_view> text) {
  if (!text || text->empty()) return std::nullopt;
  // strtod would skip leading white space; the whole text must be the number.
  if (static_cast<unsigned char>(text->front()) <= ' ') return std::nullopt;
  // strtod needs a terminating null, which a view does not promise.
  const std::string copy(*text);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  // Refuses trailing text such as "1.5x". strtod also reads "inf" and "nan", so a caller that
  // needs a finite number has to test for it, as parseInt does.
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  return value;
}

std::optional<std::int64_t> parseInt(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  const std::string trimmed = text::trimmed(*text);
  if (trimmed.empty()) return std::nullopt;
  // Whole numbers go first because a double would round large ones: 9007199254740993 comes through
  // exactly. The fallback then drops fractions towards zero, so "12.7" gives 12, "-12.7" gives -12
  // and "1e3" gives 1000.
  if (const auto value = strictInteger(trimmed)) return value;
  const auto real = parseReal(trimmed);
  // Not finite or beyond 64 bits: no number.
  if (!real || !std::isfinite(*real) || *real < -9223372036854775808.0 || *real >= 9223372036854775808.0) {
    return std::nullopt;
  }
  // Converting a double outside the 64-bit range is undefined, hence the check above. Its upper
  // bound is exclusive because 2^63 is itself one past the largest value, while -2^63 still fits.
  return static_cast<std::int64_t>(std::trunc(*real));
}

// Case and surrounding space do not matter, so " Yes " is true. Other words, such as "2", give
// nullopt rather than false, which leaves the default to the caller.
std::optional<bool> parseBool(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  const std::string word = text::lowercased(text::trimmed(*text));
  if (word == "true" || word == "1" || word == "yes") return true;
  if (word == "false" || word == "0" || word == "no") return false;
  return std::nullopt;
}

// Reads "q:r" pairs split at commas or semicolons, with optional brackets: "[1:2, -3:4; x]" gives
// 1:2 and -3:4. A malformed piece is skipped and the rest kept, in order and with repeats. An
// empty result can thus mean a missing, empty or wholly unreadable list, and callers treat these
// alike.
std::vector<HexCoordinate> parseCoordinateList(std::optional<std::string_view> text) {
  std::vector<HexCoordinate> coords;
  if (!text) return coords;
  for (std::string_view piece : tilora::text::splitAtAny(*text, ",;")) {
    const std::vector<std::string_view> parts = tilora::text::split(trimChars(piece, " []()"), ":");
    if (parts.size() != 2) continue;
    const auto q = strictInteger(trimSpacesAndTabs(parts[0]));
    const auto r = strictInteger(trimSpacesAndTabs(parts[1]));
    if (q && r) coords.emplace_back(*q, *r);
  }
  return coords;
}

// Understands two layouts: one key per resource, or a single list under "resources" or
// "harvested". The list is read only if the separate keys gave nothing, so wood "2" beside
// resources "stone:5" yields 2 wood and no stone.
ResourceBundle parseResourceBundle(const RegionShardEvent::Payload& payload) {
  ResourceBundle bundle;
  struct Key {
    ResourceType type;
    const char* raw;
    const char* lower;
  };
  static constexpr Key keys[] = {{ResourceType::wood, "Wood", "wood"},
                                 {ResourceType::water, "Water", "water"},
                                 {ResourceType::stone, "Stone", "stone"}};
  for (const Key& key : keys) {
    auto it = payload.find(key.raw);
    // The lower-case key counts only when the capitalised one is missing. An unreadable "Wood" is
    // not rescued by a good "wood".
    if (it == payload.end()) it = payload.find(key.lower);
    if (it == payload.end()) continue;
    // A count below 1 leaves the resource unset, so a payload whose separate keys are all "0"
    // still goes on to the list.
    if (const auto count = parseInt(it->second); count && *count >= 1) bundle.set(key.type, *count);
  }
  if (!bundle.isEmpty()) return bundle;

  auto list = payload.find("resources");
  // "harvested" is consulted only when "resources" is missing, not when it holds nothing usable.
  if (list == payload.end()) list = payload.find("harvested");
  if (list == payload.end()) return bundle;
  for (std::string_view piece : text::split(list->second, ",")) {
    const std::vector<std::string_view> parts = text::split(piece, ":");
    if (parts.size() != 2) continue;
    const auto count = strictInteger(trimSpacesAndTabs(parts[1]));
    if (!count || *count < 1) continue;
    const std::string name = text::lowercased(trimSpacesAndTabs(parts[0]));
    for (const Key& key : keys) {
      if (name != key.lower) continue;
      std::int64_t sum = 0;
      // Repeated names add up, so "wood:2,wood:3" gives 5. Counts are at least 1 here, so a sum
      // can overflow only upwards and is held at the maximum.
      if (__builtin_add_overflow(bundle[key.type], *count, &sum)) sum = maxInt;
      bundle.set(key.type, sum);
    }
  }
  return bundle;
}

}  // namespace remote_event_parsing

namespace {

using namespace remote_event_parsing;
using Event = GamePresentationEvent;
using Payload = RegionShardEvent::Payload;
using Keys = std::initializer_list<const char*>;

constexpr std::int64_t maxInt = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t minInt = std::numeric_limits<std::int64_t>::min();

// Subtraction can pass the upper limit only when b is negative and the lower one only when b is
// positive, so the sign of b tells which limit to return. Payload numbers may span the full 64-bit
// range, so a plain minus could overflow.
std::int64_t saturatingSub(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (__builtin_sub_overflow(a, b, &out)) return b < 0 ? maxInt : minInt;
  return out;
}

// Pulls whatever number a payload claims into the tiers 1 to 3: 0 becomes 1 and 9 becomes 3.
std::int64_t clampTier(std::int64_t tier) { return std::clamp<std::int64_t>(tier, 1, 3); }

// Reads one event's payload: the first present key of a list decides.
class Reader {
 public:
  Reader(const RegionShardEvent& event, const Payload& payload) : event_(event), payload_(payload) {}

  // A key that is present decides even if its text is empty or unreadable. So number({"newLR",
  // "lr"}) with newLR "x" gives nullopt without looking at lr, and the caller's fallback applies.
  // List the preferred spelling first. The pointer leads into the payload and lives no longer than
  // it.
  const std::string* first(Keys keys) const {
    for (const char* key : keys) {
      if (auto it = payload_.find(key); it != payload_.end()) return &it->second;
    }
    return nullptr;
  }
  std::optional<std::string> text(Keys keys) const {
    const std::string* value = first(keys);
    return value ? std::optional<std::string>(*value) : std::nullopt;
  }
  std::optional<std::int64_t> number(Keys keys) const {
    const std::string* value = first(keys);
    return value ? parseInt(*value) : std::nullopt;
  }
  std::int64_t number(Keys keys, std::int64_t fallback) const { return number(keys).value_or(fallback); }
  std::optional<bool> flag(Keys keys) const {
    const std::string* value = first(keys);
    return value ? parseBool(*value) : std::nullopt;
  }
  // Moves on to the next key when one is missing or unreadable.
  std::optional<double> real(Keys keys) const {
    for (const char* key : keys) {
      if (auto it = payload_.find(key); it != payload_.end()) {
        if (const auto value = parseReal(it->second)) return value;
      }
    }
    return std::nullopt;
  }
  // Needs both halves to be present and readable; one alone gives nullopt rather than a
  // half-guessed tile. parseInt reads them, so "3.0" counts as 3.
  std::optional<HexCoordinate> pair(const char* qKey, const char* rKey) const {
    auto q = payload_.find(qKey);
    auto r = payload_.find(rKey);
    if (q == payload_.end() || r == payload_.end()) return std::nullopt;
    const auto qv = parseInt(q->second);
    const auto rv = parseInt(r->second);
    if (!qv || !rv) return std::nullopt;
    return HexCoordinate(*qv, *rv);
  }
  // The event's own coordinate wins over the payload. After that the key pairs are tried in order,
  // and an incomplete or unreadable pair moves on to the next: targetQ "x" with q "1" and r "2"
  // gives 1:2. The origin comes last, for payloads that name no destination.
  std::optional<HexCoordinate> target() const {
    if (event_.affectedCoordinate) return event_.affectedCoordinate;
    for (const auto& [q, r] : {std::pair{"targetQ", "targetR"}, std::pair{"q", "r"},
                               std::pair{"destinationQ", "destinationR"}, std::pair{"originQ", "originR"}}) {
      if (const auto c = pair(q, r)) return c;
    }
    return std::nullopt;
  }
  // Accepts three spellings of the key and falls back to the placeholder "remote", so rows can
  // rely on having some text. A present but empty id is returned as it is.
  std::string player() const {
    if (const std::string* value = first({"playerID", "playerId", "player_id"})) return *value;
    return "remote";
  }
  std::vector<HexCoordinate> list(const char* key) const {
    const std::string* value = first({key});
    return value ? parseCoordinateList(*value) : std::vector<HexCoordinate>{};
  }
  ResourceBundle resources() const { return parseResourceBundle(payload_); }
  const std::string& message() const { return event_.message; }

  // Gives nullopt both for a missing key and for text that matches no enum value. Rows that can
  // show something sensible add a default; the others drop the event.
  template <class Enum>
  std::optional<Enum> raw(Keys keys) const {
    const std::string* value = first(keys);
    return value ? enumFromRawValue<Enum>(*value) : std::nullopt;
  }

 private:
  // Both members are references, so the event and the payload must outlive the Reader. The payload
  // comes separately because the event may have none, in which case an empty map stands in.
  const RegionShardEvent& event_;
  const Payload& payload_;
};

using Result = std::optional<GamePresentationEvent>;

// Fills gaps in a chain, each default resting on earlier values. With just a target and
// committedLR "5", a launchTacticalAttack gets attack 5, defense 1 and difference 4, its odds from
// meleeWinProbability(4), and, if those are above zero, a win that leaves 4 on the target.
Result tacticalAttack(const Reader& in, const std::string& name) {
  const auto target = in.target();
  if (!target) return std::nullopt;
  // Without a source the attack is shown as starting on the target itself, which keeps the event
  // instead of dropping it.
  const HexCoordinate source = in.pair("sourceQ", "sourceR").value_or(*target);
  const std::string attacker = in.text({"attackerID", "attacker"}).value_or(in.player());
  const std::optional<std::string> defender = in.text({"defenderID", "defender_id"});
  const std::int64_t committed = in.number({"committedLR"}, 1);
  const std::int64_t attack = in.number({"attackScore", "attack_score"}, committed);
  const std::int64_t defense = in.number({"defenseScore", "defense_score"}, 1);
  const std::int64_t difference = saturatingSub(attack, defense);
  double probability = 0;
  if (const auto given = in.real({"winProbability", "win_probability"})) {
    probability = *given;
  } else {
    probability = meleeWinProbability(difference);
  }
  const std::optional<double> roll = in.real({"combatRoll", "combat_roll"});
  bool won = false;
  // The outcome is taken from the most explicit sign: a readable flag, then the event name, then
  // the odds. A tacticalAttackVictory with attackerWon "false" therefore counts as lost.
  if (const auto flag = in.flag({"attackerWon", "attacker_won", "won"})) {
    won = *flag;
  } else if (name == "tacticalAttackVictory") {
    won = true;
  } else if (name == "tacticalAttackDefeat") {
    won = false;
  } else {
    // A missing roll counts as 0.0, so positive odds then win. The comparison is strict, so a roll
    // equal to the odds loses, and the first test keeps zero odds a loss even against a negative
    // roll.
    won = probability > 0 && probability > roll.value_or(0.0);
  }
  // When the payload gives no stack, a winner keeps the margin but at least 1: 7 against 4 leaves
  // 3, and a win at 4 against 4 leaves 1. After a loss the default is 1.
  const std::int64_t newTargetLR = in.number({"newTargetLR", "lr"}, won ? std::max<std::int64_t>(1, difference) : 1);
  const std::string summary = in.text({"summary"}).value_or(in.message());
  return Event::TacticalAttackResolved{CombatResolution(attacker, defender, source, *target, committed, attack, defense,
                                                        won, probability, roll, in.resources(), summary),
                                       newTargetLR};
}

// The legacy reading of an improvement, a market when unrecognised.
RegionalImprovement improvementOrMarket(const std::optional<std::string>& text) {
  return regionalImprovement::fromLegacyRawValue(text.value_or("Market")).value_or(RegionalImprovement::market);
}

// Two fallbacks for two gaps: `fallbackText` stands in for a missing value and is parsed like one,
// while `fallback` answers for text that names no known unit.
CombatUnitType unitOr(const std::optional<std::string>& text, const char* fallbackText, CombatUnitType fallback) {
  return combatUnitType::fromLegacyRawValue(text.value_or(fallbackText)).value_or(fallback);
}

// Consulted only when the payload has no readable status. breakPact, closeTradeRoute and the two
// update names have no line of their own and come out neutral.
DiplomaticRelation relationForName(const std::string& name) {
  if (name == "declareWar") return DiplomaticRelation::hostile;
  if (name == "proposePact") return DiplomaticRelation::pact;
  if (name == "openTradeRoute") return DiplomaticRelation::tradePartner;
  if (name == "formCoalition") return DiplomaticRelation::coalitionAlly;
  return DiplomaticRelation::neutral;
}

bool is(const std::string& name, Keys names) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

// Names must match exactly, case included, and the first matching row returns. Where a row stands
// matters: above the target check it can work without a tile, below it an event without one is
// dropped. Player-like ids and amounts mostly get defaults, while a missing or unknown kind of
// thing often drops the event.
Result translate(const Reader& in, const std::string& name, Date now) {
  if (is(name, {"launchTacticalAttack", "tacticalAttackVictory", "tacticalAttackDefeat"})) {
    return tacticalAttack(in, name);
  }
  // Rows that need no target coordinate.
  if (name == "sendLR") {
    const auto recipient = in.text({"recipientID", "targetFactionID"});
    const auto amount = in.number({"amount", "lrSent"});
    // Neither value has a default: a made-up recipient or amount would announce a gift that was
    // not reported.
    if (!recipient || !amount || *amount < 1) return std::nullopt;
    return Event::LRSent{in.player(), *recipient, *amount};
  }
  if (is(name, {"yieldStreamed", "processTurn", "processHourlyTurn", "turnAdvance"})) {
    // Turn income may concern no particular tile, so it falls back to 0:0, and to the name
    // "server" when no player is given.
    return Event::YieldStreamed{in.target().value_or(HexCoordinate(0, 0)), in.text({"playerID"}).value_or("server"),
                                in.number({"lrDelta", "income", "lr"}, 0), in.resources()};
  }
  if (is(name, {"declareWar", "proposePact", "breakPact", "openTradeRoute", "closeTradeRoute", "formCoalition",
                "updateDiplomacy", "diplomacyUpdate"})) {
    // The acting player stands in for factionA. A readable status in the payload overrides what
    // the action name implies.
    return Event::DiplomacyChanged{in.text({"factionA"}).value_or(in.player()),
                                   in.text({"factionB", "targetFactionID", "targetFactionId"}).value_or("unknown"),
                                   in.raw<DiplomaticRelation>({"status"}).value_or(relationForName(name))};
  }
  if (name == "questCompleted") {
    return Event::QuestCompleted{in.text({"questID", "questId"}).value_or(""),
                                 in.text({"title"}).value_or(in.message()), in.number({"rewardLR"}, 0)};
  }
  if (name == "siegeAttritionTicked") {
    std::vector<HexCoordinate> coords = in.list("coords");
    // An unreadable list is empty too, so both cases fall back to the single target tile; with no
    // tile at all there is nothing to show.
    if (coords.empty()) {
      const auto target = in.target();
      if (!target) return std::nullopt;
      coords.push_back(*target);
    }
    return Event::SiegeAttritionTicked{coords, in.number({"damagePerTile", "damage"}, 1)};
  }
  if (name == "configureSynthWorkshop") {
    std::vector<TacticalResourceType> resources;
    const std::string all = in.text({"resources"}).value_or("");
    for (std::string_view piece : text::split(all, ",")) {
      // Unknown names are left out and the event is still produced, with an empty list if none was
      // recognised.
      if (const auto type = enumFromRawValue<TacticalResourceType>(text::trimmed(piece))) resources.push_back(*type);
    }
    return Event::SynthWorkshopConfigured{in.player(), resources};
  }
  if (name == "activateShopBoost") {
    const auto item = in.text({"itemId", "itemID"});
    if (!item) return std::nullopt;
    std::optional<Date> expiry;
    // A missing time and an unreadable one both leave `expiry` unset, and the boost is then shown
    // as ending 3600 seconds after `now`. Passing `now` in keeps the result repeatable for a given
    // input.
    if (const auto text = in.text({"expiresAt"})) expiry = PostgresDateFormatterBox::shared().parse(*text);
    return Event::ShopBoostActivated{in.player(), *item, expiry.value_or(now.addingSeconds(3600.0))};
  }
  if (name == "unlockShopItem") {
    const auto item = in.text({"itemId", "itemID"});
    if (!item) return std::nullopt;
    return Event::ShopItemUnlocked{in.player(), *item,
                                   in.raw<ShopUnlockMethod>({"method"}).value_or(ShopUnlockMethod::credits)};
  }
  if (name == "equipShopCosmetic") {
    // The slot has no default, because a guess would show a change to a slot that was not touched.
    const auto slot = in.raw<ShopCosmeticSlot>({"slot"});
    if (!slot) return std::nullopt;
    // A missing item is passed on as absent, which here means the slot was emptied, so it must not
    // be replaced by a default.
    return Event::ShopCosmeticEquipped{in.player(), *slot, in.text({"itemId", "itemID"})};
  }

  // Every other row needs the target coordinate.
  const auto targetOrNone = in.target();
  if (!targetOrNone) return std::nullopt;
  const HexCoordinate target = *targetOrNone;
  const std::string player = in.player();

  if (name == "reinforceTile" || name == "reinforceAlly") {
    const bool ally = name == "reinforceAlly";
    // The two actions name their amounts differently, and the preferred key differs for each.
    const std::int64_t delta = ally ? in.number({"lrSent", "deltaLR"}, 1) : in.number({"deltaLR", "lrSpent", "lr_spent"}, 1);
    const std::int64_t newLR = ally ? in.number({"newLR"}, std::max<std::int64_t>(1, delta))
                                    : in.number({"newLR", "lr"}, std::max<std::int64_t>(1, delta));
    // Worked back from the other two amounts and kept at 0 or above. A lone deltaLR "3" gives
    // newLR 3 and oldLR 0; a lone "-2" gives newLR 1 and oldLR 3.
    const std::int64_t oldLR = in.number({"oldLR"}, std::max<std::int64_t>(0, saturatingSub(newLR, delta)));
    // A stack reinforced by an ally still belongs to the owner of the tile, so the event is filed
    // under that owner and not the sender. Lacking the owner's id, the sender has to do.
    const std::string owner = ally ? in.text({"targetOwnerID"}).value_or(player) : player;
    return Event::TileReinforced{target, owner, oldLR, newLR, delta};
  }
  if (is(name, {"upgradeTileAttack", "upgradeTileDefense", "activateSiphon"})) {
    // These actions change the tile but not its stack, so old and new amounts are the same and the
    // delta is 0.
    const std::int64_t lr = in.number({"lr"}, 1);
    return Event::TileReinforced{target, player, lr, lr, 0};
  }
  if (name == "claimWildTile" || name == "establishFootstepFoothold") {
    // The source pair stays optional here, which is how a foothold claimed on foot appears without
    // a starting tile.
    return Event::WildTileClaimed{in.pair("sourceQ", "sourceR"), target, player, in.number({"transferredLR", "lr"}, 1),
                                  in.resources()};
  }
  if (name == "transferFriendlyLR") {
    const auto source = in.pair("sourceQ", "sourceR");
    // A transfer without a known start cannot be drawn, so it is dropped instead of starting at
    // the target.
    if (!source) return std::nullopt;
    const std::int64_t moved = in.number({"movedLR", "transferredLR", "deltaLR"}, 1);
    return Event::FriendlyLRTransferred{*source, target, player, moved,
                                        in.number({"newTargetLR", "targetLR", "lr"}, std::max<std::int64_t>(1, moved))};
  }
  if (name == "buildImprovement") {
    const auto text = in.text({"improvement"});
    const auto improvement = text ? regionalImprovement::fromLegacyRawValue(*text) : std::nullopt;
    // An unknown improvement drops the event here, whereas upgrading or demolishing a structure
    // falls back to a market.
    if (!improvement) return std::nullopt;
    return Event::StructureBuilt{target, player, *improvement, clampTier(in.number({"tier", "structureTier"}, 1))};
  }
  if (name == "buildBaseImprovement") {
    const auto improvement = in.raw<HomeBaseImprovement>({"improvement"});
    if (!improvement) return std::nullopt;
    return Event::BaseStructureBuilt{target, player, *improvement, clampTier(in.number({"tier", "structureTier"}, 1))};
  }
  if (name == "upgradeStructure") {
    // With no tier given, assumes 2, the first tier an upgrade from 1 reaches.
    const std::int64_t tier = clampTier(in.number({"newTier", "structureTier", "tier"}, 2));
    // Home-base names are tried first, so text known to both enums would count as a home-base
    // improvement. If "baseImprovement" is present but unreadable, "improvement" is not tried as a
    // base name, and the regional reading below takes over.
    if (const auto base = in.raw<HomeBaseImprovement>({"baseImprovement", "improvement"})) {
      return Event::BaseStructureUpgraded{target, player, *base, tier};
    }
    return Event::StructureUpgraded{target, player, improvementOrMarket(in.text({"improvement"})), tier};
  }
  if (name == "demolishStructure") {
    // Decides between base and region as for upgrades, with more spellings of the key. The first
    // key present settles it, even when its text is no home-base improvement.
    if (const auto base = in.raw<HomeBaseImprovement>(
            {"baseImprovement", "previousBaseImprovement", "previousImprovement", "improvement"})) {
      return Event::BaseStructureDemolished{target, player, *base};
    }
    return Event::StructureDemolished{target, player,
                                      improvementOrMarket(in.text({"improvement", "previousImprovement"}))};
  }
  if (name == "trainUnit") {
    const auto text = in.text({"unitType", "unit_type", "unit"});
    const auto unit = text ? combatUnitType::fromLegacyRawValue(*text) : std::nullopt;
    // Training needs a known unit; the upgrade and dismissal rows below fall back to a vanguard
    // instead.
    if (!unit) return std::nullopt;
    return Event::UnitTrained{target, player, *unit};
  }
  if (name == "upgradeUnit") {
    return Event::UnitUpgraded{target, player,
                               unitOr(in.text({"unitType", "unit_type", "unit"}), "Vanguard", CombatUnitType::vanguard),
                               clampTier(in.number({"newTier", "tier"}, 2))};
  }
  if (name == "dismissUnit") {
    return Event::UnitDismissed{
        target, player,
        unitOr(in.text({"previousUnit", "unitType", "unit_type", "unit"}), "Vanguard", CombatUnitType::vanguard)};
  }
  if (name == "useUnitAbility") {
    // The ability's target is read from targetQ and targetR alone, not from the event's
    // coordinate, so an ability without a target stays that way. The row's own tile serves as the
    // source when none is given.
    return Event::UnitAbilityUsed{in.pair("sourceQ", "sourceR").value_or(target), in.pair("targetQ", "targetR"), player,
                                  unitOr(in.text({"unitType", "unit_type", "unit"}), "Medic", CombatUnitType::medic),
                                  in.number({"lrDelta", "amount"}, 0)};
  }
  if (is(name, {"foundSettlerHub", "comebackRespawn", "relocateHomeBase", "placeHomeBase"})) {
    return Event::SettlerFounded{target, player};
  }
  if (is(name, {"startStride", "stepStride", "recordWalkProgress", "claimUnderfootTile", "endStride"})) {
    return Event::StrideStepRecorded{target, player, in.flag({"autoClaimed", "autoClaim"}).value_or(false),
                                     in.number({"lrEarned", "lrDelta"}, 0)};
  }
  if (name == "siphonDrained") {
    // Either end falls back to the row's tile, so a payload that names neither gives a drain from
    // the tile to itself.
    return Event::SiphonDrained{in.pair("sourceQ", "sourceR").value_or(target),
                                in.pair("targetQ", "targetR").value_or(target), in.number({"amount", "drainedLR"}, 1)};
  }
  if (name == "triggerHivePulse" || name == "hivePulseTriggered") {
    std::vector<HexCoordinate> affected = in.list("affectedCoords");
    if (affected.empty()) affected.push_back(target);
    return Event::HivePulseTriggered{
        target, player, in.raw<HivePulseVariant>({"variant"}).value_or(HivePulseVariant::raiseHive), affected};
  }
  if (name == "launchRangedAttack" || name == "rangedAttackFired") {
    // A missing or unknown kind becomes a directional beam, not the archer volley that the event
    // struct starts with. The choice also sets the range used for the ray below.
    const RangedAttackKind kind = in.raw<RangedAttackKind>({"kind"}).value_or(RangedAttackKind::directionalBeam);
    const HexCoordinate source = in.pair("sourceQ", "sourceR").value_or(target);
    std::vector<HexCoordinate> ray = in.list("rayCoords");
    // A ray sent with the event is used as it is. Otherwise it is computed from source to target
    // within the range of this kind, and if that gives no ray, the target tile alone stands in, so
    // the path still has a tile to draw.
    if (ray.empty()) ray = source.axialRay(target, maxRange(kind)).value_or(std::vector<HexCoordinate>{target});
    std::vector<HexCoordinate> affected = in.list("affectedCoords");
    if (affected.empty()) affected.push_back(target);
    return Event::RangedAttackFired{
        kind, source, target, ray, affected, player, in.number({"damageDealt", "totalDamageLR"}, 1)};
  }
  if (name == "mineTriggered") {
    // The acting player is taken to be the victim unless the payload names one, while an unnamed
    // owner of the trap shows as "rival".
    return Event::MineTriggered{target, in.text({"armedBy", "armedByPlayerID"}).value_or("rival"),
                                in.text({"victim", "victimPlayerID"}).value_or(player), in.number({"damageLR"}, 2)};
  }
  if (name == "lendAlliedTroops") {
    // The acting player is the lender here. Without a source the loan is shown as starting at its
    // destination.
    return Event::AlliedTroopsLoaned{player, in.text({"borrowerID", "targetOwnerID"}).value_or("ally"),
                                     in.pair("sourceQ", "sourceR").value_or(target), target, in.number({"lrSent"}, 1)};
  }
  if (name == "recallAlliedTroops") {
    return Event::AlliedTroopsRecalled{in.text({"loanID", "loanId"}).value_or(""),
                                       in.text({"lenderID"}).value_or(player), target, in.number({"lrReturned"}, 1)};
  }
  if (name == "proposeTileTrade" || name == "respondTileTrade") {
    // The row's tile is the one offered. The requested tile stays absent when its pair is missing
    // or unreadable, and an unknown status reads as pending.
    return Event::TileTradeUpdated{in.text({"offerID", "offerId"}).value_or(""),
                                   in.text({"proposerID"}).value_or(player),
                                   in.text({"recipientID", "targetFactionID"}).value_or(""),
                                   target,
                                   in.pair("requestedQ", "requestedR"),
                                   enumFromRawValue<TileTradeOfferStatus>(in.text({"status"}).value_or("pending"))
                                       .value_or(TileTradeOfferStatus::pending)};
  }
  if (name == "premiumResourceDiscovered") {
    const auto resource = in.raw<PremiumResourceType>({"resource", "resourceNode"});
    // There is no default resource: announcing the wrong find would be worse than staying silent.
    if (!resource) return std::nullopt;
    return Event::PremiumResourceDiscovered{target, player, *resource, in.number({"amount"}, 2)};
  }
  // Unlisted names, and "shardSyncTick", "gameAction", "resetTerritory",
  // "toggleStrideAutoClaim" and "swapResources".
  return std::nullopt;
}

}  // namespace

// An event without a kind is a plain feed line and gives nothing. Otherwise the result owns its
// strings and lists, so it may outlive `event`.
std::optional<GamePresentationEvent> translateRemoteEvent(const RegionShardEvent& event, Date now) {
  if (!event.eventType || event.eventType->empty()) return std::nullopt;
  // Static so that the reference below, and the one the Reader keeps, still point at a living map
  // when the event has no payload.
  static const Payload empty;
  const Payload& payload = event.payload ? *event.payload : empty;
  std::string name = *event.eventType;
  // "gameAction" is an envelope whose payload holds the real name, under "actionType" or else
  // "action". Without either key the name stays "gameAction", which matches no row and gives
  // nothing.
  if (name == "gameAction") {
    if (auto it = payload.find("actionType"); it != payload.end()) {
      name = it->second;
    } else if (auto action = payload.find("action"); action != payload.end()) {
      name = action->second;
    }
  }
  return translate(Reader(event, payload), name, now);
}

}  // namespace tilora
