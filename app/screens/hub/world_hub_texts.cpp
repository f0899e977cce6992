// The World Hub's derived texts; see world_hub_texts.hpp.
#include "app/screens/hub/world_hub_texts.hpp"

#include <QCollator>
#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <set>

#include "core/engine/local_relation.hpp"
#include "core/model/faction_color.hpp"

namespace tilora::app::hub {

// Turns player and engine state into the texts, colours and ordered lists a World Hub view can
// draw. The functions change nothing in the engine and keep no state of their own; the one cache
// is the colour memo, which belongs to the caller. trustChip builds on karmaTierLook, and baseChip
// takes a jump decision of the kind canJumpToBase makes. dashboardPlayers hands out pointers into
// the engine's table, while mergedShardFeed returns copies.
TintedText karmaTierLook(DiplomacyKarmaTier tier) {
  switch (tier) {
    case DiplomacyKarmaTier::tarnished: return {"\u26A0\uFE0F", "#E63946"};
    case DiplomacyKarmaTier::wary: return {"\U0001F441\uFE0F", "#FFB703"};
    case DiplomacyKarmaTier::steady: return {"\u2696\uFE0F", "#94A3B8"};
    case DiplomacyKarmaTier::honorable: return {"\U0001F54A\uFE0F", "#2EC4B6"};
    case DiplomacyKarmaTier::exemplary: return {"\U0001F6E1\uFE0F", "#00E5FF"};
  }
  // A value that matches no case gets the steady look.
  return {"\u2696\uFE0F", "#94A3B8"};
}

TintedText trustChip(std::int64_t karma) {
  TintedText look = karmaTierLook(diplomacy_karma::tier(karma));
  look.text += std::to_string(karma);
  return look;
}

TintedText relationPill(DiplomaticRelation relation) {
  switch (relation) {
    case DiplomaticRelation::pact:
    case DiplomaticRelation::tradePartner: return {"\U0001F6E1\uFE0F Ally", "#2EC4B6"};
    // Same words as a pact or trade partner; only the colour sets a coalition apart.
    case DiplomaticRelation::coalitionAlly: return {"\U0001F6E1\uFE0F Ally", "#00E5FF"};
    case DiplomaticRelation::hostile: return {"\u2694\uFE0F At War", "#E63946"};
    case DiplomaticRelation::neutral: return {"\u2696\uFE0F Neutral", "#F96934"};
  }
  return {"\u2696\uFE0F Neutral", "#F96934"};
}

bool isOnline(const PlayerState& player, Date now) {
  // Tested first, so the local player is online even without a lastSeenAt.
  if (player.id() == GameWorldEngine::localPlayerID) return true;
  if (!player.lastSeenAt) return false;
  return now.secondsSince(*player.lastSeenAt) <= 180;
}

BaseChip baseChip(const PlayerState& player, bool canJump) {
  // Goes before the jump test: canJumpToBase is also false for an unplaced base, which would
  // otherwise read as fogged.
  if (!player.hasPlacedBase) return {"", "Unplaced", "Unplaced", true};
  if (!canJump) return {"", "Unexplored Fog", "Fogged", true};
  const std::string at = "(" + std::to_string(player.homeBaseCoordinate.q) + "," +
                         std::to_string(player.homeBaseCoordinate.r) + ")";
  return {"Base", at, at, false};
}

namespace {

std::string ownAvatarColorHex(const std::string& factionColorHex) {
  const std::string normalized = FactionColorPreset::normalizeHex(factionColorHex);
  // Seven characters is the length of "#RRGGBB". The reserved hostile colour falls back to the
  // default, so a player who picked it does not look like an enemy.
  if (normalized.size() == 7 && !FactionColorPreset::isReservedHostileColor(normalized)) return normalized;
  return std::string(FactionColorPreset::defaultHex);
}

}  // namespace

std::string avatarColorHex(const PlayerState& player, bool isLocal, DiplomaticRelation relation,
                           const std::string& localFactionColorHex, AvatarColorMemo* memo) {
  if (isLocal) return localFactionColorHex;
  // Decided before the memo is touched, so the memo depends on the stored colour text alone and
  // stays valid when relations change.
  if (relation == DiplomaticRelation::hostile) return std::string(FactionColorPreset::reservedHostileCrimsonHex);
  if (!memo) return ownAvatarColorHex(player.factionColorHex);
  // Players can keep choosing colours: a long session starts the memo again.
  if (memo->size() >= 1024) memo->clear();
  // One look-up both finds and inserts; a new entry holds an empty string until the next line
  // fills it.
  auto [at, added] = memo->try_emplace(player.factionColorHex);
  if (added) at->second = ownAvatarColorHex(player.factionColorHex);
  return at->second;
}

std::string structureRequirement(std::int64_t ownedCount) {
  return "Needs " + std::to_string(regionalImprovement::buildMinimumTileLR(ownedCount)) + " LR (-" +
         std::to_string(regionalImprovement::buildStackCompressionCost(ownedCount)) + " Stack)";
}

std::vector<const PlayerState*> dashboardPlayers(const GameWorldEngine& engine) {
  // Each name converted once, not at every comparison of the sort.
  struct Entry {
    const PlayerState* player;
    bool isLocal;
    QString name;
  };
  std::vector<Entry> entries;
  for (const auto& [id, player] : engine.players()) {
    if (player.isAI || engine.isRaiderFaction(id)) continue;
    entries.push_back({&player, id == GameWorldEngine::localPlayerID, QString::fromStdString(player.displayName)});
  }
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    // Reached with true only when exactly one of the two is local, which puts that one first; two
    // other players fall through to the names.
    if (a.isLocal != b.isLocal) return a.isLocal;
    return collator.compare(a.name, b.name) < 0;
  });
  std::vector<const PlayerState*> rows;
  rows.reserve(entries.size());
  for (const Entry& e : entries) rows.push_back(e.player);
  return rows;
}

