#pragma once
// Which two actions the tile card offers when swiped sideways, and the drag
// physics of the swipe (drawn offset, reveal, armed side).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/base/json.hpp"
#include "core/model/diplomatic_relation.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora {

// Facts about the inspected tile, assembled by the card.
struct TileInspectorSwipeContext {
  HexCoordinate tileCoordinate;
  bool isOwnedByPlayer = false;
  bool isWild = false;
  bool isRivalOwned = false;
  bool isRaiderFaction = false;
  std::optional<std::string> ownerID;
  std::optional<DiplomaticRelation> relation;
  std::int64_t distanceToOwned = 0;
  std::int64_t tileLR = 0;
  std::int64_t maxTileLRCapacity = 0;
  std::int64_t playerReserveLR = 0;
  bool hasImprovement = false;
  std::int64_t structureTier = 0;
  bool isPlayerWipedOut = false;
  bool canClaimSelectedTile = false;
  // The owned tile an attack or claim on this tile would start from.
  std::optional<HexCoordinate> activeAttackSourceCoordinate;
  std::int64_t activeAttackSourceAvailableLR = 0;
  bool isBookmarked = false;
  bool canBookmark = false;

  bool operator==(const TileInspectorSwipeContext&) const = default;
};

namespace tileInspectorSwipeActionKind {
struct Attack {
  HexCoordinate source;
  HexCoordinate target;
  std::int64_t commitLR = 0;
  bool operator==(const Attack&) const = default;
};
struct DeclareWar {
  std::string factionID;
  HexCoordinate source;
  HexCoordinate target;
  bool operator==(const DeclareWar&) const = default;
};
struct ClaimWild {
  HexCoordinate source;
  HexCoordinate target;
  std::int64_t movedLR = 0;
  bool operator==(const ClaimWild&) const = default;
};
struct PourOneLR {
  HexCoordinate tile;
  bool operator==(const PourOneLR&) const = default;
};
struct OpenDiplomacy {
  std::string factionID;
  bool operator==(const OpenDiplomacy&) const = default;
};
struct ToggleBookmark {
  HexCoordinate tile;
  bool isCurrentlyBookmarked = false;
  bool operator==(const ToggleBookmark&) const = default;
};
struct ExpandBuildShelf {
  bool operator==(const ExpandBuildShelf&) const = default;
};
}  // namespace tileInspectorSwipeActionKind

using TileInspectorSwipeActionKind =
    std::variant<tileInspectorSwipeActionKind::Attack, tileInspectorSwipeActionKind::DeclareWar,
                 tileInspectorSwipeActionKind::ClaimWild, tileInspectorSwipeActionKind::PourOneLR,
                 tileInspectorSwipeActionKind::OpenDiplomacy, tileInspectorSwipeActionKind::ToggleBookmark,
                 tileInspectorSwipeActionKind::ExpandBuildShelf>;

enum class TileInspectorSwipeDirection { right, left };

template <>
struct EnumTraits<TileInspectorSwipeDirection> {
  static constexpr std::string_view typeName = "TileInspectorSwipeDirection";
  static constexpr RawValueCase<TileInspectorSwipeDirection> cases[] = {
      {TileInspectorSwipeDirection::right, "right"},
      {TileInspectorSwipeDirection::left, "left"},
  };
};

// Colour role of the revealed action.
enum class TileInspectorSwipeTone {
  hostileCrimson,
  sovereignGold,
  electricCyan,
  diplomaticTeal,
  strideEmerald,
  neutralMuted
};

template <>
struct EnumTraits<TileInspectorSwipeTone> {
  static constexpr std::string_view typeName = "TileInspectorSwipeTone";
  static constexpr RawValueCase<TileInspectorSwipeTone> cases[] = {
      {TileInspectorSwipeTone::hostileCrimson, "hostileCrimson"},
      {TileInspectorSwipeTone::sovereignGold, "sovereignGold"},
      {TileInspectorSwipeTone::electricCyan, "electricCyan"},
      {TileInspectorSwipeTone::diplomaticTeal, "diplomaticTeal"},
      {TileInspectorSwipeTone::strideEmerald, "strideEmerald"},
      {TileInspectorSwipeTone::neutralMuted, "neutralMuted"},
  };
};

struct TileInspectorSwipeDescriptor {
  TileInspectorSwipeActionKind kind;
  std::string title;
  std::string systemImage;  // symbol image name
  TileInspectorSwipeTone tone = TileInspectorSwipeTone::neutralMuted;

  bool operator==(const TileInspectorSwipeDescriptor&) const = default;
};

// The action revealed by a drag to the right and the one revealed by a drag
// to the left.
struct TileInspectorSwipeActions {
  std::optional<TileInspectorSwipeDescriptor> right;
  std::optional<TileInspectorSwipeDescriptor> left;

  bool operator==(const TileInspectorSwipeActions&) const = default;
};

struct TileInspectorSwipeResolver {
  TileInspectorSwipeResolver() = delete;
  static TileInspectorSwipeActions resolve(const TileInspectorSwipeContext& context);
};

struct TileInspectorSwipeDetent {
  std::optional<TileInspectorSwipeDirection> armed;
  bool shouldFireDetentHaptic = false;

  bool operator==(const TileInspectorSwipeDetent&) const = default;
};

// Offsets in points.
struct TileInspectorSwipePhysics {
  TileInspectorSwipePhysics() = delete;

  static constexpr double commitThreshold = 68;
  static constexpr double maxActionOffset = 108;
  static constexpr double maxRubberBandOffset = 28;

  // `isEligible`: an action exists on the side the drag goes to. Eligible
  // drags follow the finger up to the threshold and then ease towards the
  // maximum; others get a short rubber band.
  static double displayOffset(double rawTranslationX, bool isEligible);
  // 0...1.
  static double revealProgress(double displayOffsetX);
  // The caller keeps `armed` as the next `previousArmed`, so the haptic fires
  // once each time a side becomes armed.
  static TileInspectorSwipeDetent detentTransition(std::optional<TileInspectorSwipeDirection> previousArmed,
                                                   double displayOffsetX, bool hasRightAction, bool hasLeftAction);
};

}  // namespace tilora
