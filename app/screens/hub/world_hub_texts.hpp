#pragma once
// The World Hub's derived texts and colours, worked out from the view
// model's stored fields and the engine without storing a tile: the trust and
// relation looks of a player row, presence, the base chip, the avatar dot,
// the structure requirements, the ordered player list and the merged feed.
// Kept apart from the presenters so each rule is written once and tested as
// a table.
#include <QString>
#include <QTimeZone>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/base/date.hpp"
#include "core/commands/region_shard_event.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/diplomatic_relation.hpp"
#include "core/model/improvements.hpp"
#include "core/model/player_state.hpp"

namespace tilora::app::hub {

// A text with the colour it is drawn in ("#RRGGBB").
struct TintedText {
  std::string text;
  std::string colorHex;
  bool operator==(const TintedText&) const = default;
};

// The trust chip's emoji and colour of a karma tier.
TintedText karmaTierLook(DiplomacyKarmaTier tier);
// "⚠️-25": the tier's emoji followed by the karma, in the tier's colour.
TintedText trustChip(std::int64_t karma);
// The pill beside another player's name: "🛡️ Ally", "⚔️ At War", "⚖️ Neutral".
TintedText relationPill(DiplomaticRelation relation);

// Seen within the last 180 seconds (a time after `now` counts too); the
// local player is always online.
bool isOnline(const PlayerState& player, Date now);

// The fourth chip of a player row; `title` empty when the chip shows its
// value alone, `muted` when it is drawn in the muted text colour.
struct BaseChip {
  std::string title;
  std::string wideValue;
  std::string stackedValue;
  bool muted = false;
  bool operator==(const BaseChip&) const = default;
};
BaseChip baseChip(const PlayerState& player, bool canJump);

// Another player's own colour as the avatar dot shows it, by the colour text
// they stored: the check is a few case foldings, and a world's players share
// a handful of colours, so a list keeps what it worked out.
using AvatarColorMemo = std::unordered_map<std::string, std::string>;

// The avatar dot's colour of a row; `memo`, when given, keeps the worked out
// own colours across calls.
std::string avatarColorHex(const PlayerState& player, bool isLocal, DiplomaticRelation relation,
                           const std::string& localFactionColorHex, AvatarColorMemo* memo = nullptr);

// "Needs 8 LR (-7 Stack)" for one more structure of that kind.
std::string structureRequirement(std::int64_t ownedCount);

// The players of the Players tab: every human, non-raider player, the local
// player first, the others by name ignoring case (equal names keep the
// table's order). They point into the engine's table, valid until it
// changes.
std::vector<const PlayerState*> dashboardPlayers(const GameWorldEngine& engine);

// Whether the camera may fly to the player's base: a placed base, and for
// the local player not while the home base is being placed, for another one
// a discovered base tile or a coalition.
bool canJumpToBase(const GameWorldEngine& engine, const PlayerState& player, bool isPlacingHomeBase);

// The fetched events, then the engine's own, each id once (the first kept),
// newest first with ties in that order.
std::vector<RegionShardEvent> mergedShardFeed(const std::vector<RegionShardEvent>& fetched,
                                              const std::vector<RegionShardEvent>& local);
inline constexpr std::size_t maxFeedRows = 25;

// "shard:3:-2 • 14:05:09": the shard and the event's time of day.
QString feedMetaLine(const RegionShardEvent& event, const QTimeZone& zone);

}  // namespace tilora::app::hub