bool canJumpToBase(const GameWorldEngine& engine, const PlayerState& player, bool isPlacingHomeBase) {
  if (!player.hasPlacedBase) return false;
  if (player.id() == GameWorldEngine::localPlayerID) return !isPlacingHomeBase;
  const auto& players = engine.players();
  // If the local player is not in the table, nothing counts as discovered and only a coalition can
  // allow the jump.
  if (const auto me = players.find(std::string(GameWorldEngine::localPlayerID)); me != players.end()) {
    if (me->second.discoveredCoordinates.contains(player.homeBaseCoordinate)) return true;
  }
  // A pact or trade partner is not enough here, although relationPill also calls them "Ally".
  return localRelationToward(engine, player.id()) == DiplomaticRelation::coalitionAlly;
}

std::vector<RegionShardEvent> mergedShardFeed(const std::vector<RegionShardEvent>& fetched,
                                              const std::vector<RegionShardEvent>& local) {
  std::vector<RegionShardEvent> merged;
  merged.reserve(fetched.size() + local.size());
  std::set<UUID> seen;
  for (const auto* list : {&fetched, &local}) {
    for (const RegionShardEvent& event : *list) {
      // The fetched list is walked first, so its copy of a shared id wins. Fetched A(10), B(30)
      // and local A(20), C(30) merge to A(10), B, C and sort to B, C, A.
      if (seen.insert(event.id).second) merged.push_back(event);
    }
  }
  std::stable_sort(merged.begin(), merged.end(),
                   [](const RegionShardEvent& a, const RegionShardEvent& b) { return a.timestamp > b.timestamp; });
  return merged;
}

QString feedMetaLine(const RegionShardEvent& event, const QTimeZone& zone) {
  const QDateTime at =
      QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(event.timestamp.unixTime() * 1000.0), zone);
  // The locale's long time style without its zone name: hours, minutes and seconds.
  QString format = QLocale().timeFormat(QLocale::LongFormat);
  // "h:mm:ss AP t" becomes "h:mm:ss AP " here, and trimmed() below drops the space left behind.
  format.remove(QLatin1Char('t'));
  return QString::fromStdString(event.shardID.description()) + QStringLiteral(" \u2022 ") +
         QLocale().toString(at.time(), format.trimmed());
}

}  // namespace tilora::app::hub
