#pragma once
// Builds the region scene snapshot of the "Realm" map layer from the world.
// The builder reads the world through MyRegionWorldReader, so it costs about
// the tiles it reads (the own tiles and a few rings around them), not a scan
// of the whole map; only showing every arena tile visits them all.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/clientmodels/region_scene_snapshot.hpp"
#include "core/model/diplomatic_relation.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/hex_tile.hpp"
#include "core/model/player_state.hpp"
#include "core/model/tactical_records.hpp"

namespace tilora {

// Read-only view of the world state the scene is built from.
class MyRegionWorldReader {
 public:
  virtual ~MyRegionWorldReader() = default;

  // The tile record at the coordinate, or null when the map has none.
  virtual const HexTile* tile(const HexCoordinate& coordinate) const = 0;
  virtual const PlayerState* player(const std::string& playerID) const = 0;
  // The coordinates of the tiles the player owns, in any order. Entries whose
  // tile is missing or owned by someone else are ignored.
  virtual std::vector<HexCoordinate> ownedCoordinates(const std::string& playerID) const = 0;
  // Every tile of the world; visited only when all arena tiles are shown.
  virtual void forEachTile(const std::function<void(const HexTile&)>& visit) const = 0;
};

// Reader over plain maps; finding the owned tiles scans the map.
class MyRegionMapWorldReader final : public MyRegionWorldReader {
 public:
  MyRegionMapWorldReader(const std::map<HexCoordinate, HexTile>& tiles,
                         const std::map<std::string, PlayerState>& players)
      : tiles_(tiles), players_(players) {}

  const HexTile* tile(const HexCoordinate& coordinate) const override;
  const PlayerState* player(const std::string& playerID) const override;
  std::vector<HexCoordinate> ownedCoordinates(const std::string& playerID) const override;
  void forEachTile(const std::function<void(const HexTile&)>& visit) const override;

 private:
  const std::map<HexCoordinate, HexTile>& tiles_;
  const std::map<std::string, PlayerState>& players_;
};

struct MyRegionSceneSnapshotBuilder {
  MyRegionSceneSnapshotBuilder() = delete;

  // Relation of the local player (first argument) to another faction.
  using RelationLookup = std::function<DiplomaticRelation(const std::string&, const std::string&)>;
  // A tile's power cap.
  using MaxLRLookup = std::function<std::int64_t(const HexTile&)>;

  // `includeAllArenaTiles` shows (and frames) every tile of the world;
  // `restrictToExistingTiles` never shows a coordinate without a tile record.
  static MyRegionSceneSnapshot build(const MyRegionWorldReader& world, const std::string& localPlayerID,
                                     std::optional<HexCoordinate> selectedCoordinate,
                                     std::optional<HexCoordinate> commandReadyCoordinate,
                                     std::optional<HexCoordinate> rangedSourceCoordinate,
                                     const std::set<HexCoordinate>& rangedTargetCoordinates,
                                     std::optional<RangedAttackKind> rangedTargetingKind,
                                     std::int64_t frontierVisionRadius, bool includeAllArenaTiles,
                                     bool restrictToExistingTiles, const RelationLookup& relationLookup,
                                     const MaxLRLookup& maxLRLookup);

  // The same over plain maps.
  static MyRegionSceneSnapshot build(const std::map<HexCoordinate, HexTile>& tiles,
                                     const std::map<std::string, PlayerState>& players,
                                     const std::string& localPlayerID,
                                     std::optional<HexCoordinate> selectedCoordinate,
                                     std::optional<HexCoordinate> commandReadyCoordinate,
                                     std::optional<HexCoordinate> rangedSourceCoordinate,
                                     const std::set<HexCoordinate>& rangedTargetCoordinates,
                                     std::optional<RangedAttackKind> rangedTargetingKind,
                                     std::int64_t frontierVisionRadius, bool includeAllArenaTiles,
                                     bool restrictToExistingTiles, const RelationLookup& relationLookup,
                                     const MaxLRLookup& maxLRLookup);

  // Raider hordes, by their id prefixes.
  static bool isRaiderFactionID(std::string_view playerID);
};

}  // namespace tilora
