/*
 * Two constant tables, indexed by the numeric value of Playstyle, supply the presentation texts
 * and perk rows. The text getters return views into the first table, while masteryPerks copies
 * rows of the second into owning PlaystylePerk objects, and perk searches that result. Adding or
 * reordering a Playstyle case means changing both tables in the same order. The JSON functions are
 * separate from the tables: a saved perk carries its own texts, so later edits to the rows do not
 * reach it.
 */
#include "core/model/playstyle.hpp"

#include <algorithm>

#include "core/base/random.hpp"
#include "core/base/text.hpp"

namespace tilora {
namespace {

// The views refer to string literals, so what the getters return stays valid for the whole run.
struct StyleInfo {
  std::string_view subtitle;
  std::string_view badgeTitle;
  std::string_view primaryFocus;
  std::string_view icon;
  std::string_view systemIcon;
  std::string_view accentColorHex;
  std::string_view description;
  std::string_view goals[3];
};

// The enum value is used directly as the row index, so the argument has to be a declared case and
// the rows must follow the enum: explorer 0, builder 1, strategist 2. A swapped row would compile
// and silently show the wrong texts.
const StyleInfo& info(Playstyle style) {
  static constexpr StyleInfo table[] = {
      {"Trailblazer & Scout",
       "Master Scout",
       "Walks & Fog Scouting",
       "\U0001F9ED",
       "figure.walk",
       "#10B981",
       "Pioneers who venture into the physical world, uncovering fog-of-war tiles, embarking on real-world Walks, "
       "and claiming remote Couch Footholds.",
       {"Start your first Walk", "Scout 3 fog-of-war hexes", "Claim a Couch Footstep Foothold"}},
      {"Architect & Harvester",
       "Master Architect",
       "Resource Harvesting & Structure Building",
       "\U0001F528",
       "hammer.fill",
       "#F59E0B",
       "Civilization crafters who optimize Market networks, construct board structures, and fortify home territory.",
       {"Claim an adjacent Wild hex", "Construct your first Market or Spring", "Grow a tile to 6+ LR"}},
      {"Tactician & Diplomat",
       "Grand Strategist",
       "Border Expansion & Tactical Marching",
       "\u265F\uFE0F",
       "shield.lefthalf.filled",
       "#3B82F6",
       "Grand tacticians who master territorial tension, border defense, N-1 power marches, encirclement maneuvers, "
       "and diplomatic trade alliances.",
       {"Execute an N-1 tactical march to an adjacent tile", "Grow your frontline border tile",
        "Scout and monitor rival faction borders"}},
  };
  return table[static_cast<std::size_t>(style)];
}

struct PerkRow {
  std::string_view title;
  std::string_view description;
  std::string_view badgeText;
  std::string_view systemIcon;
};

// Three rows per style, tiers 1 to 3, in case order.
constexpr PerkRow perkRows[3][3] = {
    {{"+1 Trailhead Walk LR", "Earn +1 bonus Reserve LR when completing a Walk begun on an owned Trailhead.",
      "+1 Trailhead LR", "figure.walk"},
     {"Free First Foothold", "Your first Couch Footstep Foothold (\U0001F463) per Walk costs 0 Reserve LR.",
      "0 LR 1st Foothold", "shoeprints.fill"},
     {"+1 Walk Vision Radius", "Scouting vision expands by +1 hex radius while actively walking in Walk Mode.",
      "+1 Walk Vision", "eye.fill"}},
    {{"Master Builder Supplies",
      "Receive +1 Wood \U0001FAB5 and +1 Stone \U0001FAA8 starting bonus for your realm.",
      "+1\U0001FAB5 +1\U0001FAA8 Bonus", "shippingbox.fill"},
     {"Efficient Upgrades", "Reduce structure Tier 2 and Tier 3 Reserve LR upgrade cost by 1 LR (min 1 LR).",
      "-1 LR Upgrade", "hammer.fill"},
     {"Stacked Foundations", "Increase maximum tile LR capacity by +5 on every tile with a built structure.",
      "+5 Structured Cap", "building.2.fill"}},
    {{"Home Base Defense", "Your Home Base gains +1 bonus Defense rating against rival attacks.", "+1 Home DEF",
      "shield.fill"},
     {"Outpost Offensive", "Gain +1 Attack power when launching tactical strikes from a Watchtower or Timber Mill.",
      "+1 Outpost ATK", "bolt.shield.fill"},
     {"Relentless Siege", "Encircled rival border pockets suffer +1 bonus LR siege attrition each turn.",
      "+1 Siege Attrition", "flame.fill"}},
};

}  // namespace

// The type check comes first because get_ref needs the value to be a string. Matching ignores
// case, so "BUILDER" gives builder.
Playstyle JsonCodec<Playstyle>::decode(const Json& j) {
  if (!j.is_string()) json_detail::typeMismatch("a text", j);
  const auto& stored = j.get_ref<const std::string&>();
  for (Playstyle style : allCases<Playstyle>()) {
    if (text::caseInsensitiveEquals(stored, rawValue(style))) return style;
  }
  // An unknown text becomes explorer here and is written back as "Explorer", so the original text
  // does not survive a load and save.
  return Playstyle::explorer;
}

std::string_view id(Playstyle style) { return rawValue(style); }
std::string_view displayName(Playstyle style) { return rawValue(style); }
std::string_view subtitle(Playstyle style) { return info(style).subtitle; }
std::string_view description(Playstyle style) { return info(style).description; }
std::string_view icon(Playstyle style) { return info(style).icon; }
std::string_view systemIcon(Playstyle style) { return info(style).systemIcon; }
std::string_view accentColorHex(Playstyle style) { return info(style).accentColorHex; }
std::string_view badgeTitle(Playstyle style) { return info(style).badgeTitle; }
std::string_view primaryFocus(Playstyle style) { return info(style).primaryFocus; }

// These are display texts only. The quests behind them come from a separate table in quests.cpp,
// so a change to one has to be repeated in the other by hand.
std::vector<std::string> starterGoalsSummary(Playstyle style) {
  const auto& goals = info(style).goals;
  return {std::string(goals[0]), std::string(goals[1]), std::string(goals[2])};
}

bool locksAnyMechanics(Playstyle) { return false; }

// Keys are tiers and values the XP at which they begin: 99 XP is still tier 1, 100 is tier 2 and
// 250 is tier 3. The map is built on the first call and lives until exit, so callers may keep the
// reference.
const std::map<std::int64_t, std::int64_t>& playstyle::masteryXPThresholds() {
  static const std::map<std::int64_t, std::int64_t> thresholds = {{1, 0}, {2, 100}, {3, 250}};
  return thresholds;
}

// Out-of-range tiers are pulled to the nearest end: 0 becomes 1 and 7 becomes 3.
PlaystylePerk::PlaystylePerk(Playstyle playstyle, std::int64_t tier, std::string title, std::string description,
                             std::string badgeText, std::string systemIcon)
    : playstyle_(playstyle),
      tier_(std::clamp<std::int64_t>(tier, 1, 3)),
      title_(std::move(title)),
      description_(std::move(description)),
      badgeText_(std::move(badgeText)),
      systemIcon_(std::move(systemIcon)) {}

// Uses the tier as held, so a perk decoded with tier 9 yields "Explorer-tier-9", an id that
// masteryPerks never produces.
std::string PlaystylePerk::id() const { return std::string(rawValue(playstyle_)) + "-tier-" + std::to_string(tier_); }

Json PlaystylePerk::toJson() const {
  Json j = Json::object();
  json::put(j, "playstyle", playstyle_);
  json::put(j, "tier", tier_);
  json::put(j, "title", title_);
  json::put(j, "description", description_);
  json::put(j, "badgeText", badgeText_);
  json::put(j, "systemIcon", systemIcon_);
  return j;
}

// The 1 is only a placeholder to get through the clamping constructor; the stored tier overwrites
// it afterwards. Passing the stored tier to the constructor instead would turn a saved 9 into 3.
PlaystylePerk PlaystylePerk::fromJson(const Json& j) {
  json::requireObject(j, "PlaystylePerk");
  PlaystylePerk perk(json::require<Playstyle>(j, "playstyle"), 1, json::require<std::string>(j, "title"),
                     json::require<std::string>(j, "description"), json::require<std::string>(j, "badgeText"),
                     json::require<std::string>(j, "systemIcon"));
  perk.tier_ = json::require<std::int64_t>(j, "tier");
  return perk;
}

// Builds fresh copies on each call, so callers may change or keep them. Tiers count from 1 and
// rows from 0, hence the tier - 1 index.
std::vector<PlaystylePerk> masteryPerks(Playstyle style) {
  std::vector<PlaystylePerk> perks;
  perks.reserve(3);
  const auto& rows = perkRows[static_cast<std::size_t>(style)];
  for (std::int64_t tier = 1; tier <= 3; ++tier) {
    const PerkRow& row = rows[tier - 1];
    perks.emplace_back(style, tier, std::string(row.title), std::string(row.description), std::string(row.badgeText),
                       std::string(row.systemIcon));
  }
  return perks;
}

// Compares tiers exactly instead of clamping, so 0 or 4 finds nothing. The returned perk is a
// copy, since the searched vector is a temporary that dies with the call.
std::optional<PlaystylePerk> perk(Playstyle style, std::int64_t tier) {
  for (auto& candidate : masteryPerks(style)) {
    if (candidate.tier() == tier) return candidate;
  }
  return std::nullopt;
}

}  // namespace tilora

// Folds in the same six fields that the defaulted equality compares, so equal perks hash alike.
// Mixing after each field makes the order count. The text hashes come from std::hash, whose values
// may differ between library implementations, so the result should not be stored.
std::size_t std::hash<tilora::PlaystylePerk>::operator()(const tilora::PlaystylePerk& p) const noexcept {
  std::hash<std::string> text;
  std::uint64_t h = static_cast<std::uint64_t>(p.playstyle());
  for (std::uint64_t part :
       {static_cast<std::uint64_t>(p.tier()), static_cast<std::uint64_t>(text(p.title())),
        static_cast<std::uint64_t>(text(p.description())), static_cast<std::uint64_t>(text(p.badgeText())),
        static_cast<std::uint64_t>(text(p.systemIcon()))}) {
    h = tilora::splitMix64(h ^ part);
  }
  return static_cast<std::size_t>(h);
}
